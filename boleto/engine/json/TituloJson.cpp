/*
 * Turns the JSON of a title into a TbqTitulo and its computed results into texts or JSON. The
 * readers below mirror the nesting of the model, one function per object, and CalcularUmBoleto
 * runs them on a fresh title, asks the model for its computed properties and stores either those
 * or an error message. CalcularBoletos parses a whole text first and answers it in one piece,
 * while the stream functions pass their items through lerEmLotes to a BoletosEmLotes. Documents
 * built by nlohmann are converted to a flat one first, so a single set of readers serves both
 * forms.
 */
#include "TituloJson.h"

#include "BoletosEmLotes.h"
#include "ExactJson.h"
#include "JsonObjectReader.h"

#include "platform/Errors.h"

namespace praxo::boleto {
namespace {

using nlohmann::json;

void lerEndereco(JsonObjectReader& r, TbqEndereco& e) {
    r.text("Rua", e.Rua);
    r.text("Numero", e.Numero);
    r.text("Complemento", e.Complemento);
    r.text("Bairro", e.Bairro);
    r.text("Cidade", e.Cidade);
    r.text("Estado", e.Estado, TamanhoEstado);
    r.text("CEP", e.CEP, TamanhoCEP);
    r.text("EMail", e.EMail);
}

// Reads into a copy of the current code and stores it through the setter, so a document without
// "Codigo" sets again the code the bank already had.
void lerBanco(JsonObjectReader& r, TbqBanco& b) {
    // A bank code of more digits is no bank: "3410" would be read as bank 410.
    QString codigo = b.Codigo();
    r.digits("Codigo", codigo, 3);
    b.SetCodigo(codigo);
    // Digit and name are derived by TbqBanco, so they are declared as computed instead of being
    // read into it.
    r.computed({"Digito", "Nome"});
}

void lerConta(JsonObjectReader& r, TbqContaBancaria& c) {
    r.object("Banco", [&](JsonObjectReader& sub) { lerBanco(sub, c.Banco); });
    r.text("CodigoAgencia", c.CodigoAgencia);
    r.text("DigitoAgencia", c.DigitoAgencia);
    r.text("PostoAgencia", c.PostoAgencia);
    r.text("NumeroConta", c.NumeroConta);
    r.text("DigitoConta", c.DigitoConta);
    r.digits("BancoCorrespondente", c.BancoCorrespondente, 3);
    r.text("CodigoAgenciaCorrespondente", c.CodigoAgenciaCorrespondente);
    r.text("DigitoAgenciaCorrespondente", c.DigitoAgenciaCorrespondente);
    r.text("NumeroContaCorrespondente", c.NumeroContaCorrespondente);
    r.text("DigitoContaCorrespondente", c.DigitoContaCorrespondente);
    r.text("CIP", c.CIP);
    r.text("NomeCliente", c.NomeCliente);
    r.text("TipoConta", c.TipoConta);
    r.text("UsoBanco", c.UsoBanco);
    r.text("TipoContrato", c.TipoContrato);
    r.text("NumeroContrato", c.NumeroContrato);
    r.text("DigitoContrato", c.DigitoContrato);
    r.integer("ImprimirDigitoBoleto", c.ImprimirDigitoBoleto);
    r.integer("NossoNumeroRegraPadrao", c.NossoNumeroRegraPadrao);
    r.text("BoletoResponsabilidade", c.BoletoResponsabilidade);
}

// Serves the payee, the payer and the guarantor alike, so a property added here is accepted for
// all three.
void lerPessoa(JsonObjectReader& r, TbqPessoa& p) {
    r.enumeration("TipoInscricao", p.TipoInscricao);
    r.text("NumeroCPFCGC", p.NumeroCPFCGC);
    r.text("Nome", p.Nome);
    r.text("EnderecoCedente", p.EnderecoCedente);
    r.text("RazaoSocial", p.RazaoSocial);
    r.object("Endereco", [&](JsonObjectReader& sub) { lerEndereco(sub, p.Endereco); });
    r.object("ContaBancaria", [&](JsonObjectReader& sub) { lerConta(sub, p.ContaBancaria); });
}

void lerCedente(JsonObjectReader& r, TbqCedente& c) {
    // The same reader is passed on, not a nested one: the properties of a person stand beside the
    // payee's own keys in one "Cedente" object.
    lerPessoa(r, c);
    r.text("CodigoConvenio", c.CodigoConvenio);
    r.text("IdentificacaoEmpresa", c.IdentificacaoEmpresa);
    r.text("CodigoEmpresaBanco", c.CodigoEmpresaBanco);
    r.text("CodigoCedente", c.CodigoCedente);
    r.text("DigitoCodigoCedente", c.DigitoCodigoCedente);
    r.text("LinhaDigitavelRecibPagador", c.LinhaDigitavelRecibPagador);
    r.boolean("Cedente7posicoes", c.Cedente7posicoes);
}

// A key that is named in none of these lines counts as unknown, so a new property of the model
// needs its line here before a document may carry it. The calls pair each key with a member by
// hand; key and member must be kept the same on both sides.
void lerTitulo(JsonObjectReader& r, TbqTitulo& t) {
    r.enumeration("TipoOcorrencia", t.TipoOcorrencia);
    r.text("OcorrenciaOriginal", t.OcorrenciaOriginal);
    r.text("MotivoRejeicaoComando", t.MotivoRejeicaoComando);
    r.text("LocalPagamento", t.LocalPagamento);
    r.object("Cedente", [&](JsonObjectReader& sub) { lerCedente(sub, t.Cedente); });
    r.object("Sacado", [&](JsonObjectReader& sub) { lerPessoa(sub, t.Sacado); });
    r.object("SacadoAvalista", [&](JsonObjectReader& sub) { lerPessoa(sub, t.SacadoAvalista); });
    r.text("SeuNumero", t.SeuNumero);
    r.text("NossoNumero", t.NossoNumero);
    r.text("NumeroDocumento", t.NumeroDocumento);
    r.text("Carteira", t.Carteira);
    r.enumeration("AceiteDocumento", t.AceiteDocumento);
    r.enumeration("ImprimeComprovanteEntrega", t.ImprimeComprovanteEntrega);
    r.enumeration("ImprimeFichaRegistro", t.ImprimeFichaRegistro);
    r.enumeration("EspecieDocumento", t.EspecieDocumento);
    r.date("DataProcessamento", t.DataProcessamento);
    r.date("DataDocumento", t.DataDocumento);
    r.date("DataVencimento", t.DataVencimento);
    r.date("DataOcorrencia", t.DataOcorrencia);
    r.date("DataCredito", t.DataCredito);
    r.date("DataAbatimento", t.DataAbatimento);
    r.date("DataDesconto", t.DataDesconto);
    r.date("DataMoraJuros", t.DataMoraJuros);
    r.date("DataProtesto", t.DataProtesto);
    r.date("DataBaixa", t.DataBaixa);
    r.givenAmount("ValorDocumento", t.ValorDocumento);
    r.amount("ValorDespesaCobranca", t.ValorDespesaCobranca);
    r.amount("ValorAbatimento", t.ValorAbatimento);
    r.amount("ValorDesconto", t.ValorDesconto);
    r.amount("ValorMoraJuros", t.ValorMoraJuros);
    r.amount("ValorIOF", t.ValorIOF);
    r.amount("ValorOutrasDespesas", t.ValorOutrasDespesas);
    r.amount("ValorOutrosCreditos", t.ValorOutrosCreditos);
    r.lines("Instrucoes", t.Instrucoes);
    r.enumeration("EmissaoBoleto", t.EmissaoBoleto);
    r.amount("DescontoAbatimento", t.DescontoAbatimento);
    r.amount("ValorCobrado", t.ValorCobrado);
    r.text("Parcela", t.Parcela);
    r.integer("TipoIdentificadorBoleto", t.TipoIdentificadorBoleto);
    r.integer("CobrancaRegistrada", t.CobrancaRegistrada);
    r.text("DataJuliana", t.DataJuliana);
    r.text("ChaveASBACE", t.ChaveASBACE);
    r.integer("GeraObsevacaoPadraoVariaveis", t.GeraObsevacaoPadraoVariaveis);
    // These are results that CalcularUmBoleto takes from the title after reading, so they are
    // declared as computed and have no member to be read into.
    r.computed({"CodigoBarra", "DigitoNossoNumero", "LinhaDigitavel"});
}

// The text as UTF-8 into `out`, its room kept: the answers are mostly digits.
void utf8(const QString& text, std::string& out) {
    out.clear();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80) ++i;
    // Every unit is below 0x80, which also holds for an empty text, so each one is exactly one
    // byte and can be copied without a temporary. "São" stops the scan at i = 1 with n = 3 and
    // takes the path below, where its three units become four bytes.
    if (i == n) {
        out.resize(std::size_t(n));
        for (qsizetype k = 0; k < n; ++k) out[std::size_t(k)] = char(p[k]);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    out.assign(bytes.constData(), std::size_t(bytes.size()));
}

// One document kept per thread for the titles given as a built document.
FlatJson& flatOf(const json& objeto) {
    // The reference returned stays good only until the next call on the same thread, which fills
    // the same document again. Both callers use it up before they return.
    thread_local FlatJson flat;
    FlatJson::FromDocument(objeto, flat);
    return flat;
}

} // namespace

void LerTitulo(const FlatJson& documento, std::uint32_t objeto, TbqTitulo& titulo) {
    JsonObjectReader reader(documento, objeto, QString());
    lerTitulo(reader, titulo);
    // Comes after lerTitulo because only then has every known key been asked for.
    reader.finish();
}

// Node 0 is the root of the flat document.
void LerTitulo(const json& objeto, TbqTitulo& titulo) { LerTitulo(flatOf(objeto), 0, titulo); }

// Leaves `result` either wholly filled or holding only the message, whatever the title before it
// left there. An Error becomes part of the result, so one bad title does not stop a list;
// exceptions of other types pass through to the caller.
void CalcularUmBoleto(const FlatJson& item, BoletoCalculado& result) {
    // A title starts from the defaults; copying a blank one shares its texts instead of
    // building them again.
    thread_local const TbqTitulo emBranco;
    try {
        TbqTitulo titulo = emBranco;
        LerTitulo(item, 0, titulo);
        // The main values are computed into locals before the first write to `result`. The bank's
        // digit and name are still asked for further down, between the writes, so a failure there
        // finds some fields already filled.
        const QString digito = titulo.DigitoNossoNumero();
        const TbqCobCodBar codigo = titulo.CodigoBarra();
        const QString linha = codigo.LinhaDigitavel();
        const TbqBanco& banco = titulo.Cedente.ContaBancaria.Banco;
        utf8(titulo.NossoNumero, result.nossoNumero);
        utf8(digito, result.digitoNossoNumero);
        utf8(codigo.Codigo, result.codigoBarra);
        utf8(linha, result.linhaDigitavel);
        utf8(banco.Codigo(), result.bancoCodigo);
        utf8(banco.Digito(), result.bancoDigito);
        utf8(banco.Nome(), result.bancoNome);
        result.calculado = true;
        // The same object may have held a failed title before, whose message would otherwise stay
        // beside the new values.
        result.erro.clear();
    } catch (const Error& error) {
        result.calculado = false;
        // Removes both what the try block had written before the fault and what an earlier title
        // left, since the caller reuses these strings. clear() keeps their room for the next
        // title.
        for (std::string* field : {&result.nossoNumero, &result.digitoNossoNumero, &result.codigoBarra,
                                   &result.linhaDigitavel, &result.bancoCodigo, &result.bancoDigito, &result.bancoNome})
            field->clear();
        utf8(error.message(), result.erro);
    }
}

BoletoCalculado CalcularUmBoleto(const json& objeto) {
    BoletoCalculado result;
    CalcularUmBoleto(flatOf(objeto), result);
    return result;
}

namespace {

// Takes its argument by value so that the texts can be moved out of it: a temporary is passed
// without copying them, a const reference is copied once. The ordered JSON type keeps the keys in
// the order in which they are set here.
nlohmann::ordered_json comoJson(BoletoCalculado boleto) {
    nlohmann::ordered_json result;
    if (!boleto.calculado) {
        // "Erro" is then the only key, and the successful form never has it. CalcularBoletos
        // relies on this to count failures.
        result = {{"Erro", std::move(boleto.erro)}};
        return result;
    }
    result["NossoNumero"] = std::move(boleto.nossoNumero);
    result["DigitoNossoNumero"] = std::move(boleto.digitoNossoNumero);
    result["CodigoBarra"] = std::move(boleto.codigoBarra);
    result["LinhaDigitavel"] = std::move(boleto.linhaDigitavel);
    result["Banco"] = {{"Codigo", std::move(boleto.bancoCodigo)},
                       {"Digito", std::move(boleto.bancoDigito)},
                       {"Nome", std::move(boleto.bancoNome)}};
    return result;
}

} // namespace

nlohmann::ordered_json CalcularBoleto(const json& objeto) { return comoJson(CalcularUmBoleto(objeto)); }

ResultadoBoletos CalcularBoletos(const QByteArray& texto) {
    // The whole text is parsed before any title is computed, so a syntax error near the end gives
    // no results at all, unlike the stream functions.
    const json documento = ParseExactJson(texto);
    ResultadoBoletos resultado;
    auto one = [&](const json& objeto) {
        auto saida = CalcularBoleto(objeto);
        // A title that fails still takes its place in the output: three titles with a bad second
        // one give an array of three entries and falhas = 1.
        if (saida.contains("Erro")) ++resultado.falhas;
        return saida;
    };
    if (documento.is_object()) {
        resultado.saida = one(documento);
    } else if (documento.is_array()) {
        // Set before the loop so that an empty list is answered with an empty array and not with
        // null.
        resultado.saida = nlohmann::ordered_json::array();
        for (const json& item : documento) resultado.saida.push_back(one(item));
    } else {
        throw Error(QStringLiteral("O JSON deve ser um título (objeto) ou uma lista de títulos (array)"));
    }
    return resultado;
}

namespace {

// The titles of the stream given to `lotes` one by one.
bool lerEmLotes(std::istream& in, BoletosEmLotes& lotes, bool* lista) {
    bool resultado = false;
    try {
        resultado = ReadFlatJsonItems(in, [&](FlatJson& item, bool daLista) {
            // Written before the item is handed to `lotes`, so a consumer that looks at the flag
            // while receiving its first result already finds it set.
            if (lista)
                *lista = daLista;
            // Only a document that is not a list is checked here; an item of a list goes on to
            // Calcular whatever its kind.
            if (!daLista && item.node(0).kind != FlatKind::Object)
                throw Error(QStringLiteral("O JSON deve ser um título (objeto) ou uma lista de títulos (array)"));
            lotes.Calcular(item, daLista);
        });
    } catch (const Error&) {
        lotes.Terminar();  // the titles before the fault are handed on, then the fault
        throw;
    }
    // Must come before the callers read titulos() and falhas(), as the last titles may still be
    // waiting in a batch.
    lotes.Terminar();
    return resultado;
}

} // namespace

BoletosEmFluxo CalcularBoletosUmAUm(std::istream& in, const std::function<void(const BoletoCalculado&)>& saida,
                                    bool* lista) {
    BoletosEmFluxo resultado;
    // `lotes` keeps the counts, and they are copied only after lerEmLotes has returned. When that
    // raises, the caller gets the exception and no counts, though earlier results have been
    // delivered.
    BoletosEmLotes lotes(saida, BoletosEmLotes::TarefasDaMaquina());
    resultado.lista = lerEmLotes(in, lotes, lista);
    resultado.titulos = lotes.titulos();
    resultado.falhas = lotes.falhas();
    return resultado;
}

BoletosEmFluxo EscreverBoletosEmFluxo(std::istream& in, const EscreverBoleto& escrever,
                                      const std::function<void(const std::string&)>& texto) {
    BoletosEmFluxo resultado;
    BoletosEmLotes lotes(escrever, texto, BoletosEmLotes::TarefasDaMaquina());
    // No flag is passed because `escrever` is told with each title whether it belongs to a list.
    resultado.lista = lerEmLotes(in, lotes, nullptr);
    resultado.titulos = lotes.titulos();
    resultado.falhas = lotes.falhas();
    return resultado;
}

BoletosEmFluxo CalcularBoletosEmFluxo(std::istream& in, const std::function<void(const nlohmann::ordered_json&)>& saida,
                                      bool* lista) {
    // `um` is const, so comoJson works on a copy of it.
    return CalcularBoletosUmAUm(in, [&](const BoletoCalculado& um) { saida(comoJson(um)); }, lista);
}

} // namespace praxo::boleto
