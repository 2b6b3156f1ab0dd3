// "plugboleto": drives the boleto web-service client the way the title and return screens
// do: registers titles' boletos, prints them (recorded on the titles), fetches one PDF,
// sends a remittance batch, and uploads a return file and reads the processed return into
// the return lines. --standin starts the loopback stand-in of the service in this process
// and points the client at it; --ws-url points it at another address.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"
#include "ServicoBoletosLocal.h"

#include "boleto/issuing/webservice/LogPlugBoletoMemoria.h"
#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/plugboleto/PainelRetornoPlugBoleto.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Settings.h"
#include "platform/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace praxo::host {
namespace {

// Runs one or more boleto actions named on the command line, in the order given, over a single
// database session. The arguments are checked as a whole before anything starts, and the service
// address is overridden before the settings are loaded. The title actions share the same row query
// and keep to titles that fit them by looking at the integration id or the stored PDF, so
// registering has to come before printing or remitting the same titles. The return action instead
// works from an account and a file, inside one transaction. Each action fills a fresh report,
// which goes to stdout as lines or into one JSON document.
const QString kName = QStringLiteral("plugboleto");
// The positional arguments accepted, also quoted when no action is given. The dispatch in
// runPlugBoleto tests the first four by name and sends whatever is left to retorno, so a name
// added here needs its own branch there.
const QStringList kAcoes = {QStringLiteral("registrar"), QStringLiteral("imprimir"), QStringLiteral("pdf"),
                            QStringLiteral("remessa"), QStringLiteral("retorno")};

// Filled by parse. The titles stay as text because titleRows turns the list straight into a
// Postgres array literal; wsUrl is also filled by runPlugBoleto when the local service is started.
struct Options {
    QStringList acoes;
    QString titulos;     // "1001,1002"
    qlonglong remessa = 0;
    bool automatica = false;
    QString pasta;
    qlonglong conta = 0;
    QString arquivo;
    QString wsUrl;
    bool standin = false;
    bool json = false;
};

// What an action reports: lines for people, or its object of the JSON document.
struct Relato {
    // When set, Linha prints nothing, so the action's lines do not mix with the JSON document on
    // stdout; the actions fill objeto in both modes.
    bool json = false;
    QJsonObject objeto;
    void Linha(const QString& texto) {
        if (!json)
            std::printf("%s\n", texto.toUtf8().constData());
    }
};

// Has to be defined above kOptions: objects of one source file are constructed from top to bottom,
// and the table takes a copy or reference of these texts while it is being built.
const OptionTexts kTexts = OptionTexts().Unknown(QStringLiteral("opção ou ação desconhecida: %1"));

const OptionTable<Options> kOptions = OptionTable<Options>{
    {
        Argument<Options>(QStringLiteral("registrar"), QStringLiteral("registra o boleto de cada título")),
        Argument<Options>(QStringLiteral("imprimir"), QStringLiteral("imprime cada título registrado e grava o PDF no título")),
        Argument<Options>(QStringLiteral("pdf"), QStringLiteral("um PDF dos títulos registrados, QUARLENDPlugBoleto.pdf em --saida")),
        Argument<Options>(QStringLiteral("remessa"), QStringLiteral("lote de remessa dos títulos registrados para a remessa --remessa")),
        Argument<Options>(QStringLiteral("retorno"),
                          QStringLiteral("envia o retorno --arquivo da conta --conta e lê o retorno processado")),
        Text(QStringLiteral("--titulos"), QStringLiteral("CHAVES"), &Options::titulos, QStringLiteral("chaves dos títulos separadas por vírgula")),
        Number(QStringLiteral("--remessa"), QStringLiteral("N"), &Options::remessa,
               QStringLiteral("chave da remessa (PRAXO_FIN.REMESSA) do lote de remessa")),
        Flag(QStringLiteral("--automatica"), &Options::automatica, QStringLiteral("remessa automática (o serviço transmite ao banco)")),
        Text(QStringLiteral("--saida"), QStringLiteral("PASTA"), &Options::pasta, QStringLiteral("pasta do PDF e do arquivo de remessa"))
            .Renamed(QStringLiteral("--pasta")),
        Number(QStringLiteral("--conta"), QStringLiteral("NUMERO"), &Options::conta,
               QStringLiteral("número da conta do retorno (tipo de remessa PM ou PA)")),
        Text(QStringLiteral("--arquivo"), QStringLiteral("ARQUIVO"), &Options::arquivo, QStringLiteral("o arquivo de retorno do banco")),
        Flag(QStringLiteral("--standin"), &Options::standin, QStringLiteral("inicia neste processo o serviço local (127.0.0.1) e usa-o")),
        Text(QStringLiteral("--ws-url"), QStringLiteral("URL"), &Options::wsUrl, QStringLiteral("endereço do serviço em vez de PRAXO_WS_URL")),
        Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("o relato de cada ação em JSON, sob o nome da ação")),
    },
    kTexts}
    // The actions, in the order given.
    .Arguments([](Options& o, const QString& a, QString& problem) {
        // A repeated action is kept and runs again: "pdf pdf" makes two PDFs, while the JSON
        // document shows only the second report, since both go under the same key.
        if (kAcoes.contains(a)) {
            o.acoes << a;
            return true;
        }
        problem = OptionText(kTexts.unknown, a);
        return false;
    })
    .Exclusive(QStringLiteral("--standin"), QStringLiteral("--ws-url"), QStringLiteral("use --standin ou --ws-url, não os dois"));

