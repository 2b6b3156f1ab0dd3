// The boleto web service's field maps and the conversion of a row under them.
#include "routines/json/FieldMaps.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo;
using json = nlohmann::ordered_json;

namespace {

std::string s(const char* utf8) { return std::string(utf8); }

// Positions are pinned as well as totals, so an entry that is added, removed or moved fails here
// even when the conversion itself still works. Index 57 is the last of the 58 entries.
TEST(JsonMaps, TablesAsTheServiceReadsThem) {
    const MapaDadosParaJSON& boleto = MapaBoleto();
    ASSERT_EQ(boleto.Count(), 58);
    EXPECT_EQ(boleto[0].chave, "LOCAL_PAGAMENTO");
    EXPECT_EQ(boleto[0].entrada.NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ(boleto[22].chave, "VALOR");
    EXPECT_EQ(boleto[22].entrada.TipoDoCampoJSON(), tpMoney);
    // An entry may have an empty chave. It still takes up a position, counts towards the 58 and
    // has an API name of its own.
    EXPECT_EQ(boleto[25].chave, "");
    EXPECT_EQ(boleto[25].entrada.NomeColunaAPI(), "TituloCodDesconto");
    EXPECT_EQ(boleto[57].entrada.NomeColunaAPI(), "TituloTipoCobranca");
    // The loop holds two rules over the whole map: chave repeats the dataset column name of its
    // entry, and exactly one entry is money. With index 22 checked above, that one can only be
    // VALOR.
    int moneyEntries = 0;
    for (const auto& item : boleto.Items()) {
        EXPECT_EQ(item.chave, item.entrada.NomeColunaDataSet());
        moneyEntries += item.entrada.TipoDoCampoJSON() == tpMoney;
    }
    EXPECT_EQ(moneyEntries, 1);

    ASSERT_EQ(MapaImpressao().Count(), 1);
    EXPECT_EQ(MapaImpressao()[0].entrada.NomeColunaAPI(), "TipoImpressao");
    EXPECT_EQ(MapaImpressao()[0].entrada.TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(MapaCedente().Count(), 11);
    EXPECT_EQ(MapaConta().Count(), 10);
    EXPECT_EQ(MapaConvenio().Count(), 15);
    EXPECT_EQ(MapaConta()[MapaConta().IndexOf("contavalidacaoativa")].entrada.TipoDoCampoJSON(), tpBoolean);
    EXPECT_EQ(MapaConvenio()[MapaConvenio().IndexOf("ConvenioDensidaDeRemessa")].entrada.TipoDoCampoJSON(), tpInteger);
    // The number behind tpMoney is fixed too, so a new kind put in front of it in the enumeration
    // shows up here.
    EXPECT_EQ(int(tpMoney), 6);
}

TEST(JsonMaps, ATitleRowBecomesOneObjectInMapOrder) {
    Dataset row;
    row.AddField("NOME_CLIENTE", FieldType::String, 60);
    row.AddField("CIDADE", FieldType::String, 60);
    row.AddField("VALOR", FieldType::Float);
    row.AddField("DATA_VENCIMENTO", FieldType::Date);
    row.AddField("SacadoEnderecoPais", FieldType::String, 20);
    row.AddField("NUMERO_TITULO", FieldType::String, 20);
    row.CreateDataSet();
    // Values go to the fields by position, in the order of the AddField calls. The sixth, an empty
    // QVariant, leaves NUMERO_TITULO null.
    row.AppendRecord({QString::fromUtf8("ÁGUA CLARA Ávila Ação"), QString::fromUtf8("SÃO PAULO"), 1234.5,
                      QDate(2025, 3, 10), "Brasil", QVariant()});

    const json body = DadosParaJSON(row, MapaBoleto());
    // The row has six columns, yet the object has 58 members: under this map an entry whose column
    // is absent still adds its member.
    ASSERT_EQ(body.size(), 58u);
    EXPECT_EQ(body.begin().key(), "TituloLocalPagamento");
    // Only the capital A with acute accent is replaced.
    EXPECT_EQ(body["SacadoNome"], s("AGUA CLARA Avila Ação"));
    EXPECT_EQ(body["SacadoEnderecoCidade"], s("SÃO PAULO"));
    // Money becomes text, not a JSON number: 1234.5 gets a dot for the thousands, a comma and two
    // decimals.
    EXPECT_EQ(body["TituloValor"], "1.234,50");
    EXPECT_EQ(body["TituloDataVencimento"], "10/03/2025");
    EXPECT_EQ(body["SacadoEnderecoPais"], "Brasil");
    EXPECT_EQ(body["TituloNumeroDocumento"], "");  // null column
    EXPECT_EQ(body["TituloLocalPagamento"], "");   // missing column
    EXPECT_EQ(body["TituloSacadorAvalista"], "");  // entry without column

    // The keys come out in insertion order because json is ordered_json here. The plain
    // nlohmann::json sorts its keys, and the comparison with the map's order would then fail. The
    // size asserted above keeps the indexing within range.
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    for (int i = 0; i < MapaBoleto().Count(); ++i)
        EXPECT_EQ(keys[std::size_t(i)], MapaBoleto()[i].entrada.NomeColunaAPI().toStdString());
}

TEST(JsonMaps, MissingValueIsTheIntegerZero) {
    Dataset row;
    row.AddField("NOME_CLIENTE", FieldType::String, 60);
    row.CreateDataSet();
    row.AppendRecord({"X"});
    const json body = DadosParaJSON(row, MapaBoleto());
    // The type needs a check of its own, since the library compares numbers by value and 0.0 would
    // also equal 0 in the next line.
    EXPECT_TRUE(body["TituloValor"].is_number_integer());
    EXPECT_EQ(body["TituloValor"], 0);

    const json print = DadosParaJSON(row, MapaImpressao());
    // Comparing the whole dump also shows that the zero is written without quotes and that the
    // object has no second member.
    EXPECT_EQ(print.dump(), R"({"TipoImpressao":0})");
}

TEST(JsonMaps, EachTypeByTheColumnItFinds) {
    Dataset row;
    row.AddField("F", FieldType::Float);
    row.AddField("I", FieldType::Integer);
    row.AddField("S", FieldType::String, 20);
    row.AddField("B", FieldType::Boolean);
    row.AddField("D", FieldType::Date);
    row.AddField("T", FieldType::DateTime);
    row.AddField("BLANK", FieldType::String, 5);
    row.CreateDataSet();
    // The 42 milliseconds test the padding: the text must end in .042, not .42. BLANK holds an
    // empty text, which is not the same as a null or missing column.
    row.AppendRecord({2.5, 7, "31/12/2024", true, QDate(2024, 2, 29),
                      QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 42)), ""});

    // The expected value carries its JSON type. Under tpNumeric a float column gives the text
    // "2.5", while an integer column gives the number 7. NONE is not a column of the row, so its
    // result depends on the kind asked for: 0 for money, false for boolean, null for a date.
    struct { const char* column; TJSONTipoCampo type; json expected; } cases[] = {
        {"F", tpNumeric, "2.5"},        {"I", tpNumeric, 7},
        {"I", tpInteger, 7},            {"F", tpInteger, 2},  // rounded half to even
        {"B", tpBoolean, true},         {"D", tpDate, "29-02-2024"},
        {"S", tpDate, "31-12-2024"},    {"BLANK", tpDate, nullptr},
        {"T", tpDateTime, "29-02-2024T13:05:09.042"}, {"BLANK", tpDateTime, nullptr},
        {"F", tpMoney, "2,50"},         {"NONE", tpMoney, 0},
        {"NONE", tpBoolean, false},     {"NONE", tpDate, nullptr},
    };
    for (const auto& c : cases) {
        const auto value = ValorJSON(row, TDeDadosParaJSON(c.column, c.type, "x"));
        // This has to be an ASSERT, because the next line dereferences the optional and an empty
        // one would be undefined behaviour.
        ASSERT_TRUE(value.has_value()) << c.column << " " << c.type;
        EXPECT_EQ(*value, c.expected) << c.column << " " << c.type;
    }
    // Kinds that add no member for that column.
    EXPECT_FALSE(ValorJSON(row, TDeDadosParaJSON("I", tpMoney, "x")).has_value());
    EXPECT_FALSE(ValorJSON(row, TDeDadosParaJSON("S", tpNumeric, "x")).has_value());
    // A text that is not a date ends the conversion with an error naming the column.
    EXPECT_THROW(ValorJSON(row, TDeDadosParaJSON("B", tpDate, "x")), Error);
}

} // namespace
