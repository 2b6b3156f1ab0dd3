// The CNAB 240 payment returns (generic, Banco do Brasil, Bradesco CNAB 240, HSBC, Itaú,
// Real, Santander) over files built by hand at the positions of the FEBRABAN segments and
// of each bank's variants, with the items held in memory.
#include "ReturnFixture.h"

#include "payments/files/Cnab240Records.h"
#include "payments/files/ItauRecords.h"
#include "payments/returns/ReturnProcessors.h"

#include "platform/Errors.h"
#include "records/RecordLayout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace praxo::pagamento::test {
namespace {

using Lista = std::vector<std::pair<int, QString>>;

const QString kGenerico = QStringLiteral("ex_processar_retorno_cnab240");
const QString kBrasil = QStringLiteral("ex_processar_retorno_brasil");
const QString kBradesco240 = QStringLiteral("ex_processar_retorno_bradescocnab240");
const QString kHsbc = QStringLiteral("ex_processar_retorno_hsbc");
const QString kItau = QStringLiteral("ex_processar_retorno_itau");
const QString kReal = QStringLiteral("ex_processar_retorno_real");
const QString kSantander = QStringLiteral("ex_processar_retorno_santander");

QString s(const char* text) { return QString::fromUtf8(text); }

Lista operator+(Lista a, const Lista& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QString header(const char* banco = "341", Lista mais = {}) {
    return Linha(240, Lista{{1, s(banco)}, {4, s("0000")}, {8, s("0")}, {143, s("2")}, {181, s("0")}} + mais);
}
QString lote(const char* forma = "01", const char* servico = "20", const char* banco = "341") {
    return Linha(240, {{1, s(banco)}, {4, s("0001")}, {8, s("1")}, {9, s("C")}, {10, s(servico)}, {12, s(forma)}});
}
QString trailerLote() { return Linha(240, {{1, s("341")}, {8, s("5")}}); }
QString trailer() { return Linha(240, {{1, s("341")}, {8, s("9")}}); }

// A segment A that every CNAB 240 bank reads alike: the date at both 94 and 155, the value
// at 120 and 163 (HSBC's integer part 122-132 and hundredths 133-134 included).
QString segmentoA(const QString& ref, const QString& codigos = s("00"), const QString& data = s("10022024"),
                  const Lista& mais = {}) {
    return Linha(240, Lista{{1, s("341")}, {4, s("0001")}, {8, s("3")}, {9, s("00001")}, {14, s("A")}, {15, s("0")},
                            {21, s("237")}, {24, s("01234")}, {29, s("5")}, {30, s("000000012345")}, {42, s("6")},
                            {44, s("PAPELARIA CONCEICAO LTDA")}, {74, ref}, {94, data}, {120, s("000000000150025")},
                            {155, data}, {163, s("000000000150025")}, {231, codigos}} +
                          mais);
}

QString segmentoJ(const QString& ref, const Lista& mais = {}) {
    return Linha(240, Lista{{1, s("341")}, {8, s("3")}, {14, s("J")}, {15, s("0")}, {18, s("34191090000000780")},
                            {62, s("CEDENTE DO BOLETO")}, {92, s("21122026")}, {100, s("000000000078040")},
                            {145, s("10022024")}, {153, s("000000000078040")}, {183, ref}, {231, s("00")}} +
                          mais);
}

QString j52(const QString& movimento = s(" ")) {
    return Linha(240, {{1, s("341")}, {8, s("3")}, {14, s("J")}, {15, movimento}, {18, s("52")}, {20, s("2")}, {21, s("047381629000192")},
                       {145, s("00000000")}, {153, s("000000000000000")}});
}

class Cnab240Return : public ::testing::Test {
protected:
    void SetUp() override {
        f.lookups.AddItem(12345, 60101, 70101);
        f.lookups.AddItem(12346, 60102, 70102);
        f.lookups.AddItem(12347, 60103, 70103);
    }
    ReturnFixture f;
};

TEST_F(Cnab240Return, FirstCodeAndPaymentDateMakeTheSituation) {
    struct Case {
        const char* ir1;
        const char* data;
        const char* situacao;  // "" unset
        const char* agendamento;
        const char* pagamento;
    } cases[] = {
        {"00", "10022024", "OK", "0", "10/02/2024"},
        {"BD", "10022024", "OK", "1", "10/02/2024"},
        {"AG", "10022024", "REJEITADO", "0", ""},
        {"AG", "99999999", "REJEITADO", "0", ""},  // a rejection's date is never converted
        {"AG", "00000000", "REJEITADO", "0", ""},  // nor needed
        {"AE", "        ", "REJEITADO", "0", ""},
        {"00", "00000000", "SEM DATA DE PAGAMENTO", "0", ""},  // a line to look at
        {"00", "        ", "SEM DATA DE PAGAMENTO", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ir1) + " " + c.data);
        f.Run(kGenerico, {header(), lote(), segmentoA(s("D12345"), s(c.ir1), s(c.data)), trailerLote(), trailer()});
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_EQ(f.At(0, "SITUACAO"), s(c.situacao));
        EXPECT_EQ(f.At(0, "AGENDAMENTO"), s(c.agendamento));
        EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s(c.pagamento));
    }
}

