/*
 * Gets a title's check digit from a replaceable source held in one process-wide function object,
 * or from the database when that object is empty.
 */
#include "KoboldDigito.h"

#include "collection/remittance/LibraryConnection.h"

#include "database/Query.h"

namespace praxo::remessa::kobold {
namespace {

FonteDigito& fonte() {
    static FonteDigito f;
    return f;
}

QString doBanco(const QString& parametro) {
    Query query(RequireLibraryConnection(), QStringLiteral("Q_Digito"));
    query.SQL = SqlDigito();
    query.ParamByName(QStringLiteral("P_NUMERO"), parametro);
    query.Open();
    // There is no test for an empty result: the SELECT has no FROM clause, so it gives one row.
    query.First();
    return query.FieldByName(QStringLiteral("DIGITO")).AsString();
}

} // namespace

void SetFonteDigito(FonteDigito f) { fonte() = std::move(f); }

QString DigitoNumeroTitulo(const QString& parametro) { return fonte() ? fonte()(parametro) : doBanco(parametro); }

QString SqlDigito() { return QStringLiteral("SELECT PKG_REMESSA.NUMERO_TITULO_KOBOLD(CAST(:P_NUMERO AS TEXT)) DIGITO"); }

} // namespace praxo::remessa::kobold
