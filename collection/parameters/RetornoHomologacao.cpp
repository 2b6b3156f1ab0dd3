/*
 * Splits a returned payment into discount, surcharge and gross amount against its title, and tells
 * whether the settings hold the line back; both functions work on their arguments alone.
 */
#include "RetornoHomologacao.h"

namespace praxo::parametros {

ValoresLinha CalculaValoresLinha(double aberto, double pago, const QDate& dataMovimento, const QDate& dataDesconto,
                                 double percentualDesconto, int recebimentos) {
    ValoresLinha v;
    if (pago > aberto) {
        v.acrescimo = pago - aberto;
        v.bruto = aberto;
        return v;
    }
    const bool descontoEmDia = dataMovimento.isValid() && dataDesconto.isValid() && dataMovimento <= dataDesconto &&
                               percentualDesconto > 0 && recebimentos == 0;
    // The discount comes from the percentage, not from the shortfall: open 100, 5 percent and paid
    // 90 give discount 5 and gross 95.
    if (descontoEmDia) {
        v.desconto = percentualDesconto / 100 * aberto;
        v.bruto = pago + v.desconto;
    } else if (aberto > pago && pago != 0) {
        v.desconto = aberto - pago;
        v.bruto = aberto;
    } else {
        v.bruto = pago;
    }
    return v;
}

bool LinhaRetida(const Retencao& r, double valorTitulo, double pago, double acrescimo) {
    if (!r.movimentaBanco)
        return false;
    const QString desconto = r.tipoDesconto.toUpper();
    const QString acrescimoTipo = r.tipoAcrescimo.toUpper();
    // N holds a surcharge only while the title is not overdue; T holds it even then.
    return (desconto == QLatin1String("N") && pago < valorTitulo) ||
           (acrescimoTipo == QLatin1String("N") && acrescimo > 0 && !r.vencido) ||
           (acrescimoTipo == QLatin1String("T") && acrescimo > 0);
}

} // namespace praxo::parametros
