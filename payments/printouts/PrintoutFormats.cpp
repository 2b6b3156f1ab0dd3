#include "PrintoutFormats.h"

#include "platform/Errors.h"

#include <cmath>
#include <cstdint>

namespace praxo::pagamento {

namespace {

QString grouped(std::uint64_t whole, int minDigits, bool thousands) {
    QString digits = QString::number(whole);
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), QLatin1Char('0')) + digits;
    if (minDigits == 0 && whole == 0)
        digits.clear();
    if (!thousands)
        return digits;
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

QString format(double valor, int decimals, int minDigits, bool thousands) {
    const double scale = std::pow(10.0, decimals);
    const bool negative = valor < 0;
    // Round the scaled magnitude once; the tiny nudge keeps 2.675-style binary values on
    // the side a person expects.
    const auto scaled = std::uint64_t(std::llround(std::fabs(valor) * scale * (1 + 1e-15)));
    const std::uint64_t unit = std::uint64_t(scale);
    QString out = grouped(scaled / unit, minDigits, thousands);
    if (decimals > 0)
        out += QLatin1Char(',') + QStringLiteral("%1").arg(scaled % unit, decimals, 10, QLatin1Char('0'));
    if (negative && scaled != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString FormataNumero(double valor, const QString& mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    for (QChar c : inteira)
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char(','))
            throw Error(QStringLiteral("Máscara numérica inválida: \"%1\".").arg(mascara));
    for (QChar c : decimal)
        if (c != QLatin1Char('0'))
            throw Error(QStringLiteral("Máscara numérica inválida: \"%1\".").arg(mascara));
    if (decimal.size() > 6 || !std::isfinite(valor))
        throw Error(QStringLiteral("Número fora do formato \"%1\".").arg(mascara));
    return format(valor, int(decimal.size()), int(inteira.count(QLatin1Char('0'))), inteira.contains(QLatin1Char(',')));
}

QString FormataValor(double valor) { return format(valor, 2, 1, true); }

QString FormataMoeda(double valor) {
    const QString numero = format(std::fabs(valor), 2, 1, true);
    const bool negativo = valor < 0 && numero != QLatin1String("0,00");
    return (negativo ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + numero;
}

QString FormataNumeroBoleto(double numero) { return format(numero, 0, 1, true); }

} // namespace praxo::pagamento
