/*
 * Builds the insert, update and delete of a payable title from one column table, so that statement
 * text, bound parameters and change test cannot drift apart. Each column name serves three times:
 * as the column, as the parameter after a colon and, in upper case, as the dataset field the value
 * is read from. Values are first normalised by bound, and the rules in the SQL then handle the
 * nulls this leaves.
 */
#include "PayableStatements.h"

#include <QDateTime>
#include <QStringList>

namespace praxo {
namespace {

// A stored column is added here and nowhere else in the statements, but the dataset must have a
// field of the same name in upper case, since the values are looked up by it.
constexpr PayableColumn kColumns[] = {
    {"codigo_empenho", pcPlain},
    {"codigo_fornecedor", pcPlain},
    {"data_emissao", pcDay},
    {"data_vencimento_original", pcDay},
    {"data_vencimento", pcDay},
    {"valor", pcPlain},
    {"numero_titulo", pcPlain},
    {"multa", pcNullAsZero},
    {"mora_diaria", pcNullAsZero},
    {"desconto", pcPlain},
    {"data_desconto", pcDay},
    {"sequencial_especie_titulo", pcPlain},
    {"origem", pcPlain},
    {"abatimento", pcNullAsZero},
    {"despesas", pcNullAsZero},
    {"codigo_empresa", pcPlain},
    {"codigo_indice", pcPlain},
    {"numero_titulo_banco", pcDotWhenEmpty},
    {"codigo_objeto_custo", pcPlain},
    {"codigo_banco", pcPlain},
    {"desconto_diario", pcNullAsZero},
    {"juros_multa", pcNullAsZero},
    {"juros_mora", pcNullAsZero},
    {"codigo_usuario", pcInsertOnly},
    {"id_contrato", pcPlain},
    {"valor_juros", pcNullAsZero},
    {"observacao", pcPlain},
    {"usuario_criacao", pcPlain},
    {"codigo_empresa_local", pcPlain},
    {"modalidade_pagamento", pcPlain},
    {"campo_livre", pcPlain},
    {"codigo_agencia_fornecedor", pcPlain},
    {"digito_agencia_fornecedor", pcPlain},
    {"codigo_banco_fornecedor", pcPlain},
    {"conta_corrente_fornecedor", pcPlain},
    {"digito_conta_fornecedor", pcPlain},
    {"tipo_documento", pcPlain},
    {"finalidade_doc", pcPlain},
    {"tipo_conta", pcPlain},
    {"instrucao", pcPlain},
    {"carteira", pcPlain},
    {"fator_vencimento", pcPlain},
    {"digito_codigo_barra", pcPlain},
    {"nosso_numero", pcPlain},
    {"razao_social_favorecido", pcPlain},
    {"tipo_pessoa_favorecido", pcPlain},
    {"cnpj_cpf_favorecido", pcPlain},
    {"valor_documento", pcZeroOnInsert},
    {"valor_carteira", pcPlain},
    {"documento", pcPlain},
    {"taxa_boleto", pcPlain},
    {"tipo_desconto", pcPlain},
    {"sequencial_nota_entrada", pcInsertOnly},
    {"data_fechamento_cambio", pcPlain},
    {"valor_fechamento_cambio", pcZeroOnUpdate},
    {"compra_gado_aprovada", pcPlain},
    {"id_boletim_ocorrencia_dev", pcPlain},
    {"id_boletim_ocorrencia_gnre", pcPlain},
    {"sequencial_tributacao_entrada", pcPlain},
    {"codigo_favorecido", pcPlain},
    {"id_cte_viagem", pcPlain},
    {"id_adiantamento_fornecedor", pcInsertOnly},
    {"sequencial_romaneio", pcInsertOnly},
    {"observacao_pagfor", pcPlain},
    {"id_conta_corrente_entidade", pcPlain},
    {"id_contrato_cambio", pcPlain},
};

const QString kTable = QStringLiteral("praxo_fin.titulo_pagar");

// The first matching rule wins. For example multa gives coalesce(CAST(:multa AS numeric), 0) in
// both statements, while valor_documento gets that form in the insert and plain :valor_documento
// in the update.
QString expression(const PayableColumn& column, bool insert) {
    const QString p = QLatin1Char(':') + QLatin1String(column.name);
    const bool zero = (column.rules & pcNullAsZero) || (insert && (column.rules & pcZeroOnInsert)) ||
                      (!insert && (column.rules & pcZeroOnUpdate));
    if (zero)
        return QStringLiteral("coalesce(CAST(%1 AS numeric), 0)").arg(p);
    if (column.rules & pcDay)
        return QStringLiteral("CAST(%1 AS date)").arg(p);
    // Works together with bound, which turns a blank text into a null; without that step an empty
    // text would be stored as it is instead of as a full stop.
    if (column.rules & pcDotWhenEmpty)
        return QStringLiteral("coalesce(CAST(%1 AS varchar), '.')").arg(p);
    return p;
}

// Empty texts of the edits travel as nulls, as the dataset stores nothing for them.
QVariant bound(const QVariant& value) {
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    // Cuts the time from any date-time value, including those of columns without the day rule,
    // such as data_fechamento_cambio.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value;
}

} // namespace

std::span<const PayableColumn> PayableStoredColumns() { return kColumns; }

QString PayableInsertSql() {
    QStringList names{QStringLiteral("sequencial_titulo_pagar")};
    QStringList values{QStringLiteral(":sequencial_titulo_pagar")};
    // Names and values grow in the same pass, which keeps each expression under its own column.
    for (const PayableColumn& c : kColumns) {
        names << QLatin1String(c.name);
        values << expression(c, true);
    }
    return QStringLiteral("/*PRG #4043*/ INSERT INTO %1 (%2)\nVALUES (%3)")
        .arg(kTable, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString PayableUpdateSql() {
    QStringList sets;
    // Insert-only columns are left out, so editing a title keeps what was stored for them at
    // insertion. The key is not in the table and is not rewritten either.
    for (const PayableColumn& c : kColumns)
        if (!(c.rules & pcInsertOnly))
            sets << QLatin1String(c.name) + QStringLiteral(" = ") + expression(c, false);
    return QStringLiteral("/*PRG #4043*/ UPDATE %1\n   SET %2\n WHERE sequencial_titulo_pagar = :old_sequencial_titulo_pagar")
        .arg(kTable, sets.join(QStringLiteral(",\n       ")));
}

QString PayableDeleteSql() {
    return QStringLiteral("/*PRG #4043*/ DELETE FROM %1 WHERE sequencial_titulo_pagar = :old_sequencial_titulo_pagar")
        .arg(kTable);
}

// One set covers the placeholders of all three statements. The insert-only columns are therefore
// present too, although the update does not name them, and the old key is passed on without going
// through bound.
Params PayableStatementParams(const PayableValueOf& value, const QVariant& oldKey) {
    Params params;
    params.Set(QStringLiteral("sequencial_titulo_pagar"), bound(value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))));
    for (const PayableColumn& c : kColumns)
        params.Set(QLatin1String(c.name), bound(value(QString::fromLatin1(c.name).toUpper())));
    params.Set(QStringLiteral("old_sequencial_titulo_pagar"), oldKey);
    return params;
}

bool PayableStoredValuesDiffer(const PayableValueOf& before, const PayableValueOf& after) {
    for (const PayableColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.name).toUpper();
        // Both sides are normalised as they are for writing, so null against blank text, or two
        // times on the same day, is no change. Null against 0 still counts as one, even where null
        // is stored as 0.
        if (bound(before(name)) != bound(after(name)))
            return true;
    }
    return false;
}

} // namespace praxo
