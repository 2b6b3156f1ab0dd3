/*
 * Sums a column over the rows RecordCount reports and clears the update flag of fields looked up
 * by name.
 */
#include "DatasetHelpers.h"

#include "Dataset.h"
#include "Field.h"

#include <QtGlobal>

namespace praxo {

double SumColumn(const Dataset& dataset, const QString& fieldName) {
    const int column = dataset.Active() ? dataset.FieldIndex(fieldName) : -1;
    if (column < 0)
        return 0;
    qint64 cents = 0;
    // Each value is rounded to whole cents before adding: 0.1 and 0.2 become 10 and 20, and the 30
    // returns as 0.3.
    for (int r = 0; r < dataset.RecordCount(); ++r)
        cents += qRound64(dataset.ValueAt(r, column).toDouble() * 100.0);
    return cents / 100.0;
}

void ExcludeFromUpdates(Dataset& dataset, std::span<const char* const> fieldNames) {
    for (const char* name : fieldNames)
        if (const int i = dataset.FieldIndex(QLatin1String(name)); i >= 0)
            dataset.Fields(i).ProviderFlags &= ~unsigned(pfInUpdate);
}

void ExcludeFromUpdates(Dataset& dataset, std::initializer_list<const char*> fieldNames) {
    ExcludeFromUpdates(dataset, std::span<const char* const>(fieldNames.begin(), fieldNames.size()));
}

} // namespace praxo
