/*
 * Writes lists as array text: no values give {}, the keys 7 and 12 give {7,12}.
 */
#include "ArrayLiteral.h"

namespace praxo {

QString ArrayLiteral(const QStringList& valores) {
    QString saida = QStringLiteral("{");
    for (const QString& v : valores) {
        // A size above 1 means that something already follows the opening brace.
        if (saida.size() > 1)
            saida += QLatin1Char(',');
        saida += QLatin1Char('"');
        for (QChar c : v) {
            // The text a"b is written as "a\"b"; commas and braces need only the quotes.
            if (c == u'\\' || c == u'"')
                saida += QLatin1Char('\\');
            saida += c;
        }
        saida += QLatin1Char('"');
    }
    return saida + QLatin1Char('}');
}

QString ArrayLiteral(const std::vector<qint64>& valores) {
    QString saida = QStringLiteral("{");
    for (qint64 v : valores) {
        if (saida.size() > 1)
            saida += QLatin1Char(',');
        saida += QString::number(v);
    }
    return saida + QLatin1Char('}');
}

} // namespace praxo