// One code means one thing in every processor that reads FEBRABAN's codes (PAGFOR's table
// holds them too): "00" and "03" pay, "BD" (inclusão efetuada) and "BE" (alteração efetuada)
// accept the payment for its date, and a refusal ("AE" tipo/número de inscrição inválido,
// "AG" agência/conta inválida, "01" insuficiência de fundos) is never "OK". Itaú's own "AE"
// moves the payment's date: a schedule there. The first code decides; a refusal needs no
// payment date, a payment without any date says so.
TEST_F(Cnab240Return, EachCodeMeansTheSameInEveryProcessor) {
    struct Code {
        const char* codigos;
        const char* situacao;
        const char* agendamento;
    } codes[] = {
        {"00", "OK", "0"},        {"BD", "OK", "1"},          {"BE", "OK", "1"},        {"AE", "REJEITADO", "0"},
        {"AG", "REJEITADO", "0"}, {"01", "REJEITADO", "0"},   {"03", "OK", "0"},        {"00AG", "OK", "0"},
        {"AG00", "REJEITADO", "0"}, {"BDBE", "OK", "1"},      {"RJ", "REJEITADO", "0"}, {"ZA", "REJEITADO", "0"},
        {"AGBD", "REJEITADO", "0"},
    };
    using Arquivo = QStringList (*)(const char* banco, const QString& codigos, bool comData);
    const Arquivo cnab240 = [](const char* banco, const QString& codigos, bool comData) {
        return QStringList{header(banco), lote(), segmentoA(s("12345"), codigos, s(comData ? "10022024" : "00000000")),
                           trailerLote(), trailer()};
    };
    const Arquivo pagfor = [](const char*, const QString& codigos, bool comData) {
        return QStringList{
            Linha(500, {{1, s("0")}, {68, s("2")}, {106, s("1")}}),
            Linha(500, {{1, s("1")}, {3, s("011222333000181")}, {18, s("PAPELARIA CONCEICAO LTDA")}, {96, s("237")},
                        {99, s("01234")}, {105, s("0000000012345")}, {120, s("D12345")}, {195, s("0000150025")},
                        {205, s("000000000150025")}, {250, s("01")}, {264, s("01")},
                        {266, s(comData ? "20240210" : "00000000")}, {279, codigos}}),
            Linha(500, {{1, s("9")}})};
    };
    const struct {
        QString exportName;
        const char* banco;
        Arquivo arquivo;
    } processors[] = {{kGenerico, "341", cnab240},     {kBrasil, "001", cnab240}, {kBradesco240, "237", cnab240},
                      {kHsbc, "399", cnab240},         {kItau, "341", cnab240},   {kReal, "356", cnab240},
                      {kSantander, "033", cnab240},    {s("ex_processar_retorno_bradesco"), "237", pagfor}};
    for (const auto& p : processors) {
        for (Code c : codes) {
            if (p.exportName == kItau && s(c.codigos) == QLatin1String("AE"))
                c = {"AE", "OK", "1"};
            for (const bool comData : {true, false}) {
                SCOPED_TRACE(p.exportName.toStdString() + " " + c.codigos + (comData ? " com data" : " sem data"));
                f.Run(p.exportName, p.arquivo(p.banco, s(c.codigos), comData));
                ASSERT_EQ(f.Rows(), 1);
                const bool ok = s(c.situacao) == QLatin1String("OK");
                EXPECT_EQ(f.At(0, "SITUACAO"), ok && !comData ? s("SEM DATA DE PAGAMENTO") : s(c.situacao));
                EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), ok && comData ? s("10/02/2024") : QString());
                EXPECT_EQ(f.At(0, "AGENDAMENTO"), s(c.agendamento));
            }
        }
    }
}

TEST_F(Cnab240Return, SegmentAFillsTheAccountRow) {
    f.Run(kGenerico, {header(), lote("03"), segmentoA(s("D0000012345")), trailerLote(), trailer()});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "ID"), s("1"));
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("237/01234-5/12345-6"));
    EXPECT_EQ(f.At(0, "FORNECEDOR"), s("PAPELARIA CONCEICAO LTDA"));
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("0000012345"));  // the digits, leading zeros kept
    EXPECT_EQ(f.At(0, "NUMERO_TITULO"), s("60101"));
    EXPECT_EQ(f.At(0, "ID_TITULO_PAGAR_MODALIDADE"), s("70101"));
    EXPECT_EQ(f.At(0, "TIPO"), s("D"));
    EXPECT_EQ(f.At(0, "FORMA_PAGAMENTO"), s("3"));
    EXPECT_EQ(f.At(0, "TIPO_DOCUMENTO"), s("0"));
    EXPECT_EQ(f.At(0, "CODIGO_BANCO"), s("341"));
    EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("10/02/2024"));
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 1500.25);
    EXPECT_EQ(f.form.TipoRetorno, 0);
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Pagamentos"));
    EXPECT_TRUE(f.form.b_processa.Enabled);
}

TEST_F(Cnab240Return, SegmentOTakesTheBranchOfItsBanksBarcode) {
    auto o = [](const char* banco) {
        return Linha(240, {{1, s("356")}, {8, s("3")}, {14, s("O")}, {18, s(banco)}, {38, s("1234")}, {42, s("0012345")},
                           {62, s("CONCESSIONARIA DE AGUA")}, {92, s("21122026")}, {100, s("10022024")},
                           {108, s("000000000012000")}, {123, s("D12345")}, {231, s("00")}});
    };
    f.Run(kGenerico, {header("356"), o("356"), o("837")});
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("356/1234-/12345-"));
    EXPECT_EQ(f.At(1, "CAMPO_TOTAL"), s("837/CONCESSIONARIA DE AGUA"));
    EXPECT_TRUE(f.IsNull(1, "AGENCIA"));
    f.Run(kReal, {header("356"), o("356")});
    EXPECT_EQ(f.Rows(), 0);  // Real converts the whole reference: "D12345" is no number
}

