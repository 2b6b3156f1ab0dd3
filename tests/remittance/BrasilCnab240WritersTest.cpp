// Banco do Brasil's CBR641 writers, the generic CNAB 240 writer, Sicoob, Caixa and Sicredi
// over the fixture: the agreement and protest checks, the fields that depend on the bank or
// the row, the message records, and a CNAB 240 file read back through its own tables.
#include "WriterHarness.h"

#include "collection/remittance/writers/BoletoMessages.h"
#include "collection/remittance/writers/Cnab240Layouts.h"

#include "platform/Errors.h"
#include "records/RecordReader.h"

#include <QFile>

namespace praxo::remessa {
namespace {

using test::At;
using test::RemessaFixture;
using test::WriterHarness;

// Each test builds its own fixture through here and then overrides columns with SetAll, Set or
// Keep before calling Run, so one case cannot leave changed rows behind for the next.
RemessaFixture fixtureFor(const char* exportName) {
    RemessaFixture f;
    f.ForWriter(QString::fromLatin1(exportName));
    return f;
}

// Takes one character from each line to give the sequence of record types as a string, such as
// "011219". Positions count from 1 as elsewhere in these tests, hence the minus one for mid(). A
// line shorter than the position adds nothing, so the result can then have fewer characters than
// there are lines.
QByteArray types(const std::vector<QByteArray>& lines, int position = 1) {
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l.mid(position - 1, 1);
    return out;
}

// ---------------------------------------------------------------- Banco do Brasil CBR641

TEST(BrasilCbr641, AgreementOfAnyLengthButSevenIsRefusedWithItsLength) {
    // keep is the number of rows left in the fixture. The third case has a seven-digit agreement
    // that would pass, but with no rows there is nothing to read it from, so the message reports 0
    // digits and ends right after the colon. Six digits has a wording of its own, on one line and
    // without the agreement repeated.
    struct Case {
        const char* convenio;
        int keep;
        const char* message;
    };
    const Case cases[] = {
        {"123456", 3, "Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil."},
        {"12345678", 3,
         "Layout \"CNAB400\" para convênios de 8 dígitos não disponível para o Banco do Brasil.\rConvênio informado: "
         "12345678"},
        {"1234567", 0,  // an empty query reads an empty agreement
         "Layout \"CNAB400\" para convênios de 0 dígitos não disponível para o Banco do Brasil.\rConvênio informado: "},
    };
    // Both exports must refuse with the same text, so a change to the check in one of them shows
    // up here.
    for (const char* writer : {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", "ex_gera_remessa_cobranca_fidcs_exodus"})
        for (const Case& c : cases) {
            RemessaFixture f = fixtureFor(writer);
            f.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QString::fromLatin1(c.convenio));
            // Keep comes after SetAll: with 0 the rows that carry the agreement are gone before
            // the writer runs.
            f.Keep(c.keep);
            WriterHarness h;
            EXPECT_THROW(h.Run(writer, f), Abort) << writer << ' ' << c.convenio;
            ASSERT_EQ(h.Shown().size(), 1u);
            EXPECT_EQ(h.Shown()[0].text, QString::fromUtf8(c.message)) << writer;
            // Only the absence of written bytes is asked for here; the protest test further down
            // also requires that the file does not exist.
            EXPECT_TRUE(test::ReadBytes(h.Path()).isEmpty());
        }
}

TEST(BrasilCbr641, ProtestDaysByInstructionAndPortfolioInstruction) {
    // at157 is common to both exports, while 392-393 differ in padding and in what stands for "no
    // days", hence the two separate columns.
    struct Case {
        double instrucao;
        const char* instrucao1;
        double dias;
        const char* at157;
        const char* at392;     // CBR641 7POS
        const char* fidcs392;  // FIDCS EXODUS
    };
    // Days 10 and 30 are their own code at 157 and are repeated at 392. Days 7 and 12 go as code
    // 06 with the count at 392, and 0 goes as 07. The count at 392 needs both collection
    // instruction 1 and portfolio instruction "06"; otherwise CBR641 leaves blanks and FIDCS
    // writes "00". CBR641 pads with a zero and FIDCS with a trailing blank, so 7 becomes "07" in
    // one and "7 " in the other.
    const Case cases[] = {
        {1, "06", 0, "07", "00", "0 "},  {1, "02", 0, "07", "  ", "00"},  {1, "06", 10, "10", "10", "10"},
        {1, "06", 12, "06", "12", "12"}, {1, "06", 30, "30", "30", "30"}, {1, "06", 7, "06", "07", "7 "},
        {1, "02", 12, "00", "  ", "00"}, {2, "06", 12, "00", "  ", "00"},
    };
    for (const Case& c : cases)
        for (const char* writer : {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", "ex_gera_remessa_cobranca_fidcs_exodus"}) {
            RemessaFixture f = fixtureFor(writer);
            f.Keep(1);
            f.Set(0, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), c.instrucao);
            f.Set(0, QStringLiteral("INSTRUCAO_1"), QString::fromLatin1(c.instrucao1));
            f.Set(0, QStringLiteral("DIAS_PROTESTO"), c.dias);
            WriterHarness h;
            const auto lines = h.Run(writer, f);
            // Guards the reads of lines[1] below: the shortest file is a header, one title and a
            // trailer. The exact count is left open because this test is only about the two
            // fields.
            ASSERT_GE(lines.size(), 3u);
            const bool fidcs = QByteArray(writer).endsWith("exodus");
            EXPECT_EQ(At(lines[1], 157, 158), c.at157) << writer << " days " << c.dias;
            EXPECT_EQ(At(lines[1], 392, 393), fidcs ? c.fidcs392 : c.at392) << writer << " days " << c.dias;
        }
}

// 2, 31 and 36 each fall just outside an allowed stretch: 2 lies below 3, 31 between 30 and 35,
// and 36 between 35 and 40.
TEST(BrasilCbr641, ProtestDaysOutsideTheListStopTheRunWithTheFourLines) {
    for (const char* writer : {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", "ex_gera_remessa_cobranca_fidcs_exodus"})
        for (double dias : {31.0, 2.0, 36.0}) {
            RemessaFixture f = fixtureFor(writer);
            // The bad value sits in the third row, so two acceptable titles come before it. That
            // makes the last check meaningful: the whole file must be absent, not just the refused
            // title.
            f.Set(2, QStringLiteral("DIAS_PROTESTO"), dias);
            WriterHarness h;
            EXPECT_THROW(h.Run(writer, f), Abort);
            ASSERT_EQ(h.Shown().size(), 1u);
            // The title is padded to ten characters, so "NF1003-2" is followed by two blanks
            // before the carriage return. QString::arg formats the double in its short form, which
            // turns 31.0 into "31" with no decimals.
            EXPECT_EQ(h.Shown()[0].text,
                      QString::fromUtf8("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\r"
                                        "Título: NF1003-2  \rDias Protesto informado: %1\r"
                                        "Dias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45")
                          .arg(dias));
            EXPECT_FALSE(QFile::exists(h.Path())) << "nothing is kept of a stopped run";
        }
}

TEST(BrasilCbr641, KindOfCollectionByTypeAndPortfolio) {
    struct Case {
        const char* tipo;
        const char* carteira;
        const char* kind;
    };
    // The pair decides, not the type alone: type 4 gives 02VIN with portfolio 17 but blanks with
    // 11, and type 2 gives 04DSC with 11 but blanks with 18. A pair without a kind must still fill
    // its five columns with blanks, or the rest of the record would shift.
    const Case cases[] = {{"4", "11", "     "}, {"4", "17", "02VIN"}, {"2", "11", "04DSC"},
                          {"3", "17", "08VDR"}, {"0", "17", "     "}, {"2", "18", "     "}};
    for (const Case& c : cases) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_brasil_cbr641_7pos");
        f.Keep(1);
        f.Set(0, QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(c.tipo));
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(c.carteira));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_brasil_cbr641_7pos", f);
        EXPECT_EQ(At(lines[1], 102, 106), c.kind) << c.tipo << '/' << c.carteira;
    }
}

TEST(FidcsExodus, DiscountedTitleSendsItsRebateWithTheDiscount) {
    struct Case {
        const char* tipo;
        double apenasAbatimento;
        const char* desconto;
        const char* abatimento;
    };
    // With 100 of discount and 50 of rebate, type 2 with the flag at 0 adds them into 150 at
    // 180-192 and sends a zero rebate at 206-218. Setting the flag to 1, or using another type,
    // keeps the two amounts apart. The sum must not be made without clearing the rebate, or the 50
    // would be sent twice.
    const Case cases[] = {{"2", 0, "0000000000150", "0000000000000"},
                          {"2", 1, "0000000000100", "0000000000050"},
                          {"0", 0, "0000000000100", "0000000000050"}};
    for (const Case& c : cases) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_fidcs_exodus");
        f.Keep(1);
        f.Set(0, QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(c.tipo));
        f.Set(0, QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO"), c.apenasAbatimento);
        f.Set(0, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("0000000000100"));
        f.Set(0, QStringLiteral("VALOR_ABATIMENTO"), QStringLiteral("0000000000050"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_fidcs_exodus", f);
        EXPECT_EQ(At(lines[1], 180, 192), c.desconto) << c.tipo << ' ' << c.apenasAbatimento;
        EXPECT_EQ(At(lines[1], 206, 218), c.abatimento) << c.tipo << ' ' << c.apenasAbatimento;
    }
}

TEST(FidcsExodus, TitlePrefixByPortfolioExactText) {
    // The " 31" case pins that the portfolio is compared without trimming: the leading blank makes
    // it differ from "31", so it gets the same prefix as 17.
    for (const auto& [carteira, prefixo] : std::vector<std::pair<const char*, const char*>>{
             {"31", "SD "}, {"51", "SD "}, {"17", "AI "}, {" 31", "AI "}}) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_fidcs_exodus");
        f.Keep(1);
        f.Set(0, QStringLiteral("CARTEIRA_IMPRESSAO"), QString::fromLatin1(carteira));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_fidcs_exodus", f);
        EXPECT_EQ(At(lines[1], 89, 91), prefixo) << '"' << carteira << '"';
    }
}

// ---------------------------------------------------------------- CNAB 240

// The generic writer's file read back field by field through the tables it was written with.
TEST(Cnab240, FileReadsBackThroughItsOwnTables) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_cnab240");
    // Bank 33 has to match the tables picked below with Banco::Outro; a bank with tables of its
    // own would be read back at the wrong positions. It also shows the padding, since the header
    // must hold "033".
    f.SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("33"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_cnab240", f, 0);
    // File header, lot header, three segments for each of three titles, lot trailer and file
    // trailer: 2 + 9 + 2 = 13.
    ASSERT_EQ(lines.size(), 13u);
    const cnab240::Tabelas& t = cnab240::TabelasDe(cnab240::Banco::Outro, false);

    records::RecordReader header(t.fileHeader);
    const QString fh = QString::fromLatin1(lines[0]);
    header.Read(fh, 1);
    EXPECT_EQ(header.Text("CODIGO_BANCO_REMESSA"), QStringLiteral("033"));
    EXPECT_EQ(header.Text("INSCRICAO_EMPRESA"), QStringLiteral("47381629000192"));
    EXPECT_EQ(header.Text("IDENTIFICACAO_EMPRESA_COBRANCA"), QStringLiteral("QI0012345"));
    EXPECT_EQ(header.Text("PREFIXO_AGENCIA"), QStringLiteral("01234"));
    EXPECT_EQ(header.Text("CONTA_CORRENTE"), QStringLiteral("000000056789"));
    EXPECT_EQ(header.Integer("NUMERO_REMESSA"), 12);
    EXPECT_EQ(header.Text("VERSAO_LEIAUTE_ARQUIVO"), QStringLiteral("083"));

    records::RecordReader p(t.segmentP), q(t.segmentQ), r(t.segmentR);
    // Segments P, Q and R of a title are adjacent, starting at index 2 after the two headers. Row
    // 1 is therefore at indexes 5, 6 and 7. The second argument of Read is the line number counted
    // from 1, so it is one more than the index: 6, 7 and 8.
    for (int row = 0; row < 3; ++row) {
        const QString lp = QString::fromLatin1(lines[std::size_t(2 + 3 * row)]);
        const QString lq = QString::fromLatin1(lines[std::size_t(3 + 3 * row)]);
        const QString lr = QString::fromLatin1(lines[std::size_t(4 + 3 * row)]);
        p.Read(lp, 3 + 3 * row);
        q.Read(lq, 4 + 3 * row);
        r.Read(lr, 5 + 3 * row);
        // Expected values come from the fixture row itself, so this test follows changes to the
        // fixture data. Amounts and the customer's registration are compared as numbers, which
        // leaves zero padding out of the comparison; titles and text codes are compared as text.
        const auto& cells = f.titles[std::size_t(row)];
        // Columns 9-13 number the segments within the lot, from 1 and without counting the lot
        // header. Row 1 has 4, 5 and 6 on its P, Q and R.
        EXPECT_EQ(lp.mid(8, 5).toInt(), 3 * row + 1);
        EXPECT_EQ(p.Text("NUMERO_TITULO"), cells.at(QStringLiteral("NUMERO_TITULO")).toString());
        EXPECT_EQ(p.Text("NOSSO_NUMERO"), cells.at(QStringLiteral("NOSSO_NUMERO")).toString());
        EXPECT_EQ(p.Integer("VALOR"), cells.at(QStringLiteral("VALOR")).toString().toLongLong());
        // The date is parsed and formatted again before comparing, so an impossible date in the
        // field fails here even if its eight characters were copied through.
        EXPECT_EQ(p.Date("DATA_VENCIMENTO_240", records::DateOrder::DayMonthYear4).toString(u"ddMMyyyy"),
                  cells.at(QStringLiteral("DATA_VENCIMENTO_240")).toString());
        EXPECT_EQ(p.Text("SEU_NUMERO"), cells.at(QStringLiteral("SEU_NUMERO")).toString());
        EXPECT_EQ(lq.mid(8, 5).toInt(), 3 * row + 2);
        EXPECT_EQ(q.Integer("CPF_CNPJ_CLIENTE"), cells.at(QStringLiteral("CPF_CNPJ_CLIENTE")).toString().toLongLong());
        EXPECT_EQ(q.Text("CEP_CLIENTE"), cells.at(QStringLiteral("CEP_CLIENTE")).toString());
        EXPECT_EQ(lr.mid(8, 5).toInt(), 3 * row + 3);
        EXPECT_EQ(r.Text("PORCENTAGEM_MULTA_2C"), cells.at(QStringLiteral("PORCENTAGEM_MULTA_2C")).toString());
    }
    records::RecordReader lot(t.lotTrailer), file(t.fileTrailer);
    const QString lt = QString::fromLatin1(lines[11]), ft = QString::fromLatin1(lines[12]);
    lot.Read(lt, 12);
    file.Read(ft, 13);
    // The lot trailer counts the nine segments plus the lot's own header and trailer, 11 in all,
    // whereas the file trailer below counts all 13 lines. Sicoob's lot count leaves out the header
    // and trailer, so the two expectations must not be unified.
    EXPECT_EQ(lt.mid(17, 6).toInt(), 11);
    EXPECT_EQ(lot.Text("QTDE_COBRANCA_DESCONTADA"), QStringLiteral("000003"));
    EXPECT_EQ(ft.mid(23, 6).toInt(), 13);
}

// Layout 0 composes the block from branch and account, layout 1 from eleven zeros and the
// company's code, whichever of the two banks tested with it is used. In layout 0 the last column
// is a zero in the file header but blank in segment P, and bank 341 puts a blank where bank 1 has
// its P. Each expected text is exactly 20 characters long.
TEST(Cnab240, AccountBlockByLayoutChoiceAndBank) {
    struct Case {
        const char* banco;
        int layout;
        const char* header53;  // file header 53-72
        const char* segment18; // segment P 18-37
    };
    const Case cases[] = {
        {"1", 0, "01234P00000005678900", "01234P0000000567890 "},
        {"1", 1, "00000000000QI0012345", "00000000000QI0012345"},
        {"756", 1, "00000000000QI0012345", "00000000000QI0012345"},
        {"341", 0, "01234 000000056789 0", "01234 000000056789  "},
    };
    for (const Case& c : cases) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_cnab240");
        f.Keep(1);
        f.SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QString::fromLatin1(c.banco));
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("1234567"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_cnab240", f, c.layout);
        // One title gives two headers, three segments and two trailers.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(At(lines[0], 53, 72), c.header53) << c.banco << '/' << c.layout;
        EXPECT_EQ(At(lines[2], 18, 37), c.segment18) << c.banco << '/' << c.layout;
        // The lot header repeats segment P's form of the block, not the file header's, and one
        // column further right than the file header has it: 54-73 against 53-72.
        EXPECT_EQ(At(lines[1], 54, 73), QByteArray(c.segment18)) << c.banco << '/' << c.layout;
    }
}

TEST(Cnab240, BankOwnFields) {
    // Bank 756: the title identification, by collection type.
    for (const auto& [tipo, modalidade] : std::vector<std::pair<const char*, const char*>>{{"1", "03"}, {"0", "01"}}) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_cnab240");
        f.Keep(1);
        f.SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("756"));
        f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("1234567"));
        f.SetAll(QStringLiteral("TIPO_COBRANCA"), QString::fromLatin1(tipo));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_cnab240", f, 1);
        // The 20 columns are the number in ten digits, "01", the two-digit code that varies with
        // the collection type, "4" and five blanks. With type 1 the whole reads "000123456701034"
        // followed by the blanks.
        EXPECT_EQ(At(lines[2], 38, 57), QByteArray("0001234567") + "01" + modalidade + "4" + "     ");
        EXPECT_EQ(At(lines[0], 33, 52), QByteArray(20, ' '));
    }
    // Bank 341: the file header's tail, "00" in the lot header, 46 zeros in the lot trailer.
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_cnab240");
    f.SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("341"));
    f.SetAll(QStringLiteral("NOSSO_NUMERO"), QStringLiteral("12345678"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_cnab240", f, 0);
    ASSERT_EQ(lines.size(), 13u);
    // The three parts add up to the 69 columns from 172 to 240, so a zero group shifted by one
    // column fails the comparison.
    EXPECT_EQ(At(lines[0], 172, 240), QByteArray(54, ' ') + "000" + QByteArray(12, ' '));
    EXPECT_EQ(At(lines[1], 12, 13), "00");
    EXPECT_EQ(At(lines[11], 70, 115), QByteArray(46, '0'));
    EXPECT_EQ(At(lines[2], 63, 77), "NF1001-1       ");
    EXPECT_EQ(At(lines[2], 127, 141), "000000000000005") << "the daily interest in money";
    EXPECT_EQ(At(lines[2], 225, 240), "  0000000000000 ");
    // The lower-case "a" is part of the exact bytes expected, just as in the Sicoob payee name
    // further down; it should not be evened out to capitals.
    EXPECT_EQ(At(lines[3], 34, 73), "JOaO DA SILVA" + QByteArray(27, ' '));
    EXPECT_EQ(At(lines[3], 210, 212), "000");
    // Bank 1: the lot trailer has no totals.
    RemessaFixture b = fixtureFor("ex_gera_remessa_cobranca_cnab240");
    // No bank is set on this fixture, so the check depends on the fixture's own bank being 1.
    // Index 11 is the lot trailer only while the fixture has three titles: 2 headers and 9
    // segments come before it.
    const auto bb = h.Run("ex_gera_remessa_cobranca_cnab240", b, 0);
    EXPECT_EQ(At(bb[11], 24, 240), QByteArray(217, ' '));
}

TEST(Cnab240, RowFieldsOfSegmentsPAndQ) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_cnab240");
    f.SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("33"));
    // A null value, not zero. The field then takes "300", where the rows that have days begin with
    // a 2.
    f.Set(1, QStringLiteral("DIAS_PROTESTO"), QVariant());
    f.Set(1, QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0);
    // The text has 13 digits but the field at 127-141 has 15 columns, so two more zeros are
    // expected in front of it.
    f.Set(1, QStringLiteral("PORCENTAGEM_MORA_MES"), QStringLiteral("0000000000090"));  // 13 digits
    f.Set(2, QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("17"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_cnab240", f, 0);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(At(lines[2], 221, 223), "210");
    EXPECT_EQ(At(lines[5], 221, 223), "300") << "no protest days";
    EXPECT_EQ(At(lines[8], 221, 223), "205");
    EXPECT_EQ(At(lines[5], 127, 141), "000000000000090");
    // Blanks are required over the whole guarantor block, registration type and number included;
    // zeros in the numeric part would fail. Row 0, checked next, shows the filled form: one digit
    // for the type and 15 for the number.
    EXPECT_EQ(At(lines[6], 154, 209), QByteArray(56, ' ')) << "guarantor not printed";
    EXPECT_EQ(At(lines[3], 154, 169), "2011222333000181");
    EXPECT_EQ(At(lines[5], 61, 62), "11") << "the bank prints the boleto";
    EXPECT_EQ(At(lines[2], 61, 62), "22");
    EXPECT_EQ(At(lines[8], 58, 58), "1") << "the portfolio's first character";
}

// ---------------------------------------------------------------- Sicoob

TEST(Sicoob, PayeeIsTheGuarantorWhenTheAccountSaysS) {
    // Layout 0 produces the file with segments and layout 1 one with much longer records, so the
    // same payee has to be looked for at different columns.
    for (int layout : {0, 1}) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicoob");
        f.SetAll(QStringLiteral("TIPO_CNPJ_REMESSA"), QStringLiteral("S"));
        f.SetAll(QStringLiteral("TIPO_INSCRICAO_SACADOR3"), QStringLiteral("01"));
        // Eleven digits are shorter than every field they go into, so the zero padding shows. The
        // file header of layout 0 has one type digit and 14 for the number, its lot header one and
        // 15, and layout 1 two and 14.
        f.SetAll(QStringLiteral("INSCRICAO_EMPRESA_SACADOR"), QStringLiteral("52998224725"));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_sicoob", f, layout);
        if (layout == 0) {
            EXPECT_EQ(At(lines[0], 18, 32), "100052998224725");
            EXPECT_EQ(At(lines[0], 73, 102), "FUNDO AcaO CReDITO FIDC       ");
            EXPECT_EQ(At(lines[1], 18, 33), "1000052998224725");
        } else {
            EXPECT_EQ(At(lines[0], 47, 76), "FUNDO AcaO CReDITO FIDC       ");
            EXPECT_EQ(At(lines[1], 2, 17), "0100052998224725");
        }
    }
}

