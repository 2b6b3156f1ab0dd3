// The processing run's table as praxo-host prints it for people: each row's columns padded
// under the heading's (the situation counted in letters, accented or not), the amounts as a
// clerk reads them whatever their sign or size, a text longer than its column never cut, and
// the reason's carriage returns as blanks.
#include "collection/returns/ProcessamentoRetorno.h"
#include "host/ProcessamentoOutput.h"
#include "support/WrittenToFile.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <cstdio>

namespace praxo::test {
namespace {

// What the table of `r` wrote, read back.
QByteArray tabela(const ResultadoProcessamento& r) {
    return WrittenToFile([&](std::FILE* saida) { host::EscreveProcessamentoTabela(saida, 9100, r); });
}

TEST(ProcessingTable, EachRowIsPaddedUnderTheHeadingAsPeopleReadIt) {
    const struct {
        const char* caso;
        LinhaProcessada linha;
        const char* texto;  // the row as printed, its line break left off
    } casos[] = {
        {"a booked line",
         {.Linha = 1, .Titulo = 9001, .Situacao = "O", .Baixa = BaixaLinha::Liquidada, .ValorPago = 1234.5,
          .ValorBruto = 1234.5, .Recebimento = 77},
         "     1       9001 OK               1.234,50     1.234,50       0,00       0,00           77 "},
        {"an already settled title, negative amounts and a reason over two lines",
         {.Linha = 12, .Titulo = 9002, .Situacao = "O", .Motivo = "primeira\rsegunda", .Baixa = BaixaLinha::JaLiquidada,
          .ValorPago = -0.01, .ValorBruto = -1500, .Acrescimo = -0.004, .Desconto = 0.005},
         "    12       9002 Já liquidado        -0,01    -1.500,00       0,00       0,01            - primeira segunda"},
        {"amounts past their columns and an accented situation",
         {.Linha = 123456789, .Titulo = 12345678901, .Situacao = "E", .Motivo = "Título não encontrado.",
          .ValorPago = 123456789.99, .ValorBruto = 1e12, .Acrescimo = 1234567.8, .Recebimento = 1234567890123},
         "123456789 12345678901 Excluída     123.456.789,99 1.000.000.000.000,00 1.234.567,80       0,00 1234567890123 "
         "Título não encontrado."},
        {"a line of no place nor title, rejected",
         {.Linha = -1, .Titulo = 0, .Situacao = "R"},
         "    -1          0 Rejeitado            0,00         0,00       0,00       0,00            - "},
    };
    ResultadoProcessamento r;
    for (const auto& c : casos)
        r.Linhas.emplace_back() = c.linha;
    const QList<QByteArray> linhas = tabela(r).split('\n');
    // The run's name and the heading come first.
    ASSERT_GE(linhas.size(), qsizetype(std::size(casos)) + 2);
    EXPECT_EQ(linhas[1].toStdString(),
              " Linha     Título Situação             Pago        Bruto  Acréscimo   Desconto  Recebimento Motivo");
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].caso);
        EXPECT_EQ(linhas[qsizetype(i) + 2].toStdString(), casos[i].texto);
    }
}

} // namespace
} // namespace praxo::test
