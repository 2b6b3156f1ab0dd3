// praxo-host's side of the printouts: the boleto dataset of chosen titles, and the
// trade-bill form with the statements the ERP's invoicing screen gives it, on the host's
// own session.
#pragma once

#include "payments/printouts/TF_Duplicata.h"

#include <QList>

namespace praxo {
class Query;
class Session;
}

namespace praxo::host {

// The titles in the order given, with every field the boleto printouts read; the first
// boleto number is numero_primeiro_boleto. Refuses keys that are not receivable titles.
void AbreBoletos(Query& boletos, const QList<qlonglong>& titulos, double primeiroBoleto);

// The host's trade-bill form: the Dolmacor base statement of the bills (ending in a
// condition the printout joins), the loading list's bills and goods, the loading list in view.
class HostTradeBillForm : public pagamento::TF_Duplicata {
public:
    explicit HostTradeBillForm(Session& session);
    // The loading list in view (0: none).
    void MostraRomaneio(qlonglong romaneio);
};

} // namespace praxo::host
