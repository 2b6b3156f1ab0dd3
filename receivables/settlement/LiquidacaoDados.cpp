/*
 * Reads and writes, in the database, what the settlement of receivable titles needs, with the work
 * table praxo_fin.work_recebimento holding the lines in progress. Each work line carries the pid
 * of the database connection, so the methods that fill, read and save lines must run on the same
 * session. GravaLinhas or AtualizaLinha puts the lines there, Linhas and the totals read them
 * back, and GravaBaixaUnica, GravaMovimento, GravaCheques or GravaConversao turns them into
 * lasting records. Those four open a transaction and lock the titles before they write. They leave
 * the work lines in place: LimpaLinhas and ExcluiLinha are what remove them.
 */
#include "LiquidacaoDados.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <QHash>

namespace praxo::liquidacao {

namespace {

// Binds a key as a 64-bit integer, so that a large sequence value is not narrowed to int on its
// way to the database.
QVariant Chave(qint64 v) { return QVariant::fromValue<qlonglong>(v); }
// Zero stands for "none" in the structs, since the queries read missing keys with coalesce(...,
// 0). Writing it back as an empty QVariant restores the NULL: a title without a client is read as
// 0 and stored again as NULL, not as client 0.
QVariant NuloSeZero(qint64 v) { return v == 0 ? QVariant() : Chave(v); }
// Text is stored trimmed, and text made of blanks alone counts as missing.
QVariant TextoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
QVariant DataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Keys and amounts are cast to text in the SQL and read through here, so numeric values reach the
// C++ side digit for digit, with no floating point in between.
QString Texto(Query& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); }
// Parses an amount from its text form into centavos; the column name goes along in upper case.
Centavos Valor(Query& q, const char* campo) {
    return CentavosDeTexto(Texto(q, campo), QString::fromLatin1(campo).toUpper());
}
// A flag is on only when its text is exactly "1" after trimming. Anything else, such as "0", "2"
// or blank, reads as off.
bool Liga(Query& q, const char* campo) { return Texto(q, campo).trimmed() == QLatin1String("1"); }

// The settlement line columns of the session's work table, with the visible account codes.
const char* kLinhas = R"SQL(
SELECT w.sequencial_titulo_receber::text AS titulo, w.valor_bruto::text AS bruto, w.valor_liquido::text AS liquido,
       w.acrescimo1::text AS a1, w.acrescimo2::text AS a2, w.desconto1::text AS d1, w.desconto2::text AS d2,
       ca1.conta AS ca1, ca2.conta AS ca2, cd1.conta AS cd1, cd2.conta AS cd2,
       w.codigo_tipo_baixa::text AS tipo, w.data, w.observacao
  FROM praxo_fin.work_recebimento w
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = w.sequencial_titulo_receber
  LEFT JOIN praxo_fis.conta_contabil ca1 ON ca1.codigo_conta_contabil = w.conta_acrescimo1
  LEFT JOIN praxo_fis.conta_contabil ca2 ON ca2.codigo_conta_contabil = w.conta_acrescimo2
  LEFT JOIN praxo_fis.conta_contabil cd1 ON cd1.codigo_conta_contabil = w.conta_desconto1
  LEFT JOIN praxo_fis.conta_contabil cd2 ON cd2.codigo_conta_contabil = w.conta_desconto2
 WHERE w.backend_pid = pg_backend_pid()
 ORDER BY w.sequencial_titulo_receber
)SQL";

} // namespace

// Gives the keys in the caller's order, so {12, 7} becomes "12,7". The queries split the text
// again with string_to_array, which lets one parameter carry a list of any length. An empty vector
// gives an empty text, which PostgreSQL splits into an array with no elements, so such a query
// matches nothing.
QString ListaChaves(const std::vector<qint64>& chaves) {
    QStringList partes;
    partes.reserve(qsizetype(chaves.size()));
    for (qint64 c : chaves)
        partes << QString::number(c);
    return partes.join(QLatin1Char(','));
}

// All methods work on the caller's session and none opens another. The pid filter on the work
// table depends on this: lines written through one connection are not found through a second one.
LiquidacaoDados::LiquidacaoDados(Session& session) : session_(session) {}

// Reads the open titles for the given keys with their values computed for dataBase. The result
// follows the order of chaves, because the join numbers the keys with WITH ORDINALITY and sorts by
// that number. A key missing from the open titles view is left out without an error, so the result
// may be shorter than the list and must be matched by title, not by position.
std::vector<TituloPendente> LiquidacaoDados::Titulos(const std::vector<qint64>& chaves, const QDate& dataBase) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT v.sequencial_titulo_receber::text AS titulo, v.codigo_empresa, v.codigo_empresa_local,
       coalesce(v.codigo_cliente, 0)::text AS cliente, v.numero_titulo,
       v.valor_aberto::text AS aberto,
       pkg_titulo_receber.valor_atualizado(v.sequencial_titulo_receber, :data_base)::text AS atualizado,
       pkg_titulo_receber.valor_multa(v.sequencial_titulo_receber, :data_base)::text AS multa,
       pkg_titulo_receber.valor_mora(v.sequencial_titulo_receber, :data_base)::text AS mora,
       greatest(:data_base - v.data_vencimento, 0) AS dias_atraso,
       v.data_desconto, coalesce(v.desconto, 0)::text AS desconto, coalesce(v.abatimento, 0)::text AS abatimento
  FROM praxo_fin.v_titulo_receber_aberto v
  JOIN unnest(string_to_array(:chaves, ',')::bigint[]) WITH ORDINALITY k(chave, ordem)
    ON k.chave = v.sequencial_titulo_receber
 ORDER BY k.ordem
)SQL");
    // The base date feeds the updated value, the fine, the interest and the days late, so all four
    // agree. Days late never go below zero: due on the 1st with base date the 10th gives 9, due on
    // the 15th gives -5, raised to 0.
    q.ParamByName(QStringLiteral("data_base"), dataBase).ParamByName(QStringLiteral("chaves"), ListaChaves(chaves));
    q.Open();
    std::vector<TituloPendente> titulos;
    for (q.First(); !q.Eof(); q.Next()) {
        TituloPendente t;
        t.titulo = Texto(q, "titulo").toLongLong();
        t.codigoEmpresa = q.FieldByName(QStringLiteral("codigo_empresa")).AsInteger();
        t.codigoEmpresaLocal = q.FieldByName(QStringLiteral("codigo_empresa_local")).AsInteger();
        t.codigoCliente = Texto(q, "cliente").toLongLong();
        t.numeroTitulo = Texto(q, "numero_titulo");
        t.valorAberto = Valor(q, "aberto");
        t.valorAtualizado = Valor(q, "atualizado");
        t.valorMulta = Valor(q, "multa");
        t.valorMora = Valor(q, "mora");
        t.diasAtraso = q.FieldByName(QStringLiteral("dias_atraso")).AsInteger();
        // A title without a discount date gives an invalid QDate, and the optional then stays
        // empty. Later code can test the optional alone and never has to handle an invalid date
        // inside it.
        const QDate desconto = q.FieldByName(QStringLiteral("data_desconto")).AsDate();
        if (desconto.isValid())
            t.dataDesconto = desconto;
        // The discount stays as text because it is a percentage with more decimals than centavos
        // can hold; the rebate below it is an amount and is parsed as one.
        t.desconto = Texto(q, "desconto");
        t.abatimento = Valor(q, "abatimento");
        titulos.push_back(std::move(t));
    }
    return titulos;
}

