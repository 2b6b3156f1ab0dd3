// The CNAB 240 file of Banco do Brasil and of the generic generator: batches and their
// counts, the clearing code, the segments of each kind of payment and the checks.
#include "PaymentFixture.h"

#include "payments/files/ItemAmounts.h"

#include "platform/BankFile.h"
#include "routines/text/CheckDigits.h"

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

const QString kBrasil = QStringLiteral("ex_gera_pagamento_eletronico_brasil");
const QString kGeneric = QStringLiteral("ex_gera_pagamento_eletronico_cnab240");

// Layout positions count from 1 with both ends included, while mid() takes a 0-based start and a
// length: 18 to 20 becomes mid(17, 3).
QString at(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// For runs that must succeed. Without a sent result the test is marked failed, with the shown and
// the logged messages as explanation, and an empty list comes back. It uses EXPECT because an
// ASSERT can only return from a void function. The caller goes on after such a failure, with no
// lines to index.
QStringList run(PaymentFixture& f, const QString& generator) {
    const auto result = f.Run(generator);
    EXPECT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString()
                                        << f.store.Messages().join(QLatin1Char('|')).toStdString();
    return result && result->sent ? ReadBankFile(result->path) : QStringList();
}

// Segment letter and record number of each detail line.
QStringList details(const QStringList& lines) {
    // The record kind is position 8, index 7, and 3 marks a detail. toInt() drops the leading
    // zeros, so segment A with number 00001 becomes "A1". A J-52 record carries the letter J too
    // and is listed like a plain J.
    QStringList out;
    for (const QString& l : lines)
        if (l.at(7) == u'3')
            out << at(l, 14, 14) + QString::number(at(l, 9, 13).toInt());
    return out;
}

// Pins both sides of the limit: a gross value of 4999.99 gives 700 and 5000.00 gives 018. The
// third case shows that the gross value alone does not decide, since 10.00 with a document value
// of 5000.00 also gives 018. Payee bank 1 and modality 05 give 000, and a code set on the item is
// written padded to three digits, 7 as 007.
TEST(Cnab240Brasil, ClearingCodeByPayeeBankModalityAndValue) {
    struct Case {
        Cells changes;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("VALOR_BRUTO"), 4999.99}}, "700"},
        {{{QStringLiteral("VALOR_BRUTO"), 5000.00}}, "018"},
        {{{QStringLiteral("VALOR_BRUTO"), 10.0}, {QStringLiteral("VALOR_DOCUMENTO"), 5000.0}}, "018"},
        {{{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("1")}}, "000"},
        {{{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("05")}, {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("10")}}, "000"},
        {{{QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("7")}}, "007"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.AddItem(c.changes);
        const QStringList lines = run(f, kBrasil);
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(at(lines[2], 18, 20), QLatin1String(c.expected));
    }
}

// Only the first item has PAGAMENTO_FGTS set, so only it gets a W after its O. The record number
// runs on through segments and items alike, which makes the second item's O number 3 and not 2.
TEST(Cnab240Brasil, FgtsPaymentWritesOAndWInARow) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("11")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("PAGAMENTO_FGTS"), 1.0},
               {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("85810000008450000050112345678901234567890123")},
               {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("0181")},
               {QStringLiteral("ID_FGTS"), QStringLiteral("1234567890123456")},
               {QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"), QStringLiteral("123456789")},
               {QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("12")}});
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("11")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("8581")}});
    const QStringList lines = run(f, kBrasil);
    EXPECT_EQ(details(lines), (QStringList{QStringLiteral("O1"), QStringLiteral("W2"), QStringLiteral("O3")}));
    const QString w = lines[3];
    EXPECT_EQ(w.size(), 240);
    EXPECT_EQ(at(w, 177, 178), QStringLiteral("01"));
    EXPECT_EQ(at(w, 201, 216), QStringLiteral("1234567890123456"));
    // The seal number and its digits are written without a separator: 123456789 and 12 fill the
    // eleven positions.
    EXPECT_EQ(at(w, 217, 227), QStringLiteral("12345678912"));
    EXPECT_EQ(at(lines[5], 18, 23), QStringLiteral("000005"));  // batch: header, O, W, O, trailer
}