// Expects problem to come in empty, because the result is simply whether it is still empty at the
// end. The rules are tried in order and the first one broken gives the message.
bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    // Accepts "1001,1002" and rejects an empty text, "1001," and "1001, 1002", so the list can be
    // put between braces as an array literal. It is checked only when an action that reads titles
    // was asked for; retorno alone may leave it out.
    static const QRegularExpression list(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    const bool needTitles = o.acoes.contains(QStringLiteral("registrar")) || o.acoes.contains(QStringLiteral("imprimir")) ||
                            o.acoes.contains(QStringLiteral("pdf")) || o.acoes.contains(QStringLiteral("remessa"));
    if (o.acoes.isEmpty())
        problem = QStringLiteral("informe ao menos uma ação: %1").arg(kAcoes.join(QStringLiteral(", ")));
    else if (needTitles && !list.match(o.titulos).hasMatch())
        problem = QStringLiteral("informe --titulos com as chaves dos títulos separadas por vírgula");
    else if (o.acoes.contains(QStringLiteral("remessa")) && o.remessa <= 0)
        problem = QStringLiteral("informe --remessa com a chave da remessa");
    else if (o.acoes.contains(QStringLiteral("retorno")) && (o.conta <= 0 || o.arquivo.isEmpty()))
        problem = QStringLiteral("a ação retorno precisa de --conta e --arquivo");
    return problem.isEmpty();
}

