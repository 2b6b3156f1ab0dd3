/*
 * Settles the lines of a homologation's test return against the titles of one account. The run
 * reads the company's rules once, then walks the lines in file order, passing over those already
 * settled and handing the others to a per-line step with its own transaction. That step finds the
 * title, computes and stores the amounts, decides which records the settlement should insert and
 * runs the settlement statement. A refused line is counted and reported while the run goes on, but
 * an instruction complement that does not fit stops it. The return is marked as processed only
 * when no line was inconsistent.
 */
#include "ProcessamentoHomologacao.h"
#include "collection/returns/ComplementoInstrucao.h"
#include "collection/returns/ProcessamentoRetorno.h"

#include "RetornoHomologacao.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QDate>

namespace praxo::parametros {

namespace {

// All line columns are selected because the processing reads them by name. The subquery adds the
// complement kind of the line's occurrence code, null when no instruction has that code. The key
// breaks ties between equal line numbers, so that the order is the same on each run.
const char* kLinhas = R"SQL(SELECT a.*, (SELECT ic.tipo_complemento FROM praxo_fin.instrucao_cobranca ic
                 WHERE ic.codigo_instrucao_cobranca = a.codigo_ocorrencia) AS tipo_complemento
  FROM praxo_fin.arquivo_retorno a
 WHERE a.sequencial_retorno = :RETORNO
 ORDER BY a.linha, a.id_arquivo_retorno)SQL";

// The title of the line, only among the titles of the account, with the codes its
// settlement books under (the account's return rule first, then the company's).
const char* kTitulo = R"SQL(SELECT pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor,
       t.data_desconto, t.desconto, t.data_baixa,
       (SELECT count(*) FROM praxo_fin.recebimento_titulo rt
         WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber) AS recebimentos,
       hb.codigo_especie_movimento,
       coalesce(r.codigo_historico_bancario, p.codigo_historico) AS codigo_historico,
       coalesce(r.codigo_tipo_baixa, p.codigo_tipo_baixa) AS codigo_tipo_baixa,
       p.rec_acrescimo1 AS conta_acrescimo1, p.rec_desconto1 AS conta_desconto1
  FROM praxo_fin.titulo_receber t
  LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local
  LEFT JOIN praxo_fin.historico_bancario hb ON hb.codigo_historico_bancario = p.codigo_historico
  CROSS JOIN LATERAL pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:CONTA AS bigint), t.sequencial_titulo_receber,
                                                                   CAST(:CARTEIRA AS numeric)) r
 WHERE t.sequencial_titulo_receber = :TITULO
   AND CAST(:CONTA AS bigint) IN (t.sequencial_conta_corrente, t.seq_conta_correspondente))SQL";

// Keeps a null column null on its way into a parameter, instead of relying on what the field holds
// as its value.
QVariant valor(const Field& f) { return f.IsNull() ? QVariant() : f.Value(); }

// The constant 1 is never null, so a null answer can only mean that no row matched.
bool instrucaoExiste(Session& s, qint64 titulo, int codigo) {
    return !s.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.instrucao_titulo WHERE sequencial_titulo_receber = :T "
                                         "AND codigo_instrucao_cobranca = :C LIMIT 1"),
                          {{QStringLiteral("T"), titulo}, {QStringLiteral("C"), codigo}})
                .isNull();
}

// When a title has the same instruction several times, just the one with the lowest key is dated
// again. With no match, min gives null and the update touches nothing.
void atualizaDataInstrucao(Session& s, int codigo, qint64 titulo) {
    s.Execute(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET data = LOCALTIMESTAMP(0) WHERE sequencial_instrucao_receber = "
                             "(SELECT min(sequencial_instrucao_receber) FROM praxo_fin.instrucao_titulo "
                             "WHERE sequencial_titulo_receber = :T AND codigo_instrucao_cobranca = :C)"),
              {{QStringLiteral("T"), titulo}, {QStringLiteral("C"), codigo}});
}

} // namespace

