// The payment returns in the banks' own layouts: Unibanco (up to column 500), Bradesco's
// PAGFOR (500 columns, read through the payment file's own detail table) and Safra, over
// files built by hand at their positions, with the items held in memory.
#include "ReturnFixture.h"

#include "payments/returns/ReturnFields.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace praxo::pagamento::test {
namespace {

using Lista = std::vector<std::pair<int, QString>>;

// Expected texts hold accented letters, so the literals are decoded as UTF-8.
QString s(const char* text) { return QString::fromUtf8(text); }

// Keeps b after a, which is what makes overrides work: Linha writes in list order, so
// contaUnibanco's "100224" at 351 followed by a {351, "000000"} from the caller leaves the zeros
// in the line.
Lista operator+(Lista a, const Lista& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Unibanco ----------------------------------------------------------------------------

const QString kUnibanco = QStringLiteral("ex_processar_retorno_unibanco");

// A kind 2 line paying into an account, with the item's reference at 79. Dates are day, month,
// two-digit year: "211226" is 21/12/2026. Unless `mais` changes them, the status at 376, the blank
// at 384 and the date at 351 together give "OK".
QString contaUnibanco(const QString& ref, const Lista& mais = {}) {
    return Linha(500, Lista{{1, s("2")}, {44, s("0341")}, {48, s("1234")}, {52, s("0000012345")}, {65, s("0")},
                            {66, s("0000000150025")}, {79, ref}, {106, s("FORNECEDOR UNIBANCO")}, {253, s("211226")},
                            {324, s("5")}, {325, s("6")}, {351, s("100224")}, {376, s("52")}} +
                          mais);
}

// A kind 2 line for a tax, told apart by the "6" at 65. The item number stands at 357 instead of
// 79, `formulario` at 334 picks the form, and the date at 351 is year, month, day: "240210" is
// 10/02/2024.
QString tributoUnibanco(const char* formulario) {
    return Linha(500, {{1, s("2")}, {2, s("1234")}, {6, s("012345")}, {12, s("6")}, {13, s("RECEITA FEDERAL")},
                       {65, s("6")}, {66, s("0000000098765")}, {334, s(formulario)}, {351, s("240210")},
                       {357, s("00000012345")}, {376, s("52")}});
}

// Varies three fields of one line. "00" at 376 clears PROCESSAR, "01" at 384 refuses whatever 376
// says, and without a refusal "OK" needs both the "52" and a payment date. A refused row shows no
// payment date even when the line carries one.
TEST(UnibancoReturn, StatusCodesAndDateMakeTheSituation) {
    struct Case {
        Lista mudancas;
        const char* processar;
        const char* situacao;
        const char* pagamento;
    } cases[] = {
        {{}, "1", "OK", "10/02/2024"},
        {{{384, s("01")}}, "1", "REJEITADO", ""},
        {{{376, s("00")}}, "0", "", ""},
        {{{376, s("00")}, {384, s("01")}}, "0", "REJEITADO", ""},
        {{{351, s("000000")}, {384, s("01")}}, "1", "REJEITADO", ""},  // a refusal needs no date
        {{{351, s("000000")}}, "1", "", ""},
    };
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situacao);
        // The same form is read into for each case, so the single row expected below also shows
        // that the rows of the previous run are gone.
        f.Run(kUnibanco, {Linha(500, {{1, s("0")}}), contaUnibanco(s("000000000012345"), c.mudancas)});
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_EQ(f.At(0, "PROCESSAR"), s(c.processar));
        EXPECT_EQ(f.At(0, "SITUACAO"), s(c.situacao));
        EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s(c.pagamento));
        // Put together from 44 (bank, "0341" without its zero), 48 and 324 (branch and digit), 52
        // and 325 (account without its leading zeros, and digit).
        EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("341/1234-5/12345-6"));
        // 409 stands nowhere in the line; the bank written there is the payee's, 341.
        EXPECT_EQ(f.At(0, "CODIGO_BANCO"), s("409"));
        EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("21/12/2026"));
        EXPECT_TRUE(f.IsNull(0, "FORMA_PAGAMENTO"));
    }
}

TEST(UnibancoReturn, TaxPaymentsNameTheirForm) {
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    f.Run(kUnibanco, {Linha(500, {{1, s("0")}}), tributoUnibanco("2"), tributoUnibanco("1"), tributoUnibanco("3")});
    // Form "2" gives GPS and "1" gives DARF. An unlisted form such as "3" still gets its row, only
    // with an empty CAMPO_TOTAL.
    EXPECT_EQ(f.Column("CAMPO_TOTAL"), (QStringList{s("409/GPS/RECEITA FEDERAL"), s("409/DARF/RECEITA FEDERAL"), s("")}));
    EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("10/02/2024"));  // year first
    EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s("10/02/2024"));
    // The last two digits are cents: "0000000098765" is 987.65.
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 987.65);
}

