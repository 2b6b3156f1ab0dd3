/*
 * Chooses between no foreign row, one for the configured currency and rows for the currencies paid
 * in, using nothing but the symbols and setting passed in.
 */
#include "CurrencyPanels.h"

namespace praxo {

PaineisMoeda CalculaPaineisMoeda(const MoedasTitulo& m) {
    const QString liquidado = QStringLiteral("Liquidado");
    auto com = [&liquidado](const QString& cifra) { return liquidado + QStringLiteral(" (") + cifra + QStringLiteral(") "); };
    const bool pagoEmOutra = !m.cifraPagamento1.isEmpty();
    PaineisMoeda p;
    if (m.cifraEstrangeira1.isEmpty() && m.contaMoedaInternacional == 0 && !pagoEmOutra) {
        p.emAbertoSobe = true;
    } else if (m.contaMoedaInternacional != 1 && !pagoEmOutra) {
        p.estrangeira1 = true;
        p.rotulo1 = com(m.cifraEstrangeira1);
    } else {
        // A payment in another currency leads here whatever the setting is, and outranks the
        // configured currency.
        if (pagoEmOutra)
            p.sufixoEstrangeira = QStringLiteral(" (") + m.cifraPagamento1 + QStringLiteral(") ");
        p.estrangeira1 = pagoEmOutra;
        p.rotulo1 = pagoEmOutra ? com(m.cifraPagamento1) : liquidado;
        p.estrangeira2 = !m.cifraPagamento2.isEmpty();
        p.rotulo2 = p.estrangeira2 ? com(m.cifraPagamento2) : liquidado;
        // With setting 1 and both payment symbols empty, both rows are hidden and "Em Aberto"
        // moves up.
        p.emAbertoSobe = !p.estrangeira1 && !p.estrangeira2;
    }
    return p;
}

} // namespace praxo
