/*
 * Supplies the payment generators with a form whose queries run on the host's session. The
 * constructors give each query its statement and a fetch function, and nothing is read until a
 * query is opened. Prepara then opens the pending payments, stands on the chosen one, opens its
 * account parameters and takes the bank's generator name from that row. The item, number and batch
 * queries are left closed there. UsaLeiaute works on the row Prepara found, so it must come after
 * it.
 */
#include "HostPaymentForm.h"

#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/Field.h"

namespace praxo::host {
namespace {

using pagamento::PaymentQuery;

// The query runs its own statement text, which the generators may change, with the
// parameters it names.
void bind(PaymentQuery& query, Session& session, const QString& sql) {
    // The fetch function reads the SQL from the query it is handed at each opening, so a text
    // changed after binding is the one that runs. Only the parameters named in that text are
    // passed on, and others set on the query are left out. The session is held by pointer and must
    // outlive the query.
    query.SQL = sql;
    Session* s = &session;
    query.Fetch = [s](PaymentQuery& self) {
        const Params params = self.Parameters.Only(TranslateNamedParameters(self.SQL).names);
        PgResult result = s->Run(self.SQL, params);
        LoadResult(self, result);
    };
}

const QString kPagamento = QStringLiteral(
    "SELECT /*PRG# 3613*/ V.*,\n"
    "       TO_CHAR(V.Data_Pagamento,'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO\n"
    "  FROM PRAXO_FIN.V_Pagamento_Eletronico V\n"
    " WHERE (V.Situacao = :situacao)\n"
    "   AND (V.Tipo = 'E')\n"
    "   AND V.codigo_empresa = :empresa\n"
    " ORDER BY V.sequencial_pagamento");

// One row of company, account, branch and bank data for the payment. For the _hsbc and _brasil
// columns a check digit longer than one character is split: account 1234 with digit "56" gives
// account "12345" and digit "6", while a single digit leaves the account as it is. The postal code
// "01310-100" becomes "01310" and "100". For codigo_convenio_santander, bank 33, branch "1234" and
// identification "567" give "033", "1234" and "000000000567" joined. The joins are inner, so an
// account without a parameter row yields nothing.
const QString kParametro = QStringLiteral(
    "SELECT pp.quantidade_aprovacao, pp.codigo_tipo_baixa, pp.sequencial_conta_corrente, pp.codigo_especie_movimento,\n"
    "       pp.codigo_historico_bancario, pp.diretorio_arquivo_remessa, pp.diretorio_arquivo_retorno,\n"
    "       p.numero_pagamento, pp.sequencial_paga_eletronico, e.razao_social AS razao_social_empresa,\n"
    "       b.codigo_banco, b.nome AS banco, a.codigo_agencia, a.digito AS digito_agencia, a.nome AS agencia,\n"
    "       a.cidade AS endereco_agencia, c.numero_conta,\n"
    "       c.numero_conta || CASE WHEN length(c.digito) > 1 THEN left(c.digito, length(c.digito) - 1) ELSE '' END\n"
    "         AS numero_conta_hsbc,\n"
    "       c.numero_conta || CASE WHEN length(c.digito) > 1 THEN left(c.digito, length(c.digito) - 1) ELSE '' END\n"
    "         AS numero_conta_brasil,\n"
    "       c.digito AS digito_conta, right(c.digito, 1) AS digito_conta_hsbc, right(c.digito, 1) AS digito_conta_brasil,\n"
    "       c.nome AS nome_conta, c.identificacao_empresa, c.codigo_convenio_pagfor AS codigo_convenio_pagamento,\n"
    "       c.conta_complementar,\n"
    "       CASE WHEN e.tipo_pessoa = 'J' THEN '02' ELSE '01' END AS tipo_inscricao_empresa,\n"
    "       coalesce(c.cnpj, e.cnpj) AS cnpj_empresa,\n"
    "       e.endereco || coalesce(' ' || e.numero, '') AS endereco, e.cidade,\n"
    "       left(replace(e.cep, '-', ''), 5) AS cep, substr(replace(e.cep, '-', ''), 6, 3) AS complemento_cep, e.uf,\n"
    "       lpad(left(b.codigo_banco::text, 3), 3, '0') || left(a.codigo_agencia, 5) ||\n"
    "         lpad(coalesce(c.identificacao_empresa, ''), 12, '0') AS codigo_convenio_santander,\n"
    "       b.versao_leiaute_arquivo_pagfor, b.densidade_gravacao_pagfor\n"
    "  FROM praxo_fin.pagamento_eletronico p\n"
    "  JOIN praxo_fin.parametro_pagamento_eletronico pp ON pp.sequencial_conta_corrente = p.sequencial_conta_corrente\n"
    "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = p.sequencial_conta_corrente\n"
    "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\n"
    "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
    "  JOIN praxo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa\n"
    " WHERE p.sequencial_pagamento = :pagamento");

// The next file number of a payment date, taken from the last two characters of the names already
// used: a highest ending of "07" gives 8. The pattern keeps out names that do not end in two
// digits, which the integer cast would fail on. With no name left, max is null and the answer is
// 0.
const QString kRemessa = QStringLiteral(
    "select /*PRG# 3613*/\n"
    "       coalesce(max(right(nome_arquivo, 2)::integer) + 1, 0) remessa\n"
    "  from praxo_fin.pagamento_eletronico\n"
    " where data_pagamento = :data\n"
    "   and nome_arquivo ~ '[0-9][0-9]$'");

// One row per distinct pair of finalidade_doc and modalidade_pagamento, numbered from 1, with the
// number of batches repeated on each row. Three distinct pairs give batches 1, 2 and 3, each with
// qtde_lotes 3. Items without a finalidade_doc belong to no batch.
const QString kLote = QStringLiteral(
    "SELECT row_number() OVER (ORDER BY l.finalidade_doc, l.modalidade_pagamento) AS numero_lote,\n"
    "       count(*) OVER () AS qtde_lotes, l.finalidade_doc, l.modalidade_pagamento\n"
    "  FROM (SELECT DISTINCT finalidade_doc, modalidade_pagamento\n"
    "          FROM praxo_fin.v_item_pagamento_arquivo\n"
    "         WHERE sequencial_pagamento = :SEQUENCIAL_PAGAMENTO AND finalidade_doc IS NOT NULL) l\n"
    " ORDER BY 1");

} // namespace

// The window functions repeat the payment's item count and gross total on each item row, so a
// reader has them from the first row. VALOR_MORA is days late times the daily charge: 3 days at
// 2.50 give 7.50, and zero, negative or null days give 0. VALOR_TOTAL sums VALOR_BRUTO alone,
// without that charge.
QString HostPaymentForm::SqlArquivo() {
    return QStringLiteral(
        "SELECT V.*,\n"
        "       CASE WHEN V.DIAS_ATRASO > 0 THEN V.DIAS_ATRASO * V.MORA_DIARIA ELSE 0 END AS VALOR_MORA,\n"
        "       COUNT(*) OVER () AS QTD_PAGAMENTOS,\n"
        "       SUM(V.VALOR_BRUTO) OVER () AS VALOR_TOTAL\n"
        "  FROM (SELECT I.* FROM PRAXO_FIN.V_ITEM_PAGAMENTO_ARQUIVO I\n"
        "         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
        "         ORDER BY I.TIPO, I.SEQUENCIAL_ITEM_PAGAMENTO) V");
}

HostPaymentForm::HostPaymentForm(Session& session) : session_(&session) {
    bind(Q_Pagamento, session, kPagamento);
    bind(Q_Parametro, session, kParametro);
    bind(Q_Arquivo, session, SqlArquivo());
    bind(Q_Remessa, session, kRemessa);
    bind(Q_Lote, session, kLote);
    // The same item statement is also kept as text on the form, apart from the query's own SQL,
    // which may be changed.
    SQLArquivo = SqlArquivo();
}

void HostPaymentForm::Prepara(int empresa, qlonglong pagamento) {
    Q_Pagamento.ParamByName(QStringLiteral("situacao"), QStringLiteral("A"));
    Q_Pagamento.ParamByName(QStringLiteral("empresa"), empresa);
    Q_Pagamento.Open();
    // Locate also leaves the query on the payment's row, and the fields read below and in
    // UsaLeiaute come from there. A payment in another situation, of another type or of another
    // company is not in the result, so it is refused here.
    if (!Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento))
        throw Error(QStringLiteral("O pagamento %1 não é um pagamento eletrônico da empresa %2 a enviar.")
                        .arg(pagamento)
                        .arg(empresa));
    Q_Parametro.ParamByName(QStringLiteral("pagamento"), pagamento);
    Q_Parametro.Open();
    // Trimmed so that a name of blanks counts as none and is refused below.
    gerador_ = Q_Pagamento.FieldByName(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO")).AsString().trimmed();
    if (gerador_.isEmpty())
        throw Error(QStringLiteral("O banco %1 do pagamento %2 não tem gerador de pagamento eletrônico.")
                        .arg(Q_Pagamento.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger())
                        .arg(pagamento));
}

void HostPaymentForm::UsaLeiaute(const QString& leiaute) {
    Q_Pagamento.Edit();
    Q_Pagamento.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).SetAsString(leiaute);
    Q_Pagamento.Post();
}

HostPaymentDialog::HostPaymentDialog(Session& session) {
    // Only the statement is set here; codigo_banco must be given before the query is opened.
    bind(Q_Banco, session,
         QStringLiteral("SELECT trim(remessa_pagamento_eletronico) AS remessa_pagamento_eletronico"
                        "  FROM praxo_fin.banco WHERE codigo_banco = :codigo_banco"));
}

} // namespace praxo::host
