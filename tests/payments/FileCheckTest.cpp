// The re-reading check: widths by bank and layout, headers (the only fault that stops it),
// trailers, counts and totals, with the system's own texts.
#include "payments/files/FileCheck.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace praxo::pagamento {
namespace {

// The \r in these texts is part of what is compared. The tests match whole strings, so a moved
// line break, a lost accent or another final stop fails just as a wrong message does.
const QString kWidth2 = QStringLiteral("Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!");
const QString kHeader = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
const QString kHeaderLote = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
const QString kFinal =
    QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
const QString kFaltando = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
const QString kTotal =
    QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
const QString kCount = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a "
                                      "quantidade gerada!");
const QString kCountBrasil = QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao "
                                            "banco,\rnão confere com a quantidade gerada!");

// A CNAB 240 record: bank code, batch, record type at 8, the rest blanks.
QString cnab(const char* bank, char type, int width = 240) {
    // Three characters of bank and four of batch put the type at index 7, which is position 8 of
    // the record. The tests that spoil a record type write to [7] for that reason.
    QString line = QString::fromLatin1(bank) + QStringLiteral("0001") + QChar(type);
    return line.leftJustified(width, u' ');
}

// A 500-column PAGFOR record: type at 1, sequence at 495-500.
QString pagfor(char type, int sequence) {
    // 1 + 493 + 6 = 500 columns. Sequence 4 becomes "000004" in the last six, so a test can make a
    // gap in the numbering without changing the width.
    return (QString(QChar(type)) + QString(493, u' ') + QString::number(sequence).rightJustified(6, u'0'));
}

// A complete Banco do Brasil file of one batch with `details` details.
FileCheckInput brasil(int details) {
    FileCheckInput in;
    in.banco = 1;
    in.leiaute = QStringLiteral("CNAB 240");
    in.lines << cnab("001", '0') << cnab("001", '1');
    for (int i = 0; i < details; ++i)
        in.lines << cnab("001", '3');
    in.lines << cnab("001", '5') << cnab("001", '9');
    // The four lines that are not details: file header, batch header, batch trailer and file
    // trailer. With two details the file has 4 + 2 = 6 lines, the value of quantidadeGerada. A
    // test that adds or removes a line must keep this sum, or it gets a count message as well.
    in.quantidadeTitulos = 4;
    in.quantidadeGerada = 4 + details;
    in.quantidadeDetalhes = details;
    return in;
}

TEST(FileCheck, CompleteFilesPass) {
    EXPECT_TRUE(ValidaArquivoPagamento(brasil(2)).isEmpty());

    FileCheckInput p;
    p.banco = 237;
    p.leiaute = QStringLiteral("CNAB 500");
    // The sequence runs from 1 to 4 without a gap and two lines are of type 1, which agrees with
    // quantidadeDetalhes. The two other counts stay at their defaults and the file still passes.
    p.lines << pagfor('0', 1) << pagfor('1', 2) << pagfor('1', 3) << pagfor('9', 4);
    p.quantidadeDetalhes = 2;
    EXPECT_TRUE(ValidaArquivoPagamento(p).isEmpty());
}

TEST(FileCheck, WidthIsReportedOnceAndTheOtherChecksGoOn) {
    FileCheckInput in = brasil(2);
    in.lines[1].chop(1);
    in.lines[3].chop(1);
    in.valorTotalArquivo = 1;  // a total fault too
    EXPECT_EQ(ValidaArquivoPagamento(in), (QStringList{kWidth2, kTotal}));
}

TEST(FileCheck, WidthByBankAndLayout) {
    struct Case {
        int banco;
        const char* leiaute;
        int width;
    };
    // Bank 999 shows that the layout name alone can give the width, and that its case matters:
    // "CNAB 320" gives 320 but "cnab 240" gives 0. Bank 745 gives -1 under "CNAB 600" because its
    // files mix widths, as the 600 and 100 column lines of the Citibank test show.
    const Case cases[] = {{1, "", 240},          {237, "CNAB 500", 500}, {237, "CNAB 240", 240}, {341, "", 240},
                          {399, "", 240},        {409, "", 320},         {33, "", 240},          {756, "", 240},
                          {41, "CNAB 240", 240}, {745, "", -1},          {422, "CNAB 400", 400}, {999, "CNAB 600", 600},
                          {999, "CNAB 320", 320}, {999, "cnab 240", 0},  {237, "", 0},
                          // Any bank named "CNAB 240" is measured at 240, Citibank too: its
                          // PAY lines pass only under its own layout name.
                          {745, "CNAB 600", -1}, {745, "CNAB 240", 240}};
    for (const Case& c : cases)
        EXPECT_EQ(LarguraEsperada(c.banco, QLatin1String(c.leiaute)), c.width) << c.banco << " " << c.leiaute;
}

