// Tolvane_2's search dialog: the same dialog as Tolvane's TF_PesquisaGlobal5 (statement
// wrapped at the markers, word search with a bound value, ROWID hidden, a search that
// leaves one row confirms itself), under the name Tolvane_2's screens know it by.
#pragma once

#include "TF_PesquisaGlobal2.h"

namespace praxo {

using TF_PesquisaGlobal7 = TF_PesquisaGlobal5;

} // namespace praxo