// A return that does not exist yields an empty name and so counts as not imported.
bool RetornoImportado(Session& s, qint64 retorno) {
    const QString nome = s.SelectValue(QStringLiteral("SELECT trim(coalesce(nome_arquivo, '')) FROM praxo_fin.retorno "
                                                      "WHERE sequencial_retorno = :R"),
                                       {{QStringLiteral("R"), retorno}})
                             .toString();
    return !nome.isEmpty() && nome != QLatin1String(".");
}

// Counts the lines whatever their situation, settled ones included.
int LinhasRetorno(Session& s, qint64 retorno) {
    return s.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :R"),
                         {{QStringLiteral("R"), retorno}})
        .toInt();
}

// Tries both forms of the number in one query. For "0001234-5" the digits are "00012345", compared
// as "12345" once leading zeros are dropped, so a title stored as "12345" is found.
qint64 LocalizaTituloRetorno(Session& s, const QString& nossoNumero, qint64 conta) {
    QString digitos;
    for (QChar c : nossoNumero)
        if (c.isDigit())
            digitos += c;
    // An empty digit text is shut out, or it would match titles whose bank number holds no digits.
    // The ordering puts an exact match ahead of a digits-only one, and the lowest key wins among
    // equals.
    const QVariant t = s.SelectValue(
        QStringLiteral("SELECT t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t "
                       "WHERE CAST(:CONTA AS bigint) IN (t.sequencial_conta_corrente, t.seq_conta_correspondente) "
                       "AND (t.numero_titulo_banco = :NN OR (:DIGITOS <> '' AND ltrim(regexp_replace(t.numero_titulo_banco, "
                       "'[^0-9]', '', 'g'), '0') = ltrim(:DIGITOS, '0'))) "
                       "ORDER BY (t.numero_titulo_banco = :NN) DESC, t.sequencial_titulo_receber LIMIT 1"),
        {{QStringLiteral("CONTA"), conta}, {QStringLiteral("NN"), nossoNumero.trimmed()}, {QStringLiteral("DIGITOS"), digitos}});
    return t.isNull() ? 0 : t.toLongLong();
}

