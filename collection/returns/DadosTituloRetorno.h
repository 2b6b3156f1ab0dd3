// What the return form reads about a line's title and account before filling the line
// (BuscaDadosTitulo), and the settlement amounts it works out from the paid amount.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace praxo {

struct DadosTituloRetorno {
    bool encontrado = false;   // the lookup returned a row (title, or the account alone)

    // Title part; titulo is Null when only the account was found.
    QVariant titulo;
    QVariant codigoEmpresa;
    QString numeroTitulo;
    QString nossoNumero = QStringLiteral(".");   // "." when the title has no bank number
    double valor = 0;                             // open value
    QDate dataDesconto;
    double desconto = 0;                          // discount percentage
    QDate dataVencimento;
    int qtdRecebimento = 0;
    QVariant codigoEspecieMovimento;
    QVariant codigoHistorico;
    QVariant codigoTipoBaixa;
    QVariant contaAcrescimo1;
    QVariant contaDesconto1;
    QString tipoDescontoCobranca;
    QVariant instrucaoAbatimentoCobranca;
    QVariant carteiraEspCobranca;
    double valorAberto = 0;

    // Account part; conta is Null when the account does not exist.
    QVariant conta;
    QString numeroConta;
    QString digitoConta;
    QString codigoAgencia;
    QString digitoAgencia;
    QString valorLiquidarRetorno = QStringLiteral("P");
};

struct ValoresRecebimento {
    double acrescimo = 0;
    double desconto = 0;
    double bruto = 0;
};

// Surcharge, discount and gross amount of a payment of `pago` on a title whose open value
// is `aberto`. A discount percentage counts only up to the discount date (an empty date is
// the earliest of all) and only while the title has no receipt yet. Amounts in cents.
ValoresRecebimento CalculaValoresRecebimento(double aberto, double pago, const QDate& dataMovimento,
                                             const QDate& dataDesconto, double percentualDesconto,
                                             int qtdRecebimento);

// Rounds an amount to cents.
double ArredondaCentavos(double valor);

// A key or code written in the shortest decimal form (123, not 123.0).
QString NumeroCurto(double valor);

} // namespace praxo
