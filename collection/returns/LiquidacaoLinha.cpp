/*
 * Turns a line of a bank's return into a settlement and books it in the database, alone or in a
 * batch. Prepara reads the line, decides the amounts and binds the parameters; Responde or a
 * LoteEnviado sends them; Aplica carries the answer into the report and the log item. An answer is
 * four values, and its error text is looked at before the rest. Liquida does the whole path for a
 * single line, while a batch goes through Envia and then Recebe, which pairs answers with lines
 * purely by their order.
 */
#include "LiquidacaoLinha.h"

#include "ArranjoPostgres.h"
#include "BorderoLinha.h"
#include "ComplementoInstrucao.h"
#include "LinhaServicoBoletos.h"

#include "platform/Dataset.h"
#include "database/PgResult.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace praxo {

namespace {

// A null field becomes an empty QVariant here, so the parameter stays empty; numero below turns it
// into 0 instead, for amounts that are calculated with.
QVariant valor(const Field& f) { return f.IsNull() ? QVariant() : f.Value(); }
double numero(const Field& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A null or unknown code gives Nenhuma, which Aplica treats as a line booked without settling its
// title: no amounts reach the report, but the decision's reason does.
BaixaLinha baixaDe(const QVariant& codigo) {
    const QString c = codigo.isNull() ? QString() : codigo.toString();
    if (c == QLatin1String("L"))
        return BaixaLinha::Liquidada;
    if (c == QLatin1String("J"))
        return BaixaLinha::JaLiquidada;
    if (c == QLatin1String("D"))
        return BaixaLinha::Duplicada;
    if (c == QLatin1String("F"))
        return BaixaLinha::OutroArquivo;
    return BaixaLinha::Nenhuma;
}

} // namespace

LiquidacaoLinha::LiquidacaoLinha(Session& session, const ContextoProcessamento& contexto, qint64 retorno)
    : session_(session), contexto_(contexto), retorno_(retorno) {}

// Gives the log item its starting values from the file. Prepara later replaces the amounts of a
// service line that has a title, and Aplica may replace the reason and the settled flag.
ItemLog LiquidacaoLinha::ItemDaLinha(const Dataset& linhas) const {
    auto campo = [&](const char* nome) -> const Field& { return linhas.FieldByName(QLatin1String(nome)); };
    const bool servico = contexto_.Servico;
    ItemLog item;
    item.titulo = campo("TITULO").AsLargeInt();
    item.ocorrencia = valor(campo("CODIGO_OCORRENCIA"));
    item.descricao = valor(campo("DESCRICAO_OCORRENCIA"));
    item.vencimento = valor(campo("DATA_VENCIMENTO"));
    // Only "C" takes the credit date; every other value, blank included, takes the movement date.
    item.liquidacao = campo("RETORNO_DATA_BAIXA_TITULO").AsString().trimmed() == QLatin1String("C")
                          ? valor(campo("DATA_CREDITO"))
                          : valor(campo("DATA_MOVIMENTO"));
    item.valorTitulo = numero(campo("VALOR_TITULO"));
    item.carteiraBanco = servico ? valor(campo("CARTEIRA_TITULO")) : valor(campo("CARTEIRA_BANCO"));
    // The service's lines are settled by the amounts worked out from the title.
    const QString liquidarRetorno = servico ? QStringLiteral("P") : campo("VALOR_LIQUIDAR_RETORNO").AsString().trimmed();
    // Blank counts as "P". With any other code the open amount is logged as the paid one, and
    // surcharge and discount keep the item's defaults: a line with 100 paid and 120 open is logged
    // as 120.
    if (liquidarRetorno.isEmpty() || liquidarRetorno == QLatin1String("P")) {
        item.acrescimo = numero(campo("VALOR_ACRESCIMO"));
        // Under discount type "P" the log shows no discount, yet Prepara still hands the line's
        // real discount to the decision.
        item.desconto = contexto_.Regras.TipoDesconto == QLatin1String("P") ? 0 : numero(campo("VALOR_DESCONTO"));
        item.valorPago = numero(campo("VALOR_PAGO"));
    } else {
        item.valorPago = numero(campo("VALOR_ABERTO"));
    }
    // A negative discount is logged as 0, so -5 becomes 0.
    item.desconto = std::max(item.desconto, 0.0);
    return item;
}

// Mirrors the look-ups in Prepara: a service line reads its title and a line with a bordero reads
// that bordero. A new look-up there must be reflected here, or a line that reads first would be
// taken for one that can share a batch.
bool LiquidacaoLinha::Independente(const Dataset& linhas) const {
    return !contexto_.Servico && linhas.FieldByName(QStringLiteral("BORDERO")).AsLargeInt() == 0;
}

// Needs the decision as Prepara left it: an instruction already registered has had its flag
// cleared there, so such a line is not counted as refused.
bool LiquidacaoLinha::RecusaInstrucao(const Dataset& linhas, const LinhaPreparada& preparada) {
    return preparada.Decisao.InsereInstrucao == 1 && (linhas.FieldByName(QStringLiteral("TITULO_EXISTE")).AsInteger() == 0 ||
                                                      linhas.FieldByName(QStringLiteral("INSTRUCAO_EXISTE")).AsInteger() == 0);
}

// The text answered serves as a key for lines that share one refusal, so it must hold everything
// that changes the answer: instruction 6 gives "instrucao 6", a receipt of 0 gives "recebimento
// sem valor" and one of 150 gives "recebimento".
std::optional<QString> LiquidacaoLinha::RecusaSemTitulo(const Dataset& linhas, const LinhaProcessada& feita,
                                                        const LinhaPreparada& preparada) {
    // Both signs must agree that there is no title; a key other than 0, or a title found by the
    // query, leaves the line to the settlement.
    if (feita.Titulo != 0 || linhas.FieldByName(QStringLiteral("TITULO_EXISTE")).AsInteger() != 0)
        return std::nullopt;
    const Liquidacao& d = preparada.Decisao;
    // The returned instruction is stored first, and of no title it cannot be: the refusal is
    // the instruction's, whatever the amounts.
    if (d.InsereInstrucao == 1)
        return QStringLiteral("instrucao %1").arg(linhas.FieldByName(QStringLiteral("INSTRUCAO_RETORNADA")).AsInteger());
    // Negative amounts are left out because their refusal need not be the common one; such a line
    // is sent and gets its own answer.
    if (d.InsereRecebimento != 1 || d.ValorPago < 0 || d.ValorDesconto < 0 || d.ValorAcrescimo < 0)
        return std::nullopt;
    return d.ValorPago == 0 ? QStringLiteral("recebimento sem valor") : QStringLiteral("recebimento");
}

// Every refusal made here comes before preparada is filled, so after an Error or
// ComplementoInvalido it must not be booked. The log item may already have been changed by then.
FimLinha LiquidacaoLinha::Prepara(const Dataset& linhas, const LinhaProcessada& feita, ItemLog& item,
                                  LinhaPreparada& preparada) {
    auto campo = [&](const char* nome) -> const Field& { return linhas.FieldByName(QLatin1String(nome)); };
    const bool servico = contexto_.Servico;
    const ParametrosCobranca& regras = contexto_.Regras;

    // A line whose amount or date could not be read is never settled.
    const QString obs = campo("OBS_IMPORTACAO").AsString().trimmed();
    if (obs.contains(QStringLiteral("não é número")) || obs.contains(QStringLiteral("não é data")))
        throw Error(QStringLiteral("Linha %1 do arquivo com campo ilegível: %2").arg(feita.Linha).arg(obs));

    LinhaParaLiquidar l;
    l.ExecutaMovBancario = campo("EXECUTA_MOV_BANCARIO").AsInteger();
    l.ExecutaRetInstrucao = campo("EXECUTA_RET_INSTRUCAO").AsInteger();
    l.Vencido = campo("VENCIDO").AsInteger();
    l.ValorTitulo = numero(campo("VALOR_TITULO"));
    l.ValorPago = numero(campo("VALOR_PAGO"));
    l.ValorAcrescimo = numero(campo("VALOR_ACRESCIMO"));
    l.ValorDesconto = numero(campo("VALOR_DESCONTO"));
    l.ValorBruto = numero(campo("VALOR_BRUTO"));
    // The service's line: the amounts and the receipt's accounts come from its title, and an
    // instruction already on the title is refreshed, not recorded again.
    std::optional<DadosTituloServicoBoletos> doTitulo;
    bool instrucaoRegistrada = false;
    if (servico) {
        // Without a title the service line keeps the file's amounts, and its accounts are bound
        // from the line's own fields.
        if (feita.Titulo > 0) {
            doTitulo = LeTituloServicoBoletos(session_, feita.Titulo, campo("SEQUENCIAL_CONTA_CORRENTE").AsLargeInt(),
                                              valor(campo("CARTEIRA_TITULO")));
            // The paid amount passed in is still the file's; l.ValorPago is overwritten only
            // afterwards, so this call has to stay ahead of the assignments.
            const ValoresServicoBoletos v =
                ValoresDoPagamento(doTitulo->Titulo, l.ValorPago, campo("DATA_MOVIMENTO").AsDate());
            l.ValorTitulo = v.ValorTitulo;
            l.ValorPago = v.ValorPago;
            l.ValorDesconto = v.ValorDesconto;
            l.ValorAcrescimo = v.ValorAcrescimo;
            l.ValorBruto = v.ValorBruto;
            item.valorTitulo = v.ValorTitulo;
            item.valorPago = v.ValorPago;
            item.acrescimo = v.ValorAcrescimo;
            item.desconto = regras.TipoDesconto == QLatin1String("P") ? 0 : v.ValorDesconto;
        }
        instrucaoRegistrada = InstrucaoJaRegistrada(session_, contexto_.Banco, campo("NOSSO_NUMERO").AsString(),
                                                    campo("CODIGO_OCORRENCIA").AsInteger(), feita.Titulo);
    }
    l.ValorAberto = numero(campo("VALOR_ABERTO"));
    l.ValorLiquidarRetorno = servico ? QStringLiteral("P") : campo("VALOR_LIQUIDAR_RETORNO").AsString().trimmed();
    l.RetornoDataBaixa = campo("RETORNO_DATA_BAIXA_TITULO").AsString().trimmed();
    l.DataMovimento = campo("DATA_MOVIMENTO").AsDate();
    l.DataCredito = campo("DATA_CREDITO").AsDate();
    l.DataOperacao = campo("DATA_OPERACAO").AsDate();
    Liquidacao decisao = DecideLiquidacao(l, regras);
    // A payment is booked on the date the bank gave, never on a date of its own.
    auto temData = [](const QDate& d) { return d.isValid() && d.year() > 1900; };
    // One usable date is enough; the line fails only when both are missing. A valid date of 1900
    // or earlier, such as 30/12/1899, counts as missing.
    if (decisao.InsereRecebimento == 1 && !temData(decisao.DataCredito) && !temData(decisao.DataOperacao))
        throw Error(QStringLiteral("Título %1: a liquidação não traz data de crédito; a linha não é baixada.")
                        .arg(feita.Titulo));
    // Must follow DecideLiquidacao, which sets these flags. Only the two instruction flags are
    // cleared: a receipt decided for the same line is still booked.
    if (instrucaoRegistrada) {
        decisao.InsereInstrucao = 0;
        decisao.InsereInstrucaoAbatimento = 0;
    }
    item.motivo = decisao.Motivo;
    item.liquidado = decisao.Liquidado;
    // Without a receipt, the settlement type, history, account, title number, movement kind and
    // company are bound empty below.
    const bool recebe = decisao.InsereRecebimento == 1;

    // Titles in a bordero take the bordero's settlement type and may go back to the
    // collection portfolio; every other line keeps its own type and no flag.
    BaixaBordero bordero;
    // Set first because it is also an input: BaixaDoBordero receives the line's own type and its
    // answer then replaces the whole structure, flags included.
    bordero.TipoBaixa = doTitulo ? doTitulo->CodigoTipoBaixa.toInt() : campo("CODIGO_TIPO_BAIXA").AsInteger();
    if (!servico && campo("BORDERO").AsLargeInt() != 0)
        bordero = BaixaDoBordero(session_, {.Bordero = campo("BORDERO").AsLargeInt(),
                                            .Titulo = feita.Titulo,
                                            .Empresa = campo("CODIGO_EMPRESA").AsInteger(),
                                            .InstrucaoRetornada = campo("INSTRUCAO_RETORNADA").AsInteger(),
                                            .TipoCobranca1 = campo("TIPO_COBRANCA1").AsInteger(),
                                            .TipoCobranca2 = campo("TIPO_COBRANCA2").AsInteger(),
                                            .ContaOriginal = campo("SEQUENCIAL_CONTA_ORIGINAL").AsLargeInt(),
                                            .CarteiraBanco = valor(campo("CARTEIRA_BANCO")),
                                            .CarteiraTitulo = campo("CARTEIRA_TITULO").AsString(),
                                            .Recebe = recebe,
                                            .TipoBaixa = bordero.TipoBaixa});

    // The service delivers the collection instruction itself.
    const int instrucaoRetornada =
        servico ? campo("CODIGO_OCORRENCIA").AsInteger() : campo("INSTRUCAO_RETORNADA").AsInteger();
    const QString tipoComplemento = campo(servico ? "TIPO_COMPLEMENTO_SERVICO" : "TIPO_COMPLEMENTO").AsString().trimmed();
    // Checked only for lines that execute the returned instruction. The user is told at once and
    // the result stops the run, unlike an Error, which fails just this line.
    if (l.ExecutaRetInstrucao == 1 && !ComplementoInstrucaoValido(tipoComplemento, campo("COMPLEMENTO").AsString())) {
        Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error),
                          QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código %1! "
                                         "Por favor, verifique o Cadastro! ")
                              .arg(instrucaoRetornada),
                          mbOK, mbOK);
        return FimLinha::ComplementoInvalido;
    }

    preparada.Decisao = decisao;
    // Each line must bind the same names in the same order, since a batch takes the names from its
    // first sent line and matches the others by position. A parameter that does not apply is
    // therefore bound empty, not left out; omitting it would shift every later value into the
    // wrong array.
    preparada.Parametros = Params{
        {QStringLiteral("id"), feita.IdArquivoRetorno},
        {QStringLiteral("atualiza_nosso_numero"), campo("ATUALIZA_NOSSO_NUMERO").AsInteger()},
        {QStringLiteral("nosso_numero"), valor(campo("NOSSO_NUMERO"))},
        {QStringLiteral("titulo"), feita.Titulo},
        {QStringLiteral("baixado"), campo("TITULO_BAIXA").IsNull() ? 0 : 1},
        {QStringLiteral("nosso_numero_bcocorrespondente"), valor(campo("NOSSO_NUMERO_CORRESPONDENTE"))},
        {QStringLiteral("carteira_retorno_banco"), valor(campo("CARTEIRA_BANCO"))},
        {QStringLiteral("identificador_titulo_banco"), servico ? QVariant() : valor(campo("IDENTIFICADOR_TITULO_BANCO"))},
        {QStringLiteral("retorna_tit_carteira_cobranca"), bordero.RetornaCarteira},
        {QStringLiteral("situacao"), QStringLiteral("O")},
        {QStringLiteral("retorno"), retorno_},
        {QStringLiteral("insere_instrucao"), decisao.InsereInstrucao},
        {QStringLiteral("instrucao_retornada"), instrucaoRetornada},
        {QStringLiteral("complemento"), valor(campo("COMPLEMENTO"))},
        {QStringLiteral("obs_instrucao"), valor(campo("MOTIVO_REJEICAO"))},
        {QStringLiteral("data_operacao"), data(decisao.DataOperacao)},
        {QStringLiteral("data_credito"), data(decisao.DataCredito)},
        {QStringLiteral("insere_recebimento_fatura"), bordero.RecebimentoFatura},
        {QStringLiteral("codigo_tipo_baixa"), recebe ? QVariant(bordero.TipoBaixa) : QVariant()},
        {QStringLiteral("liquidacao_parcial"), decisao.LiquidacaoParcial},
        {QStringLiteral("valor_desconto"), decisao.ValorDesconto},
        {QStringLiteral("valor_pago"), decisao.ValorPago},
        {QStringLiteral("insere_instrucao_abatimento"), decisao.InsereInstrucaoAbatimento},
        {QStringLiteral("valor_bruto"), decisao.ValorBruto},
        {QStringLiteral("valor_acrescimo"), decisao.ValorAcrescimo},
        {QStringLiteral("conta_acrescimo1"), doTitulo ? doTitulo->ContaAcrescimo1 : valor(campo("CONTA_ACRESCIMO1"))},
        {QStringLiteral("conta_desconto1"), doTitulo ? doTitulo->ContaDesconto1 : valor(campo("CONTA_DESCONTO1"))},
        {QStringLiteral("insere_recebimento"), decisao.InsereRecebimento},
        {QStringLiteral("codigo_historico"),
         !recebe ? QVariant() : doTitulo ? doTitulo->CodigoHistorico : valor(campo("CODIGO_HISTORICO"))},
        {QStringLiteral("sequencial_conta_corrente"), recebe ? valor(campo("SEQUENCIAL_CONTA_CORRENTE")) : QVariant()},
        {QStringLiteral("numero_titulo"), recebe ? valor(campo("NUMERO_TITULO")) : QVariant()},
        {QStringLiteral("codigo_especie_movimento"),
         !recebe ? QVariant() : doTitulo ? doTitulo->CodigoEspecieMovimento : valor(campo("CODIGO_ESPECIE_MOVIMENTO"))},
        {QStringLiteral("codigo_empresa"), recebe ? valor(campo("CODIGO_EMPRESA")) : QVariant()},
        {QStringLiteral("instrucao_abatimento_cobranca"), regras.InstrucaoAbatimento},
    };
    return FimLinha::Feita;
}

