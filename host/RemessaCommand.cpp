// "remessa": writes a collection remittance file the way the ERP's remittance screen does.
// Finds the remittance of the company's account, fills the host's remittance form from the
// database, looks up the writer the account names (the account's, else its bank's) among
// the writers registered in libTolvane_2.so and calls it with the address of the form
// variable.
//
// The remittance row is locked before anything is written, so two runs for the same
// remittance never both write; a remittance already sent is refused unless --reenviar is
// given. It is marked as sent, with the file's stored copy, in a transaction committed just
// before the file's move into place; when the move fails, the row goes back to what it was.
// A run stopped between the two is named by the next run's refusal (the file is not there,
// or not the one sent), and --reenviar writes it again.
//
// "remessa --listar" prints the company's remittances not yet sent, one per line, as the
// options that write them.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRemittanceForm.h"
#include "HostRuntime.h"
#include "ProgressLine.h"
#include "collection/remittance/host/RemessaCopia.h"

#include "database/DatabaseError.h"
#include "database/FileCopy.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/BankFile.h"
#include "platform/DatasetWindow.h"
#include "platform/Errors.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace praxo::host {
namespace {

using RemittanceExportFn = int (*)(TF_ArquivoRemessaDetalhe**);

const QString kName = QStringLiteral("remessa");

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
    Flag(QStringLiteral("--reenviar"), &Options::reenviar, QStringLiteral("gera de novo uma remessa já enviada")),
    Flag(QStringLiteral("--listar"), &Options::listar,
         QStringLiteral("lista as remessas ainda não enviadas, como as opções que as geram, com o banco, os títulos e o total")),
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
    else if (o.layout && (*o.layout < 0 || *o.layout > 3))
        problem = QStringLiteral("a opção --leiaute vai de 0 a 3");
    else if (o.banco < 0)
        problem = QStringLiteral("a opção --banco deve ser um código de banco");
    return problem.isEmpty();
}

// One line per remittance not yet sent: the options that write it, then its bank, titles and total.
int listar(Session& session, int empresa, bool json) {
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
        " ORDER BY r.codigo_banco, c.numero_conta, r.numero_remessa");
    q.ParamByName(QStringLiteral("empresa"), empresa);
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

QString fileAgainstCopy(Session& session, qlonglong sequencialRemessa, const QString& arquivo);

// Locks the remittance row for this run and refuses a remittance already sent unless it is
// to be sent again.
void lockRemittance(Session& session, const RemessaConta& remessa, bool reenviar) {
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
    if (enviada.IsNull() || reenviar)
        return;
    const QString arquivo = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
    throw Error(QStringLiteral("A remessa %1 da conta %2 já foi enviada em %3 (arquivo %4)%5; use --reenviar para "
                               "gerá-la de novo.")
                    .arg(remessa.numeroRemessa)
                    .arg(remessa.numeroConta)
                    .arg(enviada.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), arquivo,
                         fileAgainstCopy(session, remessa.sequencialRemessa, arquivo)));
}

// What the file a sent remittance names holds, when it is not what was sent (a run stopped
// between the sent mark and the file's move leaves the earlier file there, or none).
QString fileAgainstCopy(Session& session, qlonglong sequencialRemessa, const QString& arquivo) {
    if (arquivo.trimmed().isEmpty())
        return {};
    switch (CompareWithFileCopy(session, praxo::remessa::kCopiaRemessa, sequencialRemessa, arquivo)) {
    case FileCopyState::Missing:
        return QStringLiteral(", mas esse arquivo não está lá");
    case FileCopyState::Differs:
        return QStringLiteral(", mas esse arquivo não é o que foi enviado");
    case FileCopyState::Same:
    case FileCopyState::NoCopy:
        break;
    }
    return {};
}

// Aside files an interrupted run left beside the path: nothing else would ever show them.
void reportAsideFiles(const QString& path) {
    const QFileInfo info(path);
    for (const QString& left : AsideFilesLeftIn(info.path(), info.fileName()))
        PrintMessage(kName, QStringLiteral("o arquivo provisório %1 ficou de uma execução interrompida; ele não foi enviado "
                                           "e pode ser apagado.")
                                .arg(left));
}

int runRemessa(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);
    if (!o.listar) {
        CheckOutputTarget(o.saida);
        reportAsideFiles(o.saida);
    }

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    if (o.listar)
        return listar(session, empresa, o.json);

    Transaction transaction(session);
    // The remittance query reads a few rows per title through many joins: compiling it (JIT)
    // costs more than the whole run. It numbers and totals the lines by sorting them: with
    // room for a hundred thousand lines in memory it writes no temporary files.
    session.Execute(QStringLiteral("SET LOCAL jit = off"));
    session.Execute(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    const RemessaConta remessa = HostRemittanceForm::Localiza(session, empresa, o.conta, o.banco, o.remessa);
    lockRemittance(session, remessa, o.reenviar);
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
    const QString destino = form.NomeArquivoRemessa;
    AsideFile staged(destino);
    form.NomeArquivoRemessa = staged.AsidePath();
    TF_ArquivoRemessaDetalhe* variavel = &form;
    const int result = writer(&variavel);
    form.qryRemessaCNAB400.AfterScroll = nullptr;
    progress.Finish();
    if (result != 0) {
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
    transaction.Commit();
    try {
        staged.MoveIntoPlace();
    } catch (const Error& e) {
        // The file is not in place: the remittance goes back to what it was.
        session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET data_envio = :data_envio, nome_arquivo = :nome_arquivo,"
                                       " situacao = :situacao WHERE sequencial_remessa = :remessa"),
                        {{QStringLiteral("data_envio"), anterior.Fields(0).Value()},
                         {QStringLiteral("nome_arquivo"), anterior.Fields(1).Value()},
                         {QStringLiteral("situacao"), anterior.Fields(2).Value()},
                         {QStringLiteral("remessa"), remessa.sequencialRemessa}});
        throw Error(e.message() + QStringLiteral("\nA remessa %1 da conta %2 continua como estava.")
                                      .arg(remessa.numeroRemessa)
                                      .arg(remessa.numeroConta));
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
                    remessa.numeroConta,
                    BankForPeople(remessa.banco,
                                  session.SelectValue(QStringLiteral("SELECT nome FROM praxo_fin.banco WHERE codigo_banco = :banco"),
                                                      {{QStringLiteral("banco"), remessa.banco}})
                                      .toString())
                        .toUtf8()
                        .constData(),
                    linhas, form.NomeArquivoRemessa.toUtf8().constData());
    return ExitOk;
}

const RegisterCommand registration(
    kName, QStringLiteral("gera o arquivo de remessa de cobrança de uma conta com o gerador da conta"), runRemessa,
    CommandHelp{
        QStringLiteral("--conta NUMERO --remessa NUMERO --saida ARQUIVO [--banco CODIGO] [--leiaute 0-3] [--reenviar] [--json]\n"
                       "       praxo-host remessa --listar [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host remessa --conta 12345 --banco 237 --remessa 1 --saida cb.rem"),
        {},
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