// A date is sent only next to a rate. Row 1 has its interest set to zero here, so both the date at
// 119-126 and the amount at 127-141 must be zeros, while row 0 keeps its date. The missing fine of
// row 1 is not set here but comes from the fixture.
TEST(Sicoob, DatesOfInterestAndFineFollowTheirRates) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicoob");
    f.Set(1, QStringLiteral("PORCENTAGEM_MORA_MES"), QStringLiteral("0000000000000"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_sicoob", f, 0);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(At(lines[2], 119, 126), "01052024");
    EXPECT_EQ(At(lines[5], 119, 126), "00000000");
    EXPECT_EQ(At(lines[5], 127, 141), QByteArray(15, '0'));
    // Segment R of row 0: one digit for the kind of fine followed by the eight-digit date. Without
    // a fine, that digit goes to zero together with the date.
    EXPECT_EQ(At(lines[4], 66, 74), "201052024");
    EXPECT_EQ(At(lines[7], 66, 74), "000000000") << "no fine";
    EXPECT_EQ(At(lines[11], 18, 23), "000009") << "the lot counts its segments only";
}

TEST(Sicoob, TrailerMessageOnlyWhenBothInstructionsAre01) {
    struct Case {
        const char *i1, *i2;
        bool message;
    };
    // The "1" case shows that the instruction is compared as text: it is not padded to "01" first,
    // so no message is sent.
    for (const Case& c : {Case{"01", "01", true}, Case{"01", "02", false}, Case{"1", "01", false}}) {
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicoob");
        f.SetAll(QStringLiteral("INSTRUCAO_1"), QString::fromLatin1(c.i1));
        f.SetAll(QStringLiteral("INSTRUCAO_2"), QString::fromLatin1(c.i2));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_sicoob", f, 1);
        // Two lines of 40 characters and 120 blanks fill the 200 columns from 195 to 394. The
        // conversion to Latin-1 matters because the accented letter must take one byte; in UTF-8
        // it would take two and push everything after it one column to the right.
        const QByteArray expected = c.message ? QString::fromUtf8("Após vencimento cobrar multa de 2% e    "
                                                                  "Juros de mora de 0,3% ao dia            ")
                                                    .toLatin1() + QByteArray(120, ' ')
                                              : QByteArray(200, ' ');
        EXPECT_EQ(At(lines.back(), 195, 394), expected) << c.i1 << '/' << c.i2;
    }
}

// ---------------------------------------------------------------- Caixa

TEST(Caixa, MessageIsCutByPositionIntoSixFieldsOf40) {
    struct Case {
        int length;
        int filled;  // characters of the message written
    };
    // 100 characters fill two fields and half of the third, leaving 140 blanks. 300 characters
    // exceed the six fields, so the last 60 are dropped and not carried into another record.
    for (const Case& c : {Case{100, 100}, Case{300, 240}}) {
        QString mensagem;
        // The alphabet repeats every 26 characters and the fields every 40, so the six fields
        // begin with a, o, c, q, e and s. Swapped, repeated or shifted fields are then visible in
        // the comparison.
        for (int i = 0; i < c.length; ++i)
            mensagem += QChar(u'a' + i % 26);
        RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_caixa");
        class Fixed final : public mensagens::FonteMensagens {
        public:
            explicit Fixed(QString t) : t_(std::move(t)) {}
            // Answers for bank 104 only, so a writer that asked for another bank's template would
            // get an empty message and fail the test.
            QString Modelo(int banco) override { return banco == 104 ? t_ : QString(); }
            QString NotaSaida(double) override { return {}; }
            QString NumeroPedido(double) override { return {}; }
            std::pair<QString, QString> ClienteRepresentante(double) override { return {}; }

        private:
            QString t_;
        };
        // The source is set for the whole process, not for one harness, which is why it has to be
        // put back to null at the end; otherwise later tests would read this message.
        mensagens::SetFonteMensagens(std::make_shared<Fixed>(mensagem));
        WriterHarness h;
        const auto lines = h.Run("ex_gera_remessa_cobranca_caixa", f);
        // The single message record follows the second title, not each title, which puts it at
        // index 3. It takes a sequence number like the others, so the trailer is number 6.
        ASSERT_EQ(types(lines), "011219");
        EXPECT_EQ(At(lines[3], 143, 382), mensagem.left(c.filled).toLatin1() + QByteArray(240 - c.filled, ' '));
        EXPECT_EQ(lines.back().right(6), "000006");
    }
    mensagens::SetFonteMensagens(nullptr);
}

TEST(Caixa, CompanyCodeOfSevenDigitsFitsOnlyTheSecondVersion) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_caixav2");
    // Six digits fit both versions, so the padding is what shows: seven columns in the file header
    // give "0456789", and ten in the detail give "0000456789".
    f.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("456789"));
    WriterHarness h;
    auto lines = h.Run("ex_gera_remessa_cobranca_caixav2", f);
    EXPECT_EQ(At(lines[0], 31, 37), "0456789");
    EXPECT_EQ(At(lines[1], 18, 27), "0000456789");
    EXPECT_EQ(At(lines[3], 18, 27), "0000456789") << "the message record names the company as the detail";

    RemessaFixture seven = fixtureFor("ex_gera_remessa_cobranca_caixa");
    seven.SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("4567890"));
    // A value that does not fit its field raises Error carrying the value in its own text, so the
    // message is read from the exception and not from what the harness was shown.
    try {
        h.Run("ex_gera_remessa_cobranca_caixa", seven);
        FAIL() << "a seven-digit code was written into six positions";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4567890"))) << e.what();
    }
}

