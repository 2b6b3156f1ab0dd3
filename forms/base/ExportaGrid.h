// A grid written to a spreadsheet the user names: the columns the grid shows, in the order
// and under the titles it shows them, and every row of its dataset. An existing file is
// replaced only when the user says so; the user is told when the file is written.
#pragma once

#include <QString>

namespace praxo {

class TDBGrid;

// The file the user chose for a grid's export, with the workbook's extension added to a
// name typed without one; empty when the user cancelled or kept an existing file.
QString EscolheArquivoExportacao();

// Asks for the file and writes the grid there; a name with any other extension than the
// workbook's is refused with "Extensão de arquivo não suportada!" and nothing is written.
void ExportaGridExcel(TDBGrid& grid);

} // namespace praxo
