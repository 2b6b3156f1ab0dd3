// The re-reading check of a payment file (ValidaArquivoPagamento): line widths by bank and
// layout, the header and trailer records, the record counts and the totals. It answers the
// messages in the order the user sees them; only a header fault stops the check early. A
// position that must hold a number and does not raises praxo::Error naming line and place.
#pragma once

#include "platform/BankFile.h"

#include <QString>
#include <QStringList>

namespace praxo::pagamento {

struct FileCheckInput {
    QStringList lines;             // the file as re-read, without line ends
    BankFileLines file;            // or its bytes: when it has lines, they are checked instead
    int banco = 0;                 // CODIGO_BANCO of the payment
    QString leiaute;               // LEIAUTE_PAGFOR of the payment's bank (exact text)
    double valorTotalArquivo = 0;  // the dialog's counters and totals
    double valorTotalPagamento = 0;
    double quantidadeTitulos = 0;
    double quantidadeGerada = 0;
    double quantidadeDetalhes = 0;  // detail records written
};

QStringList ValidaArquivoPagamento(const FileCheckInput& input);

// The width every line must have; 0 when nothing matches (every line then fails) and -1 for
// the Citibank file, whose lines are measured by their kind.
int LarguraEsperada(int banco, const QString& leiaute);

} // namespace praxo::pagamento
