/*
 * Turns a payment reported for a title into the amounts of a receipt, and reads from the database
 * what that calculation and the receipt need. The title read supplies the open amount, discount
 * and earlier receipts that the calculation takes; the calculation itself touches no database and
 * keeps no state. The instruction check stands apart: it answers whether an instruction is on
 * record and, if so, renews its date.
 */
#include "LinhaServicoBoletos.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"

#include <cmath>

namespace praxo {

namespace {

// Rounds to two decimals, halves away from zero, since subtracting doubles leaves stray digits:
// 100.3 - 100 gives slightly less than 0.3 and comes back as 0.3.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

QVariant valorDe(const Field& f) { return f.IsNull() ? QVariant() : f.Value(); }

} // namespace

// With 100 open and 103.50 paid, gross is 100, surcharge 3.50 and discount 0. The early return
// keeps surcharge and discount from both being filled.
ValoresServicoBoletos ValoresDoPagamento(const TituloServicoBoletos& t, double pago, const QDate& movimento) {
    ValoresServicoBoletos v;
    v.ValorTitulo = t.ValorAberto;
    v.ValorPago = pago;
    if (pago > t.ValorAberto) {
        v.ValorBruto = t.ValorAberto;
        v.ValorAcrescimo = centavos(pago - t.ValorAberto);
        return v;
    }
    // Both dates are tested because an invalid QDate sorts before valid ones: a missing movement
    // date would otherwise count as paid in time.
    const bool noPrazo = t.DataDesconto.isValid() && movimento.isValid() && movimento <= t.DataDesconto;
    // With 200 open, 5 percent and 190 paid in time, the discount is 10 and gross 200. Paid late,
    // the same 190 reaches the next branch, which takes the shortfall of 10. A payment of 0 is not
    // treated as a shortfall there.
    if (noPrazo && t.DescontoPercentual > 0 && t.QtdRecebimento == 0)
        v.ValorDesconto = centavos(t.DescontoPercentual / 100.0 * t.ValorAberto);
    else if (t.ValorAberto > pago && pago != 0)
        v.ValorDesconto = centavos(t.ValorAberto - pago);
    v.ValorBruto = centavos(pago + v.ValorDesconto);
    return v;
}

DadosTituloServicoBoletos LeTituloServicoBoletos(Session& session, qint64 titulo, qint64 conta,
                                                 const QVariant& carteira) {
    // Each coalesce falls back on its own, so a rule that gives only a settlement type still takes
    // the history from the parameters. The join to historico_bancario repeats the history's
    // coalesce, so that the movement kind belongs to the history chosen.
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto,"
        "       coalesce(t.desconto, 0) AS desconto, t.data_desconto,"
        "       (SELECT count(*) FROM praxo_fin.recebimento_titulo x"
        "         WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtd_recebimento,"
        "       p.rec_acrescimo1, p.rec_desconto1,"
        "       coalesce(cr.codigo_tipo_baixa, p.codigo_tipo_baixa) AS codigo_tipo_baixa,"
        "       coalesce(cr.codigo_historico_bancario, p.codigo_historico) AS codigo_historico,"
        "       h.codigo_especie_movimento"
        "  FROM praxo_fin.titulo_receber t"
        "  LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
        "  LEFT JOIN LATERAL pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:conta AS bigint),"
        "       t.sequencial_titulo_receber, CAST(:carteira AS numeric)) cr ON true"
        "  LEFT JOIN praxo_fin.historico_bancario h"
        "         ON h.codigo_historico_bancario = coalesce(cr.codigo_historico_bancario, p.codigo_historico)"
        " WHERE t.sequencial_titulo_receber = :titulo");
    q.ParamByName(QStringLiteral("conta"), conta);
    q.ParamByName(QStringLiteral("carteira"), carteira);
    q.ParamByName(QStringLiteral("titulo"), titulo);
    q.Open();
    // The joins are all left joins, so missing parameters or a missing rule leave Nulls in the
    // row; no row at all means the title itself is absent.
    if (q.IsEmpty())
        throw Error(QStringLiteral("Título %1 da linha não encontrado.").arg(titulo));
    DadosTituloServicoBoletos d;
    d.Titulo.ValorAberto = q.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
    d.Titulo.DescontoPercentual = q.FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    d.Titulo.DataDesconto = q.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
    d.Titulo.QtdRecebimento = q.FieldByName(QStringLiteral("QTD_RECEBIMENTO")).AsInteger();
    // These stay variants so that an account or code left Null is not mistaken for 0.
    d.ContaAcrescimo1 = valorDe(q.FieldByName(QStringLiteral("REC_ACRESCIMO1")));
    d.ContaDesconto1 = valorDe(q.FieldByName(QStringLiteral("REC_DESCONTO1")));
    d.CodigoTipoBaixa = valorDe(q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")));
    d.CodigoHistorico = valorDe(q.FieldByName(QStringLiteral("CODIGO_HISTORICO")));
    d.CodigoEspecieMovimento = valorDe(q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")));
    return d;
}

// The nosso número is compared without surrounding blanks, and among the bank's titles sharing it
// the lowest key is taken. When nothing is found, the function returns before the update and
// writes nothing.
bool InstrucaoJaRegistrada(Session& session, int banco, const QString& nossoNumero, int instrucao, qint64 titulo) {
    const QVariant existe = session.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.instrucao_titulo i"
                       " WHERE i.codigo_instrucao_cobranca = :instrucao"
                       "   AND i.sequencial_titulo_receber = (SELECT t.sequencial_titulo_receber"
                       "         FROM praxo_fin.titulo_receber t WHERE t.codigo_banco = :banco"
                       "          AND btrim(t.numero_titulo_banco) = btrim(CAST(:nosso_numero AS text))"
                       "        ORDER BY t.sequencial_titulo_receber LIMIT 1)"
                       " LIMIT 1"),
        {{QStringLiteral("instrucao"), instrucao},
         {QStringLiteral("banco"), banco},
         {QStringLiteral("nosso_numero"), nossoNumero}});
    if (existe.isNull() || !existe.isValid())
        return false;
    session.Execute(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET data = current_date"
                                   " WHERE codigo_instrucao_cobranca = :instrucao AND sequencial_titulo_receber = :titulo"),
                    {{QStringLiteral("instrucao"), instrucao}, {QStringLiteral("titulo"), titulo}});
    return true;
}

} // namespace praxo
