// The lines a host report prints as it reads a return: formatted whole whatever their length
// (about the stack buffer's 1,024 bytes, and far past it), kept aside a block at a time, and
// written out in the order they were made.
#include "host/LinhasAparte.h"
#include "support/WrittenToFile.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdio>

using namespace praxo::host;

namespace {

// Everything `linhas` wrote to a scratch output, read back.
QByteArray despejado(LinhasAparte& linhas) {
    return praxo::test::WrittenToFile([&](std::FILE* saida) { linhas.Despeja(saida); });
}

// A line of `tamanho` bytes with its line break, made of the row's number and a name, as a
// report line is: "<n>  <name>\n".
QByteArray linhaDe(int numero, int tamanho) {
    const QByteArray inicio = QByteArray::number(numero) + "  ";
    const qsizetype nome = tamanho - inicio.size() - 1;
    QByteArray texto;
    for (qsizetype i = 0; i < nome; ++i)
        texto += char('a' + (numero + i) % 26);
    return inicio + texto + '\n';
}

TEST(LinhasAparte, LinesAboutTheBuffersSizeAndPastABlockArePrintedWholeInOrder) {
    const struct {
        const char* what;
        std::vector<int> tamanhos;  // each line's bytes, its line break included
    } cases[] = {
        {"one byte short of the buffer, the buffer's size, one byte past it", {1023, 1024, 1025}},
        {"a long line between short ones", {40, 1025, 5000, 1024, 1023, 40}},
        {"lines past a kept block", std::vector<int>(1200, 1024)},
        {"long lines past a kept block", std::vector<int>(400, 3001)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinhasAparte linhas(QStringLiteral("do teste"));
        QByteArray esperado;
        int numero = 0;
        for (int tamanho : c.tamanhos) {
            const QByteArray linha = linhaDe(++numero, tamanho);
            ASSERT_EQ(linha.size(), tamanho);
            const qsizetype espaco = linha.indexOf("  ");
            AcrescentaFormatado(linhas.Bytes(), "%d  %s\n", numero,
                                linha.mid(espaco + 2, linha.size() - espaco - 3).constData());
            linhas.Guarda();
            esperado += linha;
        }
        const QByteArray lido = despejado(linhas);
        ASSERT_EQ(lido.size(), esperado.size());
        for (qsizetype at = 0; at < esperado.size(); ++at)
            ASSERT_EQ(lido[at], esperado[at]) << "byte " << at << " of line " << lido.left(at).count('\n') + 1;
        EXPECT_TRUE(despejado(linhas).isEmpty()) << "nothing is kept once written";
    }
}

} // namespace
