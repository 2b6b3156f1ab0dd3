// The test titles of a homologation: their due dates ten days apart from a month ahead,
// amounts drawn between the fine and 50, fine and daily interest by the title rules, the
// next installment number of the test-title series, and their creation with the inclusion
// instruction and the "nosso número", all in one transaction.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace praxo {

class Dataset;
class Session;

namespace parametros {

// Due date of title i (1-based): today + 31 days + 10 × (i − 1).
QList<QDate> VencimentosHomologacao(const QDateTime& agora, int quantidade);
// The whole amounts a title may get: from the smaller to just below the larger of the fine
// (as a whole number) and 50; the number itself when both are equal. Inclusive bounds.
std::pair<int, int> FaixaValorHomologacao(double multa);
// Fine and daily interest of a test title of `valor`: "METODO_C" turns the fine into an
// amount and keeps the interest a percentage; any other method does the reverse.
double MultaHomologacao(double multa, double valor, const QString& calculoMulta);
double MoraHomologacao(double percentualMora, double valor, const QString& calculoMora);
// The installment after the highest test title's (1 when there is none).
int ProximaParcelaHomologacao(Session& session);

struct PedidoTitulos {
    int empresa = 0;              // the list's company
    QString prefixo;              // N_PREFIXO_HOMOLOG
    int quantidade = 0;
    QVariant cliente, agente, moeda;
    std::function<int(int, int)> sorteio;  // draws a whole number in [lo, hi]
};

// Creates the test titles of the parameter row (its account, kind, fine and interest) in
// one transaction; answers their keys. Any failure rolls them all back and propagates.
QList<qint64> GeraTitulosHomologacao(Session& session, const Dataset& linha, const PedidoTitulos& pedido);

} // namespace parametros
} // namespace praxo
