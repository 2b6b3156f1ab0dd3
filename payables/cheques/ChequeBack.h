// The back of the cheques: what each cheque pays ("Este cheque destina-se ao pagamento
// de: " and the titles), at the first words line of the bank's form. Cheques that pay no
// title take no place on the form.
#pragma once

#include "ChequeLayout.h"
#include "ChequeWorkList.h"

#include <vector>

namespace praxo {
class Session;
class TextPrinter;
}

namespace praxo::cheque {

struct TituloVerso {
    QString numero;
    QString numeroBanco;
    QString especie;
};

// "DUP-123, TIT-NF9": the species and the bank's number of each title, or the title's own
// number when the bank's is "." or "-".
QString TextoVerso(const std::vector<TituloVerso>& titulos);

std::vector<TituloVerso> TitulosDoCheque(Session& session, qint64 movimento);

// Prints the backs of the rows in the order given; false when the print dialog was
// cancelled or no row pays a title.
bool ImprimeVersos(Session& session, const LayoutCheque& layout, const std::vector<ChequeRow>& rows,
                   TextPrinter& impressora);

} // namespace praxo::cheque