// Portfolio and number share 57-73: a number of 17 digits carries its portfolio in its
// first two and goes whole; one that does not fit there is refused, naming the title.
TEST(Caixa, NossoNumeroFillsPortfolioAndNumberOrIsRefused) {
    struct Case {
        const char* numero;
        int registrada;
        const char* sent;  // 57-73, or nullptr when refused
    };
    // Registered titles use portfolio 14 and unregistered ones 24. Numbers of 17 digits must
    // already begin with the right one. Shorter numbers get the portfolio in front of 15 digits:
    // "0012345678901234" has 16, so its first zero is dropped, the second stays, and 14 is
    // prefixed. With 16 digits and no leading zero to drop, or with 18, nothing can be removed
    // without changing the number, so the title is refused.
    const Case cases[] = {
        {"14000000000012345", 1, "14000000000012345"},
        {"24000000000054321", 0, "24000000000054321"},
        {"0012345678901234", 1, "14012345678901234"},  // zeros before 15 digits
        {"123456789012345", 1, "14123456789012345"},
        {"24000000000012345", 1, nullptr},  // registered titles go in portfolio 14
        {"14000000000012345", 0, nullptr},
        {"1234567890123456", 1, nullptr},
        {"140000000000123456", 1, nullptr},
    };
    for (const char* writer : {"ex_gera_remessa_cobranca_caixa", "ex_gera_remessa_cobranca_caixav2"})
        for (const Case& c : cases) {
            RemessaFixture f = fixtureFor(writer);
            // Only the first row is changed, so a refusal has to name NF1001-1 as well as the
            // number itself.
            f.Set(0, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.numero));
            f.Set(0, QStringLiteral("COBRANCA_REGISTRADA"), c.registrada);
            WriterHarness h;
            if (c.sent) {
                const auto lines = h.Run(writer, f);
                EXPECT_EQ(At(lines[1], 57, 73), c.sent) << writer << ' ' << c.numero;
                continue;
            }
            try {
                h.Run(writer, f);
                ADD_FAILURE() << writer << ": " << c.numero << " was sent";
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("NF1001-1"))) << e.what();
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.numero))) << e.what();
            }
            EXPECT_FALSE(QFile::exists(h.Path())) << writer << ' ' << c.numero;
        }
}

