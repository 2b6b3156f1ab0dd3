// Titles read from JSON and the boletos computed for them (praxo-host's boleto command).
#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/JsonKeys.h"
#include "boleto/engine/json/TituloJson.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace praxo::boleto;

namespace {

// The base title of most tests here. Some replace pieces of its text and one walks its quotes, so
// keep the values they look for and add no escaped quotes.
const char* const Itau = R"({
  "NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "10/05/2024", "ValorDocumento": 1234.56,
  "EspecieDocumento": "edDuplicataMercantil",
  "Cedente": {"Nome": "Beneficiária", "CodigoCedente": "12345", "DigitoCodigoCedente": "6",
              "ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "0057", "NumeroConta": "12345"}},
  "Sacado": {"Nome": "Pagador", "TipoInscricao": "tiPessoaJuridica",
             "Endereco": {"Cidade": "São Paulo", "Estado": "SP", "CEP": "01310100"}},
  "Instrucoes": ["Não receber após o vencimento"]
})";

// For a text holding a single title. A failed title does not throw: it is counted in falhas and
// its message comes under Erro. A title that succeeds gives an empty string and also fails the
// count.
std::string errorOfTitle(const std::string& json) {
    const auto result = CalcularBoletos(QByteArray::fromStdString(json));
    EXPECT_EQ(result.falhas, 1);
    return result.saida.value("Erro", std::string());
}

TEST(BoletoJson, UmTitulo) {
    const auto result = CalcularBoletos(Itau);
    EXPECT_EQ(result.falhas, 0);
    const auto& s = result.saida;
    EXPECT_EQ(s["NossoNumero"], "12345678");
    EXPECT_EQ(s["DigitoNossoNumero"], "0");
    // Reads as 341 bank, 9 currency, 5 general digit, 9712 days from 07/10/1997 to 10/05/2024,
    // 0000123456 cents, and then the bank's own 25 digits: 109, 12345678, its digit 0, agency
    // 0057, account 12345, 7 and 000.
    EXPECT_EQ(s["CodigoBarra"], "34195971200001234561091234567800057123457000");
    // The same digits regrouped in fields, each of the first three closed by its own check digit;
    // the general digit 5 stands alone before the factor and value.
    EXPECT_EQ(s["LinhaDigitavel"], "34191.09123 34567.800056 71234.570001 5 97120000123456");
    EXPECT_EQ(s["Banco"]["Codigo"], "341");
    // The digit and the name are not in the input; they follow from the bank code.
    EXPECT_EQ(s["Banco"]["Digito"], "7");
    EXPECT_EQ(s["Banco"]["Nome"], "Banco Itaú S.A.");
}

// One bad title must not stop the list. The results keep the positions of the input, with the
// error in the place of the title that caused it.
TEST(BoletoJson, ListaComUmErroPorTitulo) {
    const std::string lista = std::string("[") + Itau + R"(, {"NossoNumero": "1", "Agencia": "1"}, )" + Itau + "]";
    const auto result = CalcularBoletos(QByteArray::fromStdString(lista));
    ASSERT_TRUE(result.saida.is_array());
    ASSERT_EQ(result.saida.size(), 3u);
    EXPECT_EQ(result.falhas, 1);
    // The same title before and after the failure gives the same barcode, so nothing carries over
    // from one to the next.
    EXPECT_EQ(result.saida[0]["CodigoBarra"], result.saida[2]["CodigoBarra"]);
    EXPECT_EQ(result.saida[1]["Erro"], "Agencia: propriedade desconhecida");
}

TEST(BoletoJson, ValoresExatos) {
    TbqTitulo t;
    LerTitulo(ParseExactJson(R"({"ValorDocumento": 0.1, "ValorAbatimento": "1234.5678", "ValorDesconto": 7,
                                 "ValorIOF": 1e2, "ValorMoraJuros": null})"),
              t);
    // Raw counts ten-thousandths, so 0.1 is 1000, 7 is 70000 and 1e2 is 1000000. The number has to
    // be read from its text: 0.1 has no exact binary form.
    EXPECT_EQ(t.ValorDocumento.Raw(), 1000);
    EXPECT_EQ(t.ValorAbatimento.Raw(), 12345678);
    EXPECT_EQ(t.ValorDesconto.Raw(), 70000);
    EXPECT_EQ(t.ValorIOF.Raw(), 1000000);
    // A null amount of interest reads as zero, while a null ValorDocumento is refused in the table
    // of errors below.
    EXPECT_TRUE(t.ValorMoraJuros.IsZero());
}