namespace {

// The company's settlement rules and the account's date rule, read once for the run.
struct Ajustes {
    // "I" asks for an abatement instruction and "P" marks a discounted settlement as partial; the
    // value also goes into the LinhaRetida decision.
    QString tipoDesconto;
    // Used only as an input of LinhaRetida.
    QString tipoAcrescimo;
    // Stays null when the company has none configured and is handed to the settlement as it is.
    QVariant instrucaoAbatimento;
    bool dataCredito = false;  // the receipt takes the credit date, else the movement date
};

// The account's rule is a subquery of the company's row, so a company without parameters gets the
// defaults for everything: empty types, no abatement instruction and the movement date, even if
// the account asks for the credit date.
Ajustes leAjustes(Session& s, const ContextoRetornoHomologacao& c) {
    Dataset ajustes;
    s.Select(ajustes,
             QStringLiteral("SELECT p.tipo_desconto_cobranca, p.tipo_acrescimo_cobranca, p.instrucao_abatimento_cobranca, "
                            "(SELECT retorno_data_baixa_titulo FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :C) "
                            "AS retorno_data_baixa_titulo FROM praxo_fin.parametros p WHERE p.codigo_empresa = :E"),
             {{QStringLiteral("C"), c.conta}, {QStringLiteral("E"), c.empresa}});
    if (ajustes.IsEmpty())
        return {};
    // Only "C" selects the credit date; an empty, null or different setting means the movement
    // date.
    return {ajustes.Fields(0).AsString().trimmed(), ajustes.Fields(1).AsString().trimmed(), valor(ajustes.Fields(2)),
            ajustes.Fields(3).AsString().trimmed() == QLatin1String("C")};
}

// One line of the test return, in a transaction of its own; raises naming why the line
// settles nothing.
void processaLinha(Session& s, const ContextoRetornoHomologacao& c, const Ajustes& ajustes, Dataset& linhas) {
    // Reads the row the cursor stands on, so nothing in this function may move linhas.
    auto campo = [&](const char* nome) -> const Field& { return linhas.FieldByName(QLatin1String(nome)); };
    const int ocorrencia = campo("CODIGO_OCORRENCIA").AsInteger();
    const int executaInstrucao = campo("EXECUTA_RET_INSTRUCAO").AsInteger();
    // Opened before the first write, so that the stored amounts and the settlement are committed
    // together. Each throw below leaves before the commit.
    Transaction t(s);
    // A line without a positive title key skips the query and goes on with an open value of zero
    // and null codes. A positive key that finds no row is refused below.
    const qint64 titulo = campo("SEQUENCIAL_TITULO_RECEBER").AsLargeInt();
    Dataset tit;
    if (titulo > 0)
        s.Select(tit, QString::fromLatin1(kTitulo),
                 {{QStringLiteral("TITULO"), titulo},
                  {QStringLiteral("CONTA"), c.conta},
                  {QStringLiteral("CARTEIRA"), valor(campo("CARTEIRA_TITULO"))}});
    const bool achou = !tit.IsEmpty();
    // A title of another account is not this homologation's: its line settles nothing.
    if (titulo > 0 && !achou)
        throw Error(QStringLiteral("Título %1 não encontrado na conta corrente do parâmetro.").arg(titulo));
    // Gives null for each title column when the line has no title, so the parameter lists below
    // need no separate branch.
    auto t_ = [&](const char* nome) { return achou ? valor(tit.FieldByName(QLatin1String(nome))) : QVariant(); };
    const double aberto = achou ? tit.FieldByName(QStringLiteral("VALOR")).AsFloat() : 0.0;
    const double pago = campo("VALOR_PAGO").AsFloat();
    // Without a title the calculation gets an open value of 0, no discount date, a discount of 0
    // and no earlier receipts; only the paid amount and the movement date come from the line
    // itself.
    const ValoresLinha v =
        CalculaValoresLinha(aberto, pago, campo("DATA_MOVIMENTO").AsDate(),
                            achou ? tit.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate() : QDate(),
                            achou ? tit.FieldByName(QStringLiteral("DESCONTO")).AsFloat() : 0.0,
                            achou ? tit.FieldByName(QStringLiteral("RECEBIMENTOS")).AsInteger() : 0);
    // The line keeps the amounts and codes it is settled with.
    s.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET valor_titulo = :VT, valor_desconto = :VD, "
                             "valor_acrescimo = :VA, valor_bruto = :VB, conta_acrescimo1 = :CA, conta_desconto1 = :CD, "
                             "codigo_tipo_baixa = :TB, codigo_historico = :H, codigo_especie_movimento = :EM "
                             "WHERE id_arquivo_retorno = :ID"),
              {{QStringLiteral("VT"), aberto},
               {QStringLiteral("VD"), v.desconto},
               {QStringLiteral("VA"), v.acrescimo},
               {QStringLiteral("VB"), v.bruto},
               {QStringLiteral("CA"), t_("CONTA_ACRESCIMO1")},
               {QStringLiteral("CD"), t_("CONTA_DESCONTO1")},
               {QStringLiteral("TB"), t_("CODIGO_TIPO_BAIXA")},
               {QStringLiteral("H"), t_("CODIGO_HISTORICO")},
               {QStringLiteral("EM"), t_("CODIGO_ESPECIE_MOVIMENTO")},
               {QStringLiteral("ID"), campo("ID_ARQUIVO_RETORNO").Value()}});

    // An instruction the title already has is dated again, not inserted twice.
    const qint64 porNumero = LocalizaTituloRetorno(s, campo("NOSSO_NUMERO").AsString(), c.conta);
    // Both must hold: the bank number leads to a title of this account, and that title already
    // carries an instruction with the line's occurrence code. This drives the new date here and
    // suppresses the two instruction inserts further down.
    const bool instrucaoConhecida = porNumero > 0 && instrucaoExiste(s, porNumero, ocorrencia);
    if (instrucaoConhecida)
        atualizaDataInstrucao(s, ocorrencia, titulo);

    const int movimenta = campo("EXECUTA_MOV_BANCARIO").AsInteger();
    // Judges the line from the company's two types, the bank-movement and overdue flags, and the
    // open, paid and surcharge amounts.
    const bool retida =
        LinhaRetida({ajustes.tipoDesconto, ajustes.tipoAcrescimo, movimenta == 1, campo("VENCIDO").AsInteger() == 1},
                    aberto, pago, v.acrescimo);
    // A retained line leaves all four switches at zero. The settlement statement still runs for
    // it, but with no instruction, abatement, receipt or partial settlement requested.
    int insereInstrucao = 0, insereAbatimento = 0, insereRecebimento = 0, parcial = 0;
    if (!retida) {
        // With the line's flag at 1, a new occurrence gives 1 and a known one gives 0, since its
        // existing record has already been dated again.
        insereInstrucao = instrucaoConhecida ? 0 : executaInstrucao;
        // Needs both an occurrence the title does not have yet and the discount type "I".
        insereAbatimento = !instrucaoConhecida && ajustes.tipoDesconto == QLatin1String("I") ? 1 : 0;
        insereRecebimento = movimenta;
        // With type "P", a discount of 10.00 gives 1 and a discount of zero gives 0; other types
        // never settle partially.
        parcial = ajustes.tipoDesconto == QLatin1String("P") && v.desconto > 0 ? 1 : 0;
    }
    // Both dates stay null unless a receipt is inserted. Under the credit-date rule the receipt
    // takes the line's credit and operation dates; otherwise the movement date goes in as the
    // credit date and the operation date stays null.
    QVariant credito, operacao;
    if (insereRecebimento == 1) {
        credito = ajustes.dataCredito ? valor(campo("DATA_CREDITO")) : valor(campo("DATA_MOVIMENTO"));
        operacao = ajustes.dataCredito ? valor(campo("DATA_OPERACAO")) : QVariant();
    }
    Dataset r;
    // The parameter names must match those in the text from SqlProcessaLinha. Discount, paid,
    // gross and surcharge amounts go in as zero when no receipt is inserted, although the line
    // itself already stores its computed values. The situation "O" sent here is the same mark the
    // run tests to pass a line over, and baixado is 1 only for a found title that has a settlement
    // date.
    s.Select(r, SqlProcessaLinha(),
             {{QStringLiteral("id"), campo("ID_ARQUIVO_RETORNO").Value()},
              {QStringLiteral("atualiza_nosso_numero"), campo("ATUALIZA_NOSSO_NUMERO").AsInteger()},
              {QStringLiteral("nosso_numero"), valor(campo("NOSSO_NUMERO"))},
              {QStringLiteral("titulo"), titulo},
              {QStringLiteral("baixado"), achou && !tit.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() ? 1 : 0},
              {QStringLiteral("nosso_numero_bcocorrespondente"), valor(campo("NOSSO_NUMERO_CORRESPONDENTE"))},
              {QStringLiteral("carteira_retorno_banco"), valor(campo("CARTEIRA_BANCO"))},
              {QStringLiteral("identificador_titulo_banco"), QVariant()},
              {QStringLiteral("retorna_tit_carteira_cobranca"), QVariant()},
              {QStringLiteral("situacao"), QStringLiteral("O")},
              {QStringLiteral("retorno"), c.retorno},
              {QStringLiteral("insere_instrucao"), insereInstrucao},
              {QStringLiteral("instrucao_retornada"), ocorrencia},
              {QStringLiteral("complemento"), valor(campo("COMPLEMENTO"))},
              {QStringLiteral("obs_instrucao"), valor(campo("MOTIVO_REJEICAO"))},
              {QStringLiteral("data_operacao"), operacao},
              {QStringLiteral("data_credito"), credito},
              {QStringLiteral("insere_recebimento_fatura"), 0},
              {QStringLiteral("codigo_tipo_baixa"), t_("CODIGO_TIPO_BAIXA")},
              {QStringLiteral("liquidacao_parcial"), parcial},
              {QStringLiteral("valor_desconto"), insereRecebimento ? v.desconto : 0.0},
              {QStringLiteral("valor_pago"), insereRecebimento ? pago : 0.0},
              {QStringLiteral("insere_instrucao_abatimento"), insereAbatimento},
              {QStringLiteral("valor_bruto"), insereRecebimento ? v.bruto : 0.0},
              {QStringLiteral("valor_acrescimo"), insereRecebimento ? v.acrescimo : 0.0},
              {QStringLiteral("conta_acrescimo1"), t_("CONTA_ACRESCIMO1")},
              {QStringLiteral("conta_desconto1"), t_("CONTA_DESCONTO1")},
              {QStringLiteral("insere_recebimento"), insereRecebimento},
              {QStringLiteral("codigo_historico"), t_("CODIGO_HISTORICO")},
              {QStringLiteral("sequencial_conta_corrente"), c.conta},
              {QStringLiteral("numero_titulo"), valor(campo("NUMERO_TITULO"))},
              {QStringLiteral("codigo_especie_movimento"), t_("CODIGO_ESPECIE_MOVIMENTO")},
              {QStringLiteral("codigo_empresa"), valor(campo("CODIGO_EMPRESA"))},
              {QStringLiteral("instrucao_abatimento_cobranca"), ajustes.instrucaoAbatimento}});
    // The second result column carries the reason for a refusal. Throwing here skips the commit,
    // and the text ends up in the run's error list.
    if (!r.Fields(1).IsNull())
        throw Error(r.Fields(1).AsString());
    t.Commit();
}

} // namespace