// Touches only memory, no database. The error is raised before anything is written, so a failed
// line leaves feita and item as they were.
void LiquidacaoLinha::Aplica(const LinhaPreparada& preparada, const RespostaLiquidacao& resposta, LinhaProcessada& feita,
                             ItemLog& item) {
    if (!resposta[1].isNull())
        throw Error(resposta[1].toString());
    const Liquidacao& decisao = preparada.Decisao;
    // The code is what the database did and overrides the decision: a line decided as settled may
    // still come back as a duplicate.
    feita.Baixa = baixaDe(resposta[2]);
    feita.Situacao = QStringLiteral("O");
    switch (feita.Baixa) {
    case BaixaLinha::Duplicada:
    case BaixaLinha::OutroArquivo:
        // Refused by the settlement: nothing of the line was written but its rejection.
        feita.Situacao = QStringLiteral("R");
        feita.Motivo = resposta[3].toString();
        item.motivo = feita.Motivo;
        item.liquidado = 0;
        return;
    // Unlike the refusals above, the situation stays "O"; the amounts and the receipt are not
    // filled in, since nothing was booked.
    case BaixaLinha::JaLiquidada:
        feita.Motivo = QStringLiteral("Título já liquidado: nada foi baixado.");
        item.motivo = QStringLiteral("Título já liquidado");
        item.liquidado = 0;
        return;
    // Liquidada and Nenhuma both go on below.
    default: break;
    }
    feita.Motivo = decisao.Motivo;
    // Takes both sides: the decision must call the title fully settled and the database must have
    // settled it. With a decision of 0 and a code of "L" the amounts are reported but the flag
    // stays false.
    feita.Liquidado = decisao.Liquidado == 1 && feita.Baixa == BaixaLinha::Liquidada;
    if (feita.Baixa == BaixaLinha::Liquidada) {
        feita.ValorPago = decisao.ValorPago;
        feita.ValorBruto = decisao.ValorBruto;
        feita.Acrescimo = decisao.ValorAcrescimo;
        feita.Desconto = decisao.ValorDesconto;
    }
    // No receipt is reported as 0.
    feita.Recebimento = resposta[0].isNull() ? 0 : resposta[0].toLongLong();
}