TEST(UnibancoReturn, ASubKindWithoutKeyIsCountedWithoutARow) {
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    f.lookups.AddItem(12346, 60102, 70102);
    QString outro = contaUnibanco(s("000000000012345"));
    // Index 64 is position 65, where contaUnibanco had put "0".
    outro[64] = u'5';
    // The header is never examined, even when it starts with "2".
    f.Run(kUnibanco, {contaUnibanco(s("000000000012346")), contaUnibanco(s("000000000012345")), outro,
                      contaUnibanco(s("000000000012346")), Linha(500, {{1, s("9")}})});
    // Numbering starts after the header: the first payment is 1, the changed line uses up 2
    // without a row, and the next payment is 3. IDs may therefore have gaps and are not row
    // indexes.
    EXPECT_EQ(f.Column("ID"), (QStringList{s("1"), s("3")}));
    EXPECT_TRUE(f.form.b_processa.Enabled);
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Agendamento"));  // left as the form had it
}

// Kind 1 has its own positions and its own status rule: "17" and "22" confirm, while "52", which
// confirms a kind 2 line, leaves the situation empty here.
TEST(UnibancoReturn, KindOneIsConfirmedBy17Or22) {
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    auto tipo1 = [](const char* status) {
        return Linha(500, {{1, s("1")}, {165, s("FORNECEDOR TIPO 1")}, {195, s("1234")}, {199, s("012345")}, {205, s("6")},
                           {215, s("341")}, {273, s("0000012345")}, {376, s(status)}, {378, s("100224")},
                           {399, s("211226")}, {405, s("0000000150025")}, {488, s("0000000150000")}});
    };
    f.Run(kUnibanco, {Linha(500, {{1, s("0")}}), tipo1("17"), tipo1("22"), tipo1("52")});
    EXPECT_EQ(f.Column("SITUACAO"), (QStringList{s("OK"), s("OK"), s("")}));
    // From 215, 195, 199 with 205, and the name at 165; the account "012345" loses its leading
    // zero.
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("341/1234/12345-6/FORNECEDOR TIPO 1"));
    // The two amounts are set apart on purpose, 1500.25 at 405 and 1500.00 at 488, so that
    // swapping the fields would fail.
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 1500.25);
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 1500.00);
}

// ---- Bradesco PAGFOR -----------------------------------------------------------------------

const QString kPagfor = QStringLiteral("ex_processar_retorno_bradesco");

// `tipo` at 68 ends up in TipoRetorno: "1" for a scheduling file, "2" for a payment file.
// `remessa` at 106 marks the direction, and "0" there makes the file a remittance, which is
// refused.
QString headerPagfor(const char* tipo, const char* remessa = "1") {
    return Linha(500, {{1, s("0")}, {68, s(tipo)}, {106, s(remessa)}, {495, s("000001")}});
}

// `numero` starts at 120 with an optional type letter, and `codigos` at 279 is a run of two-letter
// codes. Dates have eight digits, year first. The paid value at 205 is 13 whole digits followed by
// two of cents at 218, so "000000000150000" is 1500.00.
QString detalhePagfor(const QString& numero, const char* codigos, const Lista& mais = {}) {
    return Linha(500, Lista{{1, s("1")}, {2, s("2")}, {3, s("011222333000181")}, {18, s("PAPELARIA CONCEICAO LTDA")},
                            {96, s("237")}, {99, s("01234")}, {104, s("5")}, {105, s("0000000012345")}, {118, s("6 ")},
                            {120, numero}, {166, s("20261221")}, {195, s("0000150025")}, {205, s("000000000150000")},
                            {250, s("01")}, {264, s("01")}, {266, s("20240210")}, {279, s(codigos)},
                            {416, s("4411")}} +
                          mais);
}

QString trailerPagfor() { return Linha(500, {{1, s("9")}, {2, s("000003")}}); }

