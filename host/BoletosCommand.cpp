// "boletos": issues the boletos of receivable titles of the database through the boleto
// issuing form (nosso número, model, PDF stored on the title), the way the title screens
// issue them (a title's stored boleto is reused unless --regerar), and merges them into one PDF, printed with --imprimir, opened with
// --visualizar, else only written.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/ClausulaIn.h"
#include "platform/Dataset.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/AsideFile.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/Shell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <QSet>

#include <cstdio>
#include <map>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("boletos");

// The keys the issuing cannot take, each with the reason: no such title of the session's
// company (another company's title is not found, as an unknown key), a settled title, a
// title whose species is not bank collection.
std::map<qlonglong, QString> TitulosForaDaEmissao(Session& session, const QList<qlonglong>& chaves) {
    // The keys travel as one array parameter: 8201 and 8202 become "{8201,8202}", which the query
    // casts to bigint[], so the SQL text is the same for any number of keys.
    QStringList lista;
    for (qlonglong k : chaves) lista << QString::number(k);
    Dataset d;
    // The left joins keep one row per key even when no title matches, which is how a missing title
    // gets "N". The company test sits in the join condition for the same reason: in a WHERE clause
    // it would drop the row. A null, zero or negative session company turns that test off. The
    // CASE stops at its first match, so a settled title of the wrong species is reported as
    // settled, and IS DISTINCT FROM also catches a title with no species.
    session.Select(d,
                   QStringLiteral("SELECT k.chave,\n"
                                  "       CASE WHEN tr.sequencial_titulo_receber IS NULL THEN 'N'\n"
                                  "            WHEN tr.data_baixa IS NOT NULL THEN 'B'\n"
                                  "            WHEN e.tipo IS DISTINCT FROM 'CO' THEN 'E' END AS motivo\n"
                                  "  FROM unnest(CAST(:chaves AS bigint[])) AS k(chave)\n"
                                  "  LEFT JOIN praxo_fin.titulo_receber tr ON tr.sequencial_titulo_receber = k.chave\n"
                                  "        AND (coalesce(pkg_praxo.get_empresa(), 0) <= 0\n"
                                  "             OR tr.codigo_empresa = pkg_praxo.get_empresa())\n"
                                  "  LEFT JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = tr.id_especie_cobranca"),
                   {{QStringLiteral("chaves"), QStringLiteral("{%1}").arg(lista.join(u','))}});
    // Holds refused keys only. A title that passes all three tests has a null motivo, matches no
    // branch and stays out of the map.
    std::map<qlonglong, QString> fora;
    for (d.First(); !d.Eof(); d.Next()) {
        const QString motivo = d.FieldByName(QStringLiteral("motivo")).AsString();
        // The key is read as a double, which is exact here because runBoletos admits at most 15
        // digits, below the 2^53 limit for whole numbers.
        const qlonglong chave = qlonglong(d.FieldByName(QStringLiteral("chave")).AsFloat());
        if (motivo == QLatin1String("N"))
            fora[chave] = QStringLiteral("título não encontrado nesta empresa");
        else if (motivo == QLatin1String("B"))
            fora[chave] = QStringLiteral("o título já está baixado");
        else if (motivo == QLatin1String("E"))
            fora[chave] = QStringLiteral("a espécie do título não é de cobrança bancária (ou o título não tem espécie)");
    }
    return fora;
}

struct Options {
    QString titulos;
    int saida = -1;  // -1 only written, 0 opened, 1 printed
    bool regerar = false;
    bool json = false;
    QString destino;  // the merged PDF's path; else it stays in the run's private folder
};

// --imprimir and --visualizar write the same field, so without the Exclusive rule one would
// silently override the other.
const OptionTable<Options> kOptions = OptionTable<Options>{
    {
        Text(QStringLiteral("--titulos"), QStringLiteral("CHAVES"), &Options::titulos,
             QStringLiteral("chaves dos títulos separadas por vírgula")),
        Flag(QStringLiteral("--regerar"), &Options::regerar,
             QStringLiteral("gera boletos novos mesmo para títulos que já têm um gravado")),
        Flag<Options>(QStringLiteral("--imprimir"), [](Options& o) { o.saida = 1; },
                      QStringLiteral("imprime os boletos unidos (Merge.pdf)")),
        Flag<Options>(QStringLiteral("--visualizar"), [](Options& o) { o.saida = 0; },
                      QStringLiteral("abre os boletos unidos (Merge.pdf)")),
        Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Options::destino,
             QStringLiteral("grava os boletos unidos em ARQUIVO")),
        Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("os boletos emitidos e os títulos recusados em JSON")),
    },
    InvalidArgumentTexts()}
    .Exclusive(QStringLiteral("--imprimir"), QStringLiteral("--visualizar"),
               QStringLiteral("use --imprimir ou --visualizar, não os dois"));

