// Whether the row a screen edits really differs from what is stored, so that closing an
// editor asks to save only when something was changed.
#pragma once

namespace praxo {

class Dataset;

// False for no dataset, a closed one or one without a current row. In edit state true when
// some field's text differs from its stored text (a value retyped unchanged is no change);
// in insert state true when some field is not null; false in any other state.
bool RegistroAlterado(const Dataset* consulta);

} // namespace praxo
