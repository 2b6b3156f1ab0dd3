// "remessa": writes a collection remittance file the way the ERP's remittance screen does.
// Finds the remittance of the company's account, fills the host's remittance form from the
// database, looks up the writer the account names (the account's, else its bank's) among
// the writers registered in libTolvane_2.so and calls it with the address of the form
// variable.
//
// The output path is locked for the run, and the remittance row before anything is written,
// so two runs for the same remittance never both write and two runs to one path take turns;
// a file at the path that a remittance was sent in is never replaced. A remittance already
// sent is refused unless --reenviar is given, which writes its stored copy, the very bytes
// sent, again (asking first when the file was in place once: the bank may have it) and
// records it; a corrected file is a new remittance. A remittance is marked as sent, with the
// file's stored copy, in a transaction committed just before the file's move into place, and
// the move is recorded once done; when the move fails, the row goes back to what it was. A
// run stopped between the two is named by the next run, with the aside file it left.
//
// "remessa --listar" prints the company's remittances not yet sent, one per line, as the
// options that write them (of the account and bank given, when given).
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRemittanceForm.h"
#include "HostRuntime.h"
#include "ProgressLine.h"
#include "SentFiles.h"
#include "UserErrorText.h"
#include "collection/remittance/host/RemessaCopia.h"

#include "database/DatabaseError.h"
#include "database/FileCopy.h"
#include "database/FileWrites.h"
#include "database/NamedLock.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/AsideFile.h"
#include "platform/BankFile.h"
#include "platform/DatasetWindow.h"
#include "platform/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace praxo::host {
namespace {

using RemittanceExportFn = int (*)(TF_ArquivoRemessaDetalhe**);

const QString kName = QStringLiteral("remessa");
// The width of PRAXO_FIN.REMESSA.NOME_ARQUIVO, where the path is kept.
constexpr qsizetype kLongestPath = 255;

struct Options {
    qlonglong conta = 0;
    qlonglong remessa = 0;
    int banco = 0;
    std::optional<int> layout;
    QString saida;
    bool listar = false;
    bool reenviar = false;
    bool json = false;
};

const OptionTable<Options> kOptions{{
    Number(QStringLiteral("--conta"), QStringLiteral("NUMERO"), &Options::conta,
           QStringLiteral("número da conta corrente da empresa (PRAXO_COMPANY)")),
    Number(QStringLiteral("--remessa"), QStringLiteral("NUMERO"), &Options::remessa, QStringLiteral("número da remessa da conta")),
    Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Options::saida,
         QStringLiteral("arquivo a gravar (um arquivo anterior só é substituído quando tudo dá certo)")),
    Number(QStringLiteral("--banco"), QStringLiteral("CODIGO"), &Options::banco,
           QStringLiteral("banco da conta, quando mais de um banco tem esse número")),
    Number(QStringLiteral("--leiaute"), QStringLiteral("0-3"), &Options::layout,
           QStringLiteral("leiaute em vez do da conta (0 CNAB240, 1 CNAB 400, 2 CNAB 444, 3 CNAB240 Autbank)"))
        .Renamed(QStringLiteral("--layout")),
    Flag(QStringLiteral("--reenviar"), &Options::reenviar,
         QStringLiteral("grava de novo, da cópia guardada, o arquivo de uma remessa já enviada (pergunta antes quando o "
                        "arquivo já esteve no lugar)")),
    Flag(QStringLiteral("--listar"), &Options::listar,
         QStringLiteral("lista as remessas ainda não enviadas (da conta e do banco, quando informados), como as opções "
                        "que as geram, com o banco, os títulos e o total")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("o resultado (ou a lista) em JSON")),
}};

bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    if (o.listar)
        return true;
    if (o.conta <= 0)
        problem = QStringLiteral("informe --conta");
    else if (o.remessa <= 0)
        problem = QStringLiteral("informe --remessa");
    else if (o.saida.trimmed().isEmpty())
        problem = QStringLiteral("informe --saida");
    else if (const QString caminho = QFileInfo(o.saida).absoluteFilePath(); caminho.size() > kLongestPath)
        problem = QStringLiteral("o caminho de --saida tem %1 caracteres, e a remessa guarda o caminho do seu arquivo com "
                                 "até %2 (PRAXO_FIN.REMESSA.NOME_ARQUIVO): use um caminho mais curto")
                      .arg(caminho.size())
                      .arg(kLongestPath);
    else if (const qsizetype bytes = QFile::encodeName(QFileInfo(o.saida).fileName()).size();
             bytes > LongestNameWrittenAside(2))
        problem = QStringLiteral("o nome do arquivo de --saida tem %1 bytes; o gerador o escreve num arquivo provisório "
                                 "ao lado dele, de nome mais longo, e o sistema de arquivos limita os nomes: use um nome "
                                 "de até %2 bytes")
                      .arg(bytes)
                      .arg(LongestNameWrittenAside(2));
    else if (o.layout && (*o.layout < 0 || *o.layout > 3))
        problem = QStringLiteral("a opção --leiaute vai de 0 a 3");
    else if (o.banco < 0)
        problem = QStringLiteral("a opção --banco deve ser um código de banco");
    return problem.isEmpty();
}

// One line per remittance not yet sent: the options that write it, then its bank, titles and total.
int listar(Session& session, int empresa, const Options& o) {
    const bool json = o.json;
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT c.numero_conta, r.codigo_banco, b.nome AS nome_banco, r.numero_remessa, s.titulos, s.total"
        "  FROM praxo_fin.remessa r"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = r.codigo_banco"
        "  CROSS JOIN LATERAL (SELECT count(*) AS titulos, coalesce(sum(t.valor), 0) AS total"
        "                        FROM praxo_fin.titulo_receber t"
        "                       WHERE t.sequencial_titulo_receber IN (SELECT it.sequencial_titulo_receber"
        "                                                              FROM praxo_fin.instrucao_titulo it"
        "                                                             WHERE it.sequencial_remessa = r.sequencial_remessa)) s"
        " WHERE r.codigo_empresa = :empresa AND r.data_envio IS NULL"
        "   AND (:conta = 0 OR c.numero_conta = :conta) AND (:banco = 0 OR r.codigo_banco = :banco)"
        " ORDER BY r.codigo_banco, c.numero_conta, r.numero_remessa");
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.ParamByName(QStringLiteral("conta"), o.conta);
    q.ParamByName(QStringLiteral("banco"), o.banco);
    q.Open();
    QJsonArray rows;
    for (q.First(); !q.Eof(); q.Next()) {
        const qlonglong conta = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt();
        const int banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
        const qlonglong numero = q.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsLargeInt();
        const QString nome = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString().trimmed();
        const qlonglong titulos = q.FieldByName(QStringLiteral("TITULOS")).AsLargeInt();
        const double total = q.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        if (json)
            rows.append(QJsonObject{{QStringLiteral("conta"), conta},
                                    {QStringLiteral("banco"), banco},
                                    {QStringLiteral("nomeBanco"), nome},
                                    {QStringLiteral("remessa"), numero},
                                    {QStringLiteral("titulos"), titulos},
                                    {QStringLiteral("total"), QString::number(total, 'f', 2)}});
        else
            std::printf("%s\n", QStringLiteral("--conta %1 --banco %2 --remessa %3  (%4, %5 título(s), total %6)")
                                     .arg(conta)
                                     .arg(banco)
                                     .arg(numero)
                                     .arg(nome)
                                     .arg(titulos)
                                     .arg(AmountForPeople(total))
                                     .toUtf8()
                                     .constData());
    }
    if (json)
        std::fputs(QJsonDocument(rows).toJson(QJsonDocument::Indented).constData(), stdout);
    return ExitOk;
}

const FileWriteTable kGravacoesRemessa{"praxo_fin.remessa_gravacao", "sequencial_remessa"};

