// The amounts of a line of the homologation's test return against its title, and whether
// the company's collection settings hold the line back from settling it.
#pragma once

#include <QDate>
#include <QString>

namespace praxo::parametros {

struct ValoresLinha {
    double desconto = 0;
    double acrescimo = 0;
    double bruto = 0;
};

// `aberto` the title's open amount, `pago` the line's; the title's discount percentage
// applies up to its discount date while the title has no receipt yet.
ValoresLinha CalculaValoresLinha(double aberto, double pago, const QDate& dataMovimento, const QDate& dataDesconto,
                                 double percentualDesconto, int recebimentos);

struct Retencao {
    QString tipoDesconto;   // TIPO_DESCONTO_COBRANCA
    QString tipoAcrescimo;  // TIPO_ACRESCIMO_COBRANCA
    bool movimentaBanco = false;  // EXECUTA_MOV_BANCARIO
    bool vencido = false;
};

// True when the line must not settle its title (no movement, receipt or instruction).
bool LinhaRetida(const Retencao& r, double valorTitulo, double pago, double acrescimo);

} // namespace praxo::parametros
