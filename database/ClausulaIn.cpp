#include "ClausulaIn.h"

#include "Session.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

// The column a value belongs in, by its type; empty for a type the list cannot hold.
QString columnFor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("numero");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("data");
    case QMetaType::QString:
        return QStringLiteral("caracter");
    default:
        return {};
    }
}

} // namespace

void LimpaClausulaIn(Session& session, int chave) {
    session.Execute(QStringLiteral("DELETE FROM praxo.clausula_in WHERE chave = :chave"),
                    {{QStringLiteral("chave"), chave}});
}

void InsereClausulaIn(Session& session, int chave, const QVariant& valor) {
    const QString column = columnFor(valor);
    if (column.isEmpty())
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    // The column name comes from the fixed list above, never from the caller.
    session.Execute(QStringLiteral("INSERT INTO praxo.clausula_in ( chave , %1 )\nVALUES ( :chave , :dados )").arg(column),
                    {{QStringLiteral("chave"), chave}, {QStringLiteral("dados"), valor}});
}

} // namespace praxo
