// "retorno": imports a collection return file the way the return screen does. Finds the
// company's account by its number, creates the return (PRAXO_FIN.RETORNO) for it, builds
// the return form on the host's own session, calls the reader export of libTolvane_2.so
// that the account (or its bank) names with the address of the form variable, writes the
// import log, and prints the lines read with what was found and what was rejected.
//
// The whole import is one transaction: a refused file name, a missing reader or any error
// leaves nothing behind; --simular reads and prints but keeps nothing.
#include "Commands.h"
#include "HostRuntime.h"
#include "RetornoOutput.h"

#include "collection/returns/RegistroImportacao.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFileInfo>

#include <cstdio>

namespace praxo::host {
namespace {

using ReaderExportFn = int (*)(TF_ArquivoRetornoDetalhe**);

struct Options {
    qlonglong conta = 0;
    int banco = 0;
    int layout = -1;   // -1: the account's
    QString arquivo;
    bool json = false;
    bool simular = false;
};

int usage(const QString& problem = {}) {
    if (!problem.isEmpty())
        std::fprintf(stderr, "praxo-host retorno: %s\n", problem.toUtf8().constData());
    std::fprintf(stderr,
                 "Usage: praxo-host retorno --conta NUMERO --arquivo ARQUIVO [--banco CODIGO] [--layout 0-3]\n"
                 "                          [--json] [--simular]\n"
                 "  --conta    number of an active account of the company (PRAXO_COMPANY)\n"
                 "  --banco    the account's bank, when several banks have that number\n"
                 "  --layout   item of \"Layout do Arquivo\" instead of the account's (1 = CNAB 400)\n"
                 "  --json     the lines and the counts as JSON\n"
                 "  --simular  read and print, keep nothing in the database\n");
    return 2;
}

bool parse(const QStringList& args, Options& o, QString& problem) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](const char* name) -> QString {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("%1 precisa de um valor").arg(QLatin1String(name));
                return {};
            }
            return args[++i];
        };
        bool ok = true;
        if (a == QLatin1String("--conta"))
            o.conta = value("--conta").toLongLong(&ok);
        else if (a == QLatin1String("--banco"))
            o.banco = value("--banco").toInt(&ok);
        else if (a == QLatin1String("--layout"))
            o.layout = value("--layout").toInt(&ok);
        else if (a == QLatin1String("--arquivo"))
            o.arquivo = value("--arquivo");
        else if (a == QLatin1String("--json"))
            o.json = true;
        else if (a == QLatin1String("--simular"))
            o.simular = true;
        else
            problem = QStringLiteral("opção desconhecida: %1").arg(a);
        if (!ok)
            problem = QStringLiteral("%1 deve ser um número").arg(a);
        if (!problem.isEmpty())
            return false;
    }
    if (o.conta <= 0)
        problem = QStringLiteral("informe --conta");
    else if (o.arquivo.isEmpty())
        problem = QStringLiteral("informe --arquivo");
    else if (o.layout < -1 || o.layout > 3)
        problem = QStringLiteral("--layout vai de 0 a 3");
    return problem.isEmpty();
}

struct Conta {
    qlonglong sequencial = 0;
    int banco = 0;
    QString nomeBanco;
    int layout = 1;
};

Conta findAccount(Session& session, const Options& o, int empresa) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT /*PRG #6123*/ c.sequencial_conta_corrente, a.codigo_banco, b.nome AS nome_banco,"
        "       coalesce(c.layout_retorno, 1) AS layout_retorno"
        "  FROM praxo_fin.conta_corrente c"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco"
        " WHERE c.numero_conta = :numero AND c.ativa = 'S' AND c.codigo_empresa = :empresa"
        "   AND (CAST(:banco AS integer) = 0 OR a.codigo_banco = CAST(:banco AS integer))"
        " ORDER BY c.sequencial_conta_corrente");
    q.ParamByName(QStringLiteral("numero"), o.conta);
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.ParamByName(QStringLiteral("banco"), o.banco);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("Conta corrente %1 não encontrada entre as contas ativas da empresa %2.")
                        .arg(o.conta)
                        .arg(empresa));
    if (q.RecordCount() > 1)
        throw Error(QStringLiteral("Existe mais de uma conta com o número %1; informe o banco com --banco.").arg(o.conta));
    Conta c;
    c.sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt();
    c.banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    c.nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    c.layout = q.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
    return c;
}

int runRetorno(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return usage(problem);
    const QFileInfo file(o.arquivo);
    if (!file.isFile())
        return usage(QStringLiteral("arquivo não encontrado: %1").arg(o.arquivo));

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    const Conta conta = findAccount(session, o, empresa);

    Transaction transaction(session);
    const qlonglong sequencial = qlonglong(ProximoSequencial(session, QStringLiteral("PRAXO_FIN.SQ_RETORNO")));
    session.Execute(QStringLiteral("INSERT /*PRG #7884*/ INTO praxo_fin.retorno (sequencial_retorno, codigo_banco,"
                                   " codigo_empresa, data, nome_arquivo, sequencial_conta_corrente, excluido)"
                                   " VALUES (:retorno, :banco, :empresa, LOCALTIMESTAMP(0), :nome, :conta, 0)"),
                    {{QStringLiteral("retorno"), sequencial},
                     {QStringLiteral("banco"), conta.banco},
                     {QStringLiteral("empresa"), empresa},
                     {QStringLiteral("nome"), file.fileName()},
                     {QStringLiteral("conta"), conta.sequencial}});

    TF_ArquivoRetornoDetalhe form(&session, nullptr);
    Dataset& header = form.Cabecalho();
    header.Append();
    header.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(sequencial);
    header.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(conta.banco);
    header.FieldByName(QStringLiteral("NOME_BANCO")).SetAsString(conta.nomeBanco);
    header.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    header.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(conta.sequencial);
    header.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(o.conta);
    header.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(file.fileName());
    header.Post();
    form.LeCabecalho();
    form.rgLayout.ItemIndex = o.layout >= 0 ? o.layout : conta.layout;
    form.ArquivoImportado = file.absoluteFilePath();

    const QString leitor = form.NomeLeitorRetorno();
    void* symbol = leitor.isEmpty() ? nullptr : runtime.Tolvane2().Find(leitor);
    if (!symbol) {
        ShowError(QStringLiteral("Não foi possível Importar os títulos do arquivo retorno!"));
        std::fprintf(stderr, "praxo-host retorno: leitor \"%s\" não encontrado em libTolvane_2.so\n",
                     leitor.toUtf8().constData());
        return 1;
    }
    TF_ArquivoRetornoDetalhe* variable = &form;
    const int rc = reinterpret_cast<ReaderExportFn>(symbol)(&variable);
    if (rc != 0)
        return rc;   // the library has shown why; the transaction rolls back

    GravaLogImportacao(form);
    if (!o.simular)
        transaction.Commit();

    const ResumoRetorno resumo{sequencial, leitor, form.ArquivoImportado, !o.simular};
    if (o.json)
        std::fputs(RetornoJson(form, resumo).constData(), stdout);
    else
        std::fputs(RetornoTabela(form, resumo).toUtf8().constData(), stdout);
    return 0;
}

const RegisterCommand registration(QStringLiteral("retorno"),
                                   QStringLiteral("--conta N --arquivo PATH [--json]: import a collection return file "
                                                  "with the account's reader"),
                                   runRetorno);

} // namespace
} // namespace praxo::host
