/*
 * Splits a payment into surcharge, discount and gross so that gross plus surcharge minus discount
 * gives back the amount paid.
 */
#include "DadosTituloRetorno.h"

#include <QLocale>

#include <cmath>

namespace praxo {

double ArredondaCentavos(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

QString NumeroCurto(double valor) {
    // The bound keeps the cast within qint64 and leaves infinities to the general form.
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(qint64(valor));
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

ValoresRecebimento CalculaValoresRecebimento(double aberto, double pago, const QDate& dataMovimento,
                                             const QDate& dataDesconto, double percentualDesconto,
                                             int qtdRecebimento) {
    ValoresRecebimento v;
    // Both are rounded before the comparisons, so a fraction of a cent never picks a branch.
    aberto = ArredondaCentavos(aberto);
    pago = ArredondaCentavos(pago);
    // An empty date counts as the earliest day, as the zero date did.
    const bool antesDoDesconto =
        !dataMovimento.isValid() || (dataDesconto.isValid() && dataMovimento <= dataDesconto);
    if (pago > aberto) {
        v.acrescimo = ArredondaCentavos(pago - aberto);
        v.bruto = aberto;
    } else if (antesDoDesconto && percentualDesconto > 0 && qtdRecebimento == 0) {
        v.desconto = ArredondaCentavos(aberto * percentualDesconto / 100.0);
        // With 200 open, 5% and 100 paid, the discount is 10 and the gross 110, not 200.
        v.bruto = ArredondaCentavos(pago + v.desconto);
    } else if (pago < aberto && pago != 0) {
        // With no percentage in force the whole shortfall is discount: 90 paid on 100 gives 10,
        // gross 100.
        v.desconto = ArredondaCentavos(aberto - pago);
        v.bruto = aberto;
    } else {
        v.bruto = pago;
    }
    return v;
}

} // namespace praxo
