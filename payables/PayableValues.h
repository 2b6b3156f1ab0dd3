// Pure rules of the payable-title editor: the cleaning of a typed title number and the net
// value of a title on a given day (fine and interest after the due date, a Saturday or
// Sunday due date moved to Monday, discount or daily discount before it).
#pragma once

#include <QDate>
#include <QString>

namespace praxo {

// "$@^`~ª´º" become ".", accented vowels their plain letter; anything else (Ç, Ñ) stays.
QString LimpaNumeroTitulo(const QString& typed);

struct NetValueInput {
    bool liquidado = false;            // DATA_BAIXA set
    double valor = 0;
    double abatimento = 0;
    QDate vencimentoOriginal;          // DATA_VENCIMENTO_ORIGINAL, invalid when empty
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    QDate dataDesconto;                // invalid when empty
    bool descontoPercentual = true;    // DESC_TIPO_DESCONTO "%"
    double descontoDiario = 0;
    double taxaBoleto = 0;
};

double ValorLiquidoCalculado(const NetValueInput& in, const QDate& hoje);

} // namespace praxo
