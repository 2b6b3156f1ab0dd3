// The file-name check and the occurrence lookups the readers call, answered from the
// library's session.
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

#include <QFileInfo>

namespace praxo {

using namespace consulta;

// Tells NomeArquivoPadraoBanco whether the name has to be checked at all: on false it accepts any
// name. Only an account with a key above zero can turn the check off.
bool TF_ArquivoRetornoDetalhe::ValidarPadraoNomeArquivo(double SeqContaCorrente) {
    // A return without an account is checked against the bank and all its accounts.
    if (SeqContaCorrente <= 0)
        return true;
    const QVariant valida = RequireSession().SelectValue(
        QStringLiteral("SELECT coalesce(valida_prefixo_ext_retorno, 0)"
                       "  FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :seq_conta"),
        {{QStringLiteral("seq_conta"), chave(SeqContaCorrente)}});
    // An account that is not found keeps the check on. For one that is found, any setting other
    // than 1 turns it off, and so does a null, which the coalesce reads as 0.
    return !valida.isValid() || valida.isNull() || valida.toInt() == 1;
}

// The name passes when either half of the UNION finds a row: the bank's own prefix and extension,
// or those of one of its accounts. With an account in the header, the second half looks at that
// account only; with key 0 the CASE compares the column with itself and lets in every account of
// the bank.
bool TF_ArquivoRetornoDetalhe::NomeArquivoPadraoBanco(double CodigoBanco, const QString& NomeArquivo) {
    const double seqConta = numero(ValorCabecalho(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")));
    if (!ValidarPadraoNomeArquivo(seqConta))
        return true;
    const QString arquivo = QFileInfo(NomeArquivo).fileName().toUpper();
    // The suffix is what follows the last dot: "cb.0105.ret" gives the name "CB.0105.RET" and the
    // extension "RET". A name without a dot gives an empty extension, bound as null below.
    const QString extensao = QFileInfo(NomeArquivo.trimmed()).suffix().toUpper().left(10);
    // A null prefix matches every name; a null extension never matches. LIKE keeps no
    // escape character, so a stored "%" or "_" acts as a wildcard and nothing else does.
    const QVariant achou = RequireSession().SelectValue(
        QStringLiteral(
            "SELECT 1"
            "  FROM praxo_fin.banco b"
            " WHERE CAST(:arquivo AS text) LIKE (upper(coalesce(b.prefixo_retorno, '')) || '%') ESCAPE ''"
            "   AND CAST(:extensao AS text) = upper(b.extensao_retorno)"
            "   AND b.codigo_banco = CAST(:banco AS integer)"
            " UNION ALL "
            "SELECT 1"
            "  FROM praxo_fin.conta_corrente c"
            "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
            " WHERE CAST(:arquivo AS text) LIKE (upper(coalesce(c.prefixo_retorno, '')) || '%') ESCAPE ''"
            "   AND CAST(:extensao AS text) = upper(c.extensao_retorno)"
            "   AND a.codigo_banco = CAST(:banco AS integer)"
            "   AND c.sequencial_conta_corrente = CASE WHEN coalesce(CAST(:seq_conta AS bigint), 0) = 0"
            "                                          THEN c.sequencial_conta_corrente"
            "                                          ELSE CAST(:seq_conta AS bigint) END"
            " LIMIT 1"),
        {{QStringLiteral("arquivo"), arquivo},
         {QStringLiteral("extensao"), extensao.isEmpty() ? QVariant() : QVariant(extensao)},
         {QStringLiteral("banco"), chave(CodigoBanco)},
         {QStringLiteral("seq_conta"), chave(seqConta)}});
    return achou.isValid() && !achou.isNull();
}

// ---- Instructions ---------------------------------------------------------------------------

namespace {

// A small lookup asked once per reading: the answer is kept in the reading's memo.
template <typename Mapa, typename Chave, typename Consulta>
auto memorizado(Mapa* memo, const Chave& chave, Consulta consulta) {
    // With no reading there is no memo, and each call asks the database again. The return type is
    // deduced, so the lambda must return exactly the map's value type.
    if (!memo)
        return consulta();
    if (auto it = memo->find(chave); it != memo->end())
        return it->second;
    auto valor = consulta();
    // Kept whatever it is, so a -1, 0 or empty answer is not asked for again in the same reading.
    // A query that throws stores nothing.
    memo->emplace(chave, valor);
    return valor;
}

} // namespace

int TF_ArquivoRetornoDetalhe::BuscaInstrucaoBanco(int InstrucaoRecebida, int Banco) {
    LeituraRetorno* l = Leitura();
    return memorizado(l ? &l->instrucoes : nullptr, std::make_pair(Banco, InstrucaoRecebida), [&] {
        const QVariant v = RequireSession().SelectValue(
            QStringLiteral("SELECT pkg_instrucao_cobranca.troca_instrucao_cobranca("
                           "CAST(:banco AS integer), CAST(:instrucao AS integer), 'RET') AS instrucao_retorno"),
            {{QStringLiteral("banco"), Banco}, {QStringLiteral("instrucao"), InstrucaoRecebida}});
        // The two cases stay apart: -1 when no value comes back, 0 when the function answers null.
        if (!v.isValid())
            return -1;
        return v.isNull() ? 0 : v.toInt();
    });
}

int TF_ArquivoRetornoDetalhe::BuscaInstrucaoBancoLiquida(int InstrucaoRecebida, int Banco) {
    // Codes of zero or below are answered without touching the memo or the database.
    if (InstrucaoRecebida <= 0 || Banco <= 0)
        return 0;
    LeituraRetorno* l = Leitura();
    return memorizado(l ? &l->instrucoesLiquida : nullptr, std::make_pair(Banco, InstrucaoRecebida), [&] {
        // Only instructions whose gera_remessa is 0 or null count. When several rows share the
        // bank and code, the lowest id_instrucao_banco decides, which keeps the answer stable.
        const QVariant v = RequireSession().SelectValue(
            QStringLiteral("SELECT coalesce(ib.liquida_titulo, 0)"
                           "  FROM praxo_fin.instrucao_cobranca ic"
                           "  JOIN praxo_fin.instrucao_banco ib ON ib.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca"
                           " WHERE coalesce(ic.gera_remessa, 0) = 0"
                           "   AND ib.codigo_banco = CAST(:banco AS integer)"
                           "   AND ib.codigo_instrucao = CAST(:instrucao AS integer)"
                           " ORDER BY ib.id_instrucao_banco LIMIT 1"),
            {{QStringLiteral("banco"), Banco}, {QStringLiteral("instrucao"), InstrucaoRecebida}});
        // No matching row reads as 0, the same as a row whose liquida_titulo is 0 or null.
        return v.isValid() && !v.isNull() ? v.toInt() : 0;
    });
}

QString TF_ArquivoRetornoDetalhe::DescricaoInstrucaoCobranca(int codigoInstrucao) {
    LeituraRetorno* l = Leitura();
    return memorizado(l ? &l->descricoes : nullptr, codigoInstrucao, [&] {
        const QVariant v = RequireSession().SelectValue(
            QStringLiteral("SELECT descricao FROM praxo_fin.instrucao_cobranca"
                           " WHERE codigo_instrucao_cobranca = CAST(:codigo AS integer)"),
            {{QStringLiteral("codigo"), codigoInstrucao}});
        // An unknown code and a null description both give an empty string.
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    });
}

} // namespace praxo