TEST(BoletoJson, PropriedadesDoModeloPorNome) {
    TbqTitulo t;
    LerTitulo(ParseExactJson(R"({
      "TipoOcorrencia": "toRemessaBaixar", "AceiteDocumento": "adSim", "EmissaoBoleto": "ebBancoEmite",
      "CobrancaRegistrada": 0, "DataJuliana": "1304", "DataDocumento": "", "Parcela": "2",
      "Cedente": {"Cedente7posicoes": true, "CodigoConvenio": "1234567",
                  "ContaBancaria": {"Banco": {"Codigo": "1"}, "ImprimirDigitoBoleto": 1, "BancoCorrespondente": "422"}},
      "SacadoAvalista": {"NumeroCPFCGC": "12345678000195"}})"),
              t);
    // Enumerations are given by member name. CobrancaRegistrada and ImprimirDigitoBoleto are
    // integers, while Cedente7posicoes accepts only true or false.
    EXPECT_EQ(t.TipoOcorrencia, toRemessaBaixar);
    EXPECT_EQ(t.AceiteDocumento, adSim);
    EXPECT_EQ(t.EmissaoBoleto, ebBancoEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 0);
    EXPECT_EQ(t.DataJuliana, "1304");
    // An empty text is how a date is left unset.
    EXPECT_TRUE(t.DataDocumento.IsNull());
    EXPECT_TRUE(t.Cedente.Cedente7posicoes);
    // The code 1 was completed to three digits on the way in.
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "001");
    EXPECT_EQ(t.Cedente.ContaBancaria.ImprimirDigitoBoleto, 1);
    EXPECT_EQ(t.Cedente.ContaBancaria.BancoCorrespondente, "422");
    EXPECT_EQ(t.SacadoAvalista.NumeroCPFCGC, "12345678000195");
}

// Each message opens with the full path of the property, so the reader of a long document can find
// it. Computed properties have a message of their own, apart from unknown ones, and limits on
// length are refused instead of cutting the text.
TEST(BoletoJson, ErrosNomeiamAPropriedade) {
    struct {
        const char* json;
        const char* erro;
    } casos[] = {
        {R"({"Cedente": {"ContaBancaria": {"Banco": {"Codigo": "341", "Nome": "Itaú"}}}})",
         "Cedente.ContaBancaria.Banco.Nome: propriedade calculada pelo boleto, não pode ser informada"},
        {R"({"CodigoBarra": "1"})", "CodigoBarra: propriedade calculada pelo boleto, não pode ser informada"},
        {R"({"Sacado": {"Endereco": {"Estado": "SPX"}}})", "Sacado.Endereco.Estado: no máximo 2 caracteres (\"SPX\")"},
        {R"({"Sacado": {"Endereco": {"CEP": "01310-100"}}})",
         "Sacado.Endereco.CEP: no máximo 8 caracteres (\"01310-100\")"},
        {R"({"NossoNumero": 12345678})", "NossoNumero: esperado um texto entre aspas"},
        {R"({"DataVencimento": "2024-05-10"})", "DataVencimento: \"2024-05-10\" não é uma data válida (dd/mm/aaaa)"},
        {R"({"ValorDocumento": 1.23456})", "ValorDocumento: Valor \"1.23456\" inválido: mais de quatro casas decimais"},
        {R"({"ValorDocumento": true})", "ValorDocumento: esperado um valor decimal"},
        {R"({"CobrancaRegistrada": 1.5})", "CobrancaRegistrada: esperado um número inteiro"},
        {R"({"Cedente": {"Cedente7posicoes": 1}})", "Cedente.Cedente7posicoes: esperado true ou false"},
        {R"({"Cedente": "Beneficiária"})", "Cedente: esperado um objeto JSON"},
        {R"({"Instrucoes": "uma linha"})", "Instrucoes: esperada uma lista de textos"},
        {R"({"AceiteDocumento": "Sim"})", "AceiteDocumento: \"Sim\" não é um membro válido (adSim, adNao)"},
        {R"({"ValorDocumento": null})", "ValorDocumento: o valor está vazio (null); informe o valor"},
        {R"({"valorDocumento": null})", "ValorDocumento: o valor está vazio (null); informe o valor"},
        {R"({"Cedente": {"ContaBancaria": {"Banco": {"Codigo": "3410"}}}})",
         "Cedente.ContaBancaria.Banco.Codigo: esperado um código de até 3 dígitos (\"3410\")"},
        {R"({"Cedente": {"ContaBancaria": {"Banco": {"Codigo": "34A"}}}})",
         "Cedente.ContaBancaria.Banco.Codigo: esperado um código de até 3 dígitos (\"34A\")"},
        {R"({"Cedente": {"ContaBancaria": {"BancoCorrespondente": "4220"}}})",
         "Cedente.ContaBancaria.BancoCorrespondente: esperado um código de até 3 dígitos (\"4220\")"},
    };
    // The count inside errorOfTitle also fails for a case that is accepted, and the JSON is
    // printed to tell which one it was.
    for (const auto& c : casos) EXPECT_EQ(errorOfTitle(c.json), c.erro) << c.json;
    const auto lista = CalcularBoletos(R"(["título"])");
    // An element that is not an object is an error of that element, not of the whole list.
    EXPECT_EQ(lista.saida[0]["Erro"], "O título deve ser um objeto JSON");
}

