/*
 * Tries a complement against the format its kind asks for: an empty one, turned into "-", is
 * refused as a date or a number and accepted as any other text.
 */
#include "ComplementoInstrucao.h"

#include <QDate>

namespace praxo {

bool ComplementoInstrucaoValido(const QString& tipo, QString complemento) {
    complemento = complemento.trimmed();
    if (complemento.isEmpty())
        complemento = QStringLiteral("-");
    if (tipo == QLatin1String("D")) {
        for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "dd/MM/yy", "ddMMyyyy"})
            if (QDate::fromString(complemento, QLatin1String(formato)).isValid())
                return true;
        return false;
    }
    if (tipo == QLatin1String("N")) {
        bool ok = false;
        // "1,5" is read as 1.5, while "1.234,56" becomes "1.234.56" and is refused.
        complemento.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok;
    }
    return true;
}

} // namespace praxo
