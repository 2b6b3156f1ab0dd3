// The reason a refused return line records: the first sentence of the database's message,
// without the server's severity word.
#pragma once

#include <QString>

#include <cstring>

namespace praxo {

inline QString MotivoRecusa(const QString& message) {
    QString text = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char* prefix : {"ERROR:", "ERRO:", "FATAL:"})
        if (text.startsWith(QLatin1String(prefix)))
            text = text.mid(int(std::strlen(prefix))).trimmed();
    return text.isEmpty() ? message.trimmed() : text;
}

} // namespace praxo
