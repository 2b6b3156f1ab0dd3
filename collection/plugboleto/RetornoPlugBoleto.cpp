/*
 * Exchanges bank returns with the boleto web service and turns the answer into ARQUIVO_RETORNO
 * lines. enviaArquivoRetorno posts the file and stores the protocol on the return row;
 * consultaRetornoPlugBoleto later reads that protocol back, so the upload has to come first. The
 * answer holds two lists: reconciled titles, each needing a further boleto request, and
 * unreconciled ones, written from the answer itself. Both ways of writing a line start from
 * setCommon, pass the amounts through confereValores and turn the service's movement code into a
 * collection instruction. Their inserts share the transaction opened by the consult, so an error
 * in one line undoes the whole reading, while an HTTP refusal for one boleto merely skips that
 * title.
 */
#include "RetornoPlugBoleto.h"

#include "boleto/issuing/webservice/EnderecosPlugBoleto.h"
#include "boleto/issuing/webservice/HttpPlugBoleto.h"
#include "boleto/issuing/webservice/RespostaJson.h"

#include "collection/returns/LeituraRetorno.h"
#include "collection/returns/ValoresLinhaRetorno.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "routines/text/FMXUtils.h"

#include <QRegularExpression>

namespace praxo {
namespace {

// Names of the two requests, carried into the error messages so that the user can tell which
// answer was malformed.
const QString kRetorno = QStringLiteral("consulta de retorno");
const QString kBoleto = QStringLiteral("consulta de boletos");

// Callers compare the returned text with the words "null" and "true", so a change in how TextoDe
// spells those values alters their decisions.
QString key(const Json& o, const char* k, const QString& what) { return RespostaJson::TextoDe(RespostaJson::Chave(o, k, what)); }

// A JSON number bypasses the text parser, while a text such as "1234,56" goes through
// NumeroPlugBoleto and gives 1234.56.
double number(const Json& o, const char* k, const QString& what) {
    const Json& v = RespostaJson::Chave(o, k, what);
    if (v.is_number())
        return v.get<double>();
    return NumeroPlugBoleto(RespostaJson::TextoDe(v), k);
}

// Maps an absent date to a null QVariant, so the column is written as NULL instead of an invalid
// date. Text that is present but unreadable still raises in DataPlugBoleto.
QVariant date(const QString& text, const char* k) {
    const QDate d = DataPlugBoleto(text, k);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Null or any text that is not a whole number gives 0: "0012" gives 12, "12-3" gives 0.
qlonglong integerOf(const QVariant& v) {
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Written in the dd/MM/yyyy form that DataPlugBoleto reads, so the result can stand in for a date
// text of the service.
QString today() { return LocalNow().date().toString(QStringLiteral("dd/MM/yyyy")); }

// A line of the service passes the checks of a file's line before it is kept; one that does
// not leaves nothing of the reading.
void confereValores(const QString& nosso, double pago, double valorTitulo, double fator) {
    try {
        VerificaValoresLinha({.ValorPago = pago, .ValorTitulo = valorTitulo}, fator);
    } catch (const Error& e) {
        // Raised again with the nosso número in front, because the check itself does not know
        // which boleto it is looking at. Leaving by this error also keeps the caller's transaction
        // from being committed.
        throw Error(QStringLiteral("O boleto %1 do serviço de boletos: %2 O retorno não é gravado.").arg(nosso, e.message()));
    }
}

// Binds the values that are the same for both insert statements. Callers run it right after Close
// and then bind the rest; a parameter added to both statements with one fixed value belongs here.
void setCommon(Query& q, const RetornoPlugBoleto& r) {
    q.ParamByName(QStringLiteral("SEQUENCIAL_RETORNO"), r.sequencialRetorno);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"), r.empresa);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA_BANCO"), QVariant());
    q.ParamByName(QStringLiteral("EXECUTA_RET_INSTRUCAO"), 1);
    q.ParamByName(QStringLiteral("ATUALIZA_NOSSO_NUMERO"), 0);
    q.ParamByName(QStringLiteral("REJEITADO"), 0);
    q.ParamByName(QStringLiteral("PROCESSADO"), 0);
    q.ParamByName(QStringLiteral("VALOR_ENCARGOS"), 0);
    q.ParamByName(QStringLiteral("VALOR_BRUTO"), 0);
    q.ParamByName(QStringLiteral("SELECIONA"), 0);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), r.conta);
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_ORIGINAL"), r.conta);
}