// Reads the accounts and the rules of additions and discounts for one company. The accounts are
// joined with LEFT JOIN, so a company that has set only some of them still gets its parameters,
// with the other codes blank.
std::optional<ParametrosLiquidacao> LiquidacaoDados::Parametros(int empresaLocal) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT ca1.conta AS ca1, ca2.conta AS ca2, cd1.conta AS cd1, cd2.conta AS cd2,
       p.rec_acrescimo1_multa, p.rec_acrescimo1_mora, p.rec_acrescimo2_multa, p.rec_acrescimo2_mora,
       p.rec_desconto1_desconto_ate, p.rec_desconto1_abatimento, p.rec_desconto2_desconto_ate, p.rec_desconto2_abatimento
  FROM praxo_fin.parametros p
  LEFT JOIN praxo_fis.conta_contabil ca1 ON ca1.codigo_conta_contabil = p.rec_acrescimo1
  LEFT JOIN praxo_fis.conta_contabil ca2 ON ca2.codigo_conta_contabil = p.rec_acrescimo2
  LEFT JOIN praxo_fis.conta_contabil cd1 ON cd1.codigo_conta_contabil = p.rec_desconto1
  LEFT JOIN praxo_fis.conta_contabil cd2 ON cd2.codigo_conta_contabil = p.rec_desconto2
 WHERE p.codigo_empresa = :empresa
)SQL");
    q.ParamByName(QStringLiteral("empresa"), empresaLocal);
    q.Open();
    // No parameter row is a different answer from a row with everything unset: the first gives
    // nullopt, the second a filled struct with blank accounts and flags off.
    if (q.IsEmpty())
        return std::nullopt;
    ParametrosLiquidacao p;
    p.contaCa1 = Texto(q, "ca1");
    p.contaCa2 = Texto(q, "ca2");
    p.contaCd1 = Texto(q, "cd1");
    p.contaCd2 = Texto(q, "cd2");
    p.acrescimo1Multa = Liga(q, "rec_acrescimo1_multa");
    p.acrescimo1Mora = Liga(q, "rec_acrescimo1_mora");
    p.acrescimo2Multa = Liga(q, "rec_acrescimo2_multa");
    p.acrescimo2Mora = Liga(q, "rec_acrescimo2_mora");
    p.desconto1DescontoAte = Liga(q, "rec_desconto1_desconto_ate");
    p.desconto1Abatimento = Liga(q, "rec_desconto1_abatimento");
    p.desconto2DescontoAte = Liga(q, "rec_desconto2_desconto_ate");
    p.desconto2Abatimento = Liga(q, "rec_desconto2_abatimento");
    return p;
}

// Lists the numbers of the titles whose collection kind is paired with this settlement kind in
// tipo_baixa_especie_cobranca. An empty list means that no title is barred. A title without a
// collection kind cannot match the join, so it is never listed.
QStringList LiquidacaoDados::ProibidosPelaEspecie(const std::vector<qint64>& chaves, int tipoBaixa) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT t.numero_titulo
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.tipo_baixa_especie_cobranca e
    ON e.id_especie_cobranca = t.id_especie_cobranca AND e.codigo_tipo_baixa = :tipo
 WHERE t.sequencial_titulo_receber = ANY (string_to_array(:chaves, ',')::bigint[])
 ORDER BY t.numero_titulo
)SQL");
    q.ParamByName(QStringLiteral("tipo"), tipoBaixa).ParamByName(QStringLiteral("chaves"), ListaChaves(chaves));
    q.Open();
    QStringList numeros;
    for (q.First(); !q.Eof(); q.Next())
        numeros << Texto(q, "numero_titulo");
    return numeros;
}

// Reads a settlement kind the current user may apply to receivables. An unknown code, a kind not
// meant for receivables and a kind the user has no permission for all give nullopt, so the caller
// cannot tell these cases apart.
std::optional<TipoBaixa> LiquidacaoDados::Tipo(int codigo) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT b.codigo_tipo_baixa, b.descricao, coalesce(b.tipo, '') AS tipo, coalesce(c.numero_conta::text, '') AS numero_conta,
       coalesce(b.permite_alterar_conta, 0) AS permite_alterar_conta,
       coalesce(b.codigo_historico_bancario, 0) AS codigo_historico_bancario,
       coalesce(b.permite_alterar_historico, 0) AS permite_alterar_historico
  FROM praxo_fin.tipo_baixa b
  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = b.sequencial_conta_corrente
 WHERE b.codigo_tipo_baixa = :codigo AND b.receber = 1
   AND pkg_tipo_baixa.permissao_usuario(b.codigo_tipo_baixa) = 1
)SQL");
    q.ParamByName(QStringLiteral("codigo"), codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    TipoBaixa t;
    // The code comes from the argument, which the WHERE clause has already matched. The account
    // number is blank when the kind has no account of its own, because that join is optional.
    t.codigo = codigo;
    t.descricao = Texto(q, "descricao");
    t.tipo = Texto(q, "tipo").trimmed();
    t.numeroConta = Texto(q, "numero_conta");
    t.permiteAlterarConta = q.FieldByName(QStringLiteral("permite_alterar_conta")).AsInteger() != 0;
    t.codigoHistorico = q.FieldByName(QStringLiteral("codigo_historico_bancario")).AsInteger();
    t.permiteAlterarHistorico = q.FieldByName(QStringLiteral("permite_alterar_historico")).AsInteger() != 0;
    return t;
}

