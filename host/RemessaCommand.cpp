// "remessa": writes a collection remittance file the way the ERP's remittance screen does.
// Finds the remittance of the company's account, fills the host's remittance form from the
// database, looks up the writer export the account names (the account's, else its bank's)
// in libTolvane_2.so and calls it with the address of the form variable. On success the
// remittance is marked as sent with the file's name; on failure the writer has shown why,
// nothing is marked, and no file (nor an earlier one at that path) is touched.
//
// "remessa --listar" prints the company's remittances not yet sent, one per line, as the
// options that write them.
#include "Commands.h"
#include "HostRemittanceForm.h"
#include "HostRuntime.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"

#include <cstdio>

namespace praxo::host {
namespace {

using RemittanceExportFn = int (*)(TF_ArquivoRemessaDetalhe**);

struct Options {
    qlonglong conta = 0;
    qlonglong remessa = 0;
    int banco = 0;
    std::optional<int> layout;
    QString saida;
    bool listar = false;
};

int usage(const QString& problem = {}) {
    if (!problem.isEmpty())
        std::fprintf(stderr, "praxo-host remessa: %s\n", problem.toUtf8().constData());
    std::fprintf(stderr,
                 "Usage: praxo-host remessa --conta NUMERO --remessa NUMERO --saida ARQUIVO [--banco CODIGO]\n"
                 "                          [--layout 0-3]\n"
                 "       praxo-host remessa --listar\n"
                 "  --conta    number of the company's (PRAXO_COMPANY) account\n"
                 "  --remessa  number of the account's remittance\n"
                 "  --saida    path of the file to write (an earlier file there is replaced only on success)\n"
                 "  --banco    the account's bank, when several banks have that account number\n"
                 "  --layout   item of \"Layout\" instead of the account's (0 CNAB240, 1 CNAB 400, 2 CNAB 444,\n"
                 "             3 CNAB240 Autbank)\n"
                 "  --listar   the remittances not yet sent, as the options that write them\n");
    return 2;
}

bool parse(const QStringList& args, Options& o, QString& problem) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("%1 precisa de um valor").arg(a);
                return {};
            }
            return args[++i];
        };
        bool ok = true;
        if (a == QLatin1String("--conta"))
            o.conta = value().toLongLong(&ok);
        else if (a == QLatin1String("--remessa"))
            o.remessa = value().toLongLong(&ok);
        else if (a == QLatin1String("--banco"))
            o.banco = value().toInt(&ok);
        else if (a == QLatin1String("--layout"))
            o.layout = value().toInt(&ok);
        else if (a == QLatin1String("--saida"))
            o.saida = value();
        else if (a == QLatin1String("--listar"))
            o.listar = true;
        else
            problem = QStringLiteral("opção desconhecida: %1").arg(a);
        if (!ok && problem.isEmpty())
            problem = QStringLiteral("%1 deve ser um número").arg(a);
        if (!problem.isEmpty())
            return false;
    }
    if (o.listar)
        return true;
    if (o.conta <= 0)
        problem = QStringLiteral("informe --conta");
    else if (o.remessa <= 0)
        problem = QStringLiteral("informe --remessa");
    else if (o.saida.trimmed().isEmpty())
        problem = QStringLiteral("informe --saida");
    else if (o.layout && (*o.layout < 0 || *o.layout > 3))
        problem = QStringLiteral("--layout vai de 0 a 3");
    return problem.isEmpty();
}

int listar(Session& session, int empresa) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT /*PRG #7101*/ c.numero_conta, r.codigo_banco, r.numero_remessa"
        "  FROM praxo_fin.remessa r"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        " WHERE r.codigo_empresa = :empresa AND r.data_envio IS NULL"
        " ORDER BY r.codigo_banco, c.numero_conta, r.numero_remessa");
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        std::printf("--conta %lld --banco %d --remessa %lld\n",
                    q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt(),
                    q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                    q.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsLargeInt());
    return 0;
}

int runRemessa(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return usage(problem);

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    if (o.listar)
        return listar(session, empresa);

    const RemessaConta remessa = HostRemittanceForm::Localiza(session, empresa, o.conta, o.banco, o.remessa);
    HostRemittanceForm form(session);
    form.Prepara(remessa, o.layout, o.saida);

    auto writer = reinterpret_cast<RemittanceExportFn>(runtime.Tolvane2().Find(form.NomeGerador()));
    if (!writer)
        throw Error(QStringLiteral("O gerador de remessa \"%1\" da conta %2 não existe em %3.")
                        .arg(form.NomeGerador())
                        .arg(remessa.numeroConta)
                        .arg(runtime.Tolvane2().Name()));
    const int linhas = form.qryRemessaCNAB400.RecordCount();
    TF_ArquivoRemessaDetalhe* variavel = &form;
    const int result = writer(&variavel);
    if (result != 0) {
        std::fprintf(stderr, "praxo-host remessa: %s não gerou a remessa %lld da conta %lld (resultado %d).\n",
                     form.NomeGerador().toUtf8().constData(), remessa.numeroRemessa, remessa.numeroConta, result);
        return 1;
    }
    session.Execute(QStringLiteral("UPDATE /*PRG #7101*/ praxo_fin.remessa SET nome_arquivo = :arquivo,"
                                   " data_envio = LOCALTIMESTAMP(0) WHERE sequencial_remessa = :remessa"),
                    {{QStringLiteral("arquivo"), form.NomeArquivoRemessa},
                     {QStringLiteral("remessa"), remessa.sequencialRemessa}});
    std::printf("%s: remessa %lld da conta %lld (banco %d, %d instruções) gravada em %s\n",
                form.NomeGerador().toUtf8().constData(), remessa.numeroRemessa, remessa.numeroConta, remessa.banco,
                linhas, form.NomeArquivoRemessa.toUtf8().constData());
    return 0;
}

const RegisterCommand registration(QStringLiteral("remessa"),
                                   QStringLiteral("--conta N --remessa N --saida PATH [--layout I]: write a "
                                                  "collection remittance file through the account's writer"),
                                   runRemessa);

} // namespace
} // namespace praxo::host
