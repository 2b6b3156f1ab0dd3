/*
 * Works out one settlement line from a pending title, in whole cents, and keeps its gross and net
 * amounts in step after an edit. Parameters decide which of the two addition and two discount
 * slots receives each charge or reduction. A last check finds amounts that have no account to be
 * posted to.
 */
#include "LinhaLiquidacao.h"

namespace praxo::liquidacao {

LinhaLiquidacao CalculaLinha(const TituloPendente& t, const ParametrosLiquidacao& p, int codigoTipoBaixa,
                             const QDate& dataBase) {
    LinhaLiquidacao l;
    l.titulo = t.titulo;
    l.liquido = t.valorAtualizado;  // the database's updated value, not the sum of the parts
    l.bruto = t.valorAberto;
    l.contaCa1 = p.contaCa1;
    l.contaCa2 = p.contaCa2;
    l.contaCd1 = p.contaCd1;
    l.contaCd2 = p.contaCd2;
    // Penalty and interest count only for overdue titles; a charge enabled for both slots is added
    // to both.
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa) l.acrescimo1 += t.valorMulta;
        if (p.acrescimo1Mora) l.acrescimo1 += t.valorMora;
        if (p.acrescimo2Multa) l.acrescimo2 += t.valorMulta;
        if (p.acrescimo2Mora) l.acrescimo2 += t.valorMora;
    }
    // The early-payment discount holds up to its date, that day included; no date, none.
    if (t.dataDesconto && dataBase <= *t.dataDesconto) {
        // The percentage applies to the open amount, without late charges: 10000 cents at "2.0000"
        // give 200.
        const Centavos desconto = Percentual(l.bruto, t.desconto, QStringLiteral("DESCONTO"));
        if (p.desconto1DescontoAte) l.desconto1 += desconto;
        if (p.desconto2DescontoAte) l.desconto2 += desconto;
    }
    if (p.desconto1Abatimento) l.desconto1 += t.abatimento;
    if (p.desconto2Abatimento) l.desconto2 += t.abatimento;
    l.codigoTipoBaixa = codigoTipoBaixa;
    l.data = dataBase;
    return l;
}

// The typed side stays and the other is derived: gross 10000, addition 200 and discount 500 give
// net 9700, and typing 9700 gives back 10000.
void AtualizaValor(LinhaLiquidacao& l, ValorDigitado digitado) {
    if (digitado == ValorDigitado::Bruto)
        l.liquido = l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
    else
        l.bruto = l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2;
}

QString ContaFaltando(const LinhaLiquidacao& l) {
    const struct {
        Centavos valor;
        const QString& conta;
        const char* mensagem;
    } casos[] = {
        {l.acrescimo1, l.contaCa1, "Falta Conta Acréscimo 1 !"},
        {l.acrescimo2, l.contaCa2, "Falta Conta Acréscimo 2 !"},
        {l.desconto1, l.contaCd1, "Falta Conta Desconto 1 !"},
        {l.desconto2, l.contaCd2, "Falta Conta Desconto 2 !"},
    };
    // Reports the first gap in slot order; a zero amount needs no account, and a blank one counts
    // as absent.
    for (const auto& c : casos)
        if (c.valor > 0 && c.conta.trimmed().isEmpty())
            return QString::fromUtf8(c.mensagem);
    return {};
}

} // namespace praxo::liquidacao