TEST(Caixa, ProtestOrReturnDays) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_caixa");
    WriterHarness h;
    // Nothing is overridden, so all the expected values depend on the first two fixture rows.
    // Those differ in what happens after the due date: row 0 sends 01 with its days, row 1 sends
    // 02 with the days before return.
    const auto lines = h.Run("ex_gera_remessa_cobranca_caixa", f);
    EXPECT_EQ(At(lines[1], 157, 158), "01");
    EXPECT_EQ(At(lines[1], 392, 393), "10");
    EXPECT_EQ(At(lines[2], 157, 158), "02") << "PROTESTAR 2";
    EXPECT_EQ(At(lines[2], 392, 393), "30") << "the days before return";
    EXPECT_EQ(At(lines[2], 352, 367), "0000000000000000") << "no fine";
}

// ---------------------------------------------------------------- Sicredi

TEST(Sicredi, CustomerCodeOfSevenDigits) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicrediv1");
    f.SetAll(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("1234567"));
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_sicrediv1", f);
    // This version keeps the last five digits: 1234567 becomes 34567 in both records that carry
    // the code.
    EXPECT_EQ(At(lines[1], 335, 339), "34567");
    EXPECT_EQ(At(lines[3], 27, 31), "34567");

    RemessaFixture old = fixtureFor("ex_gera_remessa_cobranca_sicredi");
    old.SetAll(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("1234567"));
    // The older export has the same five columns but refuses the longer code instead of shortening
    // it, so the two must not share that step. A shorter code is accepted there and padded, 123
    // becoming 00123.
    EXPECT_THROW(h.Run("ex_gera_remessa_cobranca_sicredi", old), Error) << "five positions, never cut";

    RemessaFixture shorter = fixtureFor("ex_gera_remessa_cobranca_sicredi");
    shorter.SetAll(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("123"));
    EXPECT_EQ(At(h.Run("ex_gera_remessa_cobranca_sicredi", shorter)[1], 335, 339), "00123");
}

