/*
 * Refuses a return line by raising Error at the first amount that breaks a bound, and reads from
 * the company's parameters the multiple that limits the paid amount.
 */
#include "ValoresLinhaRetorno.h"

#include "database/Session.h"
#include "platform/Errors.h"

#include <QString>

namespace praxo {

namespace {

QString dinheiro(double v) { return QString::number(v, 'f', 2); }

} // namespace

void VerificaValoresLinha(const ValoresLinhaRetorno& l, double fatorLimite) {
    const struct {
        const char* nome;
        double valor;
    } valores[] = {{"valor pago", l.ValorPago}, {"valor do título", l.ValorTitulo}};
    // The paid amount is tested first, so it is the one named when both are negative; zero passes.
    for (const auto& v : valores)
        if (v.valor < 0)
            throw Error(QStringLiteral("O %1 da linha é negativo (%2): a linha não é importada.")
                            .arg(QString::fromUtf8(v.nome), dinheiro(v.valor)));
    const double fator = fatorLimite > 0 ? fatorLimite : kFatorLimitePagoPadrao;
    // With a factor of 10, a title of 50.00 takes a payment of 500.00 and refuses 500.01; a title
    // amount of zero skips this bound.
    if (l.ValorTitulo > 0 && l.ValorPago > fator * l.ValorTitulo)
        throw Error(QStringLiteral("O valor pago %1 passa de %2 vezes o valor do título %3: a linha não é importada.")
                        .arg(dinheiro(l.ValorPago), QString::number(fator), dinheiro(l.ValorTitulo)));
}

double FatorLimitePago(Session& session, int empresa) {
    const QVariant fator = session.SelectValue(
        QStringLiteral("SELECT fator_limite_pago_retorno FROM praxo_fin.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), empresa}});
    // A missing row, a null and a factor of zero or less all give the default.
    return fator.isValid() && !fator.isNull() && fator.toDouble() > 0 ? fator.toDouble() : kFatorLimitePagoPadrao;
}

} // namespace praxo
