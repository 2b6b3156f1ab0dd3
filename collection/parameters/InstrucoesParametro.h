// The write statements of a collection-parameter row: an insert of the row's columns, an
// update keyed by the old key that also writes the homologation steps, and a delete.
#pragma once

#include "forms/base/StatementQuery.h"

namespace praxo::parametros {

RowStatements InstrucoesLinha();

} // namespace praxo::parametros