// What a remittance's second send may do.
const QString kRisco = QStringLiteral("pode fazer o banco registrar os títulos duas vezes");

// A remittance as a clerk names it, and the command that writes its file again.
SentRecord registroDe(Session& session, qint64 sequencialRemessa) {
    Dataset r;
    session.Select(r, QStringLiteral("SELECT r.numero_remessa, c.numero_conta, r.codigo_banco FROM praxo_fin.remessa r"
                                     "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
                                     " WHERE r.sequencial_remessa = :remessa"),
                   {{QStringLiteral("remessa"), sequencialRemessa}});
    if (r.IsEmpty())
        return {QStringLiteral("da remessa excluída %1").arg(sequencialRemessa), {}, kRisco};
    const QString numero = r.Fields(0).AsString(), conta = r.Fields(1).AsString(), banco = r.Fields(2).AsString();
    const QVariant caminho = session.SelectValue(QStringLiteral("SELECT caminho FROM praxo_fin.remessa_gravacao"
                                                                " WHERE sequencial_remessa = :remessa"
                                                                " ORDER BY gravacao DESC LIMIT 1"),
                                                 {{QStringLiteral("remessa"), sequencialRemessa}});
    return {QStringLiteral("da remessa %1 da conta %2 do banco %3").arg(numero, conta, banco),
            QStringLiteral("praxo-host remessa --conta %1 --banco %2 --remessa %3 --saida %4 --reenviar")
                .arg(conta, banco, numero, caminho.toString()),
            kRisco};
}

SentFiles sentFiles(Session& session) {
    return SentFiles{session, praxo::remessa::kCopiaRemessa, kGravacoesRemessa, kName,
                     [&session](qint64 chave) { return registroDe(session, chave); }};
}

// Aside files a stopped run left beside the path (the writer's own among them): nothing else
// would ever show them. Told under the path's lock, so none is a live run's.
void reportAsideFiles(Session& session, const QString& path) {
    const QFileInfo info(path);
    sentFiles(session).ReportLeftovers(AsideFilesLeftIn(info.path(), info.fileName()));
}

// A file at the path that a remittance was sent in is never replaced: the bank's transfer
// program may not have taken it yet. Names it, and raises.
void refuseSentFileAt(Session& session, const QString& path, qint64 sequencialRemessa) {
    if (!QFileInfo::exists(path))
        return;
    const QVariant remessa = session.SelectValue(QStringLiteral("SELECT sequencial_remessa FROM praxo_fin.remessa_gravacao"
                                                                " WHERE caminho = :caminho AND data_colocacao IS NOT NULL"
                                                                " ORDER BY data_colocacao DESC, sequencial_remessa DESC LIMIT 1"),
                                                 {{QStringLiteral("caminho"), QFileInfo(path).absoluteFilePath()}});
    // The remittance's own file is its refusal's to name (or its re-send's).
    if (remessa.isNull() || remessa.toLongLong() == sequencialRemessa ||
        CompareWithFileCopy(session, praxo::remessa::kCopiaRemessa, remessa.toLongLong(), path) != FileCopyState::Same)
        return;
    throw Error(QStringLiteral("O arquivo %1 é o arquivo enviado %2, e um arquivo enviado nunca é substituído (o "
                               "programa de transferência do banco pode ainda não tê-lo levado): informe outra --saida.")
                    .arg(path, registroDe(session, remessa.toLongLong()).de));
}