TEST(Sicredi, UnregisteredTitle) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicredi");
    f.SetAll(QStringLiteral("COBRANCA_REGISTRADA"), 0.0);
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_sicredi", f);
    EXPECT_EQ(At(lines[1], 2, 3), "C ");
    EXPECT_EQ(At(lines[1], 150, 150), " ");
    // Only the first instruction, at 157-158, is blank; the second one at 159-160 still holds 10.
    // Clearing the whole four-column group would fail.
    EXPECT_EQ(At(lines[1], 157, 160), "  10");
    EXPECT_EQ(At(lines[1], 93, 96), "0200");
}

TEST(Sicredi, V1TakesTheFirstFourNonBlankWrappedLines) {
    class Fixed final : public mensagens::FonteMensagens {
    public:
        QString Modelo(int banco) override {
            // One empty line and one made of blanks are placed between the words, and there are
            // six words for four places. Blank lines must be skipped before counting: otherwise
            // "tres" and "quatro" would be lost.
            return banco == 748 ? QStringLiteral("um\r\n\r\ndois\r\n   \r\ntres\r\nquatro\r\ncinco\r\nseis") : QString();
        }
        QString NotaSaida(double) override { return {}; }
        QString NumeroPedido(double) override { return {}; }
        std::pair<QString, QString> ClienteRepresentante(double) override { return {}; }
    };
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicrediv1");
    f.Keep(1);
    mensagens::SetFonteMensagens(std::make_shared<Fixed>());
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_sicrediv1", f);
    // The source is put back right after the run and before the assertions, because a failing
    // ASSERT leaves the test at once and would otherwise keep this template in place for the tests
    // that follow.
    mensagens::SetFonteMensagens(nullptr);
    ASSERT_EQ(types(lines), "012679");
    // Each line has 80 columns starting at 22, so "dois" with i = 1 is read from 102-181 and the
    // fourth line ends at 341.
    for (const auto& [i, word] : std::vector<std::pair<int, QByteArray>>{{0, "um"}, {1, "dois"}, {2, "tres"}, {3, "quatro"}})
        EXPECT_EQ(At(lines[2], 22 + 80 * i, 101 + 80 * i), word + QByteArray(80 - word.size(), ' '));
    EXPECT_EQ(lines[2].size(), 400);
}

// The message record is still written when there is no text. Its four lines are 320 blanks, and
// the title number after them keeps its place.
TEST(Sicredi, EmptyTemplateGivesBlankLines) {
    RemessaFixture f = fixtureFor("ex_gera_remessa_cobranca_sicrediv1");
    f.Keep(1);
    mensagens::SetFonteMensagens(nullptr);  // no library connection: the template reads as empty
    WriterHarness h;
    const auto lines = h.Run("ex_gera_remessa_cobranca_sicrediv1", f);
    EXPECT_EQ(At(lines[2], 22, 341), QByteArray(320, ' '));
    // The title is right-aligned in ten columns and filled with zeros although it is text: eight
    // characters get two zeros in front.
    EXPECT_EQ(At(lines[2], 342, 351), "00NF1001-1");
}

} // namespace
} // namespace praxo::remessa