// One unreconciled title as the raw texts of the answer. Conversion waits until
// gravaTituloNaoConciliado, so the whole list can be read before the database is touched.
struct NaoConciliado {
    QString codigo, nosso, pago, data, realizado, credito, documento, taxa, identificacao, ocorrencia;
};

NaoConciliado leNaoConciliado(const Json& t) {
    NaoConciliado n;
    n.codigo = key(t, "CodigoMovimento", kRetorno);
    n.nosso = key(t, "TituloNossoNumero", kRetorno);
    n.pago = key(t, "PagamentoValorPago", kRetorno);
    n.data = key(t, "PagamentoData", kRetorno);
    n.realizado = key(t, "PagamentoRealizado", kRetorno);
    n.credito = key(t, "PagamentoDataCredito", kRetorno);
    n.documento = key(t, "TituloNumeroDocumento", kRetorno);
    n.taxa = key(t, "PagamentoValorTaxaCobranca", kRetorno);
    n.identificacao = key(t, "TituloIdentificacaoEmpresa", kRetorno);
    const Json& ocorrencias = RespostaJson::Chave(t, "Ocorrencias", kRetorno);
    if (!ocorrencias.is_array())
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) traz em \"Ocorrencias\" outra coisa que uma lista.")
                        .arg(kRetorno));
    // Of several occurrences the first one describes the line; an empty list leaves the
    // description empty.
    n.ocorrencia = ocorrencias.empty() ? QString() : RespostaJson::TextoDe(ocorrencias[0]);
    return n;
}