// The rows the title screens hand over: the boleto map's columns of each title.
std::unique_ptr<Query> titleRows(Session& session, const QString& titulos) {
    auto q = std::make_unique<Query>(session);
    // The joins to account and bank are inner, so a title lacking either gives no row, while a
    // title without a client still comes with null client columns. A key repeated in the list
    // gives one row, as ANY only tests membership. The fine is a percentage: valor 200.00 with
    // multa 2 gives valor_multa 4.00, and a null multa gives 0.00.
    q->SQL = QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.numero_titulo_banco, t.numero_titulo, t.valor,"
        "       to_char(t.data_emissao, 'DD/MM/YYYY') AS data_emissao, to_char(t.data_vencimento, 'DD/MM/YYYY') AS data_vencimento,"
        "       b.local_pagamento, c.sequencial_conta_corrente AS seq_conta_corrente_default,"
        "       CAST(c.numero_conta AS text) AS conta_corrente_default, c.digito AS digito_conta_corrente_default,"
        "       CAST(t.id_especie_cobranca AS text) AS id_especie_cobranca, CAST(t.codigo_banco AS text) AS codigo_banco,"
        "       cl.razao_social AS nome_cliente, cl.cgc AS cnpj_cliente, cl.email AS email_financeiro,"
        "       cl.numero AS endereco_numero_plugboleto, cl.bairro, cl.cep, cl.cidade, cl.complemento AS complemento_cedente,"
        "       cl.endereco, cl.uf, 'Brasil' AS sacadoenderecopais, c.aceite_cobranca,"
        "       t.multa, round(t.valor * coalesce(t.multa, 0) / 100, 2) AS valor_multa, t.abatimento AS desconto_abatimento,"
        "       t.id_integracao_plugboleto, c.tipo_impressao_plugboleto"
        "  FROM praxo_fin.titulo_receber t"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco"
        "  LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
        " WHERE t.sequencial_titulo_receber = ANY (CAST(:titulos AS bigint[])) AND t.codigo_empresa = :empresa"
        " ORDER BY t.sequencial_titulo_receber");
    // "1001,1002" becomes "{1001,1002}", one parameter that Postgres casts to bigint[].
    q->ParamByName(QStringLiteral("titulos"), QLatin1Char('{') + titulos + QLatin1Char('}'));
    // Titles of another company are filtered out here and so count as not existing. The error
    // below comes only when no row at all is left; when some keys match, the others are passed
    // over.
    q->ParamByName(QStringLiteral("empresa"), EmpresaAtual(session));
    q->Open();
    if (q->IsEmpty())
        throw Error(QStringLiteral("Nenhum dos títulos %1 existe na empresa.").arg(titulos));
    return q;
}

// One log entry may hold several lines. Each is reported on its own with the colour of its entry,
// so a red entry of two lines gives two "[erro]" lines and two objects with erro true.
void printLog(const LogPlugBoletoMemoria& log, Relato& r) {
    QJsonArray linhas;
    for (const auto& [text, cor] : log.linhas)
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            r.Linha(QStringLiteral("%1 %2").arg(cor == CorLog::Vermelho ? QStringLiteral("[erro]") : QStringLiteral("[ok]  "), line));
            linhas.append(QJsonObject{{QStringLiteral("erro"), cor == CorLog::Vermelho}, {QStringLiteral("texto"), line}});
        }
    r.objeto[QStringLiteral("log")] = linhas;
}

// Each title once: the keys of the titles of the list that are already registered at the
// service (its integration id), each with that id.
std::vector<std::pair<QString, QString>> registrados(Dataset& rows) {
    std::vector<std::pair<QString, QString>> out;
    // The loop leaves the cursor past the last row; whoever reads the same rows next has to start
    // with First again.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString id = rows.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString(); !id.isEmpty())
            out.emplace_back(rows.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString(), id);
    return out;
}

// The keys of the list less the ones named.
QString semOsTitulos(Dataset& rows, const QStringList& fora) {
    // The result has the form titleRows expects: rows 1001, 1002 and 1003 less 1002 give
    // "1001,1003". It is built from the rows rather than from the typed list, so keys that matched
    // no title are gone from it. When every row is excluded the result is empty.
    QStringList resto;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString chave = rows.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString(); !fora.contains(chave))
            resto << chave;
    return resto.join(QLatin1Char(','));
}