TEST_F(Cnab240Return, SegmentNIsTheFilesOwnBank) {
    const QString n = Linha(240, {{1, s("341")}, {8, s("3")}, {14, s("N")}, {18, s("12345")}, {58, s("RECEITA FEDERAL")},
                                  {88, s("10022024")}, {96, s("000000000123456")}, {231, s("00")}});
    for (const QString& exp : {kGenerico, kReal}) {
        f.Run(exp, {header(), n});
        ASSERT_EQ(f.Rows(), 1) << exp.toStdString();
        EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("341/-/-"));
        EXPECT_EQ(f.At(0, "CODIGO_BANCO"), s("341"));
        EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), f.At(0, "DATA_PAGAMENTO"));
        EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 1234.56);
    }
    QString santander = n;
    santander.replace(0, 3, s("033"));
    f.Run(kSantander, {header("033"), santander});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("33/-/-"));
}

TEST_F(Cnab240Return, AJ52ComplementIsPassedOverByEachBanksRule) {
    struct Case {
        QString exportName;
        QString ref;
        QString movimento;  // position 15 of the J-52
        int rows;
    } cases[] = {
        {kGenerico, s("D12345"), s(" "), 1},
        {kGenerico, s("D12345"), s("0"), 2},      // a movement code: a payment for the generic reader
        {kBradesco240, s("D12345"), s("0"), 1},   // Bradesco knows it by 18-19 alone
        {kSantander, s("12345"), s(" "), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName.toStdString() + " [" + c.movimento.toStdString() + "]");
        // The J-52 echoes its J's reference place with the key, so a J-52 taken as a
        // payment makes a second row.
        QString complemento = j52(c.movimento);
        complemento.replace(182, c.ref.size(), c.ref);
        f.Run(c.exportName, {header(), lote("31"), segmentoJ(c.ref), complemento, trailer()});
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("341/CEDENTE DO BOLETO"));
    }
}

TEST_F(Cnab240Return, BradescoTakesTheNumberOfTheReference) {
    f.Run(kBradesco240, {header("237"), segmentoA(s("D0000012345"))});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("12345"));
    f.Run(kBradesco240, {header("237"), segmentoA(s("SEM CHAVE"))});
    EXPECT_EQ(f.Rows(), 0);
    EXPECT_EQ(f.form.Resumo.tratados, 1);
}

TEST_F(Cnab240Return, AnItemAlreadyReturnedLeavesAGapInTheIds) {
    f.lookups.itens[12346].retornado = true;
    const QString exports[] = {kGenerico, kBrasil, kBradesco240, kHsbc, kItau, kReal, kSantander};
    for (const QString& e : exports) {
        SCOPED_TRACE(e.toStdString());
        f.Run(e, {header(), lote(), segmentoA(s("12345")), segmentoA(s("12346")), segmentoA(s("12347")), trailerLote(),
                  trailer()});
        EXPECT_EQ(f.Column("ID"), (QStringList{s("1"), s("3")}));
        EXPECT_EQ(f.Column("NUMERO_TITULO"), (QStringList{s("60101"), s("60103")}));
        ASSERT_EQ(f.form.Resumo.semLinha.size(), 1u);
        EXPECT_EQ(f.form.Resumo.semLinha[0].linha, 4);
        EXPECT_EQ(f.form.Resumo.tratados, 3);
    }
}

TEST_F(Cnab240Return, DetailsWithoutAHeaderAreAllRead) {
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << segmentoA(s("D12345"));
    f.Run(kGenerico, lines);
    EXPECT_EQ(f.Rows(), 5);
}

TEST_F(Cnab240Return, TheLetterTellsATransferFromAPaymentItem) {
    f.lookups.transferencias[12345] = false;  // an open transfer of the same number
    f.Run(kGenerico, {header(), segmentoA(s("T12345")), segmentoA(s("D12345")), segmentoA(s("12345"))});
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_EQ(f.At(0, "TIPO"), s("T"));
    EXPECT_EQ(f.At(0, "ID_TITULO_PAGAR_MODALIDADE"), s("0"));
    EXPECT_EQ(f.At(0, "NUMERO_TITULO"), s("12345"));
    EXPECT_EQ(f.At(1, "TIPO"), s("D"));
    ASSERT_EQ(f.form.Resumo.semLinha.size(), 1u);  // no letter: both are open
    EXPECT_TRUE(f.form.Resumo.semLinha[0].motivo.startsWith(s("ambígua")));
    // Banks whose files carry no letter: ambiguous too; a transfer alone is found.
    f.Run(kItau, {header(), segmentoA(s("12345"))});
    EXPECT_EQ(f.Rows(), 0);
    f.lookups.transferencias[777] = false;
    f.Run(kItau, {header(), segmentoA(s("777"))});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "TIPO"), s("T"));
}

TEST_F(Cnab240Return, BrasilAndTheGenericExportReadAlike) {
    const QStringList file{header("001"), lote("01"), segmentoA(s("D12345")), segmentoA(s("D12346"), s("BD")),
                           segmentoJ(s("D12347")), j52(), trailerLote(), trailer()};
    f.Run(kGenerico, file);
    QStringList generic;
    for (const char* c : {"ID", "SITUACAO", "AGENDAMENTO", "CAMPO_TOTAL", "DATA_PAGAMENTO", "VALOR_PAGAMENTO"})
        generic << f.Column(c);
    const auto state = std::make_tuple(f.form.TipoRetorno, f.form.Label8.Caption, f.form.b_processa.Enabled);
    f.Run(kBrasil, file);
    QStringList brasil;
    for (const char* c : {"ID", "SITUACAO", "AGENDAMENTO", "CAMPO_TOTAL", "DATA_PAGAMENTO", "VALOR_PAGAMENTO"})
        brasil << f.Column(c);
    EXPECT_EQ(generic, brasil);
    EXPECT_EQ(state, std::make_tuple(f.form.TipoRetorno, f.form.Label8.Caption, f.form.b_processa.Enabled));
    EXPECT_EQ(f.Rows(), 3);
}

