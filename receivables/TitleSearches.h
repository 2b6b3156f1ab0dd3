// The searches behind a receivable title's code fields, by field name: the title editor's
// and those of the titles a conversion creates.
#pragma once

#include "forms/base/BotaoPesquisa.h"

#include <optional>

namespace praxo {

// Null for a field without a search of its own here.
std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field);

} // namespace praxo
