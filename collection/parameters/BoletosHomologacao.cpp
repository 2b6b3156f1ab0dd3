/*
 * Finds, lists, issues, registers, prints and deletes the test titles of one parameter row. A
 * single SQL fragment picks the titles by company, collection kind and account, and it serves both
 * the grid's list and the key lists, so the two agree on what a test title is. Each web service
 * step first writes the titles' keys to praxo.clausula_in under a number and then opens a query
 * that reads that same number. The own engine's issue goes through the issuing form instead, and
 * the deletion through a stored procedure.
 */
#include "BoletosHomologacao.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"

#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/DisplayFormat.h"
#include "platform/Settings.h"

namespace praxo::parametros {

namespace {

// The company's titles of the row's kind on the account, directly or as its correspondent.
const char* kTitulosTeste = R"SQL(FROM praxo_fin.titulo_receber t
 WHERE t.homologacao = 1 AND t.codigo_empresa = :EMPRESA AND t.id_especie_cobranca = :ESPECIE
   AND COALESCE(t.seq_conta_correspondente, t.sequencial_conta_corrente) = :CONTA)SQL";

// Binds the three names kTitulosTeste uses, so every statement built on that fragment can start
// from this set. CONTA is compared with the correspondent account first: a title on account 12
// with correspondent 30 is found for 30, not for 12.
Params parametros(const ContaHomologacao& c) {
    return {{QStringLiteral("EMPRESA"), c.empresa}, {QStringLiteral("ESPECIE"), c.especie}, {QStringLiteral("CONTA"), c.conta}};
}

// The registration rows of the titles of key list 66: the columns the boleto body maps,
// with the value of the title (value option 0) and today as the base date, and the test
// constants the service requires that a test title does not carry.
const char* kSqlPlugBoleto = R"SQL(SELECT t.sequencial_titulo_receber, t.numero_titulo_banco, t.numero_titulo, t.valor,
       to_char(t.data_emissao, 'DD/MM/YYYY') AS data_emissao, to_char(t.data_vencimento, 'DD/MM/YYYY') AS data_vencimento,
       b.local_pagamento, c.sequencial_conta_corrente AS seq_conta_corrente_default,
       CAST(c.numero_conta AS text) AS conta_corrente_default, c.digito AS digito_conta_corrente_default,
       CAST(t.id_especie_cobranca AS text) AS id_especie_cobranca, CAST(t.codigo_banco AS text) AS codigo_banco,
       cl.razao_social AS nome_cliente, cl.cgc AS cnpj_cliente,
       COALESCE(NULLIF(trim(e.email), ''), :EMAIL_PADRAO) AS email_financeiro,
       '6010' AS endereco_numero_plugboleto, cl.bairro, cl.cep, cl.cidade, cl.complemento AS complemento_cedente,
       cl.endereco, cl.uf, 'Brasil' AS sacadoenderecopais, :TELEFONE AS sacadotelefone, :CELULAR AS sacadocelular,
       c.aceite_cobranca, '01' AS titulodocespecie, '0' AS titulocodigomulta, '01' AS titulocodprotesto,
       to_char(t.data_desconto, 'DD/MM/YYYY') AS data_desconto, t.desconto, t.multa,
       p.dias_protesto, round(t.valor * COALESCE(t.multa, 0) / 100, 2) AS valor_multa,
       t.abatimento AS desconto_abatimento
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente
  JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
  LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente
  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa_local
  LEFT JOIN praxo_fin.parametros_cobranca p ON p.sequencial_conta_corrente = COALESCE(t.seq_conta_correspondente,
       t.sequencial_conta_corrente) AND p.id_especie_cobranca = t.id_especie_cobranca
 WHERE t.sequencial_titulo_receber IN (SELECT numero FROM praxo.clausula_in WHERE chave = 66)
 ORDER BY t.sequencial_titulo_receber)SQL";

// The boleto observation in force for the title's account: the account's own when it uses
// one, else its bank's.
const char* kSqlObsBanco = R"SQL(SELECT CASE WHEN c.utiliza_observacao_boleto = 1 THEN c.observacao_boleto
            ELSE b.observacao_boleto END AS observacao_boleto
  FROM praxo_fin.conta_corrente c
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco
 WHERE c.sequencial_conta_corrente = :SEQ_CONTA_CORRENTE_DEFAULT)SQL";

// The literal 55 must stay the number ImprimeBoletosPlugBoletoHomologacao passes to
// ListaTitulosTeste; with another number the query would read some other list's keys.
const char* kSqlSolicita = R"SQL(SELECT t.sequencial_titulo_receber, t.valor, t.id_integracao_plugboleto, c.tipo_impressao_plugboleto
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente
 WHERE t.sequencial_titulo_receber IN (SELECT numero FROM praxo.clausula_in WHERE chave = 55)
 ORDER BY t.sequencial_titulo_receber)SQL";

} // namespace

