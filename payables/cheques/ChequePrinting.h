// A print run of cheque faces: the rows are printed in the order given and numbered from
// the first number. The account is locked for the run, a number another cheque of the
// account already carries is refused before anything is printed, and the movements take
// their numbers and payees in one transaction that commits only after the printer has
// taken the whole job: a failure numbers nothing and delivers nothing.
#pragma once

#include "ChequeLayout.h"
#include "ChequeWorkList.h"

#include <vector>

namespace praxo {
class Session;
class TextPrinter;
}

namespace praxo::cheque {

// The current company's city, as the cheques print it.
QString CidadeEmpresa(Session& session);

// True when the job was confirmed, printed and the movements numbered; false when the
// print dialog was cancelled (nothing done). Raises on any failure, after undoing it.
bool ImprimeCheques(Session& session, const LayoutCheque& layout, qint64 conta, const std::vector<ChequeRow>& rows,
                    qint64 inicial, TextPrinter& impressora);

} // namespace praxo::cheque
