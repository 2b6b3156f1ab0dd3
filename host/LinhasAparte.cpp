#include "LinhasAparte.h"

#include "platform/Errors.h"

#include <QDir>

namespace praxo::host {

namespace {

constexpr qsizetype kBloco = 1 << 20;

} // namespace

void EscreveBytes(std::FILE* saida, QByteArrayView bytes) {
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), saida);
}

LinhasAparte::LinhasAparte(QString doQue)
    : doQue_(std::move(doQue)), aparte_(QDir::temp().filePath(QStringLiteral("praxo-retorno-XXXXXX"))) {}

void LinhasAparte::Guarda() {
    if (escrito_.size() >= kBloco)
        paraArquivo();
}

void LinhasAparte::paraArquivo() {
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
        if (!aparte_.atEnd())
            throw Error(QStringLiteral("Não foi possível ler o arquivo temporário \"%1\" %2: %3")
                            .arg(aparte_.fileName(), doQue_, aparte_.errorString()));
        aparte_.resize(0);
        aparte_.seek(0);
    }
    EscreveBytes(saida, escrito_);
    escrito_.clear();
}

} // namespace praxo::host
