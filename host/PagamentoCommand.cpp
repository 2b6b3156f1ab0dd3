// "pagamento": writes the supplier payment file of one pending electronic payment the way the
// ERP's payment-sending screen does: fills the host's payment form and password dialog from
// the database, looks up the generator the payment's bank names among the generators
// registered in libTolvane.so and calls it with the address of the form variable and the
// dialog. The generator validates, writes, checks and marks the payment; this command prints
// where the file went, its lines and its total, or the inconsistency report.
//
// A payment is sent once. One already sent whose file is not in its folder as it was sent is
// named as such, saying whether the file never got there (a run stopped between the mark and
// the move) or was there and is gone (taken by the bank's transfer program); "--reenviar"
// writes its stored copy there again, asking first in the second case, and records it. Aside
// files a stopped run left in the folder are told under the folder's lock on every run.
//
// "pagamento --listar" prints the company's payments still to be sent, one per line, as the
// options that send them, and the sent payments whose file never reached the folder.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostPaymentForm.h"
#include "HostRuntime.h"
#include "SentFiles.h"
#include "UserErrorText.h"

#include "database/DatabaseError.h"
#include "database/NamedLock.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/FileCopy.h"
#include "payments/files/PaymentRun.h"
#include "payments/files/SessionPaymentStore.h"
#include "platform/AsideFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace praxo::host {
namespace {

using PaymentExportFn = int (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
using IsGeneratorFn = int (*)(const char*);

const QString kName = QStringLiteral("pagamento");
// The width of PRAXO_FIN.PAGAMENTO_ELETRONICO.NOME_ARQUIVO, the file's name without extension.
constexpr qsizetype kLongestName = 100;

struct Options {
    qlonglong pagamento = 0;
    QString arquivo;
    QString gerador;  // in place of the bank's generator
    QString leiaute;  // in place of the bank's layout, for the file check
    bool listar = false;
    bool reenviar = false;
    bool json = false;
};

// A name typed with blanks around it is the same name.
Option<Options> trimmedText(QString name, QString value, QString Options::*into, QString help) {
    return Value<Options>(std::move(name), std::move(value), std::move(help), [into](Options& o, const QString& v, QString&) {
        o.*into = v.trimmed();
        return true;
    });
}

const OptionTable<Options> kOptions{{
    Number(QStringLiteral("--pagamento"), QStringLiteral("NUMERO"), &Options::pagamento,
           QStringLiteral("chave do pagamento eletrônico a enviar (da empresa PRAXO_COMPANY, situação A)")),
    Text(QStringLiteral("--saida"), QStringLiteral("NOME"), &Options::arquivo,
         QStringLiteral("nome do arquivo quando o nome do dia já existe na pasta (responde à pergunta)"))
        .Renamed(QStringLiteral("--arquivo")),
    trimmedText(QStringLiteral("--gerador"), QStringLiteral("NOME"), &Options::gerador,
                QStringLiteral("gerador registrado a usar no lugar do gerador do banco (ex_gera_pagamento_eletronico_...)")),
    trimmedText(QStringLiteral("--leiaute"), QStringLiteral("LEIAUTE"), &Options::leiaute,
                QStringLiteral("leiaute que a verificação do arquivo considera no lugar do leiaute do banco (\"CNAB 240\")")),
    Flag(QStringLiteral("--reenviar"), &Options::reenviar,
         QStringLiteral("grava de novo, da cópia guardada, o arquivo de um pagamento já enviado que não está na pasta "
                        "(pergunta antes quando ele já esteve lá: o banco pode tê-lo recebido)")),
    Flag(QStringLiteral("--listar"), &Options::listar,
         QStringLiteral("lista os pagamentos ainda não enviados, como as opções que os enviam, com o banco, os itens e o total")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("o resultado (ou a lista) em JSON")),
}};

bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    if (o.listar)
        return true;
    if (o.pagamento <= 0)
        problem = QStringLiteral("informe --pagamento (ou --listar)");
    else if (o.arquivo.contains(u'\n'))
        problem = QStringLiteral("a opção --saida não pode ter quebras de linha");
    else if (const QString nome = QFileInfo(o.arquivo.trimmed()).completeBaseName(); nome.size() > kLongestName)
        problem = QStringLiteral("o nome de --saida tem %1 caracteres, e o pagamento guarda o nome do seu arquivo com até "
                                 "%2 (PRAXO_FIN.PAGAMENTO_ELETRONICO.NOME_ARQUIVO): use um nome mais curto")
                      .arg(nome.size())
                      .arg(kLongestName);
    return problem.isEmpty();
}

// Sent payments whose last write never reached the folder (a run stopped between its mark
// and its move): nothing else would show them, and --reenviar puts them there.
void listSentWithoutFile(Session& session, int empresa, QJsonArray* rows) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT g.sequencial_pagamento, g.caminho, g.data_gravacao, v.codigo_banco, v.nome_banco"
        "  FROM praxo_fin.pagamento_eletronico_gravacao g"
        "  JOIN praxo_fin.pagamento_eletronico p ON p.sequencial_pagamento = g.sequencial_pagamento"
        "  JOIN praxo_fin.v_pagamento_eletronico v ON v.sequencial_pagamento = g.sequencial_pagamento"
        " WHERE g.data_colocacao IS NULL AND p.codigo_empresa = :empresa AND p.situacao = 'E'"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.pagamento_eletronico_gravacao l"
        "                    WHERE l.sequencial_pagamento = g.sequencial_pagamento AND l.gravacao > g.gravacao)"
        " ORDER BY g.sequencial_pagamento");
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString caminho = q.FieldByName(QStringLiteral("CAMINHO")).AsString();
        if (QFileInfo::exists(caminho))
            continue;
        const qlonglong pagamento = q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
        const int banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
        const QString nome = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString().trimmed();
        const QDateTime gravado = q.FieldByName(QStringLiteral("DATA_GRAVACAO")).AsDateTime();
        const QString quando = gravado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (rows)
            rows->append(QJsonObject{{QStringLiteral("pagamento"), pagamento},
                                     {QStringLiteral("banco"), banco},
                                     {QStringLiteral("nomeBanco"), nome},
                                     {QStringLiteral("enviadoSemArquivo"), true},
                                     {QStringLiteral("arquivo"), caminho},
                                     {QStringLiteral("enviadoEm"), JsonDateTime(gravado)}});
        else
            std::printf("%s\n", QStringLiteral("--pagamento %1 --reenviar  (%2 %3, marcado como enviado em %4, mas o "
                                               "arquivo %5 não chegou à pasta)")
                                      .arg(pagamento)
                                      .arg(banco)
                                      .arg(nome, quando, caminho)
                                      .toUtf8()
                                      .constData());
    }
}

