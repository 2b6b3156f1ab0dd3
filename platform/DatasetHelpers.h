// Small things screens do with a dataset's columns: sum a money column over every row, and
// keep shown-only columns (joined descriptions, computed values) out of the updates.
#pragma once

#include <QString>

#include <initializer_list>
#include <span>

namespace praxo {

class Dataset;

// The column summed over every row, added up in cents so a long list is exact to the cent;
// 0 when the dataset is closed or has no such column.
double SumColumn(const Dataset& dataset, const QString& fieldName);

// Columns no update writes; names the dataset lacks are passed over.
void ExcludeFromUpdates(Dataset& dataset, std::span<const char* const> fieldNames);
void ExcludeFromUpdates(Dataset& dataset, std::initializer_list<const char*> fieldNames);

} // namespace praxo