// Runs each code under both kinds of file where the kind matters. In the payment file the button
// is enabled for accepted and refused rows alike; in the scheduling file an accepted row leaves it
// disabled and a refused one enables it.
TEST(PagforReturn, CodesAreJudgedByTheReturnKind) {
    struct Case {
        const char* tipo;
        const char* codigos;
        const char* situacao;
        bool habilitado;
    } cases[] = {
        {"2", "BW", "OK", true},
        {"2", "AGHF", "REJEITADO", true},  // the first code decides
        {"2", "BD", "OK", true},      // an accepted scheduling is never a refusal, whatever the kind
        {"1", "BD", "OK", false},
        {"1", "HA", "OK", false},
        {"1", "HFAG", "OK", false},   // "HF" in a scheduling file: the payment rule
        {"1", "AG", "REJEITADO", true},
    };
    ReturnFixture f;
    f.lookups.AddItem(61001, 60101, 70101);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.codigos);
        f.Run(kPagfor, {headerPagfor(c.tipo), detalhePagfor(s("D61001"), c.codigos), trailerPagfor()});
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_EQ(f.At(0, "SITUACAO"), s(c.situacao));
        EXPECT_EQ(f.form.b_processa.Enabled, c.habilitado);
        EXPECT_EQ(f.form.TipoRetorno, QString::fromLatin1(c.tipo).toInt());
    }
    // From here on the form holds the last case, a scheduling file, hence this caption; the detail
    // fields are the same in every case.
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Agendamento"));
    // The branch keeps its leading zero while the account loses its own, and the blank after the
    // digit in "6 " is dropped.
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("237/01234-5/12345-6"));
    EXPECT_EQ(f.At(0, "CGC"), s("011222333000181"));
    EXPECT_EQ(f.At(0, "TIPO"), s("D"));
    // "D61001" is split: the letter goes to TIPO and the rest is the number looked up.
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("61001"));
    EXPECT_EQ(f.At(0, "NUMERO_TITULO"), s("4411"));
    EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(0, "FORMA_PAGAMENTO"), s("1"));
}

// A scheduling file confirms its schedules before the bank pays: a "BD" or "HA" without the
// payment date is "OK", scheduled, for the due date; a payment without it says so.
TEST(PagforReturn, AScheduleWithoutThePaymentDateIsOKForItsDueDate) {
    struct Case {
        const char* tipo;
        const char* codigos;
        const char* situacao;
        const char* agendamento;
        const char* pagamento;
    } cases[] = {
        {"1", "BD", "OK", "1", "21/12/2026"},
        {"1", "HA", "OK", "1", "21/12/2026"},
        {"2", "BW", "SEM DATA DE PAGAMENTO", "0", ""},
        {"1", "AG", "REJEITADO", "0", ""},
    };
    ReturnFixture f;
    f.lookups.AddItem(61001, 60101, 70101);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.codigos);
        // Zeros placed over the date at 266 stand for a payment date not given.
        const QString semData = detalhePagfor(s("D61001"), c.codigos, {{266, s("00000000")}});
        f.Run(kPagfor, {headerPagfor(c.tipo), semData, trailerPagfor()});
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_EQ(f.At(0, "SITUACAO"), s(c.situacao));
        EXPECT_EQ(f.At(0, "AGENDAMENTO"), s(c.agendamento));
        // For a schedule this is the due date at 166, "20261221", standing in for the missing
        // payment date.
        EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s(c.pagamento));
    }
    EXPECT_TRUE(f.form.Resumo.avisos.isEmpty());
    f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("D61001"), "BW", {{266, s("        ")}}), trailerPagfor()});
    ASSERT_EQ(f.form.Resumo.avisos.size(), 1);
    EXPECT_TRUE(f.form.Resumo.avisos[0].startsWith(s("Linha 2, campo DATA_PAGAMENTO_ARQUIVO (posições 266 a 273")))
        << f.form.Resumo.avisos[0].toStdString();
}

// "0000000000061001" has no type letter, so TIPO becomes "X" and the digits still find item 61001.
// "T77" is looked up among the transfers by 77 and has no modality of its own, hence "0".
TEST(PagforReturn, ADigitAt120IsPartOfTheNumber) {
    ReturnFixture f;
    f.lookups.AddItem(61001, 60101, 70101);
    f.lookups.transferencias[77] = false;
    f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("0000000000061001"), "BW"), detalhePagfor(s("T77"), "BW"),
                    trailerPagfor()});
    ASSERT_EQ(f.Rows(), 2);
    EXPECT_EQ(f.At(0, "TIPO"), s("X"));
    EXPECT_EQ(f.At(0, "ID_TITULO_PAGAR_MODALIDADE"), s("70101"));
    EXPECT_EQ(f.At(1, "TIPO"), s("T"));
    EXPECT_EQ(f.At(1, "ID_TITULO_PAGAR_MODALIDADE"), s("0"));
}

