/*
 * Builds small SELECTs around a key, runs them on the caller's session and turns the first row
 * into a plain value, a text or a RegistroBuscado. The table lookups go through the same two
 * steps: lookupSql checks the names and writes the statement, then lookupParams joins the key to
 * the condition's own values under the name "1". The package calls and the configuration read have
 * fixed statements of their own, in which only a checked column name varies. No state is kept
 * between calls.
 */
#include "LookupRoutines.h"

#include "PgResult.h"
#include "Query.h"
#include "Session.h"
#include "SqlNames.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

// The statement both lookups share. LIMIT 1: only the first row is ever read.
QString lookupSql(const QString& tabela, const QString& campos, const QString& campoChave, const QString& condicao,
                  bool selectList) {
    // Names cannot travel as bound parameters, so these texts become part of the statement and are
    // checked before it is built. The flag chooses the check for `campos`: a whole select list for
    // BuscaRegistro, a single expression for the one-value lookups.
    CheckSqlTableList(tabela, QStringLiteral("tabela"));
    if (selectList)
        CheckSqlColumnList(campos, QStringLiteral("coluna"));
    else
        CheckSqlColumnExpression(campos, QStringLiteral("coluna"));
    CheckSqlColumnExpression(campoChave, QStringLiteral("coluna chave"));
    // ":1" is an ordinary parameter whose name is the digit 1, not a position;
    // TranslateNamedParameters accepts digits in names and numbers it like the others.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(campos.trimmed(), tabela.trimmed(),
                                                                      campoChave.trimmed());
    // The parentheses keep an OR inside the condition from escaping the key comparison: "a = 1 OR
    // b = 2" becomes "k = :1 AND (a = 1 OR b = 2)". The condition is inserted as written, so
    // values that vary belong in its parameters.
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(condicao);
    sql += QStringLiteral("\nLIMIT 1");
    return sql;
}

Params lookupParams(const QVariant& chave, const Params& parametrosCondicao) {
    // Set replaces a value already held under the same name, so a condition with its own :1 would
    // silently be compared with the key. Raising here stops the lookup before its statement runs.
    if (parametrosCondicao.Contains(QStringLiteral("1")))
        throw Error(QStringLiteral("O parâmetro :1 é reservado para a chave da busca."));
    Params params = parametrosCondicao;
    params.Set(QStringLiteral("1"), chave);
    return params;
}

// First column of the first row: found tells a row from none.
QVariant firstValue(Session& session, const QString& sql, const Params& params, bool* found) {
    // Having no row is not an error here: the caller gets a null QVariant and `found` false, while
    // a null column in an existing row leaves `found` true.
    PgResult r = session.Run(sql, params);
    *found = r.Rows() > 0 && r.Columns() > 0;
    return *found ? ResultValue(r, 0, 0) : QVariant();
}

} // namespace

QVariant BuscaValor(Session& session, const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave, const Params& parametrosCondicao) {
    const QString sql = lookupSql(tabela, campo, campoChave, condicao, false);
    bool found = false;
    // `found` is dropped, so a missing row and a null column look the same to the caller;
    // BuscaValorTexto is the one that separates them.
    return firstValue(session, sql, lookupParams(chave, parametrosCondicao), &found);
}

QVariant BuscaValorTexto(Session& session, const QString& tabela, const QString& campo, const QString& campoChave,
                         const QString& condicao, const QVariant& chave, const Params& parametrosCondicao) {
    const QString sql = lookupSql(tabela, campo, campoChave, condicao, false);
    bool found = false;
    const QVariant value = firstValue(session, sql, lookupParams(chave, parametrosCondicao), &found);
    // The test must be on `found` and not on the value, since a null column also arrives as null
    // but has to come back as text.
    if (!found)
        return {};
    return QVariant(Field::TextOf(value));
}