TEST(BoletoJson, ChavesEmCamelCase) {
    // Only the capitals that open the key are lowered, and when a word follows them its own
    // capital stays: IOFValor gives iofValor, CEP gives cep, EMail gives eMail. Capitals further
    // on are kept, as in valorIOF, and a key already converted does not change.
    const std::pair<const char*, const char*> chaves[] = {
        {"NossoNumero", "nossoNumero"}, {"CEP", "cep"},           {"EMail", "eMail"},   {"NumeroCPFCGC", "numeroCPFCGC"},
        {"ValorIOF", "valorIOF"},       {"IOFValor", "iofValor"}, {"Cedente7posicoes", "cedente7posicoes"},
        {"nossoNumero", "nossoNumero"}, {"", ""},
    };
    for (const auto& [de, para] : chaves) EXPECT_EQ(CamelCaseKey(de), para) << de;
    // The conversion has to reach every level: the elements of a list and the objects nested in
    // them.
    const auto saida = WithCamelCaseKeys(CalcularBoletos(QByteArray::fromStdString(std::string("[") + Itau + "]")).saida);
    EXPECT_EQ(saida[0]["banco"]["codigo"], "341");
    EXPECT_EQ(saida[0].begin().key(), "nossoNumero");  // the order of the keys is kept
}

// Every key written in camelCase reads the same title as the documented keys.
TEST(BoletoJson, EntradaEmCamelCase) {
    std::string camel = Itau;
    // Steps from one quoted text to the next: at is the opening quote and fim the closing one.
    for (std::size_t at = camel.find("\"", 0); at != std::string::npos; at = camel.find("\"", at + 1)) {
        const std::size_t fim = camel.find('"', at + 1);
        // A colon right after the closing quote marks a key; values are left alone.
        if (camel.compare(fim, 2, "\":") == 0) {
            const std::string chave = camel.substr(at + 1, fim - at - 1);
            camel.replace(at + 1, chave.size(), CamelCaseKey(chave));
        }
        // Going on from the closing quote keeps it from being taken for an opening one. The index
        // is still right after the replacement because the new key is as long as the old.
        at = fim;
    }
    // Makes sure the loop really converted the keys, including a nested one; otherwise the
    // comparison below would compare a text with itself.
    ASSERT_EQ(camel.find("\"Cedente\""), std::string::npos) << camel;
    ASSERT_NE(camel.find("\"cep\""), std::string::npos) << camel;
    const auto documentado = CalcularBoletos(Itau), emCamel = CalcularBoletos(QByteArray::fromStdString(camel));
    EXPECT_EQ(emCamel.falhas, 0) << emCamel.saida.dump();
    EXPECT_EQ(emCamel.saida, documentado.saida);

    // Messages name the documented spelling even when the input used camelCase. The two spellings
    // together count as the same key given twice, and a key in neither spelling, such as
    // nossonumero, is unknown.
    struct {
        const char* json;
        const char* erro;
    } casos[] = {
        {R"({"NossoNumero": "1", "nossoNumero": "1"})", "NossoNumero: informada duas vezes (NossoNumero e nossoNumero)"},
        {R"({"cedente": {"contaBancaria": {"banco": {"codigo": "341", "nome": "Itaú"}}}})",
         "Cedente.ContaBancaria.Banco.Nome: propriedade calculada pelo boleto, não pode ser informada"},
        {R"({"linhaDigitavel": "1"})", "LinhaDigitavel: propriedade calculada pelo boleto, não pode ser informada"},
        {R"({"nossonumero": "1"})", "nossonumero: propriedade desconhecida"},
    };
    for (const auto& c : casos) EXPECT_EQ(errorOfTitle(c.json), c.erro) << c.json;
}

