// Enumerations of the boleto model. The ordinals are part of the contract: the engine's
// remittance and return code maps bank codes to these members and back.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace praxo::boleto {

// These are unscoped enums, so all member names share the namespace and need distinct prefixes.
// One byte holds the ordinal, and a value-initialized variable is the first member, here
// tiPessoaFisica.
enum TTipoInscricao : std::uint8_t { tiPessoaFisica, tiPessoaJuridica, tiOutro };
// Sim is 0 and Nao is 1, here and in the next two enums. Compare with the member by name, since a
// plain `if (value)` would be true for adNao.
enum TAceiteDocumento : std::uint8_t { adSim, adNao };
enum TImprimeComprovanteEntrega : std::uint8_t { aSim, aNao };
enum TImprimeFichaRegistro : std::uint8_t { tSim, tNao };
enum TEmissaoBoleto : std::uint8_t { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento : std::uint8_t {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    // This catch-all sits at ordinal 25, in the middle, while tiOutro, laOutro and tmOutro close
    // their enums.
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    // The size check on the name table is written against this member, so a kind added after it
    // has to replace it there.
    edWarrant
};

// The first 14 members are remittance commands, the rest return events.
enum TTipoOcorrencia : std::uint8_t {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    // Ordinal 13 closes the remittance commands; a new command placed after it would push the
    // return events up from 14.
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    // Ordinal 70, within the 255 that the one-byte type can hold. The name table's size check
    // counts up to this member.
    toRetornoOutrasOcorrencias
};

// Member names in ordinal order, for reading and writing the model as text.
template <typename E>
std::span<const char* const> EnumMemberNames();
// These declarations keep the compiler from instantiating the primary template, which has no body,
// and must be visible before EnumName or EnumFromName is used with the type. A new enumeration
// needs one here and its definition in the source file.
template <>
std::span<const char* const> EnumMemberNames<TTipoInscricao>();
template <>
std::span<const char* const> EnumMemberNames<TAceiteDocumento>();
template <>
std::span<const char* const> EnumMemberNames<TImprimeComprovanteEntrega>();
template <>
std::span<const char* const> EnumMemberNames<TImprimeFichaRegistro>();
template <>
std::span<const char* const> EnumMemberNames<TEmissaoBoleto>();
template <>
std::span<const char* const> EnumMemberNames<TLayoutArquivo>();
template <>
std::span<const char* const> EnumMemberNames<TTipoMovimento>();
template <>
std::span<const char* const> EnumMemberNames<TEspecieDocumento>();
template <>
std::span<const char* const> EnumMemberNames<TTipoOcorrencia>();

// Uses the ordinal as an index into the name table: laCNAB400 is 1 and gives "laCNAB400". A value
// past the table, which a cast from a number can produce, gives an empty string.
template <typename E>
QString EnumName(E value) {
    const auto names = EnumMemberNames<E>();
    // The underlying type is unsigned, so one upper bound is enough. The names are plain ASCII,
    // which Latin-1 reads unchanged.
    return std::size_t(value) < names.size() ? QString::fromLatin1(names[std::size_t(value)]) : QString();
}

// Reverses EnumName by walking the table and turning the matching index into a member: "tmRetorno"
// is found at 1. The comparison is exact, case and spaces included, and a text that matches
// nothing gives nullopt rather than a default member.
template <typename E>
std::optional<E> EnumFromName(const QString& name) {
    const auto names = EnumMemberNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i])) return E(i);
    return std::nullopt;
}

} // namespace praxo::boleto