// Locks the remittance row for this run and refuses a remittance already sent unless it is
// to be sent again. Answers whether it was sent.
bool lockRemittance(Session& session, const RemessaConta& remessa, bool reenviar) {
    Query q(session);
    q.SQL = QStringLiteral("SELECT data_envio, nome_arquivo FROM praxo_fin.remessa"
                           " WHERE sequencial_remessa = :remessa FOR UPDATE");
    q.ParamByName(QStringLiteral("remessa"), remessa.sequencialRemessa);
    try {
        q.Open();
    } catch (const DatabaseError& e) {
        if (e.SqlState() == QLatin1String("55P03"))  // lock_not_available
            throw Error(QStringLiteral("A remessa %1 da conta %2 está sendo gerada por outra sessão; tente de novo "
                                       "quando ela terminar: %3")
                            .arg(remessa.numeroRemessa)
                            .arg(remessa.numeroConta)
                            .arg(e.message()));
        throw;
    }
    if (q.IsEmpty())
        throw Error(QStringLiteral("A remessa %1 da conta %2 foi excluída.").arg(remessa.numeroRemessa).arg(remessa.numeroConta));
    const Field& enviada = q.FieldByName(QStringLiteral("DATA_ENVIO"));
    if (enviada.IsNull())
        return false;
    if (reenviar)
        return true;
    const QString arquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
    QString estado;
    switch (arquivo.trimmed().isEmpty() ? FileCopyState::NoCopy
                                        : CompareWithFileCopy(session, praxo::remessa::kCopiaRemessa,
                                                              remessa.sequencialRemessa, arquivo)) {
    case FileCopyState::Missing:
        estado = QStringLiteral(", mas esse arquivo não está lá: %1")
                     .arg(sentFiles(session).WhyMissing(remessa.sequencialRemessa));
        break;
    case FileCopyState::Differs:
        estado = QStringLiteral(", mas esse arquivo não é o que foi enviado");
        break;
    case FileCopyState::Same:
    case FileCopyState::NoCopy:
        break;
    }
    throw Error(QStringLiteral("A remessa %1 da conta %2 já foi enviada em %3 (arquivo %4)%5; use --reenviar para "
                               "gravar de novo, da cópia guardada, o arquivo enviado (uma remessa corrigida é uma "
                               "remessa nova).")
                    .arg(remessa.numeroRemessa)
                    .arg(remessa.numeroConta)
                    .arg(enviada.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), arquivo, estado));
}

// A remittance sent before: the stored copy, the very bytes sent, is written at the path
// again, whatever changed in the titles since; the copy itself is never replaced.
int resend(Session& session, const RemessaConta& remessa, const QString& destino, bool json) {
    const QString nome = QStringLiteral("A remessa %1 da conta %2").arg(remessa.numeroRemessa).arg(remessa.numeroConta);
    SentFiles::Placement placement = SentFiles::Placement::WhereNothingIs;
    switch (CompareWithFileCopy(session, praxo::remessa::kCopiaRemessa, remessa.sequencialRemessa, destino)) {
    case FileCopyState::NoCopy:
        throw Error(nome + QStringLiteral(" já foi enviada, e não há cópia guardada do seu arquivo para gravá-lo de novo."));
    case FileCopyState::Same:
        throw Error(nome + QStringLiteral(" já foi enviada, e o arquivo %1 está lá como foi enviado.").arg(destino));
    case FileCopyState::Differs:
        placement = SentFiles::Placement::ReplacingAnEarlierFile;  // no sent file: checked under the lock
        break;
    case FileCopyState::Missing:
        break;
    }
    sentFiles(session).Resend(remessa.sequencialRemessa, destino, placement);
    PrintResent(destino,
                QJsonObject{{QStringLiteral("conta"), remessa.numeroConta},
                            {QStringLiteral("banco"), remessa.banco},
                            {QStringLiteral("remessa"), remessa.numeroRemessa}},
                json,
                QStringLiteral("remessa %1 da conta %2: arquivo enviado gravado de novo em %3, da cópia guardada (%4 linhas)")
                    .arg(remessa.numeroRemessa)
                    .arg(remessa.numeroConta)
                    .arg(QStringLiteral("%1"), QStringLiteral("%2")));
    return ExitOk;
}