ResultadoRetornoHomologacao ProcessaRetornoHomologacao(Session& s, const ContextoRetornoHomologacao& c) {
    ResultadoRetornoHomologacao res;
    // Read before the loop, so that all lines of one run are settled under the same rules.
    const Ajustes ajustes = leAjustes(s, c);
    Dataset linhas;
    s.Select(linhas, QString::fromLatin1(kLinhas), {{QStringLiteral("RETORNO"), c.retorno}});
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        auto campo = [&](const char* nome) -> const Field& { return linhas.FieldByName(QLatin1String(nome)); };
        // Tested before anything else, so a settled line is neither validated nor settled a second
        // time.
        if (campo("SITUACAO").AsString().trimmed() == QLatin1String("O")) {
            ++res.jaProcessadas;
            continue;
        }
        const int numeroLinha = campo("LINHA").AsInteger();
        const int ocorrencia = campo("CODIGO_OCORRENCIA").AsInteger();
        // Applies only to lines that execute an instruction, and runs before anything of the line
        // is written. A misfit ends the loop: later lines stay unvisited and no text is added to
        // erros, so the caller must look at complementoParou. Lines settled earlier in the run
        // stay committed.
        if (campo("EXECUTA_RET_INSTRUCAO").AsInteger() == 1 &&
            !ComplementoInstrucaoValido(campo("TIPO_COMPLEMENTO").AsString().trimmed(), campo("COMPLEMENTO").AsString())) {
            ++res.inconsistentes;
            res.complementoParou = true;
            res.instrucaoComplementoInvalido = ocorrencia;
            break;
        }
        // An Error ends this line alone and the loop goes on with the next one. Other exception
        // types are not caught here and end the whole run.
        try {
            processaLinha(s, c, ajustes, linhas);
            ++res.processadas;
        } catch (const Error& e) {
            ++res.inconsistentes;
            res.erros << QStringLiteral("Linha %1: %2").arg(numeroLinha).arg(e.message());
        }
    }
    // If a first run settles 8 of 10 lines and refuses 2, the return stays unmarked. A second run
    // that passes over the 8 and settles the 2 marks it. A return without lines has no
    // inconsistency either and is marked as well.
    if (res.inconsistentes == 0)
        s.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET situacao_plugboleto = 'Processado' WHERE sequencial_retorno = :R"),
                  {{QStringLiteral("R"), c.retorno}});
    return res;
}

} // namespace praxo::parametros
