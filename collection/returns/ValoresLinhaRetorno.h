// The amounts of a return line checked before the line is kept: a line that could move money
// with a negative amount or an amount far beyond its title's is refused at import with its
// reason and is never settled. (A line that settles without the date the bank paid on is
// kept, as the readers of partial records need, and refused by the settlement.)
#pragma once

namespace praxo {

class Session;

struct ValoresLinhaRetorno {
    double ValorPago = 0;
    double ValorTitulo = 0;
};

// The company's bound when it sets none: ten times the title's amount.
constexpr double kFatorLimitePagoPadrao = 10;

// Raises Error naming the value when the line may not be kept. `fatorLimite` bounds the
// paid amount as a multiple of the title's amount (when the line carries one).
void VerificaValoresLinha(const ValoresLinhaRetorno& linha, double fatorLimite);

// The company's bound (parametros.fator_limite_pago_retorno), the default when it sets none.
double FatorLimitePago(Session& session, int empresa);

} // namespace praxo
