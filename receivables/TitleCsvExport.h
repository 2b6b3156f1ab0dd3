// The title list as a comma-separated file: a header line, then one line per title from
// the first row to the last. Every field is quoted (a name with a comma stays one field);
// amounts are written with two decimals and a point, dates in the short date format.
// The file is written in Windows-1252 with CR LF line ends, as spreadsheets on the
// workstations read it.
#pragma once

#include "platform/AsideFile.h"

#include <QByteArray>
#include <QString>

namespace praxo {

class Dataset;

// The file name the user chose, with ".csv" added only when it does not end so already.
QString NomeArquivoCsv(const QString& escolhido);
// The columns of the list a line reads, as a select list over it.
QString ColunasTitulosCsv();

// The file written a title at a time, as its rows are read: the header at once, each line
// handed to the aside file in blocks, the file in place only once complete (Conclui).
class TitulosCsvArquivo {
public:
    explicit TitulosCsvArquivo(const QString& arquivo);
    void Linha(const Dataset& titulo);  // the dataset's current row
    void Conclui();

private:
    void escreve(const QString& texto);

    AsideFile file_;
    QByteArray pending_;
};

} // namespace praxo
