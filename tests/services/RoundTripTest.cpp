// Every registered class, by module, namespace and XML name: filled through its setters,
// written, read back and compared; empty, it writes only its required elements; freed,
// each object it owns goes exactly once.
#include "ServicesFixture.h"

#include "services/runtime/Sample.h"

#include <ostream>

namespace praxo::services::test {
namespace {

// One case per module: every class the module registers is checked in turn (a CTest case
// per class would start a thousand processes).
struct ModuleCase {
    QString module;
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.module.toStdString(); }

std::vector<ModuleCase> modulesWithClasses() {
    std::vector<ModuleCase> cases;
    for (const QString& m : ServiceModuleOrder())
        for (const auto& info : ServiceModule(m)->infos())
            if (info->isClass()) {
                cases.push_back({m});
                break;
            }
    return cases;
}

// Objects a contract tree holds (contracts and value objects), itself included.
int ownedObjects(const Contract& c);

int ownedIn(const Value& v) {
    if (const auto* c = std::get_if<std::unique_ptr<Contract>>(&v)) return *c ? ownedObjects(**c) : 0;
    if (const auto* a = std::get_if<std::unique_ptr<ArrayValue>>(&v)) {
        int n = 0;
        if (*a) for (const auto& item : (*a)->items) n += ownedIn(item);
        return n;
    }
    if (const auto* d = std::get_if<std::unique_ptr<TXSDateTime>>(&v)) return *d ? 1 : 0;
    if (const auto* d = std::get_if<std::unique_ptr<TXSDecimal>>(&v)) return *d ? 1 : 0;
    if (const auto* d = std::get_if<std::unique_ptr<TXSDuration>>(&v)) return *d ? 1 : 0;
    return 0;
}

int ownedObjects(const Contract& c) {
    int n = 1;
    for (int i = 0; i < c.propertyCount(); ++i) n += ownedIn(c.FieldAt(i));
    return n;
}

class RoundTrip : public ::testing::TestWithParam<ModuleCase> {
protected:
    static void SetUpTestSuite() { InitializeServices(); }
    // Runs `check` for each class of the module, tracing the class's name.
    template <typename Check>
    void forEachClass(Check check) const {
        for (const auto& info : ServiceModule(GetParam().module)->infos()) {
            if (!info->isClass()) continue;
            SCOPED_TRACE(info->name.toStdString() + " = " + info->desc->key.toStdString());
            check(*info);
        }
    }
};

TEST_P(RoundTrip, EachClassFilledWrittenReadBackEqual) {
    forEachClass([](const TypeInfo& cls) {
        const auto filled = FilledContract(cls);
        const QByteArray xml = ContractToXml(*filled);
        std::unique_ptr<Contract> back;
        ASSERT_NO_THROW(back = ContractFromXml(xml, cls));
        EXPECT_EQ(CompareContracts(*filled, *back).toStdString(), "");
        // Written again, the same text.
        EXPECT_TRUE(ContractToXml(*back) == xml);
    });
}

TEST_P(RoundTrip, EachClassEmptyWritesOnlyRequiredElements) {
    forEachClass([](const TypeInfo& cls) {
        const Contract empty(cls);
        QStringList required;
        for (const auto& f : empty.type().fields)
            if (!f.optional() && !(f.flags & xoRef)) required << f.name;
        EXPECT_EQ(childNames(ContractToXml(empty)), required);
    });
}

TEST_P(RoundTrip, EachClassFreedReleasesEachOwnedObjectOnce) {
    forEachClass([](const TypeInfo& cls) {
        auto filled = FilledContract(cls);
        const int expected = ownedObjects(*filled);
        QStringList log;
        SetFreeObserver([&](const QString& what) { log << what; });
        filled.reset();
        SetFreeObserver(nullptr);
        EXPECT_EQ(log.size(), expected);
        EXPECT_EQ(log.value(0), cls.name);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryModule, RoundTrip, ::testing::ValuesIn(modulesWithClasses()),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.module.toStdString(); });

TEST(DestructionOrder, ArraysOfContractsFirstThenObjectPropertiesInPropertyOrder) {
    InitializeServices();
    auto c = make("Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFrete");
    auto items = std::make_unique<ArrayValue>();
    for (int i = 0; i < 2; ++i) {
        auto item = c->NewNested(c->type().fieldIndex(QStringLiteral("DadosPedidos")));
        item->Set(QStringLiteral("PesoCargaPedido"), std::make_unique<TXSDecimal>(*TXSDecimal::Parse(QStringLiteral("1.5"))));
        items->items.push_back(std::move(item));
    }
    c->Set(QStringLiteral("DadosPedidos"), std::move(items));
    auto ctes = make("Dominio.ObjetosDeValor.WebService.Carga", "CargaDocumentos");
    ctes->Set(QStringLiteral("ValorICMS"), std::make_unique<TXSDecimal>(*TXSDecimal::Parse(QStringLiteral("2"))));
    ctes->Set(QStringLiteral("PesoBruto"), std::make_unique<TXSDecimal>(*TXSDecimal::Parse(QStringLiteral("3"))));
    auto arr = std::make_unique<ArrayValue>();
    const TypeInfo* cteClass = ctes->PropertyClass(ctes->type().fieldIndex(QStringLiteral("Conhecimentos")));
    const QString ctesItemName = cteClass->name;
    arr->items.push_back(std::make_unique<Contract>(*cteClass));
    ctes->Set(QStringLiteral("Conhecimentos"), std::move(arr));

    QStringList log;
    SetFreeObserver([&](const QString& what) { log << what; });
    c.reset();
    ctes.reset();
    SetFreeObserver(nullptr);
    const ModuleTypes* cargas = ServiceModule(QStringLiteral("WSCargas"));
    const auto nameOf = [&](const char* xmlName) {
        return cargas->declared(classOf("Dominio.ObjetosDeValor.WebService.Carga", xmlName).desc)->name;
    };
    const QString item = nameOf("CargaPreCalculoFreteDadosPedido");
    const QString decimal = QStringLiteral("TXSDecimal");
    // Each array item freed in index order (with what it owns), then the object fields:
    // in CargaDocumentos the documents' array before PesoBruto before ValorICMS.
    EXPECT_EQ(log, (QStringList{nameOf("CargaPreCalculoFrete"), item, decimal, item, decimal, nameOf("CargaDocumentos"),
                                ctesItemName, decimal, decimal}));
}

} // namespace
} // namespace praxo::services::test
