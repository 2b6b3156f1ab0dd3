// The processing report of a long return: the lines the run is done with leave memory for a
// scratch file once past a block, and come back whole and in order, with the adjustments made
// after the run.
#include "collection/returns/LinhasProcessadas.h"

#include <gtest/gtest.h>

#include <vector>

namespace praxo::test {
namespace {

LinhaProcessada Exemplo(int i) {
    LinhaProcessada l;
    l.IdArquivoRetorno = 5000000000LL + i;
    l.Linha = i + 1;
    l.Titulo = 10000000 + i;
    l.Situacao = i % 7 == 0 ? QStringLiteral("R") : QStringLiteral("O");
    l.Motivo = QStringLiteral("Liquidação da linha %1 — título já baixado por outro retorno").arg(i);
    l.Liquidado = i % 2 == 0;
    l.Baixa = i % 7 == 0 ? BaixaLinha::Nenhuma : BaixaLinha::Liquidada;
    l.ValorPago = 100.25 + i;
    l.ValorBruto = 110.5;
    l.Acrescimo = 0.75;
    l.Desconto = i % 3;
    l.Recebimento = i % 7 == 0 ? 0 : 70000000 + i;
    return l;
}

void ExpectIgual(const LinhaProcessada& a, const LinhaProcessada& b) {
    EXPECT_EQ(a.IdArquivoRetorno, b.IdArquivoRetorno);
    EXPECT_EQ(a.Linha, b.Linha);
    EXPECT_EQ(a.Titulo, b.Titulo);
    EXPECT_EQ(a.Situacao, b.Situacao);
    EXPECT_EQ(a.Motivo, b.Motivo);
    EXPECT_EQ(a.Liquidado, b.Liquidado);
    EXPECT_EQ(a.Baixa, b.Baixa);
    EXPECT_EQ(a.ValorPago, b.ValorPago);
    EXPECT_EQ(a.ValorBruto, b.ValorBruto);
    EXPECT_EQ(a.Acrescimo, b.Acrescimo);
    EXPECT_EQ(a.Desconto, b.Desconto);
    EXPECT_EQ(a.Recebimento, b.Recebimento);
}

// The run writes its lines down as it finishes them, a few behind the line it takes.
LinhasProcessadas Percorre(int total, int atras) {
    LinhasProcessadas linhas;
    for (int i = 0; i < total; ++i) {
        linhas.emplace_back() = Exemplo(i);
        linhas[std::size_t(i)].Motivo += QStringLiteral(" (aplicado)");
        if (i >= atras)
            linhas.Escreve(std::size_t(i - atras));
    }
    return linhas;
}

LinhaProcessada Esperada(int i) {
    LinhaProcessada l = Exemplo(i);
    l.Motivo += QStringLiteral(" (aplicado)");
    return l;
}

TEST(LinhasProcessadas, ALongReportGoesToTheScratchFileAndComesBackWholeInOrder) {
    const int total = 30000;
    const LinhasProcessadas linhas = Percorre(total, 1000);
    EXPECT_TRUE(linhas.Aparte()) << "past a block, the finished lines are kept in the scratch file";
    ASSERT_EQ(linhas.size(), std::size_t(total));
    int i = 0;
    for (const LinhaProcessada& l : linhas) {
        ExpectIgual(l, Esperada(i));
        if (::testing::Test::HasFailure())
            FAIL() << "line " << i;
        ++i;
    }
    EXPECT_EQ(i, total);
    // Read a second time, from the scratch file, from memory and from the open lines.
    ExpectIgual(linhas.at(3), Esperada(3));
    ExpectIgual(linhas.at(std::size_t(total) - 1500), Esperada(total - 1500));
    ExpectIgual(linhas.at(std::size_t(total) - 1), Esperada(total - 1));
    EXPECT_EQ(linhas.back().Linha, total);
}

TEST(LinhasProcessadas, AShortReportStaysInMemory) {
    const LinhasProcessadas linhas = Percorre(50, 10);
    EXPECT_FALSE(linhas.Aparte());
    ASSERT_EQ(linhas.size(), 50u);
    int i = 0;
    for (const LinhaProcessada& l : linhas)
        ExpectIgual(l, Esperada(i++));
}

// A rollback clears what every line so far booked, written down or not; a line taken after
// is left as it is.
TEST(LinhasProcessadas, AnAdjustmentReachesEveryLineSoFarWhereverItIsKept) {
    for (const int total : {40, 30000}) {
        LinhasProcessadas linhas = Percorre(total, 5);
        linhas.Ajusta([](LinhaProcessada& l) {
            if (l.Situacao == QLatin1String("O")) {
                l.Situacao.clear();
                l.Recebimento = 0;
            }
        });
        linhas.emplace_back() = Exemplo(total);
        linhas.Escreve(linhas.size());
        ASSERT_EQ(linhas.size(), std::size_t(total) + 1);
        int i = 0;
        for (const LinhaProcessada& l : linhas) {
            LinhaProcessada esperada = i < total ? Esperada(i) : Exemplo(i);
            if (i < total && esperada.Situacao == QLatin1String("O")) {
                esperada.Situacao.clear();
                esperada.Recebimento = 0;
            }
            ExpectIgual(l, esperada);
            if (::testing::Test::HasFailure())
                FAIL() << total << " lines, line " << i;
            ++i;
        }
    }
}

} // namespace
} // namespace praxo::test