TEST_F(Cnab240Return, ItauJudgesEveryCodeAndTheFileByThem) {
    // "00" in the third code alone confirms the payment.
    f.Run(kItau, {header(), segmentoA(s("12345"), s("BDAG00"))});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "SITUACAO"), s("OK"));
    EXPECT_EQ(f.form.TipoRetorno, 0);
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Pagamentos"));
    EXPECT_TRUE(f.form.b_processa.Enabled);
    // Only schedulings: kind 1 and the button stays disabled, until a row is rejected.
    f.Run(kItau, {header(), segmentoA(s("12345"), s("BD")), segmentoA(s("12346"), s("BD"))});
    EXPECT_EQ(f.Column("SITUACAO"), (QStringList{s("OK"), s("OK")}));
    EXPECT_EQ(f.form.TipoRetorno, 1);
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Agendamento"));
    EXPECT_FALSE(f.form.b_processa.Enabled);
    f.Run(kItau, {header(), segmentoA(s("12345"), s("BD")), segmentoA(s("12346"), s("AG"))});
    EXPECT_EQ(f.At(1, "SITUACAO"), s("REJEITADO"));
    EXPECT_TRUE(f.form.b_processa.Enabled);
}

TEST_F(Cnab240Return, SantanderConfirmsWithZeroZeroAndSchedulesWithBD) {
    f.Run(kSantander, {header("033"), segmentoA(s("12345"), s("BD")), segmentoA(s("12346"), s("AG"))});
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_EQ(f.At(0, "SITUACAO"), s("OK"));
    EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s("10/02/2024"));
    EXPECT_EQ(f.At(1, "SITUACAO"), s("REJEITADO"));
    EXPECT_EQ(f.form.TipoRetorno, 1);
    EXPECT_TRUE(f.form.b_processa.Enabled);
    f.Run(kSantander, {header("033"), segmentoA(s("12345"), s("00"))});
    EXPECT_EQ(f.form.TipoRetorno, 0);
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Pagamentos"));
}

TEST_F(Cnab240Return, HsbcReadsItsAmountsAndTransferBatches) {
    f.lookups.transferencias[88] = false;
    f.Run(kHsbc, {header("399"), lote("01", "20", "399"), segmentoA(s("12345")), lote("01", "50", "399"),
                  segmentoA(s("88"))});
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 1500.25);  // 00000001500 + 25; 120-121 not read
    EXPECT_EQ(f.At(0, "TIPO"), s("D"));
    EXPECT_EQ(f.At(0, "TIPO_DOCUMENTO"), s("20"));
    EXPECT_EQ(f.At(1, "TIPO"), s("T"));
    EXPECT_EQ(f.At(1, "TIPO_DOCUMENTO"), s("50"));
    EXPECT_EQ(f.At(1, "NUMERO_TITULO"), s("88"));
    EXPECT_EQ(f.At(1, "ID_TITULO_PAGAR_MODALIDADE"), s("0"));
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Pagamentos"));

    // A consistency file: "BD" accepts; clean, the button stays disabled.
    const QString consistencia = header("399", {{181, s("1")}});
    f.Run(kHsbc, {consistencia, segmentoA(s("12345"), s("BD"))});
    EXPECT_EQ(f.At(0, "SITUACAO"), s("OK"));
    EXPECT_EQ(f.form.Label8.Caption, s("Consistência de Arquivo"));
    EXPECT_FALSE(f.form.b_processa.Enabled);
    f.Run(kHsbc, {consistencia, segmentoA(s("12345"), s("AG"))});
    EXPECT_TRUE(f.form.b_processa.Enabled);
}

TEST_F(Cnab240Return, HsbcAmountIsItsIntegerPartAndHundredths) {
    f.Run(kHsbc, {header("399"), segmentoA(s("12345"), s("00"), s("10022024"),
                                           {{120, s("99")}, {122, s("00000000123")}, {133, s("45")}})});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 123.45);  // 120-121 are not read
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 1500.25);  // what the bank paid, 163-177
}

