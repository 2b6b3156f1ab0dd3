// What the processing run does with one return line, decided from the line and the
// company's collection parameters before anything is written: whether the title is held
// (a discount or surcharge the company does not accept), whether a receipt, an instruction
// or an abatement is recorded, and with which amounts and dates. Every value comes from
// this line alone.
#pragma once

#include <QDate>
#include <QString>

namespace praxo {

struct ParametrosCobranca {
    QString TipoDesconto;    // TIPO_DESCONTO_COBRANCA: N, D, I, P
    QString TipoAcrescimo;   // TIPO_ACRESCIMO_COBRANCA: T, N, A
    int InstrucaoAbatimento = 0;
};

struct LinhaParaLiquidar {
    int ExecutaMovBancario = 0;
    int ExecutaRetInstrucao = 0;
    int Vencido = 0;
    double ValorTitulo = 0;
    double ValorPago = 0;
    double ValorAcrescimo = 0;
    double ValorDesconto = 0;
    double ValorBruto = 0;
    double ValorAberto = 0;
    QString ValorLiquidarRetorno;   // the account's: "P" (or empty) the file's amounts
    QString RetornoDataBaixa;       // the account's: "C" the credit date
    QDate DataMovimento;
    QDate DataCredito;
    QDate DataOperacao;
};

struct Liquidacao {
    bool Retido = false;            // the title is held: nothing but the line's situation
    int InsereInstrucao = 0;
    int InsereRecebimento = 0;
    int InsereInstrucaoAbatimento = 0;
    int LiquidacaoParcial = 0;
    int Liquidado = 0;              // the log item's LIQUIDADO
    QString Motivo;                 // the log item's MOTIVO
    double ValorBruto = 0;
    double ValorPago = 0;
    double ValorDesconto = 0;
    double ValorAcrescimo = 0;
    QDate DataCredito;
    QDate DataOperacao;
};

Liquidacao DecideLiquidacao(const LinhaParaLiquidar& linha, const ParametrosCobranca& parametros);

} // namespace praxo