FimLinha LiquidacaoLinha::Liquida(const Dataset& linhas, LinhaProcessada& feita, ItemLog& item) {
    // The settlement undoes its own work when it fails; only a line that looks its bordero
    // or title up first needs a savepoint of its own, so that a failed look-up leaves the run
    // going.
    std::optional<Transaction> linha;
    // Opened before Prepara so that its look-ups are covered too. An independent line has none,
    // and is spared the extra round trips.
    if (!Independente(linhas))
        linha.emplace(session_);
    LinhaPreparada preparada;
    if (Prepara(linhas, feita, item, preparada) == FimLinha::ComplementoInvalido) {
        if (linha)
            linha->Rollback();
        return FimLinha::ComplementoInvalido;
    }
    const RespostaLiquidacao resposta = Responde(preparada);
    // Aplica raises on exactly the condition that skips this commit, an error text in the answer,
    // so a line is not committed and then reported as failed.
    if (resposta[1].isNull() && linha)
        linha->Commit();
    Aplica(preparada, resposta, feita, item);
    return FimLinha::Feita;
}

// An error text from the settlement is returned in the second value, not raised; the caller must
// pass the answer to Aplica or test it.
RespostaLiquidacao LiquidacaoLinha::Responde(const LinhaPreparada& preparada) {
    const PgResult feito = session_.Run(SqlProcessaLinha(), preparada.Parametros);
    return {ResultValue(feito, 0, 0), ResultValue(feito, 0, 1), ResultValue(feito, 0, 2), ResultValue(feito, 0, 3)};
}