// Sends only the titles that have no integration id yet. The report carries jaRegistrados and log
// on both ways out, so a reader of the JSON finds the same keys whether or not something was sent.
void registrar(const ConexoesPlugBoleto& cx, Session& s, const Options& o, Relato& r) {
    auto rows = titleRows(s, o.titulos);
    // A title already registered is named, never sent again: the service would take it as a
    // second boleto of the same title.
    QStringList jaRegistrados;
    QJsonArray ja;
    for (const auto& [titulo, id] : registrados(*rows)) {
        r.Linha(QStringLiteral("título %1: já registrado no serviço de boletos (id %2)").arg(titulo, id));
        ja.append(QJsonObject{{QStringLiteral("titulo"), titulo}, {QStringLiteral("idIntegracao"), id}});
        jaRegistrados << titulo;
    }
    r.objeto[QStringLiteral("jaRegistrados")] = ja;
    const QString novos = semOsTitulos(*rows, jaRegistrados);
    // Without this exit an empty list would reach titleRows as "{}", match nothing and end in its
    // "no such title" error, although having every title registered is a normal outcome.
    if (novos.isEmpty()) {
        r.objeto[QStringLiteral("log")] = QJsonArray();
        return;
    }
    // The rows are queried again only when some title was dropped; otherwise the first result
    // already holds exactly the titles to send.
    if (!jaRegistrados.isEmpty())
        rows = titleRows(s, novos);
    // Looks up the boleto note of a bank. The query is handed over unopened and with CODIGO_BANCO
    // unset, since the bank can differ from title to title.
    Query observacao(s);
    observacao.SQL = QStringLiteral("SELECT observacao_boleto FROM praxo_fin.banco WHERE codigo_banco = CAST(:CODIGO_BANCO AS integer)");
    LogPlugBoletoMemoria log;
    // The outcome comes back through the log. Red entries are reported as errors but do not stop
    // the run here, unlike in pdf, where one red entry makes the action fail.
    enviaBoletosPlugBoleto(cx, *rows, ObservacaoDaQuery(observacao), &log);
    printLog(log, r);
}

// The boleto PDFs the service printed for the titles (named after the registration), the
// newest of each title.
void boletosImpressos(Session& s, const QString& titulos, Dataset& docs) {
    // The file name has to end in "_<id>.pdf": the 5 added to the id's length are the underscore
    // and ".pdf", so for an id of 4 characters the last 9 are compared. A PDF whose name carries a
    // different id than the title has now does not count. DISTINCT ON keeps the first row of each
    // title, which the descending key makes the latest. Callers read the columns by position:
    // title, name, bytes.
    s.Select(docs, QStringLiteral("SELECT DISTINCT ON (b.sequencial_titulo_receber) b.sequencial_titulo_receber, b.nome_arquivo,"
                                  "       length(b.boleto_impresso) AS bytes"
                                  "  FROM praxo_fin.titulo_receber_boleto b"
                                  "  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = b.sequencial_titulo_receber"
                                  " WHERE b.sequencial_titulo_receber = ANY (CAST(:titulos AS bigint[])) AND b.boleto_impresso IS NOT NULL"
                                  "   AND t.id_integracao_plugboleto IS NOT NULL"
                                  "   AND right(b.nome_arquivo, length(t.id_integracao_plugboleto) + 5) = '_' || t.id_integracao_plugboleto || '.pdf'"
                                  " ORDER BY b.sequencial_titulo_receber, b.sequencial_titulo_receber_boleto DESC"),
             {{QStringLiteral("titulos"), QLatin1Char('{') + titulos + QLatin1Char('}')}});
}

