/*
 * Works out how a return line settles a title that was negotiated in a bordero. It first decides
 * from the returned instruction whether the title goes back to the portfolio; a line that books no
 * receipt ends there with its own settlement type. For a receipt it then finds the type through
 * the bordero's bank or factoring company, and from that type and the title's state decides
 * whether an invoice receipt is recorded. A bordero that is missing or gives no type stops the
 * line with an Error.
 */
#include "BorderoLinha.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {

namespace {

// Settlement type of a title in a bordero: the account's for a bordero negotiated with a
// bank, the factoring's (else the company's) for one sold to a factoring company.
int tipoBaixaBordero(Session& session, qint64 bordero, int empresa, qint64 titulo, qint64 contaOriginal,
                     const QVariant& carteiraBanco, const QString& carteiraTitulo) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT b.codigo_factoring, f.razao_social, b.codigo_banco, bc.nome"
        "  FROM praxo_fin.bordero b"
        "  LEFT JOIN praxo_fin.factoring f ON f.codigo_factoring = b.codigo_factoring"
        "  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = b.codigo_banco"
        " WHERE b.sequencial_bordero = :bordero");
    q.ParamByName(QStringLiteral("bordero"), bordero);
    q.Open();
    // The joins to factoring and bank are outer joins, so an empty result means that the bordero
    // itself does not exist, not that its bank or factoring company is unknown.
    if (q.IsEmpty())
        throw Error(QStringLiteral("O borderô %1 do título %2 não foi encontrado.").arg(bordero).arg(titulo));
    const Field& factoring = q.FieldByName(QStringLiteral("CODIGO_FACTORING"));
    const Field& banco = q.FieldByName(QStringLiteral("CODIGO_BANCO"));
    // The bank counts only when there is no factoring company; a bordero with both codes goes to
    // the factoring branch below.
    if (factoring.IsNull() && !banco.IsNull()) {
        const QVariant tipo = session.SelectValue(
            QStringLiteral("SELECT codigo_tipo_baixa FROM pkg_conta_corrente.ppl_conta_corrente_retorno("
                           "CAST(:conta AS bigint), CAST(:titulo AS bigint), CAST(:carteira AS numeric))"),
            {{QStringLiteral("conta"), contaOriginal},
             {QStringLiteral("titulo"), titulo},
             {QStringLiteral("carteira"), carteiraBanco}});
        // Null and 0 both mean that no type is configured, and lead to the error instead of
        // settling the line with type 0.
        if (tipo.isValid() && !tipo.isNull() && tipo.toInt() != 0)
            return tipo.toInt();
        throw Error(QStringLiteral(" Da empresa %1  está vinculado a um Borderô negociado com o Banco %2 - %3, Carteira %4,"
                                   "  e não foi encontrado Tipo de Baixa configurada nos Parametros de Cobrança para a "
                                   "conta do Título! Por favor, verifique!")
                        .arg(empresa)
                        .arg(banco.AsInteger())
                        .arg(q.FieldByName(QStringLiteral("NOME")).AsString(), carteiraTitulo));
    }
    if (!factoring.IsNull()) {
        // The factoring's row with the lowest id comes first, then the company's parameter, then
        // 0. The fallback works on null: a row that stores 0 ends the search, and the 0 raises the
        // error below.
        const QVariant tipo = session.SelectValue(
            QStringLiteral("SELECT coalesce((SELECT d.tipo_baixa FROM praxo_fin.desconto_duplicata_factoring d"
                           "                  WHERE d.codigo_empresa = :empresa AND d.codigo_factoring = :factoring"
                           "                  ORDER BY d.id_desconto_duplicata_factoring LIMIT 1),"
                           "                (SELECT p.tipo_baixa_desconto_duplicata FROM praxo_fin.parametros p"
                           "                  WHERE p.codigo_empresa = :empresa), 0)"),
            {{QStringLiteral("empresa"), empresa}, {QStringLiteral("factoring"), factoring.AsInteger()}});
        if (tipo.toInt() != 0)
            return tipo.toInt();
        throw Error(QStringLiteral(" Da empresa %1 está vinculado a um Borderô  negociado com a Factoring %2 - %3 , e não "
                                   "foi encontrado Tipo de Baixa configurada nos Parametros Financeiro, aba "
                                   "\"Negociação Desconto Títulos\"! Por favor, verifique!")
                        .arg(empresa)
                        .arg(factoring.AsInteger())
                        .arg(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()));
    }
    throw Error(QStringLiteral("O borderô %1 do título %2 não tem banco nem factoring: não há tipo de baixa para a linha.")
                    .arg(bordero)
                    .arg(titulo));
}

} // namespace

BaixaBordero BaixaDoBordero(Session& session, const LinhaBordero& l) {
    BaixaBordero b;
    b.TipoBaixa = l.TipoBaixa;
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT coalesce(ib.retorna_tit_carteira_cobranca, 0) AS v, ib.tipo_cobranca1, ib.tipo_cobranca2"
        "  FROM praxo_fin.instrucao_banco ib WHERE ib.codigo_instrucao_cobranca = :instrucao"
        " ORDER BY ib.id_instrucao_banco LIMIT 1");
    q.ParamByName(QStringLiteral("instrucao"), l.InstrucaoRetornada);
    q.Open();
    // Stays 0 when the instruction has no row, so an unknown instruction does not send the title
    // back.
    int retorna = 0;
    if (!q.IsEmpty()) {
        retorna = q.FieldByName(QStringLiteral("V")).AsInteger();
        const Field& t1 = q.FieldByName(QStringLiteral("TIPO_COBRANCA1"));
        const Field& t2 = q.FieldByName(QStringLiteral("TIPO_COBRANCA2"));
        // A collection kind left null in the instruction accepts any title, while a filled one
        // must equal the line's. With kind 1 set to 2 and a line of kind 3, the 1 just read
        // becomes 0.
        if (retorna == 1 && ((!t1.IsNull() && t1.AsInteger() != l.TipoCobranca1) ||
                             (!t2.IsNull() && t2.AsInteger() != l.TipoCobranca2)))
            retorna = 0;
    }
    b.RetornaCarteira = retorna;
    // Leaving before the bordero is read means that a line without a receipt cannot fail for lack
    // of a settlement type.
    if (!l.Recebe)
        return b;
    b.TipoBaixa = tipoBaixaBordero(session, l.Bordero, l.Empresa, l.Titulo, l.ContaOriginal, l.CarteiraBanco,
                                   l.CarteiraTitulo);
    const QVariant retornado = session.SelectValue(
        QStringLiteral("SELECT coalesce(retornado_carteira_cobranca, 0) FROM praxo_fin.titulo_receber"
                       " WHERE sequencial_titulo_receber = :titulo"),
        {{QStringLiteral("titulo"), l.Titulo}});
    // Counts on the type just found, not on the line's own, so it has to come after the call
    // above.
    const QVariant negociacao = session.SelectValue(
        QStringLiteral("SELECT count(*) FROM praxo_fin.tipo_baixa WHERE codigo_tipo_baixa = :tipo AND tipo = 'N'"),
        {{QStringLiteral("tipo"), b.TipoBaixa}});
    // A title already marked as returned to the portfolio gives 0 whatever its type; otherwise a
    // type of kind 'N' gives 1 and another gives 0. A null flag converts to 0, the same as not
    // returned.
    b.RecebimentoFatura = retornado.toInt() == 1 ? 0 : (negociacao.toInt() > 0 ? 1 : 0);
    return b;
}

} // namespace praxo
