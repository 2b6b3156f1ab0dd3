// Bradesco PAGFOR: amounts in their fields, the transfer and trailer cases, and the checks
// that keep an item out of the file.
#include "PaymentFixture.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

const QString kPagfor = QStringLiteral("ex_gera_pagamento_eletronico_bradesco");

QString at(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// The file's lines after a clean run.
QStringList run(PaymentFixture& f) {
    f.ForBradesco();
    const auto result = f.Run(kPagfor);
    EXPECT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString();
    return result && result->sent ? ReadBankFile(result->path) : QStringList();
}

TEST(Pagfor, APercentageDiscountGoesToTheDeductions) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("TIPO_DESCONTO"), QStringLiteral("P")},
               {QStringLiteral("DESCONTO"), 2.0},
               {QStringLiteral("DATA_DESCONTO1"), QDate(2026, 12, 21)},
               {QStringLiteral("DATA_DESCONTO"), QStringLiteral("20261221")},
               {QStringLiteral("MULTA"), 5.0},
               {QStringLiteral("DIAS_ATRASO"), 2.0}});
    const QStringList lines = run(f);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(at(lines[1], 220, 234), QStringLiteral("000000000002000"));
    EXPECT_EQ(at(lines[1], 235, 249), QStringLiteral("000000000000000"));  // fines wait while a discount holds
    EXPECT_EQ(at(lines[1], 205, 219), QStringLiteral("000000000100000"));
}

TEST(Pagfor, LateChargesAddFineAndInterest) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("DIAS_ATRASO"), 3.0}, {QStringLiteral("MULTA"), 5.0}, {QStringLiteral("MORA_DIARIA"), 1.0}});
    const QStringList lines = run(f);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(at(lines[1], 235, 249), QStringLiteral("000000000000800"));
    EXPECT_EQ(at(lines[1], 195, 204), QStringLiteral("0000099200"));  // P less the charges
}

TEST(Pagfor, ATransferWritesItsDocumentKindAndNoValue) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("TIPO"), QStringLiteral("T")}, {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 0.0}});
    const QStringList lines = run(f);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(at(lines[1], 250, 261), QStringLiteral("010000000000"));
    EXPECT_EQ(at(lines[1], 195, 204), QStringLiteral("0000000000"));
    EXPECT_EQ(at(lines[1], 120, 135), QStringLiteral("T62001          "));
}

TEST(Pagfor, ThreeItemsCountFiveRecords) {
    PaymentFixture f;
    for (int i = 0; i < 3; ++i)
        f.AddItem();
    const QStringList lines = run(f);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(at(lines[4], 2, 7), QStringLiteral("000005"));
    EXPECT_EQ(at(lines[4], 495, 500), QStringLiteral("000005"));
    EXPECT_EQ(at(lines[4], 8, 24), QStringLiteral("00000000000300000"));
    for (const QString& l : lines)
        EXPECT_EQ(l.size(), 500);
}

TEST(Pagfor, AnOverlongTitleNumberStopsTheRunNamingItAndItsField) {
    PaymentFixture f;
    f.ForBradesco();
    f.AddItem({{QStringLiteral("NUMERO_TITULO"), QStringLiteral("1234567890/1234567890/1234567890/12345")}});
    try {
        f.Run(kPagfor);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Título 1234567890/1234567890/1234567890/12345")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("NUMERO_TITULO (posições 416 a 450")));
    }
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(Pagfor, ItemChecksLogTheirMessages) {
    struct Case {
        Cells changes;
        QString message;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("03")}, {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}},
         QStringLiteral("Código banco fornecedor incorreto!")},
        {{{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("02")}, {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QString()}},
         QStringLiteral("Verifique a Agencia e dígito da Agência!")},
        {{{QStringLiteral("NUMERO_TITULO"), QStringLiteral("AB-12")}},
         QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é "
                        "válido!")},
        {{{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")}, {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1234")},
          {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")}, {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")}},
         QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!")},
        {{{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("09")}},
         QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.ForBradesco();
        f.AddItem(c.changes);
        EXPECT_FALSE(f.Run(kPagfor));
        EXPECT_EQ(f.store.Messages(), QStringList{c.message}) << c.message.toStdString();
    }
}

TEST(Pagfor, TaxNumbersAreCheckedWhenTheConfigurationAsks) {
    PaymentFixture f;
    f.ForBradesco();
    f.store.validarCnpjCpf = 1;
    f.store.supplierKinds[6002] = QStringLiteral("F");
    f.AddItem({{QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("11.222.333/0001-82")}});
    f.AddItem({{QStringLiteral("CODIGO_FORNECEDOR"), 6002.0}, {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("529.982.247-25")}});
    f.AddItem({{QStringLiteral("CODIGO_FORNECEDOR"), 6002.0}, {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("529.982.247-24")}});
    EXPECT_FALSE(f.Run(kPagfor));
    EXPECT_EQ(f.store.Messages(), (QStringList{QStringLiteral("CNPJ 11.222.333/0001-82 está inválido!"),
                                               QStringLiteral("CPF 529.982.247-24 está inválido!")}));
}

TEST(Pagfor, NoItemsNoFile) {
    PaymentFixture f;
    f.ForBradesco();
    const auto result = f.Run(kPagfor);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->sent);
    EXPECT_TRUE(f.Shown().isEmpty());
}

} // namespace
} // namespace praxo::pagamento::test
