#include "BankNumbers.h"

#include "platform/DecimalText.h"

#include <cmath>

namespace praxo {
namespace {

// Control characters and blanks, as the standard trim sees them.
QString trimControl(const QString& s) {
    qsizetype first = 0, last = s.size();
    while (first < last && s[first].unicode() <= 0x20)
        ++first;
    while (last > first && s[last - 1].unicode() <= 0x20)
        --last;
    return s.mid(first, last - first);
}

} // namespace

double TextoParaNumero(const QString& texto, double padrao) {
    // Callers write "," decimals and "." thousands whatever the workstation's locale is.
    QString s = trimControl(texto);
    s.remove(QLatin1Char('.'));
    double value = padrao;
    return DecimalToDouble(s, QLatin1Char(','), value) ? value : padrao;
}

double ArredondaDecimais(double valor, int decimais) {
    const long double factor = std::pow(10.0L, decimais);
    // nearbyint rounds in the current mode: to nearest, ties to even.
    const long double rounded = std::nearbyint(static_cast<long double>(valor) * factor);
    return static_cast<double>(rounded / factor);
}

void SeparaLista(QChar separador, const QString& texto, QStringList& lista) {
    lista.clear();
    if (!texto.contains(separador)) {
        lista << texto;
        return;
    }
    QString rest = texto;
    for (;;) {
        const qsizetype p = rest.indexOf(separador);
        if (p < 0) {
            if (!rest.isEmpty())
                lista << rest;
            return;
        }
        QString part = trimControl(rest.left(p + 1));
        part.remove(QLatin1Char('*'));
        if (!part.isEmpty())
            lista << part;
        rest = rest.mid(p + 1);
    }
}

} // namespace praxo