TEST_F(Cnab240Return, ARemittanceIsRefusedBySantander) {
    f.Run(kSantander, {header("033"), segmentoA(s("12345"))});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_THROW(f.Run(kSantander, {header("033", {{143, s("1")}}), segmentoA(s("12345"))}), Abort);
    EXPECT_EQ(f.Rows(), 0);
    EXPECT_EQ(f.form.TipoRetorno, 1);
    EXPECT_FALSE(f.form.b_processa.Enabled);
    EXPECT_EQ(f.Shown().back(), s("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    // A header of another width is no CNAB 240 file at all: refused by its content.
    EXPECT_THROW(f.Run(kSantander, {s("033"), segmentoA(s("12345"))}), Error);
    EXPECT_EQ(f.Rows(), 0);
}

TEST_F(Cnab240Return, BadInputEndsTheCallNamingWhatAndWhere) {
    struct Case {
        QString exportName;
        QStringList lines;  // empty: the file is written empty
        QString message;    // part of the error
        int rows;           // rows kept from before the error
    } cases[] = {
        {kGenerico, {s("")}, s("está vazio"), 0},
        {kGenerico, {header(), segmentoA(s("D12345")), segmentoA(s("D12346"), s("00"), s("10022024"), {{163, s("0000000001500AB")}})},
         s("Linha 3, campo valorPagamento (posições 163 a 177 do segmento A)"), 1},
        {kGenerico, {header(), segmentoA(s("D12345"), s("00"), s("31022024"))},
         s("Linha 2, campo pagamento (posições 155 a 162 do segmento A): \"31022024\" não é uma data válida."), 0},
        {kReal, {header(), segmentoA(s("12345"), s("00"), s("31022024"))}, s("campo pagamento"), 0},
        {kGenerico, {header(), segmentoA(s("D12345"), s("00"), s("10022024"), {{30, s("00000001234X")}})},
         s("Linha 2, campo conta"), 0},
        {kHsbc, {header("399", {{181, s("X")}}), segmentoA(s("12345"))}, s("posição 181"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        f.form.b_processa.Enabled = true;
        try {
            if (c.lines == QStringList{s("")}) {
                QFile empty(f.dir.path() + s("/vazio.ret"));
                ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
                empty.close();
                f.RunFile(c.exportName, empty.fileName());
            } else {
                f.Run(c.exportName, c.lines);
            }
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(f.form.Q_Retorno.State(), DatasetState::Browse);  // no half-filled row
        EXPECT_FALSE(f.form.b_processa.Enabled);
    }
    try {
        f.RunFile(kGenerico, f.dir.path() + s("/nao-existe.ret"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("nao-existe.ret"))) << e.message().toStdString();
    }
}

TEST_F(Cnab240Return, ALookUpThatFailsEndsTheCall) {
    int calls = 0;
    f.lookups.antes = [&] {
        if (++calls == 2)
            throw Error(s("relation \"praxo_fin.item_pagamento_eletronico\" does not exist"));
    };
    try {
        f.Run(kItau, {header(), segmentoA(s("12345")), segmentoA(s("12346"))});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("does not exist")));
    }
    EXPECT_EQ(f.Rows(), 0);  // the first look-up asked for the transfer too (call 2)
    EXPECT_FALSE(f.form.b_processa.Enabled);
    calls = -10;
    f.Run(kGenerico, {header(), segmentoA(s("D12345")), segmentoA(s("D12346"))});
    EXPECT_EQ(f.Rows(), 2);
}

// The bank's answer to one of this system's own payment files (the golden files the
// generators are held to): each detail carries the codes at 231-240, a segment A also the
// date and the amount paid (155-162, 163-177), and the header its return kind (181).
QStringList respostaDoBanco(const char* arquivo, const char* codigos, const std::map<QString, QString>& pagoA = {}) {
    QStringList lines = LinhasDosDados(QLatin1String(arquivo));
    for (QString& l : lines) {
        if (l[7] == u'0')
            l.replace(180, 1, s("0"));
        if (l[7] != u'3')
            continue;
        l.replace(230, 10, s(codigos).leftJustified(10));
        const auto pago = pagoA.find(l.mid(73, 20).trimmed());
        if (l[13] == u'A' && pago != pagoA.end())
            l.replace(154, 23, s("10022024") + pago->second);
    }
    return lines;
}

// HSBC writes service type "01" in a boleto batch's header: its return is read, not taken
// for a collection return; segment A reports the amount sent and the amount paid apart.
TEST_F(Cnab240Return, HsbcReadsTheAnswerToItsOwnBoletoAndCreditBatches) {
    for (qint64 item = 62001; item <= 62003; ++item)
        f.lookups.AddItem(item, 61000 + item % 100, 71000 + item % 100);
    const QStringList resposta = respostaDoBanco("hsbc.rem", "00", {{s("62001"), s("000000000050000")},
                                                                    {s("62002"), s("000000000030000")}});
    ASSERT_TRUE(resposta.filter(QRegularExpression(s("^.{7}1C01"))).size() == 1);  // the boleto batch
    f.Run(kHsbc, resposta);
    ASSERT_EQ(f.Rows(), 3);
    EXPECT_EQ(f.Column("NUMERO_PAGAMENTO"), (QStringList{s("62001"), s("62003"), s("62002")}));
    EXPECT_EQ(f.Column("SITUACAO"), (QStringList{s("OK"), s("OK"), s("OK")}));
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 990.00);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 500.00);  // a partial payment shows as such
    EXPECT_EQ(f.At(1, "TIPO_DOCUMENTO"), s("1"));
    EXPECT_EQ(f.At(1, "FORMA_PAGAMENTO"), s("31"));
    EXPECT_DOUBLE_EQ(f.Number(1, "VALOR_PAGAMENTO"), 780.40);
    EXPECT_EQ(f.At(1, "DATA_VENCIMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(1, "DATA_PAGAMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(1, "CAMPO_TOTAL").left(4), s("237/"));
    EXPECT_DOUBLE_EQ(f.Number(2, "VALOR_PAGAMENTO"), 300.00);
}

TEST_F(Cnab240Return, RealReportsTheAmountPaidApartFromTheAmountSent) {
    f.lookups.AddItem(62001, 61001, 71001);
    f.Run(kReal, respostaDoBanco("real.rem", "00", {{s("62001"), s("000000000012345")}}));
    ASSERT_GE(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("62001"));
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 990.00);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 123.45);
}