// These entries bring no account or branch numbers along, so they are looked up from the return's
// own account. The branch is searched for after the account is found, since its key comes from
// that row.
void gravaTituloNaoConciliado(Session& s, const RetornoPlugBoleto& r, const NaoConciliado& n, Query& q) {
    Dataset conta;
    s.Select(conta, QStringLiteral("SELECT NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA "
                                   " FROM PRAXO_FIN.CONTA_CORRENTE "
                                   " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE"),
             {{QStringLiteral("SEQ_CONTA_CORRENTE"), r.conta}});
    Dataset agencia;
    if (!conta.IsEmpty())
        s.Select(agencia, QStringLiteral("SELECT CODIGO_AGENCIA, DIGITO "
                                         " FROM PRAXO_FIN.AGENCIA "
                                         " WHERE SEQUENCIAL_AGENCIA = :SEQ_AGENCIA "),
                 {{QStringLiteral("SEQ_AGENCIA"), conta.FieldByName(QStringLiteral("SEQUENCIAL_AGENCIA")).Value()}});
    // A missing account or branch row writes 0 in its columns and does not stop the line.
    auto col = [](Dataset& d, const char* c) { return d.IsEmpty() ? 0 : integerOf(d.FieldByName(QLatin1String(c)).Value()); };

    q.Close();
    setCommon(q, r);
    const double pago = NumeroPlugBoleto(n.pago, "PagamentoValorPago");
    // The title's amount is passed as 0 because an unreconciled entry brings none to compare with.
    confereValores(n.nosso, pago, 0, r.fatorLimitePago);
    q.ParamByName(QStringLiteral("VALOR_PAGO"), pago);
    q.ParamByName(QStringLiteral("VALOR_DESPESA"), NumeroPlugBoleto(n.taxa, "PagamentoValorTaxaCobranca"));
    q.ParamByName(QStringLiteral("VALOR_ACRESCIMO"), 0);
    q.ParamByName(QStringLiteral("VALOR_DESCONTO"), 0);
    q.ParamByName(QStringLiteral("COMPLEMENTO"), QVariant());
    q.ParamByName(QStringLiteral("SEU_NUMERO"), n.identificacao);
    q.ParamByName(QStringLiteral("NOSSO_NUMERO"), n.nosso);
    q.ParamByName(QStringLiteral("NUMERO_TITULO"), n.documento);
    // Raises when no instruction is registered for the movement code, which abandons the whole
    // return and not just this line.
    q.ParamByName(QStringLiteral("CODIGO_OCORRENCIA"), buscaInstrucaoPlugBoleto(s, NumeroPlugBoleto(n.codigo, "CodigoMovimento")));
    q.ParamByName(QStringLiteral("DESCRICAO_OCORRENCIA"), n.ocorrencia);
    const QVariant data = date(n.data, "PagamentoData");
    q.ParamByName(QStringLiteral("DATA_MOVIMENTO"), data);
    q.ParamByName(QStringLiteral("DATA_OPERACAO"), data);
    // A "null" credit date falls back to the payment date; an empty one is written as NULL. With
    // payment "05/03/2024" and credit "null", all three dates become 5 March 2024.
    q.ParamByName(QStringLiteral("DATA_CREDITO"), n.credito == QLatin1String("null") ? data : date(n.credito, "PagamentoDataCredito"));
    q.ParamByName(QStringLiteral("CONCILIADO"), QStringLiteral("N"));
    q.ParamByName(QStringLiteral("NUMERO_CONTA_CORRENTE"), col(conta, "NUMERO_CONTA"));
    q.ParamByName(QStringLiteral("DIGITO_CONTA_CORRENTE"), col(conta, "DIGITO"));
    q.ParamByName(QStringLiteral("NUMERO_AGENCIA"), col(agencia, "CODIGO_AGENCIA"));
    q.ParamByName(QStringLiteral("DIGITO_AGENCIA"), col(agencia, "DIGITO"));
    // The key is passed as 0, which skips the search by key and leaves the nosso número and the
    // bank to find the title. When none is found, 0 is written.
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), qlonglong(localizaTituloNossoNumero(s, n.nosso, 0, r.banco)));
    q.ParamByName(QStringLiteral("EXECUTA_MOV_BANCARIO"), n.realizado == QLatin1String("true") ? 1 : 0);
    q.ExecSQL();
}

} // namespace

// Copies the keys out of the caller's dataset. A column that is absent or NULL reads as 0, while
// an empty dataset raises.
RetornoPlugBoleto RetornoPlugBoleto::DaLinha(const Dataset& retorno) {
    auto value = [&](const char* c) -> qlonglong {
        const Field* f = retorno.FindField(QLatin1String(c));
        return f && !f->IsNull() ? f->AsLargeInt() : 0;
    };
    if (retorno.IsEmpty())
        throw Error(QStringLiteral("Nenhum retorno selecionado."));
    // The values follow the declaration order of the struct's members. fatorLimitePago is left at
    // its default of 0 and is filled in by the consult.
    return {value("SEQUENCIAL_RETORNO"), int(value("CODIGO_EMPRESA")), int(value("CODIGO_BANCO")),
            value("SEQUENCIAL_CONTA_CORRENTE")};
}

double NumeroPlugBoleto(const QString& texto, const char* chave) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return 0.0;
    // A whole number matches this first pattern, as its decimals are optional. There is no room
    // for thousands separators: "1.234,56" matches neither pattern and raises, and "1.234" is read
    // by the second one as a decimal, a little over one.
    static const QRegularExpression comma(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    static const QRegularExpression dot(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (comma.match(t).hasMatch())
        return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (dot.match(t).hasMatch())
        return t.toDouble();
    throw Error(QStringLiteral("O valor \"%1\" de \"%2\" devolvido pelo serviço de boletos não é um número.")
                    .arg(t, QLatin1String(chave)));
}

QDate DataPlugBoleto(const QString& texto, const char* chave) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return {};
    // Cutting to ten characters drops the time: "31/12/2024 10:30:00" is read as "31/12/2024". The
    // ISO order is tried next, so "2024-12-31T10:30:00" gives the same day.
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw Error(QStringLiteral("A data \"%1\" de \"%2\" devolvida pelo serviço de boletos não é uma data.")
                        .arg(t, QLatin1String(chave)));
    return d;
}

