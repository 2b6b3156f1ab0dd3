/*
 * Checks a numeric picture before handing it to FormatFloat, and calls FormatFloat directly with
 * fixed pictures for plain values, currency amounts and boleto numbers.
 */
#include "PrintoutFormats.h"

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <cmath>

namespace praxo::pagamento {

QString FormataNumero(double valor, const QString& mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QString decimal = ponto < 0 ? QString() : mascara.mid(ponto + 1);
    for (QChar c : inteira)
        if (c != QLatin1Char('0') && c != QLatin1Char('#') && c != QLatin1Char(','))
            throw Error(QStringLiteral("Máscara numérica inválida: \"%1\".").arg(mascara));
    // The split is at the first ".", so a second one lands here and is refused: "0.0.0" leaves
    // "0.0" as decimals and raises.
    for (QChar c : decimal)
        if (c != QLatin1Char('0'))
            throw Error(QStringLiteral("Máscara numérica inválida: \"%1\".").arg(mascara));
    if (decimal.size() > 6 || !std::isfinite(valor))
        throw Error(QStringLiteral("Número fora do formato \"%1\".").arg(mascara));
    return FormatFloat(mascara, valor);
}

QString FormataValor(double valor) { return FormatFloat(u",0.00", valor); }

QString FormataMoeda(double valor) {
    const QString numero = FormatFloat(u",0.00", std::fabs(valor));
    // The sign depends on the formatted text, so an amount that rounds to zero loses it: -0.001
    // gives "R$ 0,00", -2 gives "-R$ 2,00".
    const bool negativo = valor < 0 && numero != QLatin1String("0,00");
    return (negativo ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + numero;
}

QString FormataNumeroBoleto(double numero) { return FormatFloat(u",0", numero); }

} // namespace praxo::pagamento