TEST(BoletoJson, ErrosDoMotorPorTitulo) {
    std::string json = Itau;
    // Works on a fresh copy, so each case changes one thing only. The text looked for must be
    // present, since replace throws when find gives npos; the quotes in some of them make the
    // whole value match.
    const auto trocar = [&](const std::string& de, const std::string& para) {
        std::string s = json;
        s.replace(s.find(de), de.size(), para);
        return s;
    };
    // The barcode has ten digits for the value in cents: 99.999.999,99 fills them and
    // 100.000.000,00 would need eleven.
    EXPECT_EQ(errorOfTitle(trocar("1234.56", "100000000.00")),
              "O valor do documento 100.000.000,00 excede 99.999.999,99, o maior valor que o código de barras "
              "comporta");
    // One day before the date the due factor counts from, the closest date that must be refused.
    EXPECT_EQ(errorOfTitle(trocar("10/05/2024", "06/10/1997")),
              "A data de vencimento 06/10/1997 é anterior a 07/10/1997, início do fator de vencimento do código "
              "de barras");
    EXPECT_EQ(errorOfTitle(trocar("\"341\"", "\"999\"")), "Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(errorOfTitle(trocar("\"12345678\"", "\"1234567X\"")), "'X' não é um valor inteiro válido");
}

// Here the text itself is at fault, so CalcularBoletos throws instead of returning a result with
// Erro. A key repeated with the same spelling belongs here, because the JSON is refused before a
// title is read from it.
TEST(BoletoJson, TextoQueNaoEJson) {
    EXPECT_THROW(CalcularBoletos("{\"NossoNumero\": "), praxo::Error);
    EXPECT_THROW(CalcularBoletos("\"só um texto\""), praxo::Error);
    try {
        CalcularBoletos(R"({"NossoNumero": "1", "NossoNumero": "2"})");
        FAIL();
    } catch (const praxo::Error& e) {
        EXPECT_EQ(e.message(), "JSON inválido: a chave \"NossoNumero\" se repete no mesmo objeto");
    }
}

// Read from a stream one title at a time, a document gives the results the whole document
// gives, in order, and the same refusals.
TEST(BoletoJson, UmTituloDeCadaVezComoODocumentoInteiro) {
    // Mixes good titles, an unknown property and elements that are not objects, so errors have to
    // keep their place among the results in the stream too.
    const std::string lista = std::string("[") + Itau + R"(, {"NossoNumero": "1", "Agencia": "1"}, [1], "x", )" + Itau +
                              R"(, {"ValorDocumento": 0.1, "Cedente": {"Nome": "A", "ContaBancaria": {"Banco": {"Codigo": "237"}}}}])";
    // The three shapes a document may have: a list, a single title and an empty list, which must
    // call the function for no item and still be reported as a list.
    for (const std::string& texto : {lista, std::string(Itau), std::string("[]")}) {
        const auto inteiro = CalcularBoletos(QByteArray::fromStdString(texto));
        std::istringstream in(texto);
        nlohmann::ordered_json itens = nlohmann::ordered_json::array();
        const BoletosEmFluxo fluxo = CalcularBoletosEmFluxo(in, [&](const nlohmann::ordered_json& r) { itens.push_back(r); });
        EXPECT_EQ(fluxo.lista, inteiro.saida.is_array());
        EXPECT_EQ(fluxo.falhas, inteiro.falhas);
        // A single title arrives as one item, so it is taken out of the array before comparing.
        // Comparing the dumped text also checks the order of the keys.
        EXPECT_EQ((fluxo.lista ? itens : itens.at(0)).dump(2), inteiro.saida.dump(2)) << texto;
    }
    const auto recusa = [](const std::string& texto) {
        std::istringstream in(texto);
        try {
            CalcularBoletosEmFluxo(in, [](const nlohmann::ordered_json&) {});
        } catch (const praxo::Error& e) {
            return e.message().toStdString();
        }
        // Returned only when nothing was thrown, so a refusal expected below can't pass unnoticed.
        return std::string("aceito");
    };
    EXPECT_EQ(recusa("\"só um texto\""), "O JSON deve ser um título (objeto) ou uma lista de títulos (array)");
    EXPECT_EQ(recusa(R"([{"NossoNumero": "1", "NossoNumero": "2"}])"),
              "JSON inválido: a chave \"NossoNumero\" se repete no mesmo objeto");
    // The text breaks off in the second title: results already handed out for the first do not
    // make the document accepted. In the next case the list is complete, but something follows it.
    EXPECT_NE(recusa(R"([{"NossoNumero": "1"}, {"NossoNumero": )"), "aceito");
    EXPECT_NE(recusa(R"([{"NossoNumero": "1"}] [])"), "aceito");
}

} // namespace

