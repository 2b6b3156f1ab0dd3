/*
 * Decides whether the current row holds unsaved input by comparing field texts or looking for
 * filled fields.
 */
#include "RecordChanges.h"

#include "platform/Dataset.h"

namespace praxo {

bool RegistroAlterado(const Dataset* consulta) {
    if (!consulta || !consulta->Active())
        return false;
    const DatasetState state = consulta->State();
    // A row being inserted is examined even when the dataset counts as empty, as with a first
    // record.
    if (state != DatasetState::Insert && consulta->IsEmpty())
        return false;
    for (int i = 0; i < consulta->FieldCount(); ++i) {
        const Field& field = consulta->Fields(i);
        if (state == DatasetState::Edit && Field::TextOf(field.Value()) != Field::TextOf(field.OldValue()))
            return true;
        if (state == DatasetState::Insert && !field.IsNull())
            return true;
    }
    return false;
}

} // namespace praxo
