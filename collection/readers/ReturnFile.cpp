#include "ReturnFile.h"

#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QFile>

namespace praxo::readers {

ReturnFile ReturnFile::Load(const QString& path) {
    QByteArray bytes = ReadInputFile(path);
    // A NUL byte is never part of a bank's text file: the file is in another encoding
    // (UTF-16) or is no text at all, and none of its columns can be trusted.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        const qsizetype line = bytes.first(nul).count('\n') + 1;
        throw Error(QStringLiteral("O arquivo de retorno \"%1\" não é um arquivo texto de banco: há um caractere nulo "
                                   "na linha %2. Verifique se ele foi gravado em outra codificação (UTF-16).")
                        .arg(path)
                        .arg(line));
    }
    return FromBytes(std::move(bytes));
}

ReturnFile ReturnFile::FromBytes(QByteArray bytes) {
    ReturnFile f;
    f.bytes_ = std::move(bytes);
    const char* data = f.bytes_.constData();
    const qsizetype size = f.bytes_.size();
    f.lines_.reserve(std::size_t(size / 400 + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        f.lines_.emplace_back(data + start, i - start);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        f.lines_.emplace_back(data + start, size - start);
    return f;
}

} // namespace praxo::readers