// Each of Itaú's tax forms is read where the generator wrote it: a DARF's value, due date and
// payment date, a GARE's gross and paid values.
TEST_F(Cnab240Return, ItauReadsEachTaxFormAtItsOwnPositions) {
    for (qint64 item = 62001; item <= 62007; ++item)
        f.lookups.AddItem(item, 61000 + item % 100, 71000 + item % 100);
    f.Run(kItau, respostaDoBanco("itau.rem", "00"));
    const int darf = int(f.Column("NUMERO_PAGAMENTO").indexOf(s("62003")));
    const int gare = int(f.Column("NUMERO_PAGAMENTO").indexOf(s("62004")));
    ASSERT_GE(darf, 0);
    ASSERT_GE(gare, 0);
    EXPECT_EQ(f.At(darf, "SITUACAO"), s("OK"));
    EXPECT_DOUBLE_EQ(f.Number(darf, "VALOR_DOCUMENTO"), 1234.56);
    EXPECT_DOUBLE_EQ(f.Number(darf, "VALOR_PAGAMENTO"), 1234.56);
    EXPECT_EQ(f.At(darf, "DATA_VENCIMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(darf, "DATA_PAGAMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(darf, "FORNECEDOR"), s("PRAXO DEMONSTRACAO LTDA"));
    EXPECT_EQ(f.At(gare, "SITUACAO"), s("OK"));
    EXPECT_DOUBLE_EQ(f.Number(gare, "VALOR_DOCUMENTO"), 500.00);
    EXPECT_DOUBLE_EQ(f.Number(gare, "VALOR_PAGAMENTO"), 495.00);
    EXPECT_EQ(f.At(gare, "DATA_PAGAMENTO"), s("21/12/2026"));
    // A GPS: its gross and paid values (14 digits each) and its one date.
    const QString gps = Linha(240, {{1, s("341")}, {8, s("3")}, {14, s("N")}, {15, s("000")}, {18, s("01")},
                                    {44, s("00000000010000")}, {58, s("00000000000500")}, {86, s("00000000010500")},
                                    {100, s("10022024")}, {166, s("INSS")}, {196, s("62001")}, {231, s("00")}});
    f.Run(kItau, {header(), gps});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 100.00);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 105.00);
    EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s("10/02/2024"));
    EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("10/02/2024"));
}

// Only the operation code of a batch header tells a collection return ("T") from a payment.
TEST_F(Cnab240Return, ACollectionBatchIsRefusedByItsOperation) {
    for (const char* operacao : {"T", "R"}) {
        QString cobranca = lote("01", "01", "399");
        cobranca.replace(8, 1, s(operacao));
        EXPECT_THROW(f.Run(kHsbc, {header("399"), cobranca, segmentoA(s("12345"))}), Error) << operacao;
    }
    f.Run(kHsbc, {header("399"), lote("31", "01", "399"), segmentoA(s("12345"))});
    EXPECT_EQ(f.Rows(), 1);
}

TEST_F(Cnab240Return, LongNamesAreCutToTheColumn) {
    f.Run(kGenerico, {header(), segmentoA(s("D12345"), s("00"), s("10022024"), {{44, s("FORNECEDOR DE NOME MUITO COMPR")}})});
    EXPECT_EQ(f.At(0, "FORNECEDOR"), s("FORNECEDOR DE NOME MUITO C"));
}


// The bank's answer written into this system's own payment files through their record tables:
// each record of the answer is the payment file's record with the fields the bank fills in
// (the return code of the header, its return kind, the date and amount paid of segment A, the
// amount paid of Itaú's segment O, the occurrence codes of every detail).
using records::FieldSpec;
using records::Overlay;
using records::RecordLayout;
using records::Value;

const RecordLayout& respostaHeader() {
    static const RecordLayout r = Overlay(*GenericRecords().fileHeader,
                                          {{143, 143, Value("remessaRetorno")}, {181, 181, Value("tipoRetorno")}});
    return r;
}
const RecordLayout& respostaA() {
    static const RecordLayout r = Overlay(*GenericRecords().segmentA, {{155, 162, Value("dataEfetiva")},
                                                                       {163, 177, Value("valorEfetivo")},
                                                                       {231, 240, Value("ocorrencias")}});
    return r;
}
const RecordLayout& respostaJ() {
    static const RecordLayout r = Overlay(*GenericRecords().segmentJ, {{231, 240, Value("ocorrencias")}});
    return r;
}
const RecordLayout& respostaOItau() {
    static const RecordLayout r = Overlay(*ItauTables().segmentO, {{145, 159, Value("valorPago")},
                                                                   {231, 240, Value("ocorrencias")}});
    return r;
}
// An FGTS collection (tax code 11) in Itaú's segment N, a kind the payment file does not
// write: a DARF's record with that code and digits where an FGTS carries its identifiers.
const RecordLayout& fgtsItau() {
    static const RecordLayout r = Overlay(*ItauTables().segmentN16, {{18, 19, Value("codigoTributo")},
                                                                     {87, 111, Value("identificacaoFgts")},
                                                                     {231, 240, Value("ocorrencias")}});
    return r;
}

// The value into the line at the table's field of that name (its `n`th, from 0); the value
// fills the field.
void escreve(QString& linha, const RecordLayout& tabela, const char* campo, const QString& valor, int n = 0) {
    for (const FieldSpec& c : tabela.fields) {
        if (std::string_view(c.source.name) != campo || n-- > 0)
            continue;
        ASSERT_EQ(valor.size(), c.Length()) << campo;
        linha.replace(c.start - 1, c.Length(), valor);
        return;
    }
    ADD_FAILURE() << "campo " << campo << " ausente de " << tabela.name.toStdString();
}

// The line's text at the table's field of that name.
QString campoDe(const QString& linha, const RecordLayout& tabela, const char* campo) {
    for (const FieldSpec& c : tabela.fields)
        if (std::string_view(c.source.name) == campo)
            return linha.mid(c.start - 1, c.Length());
    ADD_FAILURE() << "campo " << campo << " ausente de " << tabela.name.toStdString();
    return {};
}

struct Resposta {
    QString codigos = s("00");
    QString dataEfetiva = s("21122026");         // segment A: the day the bank paid
    QString valorEfetivo;                        // segment A: the amount it paid; empty: the amount sent
    QString dataJ;                               // segment J: the payment date; empty: as sent
};

