#include "BankFile.h"

#include "Errors.h"
#include "Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace praxo {

BankFileWriter::BankFileWriter(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path)) {
    if (!file_->open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, file_->errorString()));
}

BankFileWriter::~BankFileWriter() {
    if (file_ && file_->isOpen())
        file_->cancelWriting();
}

void BankFileWriter::WriteLine(const QString& line) {
    QByteArray bytes = toWindows1252(line);
    bytes.append("\r\n", 2);
    if (file_->write(bytes) != bytes.size())
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, file_->errorString()));
    ++lines_;
}

void BankFileWriter::Commit() {
    if (!file_->commit())
        throw Error(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, file_->errorString()));
}

QStringList SplitBankLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList ReadBankFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, file.errorString()));
    return SplitBankLines(fromWindows1252(file.readAll()));
}

} // namespace praxo
