#include "Centavos.h"

#include "platform/DecimalText.h"
#include "platform/Errors.h"

#include <QLocale>

namespace praxo::liquidacao {

namespace {

// Digits of a decimal text as a whole number scaled by 10^escala, rounded half away from
// zero at that scale. False when the text is not a plain decimal number.
bool Escalado(const QString& texto, int escala, QChar separador, std::int64_t& valor) {
    const QString limpo = texto.trimmed();
    const auto partes = ScanDecimal(QStringView(limpo), QStringView(&separador, 1), false);
    if (!partes.IsComplete() || partes.whole.size() > 15)
        return false;
    std::int64_t inteiro = 0;
    for (QChar c : partes.whole)
        inteiro = inteiro * 10 + (c.unicode() - '0');
    std::int64_t fracao = 0;
    for (int i = 0; i < escala; ++i)
        fracao = fracao * 10 + (i < partes.fraction.size() ? partes.fraction[i].unicode() - '0' : 0);
    bool arredonda = partes.fraction.size() > escala && partes.fraction[escala].unicode() >= '5';
    std::int64_t potencia = 1;
    for (int i = 0; i < escala; ++i)
        potencia *= 10;
    valor = inteiro * potencia + fracao + (arredonda ? 1 : 0);
    if (partes.negative)
        valor = -valor;
    return true;
}

} // namespace

Centavos CentavosDeTexto(const QString& texto, const QString& campo) {
    if (texto.trimmed().isEmpty())
        return 0;
    std::int64_t valor = 0;
    if (!Escalado(texto, 2, QLatin1Char('.'), valor))
        throw Error(QStringLiteral("Valor inválido em %1: \"%2\"")
                        .arg(campo.isEmpty() ? QStringLiteral("campo numérico") : campo, texto));
    return valor;
}

QString TextoSql(Centavos valor) {
    const bool negativo = valor < 0;
    const std::int64_t absoluto = negativo ? -valor : valor;
    return QStringLiteral("%1%2.%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(int(absoluto % 100), 2, 10, QLatin1Char('0'));
}

QString FormataValor(Centavos valor) {
    const bool negativo = valor < 0;
    const std::int64_t absoluto = negativo ? -valor : valor;
    QString inteiro = QString::number(absoluto / 100);
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3")
        .arg(negativo ? QStringLiteral("-") : QString(), inteiro)
        .arg(int(absoluto % 100), 2, 10, QLatin1Char('0'));
}

Centavos Percentual(Centavos base, const QString& percentual, const QString& campo) {
    if (percentual.trimmed().isEmpty())
        return 0;
    // Percentages are stored with four decimals; six keep every digit of them.
    std::int64_t taxa = 0;
    if (!Escalado(percentual, 6, QLatin1Char('.'), taxa))
        throw Error(QStringLiteral("Percentual inválido em %1: \"%2\"")
                        .arg(campo.isEmpty() ? QStringLiteral("campo numérico") : campo, percentual));
    // base (cents) × taxa (10^-6 %) / 100 → cents × 10^8; round half away from zero.
    const __int128 produto = static_cast<__int128>(base) * taxa;
    const __int128 divisor = 100000000;
    __int128 quociente = produto / divisor;
    const __int128 resto = produto % divisor;
    if (resto * 2 >= divisor)
        ++quociente;
    else if (resto * 2 <= -divisor)
        --quociente;
    return static_cast<Centavos>(quociente);
}

bool CentavosDigitados(const QString& texto, Centavos& valor) {
    QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        valor = 0;
        return true;
    }
    // With a comma the dots group thousands; without one a single dot is the decimal point.
    if (limpo.contains(QLatin1Char(','))) {
        limpo.remove(QLatin1Char('.'));
        limpo.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    std::int64_t v = 0;
    if (!Escalado(limpo, 2, QLatin1Char('.'), v))
        return false;
    valor = v;
    return true;
}

} // namespace praxo::liquidacao