// The bank's answer to a payment file: a return (not a remittance) confirming payments, every
// detail with the same codes, each segment A with the date and amount paid.
QStringList responde(const char* arquivo, const Resposta& r) {
    QStringList lines = LinhasDosDados(QLatin1String(arquivo));
    for (QString& l : lines) {
        if (l.size() < 240)
            continue;
        if (l[7] == u'0') {
            escreve(l, respostaHeader(), "remessaRetorno", s("2"));
            escreve(l, respostaHeader(), "tipoRetorno", s("0"));
        }
        if (l[7] != u'3')
            continue;
        escreve(l, respostaA(), "ocorrencias", r.codigos.leftJustified(10));
        if (l[13] == u'A') {
            escreve(l, respostaA(), "dataEfetiva", r.dataEfetiva);
            const QString pago = r.valorEfetivo.isEmpty() ? campoDe(l, respostaA(), "valorBruto") : r.valorEfetivo;
            escreve(l, respostaA(), "valorEfetivo", pago);
        } else if (l[13] == u'J' && !r.dataJ.isEmpty() && l.mid(17, 2) != QLatin1String("52")) {
            escreve(l, respostaJ(), "dataPagamento", r.dataJ);
        }
    }
    return lines;
}

struct Banco240 {
    QString exportacao;
    const char* arquivo;  // the payment file the bank answers
    QString itemA;        // NUMERO_PAGAMENTO of its first segment A and of its boleto
    QString itemJ;
    double valorEnviado;  // the first segment A's amount sent
    bool dataPedida;      // a payment without the bank's date is dated by the date asked
};

const Banco240 kBancos240[] = {
    {kGenerico, "cnab240.rem", s("62001"), s("62002"), 1000.00, false},
    {kBrasil, "brasil.rem", s("62001"), s("62002"), 1000.00, false},
    {kBradesco240, "bradesco240.rem", s("62001"), s("62004"), 1000.00, false},
    {kSantander, "santander.txt", s("62001"), s("62002"), 1000.00, false},
    {kItau, "itau.rem", s("62001"), s("62005"), 1000.00, false},
    {kReal, "real.rem", s("62001"), s("62002"), 990.00, true},
    {kHsbc, "hsbc.rem", s("62001"), s("62003"), 990.00, true},
};

class RespostaDoBanco : public Cnab240Return {
protected:
    void SetUp() override {
        for (qint64 item = 62001; item <= 62007; ++item)
            f.lookups.AddItem(item, 61000 + item % 100, 71000 + item % 100);
    }
    int linhaDo(const QString& item) { return int(f.Column("NUMERO_PAGAMENTO").indexOf(item)); }
    // One case of a table: an error ends the case, not the table.
    bool le(const QString& exportacao, const QStringList& linhas) {
        try {
            f.Run(exportacao, linhas);
            return true;
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            return false;
        }
    }
};

// What the bank says of a segment A, in every CNAB 240 processor: a schedule is confirmed
// before the bank pays, so it mostly comes without the date paid (zeros or blanks) and is
// "OK", scheduled, for the day the company asked (21/12/2026); the day the bank gives
// (22/12/2026) is the payment's date; a payment without any date is a line to look at,
// where the bank's answer carries dates of its own. The amount sent and the amount paid are
// two facts.
TEST_F(RespostaDoBanco, SegmentAReportsTheBanksDateScheduleAndAmounts) {
    struct Caso {
        const char* codigos;
        const char* dataEfetiva;
        const char* situacao;  // "SEM DATA" where the processor dates by the date asked: "OK"
        const char* agendamento;
        const char* pagamento;
    } casos[] = {
        {"BD", "00000000", "OK", "1", "21/12/2026"},
        {"BD", "        ", "OK", "1", "21/12/2026"},
        {"BE", "00000000", "OK", "1", "21/12/2026"},
        {"BD", "22122026", "OK", "1", "22/12/2026"},
        {"00", "22122026", "OK", "0", "22/12/2026"},
        {"03", "22122026", "OK", "0", "22/12/2026"},
        {"00", "00000000", "SEM DATA", "0", ""},
        {"00", "        ", "SEM DATA", "0", ""},
        {"AG", "00000000", "REJEITADO", "0", ""},
    };
    for (const Banco240& b : kBancos240) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(b.exportacao.toStdString() + " " + c.codigos + " [" + c.dataEfetiva + "]");
            Resposta r;
            r.codigos = s(c.codigos);
            r.dataEfetiva = s(c.dataEfetiva);
            r.valorEfetivo = s("000000000050000");
            const qsizetype caixas = f.Shown().size();
            if (!le(b.exportacao, responde(b.arquivo, r)))
                continue;
            const QString mostrado = f.Shown().mid(caixas).join(u'\n');
            const int row = linhaDo(b.itemA);
            ASSERT_GE(row, 0);
            const bool semData = s(c.situacao) == QLatin1String("SEM DATA");
            if (semData && b.dataPedida) {
                EXPECT_EQ(f.At(row, "SITUACAO"), s("OK"));
                EXPECT_EQ(f.At(row, "DATA_PAGAMENTO"), s("21/12/2026"));
            } else {
                EXPECT_EQ(f.At(row, "SITUACAO"), semData ? s("SEM DATA DE PAGAMENTO") : s(c.situacao));
                EXPECT_EQ(f.At(row, "DATA_PAGAMENTO"), s(c.pagamento));
            }
            EXPECT_EQ(f.At(row, "AGENDAMENTO"), s(c.agendamento));
            EXPECT_EQ(f.At(row, "DATA_VENCIMENTO"), s("21/12/2026"));
            EXPECT_DOUBLE_EQ(f.Number(row, "VALOR_DOCUMENTO"), b.valorEnviado);
            EXPECT_DOUBLE_EQ(f.Number(row, "VALOR_PAGAMENTO"), 500.00);
            // The line to look at is named with its place, in the box the clerk reads.
            const bool aviso = semData && !b.dataPedida;
            EXPECT_EQ(mostrado.contains(s("Linha 3, campo pagamento (posições 155 a 162 do segmento A): o banco "
                                          "informa o pagamento (código %1) sem a data").arg(s(c.codigos))),
                      aviso)
                << mostrado.toStdString();
        }
    }
}