void enviaArquivoRetorno(const ConexoesPlugBoleto& cx, const Dataset& retorno, const QByteArray& arquivo) {
    const RetornoPlugBoleto r = RetornoPlugBoleto::DaLinha(retorno);
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    // The file's raw bytes may not be valid JSON text, so they travel as Base64.
    corpo["Arquivo"] = arquivo.toBase64().toStdString();
    QString protocolo;
    // Reading the protocol happens before the update, so a failed request or an unreadable answer
    // leaves the stored token as it was. Errors other than an HTTP refusal go on to the caller
    // unchanged.
    try {
        const RespostaHttp resposta = http.Post(urlRetornos(http.Config()), TextoJson(corpo));
        protocolo = RespostaJson(resposta.corpo, QStringLiteral("envio de retorno")).Texto({"_dados", "protocolo"});
    } catch (const ErroProtocoloHttp& e) {
        ShowError(QStringLiteral("Ocorreu o Erro ") + e.Corpo());
        throw Abort();
    }
    cx.Propria().Execute(QStringLiteral("UPDATE PRAXO_FIN.RETORNO "
                                        " SET TOKEN_RETORNO_PLUGBOLETO = :TOKEN"
                                        " WHERE SEQUENCIAL_RETORNO = :SEQUENCIAL_RETORNO "),
                         {{QStringLiteral("TOKEN"), protocolo}, {QStringLiteral("SEQUENCIAL_RETORNO"), r.sequencialRetorno}});
    Dialogs().Message(MessageKind::Information, QStringLiteral("PlugBoleto"),
                      QStringLiteral("Arquivo de Retorno Importado com sucesso."), mbOK, mbOK);
}

QString buscaTokenRetorno(Session& s, qlonglong sequencialRetorno) {
    const QVariant v = s.SelectValue(QStringLiteral("SELECT TOKEN_RETORNO_PLUGBOLETO "
                                                    " FROM PRAXO_FIN.RETORNO WHERE SEQUENCIAL_RETORNO = :SEQUENCIAL_RETORNO"),
                                     {{QStringLiteral("SEQUENCIAL_RETORNO"), sequencialRetorno}});
    return v.isNull() ? QString() : v.toString();
}

// When several instructions share an occurrence, the lowest code wins, so the choice is the same
// on each run: of 6 and 9, 6 is returned.
int buscaInstrucaoPlugBoleto(Session& s, double ocorrencia) {
    const QVariant v = s.SelectValue(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA FROM PRAXO_FIN.INSTRUCAO_COBRANCA"
                                                    " WHERE OCORRENCIA_PLUGBOLETO = :OCORRENCIA"
                                                    " ORDER BY CODIGO_INSTRUCAO_COBRANCA LIMIT 1"),
                                     {{QStringLiteral("OCORRENCIA"), ocorrencia}});
    if (v.isNull())
        throw Error(QStringLiteral("Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto"));
    return v.toInt();
}

// Compares the text exactly and without regard to the bank; among duplicates the lowest key is
// taken. localizaTituloNossoNumero is the broader search.
double buscaTituloNumeroBanco(Session& s, const QString& nossoNumero) {
    const QVariant v = s.SelectValue(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM PRAXO_FIN.TITULO_RECEBER "
                                                    " WHERE NUMERO_TITULO_BANCO = :NUMERO_TITULO "
                                                    " ORDER BY SEQUENCIAL_TITULO_RECEBER LIMIT 1"),
                                     {{QStringLiteral("NUMERO_TITULO"), nossoNumero}});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Title keys pass through these lookups as double and are turned back into whole numbers for