void LiquidacaoLinha::LiquidaPreparada(const LinhaPreparada& preparada, LinhaProcessada& feita, ItemLog& item) {
    Aplica(preparada, Responde(preparada), feita, item);
}

namespace {

// One array per parameter, in the order every line binds them.
Params parametrosDoLote(const std::vector<LinhaDoLote>& lote) {
    // The names come from the first line that really goes to the server. When every answer is
    // already known there is none, and the empty result matches Envia, which then sends nothing.
    const auto enviada = std::find_if(lote.begin(), lote.end(), [](const LinhaDoLote& l) { return !l.Resposta; });
    if (enviada == lote.end())
        return {};
    const auto& nomes = enviada->Preparada.Parametros.Items();
    // Turns lines into columns: three lines of which the second has its answer give arrays of two
    // elements, from the first and the third. All arrays must have equal length, or the values of
    // different lines would be mixed.
    std::vector<QVariantList> colunas(nomes.size());
    for (QVariantList& c : colunas)
        c.reserve(qsizetype(lote.size()));
    for (const LinhaDoLote& l : lote) {
        if (l.Resposta)
            continue;
        const auto& valores = l.Preparada.Parametros.Items();
        // Indexes colunas by this line's own count, so no line may bind more parameters than the
        // first one sent.
        for (std::size_t i = 0; i < valores.size(); ++i)
            colunas[i] << valores[i].second;
    }
    Params p;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        p.Set(nomes[i].first, ArranjoPostgres(colunas[i]));
    return p;
}

// Row r belongs to the r-th line sent, so the statement must answer one row per line, in the order
// of the arrays.
std::vector<RespostaLiquidacao> respostasDe(const PgResult& feito, std::size_t linhas) {
    std::vector<RespostaLiquidacao> respostas;
    respostas.reserve(linhas);
    for (int r = 0; r < int(linhas); ++r)
        respostas.push_back({ResultValue(feito, r, 0), ResultValue(feito, r, 1), ResultValue(feito, r, 2),
                             ResultValue(feito, r, 3)});
    return respostas;
}

} // namespace


