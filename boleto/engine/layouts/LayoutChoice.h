// The layout a title prints on, chosen afresh on every call from the payee's bank and the
// title's registration, and the report created and filled for it.
#pragma once

#include "BoletoLayouts.h"

#include "boleto/engine/model/TbqTitulo.h"

#include <memory>

namespace praxo::boleto {

// Bank 399 without registration, then 104, then 021; every other case the general layout.
LayoutBoleto EscolherLayout(const TbqTitulo& titulo);

// A new, empty report of that layout.
std::unique_ptr<LayoutReport> CriarRelatorio(LayoutBoleto layout);

// Fills a report of any layout with its own fill method.
void PreencherRelatorio(TbqTitulo& titulo, LayoutReport& relatorio);

// The chosen layout, created and filled; the fill method's errors pass unchanged.
std::unique_ptr<LayoutReport> PrepararRelatorio(TbqTitulo& titulo);

} // namespace praxo::boleto