// Says which accounts and which values of a line the user may change, four flags each, from the
// same parameter row that Parametros reads.
PermissoesLinha LiquidacaoDados::Permissoes(int empresaLocal) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT rec_acrescimo1_permite_conta, rec_acrescimo2_permite_conta, rec_desconto1_permite_conta, rec_desconto2_permite_conta,
       rec_acrescimo1_permite_valor, rec_acrescimo2_permite_valor, rec_desconto1_permite_valor, rec_desconto2_permite_valor
  FROM praxo_fin.parametros WHERE codigo_empresa = :empresa
)SQL");
    q.ParamByName(QStringLiteral("empresa"), empresaLocal);
    q.Open();
    PermissoesLinha p;
    if (q.IsEmpty())
        return p;  // without parameters nothing may be changed
    p.contaCa1 = Liga(q, "rec_acrescimo1_permite_conta");
    p.contaCa2 = Liga(q, "rec_acrescimo2_permite_conta");
    p.contaCd1 = Liga(q, "rec_desconto1_permite_conta");
    p.contaCd2 = Liga(q, "rec_desconto2_permite_conta");
    p.valorA1 = Liga(q, "rec_acrescimo1_permite_valor");
    p.valorA2 = Liga(q, "rec_acrescimo2_permite_valor");
    p.valorD1 = Liga(q, "rec_desconto1_permite_valor");
    p.valorD2 = Liga(q, "rec_desconto2_permite_valor");
    return p;
}

// Reads one title from the base table and not from the open titles view, so a fully settled title
// is found too. Its open value then comes from the package function, with 0 in place of NULL. Only
// an unknown key gives nullopt.
std::optional<DadosTitulo> LiquidacaoDados::Titulo(qint64 titulo) {
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT t.codigo_empresa, coalesce(e.codigo_especie, '') AS especie, t.numero_titulo, t.data_vencimento,
       t.valor::text AS valor, coalesce(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber), 0)::text AS aberto,
       coalesce(t.codigo_cliente, 0)::text AS cliente, coalesce(t.codigo_empenho, '') AS empenho,
       coalesce(t.codigo_representante, 0)::text AS representante,
       coalesce(t.id_especie_cobranca, 0)::text AS especie_cobranca, coalesce(t.codigo_indice, 0) AS indice
  FROM praxo_fin.titulo_receber t
  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
 WHERE t.sequencial_titulo_receber = :titulo
)SQL");
    q.ParamByName(QStringLiteral("titulo"), Chave(titulo));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    DadosTitulo d;
    d.titulo = titulo;
    d.codigoEmpresa = q.FieldByName(QStringLiteral("codigo_empresa")).AsInteger();
    d.codigoEspecie = Texto(q, "especie");
    d.numeroTitulo = Texto(q, "numero_titulo");
    d.vencimento = q.FieldByName(QStringLiteral("data_vencimento")).AsDate();
    d.valor = Valor(q, "valor");
    d.valorAberto = Valor(q, "aberto");
    // Client, representative, collection kind and index are 0 when the title has none. The writing
    // methods turn such zeros back into NULL, so these values can be copied into a new title or
    // cheque as they are.
    d.codigoCliente = Texto(q, "cliente").toLongLong();
    d.codigoEmpenho = Texto(q, "empenho");
    d.codigoRepresentante = Texto(q, "representante").toLongLong();
    d.idEspecieCobranca = Texto(q, "especie_cobranca").toLongLong();
    d.codigoIndice = q.FieldByName(QStringLiteral("indice")).AsInteger();
    return d;
}

// Finds the description of a visible account code, looking in the given company and in the
// companies that list it as a branch. When several accounts share the code, the lowest key wins.
// resolveConta takes the minimum key under the same conditions, so the description shown belongs
// to the account that will be stored. A blank or unknown code gives an empty text.
QString LiquidacaoDados::DescricaoConta(const QString& conta, int empresaLocal) {
    if (conta.trimmed().isEmpty())
        return {};
    const QVariant v = session_.SelectValue(QStringLiteral(R"SQL(
SELECT c.descricao FROM praxo_fis.conta_contabil c
 WHERE c.conta = :conta
   AND (c.codigo_empresa = :empresa
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))
 ORDER BY c.codigo_conta_contabil LIMIT 1
)SQL"),
                                            {{QStringLiteral("conta"), conta.trimmed()},
                                             {QStringLiteral("empresa"), empresaLocal}});
    return v.isValid() ? v.toString() : QString();
}

// Counts the different clients among the session's lines. COUNT(DISTINCT) skips NULL, so titles of
// clients 10 and 10 plus one without a client give 1, and no lines give 0.
int LiquidacaoDados::ClientesDasLinhas() {
    return session_
        .SelectOne(QStringLiteral("SELECT count(DISTINCT t.codigo_cliente) FROM praxo_fin.work_recebimento w "
                                  "JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = w.sequencial_titulo_receber "
                                  "WHERE w.backend_pid = pg_backend_pid()"))
        .toInt();
}

// Finds an active bank account by its number, as the user typed it, for the given settlement kind.
// The company only matters when utiliza_empresa_local is 1: then the account must belong to the
// company or to one that lists it as a branch. With the setting at 0, NULL or without its row,
// accounts of every company qualify. The settlement kind must also be allowed to use the account.
std::optional<ContaCorrente> LiquidacaoDados::Conta(const QString& numero, int tipoBaixa, int empresaLocal) {
    // Only the blanks around the number are removed here; the conversion to a number is left to
    // the database function in the query.
    const QString digitos = numero.trimmed();
    if (digitos.isEmpty())
        return std::nullopt;
    Query q(session_);
    q.SQL = QStringLiteral(R"SQL(
SELECT c.sequencial_conta_corrente::text AS sequencial, c.numero_conta::text AS numero, coalesce(c.nome, '') AS nome,
       b.codigo_banco::text AS codigo_banco, b.nome AS nome_banco, a.codigo_agencia, coalesce(a.nome, '') AS nome_agencia
  FROM praxo_fin.conta_corrente c
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco
 WHERE c.numero_conta = praxo.texto_para_numero(:numero) AND c.ativa = 'S'
   AND (coalesce((SELECT utiliza_empresa_local FROM praxo.config_praxo WHERE id = 1), 0) <> 1
        OR c.codigo_empresa = :empresa
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))
   AND pkg_tipo_baixa.permissao_conta_corrente(:tipo, c.sequencial_conta_corrente) = 1
 ORDER BY c.sequencial_conta_corrente
 LIMIT 1
)SQL");
    q.ParamByName(QStringLiteral("numero"), digitos)
        .ParamByName(QStringLiteral("empresa"), empresaLocal)
        .ParamByName(QStringLiteral("tipo"), tipoBaixa);
    q.Open();
    // Not found, inactive, of another company and not permitted all end here with the same
    // nullopt. When several accounts qualify, the query has already kept the one with the lowest
    // key.
    if (q.IsEmpty())
        return std::nullopt;
    ContaCorrente c;
    c.sequencial = Texto(q, "sequencial").toLongLong();
    c.numero = Texto(q, "numero");
    c.nome = Texto(q, "nome");
    c.codigoBanco = Texto(q, "codigo_banco");
    c.nomeBanco = Texto(q, "nome_banco");
    c.codigoAgencia = Texto(q, "codigo_agencia");
    c.nomeAgencia = Texto(q, "nome_agencia");
    return c;
}