// A failure met here stays in falha_ and is dropped with the object; a caller who needs to know
// the outcome must call Recebe.
LoteEnviado::~LoteEnviado() {
    if (pendente_ && enviado_ && !resposta_ && !falha_)
        toma();
}

Params LoteEnviado::Parametros(const std::vector<LinhaDoLote>& lote) {
    return lote.empty() ? Params() : parametrosDoLote(lote);
}

void LoteEnviado::Envia(std::vector<LinhaDoLote>& lote) { Envia(lote, Parametros(lote)); }

// The arrays must come from these lines in their present state. A line given its Resposta after
// Parametros ran would still be sent, while Recebe would not count it, and the later answers would
// move to the wrong lines.
void LoteEnviado::Envia(std::vector<LinhaDoLote>& lote, Params parametros) {
    if (pendente_)
        throw Error(QStringLiteral("Um lote de linhas já foi enviado e não foi recebido."));
    // Nothing becomes pending, so a following Recebe answers an empty list.
    if (lote.empty())
        return;
    enviado_ = std::any_of(lote.begin(), lote.end(), [](const LinhaDoLote& l) { return !l.Resposta; });
    // Sent before the lines are moved and pendente_ is set: if Send raises, the caller still holds
    // the batch and this object accepts another. The callback keeps this object's address, so the
    // object must not move while a batch is out.
    if (enviado_)
        session_.Send(SqlProcessaLinhas(), parametros, [this] { toma(); });
    linhas_ = std::move(lote);
    lote.clear();
    pendente_ = true;
}