TEST(PagforReturn, AmountsAreExactUnderAnyLocale) {
    // Copies the default locale in force, so it must be taken before the loop changes it.
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // Brazil writes a decimal comma and the United States a decimal point, so an amount passed
        // through locale-dependent text would differ between the two rounds.
        QLocale::setDefault(locale);
        ReturnFixture f;
        f.lookups.AddItem(61001, 60101, 70101);
        f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("D61001"), "BW"), trailerPagfor()});
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_DOCUMENTO"), 1500.25) << locale.name().toStdString();
        EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 1500.00);
    }
    QLocale::setDefault(before);
}

TEST(PagforReturn, ATrackingCodeFindsItsOpenItem) {
    ReturnFixture f;
    f.lookups.AddItem(61002, 60102, 70102);
    f.lookups.rastreamento[s("RASTRO123")] = 70102;
    // With "30" at 264 the text at 120 is a tracking code, not a number. It leads to modality
    // 70102, and through that to item 61002, whose number the row then shows.
    f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("RASTRO123"), "BW", {{264, s("30")}}), trailerPagfor()});
    ASSERT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("61002"));
    EXPECT_EQ(f.At(0, "ID_TITULO_PAGAR_MODALIDADE"), s("70102"));
    f.lookups.itens[61002].retornado = true;  // already returned: like every look-up, no row
    f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("RASTRO123"), "BW", {{264, s("30")}}), trailerPagfor()});
    EXPECT_EQ(f.Rows(), 0);
}

TEST(PagforReturn, RemittanceAndHeaderFaultsAreRefused) {
    ReturnFixture f;
    f.lookups.AddItem(61001, 60101, 70101);
    // A remittance shows a box and raises Abort, whereas the unreadable kind "X" below raises
    // Error.
    EXPECT_THROW(f.Run(kPagfor, {headerPagfor("2", "0"), detalhePagfor(s("D61001"), "BW"), trailerPagfor()}), Abort);
    EXPECT_EQ(f.Shown().back(), s("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    EXPECT_EQ(f.Rows(), 0);
    EXPECT_THROW(f.Run(kPagfor, {headerPagfor("X"), detalhePagfor(s("D61001"), "BW"), trailerPagfor()}), Error);
    EXPECT_FALSE(f.form.b_processa.Enabled);
    // Letters in the paid value's cents name the line and field.
    try {
        f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("D61001"), "BW", {{218, s("2X")}}), trailerPagfor()});
        // Reached only if the run did not throw; EXPECT_THROW would not let the message be
        // checked.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(s("Linha 2, campo valorPagamentoCentavos (posições 218 a 219"))) << e.message().toStdString();
    }
    // The last line is read by its kind: a detail there is a detail, and its fault is named.
    try {
        f.Run(kPagfor, {headerPagfor("2"), detalhePagfor(s("D61001"), "BW"), detalhePagfor(s("D61001"), "BW", {{205, s("XX")}})});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(s("Linha 3, campo valorPagamentoInteiro (posições 205 a 217"))) << e.message().toStdString();
    }
}

// ---- Safra -------------------------------------------------------------------------------

const QString kSafra = QStringLiteral("ex_processar_retorno_safra");

// Carries two accounts, and the kind at 108 decides which one is shown: "L" takes 247, 250 and
// 260, "C" takes 127, 346 and 353. The key is the letter at 38 with the number at 39, and the
// first occurrence code is at 109.
QString detalheSafra(const char* tipo, const char* ocorrencia, const Lista& mais = {}) {
    return Linha(400, Lista{{1, s("1")}, {38, s("D")}, {39, s("000000000000000000012345")}, {63, s("11222333000181")},
                            {80, s("4411")}, {108, s(tipo)}, {109, s(ocorrencia)}, {127, s("237")}, {147, s("211226")},
                            {153, s("0000000150025")}, {218, s("0000000150000")}, {247, s("341")}, {250, s("0001234")},
                            {260, s("0000012345")}, {296, s("PAPELARIA CONCEICAO")}, {346, s("0000001")},
                            {353, s("0000000002")}, {385, s("100224")}} +
                          mais);
}

// Wraps the details in a header and a trailer. "2" at position 2 of the header marks a return, and
// "1" a remittance, which is refused.
QStringList arquivoSafra(const QStringList& detalhes, const char* remessa = "2") {
    return QStringList{Linha(400, {{1, s("0")}, {2, s(remessa)}})} + detalhes + QStringList{Linha(400, {{1, s("9")}})};
}