// Reads a bank history entry by its code, with nullopt when there is none. No user or company
// filter applies.
std::optional<Historico> LiquidacaoDados::HistoricoBancario(int codigo) {
    Query q(session_);
    q.SQL = QStringLiteral("SELECT descricao, coalesce(codigo_especie_movimento, '') AS especie, "
                           "coalesce(permite_alterar_especie, 0) AS permite FROM praxo_fin.historico_bancario "
                           "WHERE codigo_historico_bancario = :codigo");
    q.ParamByName(QStringLiteral("codigo"), codigo);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    Historico h;
    h.codigo = codigo;
    h.descricao = Texto(q, "descricao");
    h.especie = Texto(q, "especie");
    // Any non-zero number counts as yes here, unlike Liga, which accepts only "1".
    h.permiteAlterarEspecie = q.FieldByName(QStringLiteral("permite")).AsInteger() != 0;
    return h;
}

// Gives the cancel permission level of the database login. The aggregate returns a row even when
// no employee has that user name, so an unknown user gets 0; with several employee rows the
// highest value counts.
int LiquidacaoDados::PermiteCancelar() {
    const QVariant v = session_.SelectValue(QStringLiteral(
        "SELECT coalesce(max(cancelar_liquidacao), 0) FROM praxo_rh.funcionario WHERE username = session_user::text"));
    return v.isValid() ? v.toInt() : 0;
}

// Tells whether a setting of the single configuration row is on, which means exactly 1. NULL,
// another number or a missing row reads as off.
bool LiquidacaoDados::Configuracao(const char* coluna) {
    // The column names are this file's own constants, never outside input.
    const QString nome = QString::fromLatin1(coluna);
    // A column name cannot be bound as a parameter and has to be put into the SQL text, so only
    // names on this list get that far. A new setting must be added here, or the call throws.
    static const QStringList conhecidas{QStringLiteral("gera_doc_sequencial_bancario"),
                                        QStringLiteral("utiliza_leitor_cheque"),
                                        QStringLiteral("plano_contas_unificado"),
                                        QStringLiteral("utiliza_empresa_local")};
    if (!conhecidas.contains(nome))
        throw Error(QStringLiteral("Configuração desconhecida: %1").arg(nome));
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT coalesce(%1, 0) FROM praxo.config_praxo WHERE id = 1").arg(nome));
    return v.isValid() && v.toInt() == 1;
}

// Removes the lines of this connection only; other users keep theirs in the same table.
void LiquidacaoDados::LimpaLinhas() {
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid()"));
}

// Turns a visible account code into the account's internal key, kept as text because the SQL casts
// it to numeric. A blank code and "0" mean no account and skip the query. A code found in neither
// the company nor one that lists it as a branch gives the same empty text, since min() over no
// rows is NULL.
QString LiquidacaoDados::resolveConta(const QString& codigo, int empresaLocal) {
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == QLatin1String("0"))
        return {};
    const QVariant v = session_.SelectValue(QStringLiteral(R"SQL(
SELECT min(c.codigo_conta_contabil)::text FROM praxo_fis.conta_contabil c
 WHERE c.conta = :conta
   AND (c.codigo_empresa = :empresa
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))
)SQL"),
                                            {{QStringLiteral("conta"), codigo.trimmed()},
                                             {QStringLiteral("empresa"), empresaLocal}});
    return v.isValid() ? v.toString() : QString();
}

namespace {

// Inserts a line or replaces the one already there. The movement and cheque keys both start as 1,
// and since they are part of the conflict key, a title has one such line per connection.
// GravaMovimento later puts the real movement key in place of the first 1. The statement does not
// set backend_pid: the table has to fill it, and every later read filters by it.
const char* kGravaLinha = R"SQL(
INSERT INTO praxo_fin.work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber,
    conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
    data, conta_acrescimo2, conta_desconto1, conta_desconto2, observacao)
VALUES (1, 1, :titulo, :ca1::numeric, :tipo, :bruto::numeric, :liquido::numeric, :a1::numeric, :a2::numeric,
        :d1::numeric, :d2::numeric, :data, :ca2::numeric, :cd1::numeric, :cd2::numeric, :observacao)
ON CONFLICT (backend_pid, sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber) DO UPDATE
   SET conta_acrescimo1 = EXCLUDED.conta_acrescimo1, codigo_tipo_baixa = EXCLUDED.codigo_tipo_baixa,
       valor_bruto = EXCLUDED.valor_bruto, valor_liquido = EXCLUDED.valor_liquido,
       acrescimo1 = EXCLUDED.acrescimo1, acrescimo2 = EXCLUDED.acrescimo2,
       desconto1 = EXCLUDED.desconto1, desconto2 = EXCLUDED.desconto2, data = EXCLUDED.data,
       conta_acrescimo2 = EXCLUDED.conta_acrescimo2, conta_desconto1 = EXCLUDED.conta_desconto1,
       conta_desconto2 = EXCLUDED.conta_desconto2, observacao = EXCLUDED.observacao
)SQL";

} // namespace

// Writes one line with its note, replacing the line the title already has in this session.
void LiquidacaoDados::AtualizaLinha(const LinhaLiquidacao& l, int empresaLocal) {
    // An account is stored only beside a value. With addition 1 at zero, its code is not even
    // looked up and NULL is written, so Linhas later returns that line with a blank account.
    auto conta = [&](Centavos valor, const QString& codigo) {
        const QString chave = valor == 0 ? QString() : resolveConta(codigo, empresaLocal);
        return chave.isEmpty() ? QVariant() : QVariant(chave);
    };
    session_.Execute(QString::fromUtf8(kGravaLinha),
                     {{QStringLiteral("titulo"), Chave(l.titulo)},
                      {QStringLiteral("ca1"), conta(l.acrescimo1, l.contaCa1)},
                      {QStringLiteral("ca2"), conta(l.acrescimo2, l.contaCa2)},
                      {QStringLiteral("cd1"), conta(l.desconto1, l.contaCd1)},
                      {QStringLiteral("cd2"), conta(l.desconto2, l.contaCd2)},
                      {QStringLiteral("tipo"), l.codigoTipoBaixa},
                      {QStringLiteral("bruto"), TextoSql(l.bruto)},
                      {QStringLiteral("liquido"), TextoSql(l.liquido)},
                      {QStringLiteral("a1"), TextoSql(l.acrescimo1)},
                      {QStringLiteral("a2"), TextoSql(l.acrescimo2)},
                      {QStringLiteral("d1"), TextoSql(l.desconto1)},
                      {QStringLiteral("d2"), TextoSql(l.desconto2)},
                      {QStringLiteral("data"), DataOuNula(l.data)},
                      {QStringLiteral("observacao"), TextoOuNulo(l.observacao)}});
}

