// Small helpers of the call-back statements: keys bound as exact integers, numbers read
// back from a column, the digits of a bank's number.
#pragma once

#include <QString>
#include <QVariant>

#include <bit>
#include <cmath>

namespace praxo::consulta {

inline qlonglong chave(double valor) { return qlonglong(std::llround(valor)); }

// The same double to the bit (0 and -0, written apart, are two numbers here).
inline bool mesmoNumero(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

inline double numero(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }

// The digits of a text as the number they form, in decimal without leading zeros; empty
// when the text holds no digit (such a text never matches a stored number).
inline QString numeroDosDigitos(const QString& texto) {
    // One pass, one string: a zero in front is taken over by the digit after it.
    QString digitos;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            continue;
        if (digitos.isNull())
            digitos.reserve(texto.size());
        if (digitos.size() == 1 && digitos[0] == u'0')
            digitos[0] = c;
        else
            digitos.append(c);
    }
    return digitos;
}

// A number written with "." thousands and "," decimals; the default when it is none.
inline double textoParaNumero(const QString& texto, double padrao) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : padrao;
}

} // namespace praxo::consulta
