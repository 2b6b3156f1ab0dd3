// The title list as a comma-separated file: a header line, then one line per title from
// the first row to the last. Every field is quoted (a name with a comma stays one field);
// amounts are written with two decimals and a point, dates in the short date format.
// The file is written in Windows-1252 with CR LF line ends, as spreadsheets on the
// workstations read it.
#pragma once

#include <QString>

namespace praxo {

class Dataset;

// The file name the user chose, with ".csv" added only when it does not end so already.
QString NomeArquivoCsv(const QString& escolhido);
// The whole text of the file for the dataset's rows (the cursor ends after the last row).
QString TitulosCsv(Dataset& titulos);
// Writes TitulosCsv to the file, replacing it; raises an Error naming the file on failure.
void GravaTitulosCsv(Dataset& titulos, const QString& arquivo);

} // namespace praxo
