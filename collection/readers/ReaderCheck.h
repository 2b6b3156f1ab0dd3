// Checks a reader description against its record and the return dataset: every field lies
// inside the record, lands in a column that exists and takes that conversion, dates have
// the width of their format, and the rules have what they need. The test suite runs it over
// every registered reader.
#pragma once

#include "ReaderDescription.h"

#include <QStringList>

namespace praxo::readers {

// The problems found, each naming the reader, the field and its position; empty when sound.
QStringList CheckReader(const ReaderDescription& reader);

} // namespace praxo::readers