// Compares what is stored before and after the printing. A title that still has no matching PDF
// afterwards does not appear in the report.
void imprimir(const ConexoesPlugBoleto& cx, Session& s, const Options& o, Relato& r) {
    auto rows = titleRows(s, o.titulos);
    // A title whose boleto the service already printed keeps that PDF; it is named, not
    // printed and stored a second time.
    Dataset antes;
    // Has to be read before printing: afterwards the new PDFs match the same query and could not
    // be told from the old ones.
    boletosImpressos(s, o.titulos, antes);
    QStringList jaImpressos;
    for (antes.First(); !antes.Eof(); antes.Next())
        jaImpressos << antes.Fields(0).AsString();
    // With nothing new to print the service is not called and titleRows is not asked for an empty
    // list, which it would refuse. The report below is still written, with each PDF marked as
    // printed before.
    if (const QString novos = semOsTitulos(*rows, jaImpressos); !novos.isEmpty()) {
        if (!jaImpressos.isEmpty())
            rows = titleRows(s, novos);
        imprimeBoletosPlugBoleto(cx, *rows, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                 QStringLiteral("Impressão pelo praxo-host"));
    }
    Dataset docs;
    // Uses the full list again, not the reduced one, so the report covers both the PDFs just
    // stored and the earlier ones.
    boletosImpressos(s, o.titulos, docs);
    QJsonArray boletos;
    for (docs.First(); !docs.Eof(); docs.Next()) {
        const bool ja = jaImpressos.contains(docs.Fields(0).AsString());
        r.Linha(QStringLiteral("título %1: %2 (%3 bytes)%4")
                    .arg(docs.Fields(0).AsString(), docs.Fields(1).AsString(), docs.Fields(2).AsString(),
                         ja ? QStringLiteral(", já impresso antes") : QString()));
        boletos.append(QJsonObject{{QStringLiteral("titulo"), docs.Fields(0).AsString()},
                                   {QStringLiteral("arquivo"), docs.Fields(1).AsString()},
                                   {QStringLiteral("bytes"), docs.Fields(2).AsLargeInt()},
                                   {QStringLiteral("jaImpresso"), ja}});
    }
    r.objeto[QStringLiteral("boletos")] = boletos;
}

void pdf(const ConexoesPlugBoleto& cx, Session& s, const Options& o, Relato& r) {
    auto rows = titleRows(s, o.titulos);
    QString pasta = o.pasta;
    // "saida" becomes "saida/" and "saida/" stays as it is. An empty folder is left empty, because
    // adding the slash would turn it into the root directory.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    LogPlugBoletoMemoria log;
    const QString path = solicitaPdfBoletos(cx, *rows, QStringLiteral("Salvar"), pasta, &log);
    // Comes before the check for a refusal, so that in text mode the service's reasons are already
    // on the screen when the error is thrown.
    printLog(log, r);
    // A request the service refused leaves a PDF with no boleto in it: it is no PDF of
    // these titles, and the run is a failure.
    const bool recusado = std::any_of(log.linhas.begin(), log.linhas.end(),
                                      [](const auto& linha) { return linha.second == CorLog::Vermelho; });
    if (recusado) {
        QFile::remove(path);
        throw Error(QStringLiteral("O serviço de boletos não entregou os boletos dos títulos %1: nenhum PDF foi gravado.")
                        .arg(o.titulos));
    }
    r.Linha(QStringLiteral("PDF: %1").arg(path));
    r.objeto[QStringLiteral("arquivo")] = path;
}

// Sends the registered titles as one batch and then reports what the database holds for the
// remittance, not a result of the call.
void remessa(const ConexoesPlugBoleto& cx, Session& s, const Options& o, Relato& r) {
    auto rows = titleRows(s, o.titulos);
    QStringList ids;
    // Titles without an integration id are left out of the batch. The ids follow the order of the
    // rows, which is by title key.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString id = rows->FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).AsString(); !id.isEmpty())
            ids << id;
    QString pasta = o.pasta;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    enviaRemessaPlugBoleto(cx, ids, o.remessa, EmpresaAtual(s), o.automatica, pasta);
    Dataset row;
    // The subquery counts the error rows recorded for this remittance. The columns are read by
    // position below: situation, file name, message, number of errors.
    s.Select(row, QStringLiteral("SELECT situacao, nome_arquivo, mensagem,"
                                 " (SELECT count(*) FROM praxo_fin.erros_remessa_plugboleto e WHERE e.sequencial_remessa = r.sequencial_remessa) AS erros"
                                 "  FROM praxo_fin.remessa r WHERE sequencial_remessa = :r"),
             {{QStringLiteral("r"), o.remessa}});
    if (row.IsEmpty())
        throw Error(QStringLiteral("Remessa %1 não encontrada.").arg(o.remessa));
    // The four texts go in through a single arg call, which replaces their markers together;
    // chained calls would take a "%4" inside a file name or message for a marker still to be
    // filled.
    r.Linha(QStringLiteral("remessa %1: situação %2, arquivo %3, %4; %5 item(ns) com falha")
                .arg(o.remessa)
                .arg(row.Fields(0).AsString(), row.Fields(1).AsString(), row.Fields(2).AsString(), row.Fields(3).AsString()));
    r.objeto = QJsonObject{{QStringLiteral("remessa"), o.remessa},
                           {QStringLiteral("situacao"), row.Fields(0).AsString()},
                           {QStringLiteral("arquivo"), row.Fields(1).AsString()},
                           {QStringLiteral("mensagem"), row.Fields(2).AsString()},
                           {QStringLiteral("itensComFalha"), row.Fields(3).AsLargeInt()}};
}

