// "imprime": the printouts of the invoicing screens. "boletos" fills the host's boleto
// dataset with the chosen titles and calls the member's export with it and the host's text
// printer; "duplicatas" fills the host's trade-bill form (Dolmacor: invoices in key list 0;
// Vantreza: titles in key list 2) and calls the firm's export. The print dialog is the
// scripted one ("--yes" confirms it); the jobs go to TEXT_PRINTER, or to a PDF with --pdf.
// Afterwards it lists the titles with their marks.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostPrintoutData.h"
#include "HostRuntime.h"

#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/TextPrinter.h"
#include "platform/print/PdfTextPrinterTarget.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>
#include <map>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("imprime");

using BoletoExportFn = int (*)(Dataset**, TextPrinter**);
using DuplicataExportFn = int (*)(pagamento::TF_Duplicata**);

// The fixed names the host calls: a model chooses among them and nothing else.
const std::map<QString, const char*> kBoletos{
    {QStringLiteral("brasil"), "ex_imprime_boletos_nota_saida_banco_do_brasil"},
    {QStringLiteral("bradesco"), "ex_imprime_boletos_nota_saida_bradesco"},
    {QStringLiteral("credinosp"), "ex_imprime_boletos_nota_saida_credinosp"},
    {QStringLiteral("real"), "ex_imprime_boletos_nota_saida_real"},
    {QStringLiteral("orbessa"), "ex_impressao_boleto_orbessa"},
};
const std::map<QString, const char*> kDuplicatas{
    {QStringLiteral("dolmacor"), "ex_impressao_duplicata_dolmacor"},
    {QStringLiteral("vantreza"), "ex_impressao_duplicata_vantreza"},
};

// One parsed command line. `titulos` serves the boletos and vantreza, `notas` and `romaneio` serve
// dolmacor, and parse refuses a mix. A `romaneio` of 0 means none was given.
struct Options {
    QString tipo;  // boletos | duplicatas
    QString modelo;
    QList<qlonglong> titulos;
    QList<qlonglong> notas;
    qlonglong romaneio = 0;
    double primeiro = 1;
    QString pdf;
};

// The one description of the options: parse reads the arguments through it, and the registration
// at the end takes its help text and renamed options from it. --saida and --pdf fill the same
// field.
const OptionTable<Options> kOptions{
    {
        Text(QStringLiteral("--modelo"), QStringLiteral("MODELO"), &Options::modelo,
             QStringLiteral("o formulário: o banco dos boletos ou a firma das duplicatas")),
        Keys(QStringLiteral("--titulos"), QStringLiteral("K1,K2"), &Options::titulos,
             QStringLiteral("títulos a receber (sequencial), na ordem dos boletos")),
        Number(QStringLiteral("--inicial"), QStringLiteral("N"), &Options::primeiro,
               QStringLiteral("número do primeiro boleto (padrão 1)"))
            .Renamed(QStringLiteral("--primeiro")),
        Keys(QStringLiteral("--notas"), QStringLiteral("N1,N2"), &Options::notas,
             QStringLiteral("notas de saída (sequencial) das duplicatas Dolmacor")),
        Number(QStringLiteral("--romaneio"), QStringLiteral("R"), &Options::romaneio,
               QStringLiteral("romaneio em tela: suas notas quando nenhuma foi escolhida")),
        Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO.pdf"), &Options::pdf,
             QStringLiteral("mostra a impressão num PDF em vez de enviá-la a TEXT_PRINTER (--pdf ARQUIVO é o mesmo)"))
            .Alias(QStringLiteral("--pdf")),
    },
    OptionTexts().NotNumber(QStringLiteral("a opção %1 deve ser um número (ou números separados por vírgula): %2"))};

// Checks the kind, then the options, then whether they suit the model, stopping at the first
// problem. `problem` must arrive empty, because the last line takes an empty text as success.
bool parse(const QStringList& args, Options& o, QString& problem) {
    if (args.isEmpty()) {
        problem = QStringLiteral("informe boletos ou duplicatas");
        return false;
    }
    o.tipo = args[0];
    if (o.tipo != QLatin1String("boletos") && o.tipo != QLatin1String("duplicatas")) {
        problem = QStringLiteral("o que imprimir: boletos ou duplicatas, não \"%1\"").arg(o.tipo);
        return false;
    }
    if (!kOptions.Parse(args.mid(1), o, problem))
        return false;
    // The kind decides which models are valid, so "boletos --modelo vantreza" is refused although
    // vantreza exists among the trade bills.
    const auto& modelos = o.tipo == QLatin1String("boletos") ? kBoletos : kDuplicatas;
    if (!modelos.count(o.modelo)) {
        // The map is sorted by key, so the message lists the names alphabetically: bradesco,
        // brasil, credinosp, orbessa, real.
        QStringList names;
        for (const auto& [name, exportName] : modelos)
            names << name;
        problem = QStringLiteral("--modelo deve ser %1").arg(names.join(QStringLiteral(", ")));
    } else if (o.modelo == QLatin1String("dolmacor") ? !o.titulos.isEmpty() : !o.notas.isEmpty() || o.romaneio) {
        // The condition splits on the model: dolmacor must not come with --titulos, and the others
        // must not come with --notas or a non-zero --romaneio. Thus vantreza with --romaneio 12
        // stops here, even when --titulos is also given.
        problem = o.modelo == QLatin1String("dolmacor") ? QStringLiteral("dolmacor imprime por --notas (e --romaneio)")
                                                        : QStringLiteral("%1 imprime por --titulos").arg(o.modelo);
    } else if (o.modelo != QLatin1String("dolmacor") && o.titulos.isEmpty()) {
        // Dolmacor is exempt: neither of its two options is demanded at this point.
        problem = QStringLiteral("informe --titulos");
    }
    return problem.isEmpty();
}