TEST(Cnab240Brasil, ABatchWithoutItemsCountsItsTwoRecords) {
    PaymentFixture f;
    f.AddItem();
    f.extraBatches.push_back({QStringLiteral("98"), QStringLiteral("31")});  // listed, but no item has it
    const QStringList lines = run(f, kBrasil);
    ASSERT_EQ(lines.size(), 8);
    // Bank 001, batch 0002 and record kind 1, the header of the empty batch; the next line differs
    // only in kind 5, its trailer. The listed batch thus still takes its place in the numbering.
    EXPECT_EQ(at(lines[5], 1, 8), QStringLiteral("00100021"));
    EXPECT_EQ(at(lines[6], 1, 8), QStringLiteral("00100025"));
    // Positions 18 to 23 count the batch's header and trailer, 2, and the remaining 18 digits are
    // its total, zero.
    EXPECT_EQ(at(lines[6], 18, 41), QStringLiteral("000002000000000000000000"));
    EXPECT_EQ(at(lines[6], 60, 65), QStringLiteral("000000"));  // a boleto batch
    EXPECT_EQ(at(lines[4], 60, 65), QStringLiteral("      "));
    // The file trailer gives 2 batches and then 8 records, a count that includes the file's own
    // header and trailer.
    EXPECT_EQ(at(lines[7], 18, 29), QStringLiteral("000002000008"));
}

// With no item added, the run does return a result, but an unsent one: the reason is shown to the
// user rather than logged, and the payment keeps its state A.
TEST(Cnab240Brasil, APaymentWithoutBatchesIsRefusedByTheCheck) {
    PaymentFixture f;
    const auto result = f.Run(kBrasil);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->sent);
    EXPECT_EQ(f.Shown(), QStringList{QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(Cnab240Brasil, ServiceAndModalityMustAgree) {
    // The message is a QString because it has accented letters, which QLatin1String would misread
    // from a UTF-8 source; the codes are plain ASCII.
    struct Case {
        const char* modalidade;
        const char* finalidade;
        const char* campoLivre;
        QString message;
    };
    // Each item breaks one rule, and the comparison below takes the whole message list, so a
    // second message for the same item would fail the case. The 31 case fills CAMPO_LIVRE, the
    // cell whose absence the 30 case reports.
    const std::vector<Case> cases{
        {"04", "20", "", QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!")},
        {"05", "20", "", QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!")},
        {"31", "20", "123", QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!")},
        {"30", "98", "", QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!")},
        {"41", "20", "", QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")},
        {"01", "", "", QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!")},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QLatin1String(c.modalidade)},
                   {QStringLiteral("FINALIDADE_DOC"), QLatin1String(c.finalidade)},
                   {QStringLiteral("CAMPO_LIVRE"), QLatin1String(c.campoLivre)}});
        EXPECT_FALSE(f.Run(kBrasil));
        EXPECT_EQ(f.store.Messages(), QStringList{c.message}) << c.modalidade;
    }
}

TEST(Cnab240Brasil, DarfSimplesWithoutRevenueIsLogged) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("18")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"), 0.0}});
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.store.Messages(),
              QStringList{QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com "
                                         "modalidade pagamento 18!")});
}

TEST(Cnab240Generic, TwoCreditsMakeOneBatchOfSixRecords) {
    PaymentFixture f;
    f.ForGeneric();
    f.AddItem({{QStringLiteral("VALOR_BRUTO"), 100.0}});
    f.AddItem({{QStringLiteral("VALOR_BRUTO"), 250.5}});
    const QStringList lines = run(f, kGeneric);
    // File header, batch header, A and B for each of the two items, batch trailer, file trailer.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(details(lines), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("A3"),
                                           QStringLiteral("B4")}));
    // The batch counts its own header and trailer with the four segments, hence 6, while the
    // file's 8 adds the two file records.
    EXPECT_EQ(at(lines[6], 18, 23), QStringLiteral("000006"));
    // The total is in cents without a separator: 100.00 + 250.50 = 350.50, written as 35050 and
    // filled with zeros to 18 digits.
    EXPECT_EQ(at(lines[6], 24, 41), QStringLiteral("000000000000035050"));
    EXPECT_EQ(at(lines[7], 18, 29), QStringLiteral("000001000008"));
    EXPECT_EQ(at(lines[2], 74, 93), QStringLiteral("D62001              "));
    EXPECT_EQ(at(lines[1], 14, 16), QStringLiteral("089"));  // bank 41 takes its own version for credits
    // The run also leaves its totals in the dialog. These amounts are exact in binary, so they can
    // be compared without a tolerance.
    EXPECT_EQ(f.dialog.ValorTotalArquivo, 350.5);
    EXPECT_EQ(f.dialog.ValorTotalPagamento, 350.5);
}