// Checks the file, the account and earlier readings, then creates the return row, uploads the file
// and reads the processed lines back through the same form and panel classes the screens use. The
// commit comes last, so a throw at any earlier step keeps the database as it was.
void retorno(const ConexoesPlugBoleto& cx, Session& s, const Options& o, Relato& r) {
    const QByteArray conteudo = ReadInputFile(o.arquivo);
    Dataset conta;
    // The bank comes from the account's branch. When several active accounts of the company share
    // the number, the one with the lowest key is taken.
    s.Select(conta, QStringLiteral("SELECT c.sequencial_conta_corrente, a.codigo_banco, c.tipo_remessa"
                                   "  FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
                                   " WHERE c.numero_conta = :numero AND c.codigo_empresa = :empresa AND c.ativa = 'S'"
                                   " ORDER BY c.sequencial_conta_corrente LIMIT 1"),
             {{QStringLiteral("numero"), o.conta}, {QStringLiteral("empresa"), EmpresaAtual(s)}});
    if (conta.IsEmpty())
        throw Error(QStringLiteral("Conta corrente %1 não encontrada entre as contas ativas da empresa.").arg(o.conta));
    const QString tipo = conta.Fields(2).AsString();
    if (tipo != QLatin1String("PM") && tipo != QLatin1String("PA"))
        throw Error(QStringLiteral("A conta %1 não cobra pelo PlugBoleto (tipo de remessa \"%2\").").arg(o.conta).arg(tipo));
    // The return is kept only with the lines the service sent back: a refused upload, a
    // service out of reach or a reading that fails leaves nothing behind.
    Transaction transacao(s);
    // The same file read again for the account would keep its lines twice: it is refused,
    // naming the return that holds them (two runs at once take turns on the account).
    const QString nomeArquivo = QFileInfo(o.arquivo).fileName();
    // The lock is held until the transaction ends, so it has to be taken inside it and before the
    // search below. A second run for the account waits here and then finds the row the first one
    // committed. Two accounts whose names hash alike merely wait for each other.
    s.SelectValue(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('retorno_plugboleto/' || :c))"),
                  {{QStringLiteral("c"), conta.Fields(0).AsLargeInt()}});
    Dataset anterior;
    // The same file means the same account and file name without its folder; the contents are not
    // compared. Returns marked as excluded and those without a service token do not block a new
    // reading, and a null excluido counts as not excluded.
    s.Select(anterior, QStringLiteral("SELECT sequencial_retorno, to_char(data, 'DD/MM/YYYY HH24:MI:SS') FROM praxo_fin.retorno"
                                      " WHERE sequencial_conta_corrente = :c AND nome_arquivo = :n"
                                      "   AND token_retorno_plugboleto IS NOT NULL AND coalesce(excluido, 0) = 0"
                                      " ORDER BY sequencial_retorno LIMIT 1"),
             {{QStringLiteral("c"), conta.Fields(0).AsLargeInt()}, {QStringLiteral("n"), nomeArquivo}});
    if (!anterior.IsEmpty())
        throw Error(QStringLiteral("O arquivo %1 já foi lido como o retorno %2 da conta %3 em %4: nada foi gravado.")
                        .arg(nomeArquivo, anterior.Fields(0).AsString())
                        .arg(o.conta)
                        .arg(anterior.Fields(1).AsString()));
    const qlonglong sequencial = qlonglong(ProximoSequencial(s, QStringLiteral("PRAXO_FIN.SQ_RETORNO")));
    // The row is in place before the upload because the token is afterwards looked up by this
    // number. LOCALTIMESTAMP(0) drops the fractions of a second.
    s.Execute(QStringLiteral("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, nome_arquivo,"
                             " sequencial_conta_corrente, excluido) VALUES (:r, :b, :e, LOCALTIMESTAMP(0), :n, :c, 0)"),
              {{QStringLiteral("r"), sequencial},
               {QStringLiteral("b"), conta.Fields(1).AsInteger()},
               {QStringLiteral("e"), EmpresaAtual(s)},
               {QStringLiteral("n"), QFileInfo(o.arquivo).fileName()},
               {QStringLiteral("c"), conta.Fields(0).AsLargeInt()}});
    // The form gets no parent, and its header is filled by hand with the values just inserted.
    // Post completes the record before LeCabecalho runs.
    TF_ArquivoRetornoDetalhe form(&s, nullptr);
    Dataset& h = form.Cabecalho();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(sequencial);
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(conta.Fields(1).AsInteger());
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(EmpresaAtual(s));
    h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(conta.Fields(0).AsLargeInt());
    h.Post();
    form.LeCabecalho();
    form.ArquivoImportado = QFileInfo(o.arquivo).absoluteFilePath();
    // The transaction covers the database rows only: a throw after this point undoes them, but not
    // the sending of the file.
    enviaArquivoRetorno(cx, h, conteudo);
    h.Edit();
    // Copies the token recorded for the return into the form's header, which was filled before any
    // token existed. It has to be there before the panel, built on this form, is asked for the
    // lines.
    h.FieldByName(QStringLiteral("TOKEN_RETORNO_PLUGBOLETO")).SetAsString(buscaTokenRetorno(s, sequencial));
    h.Post();
    PainelRetornoPlugBoleto painel(form);
    // Has to be set before the click, which already goes by it.
    painel.EsperaConsultaMs = 0;
    painel.B_ConsultaRetornoPlugBoletoClick();
    // The row count is tested before the commit on purpose: a return without lines would otherwise
    // stay in the table and make the next reading of the same file be refused as a repetition.
    if (painel.CDS_RetornoPlugBoleto.RecordCount() == 0)
        throw Error(QStringLiteral("O serviço de boletos não devolveu nenhuma linha do retorno %1: nada foi gravado.")
                        .arg(QFileInfo(o.arquivo).fileName()));
    transacao.Commit();
    r.Linha(QStringLiteral("retorno %1: %2 linha(s)").arg(sequencial).arg(painel.CDS_RetornoPlugBoleto.RecordCount()));
    Dataset& d = painel.CDS_RetornoPlugBoleto;
    QJsonArray linhas;
    for (d.First(); !d.Eof(); d.Next()) {
        auto texto = [&](const char* coluna) { return d.FieldByName(QLatin1String(coluna)).AsString(); };
        const double pago = d.FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat();
        // Negative widths pad on the right, so the columns line up: title "1001" takes six places
        // as "1001" and two spaces. Longer values are not cut.
        r.Linha(QStringLiteral("  nosso número %1 título %2 conciliado %3 ocorrência %4 %5, pago %6")
                    .arg(texto("NOSSO_NUMERO"), -14)
                    .arg(texto("SEQUENCIAL_TITULO_RECEBER"), -6)
                    .arg(texto("DESC_CONCILIADO"), -3)
                    .arg(texto("CODIGO_OCORRENCIA"), texto("DESCRICAO_OCORRENCIA"), AmountForPeople(pago)));
        // The paid amount goes out as a plain number here, while the text line above shows it
        // formatted for people.
        linhas.append(QJsonObject{{QStringLiteral("nossoNumero"), texto("NOSSO_NUMERO")},
                                  {QStringLiteral("titulo"), texto("SEQUENCIAL_TITULO_RECEBER")},
                                  {QStringLiteral("conciliado"), texto("DESC_CONCILIADO")},
                                  {QStringLiteral("ocorrencia"), texto("CODIGO_OCORRENCIA")},
                                  {QStringLiteral("descricaoOcorrencia"), texto("DESCRICAO_OCORRENCIA")},
                                  {QStringLiteral("valorPago"), pago}});
    }
    r.objeto = QJsonObject{{QStringLiteral("retorno"), sequencial}, {QStringLiteral("linhas"), linhas}};
}

