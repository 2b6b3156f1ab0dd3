/*
 * Picks a layout from the bank code and registration, creates the matching report class and hands
 * it to that class's fill function; PrepararRelatorio runs the three steps in that order.
 */
#include "LayoutChoice.h"

#include "Preenchimento.h"

namespace praxo::boleto {

LayoutBoleto EscolherLayout(const TbqTitulo& titulo) {
    const QString& banco = titulo.Cedente.ContaBancaria.Banco.Codigo();
    // A registered title of bank 399 matches no later test and gets the general layout.
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0) return LayoutBoleto::SemRegistro399;
    if (banco == QLatin1String("104")) return LayoutBoleto::Caixa104;
    if (banco == QLatin1String("021")) return LayoutBoleto::Banestes021;
    return LayoutBoleto::Geral;
}

std::unique_ptr<LayoutReport> CriarRelatorio(LayoutBoleto layout) {
    switch (layout) {
    case LayoutBoleto::SemRegistro399: return std::make_unique<TBoletoSemRegistro>();
    case LayoutBoleto::Caixa104: return std::make_unique<TBoleto104>();
    case LayoutBoleto::Banestes021: return std::make_unique<TBoleto021>();
    case LayoutBoleto::Geral: break;
    }
    return std::make_unique<TBoleto>();
}

// The casts are unchecked, so each report class must return its own value from Layout().
void PreencherRelatorio(TbqTitulo& titulo, LayoutReport& relatorio) {
    switch (relatorio.Layout()) {
    case LayoutBoleto::SemRegistro399:
        PreencherBoletoSemRegistro(titulo, static_cast<TBoletoSemRegistro&>(relatorio));
        return;
    case LayoutBoleto::Caixa104: PreencherBoleto104(titulo, static_cast<TBoleto104&>(relatorio)); return;
    case LayoutBoleto::Banestes021: PreencherBoleto021(titulo, static_cast<TBoleto021&>(relatorio)); return;
    case LayoutBoleto::Geral: PreencherBoleto(titulo, static_cast<TBoleto&>(relatorio)); return;
    }
}

// The title is not const because the fill functions take it by mutable reference.
std::unique_ptr<LayoutReport> PrepararRelatorio(TbqTitulo& titulo) {
    auto relatorio = CriarRelatorio(EscolherLayout(titulo));
    PreencherRelatorio(titulo, *relatorio);
    return relatorio;
}

} // namespace praxo::boleto
