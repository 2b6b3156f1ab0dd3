// The amounts and dates of a return line checked before the line is kept: a line that could
// move money with a negative amount, an amount far beyond its title's, or without the date
// the bank paid on is refused at import with its reason and is never settled.
#pragma once

#include <QDate>

namespace praxo {

struct ValoresLinhaRetorno {
    bool Liquida = false;          // EXECUTA_MOV_BANCARIO: the line books a receipt
    double ValorPago = 0;
    double ValorTitulo = 0;
    double ValorDesconto = 0;
    double ValorAcrescimo = 0;
    QDate DataMovimento;
    QDate DataCredito;
    QDate DataOperacao;
};

// The company's bound when it sets none: ten times the title's amount.
constexpr double kFatorLimitePagoPadrao = 10;

// Raises Error naming the value when the line may not be kept. `fatorLimite` bounds the
// paid amount as a multiple of the title's amount (when the line carries one).
void VerificaValoresLinha(const ValoresLinhaRetorno& linha, double fatorLimite);

} // namespace praxo