TEST(Cnab240Generic, ABoletoWritesJAndJ52) {
    PaymentFixture f;
    f.ForGeneric();
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_DOCUMENTO"), 780.40},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")},
               {QStringLiteral("RAZAO_SOCIAL_PAGADOR"), QStringLiteral("PRAXO")},
               {QStringLiteral("CNPJ_CPF_PAGADOR"), QStringLiteral("47.381.629/0001-92")}});
    const QStringList lines = run(f, kGeneric);
    EXPECT_EQ(details(lines), (QStringList{QStringLiteral("J1"), QStringLiteral("J2")}));
    // The 44 digits are bank 341, currency 9, check digit 5, factor 9876, the value 780.40 as
    // 0000078040, and the 25 digits of CAMPO_LIVRE. With a document value present, the item's own
    // digit and factor are used as given.
    EXPECT_EQ(at(lines[2], 18, 61), QStringLiteral("34195987600000780401091234567890123456789012"));
    EXPECT_EQ(at(lines[3], 18, 19), QStringLiteral("52"));
    // The payer's CNPJ loses its punctuation and gets a leading zero, 14 digits in a field of 15.
    EXPECT_EQ(at(lines[3], 21, 35), QStringLiteral("047381629000192"));
    EXPECT_EQ(at(lines[4], 18, 23), QStringLiteral("000004"));
    EXPECT_EQ(at(lines[1], 14, 16), QStringLiteral("040"));
}

TEST(Cnab240Generic, APixPaymentSaysSoInTheFileHeader) {
    PaymentFixture f;
    f.ForGeneric();
    f.pagamento[QStringLiteral("REMESSA_PIX")] = 1.0;
    f.AddItem();
    const QStringList lines = run(f, kGeneric);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(at(lines[0], 172, 191), QStringLiteral("PIX                 "));
}

TEST(Cnab240Generic, ABankWithoutVersionIsLoggedOncePerItem) {
    PaymentFixture f;
    f.ForGeneric();
    // One of the two fields named in the message is enough to refuse the payment. The message is
    // repeated for each item, not merged.
    f.parametro[QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR")] = QString();
    f.AddItem();
    f.AddItem();
    EXPECT_FALSE(f.Run(kGeneric));
    const QString message = QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não "
                                           "estão preenchidos corretamente no Cadastro do Banco 41");
    EXPECT_EQ(f.store.Messages(), (QStringList{message, message}));
}

// With a document value of zero, the barcode takes the gross value, 150.00, and the item's factor
// 9999 does not reach the file: the factor comes from the original due date.
TEST(BoletoBarcode, WithoutDocumentValueTheFactorAndDigitAreComputed) {
    PaymentFixture f;
    f.ForGeneric();
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_BRUTO"), 150.0},
               {QStringLiteral("VALOR_DOCUMENTO"), 0.0},
               {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QDate(2025, 2, 22)},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9999")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")}});
    const QStringList lines = run(f, kGeneric);
    ASSERT_GE(lines.size(), 3);
    const QString code = at(lines[2], 18, 61);
    // From 22/02/2025 the factor starts again at 1000.
    EXPECT_EQ(code.mid(5, 4), QStringLiteral("1000"));
    EXPECT_EQ(code.mid(9, 10), QStringLiteral("0000015000"));
    // The check digit is the fifth of the 44, so it is set to 0 before the digit is computed again
    // for comparison.
    QString zeroed = code;
    zeroed[4] = u'0';
    EXPECT_EQ(code.mid(4, 1), QString::number(DigitoCodigoBarras(zeroed)));
}

} // namespace
} // namespace praxo::pagamento::test
