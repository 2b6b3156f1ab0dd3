/*
 * Decides which instruction code column applies to a merchandise return, computes the complement
 * text of an instruction and reads such texts back as numbers. The functions hold no state, and
 * the amounts written by ComplementoDevolucao are in the form ValorBrasileiro reads.
 */
#include "InstrucaoDevolucao.h"

#include "Truncar.h"

#include "platform/NumberFormat.h"

#include <QRegularExpression>

namespace praxo {

QString ColunaInstrucaoDevolucao(const ContextoDevolucao& d, bool eletronica) {
    QString coluna;
    // Tested first, so a partial or integral return with weight loss takes the classification
    // codes. Kinds 2, 3, 4, 5 and 7 match no branch and give an empty name.
    if (d.tipo == 6 || (d.tipo == 0 && d.quebraPeso))
        coluna = eletronica ? QStringLiteral("classificacao_com_envio") : QStringLiteral("classificacao_sem_envio");
    else if (d.tipo == 0 || d.tipo == 1) {
        if (eletronica)
            coluna = d.Integral() ? QStringLiteral("codigo_instrucao_integral") : QStringLiteral("codigo_instrucao_parcial");
        else
            coluna = d.Integral() ? QStringLiteral("instrucao_integral_deposito") : QStringLiteral("instrucao_parcial_deposito");
    }
    if (d.tipo == 8)
        coluna = eletronica ? QStringLiteral("devolucao_outra_venda_c_envio") : QStringLiteral("devolucao_outra_venda_s_envio");
    return coluna;
}

QString TextoDecimal(double valor) {
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString ComplementoDevolucao(const ContextoDevolucao& d, double valorAberto, double abatimento, double valor) {
    if (d.composicao == QLatin1String("O"))
        return TextoDecimal(Truncar(d.descontoSobrepreco));
    if (d.pedidoAgrupado != 1) {
        if (d.Integral() || d.tipo == 3 || d.tipo == 6) {
            const double total = d.totalDesconto2 + d.totalValorIcmsSt;
            // The complement is capped at the open value: with a total of 1234.5 and 2000 open it
            // is "1.234,50" padded to 12 characters, with 1000 open it is "1000".
            if (valorAberto >= total)  // grouped thousands, right-aligned in 12 characters
                return QStringLiteral("%1").arg(FormatFloat(u"#,##0.00", total), 12);
            return TextoDecimal(valorAberto);
        }
        return TextoDecimal(d.totalGeral);
    }
    const double total = abatimento + d.totalDesconto;
    // Rebate and discount together may not exceed the value: 100 with rebate 30 and discount 80
    // gives "70".
    if (valor < total)
        return TextoDecimal(valor - abatimento);
    return TextoDecimal(d.totalDesconto);
}

std::optional<double> ValorBrasileiro(const QString& texto) {
    // Dots must separate groups of three: "1.234,56" reads as 1234.56, while "12.5" is refused.
    static const QRegularExpression forma(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    QString numero = t;
    numero.remove(QLatin1Char('.'));
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

} // namespace praxo
