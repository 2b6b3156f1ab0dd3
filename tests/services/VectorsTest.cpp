// The wire vectors: what particular contracts write, and what reading them back gives.
#include "ServicesFixture.h"

#include "platform/Errors.h"
#include "services/runtime/Sample.h"

#include <functional>
#include <ostream>

namespace praxo::services::test {
namespace {

// Namespace suffix of the cargo contracts, which dc() and make() turn into the full namespace.
constexpr const char* kCarga = "Dominio.ObjetosDeValor.WebService.Carga";

QByteArray write(const Contract& c) { return ContractToXml(c); }

// Passes the contract's own class to the reader, so the result has the same class whatever a
// look-up by root name would find.
std::unique_ptr<Contract> roundTrip(const Contract& c) { return ContractFromXml(ContractToXml(c), c.classInfo()); }

// For text that Parse accepts, as its result is dereferenced at once.
std::unique_ptr<TXSDecimal> decimal(const char* text) { return std::make_unique<TXSDecimal>(*TXSDecimal::Parse(QLatin1String(text))); }

// A named check kept as a function, so that its contracts are built when the test runs and not
// when the table is made.
struct Vector {
    const char* name;
    std::function<void()> check;
};

void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

// Gtest reads the table before the suite's set-up has registered the services. A check must
// therefore do its look-ups inside its own lambda.
const std::vector<Vector>& vectors() {
    static const std::vector<Vector> table = {
        {"OnlyNumeroCargaWritesOneChild", [] {
             auto c = make(kCarga, "CargaIntegracao");
             c->Set(QStringLiteral("NumeroCarga"), QStringLiteral("123"));
             const QByteArray xml = write(*c);
             EXPECT_EQ(childNames(xml), QStringList{"NumeroCarga"});
             EXPECT_TRUE(xml.contains("<NumeroCarga>123</NumeroCarga>")) << xml.toStdString();
         }},
        {"ZeroFalseAndEmptyThroughTheSetterAreWritten", [] {
             auto c = make(kCarga, "CargaIntegracao");
             // The literal is cast because the value is a variant that holds integers as qint64,
             // including those of 32-bit int properties such as this one.
             c->Set(QStringLiteral("ProtocoloCarga"), qint64(0));
             c->Set(QStringLiteral("CargaPaletizada"), false);
             c->Set(QStringLiteral("Observacao"), QString());
             c->Set(QStringLiteral("Lacres"), std::make_unique<ArrayValue>());
             // Field() gives direct access to the value and does not mark the property as
             // specified, so the writer leaves it out.
             c->Field(QStringLiteral("NumeroCarga")) = QStringLiteral("not written: no setter call");
             // Elements follow the order of the contract's fields, not that of the Set calls:
             // ProtocoloCarga was set first and is written last.
             EXPECT_EQ(childNames(write(*c)), (QStringList{"CargaPaletizada", "Lacres", "Observacao", "ProtocoloCarga"}));
             EXPECT_FALSE(c->Specified(QStringLiteral("NumeroCarga")));
             const auto back = roundTrip(*c);
             // An empty list and an absent one stay distinct: the empty element is read back as
             // specified, with no items.
             EXPECT_TRUE(back->Specified(QStringLiteral("Lacres")));
             EXPECT_TRUE(std::get<std::unique_ptr<ArrayValue>>(back->Field(QStringLiteral("Lacres")))->items.empty());
         }},
        {"BookingAlwaysWritesItsEightElements", [] {
             // No property is set here, so all eight elements are written from their initial
             // values: 0 for ModeOfTransport and nil for Status.
             auto b = make(kCarga, "Booking");
             const QByteArray xml = write(*b);
             EXPECT_EQ(childNames(xml), (QStringList{"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                                                     "TypeOfTransport", "Status", "Portage", "Container"}));
             EXPECT_TRUE(xml.contains("<ModeOfTransport>0</ModeOfTransport>"));
             EXPECT_TRUE(xml.contains("<Status xsi:nil=\"true\"")) << xml.toStdString();
             // An empty text from CompareContracts means that no difference was found.
             EXPECT_EQ(CompareContracts(*b, *roundTrip(*b)), QString());
         }},
        {"LongProtocolsBeyondThe32BitRange", [] {
             auto c = make(kCarga, "CargaIntegracao");
             // 3 * 2^32 + 7 is 12884901895. Cut to 32 bits it would become 7, so a narrowing
             // anywhere on the way shows.
             c->Set(QStringLiteral("ProtocoloCotacao"), qint64(4294967296LL * 3 + 7));
             auto p = make("Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos");
             // One below the smallest 32-bit int.
             p->Set(QStringLiteral("Protocolo"), qint64(-2147483649LL));
             EXPECT_EQ(std::get<qint64>(roundTrip(*c)->Field(QStringLiteral("ProtocoloCotacao"))), 4294967296LL * 3 + 7);
             EXPECT_EQ(std::get<qint64>(roundTrip(*p)->Field(QStringLiteral("Protocolo"))), -2147483649LL);
         }},
        {"EnumerationValuesWithTheirExactLetters", [] {
             auto nota = make("Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal");
             // EnumValue holds the ordinal, counted from 0, and the writer puts out the name at
             // that place.
             nota->Set(QStringLiteral("ModalidadeFrete"), EnumValue{1});
             EXPECT_TRUE(write(*nota).contains("<ModalidadeFrete>A_Pagar</ModalidadeFrete>"));
             auto pessoa = make("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa");
             pessoa->Set(QStringLiteral("ParametroRateioFormulaExclusivo"), EnumValue{0});
             const QByteArray xml = write(*pessoa);
             // The match starts at the closing bracket of the start tag, so attributes on the
             // element do not matter.
             EXPECT_TRUE(xml.contains(">todos</ParametroRateioFormulaExclusivo>")) << xml.toStdString();
             // Ordinal 0 unassigned: not written at all.
             EXPECT_FALSE(write(*make("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa")).contains("ParametroRateioFormula"));
         }},
        {"FreteRotaEndsWithItsSmallLetterElements", [] {
             const auto filled = FilledContract(classOf("Dominio.ObjetosDeValor.Embarcador.Frete", "FreteRota"));
             const QStringList names = childNames(write(*filled));
             // mid() keeps the last three names. In ASCII order small letters come after capitals,
             // so sorting without regard to case would move these elements.
             EXPECT_EQ(names.mid(names.size() - 3), (QStringList{"rotaSemFrete", "situacao", "tabelas"}));
         }},
        {"TrailersNameTheirItemsVeiculoAtEveryLevel", [] {
             const auto filled = FilledContract(classOf("Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"));
             const QByteArray xml = write(*filled);
             // The spaces tell the levels apart. At two per level, a trailer of the root vehicle
             // is indented by 4 and a trailer's own trailer by 8. A change to the writer's
             // indentation breaks both checks.
             EXPECT_TRUE(xml.contains("<Reboques>\n    <Veiculo>")) << xml.toStdString();
             EXPECT_TRUE(xml.contains("<Reboques>\n        <Veiculo>"));
             EXPECT_FALSE(xml.contains("<Reboque>"));
         }},
        {"PamCardFieldsRepeatWithoutWrapperAndUnqualified", [] {
             // Looked up directly, because classOf() works with "dc:" namespaces only.
             const TypeInfo* request = RemClassRegistry().URIToClass(NamespaceUri(QStringLiteral("pamcard")), QStringLiteral("requestTO"));
             ASSERT_NE(request, nullptr);
             const auto filled = FilledContract(*request);
             const QByteArray xml = write(*filled);
             // The sample list has two items, and each stands directly under the root as its own
             // fields element.
             EXPECT_EQ(childNames(xml), (QStringList{"context", "fields", "fields"}));
             // The empty xmlns takes the element out of the root's default namespace.
             EXPECT_TRUE(xml.contains("<fields xmlns=\"\">")) << xml.toStdString();
             EXPECT_EQ(CompareContracts(*filled, *ContractFromXml(xml, *request)), QString());
         }},
        {"NamesAreWrittenAsTheServiceSpellsThem", [] {
             // The odd spellings are part of the wire format, and ExecaoCab and ExecaoCap are
             // separate names on separate contracts. Correcting one would change the element that
             // is sent.
             auto carga = make(kCarga, "CargaIntegracao");
             carga->Set(QStringLiteral("ExecaoCab"), true);
             auto pedido = make(kCarga, "Pedido");
             pedido->Set(QStringLiteral("ExecaoCap"), true);
             auto averbacao = make("Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao");
             averbacao->Set(QStringLiteral("NummeroBooking"), QStringLiteral("B1"));
             EXPECT_EQ(childNames(write(*carga)), QStringList{"ExecaoCab"});
             EXPECT_EQ(childNames(write(*pedido)), QStringList{"ExecaoCap"});
             EXPECT_EQ(childNames(write(*averbacao)), QStringList{"NummeroBooking"});
         }},
        {"TwoCentroResultadoToldApartByNamespace", [] {
             const QByteArray fin = "<CentroResultado xmlns=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Financeiro").toUtf8() +
                                    "\"><Codigo>7</Codigo><Descricao>D</Descricao></CentroResultado>";
             const QByteArray cont = "<CentroResultado xmlns=\"" +
                                     dc("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil").toUtf8() +
                                     "\"><CodigoIntegracao>X</CodigoIntegracao><Valor>10.50</Valor></CentroResultado>";
             // No class is passed, so the root's namespace and name alone choose the contract.
             const auto a = ContractFromXml(fin);
             const auto b = ContractFromXml(cont);
             EXPECT_EQ(std::get<qint64>(a->Field(QStringLiteral("Codigo"))), 7);
             // The trailing zero must survive, as the decimal keeps its text.
             EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(b->Field(QStringLiteral("Valor")))->DecimalString(), QLatin1String("10.50"));
         }},
        {"NamespaceAndNameFindTheCargoModulesTypeClass", [] {
             const QByteArray xml = "<CargaIntegracao xmlns=\"" + dc(kCarga).toUtf8() + "\"><NumeroCarga>9</NumeroCarga></CargaIntegracao>";
             const auto c = ContractFromXml(xml);
             EXPECT_EQ(c->classInfo().module->name(), QLatin1String("WSCargas"));
             // The twin shares this namespace and name, but the look-up gives the type class.
             EXPECT_FALSE(c->classInfo().twin);
             EXPECT_TRUE(c->Specified(QStringLiteral("NumeroCarga")));
         }},
        {"DecimalsKeepTheirExactText", [] {
             auto c = make(kCarga, "CargaIntegracao");
             // 26 digits are more than a double can hold, so a conversion to floating point on the
             // way would change the text.
             c->Set(QStringLiteral("PesoBruto"), decimal("12345678901234567890.000100"));
             const auto back = roundTrip(*c);
             EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(back->Field(QStringLiteral("PesoBruto")))->DecimalString(),
                       QLatin1String("12345678901234567890.000100"));
         }},
        {"TheSetterHandsBackWhatItReplaces", [] {
             auto c = make(kCarga, "CargaIntegracao");
             c->Set(QStringLiteral("PesoBruto"), decimal("1"));
             // Set moves the previous value out to the caller, who then owns the first decimal.
             // Ignoring the result frees it.
             Value old = c->Set(QStringLiteral("PesoBruto"), decimal("2"));
             ASSERT_TRUE(std::get<std::unique_ptr<TXSDecimal>>(old));
             EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(old)->DecimalString(), QLatin1String("1"));
             EXPECT_THROW(make(kCarga, "Booking")->Set(QStringLiteral("ModeOfTransport"), qint64(1)), Error);
         }},
        {"DataSetSchemaIsACountedDocument", [] {
             const TypeInfo* cls = RemClassRegistry().URIToClass(NamespaceUri(QStringLiteral("sivira")), QStringLiteral("ReturnDataset"));
             ASSERT_NE(cls, nullptr);
             auto doc = std::make_shared<const XmlDocument>(XmlDocument{QStringLiteral(
                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"D\"/>")});
             {
                 Contract ds(*cls);
                 // Stores a second reference to the same document, not a copy of its text, hence
                 // the count of 2.
                 ds.FieldAt(0) = doc;
                 EXPECT_EQ(doc.use_count(), 2);
                 const QByteArray xml = write(ds);
                 EXPECT_TRUE(xml.contains("id=\"D\"")) << xml.toStdString();
                 const auto back = ContractFromXml(xml, *cls);
                 EXPECT_TRUE(std::get<XmlDocumentRef>(back->FieldAt(0))->xml.contains(QLatin1String("id=\"D\"")));
             }
             // The inner block has ended and the contract with it, so its reference is gone and
             // only the test's own remains.
             EXPECT_EQ(doc.use_count(), 1);
         }},
    };
    return table;
}

class WireVectors : public ::testing::TestWithParam<Vector> {
protected:
    static void SetUpTestSuite() { InitializeServices(); }
};

TEST_P(WireVectors, Holds) { GetParam().check(); }

// The row's name becomes the test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, WireVectors, ::testing::ValuesIn(vectors()),
                         [](const ::testing::TestParamInfo<Vector>& info) { return std::string(info.param.name); });

} // namespace
} // namespace praxo::services::test
