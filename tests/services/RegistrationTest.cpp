// What loading registers: the counts, the module order and the registries' look-up rules.
#include "ServicesFixture.h"

#include "services/runtime/Schema.h"

#include <set>

namespace praxo::services::test {
namespace {

// The tests share the process-wide registries and compare exact counts, so a test that left an
// extra registration behind would break the others. Those that need to register something use a
// local registry.
class RegistrationTest : public Registered {};

TEST_F(RegistrationTest, LoadingMakesEveryRegistrationOnce) {
    const ServiceCounts c = RegisteredCounts();
    // The total is larger than types, items, interfaces, methods and parameters together: 1454 +
    // 230 + 14 + 189 + 409 = 2296, so 23 registrations are of other kinds.
    EXPECT_EQ(c.registrations(), 2319);
    EXPECT_EQ(c.types, 1454);
    // Classes and others split the types between them: 1013 + 441 = 1454.
    EXPECT_EQ(c.classes, 1013);
    EXPECT_EQ(c.others, 441);
    EXPECT_EQ(c.items, 230);
    EXPECT_EQ(c.interfaces, 14);
    EXPECT_EQ(c.methods, 189);
    EXPECT_EQ(c.params, 409);
    EXPECT_EQ(RemClassRegistry().Count(), 1454u);
    EXPECT_EQ(InvRegistry().Count(), 14u);

    // The freight platform's four modules and the invoice-care module.
    ServiceCounts five;
    const auto byModule = RegisteredCountsByModule();
    // at() throws for a module name that is not in the map, so a renamed module fails the test and
    // does not just lower the sums.
    for (const char* m : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1"}) five += byModule.at(QLatin1String(m));
    EXPECT_EQ(five.types, 1396);
    EXPECT_EQ(five.classes, 974);
    EXPECT_EQ(five.others, 422);
    EXPECT_EQ(five.items, 223);
    EXPECT_EQ(five.interfaces, 5);
    // The sum of the four freight interfaces in OperationsInSlotOrder: 101 + 34 + 42 + 11 = 188.
    // The invoice-care module adds none.
    EXPECT_EQ(five.methods, 188);
    EXPECT_EQ(five.params, 407);
}

TEST_F(RegistrationTest, ASecondInitializationAddsNothing) {
    const std::size_t types = RemClassRegistry().Count();
    const int registrations = RegisteredCounts().registrations();
    // Services are already up from the suite's set-up, so neither this call nor the one for a
    // single module may change the counts taken above.
    InitializeServices();
    InitializeModule(QStringLiteral("WSCargas"));
    EXPECT_EQ(RemClassRegistry().Count(), types);
    EXPECT_EQ(RegisteredCounts().registrations(), registrations);
    // Pairs with the InitializeModule call above. The services must still count as initialized
    // afterwards, because later tests read the same registries.
    FinalizeModule(QStringLiteral("WSCargas"));
    EXPECT_TRUE(ServicesInitialized());
}

TEST_F(RegistrationTest, OperationsInSlotOrder) {
    // A row fixes the number of operations and both ends of their order, so an operation added,
    // removed or moved at either end shows up here. Swaps in the middle do not.
    const struct { const char* module; const char* iface; int count; const char* first; const char* last; } cases[] = {
        {"WSCargas", "ICargas", 101, "GerarEncaixeRetira", "AtualizarPrevisaoEntrega"},
        {"WSNFe", "INFe", 34, "BuscarNotasFiscaisVinculadas", "VincularNotaFiscal"},
        {"WSCTe", "ICTe", 42, "BuscarAverbacaoCTes", "EnviarCTe"},
        {"WSMDFe", "IMDFe", 11, "BuscarMDFes", "AtualizarSituacaoMDFeAquaviario"},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", 2, "ObterDadosNFe", "ObterListagemNFe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iface);
        const auto& i = ServiceModule(QLatin1String(c.module))->desc().interfaces.at(0);
        ASSERT_EQ(i.name, QLatin1String(c.iface));
        // Also guards front() and back() below, which are undefined on an empty list.
        ASSERT_EQ(int(i.operations.size()), c.count);
        EXPECT_EQ(i.operations.front().name, QLatin1String(c.first));
        EXPECT_EQ(i.operations.back().name, QLatin1String(c.last));
        const auto entry = InvRegistry().Find(QLatin1String(c.iface));
        ASSERT_TRUE(entry);
        // The registry entry must lead back to the module whose description declares the
        // interface.
        EXPECT_EQ(entry->UnitName, QLatin1String(c.module));
        // Methods are registered in slot order (the invoice-care service registers none).
        if (c.count > 2) {
            // Rows with 11 to 101 operations get here, and the invoice-care row with its 2 does
            // not.
            ASSERT_EQ(int(entry->Methods.size()), c.count);
            EXPECT_EQ(entry->Methods.front().Name, QLatin1String(c.first));
        }
    }
}

TEST_F(RegistrationTest, EnvelopesEnumerationsAndValuesOfTheSchema) {
    // Sets, so a name that several schema types share counts once. The enumeration counters below
    // take each schema type as it comes.
    std::set<QString> retorno, paginacao;
    int enums = 0, values = 0;
    // These figures come from the embedded schema, not from the registries, so they do not depend
    // on which module registered a type.
    for (const auto& t : Schema::Embedded().types()) {
        if (t->nsRole == QLatin1String("dc:SGT.WebService") && t->kind == TypeKind::Class) {
            if (t->name.startsWith(QLatin1String("RetornoOf"))) retorno.insert(t->name);
            if (t->name.startsWith(QLatin1String("PaginacaoOf"))) paginacao.insert(t->name);
        }
        if (t->kind == TypeKind::Enum) {
            ++enums;
            values += int(t->values.size());
        }
    }
    EXPECT_EQ(retorno.size(), 49u);
    EXPECT_EQ(paginacao.size(), 19u);
    EXPECT_EQ(enums, 105);
    EXPECT_EQ(values, 739);
}

TEST_F(RegistrationTest, ModulesRegisterInLoadOrderAndTwinsFollowTheirTypeClass) {
    const auto entries = RemClassRegistry().Entries();
    // Takes a module name only when it differs from the previous one, so a run of entries from one
    // module leaves one name.
    QStringList seen;
    for (const auto& e : entries)
        if (seen.isEmpty() || seen.last() != e.Info->module->name()) seen << e.Info->module->name();
    // This proves more than the order: if a module's entries were split by those of another, its
    // name would appear twice here.
    EXPECT_EQ(seen, (QStringList{"WS_CEP", "WSIntegracaoRavex", "WSCargas", "WSNFe", "WSCTe", "WSMDFe",
                                 "InvoiceCareServices1", "WS_MDE", "WS_PamCard"}));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Info->twin) continue;
        // The first entry has nothing before it, so it cannot be a twin.
        ASSERT_GT(i, 0u);
        // The twin comes after its type class, in the same namespace, under the same XML name.
        const TypeInfo* parent = entries[i].Info->parent;
        ASSERT_NE(parent, nullptr);
        bool before = false;
        // Compares TypeInfo addresses, not names, because the same XML name can be registered by
        // several modules.
        for (std::size_t j = 0; j < i; ++j) before |= entries[j].Info == parent;
        EXPECT_TRUE(before) << entries[i].Name.toStdString();
        // A twin has a type name of its own, but on the wire it goes by the name in its parent's
        // description.
        EXPECT_EQ(entries[i].XmlName(), parent->desc->name);
    }
}

