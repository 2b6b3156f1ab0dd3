// The writers of Banco do Brasil's CBR641 layout, the generic CNAB 240 writer, Sicoob, Caixa
// and Sicredi; the registry lists them after kFurtherBankUnits.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa {

WriterDescription GeraRemessaCobrancaBrasil_CBR641_7POSWriter();
WriterDescription GeraRemessaCobrancaFIDCSEXODUSWriter();
WriterDescription GeraRemessaCobrancaCNAB240Writer();
WriterDescription GeraRemessaCobrancaSicoobWriter();
WriterDescription GeraRemessaCobrancaCaixaWriter();
WriterDescription GeraRemessaCobrancaCaixaV2Writer();
WriterDescription GeraRemessaCobrancaSicrediWriter();
WriterDescription GeraRemessaCobrancaSicrediv1Writer();

inline constexpr WriterDescription (*kBrasilCnab240BankUnits[])() = {
    GeraRemessaCobrancaBrasil_CBR641_7POSWriter,
    GeraRemessaCobrancaFIDCSEXODUSWriter,
    GeraRemessaCobrancaCNAB240Writer,
    GeraRemessaCobrancaSicoobWriter,
    GeraRemessaCobrancaCaixaWriter,
    GeraRemessaCobrancaCaixaV2Writer,
    GeraRemessaCobrancaSicrediWriter,
    GeraRemessaCobrancaSicrediv1Writer,
};

} // namespace praxo::remessa
