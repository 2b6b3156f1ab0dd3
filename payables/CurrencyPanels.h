// Which "settled" rows the payment summary of a payable title shows besides the national
// one: the configured foreign currency, or the currencies the title was actually paid in.
#pragma once

#include <QString>

namespace praxo {

struct MoedasTitulo {
    QString cifraEstrangeira1;       // symbol of the configured first foreign currency, empty when none
    int contaMoedaInternacional = 0; // setting: 1 shows only the currencies paid in
    QString cifraPagamento1;         // first and second payment currency other than the national one
    QString cifraPagamento2;
};

struct PaineisMoeda {
    bool estrangeira1 = false, estrangeira2 = false;  // the foreign "Liquidado" rows shown
    QString rotulo1, rotulo2;                          // their captions
    QString sufixoEstrangeira;                         // appended to the foreign panel's caption
    bool emAbertoSobe = false;                         // "Em Aberto" takes the first foreign row's line
};

PaineisMoeda CalculaPaineisMoeda(const MoedasTitulo& m);

} // namespace praxo
