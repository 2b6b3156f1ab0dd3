// The return made from a remittance: each title record answered at the positions the
// Bradesco reader reads, paid amounts given per title, and remittances that are not CNAB
// 400 refused naming the line.
#include "support/CnabRecords.h"
#include "collection/returns/RetornoDeRemessa.h"
#include "platform/Errors.h"

#include <QList>

#include <gtest/gtest.h>

namespace praxo::test {
namespace {

// Header, two titles of 100.00 and 250.50, and trailer. Each amount is 13 digits of centavos at
// column 127, so 250.50 is "0000000025050". The tests below depend on these amounts, on the record
// order and on each record taking 402 bytes, line break included.
QByteArray remessa() {
    return RegistroCnab400({{1, "01REMESSA01COBRANCA"}, {27, "00000000000004781234"}, {47, "PRAXO DEMONSTRACAO LTDA"},
                            {395, "000001"}}) +
           RegistroCnab400({{1, "1"}, {38, "0000000005000000000008001"}, {71, "000000800105"}, {111, "8001      "},
                            {121, "100226"}, {127, "0000000010000"}, {395, "000002"}}) +
           RegistroCnab400({{1, "1"}, {38, "0000000005000000000008002"}, {71, "000000800202"}, {111, "8002      "},
                            {121, "100226"}, {127, "0000000025050"}, {395, "000003"}}) +
           RegistroCnab400({{1, "9"}, {395, "000004"}});
}

// `inicio` counts from 1, as record layouts do, while mid() counts from 0: campo(l, 254, 13) reads
// bytes 253 to 265.
QByteArray campo(const QByteArray& linha, int inicio, int largura) { return linha.mid(inicio - 1, largura); }

TEST(RetornoDeRemessa, AnswersEachTitleWhereTheReaderLooks) {
    OpcoesRetornoDeRemessa o;
    o.DataPagamento = QDate(2026, 2, 5);
    // The key is the title's place in the remittance, counted from 1, not its number. Title 1 has
    // no entry, so its answer is expected to carry its full 100.00; title 2 gets 240.00 instead of
    // 250.50.
    o.ValorPagoCentavos[2] = 24000;
    const QList<QByteArray> linhas = RetornoDeRemessa(remessa(), o).split('\n');
    // Stops the test here on a wrong count, since the indexes below would run past the list.
    ASSERT_EQ(linhas.size(), 5);   // header, two details, trailer, and the empty rest
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // split() took the '\n' away but leaves the '\r': 400 columns plus one.
        EXPECT_EQ(linhas[i].size(), 401);
        EXPECT_TRUE(linhas[i].endsWith('\r'));
        EXPECT_EQ(campo(linhas[i], 395, 6), QByteArray::number(i + 1).rightJustified(6, '0'));
    }
    EXPECT_EQ(campo(linhas[0], 1, 19), "02RETORNO01COBRANCA");
    EXPECT_EQ(campo(linhas[0], 77, 3), "237");
    EXPECT_EQ(campo(linhas[0], 380, 6), "050226");
    struct {
        int linha;
        const char* seuNumero;
        const char* nossoNumero;
        const char* pago;
    } const detalhes[] = {{1, "0000000005000000000008001", "000000800105", "0000000010000"},
                          {2, "0000000005000000000008002", "000000800202", "0000000024000"}};
    for (const auto& d : detalhes) {
        const QByteArray& l = linhas[d.linha];
        EXPECT_EQ(campo(l, 1, 1), "1");
        // Both identifiers must come back exactly as the remittance sent them, in the same
        // columns.
        EXPECT_EQ(campo(l, 38, 25), d.seuNumero);
        EXPECT_EQ(campo(l, 71, 12), d.nossoNumero);
        EXPECT_EQ(campo(l, 109, 2), "06");
        EXPECT_EQ(campo(l, 111, 6), "050226");
        EXPECT_EQ(campo(l, 254, 13), d.pago);
        EXPECT_EQ(campo(l, 296, 6), "050226");
    }
    EXPECT_EQ(campo(linhas[3], 1, 1), "9");
}

// A paid amount the 13 digits of the field cannot hold is refused, never cut.
TEST(RetornoDeRemessa, RefusesAPaidAmountLongerThanItsField) {
    OpcoesRetornoDeRemessa o;
    o.DataPagamento = QDate(2026, 2, 5);
    // Thirteen nines fill the field exactly, so this is the largest amount accepted; one centavo
    // more needs 14 digits.
    o.ValorPagoCentavos[1] = 9999999999999;
    EXPECT_EQ(campo(RetornoDeRemessa(remessa(), o).split('\n')[1], 254, 13), "9999999999999");
    for (const qint64 centavos : {qint64(10000000000000), qint64(-1)}) {
        o.ValorPagoCentavos[1] = centavos;
        try {
            RetornoDeRemessa(remessa(), o);
            // Reached only when nothing was thrown; it records the failure and lets the loop try
            // the next amount.
            ADD_FAILURE() << centavos;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O valor pago em centavos"))) << e.message().toStdString();
        }
    }
}

TEST(RetornoDeRemessa, RefusesWhatIsNotACnab400RemittanceNamingTheLine) {
    OpcoesRetornoDeRemessa o;
    o.DataPagamento = QDate(2026, 2, 5);
    const struct {
        QByteArray arquivo;
        const char* mensagem;
    } casos[] = {
        {remessa().replace(404, 1, ""), "Linha 2 da remessa tem 399 caracteres"},
        {QByteArray(remessa()).replace(0, 9, "02RETORNO"), "Linha 1 da remessa não é o cabeçalho"},
        {QByteArray(remessa()).replace(402 + 126, 13, "00000000ABCDE"), "Linha 2 da remessa: o valor do título"},
    };
    for (const auto& c : casos) {
        try {
            RetornoDeRemessa(c.arquivo, o);
            ADD_FAILURE() << c.mensagem;
        } catch (const Error& e) {
            // Only the start of the message is compared, so its ending may change freely; fromUtf8
            // keeps the accented letters intact.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace praxo::test
