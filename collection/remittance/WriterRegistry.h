// The remittance writers by export name: Tolvane_2's exports are thin and hand their form
// to the writer registered under their own name.
#pragma once

#include "WriterFrame.h"

#include <QString>

#include <vector>

namespace praxo {
class TF_ArquivoRemessaDetalhe;
}

namespace praxo::remessa {

class TFormQuery;

// Every writer, each record table checked once when the registry is first built (a table
// that fails its check is a programming error and stops the registry with the problems).
const std::vector<WriterDescription>& Writers();
// Null when no writer has that export name (compared exactly).
const WriterDescription* FindWriter(const QString& exportName);

// Before the remittance query is opened: has it select only the columns the writer of that
// export name needs (ColumnsForWriter), when the statement can and the writer's are known;
// otherwise every column, as before.
void NarrowToWriter(TFormQuery& query, const QString& exportName);
void NarrowToWriter(TFormQuery& query, const WriterDescription& writer);

// Runs the writer of that export name on the form (see RunWriter).
void GeraRemessaCobranca(const QString& exportName, TF_ArquivoRemessaDetalhe& form);

} // namespace praxo::remessa
