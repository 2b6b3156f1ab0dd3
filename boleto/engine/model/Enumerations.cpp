/*
 * Holds one table of member names for each enumeration of the model and hands it out through that
 * enumeration's specialization of EnumMemberNames. The link between a name and its member is
 * position alone: entry n is the text of ordinal n, which EnumName looks up by index and
 * EnumFromName finds by comparing. A new, moved or renamed member therefore has to be changed here
 * and in the enum together. The tables have static storage, so the spans handed out stay valid for
 * the whole run.
 */
#include "Enumerations.h"

namespace praxo::boleto {
namespace {

// Three names for ordinals 0 to 2; for a value of 3 or more EnumName finds no entry and gives an
// empty string.
constexpr const char* tipoInscricao[] = {"tiPessoaFisica", "tiPessoaJuridica", "tiOutro"};
constexpr const char* aceiteDocumento[] = {"adSim", "adNao"};
// These names differ from the other yes and no tables by their prefix alone, so a text read as the
// wrong enumeration finds no member: "adSim" is not "aSim".
constexpr const char* imprimeComprovanteEntrega[] = {"aSim", "aNao"};
// Yes comes before no, as in the enum. Swapping the two would still compile and turn every name
// read or written into its opposite.
constexpr const char* imprimeFichaRegistro[] = {"tSim", "tNao"};
// Four names for ordinals 0 to 3: ebBancoReemite has ordinal 2 and so takes the third entry.
constexpr const char* emissaoBoleto[] = {"ebBancoEmite", "ebClienteEmite", "ebBancoReemite", "ebBancoNaoReemite"};
// The catch-all laOutro is a name like the others: an unknown text does not turn into laOutro but
// gives no value in EnumFromName.
constexpr const char* layoutArquivo[] = {"laCNAB240", "laCNAB400", "laOutro"};
// The test variants are entries of their own, and as names are compared whole, "tmRemessaTeste" is
// not taken for "tmRemessa".
constexpr const char* tipoMovimento[] = {"tmRemessa", "tmRetorno", "tmRemessaTeste", "tmRetornoTeste", "tmOutro"};

// 31 entries, from edAluguel at 0 to edWarrant at 30. A new kind slipped in at its alphabetical
// place would renumber those behind it: one added before edRecibo moves that from 27 to 28. Names
// are matched letter by letter, so changing a spelling here stops text written with the old one
// from being read.
constexpr const char* especieDocumento[] = {"edAluguel",
                                            "edApoliceSeguro",
                                            "edCheque",
                                            "edContrato",
                                            "edContribuicaoConfederativa",
                                            "edCosseguros",
                                            "edDividaAtivaEstado",
                                            "edDividaAtivaMunicipio",
                                            "edDividaAtivaUniao",
                                            "edDuplicataMercantil",
                                            "edDuplicataMercantialIndicacao",
                                            "edDuplicataRural",
                                            "edDuplicataServico",
                                            "edDuplicataServicoIndicacao",
                                            "edFatura",
                                            "edLetraCambio",
                                            "edMensalidadeEscolar",
                                            "edNotaCreditoComercial",
                                            "edNotaCreditoExportacao",
                                            "edNotaCreditoIndustrial",
                                            "edNotaCreditoRural",
                                            "edNotaDebito",
                                            "edNotaPromissoria",
                                            "edNotaPromissoriaRural",
                                            "edNotaSeguro",
                                            "edOutros",
                                            "edParcelaConsorcio",
                                            "edRecibo",
                                            "edTriplicataMercantil",
                                            "edTriplicataServico",
                                            "edWarrant"};

// 71 entries: remittance commands at 0 to 13, return events at 14 to 70. Some names begin with
// another whole name, such as toRetornoLiquidadoEmCartorio at 18 after toRetornoLiquidado at 17,
// so a search by prefix would not tell them apart.
constexpr const char* tipoOcorrencia[] = {"toRemessaRegistrar",
                                          "toRemessaBaixar",
                                          "toRemessaDebitarEmConta",
                                          "toRemessaConcederAbatimento",
                                          "toRemessaCancelarAbatimento",
                                          "toRemessaConcederDesconto",
                                          "toRemessaCancelarDesconto",
                                          "toRemessaAlterarVencimento",
                                          "toRemessaProtestar",
                                          "toRemessaCancelarInstrucaoProtesto",
                                          "toRemessaDispensarJuros",
                                          "toRemessaAlterarNomeEnderecoSacado",
                                          "toRemessaAlterarNumeroControle",
                                          "toRemessaOutrasOcorrencias",
                                          "toRetornoRegistroConfirmado",
                                          "toRetornoRegistroRecusado",
                                          "toRetornoComandoRecusado",
                                          "toRetornoLiquidado",
                                          "toRetornoLiquidadoEmCartorio",
                                          "toRetornoLiquidadoParcialmente",
                                          "toRetornoLiquidadoSaldoRestante",
                                          "toRetornoLiquidadoSemRegistro",
                                          "toRetornoLiquidadoPorConta",
                                          "toRetornoBaixaSolicitada",
                                          "toRetornoBaixado",
                                          "toRetornoBaixadoPorDevolucao",
                                          "toRetornoBaixadoFrancoPagamento",
                                          "toRetornoBaixaPorProtesto",
                                          "toRetornoRecebimentoInstrucaoBaixar",
                                          "toRetornoBaixaOuLiquidacaoEstornada",
                                          "toRetornoTituloEmSer",
                                          "toRetornoRecebimentoInstrucaoConcederAbatimento",
                                          "toRetornoAbatimentoConcedido",
                                          "toRetornoRecebimentoInstrucaoCancelarAbatimento",
                                          "toRetornoAbatimentoCancelado",
                                          "toRetornoRecebimentoInstrucaoConcederDesconto",
                                          "toRetornoDescontoConcedido",
                                          "toRetornoRecebimentoInstrucaoCancelarDesconto",
                                          "toRetornoDescontoCancelado",
                                          "toRetornoRecebimentoInstrucaoAlterarDados",
                                          "toRetornoDadosAlterados",
                                          "toRetornoRecebimentoInstrucaoAlterarVencimento",
                                          "toRetornoVencimentoAlterado",
                                          "toRetornoAlteracaoDadosNovaEntrada",
                                          "toRetornoAlteracaoDadosBaixa",
                                          "toRetornoRecebimentoInstrucaoProtestar",
                                          "toRetornoProtestado",
                                          "toRetornoRecebimentoInstrucaoSustarProtesto",
                                          "toRetornoProtestoSustado",
                                          "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente",
                                          "toRetornoDebitoEmConta",
                                          "toRetornoRecebimentoInstrucaoAlterarNomeSacado",
                                          "toRetornoNomeSacadoAlterado",
                                          "toRetornoRecebimentoInstrucaoAlterarEnderecoSacado",
                                          "toRetornoEnderecoSacadoAlterado",
                                          "toRetornoEncaminhadoACartorio",
                                          "toRetornoRetiradoDeCartorio",
                                          "toRetornoRecebimentoInstrucaoDispensarJuros",
                                          "toRetornoJurosDispensados",
                                          "toRetornoManutencaoTituloVencido",
                                          "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
                                          "toRetornoTipoCobrancaAlterado",
                                          "toRetornoDespesasProtesto",
                                          "toRetornoDespesasSustacaoProtesto",
                                          "toRetornoDebitoCustasAntecipadas",
                                          "toRetornoCustasCartorioDistribuidor",
                                          "toRetornoCustasEdital",
                                          "toRetornoProtestoOuSustacaoEstornado",
                                          "toRetornoDebitoTarifas",
                                          "toRetornoAcertoDepositaria",
                                          "toRetornoOutrasOcorrencias"};

// Stops the build when a name is missing or extra: edWarrant is 30, so the table must have 31
// entries. Only the count is compared; the order has to be checked by eye.
static_assert(std::size(especieDocumento) == edWarrant + 1);
// The same guard with 71 entries against 70 + 1. The seven short tables have none and rely on
// being edited together with their enum.
static_assert(std::size(tipoOcorrencia) == toRetornoOutrasOcorrencias + 1);

} // namespace

// A full specialization is an ordinary function with one definition in the program, so it lives in
// a source file; in a header it would have to be inline.
template <>
std::span<const char* const> EnumMemberNames<TTipoInscricao>() {
    // The span takes its length from the array type, so a table that grows needs no count changed
    // here.
    return tipoInscricao;
}
template <>
std::span<const char* const> EnumMemberNames<TAceiteDocumento>() {
    return aceiteDocumento;
}
template <>
std::span<const char* const> EnumMemberNames<TImprimeComprovanteEntrega>() {
    return imprimeComprovanteEntrega;
}
template <>
std::span<const char* const> EnumMemberNames<TImprimeFichaRegistro>() {
    return imprimeFichaRegistro;
}
template <>
std::span<const char* const> EnumMemberNames<TEmissaoBoleto>() {
    return emissaoBoleto;
}
template <>
std::span<const char* const> EnumMemberNames<TLayoutArquivo>() {
    return layoutArquivo;
}
template <>
std::span<const char* const> EnumMemberNames<TTipoMovimento>() {
    return tipoMovimento;
}
template <>
std::span<const char* const> EnumMemberNames<TEspecieDocumento>() {
    return especieDocumento;
}
template <>
std::span<const char* const> EnumMemberNames<TTipoOcorrencia>() {
    // The span's size is the bound EnumName tests: a value of 71 or above is past the end and
    // yields an empty string.
    return tipoOcorrencia;
}

} // namespace praxo::boleto
