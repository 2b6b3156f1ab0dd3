// What a writer of a C stream wrote, read back from a scratch file.
#pragma once

#include <QByteArray>

#include <cstdio>
#include <memory>

namespace praxo::test {

// The bytes `escreve` wrote to the stream it was given; empty when no scratch file opens.
template <typename Escreve>
QByteArray WrittenToFile(Escreve&& escreve) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> saida(std::tmpfile(), &std::fclose);
    if (!saida)
        return {};
    escreve(saida.get());
    std::fflush(saida.get());
    std::rewind(saida.get());
    QByteArray lido;
    char bloco[65536];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, saida.get())) > 0;)
        lido.append(bloco, qsizetype(n));
    return lido;
}

} // namespace praxo::test
