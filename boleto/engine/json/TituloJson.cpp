#include "TituloJson.h"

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

void lerBanco(JsonObjectReader& r, TbqBanco& b) {
    // A bank code of more digits is no bank: "3410" would be read as bank 410.
    QString codigo = b.Codigo();
    r.digits("Codigo", codigo, 3);
    b.SetCodigo(codigo);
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
    lerPessoa(r, c);
    r.text("CodigoConvenio", c.CodigoConvenio);
    r.text("IdentificacaoEmpresa", c.IdentificacaoEmpresa);
    r.text("CodigoEmpresaBanco", c.CodigoEmpresaBanco);
    r.text("CodigoCedente", c.CodigoCedente);
    r.text("DigitoCodigoCedente", c.DigitoCodigoCedente);
    r.text("LinhaDigitavelRecibPagador", c.LinhaDigitavelRecibPagador);
    r.boolean("Cedente7posicoes", c.Cedente7posicoes);
}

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
    r.computed({"CodigoBarra", "DigitoNossoNumero", "LinhaDigitavel"});
}

std::string utf8(const QString& text) { return text.toStdString(); }

} // namespace

void LerTitulo(const json& objeto, TbqTitulo& titulo) {
    JsonObjectReader reader(objeto, QString());
    lerTitulo(reader, titulo);
    reader.finish();
}

BoletoCalculado CalcularUmBoleto(const json& objeto) {
    BoletoCalculado result;
    try {
        TbqTitulo titulo;
        LerTitulo(objeto, titulo);
        const QString digito = titulo.DigitoNossoNumero();
        const TbqCobCodBar codigo = titulo.CodigoBarra();
        const QString linha = codigo.LinhaDigitavel();
        const TbqBanco& banco = titulo.Cedente.ContaBancaria.Banco;
        result.nossoNumero = utf8(titulo.NossoNumero);
        result.digitoNossoNumero = utf8(digito);
        result.codigoBarra = utf8(codigo.Codigo);
        result.linhaDigitavel = utf8(linha);
        result.bancoCodigo = utf8(banco.Codigo());
        result.bancoDigito = utf8(banco.Digito());
        result.bancoNome = utf8(banco.Nome());
        result.calculado = true;
    } catch (const Error& error) {
        result = BoletoCalculado();
        result.erro = utf8(error.message());
    }
    return result;
}

namespace {

nlohmann::ordered_json comoJson(BoletoCalculado boleto) {
    nlohmann::ordered_json result;
    if (!boleto.calculado) {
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
    const json documento = ParseExactJson(texto);
    ResultadoBoletos resultado;
    auto one = [&](const json& objeto) {
        auto saida = CalcularBoleto(objeto);
        if (saida.contains("Erro")) ++resultado.falhas;
        return saida;
    };
    if (documento.is_object()) {
        resultado.saida = one(documento);
    } else if (documento.is_array()) {
        resultado.saida = nlohmann::ordered_json::array();
        for (const json& item : documento) resultado.saida.push_back(one(item));
    } else {
        throw Error(QStringLiteral("O JSON deve ser um título (objeto) ou uma lista de títulos (array)"));
    }
    return resultado;
}

BoletosEmFluxo CalcularBoletosUmAUm(std::istream& in, const std::function<void(const BoletoCalculado&)>& saida,
                                    bool* lista) {
    BoletosEmFluxo resultado;
    resultado.lista = ParseExactJsonItems(in, [&](json&& item, bool daLista) {
        if (lista)
            *lista = daLista;
        if (!daLista && !item.is_object())
            throw Error(QStringLiteral("O JSON deve ser um título (objeto) ou uma lista de títulos (array)"));
        const BoletoCalculado um = CalcularUmBoleto(item);
        ++resultado.titulos;
        if (!um.calculado) ++resultado.falhas;
        saida(um);
    });
    return resultado;
}

BoletosEmFluxo CalcularBoletosEmFluxo(std::istream& in, const std::function<void(const nlohmann::ordered_json&)>& saida,
                                      bool* lista) {
    return CalcularBoletosUmAUm(in, [&](const BoletoCalculado& um) { saida(comoJson(um)); }, lista);
}

} // namespace praxo::boleto
