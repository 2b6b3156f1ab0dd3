// The old filter's criterion as the clerk reads and writes it: the list's captions, the
// operators in Portuguese and the values as typed in Brazil, e.g.
//   Vencimento entre 01/02/2027 e 28/02/2027 E ( Nome contendo "ABC" OU Valor >= 1.234,50 )
// It is read into the statement's condition over the list's own columns, each value a bound
// parameter, so nothing typed becomes part of the statement's text.
#pragma once

#include "database/Params.h"
#include "platform/Field.h"

#include <QString>

#include <vector>

namespace praxo {

struct CampoFiltro {
    QString coluna;  // the column as the statement names it (quoted)
    QString titulo;  // the caption the clerk reads
    QString nome;    // the field's name, also accepted typed
    FieldType tipo = FieldType::String;
};

struct CondicaoFiltro {
    QString condicao;  // the condition, ":filtro_n" for each value; empty for an empty criterion
    Params valores;
    QString erro;      // what is wrong with the text, in Portuguese; empty when it was read
};

// Reads `criterio`; a word that is no caption, operator or connector, or a value that is no
// date or number where one is due, gives `erro` naming it.
CondicaoFiltro LeCriterio(const QString& criterio, const std::vector<CampoFiltro>& campos);

// A value as the criterion shows it for a field of that type: a text between double quotes
// (a quote inside doubled), a date or a number as typed.
QString ValorNoCriterio(const QString& valor, FieldType tipo);

} // namespace praxo