// May run from the destructor or on behalf of an unrelated statement, and neither should raise
// this batch's error. It is kept for Recebe, which raises it to the caller who asked.
void LoteEnviado::toma() noexcept {
    try {
        resposta_.emplace(session_.Receive(SqlProcessaLinhas()));
    } catch (...) {
        falha_ = std::current_exception();
    }
}

// The lines are handed back before any failure is raised, so the caller still has them to deal
// with, and this object is already free for the next batch.
std::vector<RespostaLiquidacao> LoteEnviado::Recebe(std::vector<LinhaDoLote>& linhas) {
    linhas.clear();
    if (!pendente_)
        return {};
    if (enviado_ && !resposta_ && !falha_)
        toma();
    pendente_ = false;
    linhas = std::move(linhas_);
    linhas_.clear();
    if (falha_) {
        // Cleared before raising; left in place, it would make the next Recebe skip its own
        // answers and raise this old error again.
        const std::exception_ptr falha = std::exchange(falha_, nullptr);
        resposta_.reset();
        std::rethrow_exception(falha);
    }
    // The server's answers in order for the lines it was sent; the others have theirs.
    const std::size_t enviadas =
        std::size_t(std::count_if(linhas.begin(), linhas.end(), [](const LinhaDoLote& l) { return !l.Resposta; }));
    // Having passed the failure check, a batch that was sent has its result here; one that was not
    // sent has none to read.
    std::vector<RespostaLiquidacao> doServidor = enviado_ ? respostasDe(*resposta_, enviadas) : std::vector<RespostaLiquidacao>();
    // An old result left here would be taken for the next batch's, as toma is skipped when one is
    // present.
    resposta_.reset();
    std::vector<RespostaLiquidacao> respostas;
    respostas.reserve(linhas.size());
    std::size_t proxima = 0;
    // Merges the two sources in file order: for A, B and C with only B answered beforehand, A
    // takes row 0, B its own answer and C row 1.
    for (const LinhaDoLote& l : linhas)
        respostas.push_back(l.Resposta ? *l.Resposta : doServidor[proxima++]);
    return respostas;
}

// Works on a copy because Envia empties the vector it is given; the caller's batch stays whole.
std::vector<RespostaLiquidacao> LiquidaLote(Session& session, const std::vector<LinhaDoLote>& lote) {
    // Through the same sending as the run's batches, waited for at once.
    std::vector<LinhaDoLote> linhas = lote;
    LoteEnviado enviado(session);
    enviado.Envia(linhas);
    return enviado.Recebe(linhas);
}

} // namespace praxo