int listar(Session& session, int empresa, bool json) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT v.sequencial_pagamento, v.codigo_banco, v.nome_banco, v.data_pagamento, s.itens, s.total"
        "  FROM praxo_fin.v_pagamento_eletronico v"
        "  CROSS JOIN LATERAL (SELECT count(*) AS itens, coalesce(sum(i.valor_bruto), 0) AS total"
        "                        FROM praxo_fin.v_item_pagamento_arquivo i"
        "                       WHERE i.sequencial_pagamento = v.sequencial_pagamento) s"
        " WHERE v.codigo_empresa = :empresa AND v.situacao = 'A' AND v.tipo = 'E'"
        " ORDER BY v.sequencial_pagamento");
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.Open();
    QJsonArray rows;
    for (q.First(); !q.Eof(); q.Next()) {
        const qlonglong pagamento = q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
        const int banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
        const QString nome = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString().trimmed();
        const QString data = q.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
        const qlonglong itens = q.FieldByName(QStringLiteral("ITENS")).AsLargeInt();
        const QString total = QString::number(q.FieldByName(QStringLiteral("TOTAL")).AsFloat(), 'f', 2);
        if (json)
            rows.append(QJsonObject{{QStringLiteral("pagamento"), pagamento},
                                    {QStringLiteral("banco"), banco},
                                    {QStringLiteral("nomeBanco"), nome},
                                    {QStringLiteral("data"), JsonDate(q.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate())},
                                    {QStringLiteral("itens"), itens},
                                    {QStringLiteral("total"), total}});
        else
            std::printf("%s\n", QStringLiteral("--pagamento %1  (%2 %3, data %4, %5 itens, total %6)")
                                     .arg(pagamento)
                                     .arg(banco)
                                     .arg(nome, data)
                                     .arg(itens)
                                     .arg(AmountForPeople(q.FieldByName(QStringLiteral("TOTAL")).AsFloat()))
                                     .toUtf8()
                                     .constData());
    }
    listSentWithoutFile(session, empresa, json ? &rows : nullptr);
    if (json)
        std::fputs(QJsonDocument(rows).toJson(QJsonDocument::Indented).constData(), stdout);
    return ExitOk;
}