// binding. The amount replaces DESPESAS and is not added to it, so repeating a consult does not
// pile up fees.
void atualizaDespesasTitulo(Session& s, double valor, double titulo) {
    s.Execute(QStringLiteral("UPDATE PRAXO_FIN.TITULO_RECEBER "
                             " SET DESPESAS = :DESPESAS"
                             "  WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              {{QStringLiteral("DESPESAS"), valor}, {QStringLiteral("TITULO"), qlonglong(titulo)}});
}

// Tries up to four searches from the most specific to the loosest and stops at the first that
// yields a key other than 0. Their order matters, because a later search could pick another title.
double localizaTituloNossoNumero(Session& s, const QString& nossoNumero, double titulo, int banco) {
    // The ordering and limit are appended here, so each statement passed in must be one that can
    // still take them and must have the title key as its first column.
    auto first = [&](const QString& sql, const Params& p) {
        const QVariant v = s.SelectValue(sql + QStringLiteral(" ORDER BY 1 LIMIT 1"), p);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    // Confirms that the given key exists before trusting it; the bank plays no part in this step.
    if (titulo > 0)
        if (const double k = first(QStringLiteral("SELECT /*PRG #7885*/ SEQUENCIAL_TITULO_RECEBER FROM PRAXO_FIN.TITULO_RECEBER"
                                                  " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "),
                                   {{QStringLiteral("CHAVE"), qlonglong(titulo)}}))
            return k;
    QString digits = nossoNumero;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Compared as numbers, so punctuation and leading zeros do not matter: "000123-4" becomes
    // "0001234" and matches a stored "1234". A text without digits skips the step, since an empty
    // text cannot be cast to numeric.
    if (!digits.isEmpty())
        if (const double k = first(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM PRAXO_FIN.TITULO_RECEBER"
                                                  " WHERE praxo.so_numero(NUMERO_TITULO_BANCO)::numeric = CAST(:NOSSO AS numeric)"
                                                  "   AND (CODIGO_BANCO = :BANCO OR BANCO_CORRESPONDENTE = :BANCO)"),
                                   {{QStringLiteral("NOSSO"), digits}, {QStringLiteral("BANCO"), banco}}))
            return k;
    if (const double k = first(SqlTituloDoImpresso(), {{QStringLiteral("nosso"), nossoNumero}, {QStringLiteral("banco"), banco}}))
        return k;
    return first(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM PRAXO_FIN.TITULO_RECEBER"
                                " WHERE  NUMERO_TITULO_BANCO = :NOSSO_NUMERO AND CODIGO_BANCO = :BANCO "),
                 {{QStringLiteral("NOSSO_NUMERO"), nossoNumero}, {QStringLiteral("BANCO"), banco}});
}

// Fetches the boleto by its integration id, checks its payment data and then inserts one line per
// movement. It relies on the caller's transaction: an error here may come after some lines of the
// same title are already inserted.
void consultaTituloConciliado(const HttpPlugBoleto& http, Session& s, const RetornoPlugBoleto& r, const QString& id,
                              Query& q) {
    Json boletos;
    try {
        boletos = RespostaJson(http.Get(urlBoletos(http.Config()) + consultaTituloRetorno(id)).corpo, kBoleto).Lista({"_dados"});
    } catch (const ErroProtocoloHttp&) {
        return;  // the title is passed over
    }
    if (boletos.empty())
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não traz o boleto %2.").arg(kBoleto, id));
    const Json& b = boletos[0];
    // The values are dropped here; the lookups run early so that a key the answer lacks shows up
    // before any line of this title is inserted.
    for (const char* k : {"IdIntegracao", "TituloValorDesconto", "TituloNossoNumeroImpressao", "TituloDataEmissao",
                          "CedenteAgenciaDV", "TituloDocEspecie"})
        RespostaJson::Chave(b, k, kBoleto);
    const QString situacao = key(b, "situacao", kBoleto);
    const QString realizado = key(b, "PagamentoRealizado", kBoleto);
    QString pagamento = key(b, "PagamentoData", kBoleto);
    // Both signs are required. This flag sets EXECUTA_MOV_BANCARIO and decides whether a missing
    // payment date is an error.
    const bool liquidado = realizado == QLatin1String("true") && situacao == QLatin1String("LIQUIDADO");
    // A payment is kept only with the amount and the date the service gave for it.
    const double pago = number(b, "PagamentoValorPago", kBoleto);
    confereValores(key(b, "TituloNossoNumero", kBoleto), pago, number(b, "TituloValor", kBoleto),
                   r.fatorLimitePago);
    // Must stay ahead of the fallback to today's date below, which would otherwise give a settled
    // boleto a payment date the service never reported.
    if (pagamento == QLatin1String("null") && liquidado)
        throw Error(QStringLiteral("O boleto %1 do serviço de boletos está liquidado sem data de pagamento: o retorno "
                                   "não é gravado.")
                        .arg(key(b, "TituloNossoNumero", kBoleto)));
    // Reached with "null" for a boleto that is not settled: its lines take today as operation
    // date, and as credit date too when that is also "null".
    if (pagamento == QLatin1String("null"))
        pagamento = today();
    const QString credito = key(b, "PagamentoDataCredito", kBoleto);
    const QString nosso = key(b, "TituloNossoNumero", kBoleto);
    const double outrasDespesas = number(b, "PagamentoValorOutrasDespesas", kBoleto);
    const double titulo = buscaTituloNumeroBanco(s, nosso);

    // Writes one movement. The boleto's amounts and payment dates repeat on each line, while code,
    // message, date and fee come from the movement. It captures by reference, so it sees the
    // payment date as settled above.
    auto insere = [&](double codigo, const QString& mensagem, const QString& data, const QString& taxa) {
        q.Close();
        setCommon(q, r);
        q.ParamByName(QStringLiteral("EXECUTA_MOV_BANCARIO"), liquidado ? 1 : 0);
        q.ParamByName(QStringLiteral("VALOR_PAGO"), pago);
        q.ParamByName(QStringLiteral("VALOR_TITULO"), number(b, "TituloValor", kBoleto));
        q.ParamByName(QStringLiteral("VALOR_DESPESA"), outrasDespesas);
        q.ParamByName(QStringLiteral("VALOR_ACRESCIMO"), number(b, "TituloValorJuros", kBoleto));
        q.ParamByName(QStringLiteral("VALOR_DESCONTO"), number(b, "TituloValorDesconto", kBoleto));
        q.ParamByName(QStringLiteral("COMPLEMENTO"), taxa.isEmpty() ? QVariant() : QVariant(taxa));
        q.ParamByName(QStringLiteral("SEU_NUMERO"), key(b, "TituloNossoNumeroImpressao", kBoleto));
        q.ParamByName(QStringLiteral("NOSSO_NUMERO"), nosso);
        q.ParamByName(QStringLiteral("NUMERO_TITULO"), key(b, "TituloNumeroDocumento", kBoleto));
        q.ParamByName(QStringLiteral("NUMERO_CONTA_CORRENTE"), qlonglong(number(b, "CedenteConta", kBoleto)));
        q.ParamByName(QStringLiteral("DIGITO_CONTA_CORRENTE"), qlonglong(number(b, "CedenteContaNumeroDV", kBoleto)));
        q.ParamByName(QStringLiteral("NUMERO_AGENCIA"), qlonglong(number(b, "CedenteAgencia", kBoleto)));
        q.ParamByName(QStringLiteral("DIGITO_AGENCIA"), qlonglong(number(b, "CedenteAgenciaDV", kBoleto)));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), qlonglong(titulo));
        q.ParamByName(QStringLiteral("DATA_OPERACAO"), date(pagamento, "PagamentoData"));
        // Same fallback as for unreconciled titles, except that the payment date may already have
        // been replaced by today.
        q.ParamByName(QStringLiteral("DATA_CREDITO"), credito == QLatin1String("null") ? date(pagamento, "PagamentoData")
                                                                                       : date(credito, "PagamentoDataCredito"));
        q.ParamByName(QStringLiteral("CARTEIRA_TITULO"), qlonglong(number(b, "CedenteCarteira", kBoleto)));
        q.ParamByName(QStringLiteral("CODIGO_OCORRENCIA"), buscaInstrucaoPlugBoleto(s, codigo));
        q.ParamByName(QStringLiteral("DESCRICAO_OCORRENCIA"), mensagem);
        // A movement without a date takes the boleto's issue date.
        q.ParamByName(QStringLiteral("DATA_MOVIMENTO"), data.trimmed().isEmpty()
                                                            ? date(key(b, "TituloDataEmissao", kBoleto), "TituloDataEmissao")
                                                            : date(data, "data"));
        q.ExecSQL();
    };

    const Json& movimentos = RespostaJson::Chave(b, "TituloMovimentos", kBoleto);
    if (!movimentos.is_array())
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) traz em \"TituloMovimentos\" outra coisa que uma lista.")
                        .arg(kBoleto));
    // A boleto without movements still gets one line, as a confirmed entry under code 2 dated
    // today. This path returns before the update of the title's DESPESAS.
    if (movimentos.empty()) {
        insere(2, QStringLiteral("Entrada Confirmada"), today(), QString());
        return;
    }
    for (const Json& m : movimentos) {
        QString taxa = key(m, "taxa", kBoleto);
        // A zero fee is cleared so that COMPLEMENTO is written as NULL. The comparison is on the
        // exact text, so "1,50" is kept as it came.
        if (taxa == QLatin1String("0,00"))
            taxa.clear();
        insere(number(m, "codigo", kBoleto), TFMXUtils::RemoveAcento(key(m, "mensagem", kBoleto)), key(m, "data", kBoleto), taxa);
    }
    // Runs once, after all the movements, because the expense amount belongs to the boleto and not
    // to a single movement.
    atualizaDespesasTitulo(s, outrasDespesas, buscaTituloNumeroBanco(s, nosso));
}

