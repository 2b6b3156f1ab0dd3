// "soap": the SOAP data contracts and interfaces that Tolvane registers at load, straight
// through the services component; needs neither the database nor a network.
#include "CommandOptions.h"
#include "Commands.h"

#include "platform/Errors.h"
#include "services/runtime/ContractXml.h"
#include "services/runtime/Messages.h"
#include "services/runtime/Namespaces.h"
#include "services/runtime/Registration.h"
#include "services/runtime/Sample.h"
#include "platform/InputFile.h"

#include <QFile>

#include <cstdio>

namespace praxo::host {
namespace {

using namespace praxo::services;

const QString kName = QStringLiteral("soap");

// The text goes in as an argument, not as the format, so a percent sign in it prints as it stands.
// The newline is added here; the XML printed elsewhere in this command bypasses this helper and
// brings its own line ends.
void print(const QString& text) { std::printf("%s\n", text.toUtf8().constData()); }

// "NAMESPACE:NOME" → the registered class (first registered for that namespace and name).
const TypeInfo& classNamed(const QString& spec) {
    // The last colon splits, because a full namespace URI holds colons itself: "urn:a:B" gives the
    // namespace "urn:a" and the name "B".
    const qsizetype colon = spec.lastIndexOf(QLatin1Char(':'));
    // Refuses both a missing colon (-1) and an empty namespace (0). An empty name passes here and
    // is left to the lookup below.
    if (colon <= 0) throw Error(QStringLiteral("tipo \"%1\" não está na forma NAMESPACE:NOME").arg(spec));
    const QString ns = spec.left(colon), name = spec.mid(colon + 1);
    QStringList uris{ns};
    // A text that NamespaceRole does not know gets two more readings: as the suffix after "dc:",
    // then as a role itself. The text as typed stays first in the list, and the first URI that
    // yields a class wins.
    if (NamespaceRole(ns).isEmpty()) uris << NamespaceUri(QStringLiteral("dc:") + ns) << NamespaceUri(ns);
    for (const QString& uri : uris)
        if (const TypeInfo* cls = RemClassRegistry().URIToClass(uri, name)) {
            // The search stops at the first match even when it is not a contract; later URIs are
            // not tried for a better one.
            if (!cls->isClass()) throw Error(QStringLiteral("%1 não é um contrato (é um array, enumeração ou tipo simples)").arg(spec));
            return *cls;
        }
    throw Error(QStringLiteral("nenhum contrato registrado como %1").arg(spec));
}

// Needs InitializeServices to have run, since everything printed comes from the registries.
// Returns 0, or 2 when the filter matched no module.
int list(const QString& only) {
    const auto counts = RegisteredCountsByModule();
    bool any = false;
    for (const QString& name : ServiceModuleOrder()) {
        if (!only.isEmpty() && name.compare(only, Qt::CaseInsensitive) != 0) continue;
        any = true;
        // at() would throw for a module without an entry, so such a module is listed with default
        // counts instead.
        const ServiceCounts c = counts.count(name) ? counts.at(name) : ServiceCounts{};
        print(QStringLiteral("módulo %1: %2 tipos (%3 classes, %4 outros), %5 nomes de item, %6 interface(s), %7 métodos, %8 parâmetros")
                  .arg(name).arg(c.types).arg(c.classes).arg(c.others).arg(c.items).arg(c.interfaces).arg(c.methods).arg(c.params));
        const ModuleTypes* module = ServiceModule(name);
        for (const auto& info : module->infos())
            print(QStringLiteral("  tipo %1 = %2:%3%4").arg(info->name, NamespaceUri(info->desc->nsRole), info->desc->name,
                                                             info->twin ? QStringLiteral(" (elemento)") : QString()));
        for (const auto& i : module->desc().interfaces)
            for (const auto& op : i.operations)
                print(QStringLiteral("  ação %1.%2 = %3").arg(i.name, op.name, InvRegistry().GetActionURIOfInfo(i.name, op.name)));
    }
    // With a filter this means that no module name equals it, ignoring case. The message goes to
    // stderr and stdout stays empty.
    if (!any) {
        std::fprintf(stderr, "praxo-host soap: módulo desconhecido: %s\n", only.toUtf8().constData());
        return 2;
    }
    // The totals cover all modules, so they are printed only when no single module was asked for.
    const ServiceCounts all = RegisteredCounts();
    if (only.isEmpty())
        print(QStringLiteral("total: %1 registros = %2 tipos (%3 classes, %4 outros), %5 nomes de item, %6 interfaces, %7 métodos, "
                             "%8 parâmetros, %9 ações e opções")
                  .arg(all.registrations()).arg(all.types).arg(all.classes).arg(all.others).arg(all.items)
                  .arg(all.interfaces).arg(all.methods).arg(all.params).arg(all.actions + all.options));
    return 0;
}

// Round trip of one contract: fill it, write it, read the XML back, compare the two objects. The
// XML alone goes to stdout and the verdict to stderr, so the output can be redirected to a file
// and read again with --ler.
int exampleContract(const QString& spec) {
    const TypeInfo& cls = classNamed(spec);
    const auto filled = FilledContract(cls);
    const QByteArray xml = ContractToXml(*filled);
    std::printf("%s", xml.constData());
    const auto back = ContractFromXml(xml, cls);
    const QString diff = CompareContracts(*filled, *back);
    // CompareContracts answers with the difference as text; empty means equal. The XML is already
    // printed by now, so a mismatch can be looked up in it.
    if (!diff.isEmpty()) {
        std::fprintf(stderr, "praxo-host soap: a leitura difere: %s\n", diff.toUtf8().constData());
        return 1;
    }
    std::fprintf(stderr, "praxo-host soap: %s (%s) escrito e lido de volta: iguais\n", spec.toUtf8().constData(),
                 cls.name.toUtf8().constData());
    return 0;
}

// Splits at the first dot: "A.B.C" gives the interface "A" and the operation "B.C". Prints the
// action line first, then the envelope built from sample arguments.
int exampleRequest(const QString& spec) {
    const qsizetype dot = spec.indexOf(QLatin1Char('.'));
    const QString iface = spec.left(dot), op = spec.mid(dot + 1);
    const RequestMessage message = BuildRequest(iface, op, SampleArguments(iface, op));
    print(QStringLiteral("SOAPAction: \"%1\"").arg(message.action));
    std::printf("%s", message.envelope.constData());
    return 0;
}

// What is printed is the contract written anew from the parsed object, not an echo of the input,
// so it shows what the reader understood. The class is looked up first: a wrong contract name
// fails before standard input is consumed.
int readFile(const QString& path, const QString& spec) {
    const TypeInfo& cls = classNamed(spec);
    const auto contract = ContractFromXml(ReadInputOrStdin(path), cls);
    std::printf("%s", ContractToXml(*contract).constData());
    return 0;
}

// An empty text stands for an option not given; runSoap tells the tasks apart by that alone.
struct Options {
    bool listar = false;
    QString modulo, exemplo, ler, contrato;
};

const OptionTable<Options> kOptions{
    {
        Flag(QStringLiteral("--listar"), &Options::listar, QStringLiteral("por módulo: contagens, tipos registrados e ações SOAP")),
        Text(QStringLiteral("--modulo"), QStringLiteral("M"), &Options::modulo, QStringLiteral("com --listar: só o módulo M")),
        Text(QStringLiteral("--exemplo"), QStringLiteral("NAMESPACE:NOME"), &Options::exemplo,
             QStringLiteral("preenche um contrato, imprime o XML, lê de volta e compara"))
            .AlsoHelp(QStringLiteral("INTERFACE.OPERACAO"), QStringLiteral("imprime a ação SOAP e o envelope de uma requisição de exemplo")),
        Text(QStringLiteral("--ler"), QStringLiteral("ARQUIVO"), &Options::ler,
             QStringLiteral("lê um contrato de um arquivo XML (- lê a entrada padrão)")),
        Text(QStringLiteral("--contrato"), QStringLiteral("NAMESPACE:NOME"), &Options::contrato,
             QStringLiteral("com --ler: o contrato que o arquivo contém"))
            .Renamed(QStringLiteral("--tipo")),
    },
    OptionTexts().Unknown(QStringLiteral("opção inválida: %1"))};

int runSoap(const CommandContext& context) {
    const QStringList& args = context.arguments;
    if (args.isEmpty()) return UsageError(kName, QStringLiteral("informe uma opção"));
    Options o;
    QString problem;
    if (!kOptions.Parse(args, o, problem)) return UsageError(kName, problem);
    // One task a run: the options of another task are refused, not passed over.
    const bool exemplo = !o.exemplo.isEmpty(), ler = !o.ler.isEmpty();
    // The three flags add up as 0 or 1 and must make exactly 1: "--listar --exemplo X" makes 2 and
    // is refused, "--modulo M" alone makes 0. The last test ties --contrato to --ler both ways, so
    // either one without the other is refused.
    if (o.listar + exemplo + ler != 1 || (!o.modulo.isEmpty() && !o.listar) || (!o.contrato.isEmpty() != ler))
        return UsageError(kName, QStringLiteral("opção inválida: %1").arg(args.first()));
    try {
        // Fills the registries that all three tasks read. It comes after the option checks, so a
        // usage error does not pay for it, and inside the try, so an Error raised here is reported
        // like one from the task.
        InitializeServices();
        if (o.listar) return list(o.modulo);
        // The colon decides, not the dot: contract namespaces contain dots too, while
        // INTERFACE.OPERACAO has no colon.
        if (exemplo) return o.exemplo.contains(QLatin1Char(':')) ? exampleContract(o.exemplo) : exampleRequest(o.exemplo);
        return readFile(o.ler, o.contrato);
    } catch (const Error& error) {
        // Only the project's own Error ends here; any other exception travels up to the handlers
        // in main.
        PrintMessage(kName, QString::fromUtf8(error.what()));
        return ExitFailed;
    }
}

// Its construction reads kName and kOptions. Objects at namespace scope in one source file are
// initialised from top to bottom, so both must stay above it.
const RegisterCommand registration(
    kName, QStringLiteral("contratos e interfaces SOAP que a Tolvane registra ao carregar (nenhuma chamada de rede)"), runSoap,
    CommandHelp{
        QStringLiteral("--listar [--modulo M] | --exemplo NAMESPACE:NOME | --exemplo INTERFACE.OPERACAO |\n"
                       "       praxo-host soap --ler ARQUIVO --contrato NAMESPACE:NOME"),
        kOptions.Help(),
        QStringLiteral("praxo-host soap --exemplo Dominio.ObjetosDeValor.WebService.Carga:CargaIntegracao"),
        QStringLiteral("NAMESPACE é a URI completa ou o sufixo do namespace de contratos."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