// Wrong arguments end here with the usage error, before a service is started or the database is
// touched. Of what the actions throw, only Abort is turned into an exit code; other exceptions
// pass on to the caller.
int runPlugBoleto(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);

    // Declared outside the block so that the local service lives until the function returns. Being
    // constructed first, it is also destroyed after the session and the runtime.
    std::unique_ptr<standin::PlugBoletoStandIn> standin;
    if (o.standin) {
        standin = IniciaServicoBoletosLocal();
        o.wsUrl = QString::fromStdString(standin->Endereco());
        PrintMessage(kName, QStringLiteral("serviço de boletos local em %1").arg(o.wsUrl));
    }
    // Either option ends up in wsUrl and replaces both the general and the printing address;
    // overriding just one would split the calls between two services. With neither option the
    // configured addresses stand. It has to happen before the settings are loaded below.
    if (!o.wsUrl.isEmpty()) {
        OverrideSetting(QStringLiteral("WS_URL"), o.wsUrl);
        OverrideSetting(QStringLiteral("WS_URL_IMPRESSAO"), o.wsUrl);
    }

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    // The session works on the connection the runtime opened instead of opening its own. The
    // runtime is declared first and therefore outlives the session that borrows its handle.
    session.Adopt(runtime.Connection().Handle());
    const ConexoesPlugBoleto cx{session, &session};
    QJsonObject documento;
    try {
        for (const QString& acao : o.acoes) {
            Relato r{o.json, {}};
            r.Linha(QStringLiteral("== %1").arg(acao));
            if (acao == QLatin1String("registrar"))
                registrar(cx, session, o, r);
            else if (acao == QLatin1String("imprimir"))
                imprimir(cx, session, o, r);
            else if (acao == QLatin1String("pdf"))
                pdf(cx, session, o, r);
            else if (acao == QLatin1String("remessa"))
                remessa(cx, session, o, r);
            else
                retorno(cx, session, o, r);
            documento[acao] = r.objeto;
        }
    } catch (const Abort&) {
        // Actions that finished before the interruption keep their effects, but the JSON document
        // is not written.
        PrintMessage(kName, QStringLiteral("operação interrompida (a mensagem acima diz por quê)."));
        return ExitFailed;
    }
    if (o.json)
        std::fputs(QJsonDocument(documento).toJson(QJsonDocument::Indented).constData(), stdout);
    return ExitOk;
}

// Built during static initialisation, when it already reads kName and asks kOptions for its help
// text. It therefore has to stay below both in this file.
const RegisterCommand registration(
    kName, QStringLiteral("registra, imprime e remete boletos e consulta retornos pelo serviço de boletos (PlugBoleto)"),
    runPlugBoleto,
    CommandHelp{
        QStringLiteral("AÇÃO... [--titulos CHAVES] [--remessa N [--automatica]] [--saida PASTA] [--conta NUMERO --arquivo ARQUIVO]"
                       " [--standin | --ws-url URL] [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host plugboleto registrar imprimir retorno --titulos 4201,4202 --conta 42001 "
                       "--arquivo tests/data/plugboleto/demo-retorno.txt --standin"),
        QStringLiteral("Configurações: PRAXO_WS_URL, PRAXO_WS_URL_IMPRESSAO, PRAXO_WS_CNPJ_SH, PRAXO_WS_TOKEN_SH (segredo),\n"
                       "PRAXO_WS_CNPJ_CEDENTE, PRAXO_WS_ESPERA_IMPRESSAO (5000 ms), PRAXO_WS_ESPERA_PDF (6000 ms)."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
