// The remittance query's columns each writer's own code reads besides those its record
// tables name as their sources: its body, the choices and rules of its fields and the
// values it composes. With them the remittance query is opened on the columns a writer
// needs before its first row is read. Listed from the writers' runs over the test rows and
// the database; a writer that reads one more on some row starts again on every column, so
// a name missing here costs time, never a byte of the file.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo::remessa {

// Null when the writer is not listed (it learns its columns on its first rows).
const QStringList* ColumnsReadByCode(const QString& exportName);

} // namespace praxo::remessa