TEST_F(RegistrationTest, LookUpByNamespaceAndNameFindsTheFirstRegisteredTypeClass) {
    const TypeInfo& carga = classOf("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    EXPECT_EQ(carga.module->name(), QLatin1String("WSCargas"));
    EXPECT_FALSE(carga.twin);
    // Every freight module declares Empresa of the persons namespace; the cargo module's wins.
    const TypeInfo& empresa = classOf("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa");
    EXPECT_EQ(empresa.module->name(), QLatin1String("WSCargas"));
    // Empresa is the XML name and Empresa3 the type name inside the module. Look-ups by namespace
    // take the first, byName takes the second.
    EXPECT_EQ(empresa.name, QLatin1String("Empresa3"));
    // The twin, looked up by class, answers the same namespace and XML name.
    const ModuleTypes* cargas = ServiceModule(QStringLiteral("WSCargas"));
    const TypeInfo* veiculoTwin = cargas->byName(QStringLiteral("Veiculo2"));
    ASSERT_NE(veiculoTwin, nullptr);
    EXPECT_TRUE(veiculoTwin->twin);
    EXPECT_EQ(veiculoTwin->parent->name, QLatin1String("Veiculo4"));
    // The two look-ups are not inverses for a twin. Veiculo2 gives the Frota namespace with
    // Veiculo, and that pair gives back Veiculo4, the type class.
    const auto found = RemClassRegistry().ClassToURI(*veiculoTwin);
    EXPECT_EQ(found.uri, dc("Dominio.ObjetosDeValor.Embarcador.Frota"));
    EXPECT_EQ(found.xmlName, QLatin1String("Veiculo"));
    EXPECT_EQ(RemClassRegistry().URIToClass(found.uri, QStringLiteral("Veiculo"))->name, QLatin1String("Veiculo4"));
    // Same XML name, different namespaces: different contracts.
    const TypeInfo& fin = classOf("Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado");
    const TypeInfo& cont = classOf("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado");
    // Compares description addresses: two separate schema types, whose first fields also differ.
    EXPECT_NE(fin.desc, cont.desc);
    EXPECT_EQ(fin.desc->fields.at(0).name, QLatin1String("Codigo"));
    EXPECT_EQ(cont.desc->fields.at(0).name, QLatin1String("CodigoIntegracao"));
    // An enumeration that needs another type name in its module keeps its XML name.
    const TypeInfo* unidade = cargas->byName(QStringLiteral("UnidadeMedida2"));
    // Guards the uses of the pointer below, since byName is expected to give null for an unknown
    // type name.
    ASSERT_NE(unidade, nullptr);
    EXPECT_EQ(unidade->desc->kind, TypeKind::Enum);
    EXPECT_EQ(RemClassRegistry().ClassToURI(*unidade).xmlName, QLatin1String("UnidadeMedida"));
}

TEST_F(RegistrationTest, ItemNamesBelongToTheTypeClassAndTwinsInheritThem) {
    const ModuleTypes* cargas = ServiceModule(QStringLiteral("WSCargas"));
    const TypeInfo* typeClass = cargas->declared(classOf("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao").desc);
    // The same text reaches two types: as an XML name it finds the type class, as a type name in
    // the module it finds the twin.
    const TypeInfo* twin = cargas->byName(QStringLiteral("CargaIntegracao"));
    ASSERT_TRUE(twin && twin->twin);
    EXPECT_EQ(RemClassRegistry().GetExternalPropName(*typeClass, QStringLiteral("DiasRestricaoEntrega")),
              QLatin1String("[ArrayItemName=\"DiaSemana\"]"));
    // The twin answers with the item name of its type class. Without that step up to the parent,
    // the property's own name would come back, as it does for NumeroCarga below.
    EXPECT_EQ(RemClassRegistry().GetExternalPropName(*twin, QStringLiteral("Motoristas")),
              QLatin1String("[ArrayItemName=\"Motorista\"]"));
    // Not an array property: the internal name itself.
    EXPECT_EQ(RemClassRegistry().GetExternalPropName(*twin, QStringLiteral("NumeroCarga")), QLatin1String("NumeroCarga"));
    // The reverse look-up searches the type's own map only.
    EXPECT_EQ(RemClassRegistry().GetInternalPropName(*twin, QStringLiteral("[ArrayItemName=\"Motorista\"]")),
              QLatin1String("[ArrayItemName=\"Motorista\"]"));
}

TEST_F(RegistrationTest, RepeatedOrOrphanRegistrationsChangeNothing) {
    const TypeInfo& carga = classOf("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    const std::size_t before = RemClassRegistry().Count();
    // A repeat is recognized by the class itself. Even another namespace neither adds an entry nor
    // replaces the first one.
    EXPECT_FALSE(RemClassRegistry().RegisterXSClass(carga, dc("Outro"), carga.name));
    EXPECT_EQ(RemClassRegistry().Count(), before);
    // An external-name registration for a type that nobody registered: no change.
    TRemotableTypeRegistry fresh;
    EXPECT_FALSE(fresh.RegisterExternalPropName(carga, QStringLiteral("Motoristas"), QStringLiteral("[ArrayItemName=\"X\"]")));
    TInvokableClassRegistry freshInterfaces;
    const auto& icargas = ServiceModule(QStringLiteral("WSCargas"))->desc().interfaces.at(0);
    EXPECT_FALSE(freshInterfaces.RegisterDefaultSOAPAction(icargas, QStringLiteral("x")));
    EXPECT_FALSE(freshInterfaces.RegisterInvokeOptions(icargas, ioDocument));
    // A refused registration must not leave a half-filled entry behind.
    EXPECT_EQ(freshInterfaces.Count(), 0u);
    // Look-up by class of a class nobody registered registers it with defaults.
    const std::size_t freshBefore = fresh.Count();
    // This look-up can write: an unknown class gets an entry, with "urn:" and its module's name as
    // namespace. Code that compares counts has to allow for that.
    const auto found = fresh.ClassToURI(carga);
    EXPECT_EQ(fresh.Count(), freshBefore + 1);
    EXPECT_EQ(found.uri, QLatin1String("urn:WSCargas"));
}

TEST_F(RegistrationTest, ParameterAndReturnRegistrations) {
    const auto icargas = InvRegistry().Find(QStringLiteral("ICargas"));
    ASSERT_TRUE(icargas);
    EXPECT_EQ(icargas->WSDLEncoding, QLatin1String("utf-8"));
    // InvokeOptions is a bit set, and InvokeBit gives the mask for one option.
    EXPECT_TRUE(icargas->InvokeOptions & InvokeBit(ioDocument));
    EXPECT_TRUE(icargas->InvokeOptions & InvokeBit(ioHasNamespace));
    EXPECT_TRUE(icargas->InvokeOptions & InvokeBit(ioHasDefaultSOAPAction));
    EXPECT_FALSE(icargas->InvokeOptions & InvokeBit(ioLiteral));
    // The small letters are deliberate: the method is found whatever the case of its name.
    const MethodMapItem* adicionar = icargas->method(QStringLiteral("adicionarcarga"));
    ASSERT_NE(adicionar, nullptr);
    EXPECT_EQ(adicionar->ReturnName, QLatin1String("[ReturnName=\"AdicionarCargaResult\"]"));
    EXPECT_EQ(adicionar->XMLOptions, unsigned(xoOptional | xoNillable));
    // The return value is registered as one more parameter after the real ones, so a method with
    // one argument has two entries.
    ASSERT_EQ(adicionar->Parameters.size(), 2u);
    EXPECT_EQ(adicionar->Parameters[1].Name, QLatin1String("AdicionarCargaResult"));
    // Parameter namespaces are stored as bracketed attribute text, and AttributeValue takes one
    // attribute out of it.
    EXPECT_EQ(AttributeValue(adicionar->Parameters[1].Namespace, QStringLiteral("Namespace")), dc("SGT.WebService"));
    const MethodMapItem* agrupar = icargas->method(QStringLiteral("AgruparCargas"));
    ASSERT_NE(agrupar, nullptr);
    EXPECT_EQ(agrupar->Parameters[0].Namespace,
              QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"int\"]").arg(NamespaceUri(QStringLiteral("arrays"))));
    // The enumeration parameter: its namespace, no flags; plain ints are not registered.
    const MethodMapItem* averbar = icargas->method(QStringLiteral("AverbarCarga"));
    // The plain int arguments leave gaps, so a position in Parameters is not the argument's
    // position in the operation.
    QStringList names;
    for (const auto& p : averbar->Parameters) names << p.Name;
    EXPECT_EQ(names, (QStringList{"numeroBooking", "numeroOrgemServico", "forma", "AverbarCargaResult"}));
    EXPECT_EQ(averbar->Parameters[2].XMLOptions, 0u);
    EXPECT_EQ(AttributeValue(averbar->Parameters[2].Namespace, QStringLiteral("Namespace")), dc("Dominio.Enumeradores"));
    // Text parameters carry an empty namespace text.
    EXPECT_EQ(averbar->Parameters[0].Namespace, QLatin1String("[Namespace=\"\"]"));
    // The invoice-care service registers no method information.
    EXPECT_TRUE(InvRegistry().Find(QStringLiteral("InvoiceCareServicesSoap"))->Methods.empty());
}

// Ends with the services loaded again, so suites that run later in the same process find full
// registries. The total of 2319 before and after shows that a reload neither loses nor doubles a
// registration.
TEST(ServicesLifecycle, FinalizationFreesBothRegistriesAndReloadingRegistersAgain) {
    InitializeServices();
    ASSERT_EQ(RegisteredCounts().registrations(), 2319);
    FinalizeServices();
    EXPECT_FALSE(ServicesInitialized());
    EXPECT_EQ(RemClassRegistry().Count(), 0u);
    EXPECT_EQ(InvRegistry().Count(), 0u);
    InitializeServices();
    EXPECT_EQ(RegisteredCounts().registrations(), 2319);
    EXPECT_EQ(RemClassRegistry().Count(), 1454u);
}

} // namespace
} // namespace praxo::services::test
