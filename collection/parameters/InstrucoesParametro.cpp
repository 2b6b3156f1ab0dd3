/*
 * Builds the insert, update and delete text and the parameter binding for a collection-parameter
 * row from two shared column lists. InstrucoesLinha packs them as callbacks in a RowStatements.
 * Each placeholder is the column name exactly as listed, and the same name is used when binding,
 * so text and values stay matched.
 */
#include "InstrucoesParametro.h"

#include "ColunasParametro.h"

#include "platform/Field.h"

namespace praxo::parametros {

namespace {

// The key and the company are taken out, so an update never changes either of them; the
// update-only columns go at the end.
QStringList colunasUpdate() {
    QStringList c = ColunasInsert();
    c.removeAll(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"));
    c.removeAll(QStringLiteral("CODIGO_EMPRESA"));
    return c + ColunasSoUpdate();
}

QString insertSql() {
    QStringList nomes, valores;
    for (const QString& c : ColunasInsert()) {
        nomes << c.toLower();
        // Only the insert turns a null DIAS_DEVOLUCAO into 0; the update sets dias_devolucao =
        // :DIAS_DEVOLUCAO and so can write a null.
        valores << (c == QLatin1String("DIAS_DEVOLUCAO") ? QStringLiteral("COALESCE(:DIAS_DEVOLUCAO, 0)") : QLatin1Char(':') + c);
    }
    return QStringLiteral("INSERT INTO praxo_fin.parametros_cobranca (%1) VALUES (%2)")
        .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString updateSql() {
    QStringList sets;
    for (const QString& c : colunasUpdate())
        sets << QStringLiteral("%1 = :%2").arg(c.toLower(), c);
    return QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET %1 WHERE sequencial_parametro_cobranca = :OLD_CHAVE")
        .arg(sets.join(QStringLiteral(", ")));
}

} // namespace

RowStatements InstrucoesLinha() {
    RowStatements r;
    r.insertSql = [] { return insertSql(); };
    r.updateSql = [] { return updateSql(); };
    r.deleteSql = [] {
        return QStringLiteral("DELETE FROM praxo_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = :OLD_CHAVE");
    };
    r.params = [](const RowStatements::ValueOf& value, const QVariant& oldKey) {
        Params p;
        // One set of values serves all three statements, so it holds both lists plus the old key,
        // more than any one of them names.
        for (const QString& c : ColunasInsert() + ColunasSoUpdate())
            p.Set(c, value(c));
        p.Set(QStringLiteral("OLD_CHAVE"), oldKey);
        return p;
    };
    r.storedValuesDiffer = [](const RowStatements::ValueOf& before, const RowStatements::ValueOf& after) {
        for (const QString& c : ColunasInsert() + ColunasSoUpdate())
            if (Field::TextOf(before(c)) != Field::TextOf(after(c)) || before(c).isNull() != after(c).isNull())
                return true;
        return false;
    };
    r.oldKeyParam = QStringLiteral("OLD_CHAVE");
    return r;
}

} // namespace praxo::parametros
