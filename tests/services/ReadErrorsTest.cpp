// What the reader refuses: each error names the element path and returns nothing.
#include "ServicesFixture.h"

#include "platform/Errors.h"

#include <ostream>

namespace praxo::services::test {
namespace {

// One refused document per row. The name becomes the gtest test name, so it must be unique and use
// letters, digits or underscores.
struct BadInput {
    const char* name;
    QByteArray xml;
    const char* path;     // the element path the message must name
    const char* reason;   // part of the message
};

// The root sets a default namespace that unprefixed elements in the body inherit, unless they
// bring an xmlns of their own.
QByteArray carga(const QByteArray& body) {
    return "<CargaIntegracao xmlns=\"" + dc("Dominio.ObjetosDeValor.WebService.Carga").toUtf8() + "\">" + body +
           "</CargaIntegracao>";
}

void PrintTo(const BadInput& in, std::ostream* os) { *os << in.name; }

// A driver item of a cargo record, in its own namespace.
QByteArray driver(const QByteArray& body) {
    // The new default namespace covers the driver element and its children, while the list around
    // it stays in the cargo namespace.
    return "<Motorista xmlns=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Carga").toUtf8() + "\">" + body + "</Motorista>";
}

// Gtest asks for this table before the suite's set-up has run, so the rows hold plain bytes and no
// contracts.
std::vector<BadInput> badInputs() {
    const QByteArray pessoas = dc("Dominio.ObjetosDeValor.Embarcador.Pessoas").toUtf8();
    // 2147483648 is one more than the largest 32-bit int. Item positions in a path count from 1,
    // so the bad second driver is Motorista[2]. The truncated text ends before its root closes,
    // and its row looks for a position in place of an element path.
    return {
        {"Truncated", carga("<NumeroCarga>1</NumeroCarga>").left(60), "posição", "XML inválido"},
        {"UnknownEnumerationValue", carga("<TipoPagamento>APagar</TipoPagamento>"), "CargaIntegracao/TipoPagamento",
         "desconhecido na enumeração TipoPagamento"},
        {"IntBeyond32Bits", carga("<ProtocoloCarga>2147483648</ProtocoloCarga>"), "CargaIntegracao/ProtocoloCarga",
         "fora do intervalo de int"},
        {"IntNotANumber", carga("<CFOP>12a</CFOP>"), "CargaIntegracao/CFOP", "não é um número int"},
        {"NilWhereNotNillable", carga("<ProtocoloPedido xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"),
         "CargaIntegracao/ProtocoloPedido", "nil não permitido"},
        {"WrongNamespace", carga("<Remetente xmlns=\"urn:outro\"/>"), "CargaIntegracao/Remetente", "namespace"},
        {"DeepWrongNamespace", carga("<Remetente><RazaoSocial xmlns=\"urn:outro\">x</RazaoSocial></Remetente>"),
         "CargaIntegracao/Remetente/RazaoSocial",
         "namespace"},
        {"UnknownElement", carga("<NumeroCargaX>1</NumeroCargaX>"), "CargaIntegracao/NumeroCargaX", "elemento desconhecido"},
        {"BadItemName", carga("<Motoristas><Motor/></Motoristas>"), "CargaIntegracao/Motoristas/Motor[1]", "item de nome inesperado"},
        {"BadDecimal", carga("<PesoBruto>1,5</PesoBruto>"), "CargaIntegracao/PesoBruto", "não é um decimal"},
        {"BadItemInNestedArray",
         carga("<Motoristas>" + driver("<CPF>1</CPF>") + driver("<Ativo>talvez</Ativo>") + "</Motoristas>"),
         "CargaIntegracao/Motoristas/Motorista[2]/Ativo", "não é um boolean"},
        {"UnregisteredRoot", "<Nada xmlns=\"" + pessoas + "\"/>", "Nada", "nenhum contrato registrado"},
    };
}

class ReadErrors : public ::testing::TestWithParam<BadInput> {
protected:
    static void SetUpTestSuite() { InitializeServices(); }
};

TEST_P(ReadErrors, NameThePathAndReturnNothing) {
    const BadInput& in = GetParam();
    // Assigned only when the read returns, so it is still null after a throw.
    std::unique_ptr<Contract> result;
    try {
        result = ContractFromXml(in.xml);
        ADD_FAILURE() << "read without error: " << in.xml.toStdString();
    } catch (const Error& e) {
        // Both checks look for a part of the message, so the rest of its wording may change.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(in.path))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(in.reason))) << e.what();
    }
    EXPECT_EQ(result, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadErrors, ::testing::ValuesIn(badInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(ReadErrorsCleanup, AFailedReadFreesWhatItBuilt) {
    InitializeServices();
    int freed = 0;
    // The observer holds a reference to the local counter, so it is cleared before the test
    // returns.
    SetFreeObserver([&](const QString&) { ++freed; });
    // The out-of-range number comes last, after both drivers have been read. The drivers are empty
    // and own nothing further, which makes the expected count 1 + 2 = 3.
    const QByteArray xml = carga("<Motoristas>" + driver("") + driver("") + "</Motoristas><ProtocoloCarga>99999999999</ProtocoloCarga>");
    EXPECT_THROW(ContractFromXml(xml), Error);
    SetFreeObserver(nullptr);
    // The record and its two drivers were built, then freed once each.
    EXPECT_EQ(freed, 3);
}

} // namespace
} // namespace praxo::services::test
