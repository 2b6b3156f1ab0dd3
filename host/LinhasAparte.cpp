/*
 * Formats output lines and holds them back until they can be written in one go. Callers append to
 * the memory buffer and call Guarda after each line; Despeja then writes the scratch file before
 * the buffer, since the file holds the older bytes.
 */
#include "LinhasAparte.h"

#include "platform/Errors.h"

#include <QDir>

#include <cstdarg>
#include <cstdlib>

namespace praxo::host {

namespace {

// 1,048,576 bytes: both the size that triggers a spill and the size of each read back.
constexpr qsizetype kBloco = 1 << 20;

} // namespace

void EscreveBytes(std::FILE* saida, QByteArrayView bytes) {
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), saida);
}

void AcrescentaFormatado(QByteArray& out, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up `args`, so a second pass needs its own copy. A result of 1023
    // fits the buffer with its zero; 1024 takes the second pass.
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0 && std::size_t(n) < sizeof buffer) {
        out.append(buffer, n);
    } else if (n > 0) {
        const qsizetype at = out.size();
        out.resize(at + n);
        // The terminating zero goes to the place a QByteArray keeps after its bytes.
        std::vsnprintf(out.data() + at, std::size_t(n) + 1, format, again);
    }
    va_end(again);
}

void AcrescentaColuna(QByteArray& linha, QByteArrayView texto, qsizetype unidades, int largura) {
    // Width 8 with 5 units puts 3 blanks before the text, and -8 puts them after. Units are not
    // bytes: "ação" in UTF-8 is 4 characters but 6 bytes.
    const qsizetype falta = std::abs(largura) - unidades;
    if (largura > 0 && falta > 0)
        linha.append(falta, ' ');
    linha.append(texto);
    if (largura < 0 && falta > 0)
        linha.append(falta, ' ');
    linha.append(' ');
}

LinhasAparte::LinhasAparte(QString doQue)
    : doQue_(std::move(doQue)), aparte_(QDir::temp().filePath(QStringLiteral("praxo-retorno-XXXXXX"))) {}

void LinhasAparte::Guarda() {
    if (escrito_.size() >= kBloco)
        paraArquivo();
}

void LinhasAparte::paraArquivo() {
    // The file is created at the first spill, so output under one block never needs it.
    if (!aparte_.isOpen() && !aparte_.open())
        throw Error(QStringLiteral("Não foi possível criar o arquivo temporário \"%1\" %2: %3")
                        .arg(aparte_.fileTemplate(), doQue_, aparte_.errorString()));
    if (aparte_.write(escrito_) != escrito_.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo temporário \"%1\" %2: %3")
                        .arg(aparte_.fileName(), doQue_, aparte_.errorString()));
    escrito_.clear();
}

void LinhasAparte::Despeja(std::FILE* saida) {
    if (aparte_.isOpen()) {
        aparte_.flush();
        aparte_.seek(0);
        QByteArray bloco;
        while (!(bloco = aparte_.read(kBloco)).isEmpty())
            EscreveBytes(saida, bloco);
        // An empty read means either the end or an error; atEnd() tells them apart.
        if (!aparte_.atEnd())
            throw Error(QStringLiteral("Não foi possível ler o arquivo temporário \"%1\" %2: %3")
                            .arg(aparte_.fileName(), doQue_, aparte_.errorString()));
        // Emptied and rewound, so later lines start afresh.
        aparte_.resize(0);
        aparte_.seek(0);
    }
    EscreveBytes(saida, escrito_);
    escrito_.clear();
}

} // namespace praxo::host
