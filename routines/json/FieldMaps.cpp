/*
 * Holds the field tables as compile-time arrays and turns each into a map the first time its
 * accessor is called. Two shapes exist: rows that tie a column to a JSON member, and bare keys
 * with a type. The first shape can drive DadosParaJSON; the second carries neither column nor
 * member name, so it serves only for looking up keys and types. Table order becomes map order.
 */
#include "FieldMaps.h"

namespace praxo {
namespace {

// One text serves as both column and key, which lets DadosParaJSON find a row's own entry again by
// its column name. Rows with "" still produce their member, filled with the default of their type:
// an empty string for each such row of the boleto table. Dates there are typed tpString, so the
// field's own text is sent and not the dd-MM-yyyy form; VALOR alone is formatted as money.
struct Row {
    const char* coluna;  // the query's column, also the key; "" for none
    const char* api;
    TJSONTipoCampo tipo;
};

// The boleto body, in the order of its JSON members.
constexpr Row kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// An entry with no column or member name of its own; the key is the only text it holds.
struct KeyOnly {
    const char* chave;
    TJSONTipoCampo tipo;
};

// All of these are texts. IndexOf ignores case but not spelling, so renaming a key makes a lookup
// by the former name give -1.
constexpr KeyOnly kCedente[] = {
    {"CedenteRazaoSocial", tpString},        {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},            {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},     {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},     {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// The two closing flags are booleans; numbers such as the agency and account are typed as texts, a
// type that can keep leading zeros.
constexpr KeyOnly kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// Types are mixed here: three booleans, two integers ("Conta" and "ConvenioDensidaDeRemessa") and
// texts for the rest, so a new key needs its type chosen with care.
constexpr KeyOnly kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// The array is taken by reference so that its length is deduced: adding a row to a table needs no
// count changed elsewhere.
template <std::size_t N>
MapaDadosParaJSON columnMap(const Row (&rows)[N]) {
    MapaDadosParaJSON map;
    for (const Row& r : rows) {
        // Latin-1 reads one character per byte, which suits these ASCII names; an accented name
        // saved as UTF-8 would come out as two characters per accented letter.
        const QString coluna = QString::fromLatin1(r.coluna);
        map.Add(coluna, TDeDadosParaJSON(coluna, r.tipo, QString::fromLatin1(r.api)));
    }
    return map;
}

// Column and member name are left empty on purpose of the lookup-only use. Given to DadosParaJSON,
// such a map would write every default under the one member name "", each replacing the last.
template <std::size_t N>
MapaDadosParaJSON keyMap(const KeyOnly (&keys)[N]) {
    MapaDadosParaJSON map;
    for (const KeyOnly& k : keys)
        map.Add(QString::fromLatin1(k.chave), TDeDadosParaJSON(QString(), k.tipo, QString()));
    return map;
}

} // namespace

// The reference stays valid for the life of the program, and C++ guarantees that the static is
// built once even if threads call together. The empty key repeats in this map, so IndexOf("")
// answers 25, the position of "TituloCodDesconto", and cannot reach the later ones.
const MapaDadosParaJSON& MapaBoleto() {
    static const MapaDadosParaJSON map = columnMap(kBoleto);
    return map;
}

const MapaDadosParaJSON& MapaImpressao() {
    // With a single entry the map is filled in place, without a table. A row lacking the column
    // gives "TipoImpressao" the integer 0.
    static const MapaDadosParaJSON map = [] {
        MapaDadosParaJSON m;
        m.Add(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
              TDeDadosParaJSON(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), tpInteger, QStringLiteral("TipoImpressao")));
        return m;
    }();
    return map;
}

const MapaDadosParaJSON& MapaCedente() {
    static const MapaDadosParaJSON map = keyMap(kCedente);
    return map;
}

const MapaDadosParaJSON& MapaConta() {
    static const MapaDadosParaJSON map = keyMap(kConta);
    return map;
}

// Shared and const like the other maps: callers read the same object, and one needing changes must
// work on a copy.
const MapaDadosParaJSON& MapaConvenio() {
    static const MapaDadosParaJSON map = keyMap(kConvenio);
    return map;
}

} // namespace praxo