// Validates the options, sorts out the keys that cannot be issued, passes the rest to the issuing
// form through a stored key list, and then reports from the form's result lists. Every distinct
// key requested ends up as issued or refused, unless an Error stops the run during issuing.
int runBoletos(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    const QString& titulos = o.titulos;
    const int saida = o.saida;
    const bool regerar = o.regerar, json = o.json;
    const QString& destino = o.destino;
    // Takes "8201,8202" but not "8201, 8202", a trailing comma or an empty text, so a missing
    // --titulos is refused here too. Fifteen digits fit both qlonglong and double exactly, so the
    // conversions below cannot overflow or round.
    static const QRegularExpression lista(QStringLiteral("^[0-9]{1,15}(,[0-9]{1,15})*$"));
    if (!lista.match(titulos).hasMatch())
        return UsageError(kName, QStringLiteral("informe --titulos com as chaves dos títulos separadas por vírgula"));

    // Tested before the database is touched, because boletos stay stored on their titles even if
    // the merged file cannot be written afterwards.
    if (!destino.isEmpty()) CheckOutputTarget(destino);
    // Without an output option the merged file is made but handed to no program.
    if (saida == -1) SetShellBackend(std::make_shared<RecordingShell>());
    // Declared before the session, and therefore destroyed after it, because the session works on
    // this runtime's connection handle.
    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    // Repeated keys are dropped by value and the given order is kept: "8202,8201,08202" leaves
    // 8202 and 8201.
    QList<qlonglong> chaves;
    for (const QString& chave : titulos.split(u','))
        if (!chaves.contains(chave.toLongLong())) chaves << chave.toLongLong();

    QJsonArray emitidos, recusados;
    // Each refusal is both collected for the JSON and printed at once, with or without --json. A
    // single entry in recusados is enough to rule out ExitOk. The 'f', 0 format writes the key in
    // full, where the default would turn 12345678 into 1.23457e+07.
    auto recusa = [&](double titulo, const QString& motivo) {
        recusados.append(QJsonObject{{QStringLiteral("titulo"), QString::number(titulo, 'f', 0)},
                                     {QStringLiteral("motivo"), motivo}});
        PrintMessage(kName, QStringLiteral("título %1 não emitido: %2").arg(QString::number(titulo, 'f', 0), motivo));
    };
    // Keys the issuing would pass over without a word are named with their reason first.
    const std::map<qlonglong, QString> foraDaEmissao = TitulosForaDaEmissao(session, chaves);
    QList<qlonglong> aEmitir;
    for (qlonglong chave : chaves)
        if (auto it = foraDaEmissao.find(chave); it != foraDaEmissao.end())
            recusa(double(chave), it->second);
        else
            aEmitir << chave;

    // Declared outside the try block, because its result lists are still read after an Abort.
    boleto::TF_eDocImpressaoBoleto form(session);
    form.Imprimir = saida == 1 ? 1 : 0;
    // With no key left to issue nothing has gone wrong yet, so this starts true; the run still
    // ends in ExitFailed because no boleto was issued.
    bool ok = aEmitir.isEmpty();
    if (!aEmitir.isEmpty()) {
        try {
            {
                // GerarBoleto gets no keys as arguments: they are left for it in the clause list,
                // under the same number in both calls. The list is cleared first so that keys of
                // an earlier use are not issued again, and the inner block commits and closes the
                // transaction before the issuing starts.
                Transaction t(session);
                LimpaClausulaIn(session, 10);
                for (qlonglong chave : aEmitir)
                    InsereClausulaIn(session, 10, double(chave));
                t.Commit();
            }
            // The returned value only helps choose between full and partial success. What was
            // issued or failed is read from the form's own lists.
            ok = form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, LocalNow().date(), QString(), regerar, false,
                                  false);
        } catch (const Abort&) {
            // An Abort goes on to the report, so boletos issued before it are still listed. An
            // Error returns at once, before any list or JSON is printed.
            ok = false;
        } catch (const Error& e) {
            PrintMessage(kName, e.message());
            return ExitFailed;
        }
    }
    // Gathers the keys the form answered for, whether issued or failed, so that the loop further
    // down can name those it left without a word.
    QSet<qlonglong> respondidos;
    for (const auto& b : form.Emitidos) {
        respondidos.insert(qlonglong(b.titulo));
        emitidos.append(QJsonObject{{QStringLiteral("titulo"), QString::number(b.titulo, 'f', 0)},
                                    {QStringLiteral("arquivo"), b.arquivo},
                                    {QStringLiteral("linhaDigitavel"), b.linhaDigitavel}});
        if (!json)
            std::printf("título %s: %s%s%s\n", QString::number(b.titulo, 'f', 0).toUtf8().constData(),
                        b.arquivo.toUtf8().constData(), b.linhaDigitavel.isEmpty() ? "" : "\n  linha digitável ",
                        b.linhaDigitavel.toUtf8().constData());
    }
    // Warnings are printed but do not change the exit code, unlike the failures that follow, which
    // count as refusals.
    for (const QString& aviso : form.Avisos) PrintMessage(kName, aviso);
    for (const auto& f : form.Falhas) {
        respondidos.insert(qlonglong(f.titulo));
        recusa(f.titulo, f.mensagem);
    }
    // A title the issuing passed over for a reason of its own is still named.
    for (qlonglong chave : aEmitir)
        if (!respondidos.contains(chave))
            recusa(double(chave), QStringLiteral("o título não foi emitido (sem boleto a gerar)"));
    // The form writes its merged file to a place of its own, and the content is copied to the
    // requested path. ArquivoUnido is then repointed so that the output below names the copy. With
    // no merged file, nothing is written to the destination.
    if (!form.ArquivoUnido.isEmpty() && !destino.isEmpty()) {
        WriteFileAside(destino, ReadInputFile(form.ArquivoUnido));
        form.ArquivoUnido = destino;
    }
    // With --json the per-title lines above are suppressed, so this document is all the command
    // itself writes to standard output; refusals and warnings go through PrintMessage.
    // boletosUnidos is empty when nothing was merged.
    if (json)
        std::fputs(QJsonDocument(QJsonObject{{QStringLiteral("emitidos"), emitidos},
                                             {QStringLiteral("recusados"), recusados},
                                             {QStringLiteral("boletosUnidos"), form.ArquivoUnido}})
                       .toJson(QJsonDocument::Indented)
                       .constData(),
                   stdout);
    else if (!form.ArquivoUnido.isEmpty())
        std::printf("boletos unidos: %s\n", form.ArquivoUnido.toUtf8().constData());
    // If 8201 is issued and 8202 is already settled, the result is ExitPartial; if both are
    // settled, nothing was issued and it is ExitFailed. An aborted run that had issued something
    // is also partial.
    if (form.Emitidos.empty()) return ExitFailed;
    // Some boletos were issued and stay issued: a code of its own, not "nothing was kept".
    return ok && recusados.isEmpty() ? ExitOk : ExitPartial;
}

// Needs kName and kOptions already initialised, since the help text is built from them before main
// runs.
const RegisterCommand registration(
    kName, QStringLiteral("emite os boletos de títulos a receber do banco em PDF, gravados nos títulos"), runBoletos,
    CommandHelp{QStringLiteral("--titulos CHAVES [--regerar] [--imprimir | --visualizar] [--saida ARQUIVO] [--json]"),
                kOptions.Help(),
                QStringLiteral("praxo-host boletos --titulos 8201,8202"),
                QStringLiteral("Cada boleto novo fica numa pasta temporária só deste usuário (praxo-XXXXXX em TMPDIR) e\n"
                               "em PRAXO_FIN.TITULO_RECEBER_BOLETO.\n"
                               "Saída: 0 todos os boletos emitidos; 1 nenhum boleto emitido (a mensagem diz por quê);\n"
                               "4 emitidos em parte: alguns títulos recusados (cada um citado com o motivo), os demais\n"
                               "emitidos e gravados; 2 linha de comando errada.")});

} // namespace
} // namespace praxo::host
