/*
 * Builds SOAP request envelopes, and sample arguments to fill them, from the interface
 * descriptions of the service modules. Both jobs start with locate, which finds the operation or
 * throws. BuildRequest then adds what the invocation registry holds (namespace, options, parameter
 * registrations) and leaves each argument's element to WriteValueElement. An interface must
 * therefore be both described in a module and registered before a request can be built.
 */
#include "Messages.h"

#include "ContractXml.h"
#include "Namespaces.h"
#include "Registration.h"
#include "Sample.h"
#include "XmlNames.h"
#include "platform/Errors.h"


namespace praxo::services {
namespace {

// Borrowed pointers into the module descriptions; nothing here frees them.
struct Located {
    const ModuleTypes* module = nullptr;
    const InterfaceDesc* desc = nullptr;
    const OperationDesc* op = nullptr;
};

Located locate(const QString& interfaceName, const QString& operation) {
    Located found;
    for (const QString& name : ServiceModuleOrder()) {
        const ModuleTypes* m = ServiceModule(name);
        for (const auto& i : m->desc().interfaces)
            if (i.name == interfaceName) { found.module = m; found.desc = &i; }
    }
    if (!found.desc) throw Error(QStringLiteral("Interface desconhecida: %1").arg(interfaceName));
    found.op = found.desc->operation(operation);
    if (!found.op) throw Error(QStringLiteral("%1 não tem a operação %2").arg(interfaceName, operation));
    return found;
}

} // namespace

// Unlike locate, an unknown interface gives an empty string, not an exception.
QString InterfaceModule(const QString& interfaceName) {
    for (const QString& name : ServiceModuleOrder())
        for (const auto& i : ServiceModule(name)->desc().interfaces)
            if (i.name == interfaceName) return name;
    return {};
}

RequestMessage BuildRequest(const QString& interfaceName, const QString& operation, const std::vector<Value>& args) {
    const Located at = locate(interfaceName, operation);
    const auto entry = InvRegistry().Find(interfaceName);
    if (!entry) throw Error(QStringLiteral("%1 não está registrada").arg(interfaceName));
    if (!(entry->InvokeOptions & InvokeBit(ioDocument)))
        throw Error(QStringLiteral("%1.%2: mensagens rpc não disponíveis neste sistema").arg(interfaceName, operation));
    // Arguments are matched to parameters by position, so the counts must agree before the loop
    // below indexes both lists.
    if (args.size() != at.op->params.size())
        throw Error(QStringLiteral("%1.%2 espera %3 argumento(s), recebeu %4")
                        .arg(interfaceName, operation).arg(at.op->params.size()).arg(args.size()));
    const MethodMapItem* method = entry->method(operation);
    pugi::xml_document doc;
    pugi::xml_node env = doc.append_child("soap:Envelope");
    env.append_attribute("xmlns:soap").set_value(kSoapEnvelopeNamespace);
    env.append_attribute("xmlns:xsi").set_value(kXsiNamespace);
    env.append_attribute("xmlns:xsd").set_value(kXsdNamespace);
    pugi::xml_node body = env.append_child("soap:Body");
    const QString ns = entry->Namespace;
    pugi::xml_node request = AppendElement(body, QString(), operation, ns);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ParamDesc& p = at.op->params[i];
        // The registered flags and item name rule the parameter's element; the children of
        // a contract and the items of an array are in the namespace of their type.
        unsigned flags = p.flags;
        QString item = p.item;
        // A registration whose name matches, ignoring case, replaces both the flags and the item
        // name. Without one, the values from the description stay in force.
        if (method) {
            for (const auto& reg : method->Parameters)
                if (reg.Name.compare(p.name, Qt::CaseInsensitive) == 0) {
                    flags = reg.XMLOptions;
                    item = AttributeValue(reg.Namespace, QStringLiteral("ArrayItemName"));
                }
        }
        // An unqualified parameter is in no namespace, although the request element around it is
        // in ns.
        const QString elementNs = (flags & xoUnqualified) ? QString() : ns;
        WriteValueElement(request, ns, p.name, elementNs, p.type, args[i], flags, item);
    }
    return {InvRegistry().GetActionURIOfInfo(interfaceName, operation), SaveDocument(doc, pugi::format_indent)};
}

std::vector<Value> SampleArguments(const QString& interfaceName, const QString& operation) {
    const Located at = locate(interfaceName, operation);
    std::vector<Value> args;
    int seed = 0;
    // One value per parameter in declaration order, as BuildRequest expects, with seeds 0, 1, 2
    // and so on.
    for (const auto& p : at.op->params) args.push_back(SampleValue(p.type, *at.module, seed++, 3));
    return args;
}

} // namespace praxo::services
