#include "RegraLiquidacao.h"

namespace praxo {

namespace {

bool igual(const QString& codigo, const char* valor) {
    return codigo.compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

// The company does not accept the line's discount or surcharge: the title stays open.
bool retido(const LinhaParaLiquidar& l, const ParametrosCobranca& p) {
    if (l.ExecutaMovBancario != 1)
        return false;
    if (igual(p.TipoDesconto, "N") && l.ValorTitulo > l.ValorPago)
        return true;
    if (igual(p.TipoAcrescimo, "N") && l.ValorAcrescimo > 0 && l.Vencido == 0)
        return true;
    return igual(p.TipoAcrescimo, "T") && l.ValorAcrescimo > 0;
}

} // namespace

Liquidacao DecideLiquidacao(const LinhaParaLiquidar& l, const ParametrosCobranca& p) {
    Liquidacao r;
    // The parameter codes are compared exactly here, as the parameter screen stores them.
    const bool descontoParcial = p.TipoDesconto == QLatin1String("P") && l.ValorDesconto > 0;
    if (retido(l, p)) {
        r.Retido = true;
        r.Motivo = l.ValorAcrescimo > 0 ? QStringLiteral("Titulo com acréscimo") : QStringLiteral("Titulo com desconto");
    } else {
        r.InsereInstrucao = l.ExecutaRetInstrucao;
        r.InsereRecebimento = l.ExecutaMovBancario;
        r.InsereInstrucaoAbatimento = p.TipoDesconto == QLatin1String("I") ? 1 : 0;
        if (descontoParcial) {
            r.LiquidacaoParcial = 1;
            r.Motivo = QStringLiteral("Liquidação Parcial");
        }
    }
    r.Liquidado = descontoParcial ? 0 : (r.InsereRecebimento == 1 ? 1 : 0);
    if (r.InsereRecebimento != 1)
        return r;

    if (l.RetornoDataBaixa != QLatin1String("C")) {
        r.DataCredito = l.DataMovimento;
    } else {
        r.DataCredito = l.DataCredito;
        r.DataOperacao = l.DataOperacao;
    }
    r.ValorBruto = l.ValorBruto;
    if (!l.ValorLiquidarRetorno.isEmpty() && l.ValorLiquidarRetorno != QLatin1String("P")) {
        // The account settles by the title's open amount, whatever the file says.
        r.ValorPago = l.ValorAberto;
    } else {
        r.ValorPago = l.ValorPago;
        r.ValorDesconto = l.ValorDesconto;
        r.ValorAcrescimo = l.ValorAcrescimo;
    }
    return r;
}

} // namespace praxo