// Writes many lines with one INSERT, then writes the lines that have a note again through
// AtualizaLinha, because a comma inside a note would break the comma-separated lists. Both steps
// share one transaction, so lines are never left without their notes. A title may appear only once
// in linhas: PostgreSQL refuses an ON CONFLICT statement that touches the same row twice.
void LiquidacaoDados::GravaLinhas(const std::vector<LinhaLiquidacao>& linhas, int empresaLocal) {
    // Every line in one statement: the columns go as lists, the accounts resolved once each.
    QHash<QString, QString> contas;
    // Applies the same rule as AtualizaLinha, no value no account, but remembers each answer.
    // Fifty lines on the same discount account cost one query instead of fifty. A code that
    // resolves to nothing is remembered too, as an empty text.
    auto conta = [&](Centavos valor, const QString& codigo) -> QString {
        if (valor == 0 || codigo.trimmed().isEmpty())
            return {};
        auto it = contas.find(codigo.trimmed());
        if (it == contas.end())
            it = contas.insert(codigo.trimmed(), resolveConta(codigo, empresaLocal));
        return *it;
    };
    // One list per column, all of the same length: position i in each list belongs to line i. The
    // order of valores must match the order of nomes below, since the index is all that ties a
    // value to its parameter name.
    QStringList colunas[13];
    for (const LinhaLiquidacao& l : linhas) {
        // No value may contain a comma, as it would shift the rest of its column. Keys, ISO dates
        // and amounts with a decimal point meet this.
        const QString valores[13] = {QString::number(l.titulo), conta(l.acrescimo1, l.contaCa1), QString::number(l.codigoTipoBaixa),
                                     TextoSql(l.bruto), TextoSql(l.liquido), TextoSql(l.acrescimo1), TextoSql(l.acrescimo2),
                                     TextoSql(l.desconto1), TextoSql(l.desconto2),
                                     l.data.isValid() ? l.data.toString(Qt::ISODate) : QString(),
                                     conta(l.acrescimo2, l.contaCa2), conta(l.desconto1, l.contaCd1), conta(l.desconto2, l.contaCd2)};
        for (int i = 0; i < 13; ++i)
            colunas[i] << valores[i];
    }
    // Starts after the loop above, so the account lookups are finished before the transaction
    // opens.
    Transaction tx(session_);
    Params p;
    static const char* nomes[13] = {"titulo", "ca1", "tipo", "bruto", "liquido", "a1", "a2", "d1", "d2", "data", "ca2", "cd1", "cd2"};
    // Two lines where only the first has an addition account with key 7 give "7," for ca1, which
    // splits into '7' and ''. The SQL keeps account and date lists as text until nullif has turned
    // the blanks into NULL, as '' cannot be cast to a number or a date. A single line without an
    // account gives an empty array, and unnest fills the gap with NULL.
    for (int i = 0; i < 13; ++i)
        p.Set(QString::fromLatin1(nomes[i]), colunas[i].join(QLatin1Char(',')));
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber,
    conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
    data, conta_acrescimo2, conta_desconto1, conta_desconto2)
SELECT 1, 1, titulo, nullif(ca1, '')::numeric, tipo, bruto, liquido, a1, a2, d1, d2, nullif(data, '')::date,
       nullif(ca2, '')::numeric, nullif(cd1, '')::numeric, nullif(cd2, '')::numeric
  FROM unnest(string_to_array(:titulo, ',')::numeric[], string_to_array(:ca1, ','), string_to_array(:tipo, ',')::numeric[],
              string_to_array(:bruto, ',')::numeric[], string_to_array(:liquido, ',')::numeric[],
              string_to_array(:a1, ',')::numeric[], string_to_array(:a2, ',')::numeric[],
              string_to_array(:d1, ',')::numeric[], string_to_array(:d2, ',')::numeric[], string_to_array(:data, ','),
              string_to_array(:ca2, ','), string_to_array(:cd1, ','), string_to_array(:cd2, ','))
       AS l(titulo, ca1, tipo, bruto, liquido, a1, a2, d1, d2, data, ca2, cd1, cd2)
ON CONFLICT (backend_pid, sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber) DO UPDATE
   SET conta_acrescimo1 = EXCLUDED.conta_acrescimo1, codigo_tipo_baixa = EXCLUDED.codigo_tipo_baixa,
       valor_bruto = EXCLUDED.valor_bruto, valor_liquido = EXCLUDED.valor_liquido,
       acrescimo1 = EXCLUDED.acrescimo1, acrescimo2 = EXCLUDED.acrescimo2,
       desconto1 = EXCLUDED.desconto1, desconto2 = EXCLUDED.desconto2, data = EXCLUDED.data,
       conta_acrescimo2 = EXCLUDED.conta_acrescimo2, conta_desconto1 = EXCLUDED.conta_desconto1,
       conta_desconto2 = EXCLUDED.conta_desconto2
)SQL"),
                     p);
    // Notes are free text: written line by line.
    for (const LinhaLiquidacao& l : linhas)
        if (!l.observacao.isEmpty())
            AtualizaLinha(l, empresaLocal);
    // Reached only when the batch and every note have been written.
    tx.Commit();
}

// Removes one title's line from this session. A title without a line is no error, as the number of
// deleted rows is not looked at.
void LiquidacaoDados::ExcluiLinha(qint64 titulo) {
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid() "
                                    "AND sequencial_titulo_receber = :titulo"),
                     {{QStringLiteral("titulo"), Chave(titulo)}});
}

