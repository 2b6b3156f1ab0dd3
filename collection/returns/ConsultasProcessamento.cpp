// Lookups the processing run uses: whether a title went back to the collection portfolio,
// whether an instruction sends it back, and the settlement type of a negotiated bordero.
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

namespace praxo {

using namespace consulta;

// Answers 0 both for a title that does not exist and for one whose flag is null, so a caller
// cannot tell the two apart.
int TF_ArquivoRetornoDetalhe::RetornadoCartCobranca(double ASequencial) {
    const QVariant v = RequireSession().SelectValue(
        QStringLiteral("SELECT coalesce(retornado_carteira_cobranca, 0) FROM praxo_fin.titulo_receber"
                       " WHERE sequencial_titulo_receber = CAST(:chave AS bigint)"),
        {{QStringLiteral("chave"), chave(ASequencial)}});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// The row with the lowest id decides for the instruction's code; no row gives 0. With the flag at
// 1, tipo_cobranca1 3 and tipo_cobranca2 null, a title of types 3 and 7 gets 1 and one of types 4
// and 7 gets 0.
int TF_ArquivoRetornoDetalhe::RetornaTitCartCobranca(double ACod, double ATipoCobranca1, double ATipoCobranca2) {
    Query q(RequireSession());
    q.SQL = QStringLiteral(
        "SELECT coalesce(retorna_tit_carteira_cobranca, 0) AS v, tipo_cobranca1, tipo_cobranca2"
        "  FROM praxo_fin.instrucao_banco WHERE codigo_instrucao_cobranca = CAST(:codigo AS integer)"
        " ORDER BY id_instrucao_banco LIMIT 1");
    q.ParamByName(QStringLiteral("codigo"), chave(ACod));
    q.Open();
    if (q.IsEmpty())
        return 0;
    const int v = q.FieldByName(QStringLiteral("V")).AsInteger();
    // A flag other than 1 goes back as stored, without looking at the collection types.
    if (v != 1)
        return v;
    const Field& t1 = q.FieldByName(QStringLiteral("TIPO_COBRANCA1"));
    const Field& t2 = q.FieldByName(QStringLiteral("TIPO_COBRANCA2"));
    // A null type in the row sets no condition; a filled one must equal the title's.
    if (!t1.IsNull() && t1.AsFloat() != ATipoCobranca1)
        return 0;
    if (!t2.IsNull() && t2.AsFloat() != ATipoCobranca2)
        return 0;
    return 1;
}

// The title and the account are rounded to whole keys by chave, while the carteira is cast to
// numeric. A missing row or a null type comes back as 0.
double TF_ArquivoRetornoDetalhe::BuscaCodigoTipoBaixa(double titulo, double conta, double carteiraBanco) {
    const QVariant v = RequireSession().SelectValue(
        QStringLiteral("SELECT codigo_tipo_baixa"
                       "  FROM pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:conta AS bigint),"
                       "       CAST(:titulo AS bigint), CAST(:carteira AS numeric))"),
        {{QStringLiteral("conta"), chave(conta)},
         {QStringLiteral("titulo"), chave(titulo)},
         {QStringLiteral("carteira"), NumeroCurto(carteiraBanco)}});
    return numero(v);
}

} // namespace praxo