int runRemessa(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);
    if (!o.listar)
        CheckOutputTarget(o.saida);

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    if (o.listar)
        return listar(session, empresa, o);

    // The path is this run's until its file is in place and recorded: another run writing
    // there waits, then finds the file this one sent, which it never replaces.
    const QString destino = QFileInfo(o.saida).absoluteFilePath();
    const NamedLock outputLock(session, LockKind::OutputFile, LockNameOfPath(destino),
                               QStringLiteral("Outra execução está gravando o arquivo %1; tente de novo quando ela terminar")
                                   .arg(destino));
    const RemessaConta remessa = HostRemittanceForm::Localiza(session, empresa, o.conta, o.banco, o.remessa);
    refuseSentFileAt(session, destino, remessa.sequencialRemessa);

    // A re-send first puts the file in place: the aside file it replaces then goes.
    if (!o.reenviar)
        reportAsideFiles(session, destino);
    Transaction transaction(session);
    if (lockRemittance(session, remessa, o.reenviar)) {
        transaction.Rollback();  // each step of the re-send commits on its own
        const int rc = resend(session, remessa, destino, o.json);
        reportAsideFiles(session, destino);
        return rc;
    }
    if (o.reenviar)
        reportAsideFiles(session, destino);
    // The remittance query reads a few rows per title through many joins: compiling it (JIT)
    // costs more than the whole run. It numbers and totals the lines by sorting them: with
    // room for a hundred thousand lines in memory it writes no temporary files.
    session.Execute(QStringLiteral("SET LOCAL jit = off"));
    session.Execute(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    HostRemittanceForm form(session);
    form.Prepara(remessa, o.layout, o.saida);

    auto writer = reinterpret_cast<RemittanceExportFn>(runtime.WriterExport(form.NomeGerador()));
    if (!writer)
        throw Error(QStringLiteral("O gerador de remessa \"%1\" da conta %2 não existe em %3.")
                        .arg(form.NomeGerador())
                        .arg(remessa.numeroConta)
                        .arg(runtime.Tolvane2().Name()));
    const int linhas = WholeRecordCount(form.qryRemessaCNAB400);
    ProgressLine progress(QStringLiteral("Remessa %1").arg(remessa.numeroRemessa), QStringLiteral("instruções"));
    form.qryRemessaCNAB400.AfterScroll = [&progress](Dataset& query) {
        progress.Update(query.RecNo(), WholeRecordCount(query));
    };

    // The writer writes into a file of this run's own beside the target, moved into place only
    // once the remittance is marked sent: a run stopped on the way never leaves a complete
    // file that the system shows unsent (it may leave the row sent and no file: --reenviar).
    AsideFile staged(destino);
    form.NomeArquivoRemessa = staged.AsidePath();
    TF_ArquivoRemessaDetalhe* variavel = &form;
    const int result = writer(&variavel);
    form.qryRemessaCNAB400.AfterScroll = nullptr;
    progress.Finish();
    if (result != 0) {
        if (ConnectionLost(session.Handle())) {
            PrintMessage(kName, LostConnectionText());
            PrintMessage(kName, QStringLiteral("A remessa %1 da conta %2 não foi gerada: nada foi gravado.")
                                    .arg(remessa.numeroRemessa)
                                    .arg(remessa.numeroConta));
            return ExitEnvironment;
        }
        PrintMessage(kName, QStringLiteral("%1 não gerou a remessa %2 da conta %3 (resultado %4).")
                                .arg(form.NomeGerador())
                                .arg(remessa.numeroRemessa)
                                .arg(remessa.numeroConta)
                                .arg(result));
        return ExitFailed;   // the file was not moved into place; the row stays as it was
    }
    // The remittance is generated ('G') and keeps its file's lines, so a homologation's test
    // remittance can be chosen and sent again from the database.
    form.NomeArquivoRemessa = destino;
    Dataset anterior;
    session.Select(anterior, QStringLiteral("SELECT data_envio, nome_arquivo, situacao FROM praxo_fin.remessa"
                                            " WHERE sequencial_remessa = :remessa"),
                   {{QStringLiteral("remessa"), remessa.sequencialRemessa}});
    session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET nome_arquivo = :arquivo,"
                                   " data_envio = LOCALTIMESTAMP(0), situacao = 'G'"
                                   " WHERE sequencial_remessa = :remessa"),
                    {{QStringLiteral("arquivo"), form.NomeArquivoRemessa},
                     {QStringLiteral("remessa"), remessa.sequencialRemessa}});
    praxo::remessa::GuardaCopiaRemessa(session, remessa.sequencialRemessa, staged.AsidePath());
    const int gravacao = RecordFileWrite(session, kGravacoesRemessa, remessa.sequencialRemessa, destino, staged.AsidePath());
    transaction.Commit();
    try {
        // No sent file is at the path (checked under the lock): an earlier one may go.
        staged.MoveIntoPlace();
    } catch (const Error& e) {
        // The file is not in place: the remittance goes back to what it was.
        Transaction undo(session);
        session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET data_envio = :data_envio, nome_arquivo = :nome_arquivo,"
                                       " situacao = :situacao WHERE sequencial_remessa = :remessa"),
                        {{QStringLiteral("data_envio"), anterior.Fields(0).Value()},
                         {QStringLiteral("nome_arquivo"), anterior.Fields(1).Value()},
                         {QStringLiteral("situacao"), anterior.Fields(2).Value()},
                         {QStringLiteral("remessa"), remessa.sequencialRemessa}});
        ForgetFileWrite(session, kGravacoesRemessa, remessa.sequencialRemessa, gravacao);
        undo.Commit();
        throw Error(e.message() + QStringLiteral("\nA remessa %1 da conta %2 continua como estava.")
                                      .arg(remessa.numeroRemessa)
                                      .arg(remessa.numeroConta));
    }
    QString nomeBanco;
    try {
        RecordFilePlaced(session, kGravacoesRemessa, remessa.sequencialRemessa, gravacao);
        nomeBanco = session.SelectValue(QStringLiteral("SELECT nome FROM praxo_fin.banco WHERE codigo_banco = :banco"),
                                        {{QStringLiteral("banco"), remessa.banco}})
                        .toString();
    } catch (const DatabaseError& e) {
        if (!IsUnreachableDatabase(e) && !ConnectionLost(session.Handle()))
            throw;
        PrintMessage(kName, LostConnectionText());
        PrintMessage(kName, QStringLiteral("A remessa %1 da conta %2 foi enviada: seu arquivo está em %3 e ela ficou "
                                           "marcada como enviada.")
                                .arg(remessa.numeroRemessa)
                                .arg(remessa.numeroConta)
                                .arg(destino));
        return ExitEnvironment;
    }
    if (o.json)
        std::fputs(QJsonDocument(QJsonObject{{QStringLiteral("gerador"), form.NomeGerador()},
                                             {QStringLiteral("conta"), remessa.numeroConta},
                                             {QStringLiteral("banco"), remessa.banco},
                                             {QStringLiteral("remessa"), remessa.numeroRemessa},
                                             {QStringLiteral("instrucoes"), linhas},
                                             {QStringLiteral("arquivo"), form.NomeArquivoRemessa}})
                       .toJson(QJsonDocument::Indented)
                       .constData(),
                   stdout);
    else
        std::printf("remessa %lld da conta %lld do banco %s (%d instruções) gravada em %s\n", remessa.numeroRemessa,
                    remessa.numeroConta, BankForPeople(remessa.banco, nomeBanco).toUtf8().constData(), linhas,
                    form.NomeArquivoRemessa.toUtf8().constData());
    return ExitOk;
}

const RegisterCommand registration(
    kName, QStringLiteral("gera o arquivo de remessa de cobrança de uma conta com o gerador da conta"), runRemessa,
    CommandHelp{
        QStringLiteral("--conta NUMERO --remessa NUMERO --saida ARQUIVO [--banco CODIGO] [--leiaute 0-3] [--reenviar] [--json]\n"
                       "       praxo-host remessa --listar [--conta NUMERO] [--banco CODIGO] [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host remessa --conta 12345 --banco 237 --remessa 1 --saida cb.rem"),
        {},
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