TEST(SafraReturn, OccurrencesAndRecordKinds) {
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    f.Run(kSafra, arquivoSafra({detalheSafra("L", "01"), detalheSafra("L", "11", {{166, s("101")}, {169, s("102103104")}}),
                                detalheSafra("C", "01"), detalheSafra("A", "01")}));
    ASSERT_EQ(f.Rows(), 3);  // kind A makes no look-up of its own: no row
    EXPECT_EQ(f.At(0, "SITUACAO"), s("OK"));
    EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s("10/02/2024"));
    EXPECT_EQ(f.At(0, "DATA_VENCIMENTO"), s("21/12/2026"));
    EXPECT_EQ(f.At(0, "CAMPO_TOTAL"), s("341/0001234/12345"));
    EXPECT_EQ(f.At(0, "TIPO"), s("D"));
    EXPECT_EQ(f.At(0, "NUMERO_PAGAMENTO"), s("12345"));
    EXPECT_DOUBLE_EQ(f.Number(0, "VALOR_PAGAMENTO"), 1500.00);
    // The first code has two characters, from 109; the others have three each, so "102103104" at
    // 169 splits into IR3, IR4 and IR5.
    EXPECT_EQ((QStringList{f.At(1, "IR1"), f.At(1, "IR2"), f.At(1, "IR3"), f.At(1, "IR4"), f.At(1, "IR5")}),
              (QStringList{s("11"), s("101"), s("102"), s("103"), s("104")}));
    EXPECT_EQ(f.At(1, "SITUACAO"), s("REJEITADO"));
    // The line does carry "100224" at 385, yet a "C" row with occurrence "01" is not made "OK" by
    // it.
    EXPECT_EQ(f.At(2, "SITUACAO"), s(""));  // kind C has no payment date
    EXPECT_EQ(f.At(2, "CAMPO_TOTAL"), s("237/0000001/2"));
    // No gap shows here because the line without a row is the last detail.
    EXPECT_EQ(f.Column("ID"), (QStringList{s("1"), s("2"), s("3")}));
    EXPECT_EQ(f.form.Label8.Caption, s("Confirmação de Pagamentos"));
    EXPECT_TRUE(f.form.b_processa.Enabled);
}

// A listed occurrence refuses by its first code, whatever codes follow and with or without a
// payment date; a payment without one gets no situation.
TEST(SafraReturn, ARefusalNeedsNoPaymentDate) {
    struct Case {
        const char* tipo;
        const char* ocorrencia;
        const char* data;
        const char* situacao;
    } cases[] = {
        {"L", "11", "100224", "REJEITADO"}, {"L", "11", "000000", "REJEITADO"}, {"C", "12", "000000", "REJEITADO"},
        {"L", "01", "000000", ""},          {"L", "01", "100224", "OK"},
    };
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.ocorrencia + " " + c.data);
        // Every case also gets "00 " as its second code, which must not soften a refusal given by
        // the first.
        f.Run(kSafra, arquivoSafra({detalheSafra(c.tipo, c.ocorrencia, {{166, s("00 ")}, {385, s(c.data)}})}));
        ASSERT_EQ(f.Rows(), 1);
        EXPECT_EQ(f.At(0, "SITUACAO"), s(c.situacao));
        // Only an "OK" row shows the date: the "11" case with "100224" on its line still has none.
        EXPECT_EQ(f.At(0, "DATA_PAGAMENTO"), s(c.situacao) == QLatin1String("OK") ? s("10/02/2024") : QString());
    }
}

TEST(SafraReturn, ARemittanceIsRefused) {
    ReturnFixture f;
    f.lookups.AddItem(12345, 60101, 70101);
    EXPECT_THROW(f.Run(kSafra, arquivoSafra({detalheSafra("L", "01")}, "1")), Abort);
    EXPECT_EQ(f.Rows(), 0);
    EXPECT_EQ(f.Shown().back(), s("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
}

// The window runs from 50 years before the current year to 49 after it. For 2026 that is 1976 to
// 2075, so 76 falls in 1976 and 75 in 2075; for 1999 it is 1949 to 2048. The year is passed in, so
// the fixture's clock plays no part.
TEST(ReturnDates, TwoDigitYearsLieInTheWindowAroundTheCurrentYear) {
    const int cases[][3] = {{76, 2026, 1976}, {75, 2026, 2075}, {24, 2026, 2024}, {0, 2026, 2000}, {50, 2026, 2050},
                            {99, 2026, 1999}, {49, 1999, 1949}, {48, 1999, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(AnoDeDoisDigitos(c[0], c[1]), c[2]) << c[0] << " in " << c[1];
}

} // namespace
} // namespace praxo::pagamento::test