// Reads the session's lines in title key order, whatever order they were written in. Accounts come
// back as visible codes and not as internal keys, so a line read here can be edited and handed to
// AtualizaLinha again.
std::vector<LinhaLiquidacao> LiquidacaoDados::Linhas() {
    Query q(session_);
    q.SQL = QString::fromUtf8(kLinhas);
    q.Open();
    std::vector<LinhaLiquidacao> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaLiquidacao l;
        l.titulo = Texto(q, "titulo").toLongLong();
        l.bruto = Valor(q, "bruto");
        l.liquido = Valor(q, "liquido");
        l.acrescimo1 = Valor(q, "a1");
        l.acrescimo2 = Valor(q, "a2");
        l.desconto1 = Valor(q, "d1");
        l.desconto2 = Valor(q, "d2");
        l.contaCa1 = Texto(q, "ca1");
        l.contaCa2 = Texto(q, "ca2");
        l.contaCd1 = Texto(q, "cd1");
        l.contaCd2 = Texto(q, "cd2");
        l.codigoTipoBaixa = Texto(q, "tipo").toInt();
        l.data = q.FieldByName(QStringLiteral("data")).AsDate();
        l.observacao = Texto(q, "observacao");
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Sums in the database, over exactly what is stored, and gives 0 when the session has no lines.
// GravaMovimento uses this total as the value of the bank movement.
Centavos LiquidacaoDados::TotalLiquido() {
    return CentavosDeTexto(session_.SelectValue(QStringLiteral(
        "SELECT coalesce(sum(valor_liquido), 0)::text FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid()"))
                               .toString());
}

// The gross counterpart of TotalLiquido: what the lines take off the titles' open values, before
// additions and discounts.
Centavos LiquidacaoDados::TotalBruto() {
    return CentavosDeTexto(session_.SelectValue(QStringLiteral(
        "SELECT coalesce(sum(valor_bruto), 0)::text FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid()"))
                               .toString());
}

namespace {

// Locks every title of the session's lines, in key order; refuses the first one no longer
// open or whose lines settle more than it has open now.
void TravaTitulosDasLinhas(Session& s) {
    // Must run inside the caller's transaction and before its first write. Grouping adds up the
    // lines of one title, so two lines of 60.00 and 40.00 are checked as 100.00 against the open
    // value. The fixed key order keeps two sessions with common titles from each waiting for the
    // other: with titles 5 and 9 in both, both ask for 5 first.
    s.Execute(QStringLiteral("SELECT pkg_liquidacao.trava_titulo(sequencial_titulo_receber, sum(coalesce(valor_bruto, 0))) "
                             "FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid() "
                             "GROUP BY sequencial_titulo_receber ORDER BY sequencial_titulo_receber"));
}

} // namespace

// Settles one title without a bank movement or cheque, copying its work line to
// recebimento_fatura. Only this title is locked and checked, and other lines of the session stay
// untouched.
void LiquidacaoDados::GravaBaixaUnica(qint64 titulo) {
    Transaction tx(session_);
    session_.Execute(QStringLiteral("SELECT pkg_liquidacao.trava_titulo(:titulo, "
                                    "(SELECT coalesce(sum(valor_bruto), 0) FROM praxo_fin.work_recebimento "
                                    "WHERE backend_pid = pg_backend_pid() AND sequencial_titulo_receber = :titulo))"),
                     {{QStringLiteral("titulo"), Chave(titulo)}});
    // Amounts that are NULL in the work line become 0 in the record, while missing accounts stay
    // NULL.
    const qint64 n = session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.recebimento_fatura (sequencial_titulo_receber, conta_acrescimo1, codigo_tipo_baixa, valor_bruto,
    valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data, conta_acrescimo2, conta_desconto1,
    conta_desconto2, observacao)
SELECT sequencial_titulo_receber, conta_acrescimo1, codigo_tipo_baixa, coalesce(valor_bruto, 0),
       coalesce(valor_liquido, 0), coalesce(acrescimo1, 0), coalesce(acrescimo2, 0), coalesce(desconto1, 0),
       coalesce(desconto2, 0), data, conta_acrescimo2, conta_desconto1, conta_desconto2, observacao
  FROM praxo_fin.work_recebimento
 WHERE backend_pid = pg_backend_pid() AND sequencial_titulo_receber = :titulo
)SQL"),
                                      {{QStringLiteral("titulo"), Chave(titulo)}});
    // Exactly one row must have been copied. Zero means the session holds no line for the title,
    // and the exception leaves before the commit, so the settlement is not recorded.
    if (n != 1)
        throw Error(QStringLiteral("Linha de liquidação do título %1 não encontrada !").arg(titulo));
    tx.Commit();
}

// Draws the next key from one of the known sequences; any other name throws. PostgreSQL does not
// take back a drawn number on rollback, so a failed save leaves a gap and callers must not expect
// consecutive keys.
qint64 LiquidacaoDados::ProximaChave(const char* sequencia) {
    static const QStringList conhecidas{QStringLiteral("praxo_fin.sq_movimento_bancario"),
                                        QStringLiteral("praxo_fin.sq_cheque_pre"),
                                        QStringLiteral("praxo_fin.sq_titulo_receber"),
                                        QStringLiteral("praxo_fin.sq_conversao_titulo_receber")};
    const QString nome = QString::fromLatin1(sequencia);
    if (!conhecidas.contains(nome))
        throw Error(QStringLiteral("Sequência desconhecida: %1").arg(nome));
    return session_.SelectOne(QStringLiteral("SELECT nextval(:s::regclass)::text"), {{QStringLiteral("s"), nome}})
        .toString()
        .toLongLong();
}

// Tells whether the account already has a movement with this document and kind. Both sides are
// trimmed, so padding in stored values does not hide a match; the same document under another kind
// or in another account does not count.
bool LiquidacaoDados::DocumentoExiste(qint64 conta, const QString& documento, const QString& especie) {
    return session_
        .SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.movimento_bancario WHERE sequencial_conta_corrente = :conta "
                                    "AND btrim(documento) = :documento AND btrim(codigo_especie_movimento) = :especie LIMIT 1"),
                     {{QStringLiteral("conta"), Chave(conta)},
                      {QStringLiteral("documento"), documento.trimmed()},
                      {QStringLiteral("especie"), especie.trimmed()}})
        .isValid();
}

// Settles all lines of the session through one bank movement and returns its key. The steps depend
// on each other: lock the titles, choose the key, insert the movement, stamp the key on the lines,
// copy the lines to receipts, then update the titles. All of it is one transaction, so a failure
// at any step keeps the movement from standing without its receipts.
qint64 LiquidacaoDados::GravaMovimento(const Movimento& m, bool numeracaoSequencial) {
    Transaction tx(session_);
    TravaTitulosDasLinhas(session_);
    // The caller's number is used only when sequential numbering is on and the number is positive:
    // on with 4821 gives 4821, while on with 0, or off with any number, draws from the sequence.
    const qint64 chave =
        numeracaoSequencial && m.sequencial > 0 ? m.sequencial : ProximaChave("praxo_fin.sq_movimento_bancario");
    // The movement's value is the sum of the net values of the lines, read after the locks and in
    // the same transaction as the receipts. The movement and its receipts therefore add up to the
    // same amount.
    const QString total = TextoSql(TotalLiquido());
    // The movement belongs to the company of the last line's title.
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
    origem, codigo_historico, codigo_especie_movimento, documento, data, valor)