void consultaRetornoPlugBoleto(const ConexoesPlugBoleto& cx, const Dataset& retorno, Query& conciliado,
                               Query& naoConciliado) {
    RetornoPlugBoleto r = RetornoPlugBoleto::DaLinha(retorno);
    // The transaction below is opened on this session, so naoConciliado has to belong to the same
    // one for its inserts to be undone together with the rest.
    Session& s = conciliado.DataSession();
    // Asked once here and carried in r, so that confereValores needs no query per line.
    r.fatorLimitePago = FatorLimitePago(s, r.empresa);
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    const QString token = buscaTokenRetorno(s, r.sequencialRetorno);
    const RespostaJson resposta(http.Get(urlRetornoPorProtocolo(http.Config(), token)).corpo, kRetorno);
    const Json& titulos = resposta.Lista({"_dados", "titulos"});
    const Json& naoConciliados = resposta.Lista({"_dados", "titulosNaoConciliados"});
    const QString mensagem = resposta.Texto({"_dados", "mensagem"});
    // Returning before the delete keeps the lines of an earlier consult when the service has
    // nothing to give; its own message is shown instead.
    if (titulos.empty() && naoConciliados.empty()) {
        ShowError(QStringLiteral("Ocorreu um Erro ao Tentar Consultar o Arquivo ") + mensagem + QStringLiteral(" "));
        return;
    }
    // All unreconciled entries are read before the transaction opens, so a malformed one is
    // noticed before any line is deleted.
    std::vector<NaoConciliado> lidos;
    for (const Json& t : naoConciliados)
        lidos.push_back(leNaoConciliado(t));

    Transaction transaction(s);
    // The return's lines are replaced: a second query never adds them again.
    s.Execute(QStringLiteral("DELETE FROM PRAXO_FIN.ARQUIVO_RETORNO WHERE SEQUENCIAL_RETORNO = :SEQUENCIAL_RETORNO"),
              {{QStringLiteral("SEQUENCIAL_RETORNO"), r.sequencialRetorno}});
    // Each reconciled title makes its own HTTP request while the transaction is open, so a long
    // return holds it open for as long as those requests take.
    for (const Json& t : titulos)
        consultaTituloConciliado(http, s, r, key(t, "idIntegracao", kRetorno), conciliado);
    for (const NaoConciliado& n : lidos)
        gravaTituloNaoConciliado(s, r, n, naoConciliado);
    // Reached when every line went in. An error on the way leaves the function without committing,
    // and the deleted lines remain in place.
    transaction.Commit();
}

} // namespace praxo
