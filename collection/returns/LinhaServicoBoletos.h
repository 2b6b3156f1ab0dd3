// What the processing run takes for a line of an account registered at the boleto web
// service: the service delivers the amount paid and the collection instruction, so the
// amounts are worked out from the title (its open amount and its discount), and an
// instruction already recorded on the title is refreshed instead of recorded twice.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace praxo {

class Session;

// The title's side of the amounts.
struct TituloServicoBoletos {
    double ValorAberto = 0;        // open amount
    double DescontoPercentual = 0; // the title's DESCONTO, a percentage of the open amount
    QDate DataDesconto;
    int QtdRecebimento = 0;        // receipts already recorded
};

struct ValoresServicoBoletos {
    double ValorTitulo = 0;
    double ValorPago = 0;
    double ValorDesconto = 0;
    double ValorAcrescimo = 0;
    double ValorBruto = 0;
};

// Paid above the open amount: gross the open amount, the rest surcharge. Otherwise the
// title's discount when paid by its discount date and nothing was received before, else
// the shortfall as discount; gross = paid + discount.
ValoresServicoBoletos ValoresDoPagamento(const TituloServicoBoletos& titulo, double pago, const QDate& movimento);

// The title with the accounts, settlement type, history and movement kind its receipt takes
// (the account's settlement rule for the portfolio, else the company's parameters). Raises
// when the title does not exist.
struct DadosTituloServicoBoletos {
    TituloServicoBoletos Titulo;
    QVariant ContaAcrescimo1, ContaDesconto1, CodigoTipoBaixa, CodigoHistorico, CodigoEspecieMovimento;
};
DadosTituloServicoBoletos LeTituloServicoBoletos(Session& session, qint64 titulo, qint64 conta,
                                                 const QVariant& carteira);

// Whether the instruction is already recorded on the title of the nosso número (bank's
// titles); when it is, the date of the line's title's instruction is refreshed.
bool InstrucaoJaRegistrada(Session& session, int banco, const QString& nossoNumero, int instrucao, qint64 titulo);

} // namespace praxo