SELECT :chave, :conta,
       (SELECT t.codigo_empresa FROM praxo_fin.work_recebimento w
          JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = w.sequencial_titulo_receber
         WHERE w.backend_pid = pg_backend_pid() ORDER BY w.sequencial_titulo_receber DESC LIMIT 1),
       'R', :historico, :especie, :documento, :data, :valor::numeric
)SQL"),
                     {{QStringLiteral("chave"), Chave(chave)},
                      {QStringLiteral("conta"), Chave(m.contaCorrente)},
                      {QStringLiteral("historico"), m.codigoHistorico},
                      {QStringLiteral("especie"), m.especie.trimmed()},
                      {QStringLiteral("documento"), m.documento.trimmed()},
                      {QStringLiteral("data"), m.data},
                      {QStringLiteral("valor"), total}});
    // Puts the movement's key on the lines in place of the initial 1. The copy below selects by
    // this key, so without the update it would find no lines. The date is overwritten too: every
    // receipt carries the movement's date, whatever date its line had.
    session_.Execute(QStringLiteral("UPDATE praxo_fin.work_recebimento SET sequencial_movimento_bancario = :chave, "
                                    "data = :data WHERE backend_pid = pg_backend_pid()"),
                     {{QStringLiteral("chave"), Chave(chave)}, {QStringLiteral("data"), m.data}});
    // Creates one receipt per line, numbered in title key order and signed with the database
    // login. NULL amounts become 0.
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_movimento_bancario,
    sequencial_titulo_receber, conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1,
    acrescimo2, desconto1, desconto2, data, conta_acrescimo2, conta_desconto1, conta_desconto2, usuario)
SELECT nextval('praxo_fin.sq_recebimento_titulo'), sequencial_movimento_bancario, sequencial_titulo_receber,
       conta_acrescimo1, codigo_tipo_baixa, coalesce(valor_bruto, 0), coalesce(valor_liquido, 0),
       coalesce(acrescimo1, 0), coalesce(acrescimo2, 0), coalesce(desconto1, 0), coalesce(desconto2, 0), data,
       conta_acrescimo2, conta_desconto1, conta_desconto2, session_user
  FROM praxo_fin.work_recebimento
 WHERE backend_pid = pg_backend_pid() AND sequencial_movimento_bancario = :chave
 ORDER BY sequencial_titulo_receber
)SQL"),
                     {{QStringLiteral("chave"), Chave(chave)}});
    // Runs after the receipts are inserted, so that they are already there within the transaction
    // when each title is brought up to date.
    session_.Execute(QStringLiteral("SELECT pkg_liquidacao.reflete_titulo(sequencial_titulo_receber) "
                                    "FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid()"));
    tx.Commit();
    return chave;
}

// Settles the session's lines with one or more cheques. It stores the cheques, creates one receipt
// per line and links each receipt to each cheque. The date given here belongs to the cheques; the
// receipts keep the dates of their lines. The company given is stored both as company and as local
// company of each cheque.
void LiquidacaoDados::GravaCheques(const std::vector<Cheque>& cheques, const QDate& data, int empresaLocal,
                                   int tipoBaixa) {
    Transaction tx(session_);
    TravaTitulosDasLinhas(session_);
    // Collects the new cheque keys, which the link step at the end needs.
    std::vector<qint64> chaves;
    for (const Cheque& c : cheques) {
        // The key is drawn before the insert and not inside it, so it is known here for the links.
        // The insert itself looks up the branch by bank and branch code, taking the lowest key,
        // and leaves it NULL when that branch is not registered.
        const qint64 chave = ProximaChave("praxo_fin.sq_cheque_pre");
        chaves.push_back(chave);
        session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, codigo_empenho, codigo_tipo_baixa, codigo_banco,
    codigo_agencia, numero_conta, numero_cheque, tipo_pessoa, valor, data, vencimento_original, vencimento,
    numero_cobranca, acrescimo, desconto, codigo_empresa, sequencial_agencia, portador, codigo_representante,
    codigo_empresa_local, sequencial_conta_corrente, sequencial_especie_titulo, codigo_barra)
VALUES (:chave, :cliente, :empenho, :tipo, praxo.texto_para_numero(:banco), :agencia::varchar, :conta, :cheque, 'F',
        :valor::numeric, :data, :vencimento_original, :vencimento, 0, 0, 0, :empresa,
        (SELECT min(a.sequencial_agencia) FROM praxo_fin.agencia a
          WHERE a.codigo_banco = praxo.texto_para_numero(:banco) AND a.codigo_agencia = :agencia::varchar),
        :portador, :representante, :empresa, :conta_corrente,
        (SELECT e.sequencial_especie_titulo FROM praxo_fin.especie_titulo e WHERE e.codigo_especie = :especie),
        :codigo_barra)
)SQL"),
                         {{QStringLiteral("chave"), Chave(chave)},
                          {QStringLiteral("cliente"), NuloSeZero(c.codigoCliente)},
                          {QStringLiteral("empenho"), TextoOuNulo(c.codigoEmpenho)},
                          {QStringLiteral("tipo"), tipoBaixa},
                          {QStringLiteral("banco"), c.codigoBanco.trimmed()},
                          {QStringLiteral("agencia"), c.codigoAgencia.trimmed()},
                          {QStringLiteral("conta"), TextoOuNulo(c.numeroConta)},
                          {QStringLiteral("cheque"), TextoOuNulo(c.numeroCheque)},
                          {QStringLiteral("valor"), TextoSql(c.valor)},
                          {QStringLiteral("data"), data},
                          {QStringLiteral("vencimento_original"), DataOuNula(c.vencimentoOriginal)},
                          {QStringLiteral("vencimento"), DataOuNula(c.vencimento)},
                          {QStringLiteral("empresa"), empresaLocal},
                          {QStringLiteral("portador"), TextoOuNulo(c.portador)},
                          {QStringLiteral("representante"), NuloSeZero(c.codigoRepresentante)},
                          {QStringLiteral("conta_corrente"), NuloSeZero(c.contaCorrente)},
                          {QStringLiteral("especie"), c.codigoEspecie.trimmed()},
                          {QStringLiteral("codigo_barra"), TextoOuNulo(c.codigoBarra)}});
    }
    // One receipt per line, linked to every cheque.
    session_.Execute(QStringLiteral(R"SQL(
CREATE TEMP TABLE IF NOT EXISTS recebimento_cheque_novo (id bigint, titulo bigint) ON COMMIT DROP
)SQL"));
    // The temporary table lives until the transaction ends, and CREATE ... IF NOT EXISTS keeps one
    // that is already there. Emptying it stops receipts from an earlier call in the same outer
    // transaction from being linked to these cheques.
    session_.Execute(QStringLiteral("DELETE FROM recebimento_cheque_novo"));
    // The receipt keys are born inside the INSERT, so RETURNING passes them to the temporary table
    // for the link step. Missing accounts are stored as 0 here, while the receipts of
    // GravaMovimento keep them NULL.
    session_.Execute(QStringLiteral(R"SQL(
WITH novos AS (
  INSERT INTO praxo_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,
      conta_acrescimo1, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
      data, conta_acrescimo2, conta_desconto1, conta_desconto2)
  SELECT nextval('praxo_fin.sq_recebimento_titulo_cheque'), sequencial_titulo_receber, coalesce(conta_acrescimo1, 0),
         codigo_tipo_baixa, coalesce(valor_bruto, 0), coalesce(valor_liquido, 0), coalesce(acrescimo1, 0),
         coalesce(acrescimo2, 0), coalesce(desconto1, 0), coalesce(desconto2, 0), data,
         coalesce(conta_acrescimo2, 0), coalesce(conta_desconto1, 0), coalesce(conta_desconto2, 0)
    FROM praxo_fin.work_recebimento
   WHERE backend_pid = pg_backend_pid()
   ORDER BY sequencial_titulo_receber
  RETURNING id_recebimento_titulo_cheque, sequencial_titulo_receber)
INSERT INTO recebimento_cheque_novo SELECT * FROM novos
)SQL"));
    // Pairs every receipt with every cheque: two lines paid with three cheques give six links. The
    // amounts are not divided among the cheques, so a link says only that both belong to the same
    // settlement.
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.link_recebimento_cheque (id_link_recebimento_cheque, id_recebimento_titulo_cheque, sequencial_cheque_pre)
SELECT nextval('praxo_fin.sq_link_recebimento_cheque'), r.id, c.chave
  FROM recebimento_cheque_novo r
 CROSS JOIN unnest(string_to_array(:cheques, ',')::bigint[]) c(chave)
)SQL"),
                     {{QStringLiteral("cheques"), ListaChaves(chaves)}});
    tx.Commit();
}

