/*
 * Generates the SQL that writes a receivable title and the values bound to it, all from one table
 * of columns. Each lower-case name in it serves three times: as the database column, as the
 * parameter after the colon and, in upper case, as the dataset field the value is read from. A
 * column added or removed there therefore changes the insert, the update, the parameters and the
 * comparison of rows together.
 */
#include "TitleStatements.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace praxo {
namespace {

// Rules are bits and may be combined: abatimento is inserted with null turned into 0 and is left
// out of the update. The names have to match the dataset's fields apart from case, since the
// values are looked up by them.
constexpr TitleColumn kColumns[] = {
    {"codigo_empresa", tcPlain},
    {"codigo_empresa_local", tcPlain},
    {"numero_titulo", tcPlain},
    {"sequencial_especie_titulo", tcPlain},
    {"codigo_cliente", tcPlain},
    {"codigo_cliente_emitente", tcPlain},
    {"codigo_cedente", tcPlain},
    {"codigo_representante", tcPlain},
    {"codigo_empenho", tcPlain},
    {"codigo_objeto_custo", tcPlain},
    {"data_emissao", tcDay},
    {"data_vencimento_original", tcDay},
    {"data_vencimento", tcDay},
    {"valor", tcNullAsZero},
    {"multa", tcNullAsZero},
    {"mora_diaria", tcNullAsZero},
    {"desconto", tcNullAsZero},
    {"data_desconto", tcDay},
    {"abatimento", tcNullAsZero | tcInsertOnly},
    {"despesas", tcNullAsZero},
    {"comissao", tcNullAsZero},
    {"data_comissao", tcPlain},
    {"origem", tcPlain},
    {"data_baixa", tcInsertOnly},
    {"valor_recebido", tcNullAsZero},
    {"usuario_baixa", tcPlain},
    {"codigo_tipo_baixa", tcPlain},
    {"codigo_representante_baixa", tcPlain},
    {"justificativa", tcPlain},
    {"termo_responsabilidade", tcNullAsZero},
    {"sequencial_titulo_anterior", tcPlain},
    {"usuario_reabertura", tcPlain},
    {"data_reabertura", tcPlain},
    {"codigo_indice", tcPlain},
    {"data_lucro_perda", tcDay},
    {"codigo_indice_lucro_perda", tcPlain},
    {"valor_lucro_perda", tcNullAsZero},
    {"data_fechamento_cambio", tcPlain},
    {"valor_fechamento_cambio", tcNullAsZero},
    {"id_especie_cobranca", tcPlain},
    {"codigo_banco", tcPlain},
    {"sequencial_conta_corrente", tcPlain},
    {"banco_correspondente", tcPlain},
    {"seq_conta_correspondente", tcPlain},
    {"sequencial_bordero", tcPlain},
    {"observacao", tcPlain},
    {"sequencial_nota_saida", tcPlain},
    {"sequencial_cobranca", tcPlain},
    {"sequencial_transportadora", tcPlain},
    {"sequencial_ad", tcPlain},
    {"numero_cobranca", tcNullAsZero},
    {"numero_recno_dataflex", tcPlain},
    {"id_contrato", tcInsertOnly},
    {"sequencial_romaneio", tcInsertOnly},
};

const QString kTable = QStringLiteral("praxo_fin.titulo_receber");

// Null-as-zero is tested first, so a column carrying both that and the day rule would get no date
// cast; no column in the table does. For example valor becomes "coalesce(:valor, CAST(0 AS
// numeric))" and data_emissao "CAST(:data_emissao AS date)".
QString expression(const TitleColumn& column) {
    const QString p = QLatin1Char(':') + QLatin1String(column.name);
    if (column.rules & tcNullAsZero)
        return QStringLiteral("coalesce(%1, CAST(0 AS numeric))").arg(p);
    if (column.rules & tcDay)
        return QStringLiteral("CAST(%1 AS date)").arg(p);
    return p;
}

// Empty texts of the edits travel as nulls, as the dataset stores nothing for them.
QVariant bound(const QVariant& value) {
    // Blanks are removed only for the test: text with content is passed on with its surrounding
    // blanks.
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    // Applies whatever the column's rule is, so the parameters carry days without a time.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value;
}

} // namespace

std::span<const TitleColumn> TitleStoredColumns() { return kColumns; }

QString TitleInsertSql() {
    QStringList names{QStringLiteral("sequencial_titulo_receber"), QStringLiteral("manual")};
    // MANUAL is not read from the row but derived from the origin: 1 for 'D', otherwise 0, a null
    // origin included. It reuses the :origem parameter of the column list.
    QStringList values{QStringLiteral(":chave"), QStringLiteral("CASE WHEN :origem = 'D' THEN 1 ELSE 0 END")};
    for (const TitleColumn& c : kColumns) {
        names << QLatin1String(c.name);
        values << expression(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3)")
        .arg(kTable, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Neither the key nor MANUAL is in the table, so an update leaves both as they were; the row is
// found by :old_chave.
QString TitleUpdateSql() {
    QStringList sets;
    for (const TitleColumn& c : kColumns)
        if (!(c.rules & tcInsertOnly))
            sets << QLatin1String(c.name) + QStringLiteral(" = ") + expression(c);
    return QStringLiteral("UPDATE %1\n   SET %2\n WHERE sequencial_titulo_receber = :old_chave")
        .arg(kTable, sets.join(QStringLiteral(",\n       ")));
}

QString TitleDeleteSql() {
    return QStringLiteral("DELETE FROM %1 WHERE sequencial_titulo_receber = :old_chave").arg(kTable);
}

// One set serves both statements: the insert uses :chave, the update :old_chave, and insert-only
// columns are set although the update does not name them.
Params TitleStatementParams(const TitleValueOf& value, const QVariant& oldKey) {
    Params params;
    params.Set(QStringLiteral("chave"), bound(value(QStringLiteral("CHAVE"))));
    for (const TitleColumn& c : kColumns)
        params.Set(QLatin1String(c.name), bound(value(QString::fromLatin1(c.name).toUpper())));
    params.Set(QStringLiteral("old_chave"), oldKey);
    return params;
}

bool TitleStoredValuesDiffer(const TitleValueOf& before, const TitleValueOf& after) {
    for (const TitleColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.name).toUpper();
        // Both sides pass through bound, so a blank text against a null, or two times on the same
        // day, is no difference.
        if (bound(before(name)) != bound(after(name)))
            return true;
    }
    return false;
}

} // namespace praxo
