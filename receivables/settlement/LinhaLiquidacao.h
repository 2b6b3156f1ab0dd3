// The settlement line of one title: its gross value (the open value), its net value (the
// open value updated to the base date), two additions and two discounts with the visible
// codes of their ledger accounts, the kind and the date. The line is computed from the
// title and the company's financial parameters, and the line editor keeps gross and net
// consistent with the parts.
#pragma once

#include "Centavos.h"

#include <QDate>
#include <QString>

#include <optional>

namespace praxo::liquidacao {

// An open title as the pending list reads it for a base date.
struct TituloPendente {
    qint64 titulo = 0;
    int codigoEmpresa = 0;
    int codigoEmpresaLocal = 0;
    qint64 codigoCliente = 0;
    QString numeroTitulo;
    Centavos valorAberto = 0;
    Centavos valorAtualizado = 0;
    Centavos valorMulta = 0;
    Centavos valorMora = 0;
    int diasAtraso = 0;
    std::optional<QDate> dataDesconto;
    QString desconto;  // percentage of the gross value, as stored ("1.5000")
    Centavos abatimento = 0;
};

// The company's accounts of additions and discounts (visible codes, empty when unset) and
// what each addition and discount takes.
struct ParametrosLiquidacao {
    QString contaCa1, contaCa2, contaCd1, contaCd2;
    bool acrescimo1Multa = false, acrescimo1Mora = false;
    bool acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false;
    bool desconto2DescontoAte = false, desconto2Abatimento = false;
};

struct LinhaLiquidacao {
    qint64 titulo = 0;
    Centavos bruto = 0;
    Centavos liquido = 0;
    Centavos acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    QString contaCa1, contaCa2, contaCd1, contaCd2;  // visible codes
    int codigoTipoBaixa = 0;
    QDate data;
    QString observacao;

    Centavos Acrescimos() const { return acrescimo1 + acrescimo2; }
    Centavos Descontos() const { return desconto1 + desconto2; }
};

// The line of a title settled on dataBase with the given kind.
LinhaLiquidacao CalculaLinha(const TituloPendente& titulo, const ParametrosLiquidacao& parametros, int codigoTipoBaixa,
                             const QDate& dataBase);

// Which of gross and net the user types; the other follows from the parts.
enum class ValorDigitado { Bruto, Liquido };
void AtualizaValor(LinhaLiquidacao& linha, ValorDigitado digitado);

// The refusal of a line whose addition or discount has no account ("Falta Conta Desconto 1 !"),
// in the order addition 1, addition 2, discount 1, discount 2; empty when none.
QString ContaFaltando(const LinhaLiquidacao& linha);

} // namespace praxo::liquidacao