TEST(FileCheck, AHeaderFaultStopsTheCheck) {
    FileCheckInput in = brasil(1);
    // The file header's type changes from 0 to 9. The totals differ too, so a one-message result
    // proves that the later checks did not run.
    in.lines[0][7] = u'9';
    in.valorTotalArquivo = 5;  // would be reported if the check went on
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kHeader});

    in = brasil(1);
    in.lines[1][7] = u'3';
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kHeaderLote});

    // A Banco do Brasil file that holds only its trailer (a payment without batches).
    in = FileCheckInput{};
    in.banco = 1;
    // The trailer stands where the header is expected, so its 9 at position 8 is reported as a
    // header fault and not as missing lines.
    in.lines << cnab("001", '9');
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kHeader});

    FileCheckInput u;
    u.banco = 409;
    // 1 + 319 = 320 columns, the width of bank 409, so the header is the sole fault.
    u.lines << (QStringLiteral("1") + QString(319, u' '));
    EXPECT_EQ(ValidaArquivoPagamento(u),
              QStringList{QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!")});
}

TEST(FileCheck, TrailerMessagesByBank) {
    FileCheckInput in = brasil(1);
    in.lines.removeLast();
    // Both counts follow the removed line: 3 + 1 detail = 4 lines. Left as they were, they would
    // describe a file of five lines and blur what the test is about.
    in.quantidadeGerada -= 1;
    in.quantidadeTitulos -= 1;
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kFinal});

    // Itaú names the line: one less than the number of the file's last line.
    FileCheckInput itau;
    itau.banco = 341;
    itau.lines << cnab("341", '0') << cnab("341", '1') << cnab("341", '3') << cnab("341", '5');
    itau.quantidadeTitulos = 3;
    itau.quantidadeGerada = 4;
    itau.quantidadeDetalhes = 1;
    EXPECT_EQ(ValidaArquivoPagamento(itau),
              QStringList{QStringLiteral("Problemas com o registro Trailler(linha 3)! Tente gerá-lo novamente!")});

    FileCheckInput p;
    p.banco = 237;
    p.leiaute = QStringLiteral("CNAB 500");
    // The trailer is present and has the right type, but it carries number 4 on the third line.
    // The jump from 2 to 4 is what counts as missing lines.
    p.lines << pagfor('0', 1) << pagfor('1', 2) << pagfor('9', 4);
    p.quantidadeDetalhes = 1;
    EXPECT_EQ(ValidaArquivoPagamento(p), QStringList{kFaltando});
}

TEST(FileCheck, CountsAndTotals) {
    FileCheckInput in = brasil(2);
    // 4 + 3 = 7 lines announced against the 6 in the file.
    in.quantidadeDetalhes = 3;
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kCountBrasil});

    FileCheckInput p;
    p.banco = 237;
    p.leiaute = QStringLiteral("CNAB 500");
    // Numbered 1 to 3 without a gap, so the missing-lines message does not apply. One detail
    // against the two announced leaves the count message.
    p.lines << pagfor('0', 1) << pagfor('1', 2) << pagfor('9', 3);
    p.quantidadeDetalhes = 2;
    EXPECT_EQ(ValidaArquivoPagamento(p), QStringList{kCount});

    // Totals compare to the cent.
    in = brasil(2);
    // 10.004 and 10.001 both round to 10.00 and pass. 10.01 against 10.00 is one cent apart and
    // fails.
    in.valorTotalArquivo = 10.004;
    in.valorTotalPagamento = 10.001;
    EXPECT_TRUE(ValidaArquivoPagamento(in).isEmpty());
    in.valorTotalPagamento = 10.01;
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kTotal});
}

TEST(FileCheck, CitibankCountsItsPaymentLines) {
    FileCheckInput in;
    in.banco = 745;
    in.lines << (QStringLiteral("PAY") + QString(597, u'1')) << (QStringLiteral("PAY") + QString(597, u'2'))
             << (QStringLiteral("TRL") + QStringLiteral("000000000000002").leftJustified(97, u' '));
    EXPECT_TRUE(ValidaArquivoPagamento(in).isEmpty());
    in.lines.removeFirst();
    EXPECT_EQ(ValidaArquivoPagamento(in), QStringList{kFaltando});
}

TEST(FileCheck, ANumberPositionThatIsNotANumberIsAnError) {
    FileCheckInput in = brasil(1);
    // The detail's record type. The other faults in these tests come back as texts for the user,
    // while a character that cannot be read as a number there leaves as an exception.
    in.lines[2][7] = u'X';
    EXPECT_THROW(ValidaArquivoPagamento(in), Error);
}

} // namespace
} // namespace praxo::pagamento