// The fragment starts at FROM and ends without a space, so the text before it has to end with one
// and the ORDER BY has to begin with one.
void AbreBoletosHomolog(Session& s, Dataset& lista, const ContaHomologacao& c) {
    s.Select(lista,
             QStringLiteral("SELECT t.codigo_empresa, t.sequencial_titulo_receber, t.id_especie_cobranca, t.numero_titulo, "
                            "t.codigo_cliente, t.data_vencimento, t.valor, t.data_emissao, t.usuario_criacao, "
                            "t.id_integracao_plugboleto ") +
                 QString::fromLatin1(kTitulosTeste) + QStringLiteral(" ORDER BY t.numero_titulo"),
             parametros(c));
    // The captions hold accented letters and are read as UTF-8, while the column names are plain
    // ASCII. Only VALOR gets a mask; the other columns pass an empty one.
    static const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},    {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"ID_ESPECIE_COBRANCA", "Esp"},
        {"NUMERO_TITULO", "Número"},      {"CODIGO_CLIENTE", "Favorecido"},        {"DATA_VENCIMENTO", "Vencimento"},
        {"VALOR", "Valor"},               {"DATA_EMISSAO", "Criação"},             {"USUARIO_CRIACAO", "Usuário"}};
    for (const auto& [coluna, rotulo] : colunas)
        SetColumnLook(lista, QString::fromLatin1(coluna),
                      {QString::fromUtf8(rotulo), QByteArray(coluna) == "VALOR" ? QString::fromLatin1(AmountMask) : QString(), {}});
}

// Clearing comes first because the insert only adds rows: keys left from an earlier run would
// otherwise be registered or printed along with this row's titles. When no title matches, the list
// simply stays empty.
void ListaTitulosTeste(Session& s, int chave, const ContaHomologacao& c) {
    LimpaClausulaIn(s, chave);
    Params p = parametros(c);
    p.Set(QStringLiteral("CHAVE"), chave);
    s.Execute(QStringLiteral("INSERT INTO praxo.clausula_in (chave, numero) SELECT :CHAVE, t.sequencial_titulo_receber ") +
                  QString::fromLatin1(kTitulosTeste),
              p);
}

// Looks up the account that holds the titles before calling the procedure: account 12 with
// correspondent 30 deletes on 30, without a correspondent on 12. If the lookup yields no value,
// the given account is used as it is.
void ExcluiTitulosHomologacao(Session& s, qint64 conta, const QVariant& especie) {
    const QVariant titulos = s.SelectValue(QStringLiteral("SELECT COALESCE(seq_conta_correspondente, sequencial_conta_corrente) "
                                                          "FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :c"),
                                           {{QStringLiteral("c"), conta}});
    s.Execute(QStringLiteral("CALL pkg_parametros_cobranca.excluititulohomolog(:c, :e)"),
              {{QStringLiteral("c"), titulos.isNull() ? QVariant(conta) : titulos}, {QStringLiteral("e"), especie}});
}

// A row in titulo_receber_boleto is not enough: one whose file name is null or empty does not
// count.
bool BoletoGerado(Session& s, qint64 titulo) {
    return s.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :T "
                                        "AND COALESCE(nome_arquivo, '') <> ''"),
                         {{QStringLiteral("T"), titulo}})
               .toLongLong() > 0;
}

// Key list 10 is not filled here, unlike the lists of the two web service steps below, so the
// caller has to fill it beforehand.
void EmiteBoletosProprios(Session& s, int empresa) {
    boleto::TF_eDocImpressaoBoleto form(s);
    form.Empresa = empresa;
    // The test boletos go through the homologation check, which stamps the settings they were
    // issued with as the key every later boleto of the account is compared with.
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    form.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, LocalNow().date(), QStringLiteral("Boleto p/ Homologação"), false,
                     true, false);
}

// The list must be written before the query opens, since the query finds its titles only through
// key list 66.
void RegistraBoletosPlugBoleto(Session& s, const ContaHomologacao& c) {
    ListaTitulosTeste(s, 66, c);
    Query linhas(s, QStringLiteral("Q_PlugBoleto"));
    // The SQL also works out the fine amount: a title of 250.00 with a multa of 2 gives
    // round(250.00 * 2 / 100, 2) = 5.00, and a null multa gives 0. A title without a client row
    // still comes through, with null client columns.
    linhas.SQL = QString::fromLatin1(kSqlPlugBoleto);
    // The e-mail only steps in when the title's local company has none or a blank one; the two
    // phone settings below go on every row.
    linhas.ParamByName(QStringLiteral("EMAIL_PADRAO"), Setting(QStringLiteral("WS_HOMOLOG_EMAIL"), QStringLiteral("homologacao@example.com")));
    linhas.ParamByName(QStringLiteral("TELEFONE"), Setting(QStringLiteral("WS_HOMOLOG_TELEFONE"), QStringLiteral("1130000000")));
    linhas.ParamByName(QStringLiteral("CELULAR"), Setting(QStringLiteral("WS_HOMOLOG_CELULAR"), QStringLiteral("11900000000")));
    linhas.Open();
    // This query is handed over unopened, with its account parameter still unbound. The parameter
    // has the same name as the column seq_conta_corrente_default of the title rows.
    Query observacao(s, QStringLiteral("Q_Obs_Banco"));
    observacao.SQL = QString::fromLatin1(kSqlObsBanco);
    enviaBoletosPlugBoleto(ConexoesPlugBoleto{s}, linhas, ObservacaoDaQuery(observacao), nullptr);
}

// The integration ids come from the titles themselves, so they must already be stored there when
// the query opens; registration therefore has to run first.
void ImprimeBoletosPlugBoletoHomologacao(Session& s, const ContaHomologacao& c, const QString& pasta) {
    ListaTitulosTeste(s, 55, c);
    Query linhas(s, QStringLiteral("Q_SolicitaPlugBoleto"));
    linhas.SQL = QString::fromLatin1(kSqlSolicita);
    linhas.Open();
    // Both service calls work on the same opened rows, first the print and then the single PDF
    // that goes to the folder.
    imprimeBoletosPlugBoleto(ConexoesPlugBoleto{s}, linhas, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                             QString());
    solicitaPdfBoletos(ConexoesPlugBoleto{s}, linhas, QString(), pasta, nullptr);
}

} // namespace praxo::parametros
