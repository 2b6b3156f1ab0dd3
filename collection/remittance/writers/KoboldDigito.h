// The check digit that the factoring company Kobold expects after a title's number, which
// the database works out (pkg_remessa.numero_titulo_kobold) and the writer asks for on the
// library's own connection, one query per title.
#pragma once

#include <QString>

#include <functional>

namespace praxo::remessa::kobold {

// The digit for a parameter text (agency, account, portfolio and number joined).
using FonteDigito = std::function<QString(const QString& parametro)>;

// Where the writer asks: the library's connection, unless a source is set (the in-memory
// forms of the tests and the benchmark). An empty source goes back to the database.
void SetFonteDigito(FonteDigito fonte);
// Column DIGITO of the function's one row; a database error propagates.
QString DigitoNumeroTitulo(const QString& parametro);

// Parameter P_NUMERO.
QString SqlDigito();

} // namespace praxo::remessa::kobold
