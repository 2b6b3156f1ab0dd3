#include "PaymentText.h"

#include "routines/text/Strings.h"

#include <cmath>

namespace praxo::pagamento {

QString FiltraDigitos(const QString& texto) { return SomenteNumeros(texto); }

QString FiltraAlfanumericos(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

QString Centavos(double value, int width) {
    const qint64 cents = std::llround(value * 100.0);
    if (cents < 0)
        return QLatin1Char('-') + QString::number(-cents).rightJustified(width - 1, u'0');
    return QString::number(cents).rightJustified(width, u'0');
}

QString DataDDMMAAAA(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString DataAAAAMMDD(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString TipoPessoa(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace praxo::pagamento