namespace {

// What the item reader gives for a text: the items as one document (the list rebuilt), or
// the refusal's message.
std::string itemsOrRefusal(std::istream& in) {
    try {
        nlohmann::json itens = nlohmann::json::array();
        nlohmann::json unico;
        // The flag passed with each item tells an element of a list from a document that is a
        // single value. The value returned at the end says the same for the whole, which is needed
        // for an empty list, where no item arrives.
        const bool lista = ParseExactJsonItems(in, [&](nlohmann::json&& item, bool daLista) {
            if (daLista)
                itens.push_back(std::move(item));
            else
                unico = std::move(item);
        });
        return (lista ? itens : unico).dump();
    } catch (const praxo::Error& e) {
        // The prefix keeps a refusal apart from a dumped value; documentOrRefusal uses the same
        // one, so messages are compared word for word.
        return "recusado: " + e.message().toStdString();
    }
}

std::string documentOrRefusal(const std::string& texto) {
    try {
        return ParseExactJson(QByteArray::fromStdString(texto)).dump();
    } catch (const praxo::Error& e) {
        return "recusado: " + e.message().toStdString();
    }
}

// A stream that cannot be read again from its start: it goes through the parser alone.
class OnceOnly : public std::streambuf {
public:
    // The whole text is made the read area at once. No seek is overridden, so std::streambuf's own
    // answer, failure, is what a reader gets when it tries to go back, and reading ends where the
    // area does.
    explicit OnceOnly(const std::string& text) : text_(text) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    // A copy of its own, since the read pointers point into it: it must not change while the
    // buffer is in use.
    std::string text_;
};

} // namespace

// A text read from a file goes through a quicker reader than the parser's: it takes what the
// parser takes, gives the same values, and refuses the rest in the parser's words.
TEST(BoletoJson, OLeitorRapidoLeComoOAnalisador) {
    // Nesting 600 levels deep, used once closed and once left open, to show that depth alone does
    // not change the answer.
    const std::string fundo(600, '[');
    const std::string fim(600, ']');
    // The numbers sit at the edges of the 64-bit integers, such as 18446744073709551615 and the
    // next one, which no longer fits. The refused texts include overlong UTF-8, an encoded
    // surrogate, a code point above U+10FFFF, sequences cut short, half surrogate pairs in
    // escapes, and exponents too large for a double.
    const std::string textos[] = {
        // taken
        R"({"a": "\"\\\/\b\f\n\r\t", "b": "\u0041\u00e9\u20ac\ud83d\ude00\u0000", "c": "é😀€"})",
        R"([0, -0, 12, -12, 1.5, -1.5e-3, 1E+5, 2e-0, 18446744073709551615, 18446744073709551616])",
        R"([9223372036854775807, -9223372036854775808, -9223372036854775809, 1e308, 0.000])",
        "\xEF\xBB\xBF {\"a\": [true, false, null, {}, [], {\"b\": {\"c\": [1, {\"d\": null}]}}]}",
        " \t\r\n[ { } , [ ] ,\"x\" ] \t\r\n", "true", "null", "\"só um texto\"", "-3", "7",
        fundo + fim,
        // refused
        "", " ", "[1,]", "[1 2]", R"({"a" 1})", R"({"a":1,})", R"({,})", "01", "1.", "1e", "-", "+1", ".5", "tru",
        "nul", "\"abc", "\"a\x01\"", R"("\x")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", R"("\u12G4")",
        "\xEF\xBB", "\xEF\xBB\xBE[]", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"",
        "\"\x80\"", "1e999", "-1e999", "[1] x", R"({"a":1}})", "[1]]", R"({"a":1])", R"([{"a":1,"a":2}])",
        R"({"a": 1, "b": [1, 2, {"a": 1, "a": 2}]})", "[" + fundo, "[1, 2", "{\"a\":",
    };
    for (const std::string& texto : textos) {
        // The expected answer comes from ParseExactJson, not from the group a text is listed in,
        // so a new text only has to be added to the list.
        const std::string esperado = documentOrRefusal(texto);
        std::istringstream arquivo(texto);
        EXPECT_EQ(itemsOrRefusal(arquivo), esperado) << texto;
        // The same text again through a stream that can't go back, so both ways of reading are
        // held to the same answer.
        OnceOnly buffer(texto);
        std::istream umaVez(&buffer);
        EXPECT_EQ(itemsOrRefusal(umaVez), esperado) << texto;
    }
}
