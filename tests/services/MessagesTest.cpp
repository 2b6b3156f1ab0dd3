// Request messages and SOAP actions built from the registrations.
#include "ServicesFixture.h"

#include "platform/Errors.h"
#include "services/runtime/Messages.h"

namespace praxo::services::test {
namespace {

// Adds nothing to Registered; it only gives these tests a suite name of their own.
class Messages : public Registered {};

TEST_F(Messages, ActionsFollowEachInterfacesTemplate) {
    const QString tempuri = NamespaceUri(QStringLiteral("tempuri"));
    // The forms differ by interface: namespace, interface and operation; namespace and operation
    // only; a fixed urn with the operation after a hash sign; or no action at all for HTTP GET.
    // The sivira namespace needs a slash added before the operation, while the tempuri one is
    // joined without it.
    const struct { const char* iface; const char* op; QString action; } cases[] = {
        {"ICargas", "AdicionarCarga", tempuri + QStringLiteral("ICargas/AdicionarCarga")},
        {"INFe", "EnviarArquivoXMLNFe", tempuri + QStringLiteral("INFe/EnviarArquivoXMLNFe")},
        {"InvoiceCareServicesSoap", "ObterDadosNFe", tempuri + QStringLiteral("ObterDadosNFe")},
        {"ATMWebSvrPortType", "averbaCTe", QStringLiteral("urn:ATMWebSvr#averbaCTe")},
        {"IVXRCep", "ConsultaCep", QStringLiteral("urn:U_VXR-IVXRCep#ConsultaCep")},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotas", tempuri + QStringLiteral("getRotas")},
        {"SiviraFullWebServiceSoap", "Autenticar", NamespaceUri(QStringLiteral("sivira")) + QStringLiteral("/Autenticar")},
        {"SiviraFullWebServiceHttpGet", "Autenticar", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvRegistry().GetActionURIOfInfo(QLatin1String(c.iface), QLatin1String(c.op)), c.action) << c.iface;
    EXPECT_EQ(InvRegistry().Find(QStringLiteral("ATMWebSvrPortType"))->WSDLEncoding, QLatin1String("ISO-8859-1"));
}

TEST_F(Messages, AdicionarCargaRequest) {
    auto carga = make("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    // The member is set before the object is moved into the argument list, because carga must not
    // be used after that.
    carga->Set(QStringLiteral("NumeroCarga"), QStringLiteral("77"));
    std::vector<Value> args;
    args.push_back(std::move(carga));
    const RequestMessage m = BuildRequest(QStringLiteral("ICargas"), QStringLiteral("AdicionarCarga"), args);
    EXPECT_TRUE(m.action.endsWith(QLatin1String("ICargas/AdicionarCarga")));
    // The operation element declares the service namespace and its parameter inherits it, while
    // the member declares its data contract's namespace itself. Line breaks and indentation are
    // part of the comparison, so a change of layout in the writer fails here too.
    const QByteArray expected = "<AdicionarCarga xmlns=\"" + NamespaceUri(QStringLiteral("tempuri")).toUtf8() +
                                "\">\n      <cargaIntegracao>\n        <NumeroCarga xmlns=\"" +
                                dc("Dominio.ObjetosDeValor.WebService.Carga").toUtf8() + "\">77</NumeroCarga>";
    EXPECT_TRUE(m.envelope.contains(expected)) << m.envelope.toStdString();
}

TEST_F(Messages, ParameterlessOperationsSendAnEmptyElement) {
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        const RequestMessage m = BuildRequest(QStringLiteral("ICargas"), QLatin1String(op), {});
        // With no arguments the operation element is still sent, closed in itself. The blank
        // before the slash is part of the expected bytes.
        EXPECT_TRUE(m.envelope.contains(QByteArray("<") + op + " xmlns=\"" + NamespaceUri(QStringLiteral("tempuri")).toUtf8() + "\" />"))
            << m.envelope.toStdString();
    }
}

TEST_F(Messages, ArrayAndStreamParameters) {
    auto ints = std::make_unique<ArrayValue>();
    // This is the largest 32-bit signed integer. The items are held as 64-bit numbers but written
    // as int elements in the arrays namespace, not in the service's own.
    ints->items.push_back(qint64(2147483647));
    ints->items.push_back(qint64(-1));
    std::vector<Value> args;
    args.push_back(std::move(ints));
    const QByteArray agrupar = BuildRequest(QStringLiteral("ICargas"), QStringLiteral("AgruparCargas"), args).envelope;
    EXPECT_TRUE(agrupar.contains("<int xmlns=\"" + NamespaceUri(QStringLiteral("arrays")).toUtf8() + "\">2147483647</int>"))
        << agrupar.toStdString();
    std::vector<Value> stream;
    // Empty content still produces the parameter's element, so the service sees an empty file and
    // not a missing argument.
    stream.push_back(QByteArray());
    const QByteArray empty = BuildRequest(QStringLiteral("INFe"), QStringLiteral("EnviarArquivoXMLNFe"), stream).envelope;
    EXPECT_TRUE(empty.contains("<arquivo />")) << empty.toStdString();
}

TEST_F(Messages, RpcInterfacesAreListedButHaveNoMessages) {
    for (const char* iface : {"IVXRCep", "IVXR", "ATMWebSvrPortType", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        const auto& ops = ServiceModule(InterfaceModule(QLatin1String(iface)))->desc().interfaces;
        ASSERT_FALSE(ops.empty());
        try {
            // A module can hold several interfaces, so the lambda looks for the one with this name
            // and takes its first operation. If none matched, the empty name would have to fail
            // the message check below.
            const QString op = [&] {
                for (const auto& i : ops)
                    if (i.name == QLatin1String(iface)) return i.operations.front().name;
                return QString();
            }();
            // The arguments are made for this very operation, so the refusal should come from the
            // kind of interface and not from a wrong argument count.
            BuildRequest(QLatin1String(iface), op, SampleArguments(QLatin1String(iface), op));
            ADD_FAILURE() << iface;
        } catch (const Error& e) {
            // The message is checked because BuildRequest throws the same Error type for unknown
            // operations and wrong arguments, as the next test shows.
            EXPECT_TRUE(e.message().contains(QStringLiteral("não disponíveis neste sistema"))) << e.what();
        }
    }
}

TEST_F(Messages, WrongOperationOrArgumentsAreRefused) {
    // Three separate refusals: an unknown operation on a known interface, a known operation
    // without its one argument, and an unknown interface.
    EXPECT_THROW(BuildRequest(QStringLiteral("ICargas"), QStringLiteral("NaoExiste"), {}), Error);
    EXPECT_THROW(BuildRequest(QStringLiteral("ICargas"), QStringLiteral("AdicionarCarga"), {}), Error);
    EXPECT_THROW(BuildRequest(QStringLiteral("IOutra"), QStringLiteral("X"), {}), Error);
}

} // namespace
} // namespace praxo::services::test