// A boleto's schedule without the date paid is dated by the boleto's due date.
TEST_F(RespostaDoBanco, ABoletosScheduleWithoutTheDatePaidTakesItsDueDate) {
    for (const Banco240& b : kBancos240) {
        SCOPED_TRACE(b.exportacao.toStdString());
        Resposta r;
        r.codigos = s("BD");
        r.dataJ = s("00000000");
        if (!le(b.exportacao, responde(b.arquivo, r)))
            continue;
        const int row = linhaDo(b.itemJ);
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.At(row, "SITUACAO"), s("OK"));
        EXPECT_EQ(f.At(row, "AGENDAMENTO"), s("1"));
        EXPECT_EQ(f.At(row, "DATA_PAGAMENTO"), s("21/12/2026"));
    }
}

// Itaú's own codes: "AE" (date changed) and "EM" (payment order issued) schedule, "CP" (payment
// order drawn) and "FC"/"FD" (paid through a financing) pay; none of them is a refusal there,
// while FEBRABAN's "AE" still refuses for the banks that keep to FEBRABAN. A file that only
// pays by Itaú's codes confirms payments, and may be processed.
TEST_F(RespostaDoBanco, ItauCodesMeanWhatItauSays) {
    struct Caso {
        const char* codigo;
        const char* situacao;
        const char* agendamento;
        int tipoRetorno;
    } casos[] = {
        {"AE", "OK", "1", 1}, {"EM", "OK", "1", 1}, {"BE", "OK", "1", 1}, {"CP", "OK", "0", 0},
        {"FC", "OK", "0", 0}, {"FD", "OK", "0", 0}, {"00", "OK", "0", 0}, {"AG", "REJEITADO", "0", 1},
        {"RJ", "REJEITADO", "0", 1}, {"01", "REJEITADO", "0", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Resposta r;
        r.codigos = s(c.codigo);
        r.dataEfetiva = s("00000000");  // a schedule has no date paid yet
        if (s(c.agendamento) == QLatin1String("0") && s(c.situacao) == QLatin1String("OK"))
            r.dataEfetiva = s("22122026");
        f.Run(kItau, responde("itau.rem", r));
        const int row = linhaDo(s("62001"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.At(row, "SITUACAO"), s(c.situacao));
        EXPECT_EQ(f.At(row, "AGENDAMENTO"), s(c.agendamento));
        EXPECT_EQ(f.form.TipoRetorno, c.tipoRetorno);
        // Schedules alone leave nothing to process yet.
        EXPECT_EQ(f.form.b_processa.Enabled, c.tipoRetorno == 0 || s(c.situacao) == QLatin1String("REJEITADO"));
    }
    Resposta r;
    r.codigos = s("AE");
    f.Run(kGenerico, responde("cnab240.rem", r));
    EXPECT_EQ(f.At(linhaDo(s("62001")), "SITUACAO"), s("REJEITADO"));
}

// Itaú's segment O: the amount to pay at 122-136, the amount paid at 145-159.
TEST_F(RespostaDoBanco, ItauSegmentOReportsTheAmountPaid) {
    QStringList file = responde("itau.rem", Resposta{});
    for (QString& l : file)
        if (l.size() >= 240 && l[7] == u'3' && l[13] == u'O')
            escreve(l, respostaOItau(), "valorPago", s("000000000013000"));
    f.Run(kItau, file);
    const int row = linhaDo(s("62002"));
    ASSERT_GE(row, 0);
    EXPECT_DOUBLE_EQ(f.Number(row, "VALOR_DOCUMENTO"), 174.35);
    EXPECT_DOUBLE_EQ(f.Number(row, "VALOR_PAGAMENTO"), 130.00);
    EXPECT_EQ(f.At(row, "DATA_PAGAMENTO"), s("21/12/2026"));
}

// A tax of a kind no layout is known for (FGTS, code 11) is named with its line and the
// reading goes on: the other payments of the file are read.
TEST_F(RespostaDoBanco, AnItauTaxOfAnUnknownKindIsNamedAndTheRestIsRead) {
    QStringList file = responde("itau.rem", Resposta{});
    int linhaFgts = 0;
    for (int i = 0; i < file.size(); ++i) {
        QString& l = file[i];
        if (l.size() >= 240 && l[7] == u'3' && l[13] == u'N' && l.mid(195, 20).trimmed() == QLatin1String("62003")) {
            escreve(l, fgtsItau(), "codigoTributo", s("11"));
            escreve(l, fgtsItau(), "identificacaoFgts", s("1234567890123456123456789"));
            linhaFgts = i + 1;
        }
    }
    ASSERT_GT(linhaFgts, 0);
    f.Run(kItau, file);
    EXPECT_EQ(linhaDo(s("62003")), -1);
    for (const char* item : {"62001", "62002", "62004", "62005", "62006", "62007"})
        EXPECT_GE(linhaDo(s(item)), 0) << item;
    // Its line in the summary (Itaú's J-52 complements are there too, as payments without a key).
    const auto& semLinha = f.form.Resumo.semLinha;
    const auto fgts =
        std::find_if(semLinha.begin(), semLinha.end(), [&](const auto& x) { return x.linha == linhaFgts; });
    ASSERT_NE(fgts, semLinha.end());
    EXPECT_EQ(fgts->chave, s("62003"));
    EXPECT_TRUE(fgts->motivo.contains(s("código \"11\" (FGTS)"))) << fgts->motivo.toStdString();
    EXPECT_TRUE(f.Shown().join(u'\n').contains(s("Linha %1, segmento N").arg(linhaFgts)))
        << f.Shown().join(u'|').toStdString();
    EXPECT_TRUE(f.form.b_processa.Enabled);
}

} // namespace
} // namespace praxo::pagamento::test
