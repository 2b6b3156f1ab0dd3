// The writers of HSBC, Citibank, Unibanco, Santander Banespa, ABC Brasil, Pine, Voiter,
// Prosper, Safra, Rural, Banco Real and Itaú; the registry lists them after kUnits.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa {

WriterDescription GeraRemessaCobrancaHSBCWriter();
WriterDescription GeraRemessaCobrancaCitibankWriter();
WriterDescription GeraRemessaCobrancaUnibancoWriter();
WriterDescription GeraRemessaCobrancaBanespaWriter();
// The two ABC Brasil versions are independent functions with an entry each, so a change to one
// description leaves the other as it is.
WriterDescription GeraRemessaCobrancaABCBrasilWriter();
WriterDescription GeraRemessaCobrancaABCBrasilV2Writer();
WriterDescription GeraRemessaCobrancaPineWriter();
// Defined in U_GeraRemessaCobrancaVoiter.cpp, which includes this header, so its definition is
// compiled with this declaration in view.
WriterDescription GeraRemessaCobrancaVoiterWriter();
WriterDescription GeraRemessaCobrancaProsperWriter();
WriterDescription GeraRemessaCobrancaSafraWriter();
WriterDescription GeraRemessaCobrancaRuralWriter();
WriterDescription GeraRemessaCobrancaRealWriter();
WriterDescription GeraRemessaCobrancaItauWriter();

// The table stores addresses and runs no writer code by itself; a description exists once an entry
// is called. Adding a writer takes both a declaration and an entry, and the array grows by itself.
inline constexpr WriterDescription (*kOtherBankUnits[])() = {
    GeraRemessaCobrancaHSBCWriter,
    GeraRemessaCobrancaCitibankWriter,
    GeraRemessaCobrancaUnibancoWriter,
    GeraRemessaCobrancaBanespaWriter,
    GeraRemessaCobrancaABCBrasilWriter,
    GeraRemessaCobrancaABCBrasilV2Writer,
    GeraRemessaCobrancaPineWriter,
    GeraRemessaCobrancaVoiterWriter,
    GeraRemessaCobrancaProsperWriter,
    GeraRemessaCobrancaSafraWriter,
    GeraRemessaCobrancaRuralWriter,
    GeraRemessaCobrancaRealWriter,
    GeraRemessaCobrancaItauWriter,
};

} // namespace praxo::remessa