// Replaces the session's titles with new ones and records which became which. It creates the new
// titles, then a conversion record, then one item per old title and one per new title, and returns
// the conversion's key. Two lines turned into three titles give five items.
qint64 LiquidacaoDados::GravaConversao(const std::vector<NovoTitulo>& novos, const QDate& data, qint64 codigoCliente) {
    Transaction tx(session_);
    TravaTitulosDasLinhas(session_);
    // Each new title must arrive with its key already set, because the key is inserted as given
    // and used again for the items below. Fine, interest, discount, rebate and expenses all start
    // at zero.
    for (const NovoTitulo& n : novos) {
        session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_representante, codigo_empenho, data_emissao,
    data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto, abatimento, despesas, origem,
    manual, codigo_indice, id_especie_cobranca, codigo_banco, numero_titulo_banco, observacao)
VALUES (:chave, :empresa, :local, :numero,
        (SELECT e.sequencial_especie_titulo FROM praxo_fin.especie_titulo e WHERE e.codigo_especie = :especie),
        :cliente, :representante, :empenho, :emissao, :vencimento_original, :vencimento, :valor::numeric,
        0, 0, 0, 0, 0, 'D', 1, :indice, :especie_cobranca, :banco, '.', :observacao)
)SQL"),
                         {{QStringLiteral("chave"), Chave(n.sequencial)},
                          {QStringLiteral("empresa"), n.codigoEmpresa},
                          {QStringLiteral("local"), n.codigoEmpresaLocal},
                          {QStringLiteral("numero"), n.NumeroTitulo()},
                          {QStringLiteral("especie"), n.codigoEspecie.trimmed()},
                          {QStringLiteral("cliente"), NuloSeZero(n.codigoCliente)},
                          {QStringLiteral("representante"), NuloSeZero(n.codigoRepresentante)},
                          {QStringLiteral("empenho"), TextoOuNulo(n.codigoEmpenho)},
                          {QStringLiteral("emissao"), DataOuNula(n.emissao)},
                          {QStringLiteral("vencimento_original"), DataOuNula(n.vencimentoOriginal)},
                          {QStringLiteral("vencimento"), n.vencimento},
                          {QStringLiteral("valor"), TextoSql(n.valor)},
                          {QStringLiteral("indice"), n.codigoIndice == 0 ? QVariant() : QVariant(n.codigoIndice)},
                          {QStringLiteral("especie_cobranca"), NuloSeZero(n.idEspecieCobranca)},
                          {QStringLiteral("banco"), n.codigoBanco == 0 ? QVariant() : QVariant(n.codigoBanco)},
                          {QStringLiteral("observacao"), TextoOuNulo(n.observacao)}});
    }
    // One conversion record ties both sides together; a client of 0 is stored as NULL.
    const qint64 conversao = ProximaChave("praxo_fin.sq_conversao_titulo_receber");
    session_.Execute(QStringLiteral("INSERT INTO praxo_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente) "
                                    "VALUES (:chave, :data, :cliente)"),
                     {{QStringLiteral("chave"), Chave(conversao)},
                      {QStringLiteral("data"), data},
                      {QStringLiteral("cliente"), NuloSeZero(codigoCliente)}});
    // The origin side: one item per work line, with only the origin title filled in.
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem)
SELECT nextval('praxo_fin.sq_item_conversao_receber'), :chave, sequencial_titulo_receber
  FROM praxo_fin.work_recebimento WHERE backend_pid = pg_backend_pid() ORDER BY sequencial_titulo_receber
)SQL"),
                     {{QStringLiteral("chave"), Chave(conversao)}});
    // The keys are gathered in the order of novos, and the insert below numbers its items in that
    // same order through WITH ORDINALITY.
    std::vector<qint64> chaves;
    for (const NovoTitulo& n : novos)
        chaves.push_back(n.sequencial);
    // The destination side: the same table and conversion key, with only the destination title
    // filled in. Which of the two title columns is set tells old from new.
    session_.Execute(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_destino)
SELECT nextval('praxo_fin.sq_item_conversao_receber'), :chave, d.chave
  FROM unnest(string_to_array(:novos, ',')::bigint[]) WITH ORDINALITY d(chave, ordem) ORDER BY d.ordem
)SQL"),
                     {{QStringLiteral("chave"), Chave(conversao)}, {QStringLiteral("novos"), ListaChaves(chaves)}});
    tx.Commit();
    return conversao;
}

} // namespace praxo::liquidacao
