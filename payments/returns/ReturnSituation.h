// The situation of a return row from what its codes say and the dates the line carries. A
// refusal needs no date: the bank refuses what it never paid. A schedule is confirmed before
// the bank pays, so it mostly comes without the date of payment and is dated by the day the
// company asked for. A payment the bank confirms without saying when it paid is a line to
// look at: it says so, never "OK", and the clerk is warned with its place in the file.
#pragma once

#include "ReturnCodes.h"

#include <QDate>
#include <QString>

namespace praxo::pagamento {

class ReturnRun;

// The situation of a paying line without the date the bank paid.
inline const QString kSemDataPagamento = QStringLiteral("SEM DATA DE PAGAMENTO");

struct DatasDaLinha {
    QDate paga;             // the date the bank paid; null when it gave none
    QDate pedida;           // the date the company asked for (or the document's due date)
    bool pagaNaPedida = false;  // a payment without the bank's date is dated by the date asked
    QString lugar;          // "Linha 7, campo pagamento (...): ", where the date paid belongs
};

// Sets SITUACAO, DATA_PAGAMENTO and AGENDAMENTO of the row being filled. True when the row
// is refused.
bool Situacao(ReturnRun& run, const ReturnVerdict& v, const DatasDaLinha& datas);

} // namespace praxo::pagamento