// The payment as sent: its situation, when and under which name, and the folder its account
// sends into.
struct Envio {
    bool enviado = false;
    QString nome;
    QString quando;
    QString pasta;
    QString gerador;
};

Envio envioDe(Session& session, int empresa, qlonglong pagamento) {
    Query q(session);
    q.SQL = QStringLiteral("SELECT p.situacao, p.nome_arquivo, p.data_envio, v.remessa_pagamento_eletronico,"
                           "       m.diretorio_arquivo_remessa"
                           "  FROM praxo_fin.pagamento_eletronico p"
                           "  JOIN praxo_fin.v_pagamento_eletronico v ON v.sequencial_pagamento = p.sequencial_pagamento"
                           "  LEFT JOIN praxo_fin.parametro_pagamento_eletronico m"
                           "         ON m.sequencial_conta_corrente = p.sequencial_conta_corrente"
                           " WHERE p.sequencial_pagamento = :pagamento AND p.codigo_empresa = :empresa");
    q.ParamByName(QStringLiteral("pagamento"), pagamento);
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.Open();
    Envio e;
    if (q.IsEmpty())
        return e;
    const Field& quando = q.FieldByName(QStringLiteral("DATA_ENVIO"));
    e.enviado = q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("E");
    e.nome = q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed();
    e.quando = quando.IsNull() ? QStringLiteral("em data não registrada")
                               : QStringLiteral("em ") + quando.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    e.gerador = q.FieldByName(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO")).AsString().trimmed();
    e.pasta = q.FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")).AsString().trimmed();
    return e;
}

// How this command tells the aside files of the folder and writes a sent payment again.
SentFiles sentFiles(Session& session) {
    return SentFiles{session, pagamento::kCopiaPagamento, pagamento::kGravacoesPagamento, kName, [](qint64 chave) {
                         return SentRecord{QStringLiteral("do pagamento %1").arg(chave),
                                           QStringLiteral("praxo-host pagamento --pagamento %1 --reenviar").arg(chave),
                                           QStringLiteral("pode fazer o banco pagar duas vezes")};
                     }};
}

// Aside files a stopped run left in the folder: nothing else would ever show them. Told
// under the folder's lock, so none is a live run's.
void reportAsideFiles(Session& session, const QString& pasta) {
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return;
    sentFiles(session).ReportLeftovers(AsideFilesLeftIn(pasta));
}

// Where the sent file is: its name with the generator's extension, upper-cased as the frame
// writes it, else a file of that name with another extension (a name typed with its own).
QString arquivoEnviado(Session& session, qint64 pagamento, const Envio& e, const QString& gerador) {
    const std::vector<FileWrite> writes = FileWrites(session, pagamento::kGravacoesPagamento, pagamento);
    if (!writes.empty())
        return writes.back().caminho;
    const pagamento::GeneratorDescription* g = pagamento::FindGenerator(gerador);
    const QString nome = (e.nome + (g ? g->extension : QStringLiteral(".REM"))).toUpper();
    const QDir pasta(e.pasta);
    const QString caminho = QDir::cleanPath(pasta.filePath(nome));
    if (QFileInfo::exists(caminho))
        return caminho;
    for (const QString& outro : pasta.entryList(QDir::Files))
        if (QFileInfo(outro).completeBaseName() == e.nome.toUpper())
            return QDir::cleanPath(pasta.filePath(outro));
    return caminho;
}

// A payment already sent is refused naming when and in which file, before anything is
// prepared; when its file is not in the folder as it was sent, the refusal says so and
// --reenviar writes the stored copy there again. Answers whether the copy was written.
bool sentPayment(Session& session, const Options& o, const Envio& e) {
    const QString caminho = arquivoEnviado(session, o.pagamento, e, o.gerador.isEmpty() ? e.gerador : o.gerador);
    const QString enviado = QStringLiteral("O pagamento %1 já foi enviado ao banco %2 (arquivo %3)").arg(o.pagamento).arg(e.quando, e.nome);
    switch (CompareWithFileCopy(session, pagamento::kCopiaPagamento, o.pagamento, caminho)) {
    case FileCopyState::Same:
        throw Error(enviado + QStringLiteral("; um pagamento é enviado uma só vez, e o arquivo %1 está na pasta como foi "
                                             "enviado.")
                                  .arg(caminho));
    case FileCopyState::NoCopy:
        throw Error(enviado + QStringLiteral("; um pagamento é enviado uma só vez.%1")
                                  .arg(QFileInfo::exists(caminho)
                                           ? QString()
                                           : QStringLiteral(" O arquivo %1 não está na pasta e não há cópia guardada dele.")
                                                 .arg(caminho)));
    case FileCopyState::Differs:
        throw Error(enviado + QStringLiteral(", mas o arquivo %1 na pasta é diferente do que foi enviado: mova-o para "
                                             "outro lugar e use --reenviar para gravar de novo o arquivo enviado, da cópia "
                                             "guardada.")
                                  .arg(caminho));
    case FileCopyState::Missing:
        break;
    }
    const SentFiles sent = sentFiles(session);
    if (!o.reenviar)
        throw Error(enviado + QStringLiteral(", mas o arquivo %1 não está na pasta: %2. Use --reenviar para gravá-lo de "
                                             "novo da cópia guardada.")
                                  .arg(caminho, sent.WhyMissing(o.pagamento)));
    sent.Resend(o.pagamento, caminho);
    PrintResent(caminho, QJsonObject{{QStringLiteral("pagamento"), o.pagamento}}, o.json,
                QStringLiteral("pagamento %1: arquivo enviado %2 gravado de novo em %3, da cópia guardada (%4 linhas)")
                    .arg(o.pagamento)
                    .arg(e.quando, QStringLiteral("%1"), QStringLiteral("%2")));
    return true;
}

// The payment folder comes from the account's payment parameters: a missing one is named
// with the setting that holds it before the generator runs.
void requireFolder(HostPaymentForm& form) {
    const QString pasta = form.Q_Parametro.IsEmpty()
                              ? QString()
                              : form.Q_Parametro.FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")).AsString().trimmed();
    if (pasta.isEmpty() || QFileInfo(pasta).isDir())
        return;   // an empty folder is the generator's own message
    throw Error(QStringLiteral("A pasta dos arquivos de pagamento \"%1\"%2 não existe. Ela é o diretório do arquivo de "
                               "remessa dos parâmetros de pagamento eletrônico da conta %3 "
                               "(PRAXO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO.DIRETORIO_ARQUIVO_REMESSA): crie a pasta ou "
                               "corrija o parâmetro.")
                    .arg(pasta,
                         QFileInfo(pasta).isRelative() ? QStringLiteral(" (relativa à pasta atual, %1)").arg(QDir::currentPath())
                                                       : QString())
                    .arg(form.Q_Pagamento.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt()));
}

// The export of a payment generator registered in Tolvane under that name; null otherwise,
// so that a stored name never reaches another symbol of the process.
PaymentExportFn generatorExport(HostRuntime& runtime, const QString& name) {
    const auto isGenerator = reinterpret_cast<IsGeneratorFn>(runtime.Tolvane().FindOwn(QStringLiteral("PraxoIsPaymentGenerator")));
    if (!isGenerator || name.isEmpty() || isGenerator(name.toLatin1().constData()) != 1)
        return nullptr;
    return reinterpret_cast<PaymentExportFn>(runtime.Tolvane().FindOwn(name));
}

// What a payment run kept when the connection went, after the one sentence every lost
// connection gets: the file is in the folder only once its payment is marked sent.
int lostConnection(const TF_Enviar_Pagamento_Banco& form, qlonglong pagamento) {
    PrintMessage(kName, LostConnectionText());
    if (!form.ArquivoGerado.isEmpty())
        PrintMessage(kName, QStringLiteral("O pagamento %1 foi enviado: seu arquivo está em %2 e ele ficou marcado como "
                                           "enviado.")
                                .arg(pagamento)
                                .arg(form.ArquivoGerado));
    else
        PrintMessage(kName, QStringLiteral("Nenhum arquivo do pagamento %1 foi colocado na pasta. Se o banco de dados "
                                           "chegou a marcá-lo como enviado, pagamento --listar o mostra, e --reenviar o "
                                           "grava da cópia guardada.")
                                .arg(pagamento));
    return ExitEnvironment;
}

// The file in place: its lines and total, and the payment's bank.
void reportSent(Session& session, const Options& o, HostPaymentForm& form, const HostPaymentDialog& dialog) {
    const qlonglong linhas = CountBankFileLines(form.ArquivoGerado);
    const QString total = QString::number(dialog.ValorTotalArquivo, 'f', 2);
    if (o.json)
        std::fputs(QJsonDocument(QJsonObject{{QStringLiteral("gerador"), form.NomeGerador()},
                                             {QStringLiteral("pagamento"), o.pagamento},
                                             {QStringLiteral("arquivo"), form.ArquivoGerado},
                                             {QStringLiteral("linhas"), linhas},
                                             {QStringLiteral("total"), total}})
                       .toJson(QJsonDocument::Indented)
                       .constData(),
                   stdout);
    else {
        Dataset banco;
        session.Select(banco,
                       QStringLiteral("SELECT codigo_banco, nome_banco FROM praxo_fin.v_pagamento_eletronico"
                                      " WHERE sequencial_pagamento = :pagamento"),
                       {{QStringLiteral("pagamento"), o.pagamento}});
        const QString nomeBanco =
            banco.IsEmpty() ? QString() : BankForPeople(banco.Fields(0).AsInteger(), banco.Fields(1).AsString());
        std::printf("pagamento %lld%s gravado em %s (%lld linhas, total %s)\n", o.pagamento,
                    nomeBanco.isEmpty() ? "" : (QStringLiteral(" do banco ") + nomeBanco).toUtf8().constData(),
                    form.ArquivoGerado.toUtf8().constData(), linhas,
                    AmountForPeople(dialog.ValorTotalArquivo).toUtf8().constData());
    }
}

int runPagamento(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    if (o.listar)
        return listar(session, empresa, o.json);

    const Envio envio = envioDe(session, empresa, o.pagamento);
    // The folder is this run's from here to the end: the aside files in it are no live run's,
    // and the generator's own lock on it is this session's already.
    std::optional<NamedLock> folderLock;
    if (!envio.pasta.isEmpty() && QFileInfo(envio.pasta).isDir())
        folderLock.emplace(session, LockKind::PaymentFolder, LockNameOfPath(envio.pasta),
                           QStringLiteral("Outro envio de pagamento está gravando na pasta \"%1\"; tente de novo quando "
                                          "ele terminar")
                               .arg(envio.pasta));
    // A re-send first puts the file in place: the aside file it replaces then goes.
    const bool resend = envio.enviado && o.reenviar;
    if (!resend)
        reportAsideFiles(session, envio.pasta);
    if (envio.enviado && sentPayment(session, o, envio)) {
        reportAsideFiles(session, envio.pasta);
        return ExitOk;
    }
    HostPaymentForm form(session);
    form.Prepara(empresa, o.pagamento);
    requireFolder(form);
    // One account may send several layouts (Bradesco's PAGFOR and CNAB 240): the name is
    // still looked up among the library's registered generators only.
    if (!o.gerador.isEmpty())
        form.UsaGerador(o.gerador);
    if (!o.leiaute.isEmpty())
        form.UsaLeiaute(o.leiaute);
    HostPaymentDialog dialog(session);
    const PaymentExportFn generator = generatorExport(runtime, form.NomeGerador());
    if (!generator)
        throw Error(QStringLiteral("O gerador de pagamento \"%1\" do pagamento %2 não existe em %3.")
                        .arg(form.NomeGerador())
                        .arg(o.pagamento)
                        .arg(runtime.Tolvane().Name()));
    // The name typed in the file dialog when the day's file name is taken.
    if (!o.arquivo.isEmpty())
        if (auto scripted = std::dynamic_pointer_cast<ScriptedDialogs>(CurrentDialogBackend()))
            scripted->QueueText(o.arquivo);

    TF_Enviar_Pagamento_Banco* variavel = &form;
    const int result = generator(&variavel, &dialog);
    if (result != 0) {
        // The generator shows its own errors; a connection lost on its way ends the run as
        // every lost connection does.
        if (ConnectionLost(session.Handle()))
            return lostConnection(form, o.pagamento);
        PrintMessage(kName, QStringLiteral("%1 não enviou o pagamento %2 (resultado %3).")
                                .arg(form.NomeGerador())
                                .arg(o.pagamento)
                                .arg(result));
        return ExitFailed;
    }
    if (!form.ProblemasArquivo.isEmpty()) {
        PrintMessage(kName, QStringLiteral("%1: o arquivo do pagamento %2 não passou na verificação (%3); nada foi enviado "
                                           "e nenhum arquivo foi gravado.")
                                .arg(form.NomeGerador())
                                .arg(o.pagamento)
                                .arg(form.ProblemasArquivo.join(QStringLiteral("; "))));
        return ExitFailed;
    }
    if (form.ArquivoGerado.isEmpty()) {
        PrintMessage(kName, QStringLiteral("%1: o pagamento %2 não tem itens a enviar; nenhum arquivo foi gerado.")
                                .arg(form.NomeGerador())
                                .arg(o.pagamento));
        return ExitOk;
    }
    try {
        reportSent(session, o, form, dialog);
        // The mark that the file is in place goes after the move: its connection may be gone.
        return ConnectionLost(session.Handle()) ? lostConnection(form, o.pagamento) : ExitOk;
    } catch (const DatabaseError& e) {
        if (!IsUnreachableDatabase(e) && !ConnectionLost(session.Handle()))
            throw;
        return lostConnection(form, o.pagamento);
    }
}

const RegisterCommand registration(
    kName, QStringLiteral("gera o arquivo de pagamento eletrônico de fornecedores com o gerador do banco"), runPagamento,
    CommandHelp{
        QStringLiteral("--pagamento NUMERO [--saida NOME] [--gerador NOME --leiaute LEIAUTE] [--reenviar] [--json]\n"
                       "       praxo-host pagamento --listar [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host pagamento --pagamento 60001"),
        QStringLiteral("O arquivo vai para a pasta dos parâmetros de pagamento da conta; com inconsistências, o "
                       "relatório é impresso e nada é gravado."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