// Reads the titles back after the export has run, so the lines show the marks as they stand in the
// database then, not what was asked for.
void listaMarcas(Session& session, const Options& o) {
    Query q(session);
    if (o.modelo == QLatin1String("dolmacor")) {
        // Dolmacor is chosen by invoice, so the titles are reached through the relation table: an
        // invoice split in three instalments gives three lines.
        q.SQL = QStringLiteral(
            "SELECT t.sequencial_titulo_receber, t.numero_titulo, t.numero_titulo_banco, t.situacao, "
            "       t.situacao_duplicata "
            "  FROM praxo_fin.titulo_receber t "
            "  JOIN praxo_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber "
            "  JOIN praxo_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida "
            " WHERE n.sequencial_nota_saida = ANY(:notas::bigint[]) OR n.sequencial_romaneio = :romaneio "
            " ORDER BY n.nota_saida, t.sequencial_titulo_receber");
    } else {
        q.SQL = QStringLiteral(
            "SELECT sequencial_titulo_receber, numero_titulo, numero_titulo_banco, situacao, situacao_duplicata "
            "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = ANY(:titulos::bigint[]) "
            " ORDER BY sequencial_titulo_receber");
    }
    // Builds a PostgreSQL array literal, so one text parameter carries a list of any length: 7601
    // and 7602 become {7601,7602}. An empty list becomes {}, which ANY matches with no row.
    auto array = [](const QList<qlonglong>& list) {
        QStringList parts;
        for (qlonglong k : list)
            parts << QString::number(k);
        return QStringLiteral("{%1}").arg(parts.join(QLatin1Char(',')));
    };
    // All three are set for either query, though each SQL text uses only its own: notas and
    // romaneio, or titulos.
    q.ParamByName(QStringLiteral("notas"), array(o.notas));
    q.ParamByName(QStringLiteral("titulos"), array(o.titulos));
    q.ParamByName(QStringLiteral("romaneio"), o.romaneio);
    q.Open();
    const bool boletos = o.tipo == QLatin1String("boletos");
    for (q.First(); !q.Eof(); q.Next()) {
        // Reads the current row at each call. A NULL prints as "-", so a title not yet marked
        // still fills its column.
        auto text = [&](const char* c) {
            const Field& f = q.FieldByName(QLatin1String(c));
            return f.IsNull() ? QStringLiteral("-") : f.AsString();
        };
        // The temporaries made by toUtf8() last until the whole printf statement ends, which keeps
        // these pointers valid.
        std::printf("título %s  %s  %s\n", text("sequencial_titulo_receber").toUtf8().constData(),
                    text("numero_titulo").toUtf8().constData(),
                    (boletos ? QStringLiteral("boleto %1  situação %2").arg(text("numero_titulo_banco"), text("situacao"))
                             : QStringLiteral("duplicata %1").arg(text("situacao_duplicata")))
                        .toUtf8()
                        .constData());
    }
}

