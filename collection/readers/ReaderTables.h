// The readers' descriptions and reason tables, one family per file; the registry lists
// the families.
#pragma once

#include "ReaderDescription.h"

#include <initializer_list>
#include <vector>

namespace praxo::readers {

// Reason tables.
const ReasonTable& BradescoReasonTable();
const ReasonTable& FinaxisReasonTable();
const ReasonTable& BrasilReasonTable();

// Reader families.
std::vector<ReaderDescription> ProsperReaders();
std::vector<ReaderDescription> BradescoReaders();
std::vector<ReaderDescription> BrasilReaders();

// A table with some fields changed: each change replaces the field of the same name and
// destination (or is added at the end when the table has none); names in `dropped` go.
FieldTable OverlayFields(FieldTable base, std::initializer_list<LineField> changes,
                         std::initializer_list<const char*> dropped = {});

} // namespace praxo::readers