// Linear search in column order, so if two columns share a name the first is returned; the others
// are reachable by index only. The pointer refers into `campos_` and stops being valid when Add
// grows the vector or the record is destroyed.
const RegistroBuscado::Campo* RegistroBuscado::Find(const QString& nome) const {
    for (const Campo& c : campos_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A missing column raises instead of giving empty text, because empty text already stands for a
// null column.
QString RegistroBuscado::ParamByName(const QString& nome) const {
    if (const Campo* c = Find(nome))
        return c->valor;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
}

std::optional<RegistroBuscado> BuscaRegistro(Session& session, const QString& tabelas, const QString& campos,
                                             const QString& campoChave, const QString& condicao,
                                             const QVariant& chave, const Params& parametrosCondicao) {
    const QString sql = lookupSql(tabelas, campos, campoChave, condicao, true);
    Dataset row;
    // Reads through a Dataset rather than firstValue because the field names and types are needed
    // along with the values.
    session.Select(row, sql, lookupParams(chave, parametrosCondicao));
    if (row.IsEmpty())
        return std::nullopt;
    row.First();
    RegistroBuscado result;
    for (int i = 0; i < row.FieldCount(); ++i) {
        const Field& f = row.Fields(i);
        // Null and empty text both end as an empty `valor`, so a caller cannot tell them apart
        // from the record.
        result.Add({f.FieldName(), f.DataType(), f.IsNull() ? QString() : f.AsString()});
    }
    return result;
}

QVariant BuscaConfig(Session& session, const QString& coluna) {
    // The column is pasted into the text, so it has to pass as an identifier first; the statement
    // has no parameters.
    CheckSqlIdentifier(coluna, QStringLiteral("coluna"));
    bool found = false;
    return firstValue(session, QStringLiteral("SELECT %1 FROM praxo.config_praxo LIMIT 1").arg(coluna.trimmed()), {},
                      &found);
}

std::unique_ptr<Query> AbreConsulta(Session& session, const QString& sql, const Params& parametros) {
    // The parameters are set before Open, which needs them to run the statement. If Open raises,
    // the unique_ptr destroys the query and the caller receives nothing.
    auto consulta = std::make_unique<Query>(session);
    consulta->SQL = sql;
    for (const auto& [name, value] : parametros.Items())
        consulta->ParamByName(name, value);
    consulta->Open();
    return consulta;
}

int EntidadeAtiva(Session& session, double idEntidade) {
    const QVariant ativa = session.SelectValue(
        QStringLiteral("SELECT ativa FROM praxo_ven.entidade WHERE id_entidade = :id_entidade"),
        {{QStringLiteral("id_entidade"), idEntidade}});
    // One test covers both a missing row and a null column; toInt also gives 0 for a value it
    // cannot convert.
    return ativa.isNull() ? 0 : ativa.toInt();
}

int VerificaLiberacaoVencimentoPagar(Session& session, double codigoEmpresa, double codigoFornecedor,
                                     const QString& numeroTitulo, const QString& usuarioLiberado,
                                     const QDateTime& dataVencimento) {
    // The CASTs fix each argument's SQL type, so the server can resolve the function without
    // guessing from untyped parameters. A null answer is read as 0, that is, not released.
    const QVariant liberacao = session.SelectOne(
        QStringLiteral("SELECT pkg_titulo_pagar.liberacaovencimentopagar(CAST(:codigo_empresa AS numeric), "
                       "CAST(:codigo_fornecedor AS numeric), CAST(:numero_titulo AS varchar), "
                       "CAST(:usuario AS varchar), CAST(:data_vencimento AS timestamp)) AS liberacao"),
        {{QStringLiteral("codigo_empresa"), codigoEmpresa},
         {QStringLiteral("codigo_fornecedor"), codigoFornecedor},
         {QStringLiteral("numero_titulo"), numeroTitulo},
         {QStringLiteral("usuario"), usuarioLiberado},
         {QStringLiteral("data_vencimento"), dataVencimento}});
    return liberacao.isNull() ? 0 : liberacao.toInt();
}

QString FormataNumeroTituloReceber(Session& session, double codigoEmpresa, const QString& numeroTitulo,
                                   double parcela, const QString& separador, const QString& formato) {
    // Oracle reads an empty text as null; the function sees the same here.
    auto textOrNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // The function is evaluated over a row of config_praxo, so an empty table gives no row. That
    // case and a null result both leave `retorno` null, which toString turns into empty text;
    // `found` is not consulted.
    bool found = false;
    const QVariant retorno = firstValue(
        session,
        QStringLiteral("SELECT pkg_titulo_receber.formatanumerotituloreceber(CAST(:p_codigo_empresa AS numeric), "
                       "CAST(:p_numero_titulo AS varchar), CAST(:p_parcela AS numeric), "
                       "CAST(:p_separador AS varchar), CAST(:p_formato AS varchar)) AS retorno "
                       "FROM praxo.config_praxo LIMIT 1"),
        {{QStringLiteral("p_codigo_empresa"), codigoEmpresa},
         {QStringLiteral("p_numero_titulo"), textOrNull(numeroTitulo)},
         {QStringLiteral("p_parcela"), parcela},
         {QStringLiteral("p_separador"), textOrNull(separador)},
         {QStringLiteral("p_formato"), textOrNull(formato)}},
        &found);
    return retorno.toString();
}

} // namespace praxo