// Sets up the session and printer target, fills what the chosen export reads, calls it, then lists
// the marks and settles the exit code. A bad command line returns before any library is loaded or
// connection made.
int runImprime(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);

    // Declared ahead of the session and the target guard because locals are destroyed in reverse:
    // both are finished with before the runtime unloads the libraries and drops the connection.
    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    // The same connection that the runtime gave Tolvane, not a second one.
    session.Adopt(runtime.Connection().Handle());
    // Must be installed before the counting target is made, since that one wraps whatever target
    // is current. Without --pdf it wraps the one already in force.
    if (!o.pdf.isEmpty())
        SetTextPrinterTarget(std::make_shared<PdfTextPrinterTarget>(QFileInfo(o.pdf).absoluteFilePath()));
    // Whatever the target, what reached it tells a printout from a cancelled one.
    const auto impressos = std::make_shared<CountingTextPrinterTarget>(CurrentTextPrinterTarget());
    SetTextPrinterTarget(impressos);
    // Being a scope guard, it also resets the target when one of the throws below leaves the
    // function.
    const auto restore = qScopeGuard([] { SetTextPrinterTarget(nullptr); });

    int result = 0;
    if (o.tipo == QLatin1String("boletos")) {
        const char* name = kBoletos.at(o.modelo);
        // The cast is unchecked: BoletoExportFn has to match the export's real signature. FindOwn
        // returns null for a symbol that Tolvane does not define itself.
        const auto fn = reinterpret_cast<BoletoExportFn>(runtime.Tolvane().FindOwn(QLatin1String(name)));
        if (!fn)
            throw Error(QStringLiteral("%1 não existe em %2.").arg(QLatin1String(name), runtime.Tolvane().Name()));
        Query boletos(session, QStringLiteral("qryBoletos"));
        AbreBoletos(boletos, o.titulos, o.primeiro);
        TextPrinter impressora;
        // The export takes the address of a pointer, and a Query** does not convert to a
        // Dataset**. The variable makes the conversion to the base type first, then its address is
        // passed.
        Dataset* dataset = &boletos;
        TextPrinter* printer = &impressora;
        result = fn(&dataset, &printer);
    } else {
        const char* name = kDuplicatas.at(o.modelo);
        const auto fn = reinterpret_cast<DuplicataExportFn>(runtime.Tolvane().FindOwn(QLatin1String(name)));
        if (!fn)
            throw Error(QStringLiteral("%1 não existe em %2.").arg(QLatin1String(name), runtime.Tolvane().Name()));
        // Besides naming the key list, the number stands for the model further down: 0 is tested
        // where dolmacor is meant.
        const int chave = o.modelo == QLatin1String("dolmacor") ? 0 : 2;
        // Emptied before it is filled, so that keys from earlier use do not join this printout,
        // and again once the export returns.
        LimpaClausulaIn(session, chave);
        // Keys pass as double, which holds whole numbers exactly up to 2^53.
        for (qlonglong k : chave == 0 ? o.notas : o.titulos)
            InsereClausulaIn(session, chave, double(k));
        HostTradeBillForm form(session);
        // Called for vantreza too, where parse has ensured that the value is 0.
        form.MostraRomaneio(o.romaneio);
        // A base-typed variable, for the same reason as the dataset pointer above.
        pagamento::TF_Duplicata* variavel = &form;
        result = fn(&variavel);
        LimpaClausulaIn(session, chave);
        // Read from the form after the call, and only for a successful dolmacor run. It comes
        // before the delivery count is examined, so this line alone does not prove that something
        // was printed.
        if (result == 0 && chave == 0)
            std::printf("arquivo %s\n", form.ArquivoDuplicata.toUtf8().constData());
    }
    // Listed before the result is examined, so the marks are shown after a failed or cancelled run
    // as well.
    listaMarcas(session, o);
    if (result != 0)
        return ExitFailed;
    // A result of 0 is not enough, since a cancelled dialog can end without an error. Result 0
    // with no delivery exits as failed; result 0 with one delivery goes on to ExitOk.
    if (impressos->Entregues() == 0) {
        PrintMessage(kName, QStringLiteral("Nada foi impresso."));
        return ExitFailed;
    }
    // Reached only once something was delivered, so no PDF is announced for a cancelled run.
    if (!o.pdf.isEmpty())
        std::printf("pdf gravado em %s\n", QFileInfo(o.pdf).absoluteFilePath().toUtf8().constData());
    return ExitOk;
}

// Constructing this object registers the command. It stands last because statics of one source
// file are initialised in order, and it reads kName and kOptions.
const RegisterCommand registration(
    kName, QStringLiteral("imprime boletos de notas ou duplicatas em impressora matricial"), runImprime,
    CommandHelp{
        QStringLiteral("boletos --modelo brasil|bradesco|credinosp|real|orbessa --titulos K1,K2 [--inicial N] "
                       "[--saida ARQUIVO.pdf] |\n"
                       "       praxo-host imprime duplicatas --modelo dolmacor --notas N1,N2 [--romaneio R] [--saida ARQUIVO.pdf] |\n"
                       "       praxo-host imprime duplicatas --modelo vantreza --titulos K1,K2 [--saida ARQUIVO.pdf]"),
        kOptions.Help(),
        QStringLiteral("praxo-host --yes imprime boletos --modelo brasil --titulos 7601,7602 --inicial 1500 --saida boletos.pdf"),
        QStringLiteral("Sem --yes a caixa de impressão é cancelada e nada é marcado. TEXT_PRINTER: pasta (um arquivo por "
                       "impressão) ou dispositivo; DUPLICATA_FOLDER: pasta do Dup.txt (padrão: a pasta atual)."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
