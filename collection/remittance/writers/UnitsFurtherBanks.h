// The writers of Daycoval, Banestes, Banco Paulista, Fibra, Sofisa, Cruzeiro do Sul,
// Votorantim, Itaú January-2000 (and UBS Pactual), Industrial do Brasil, Santander and
// Bocom BBM; the registry lists them after kOtherBankUnits.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa {

WriterDescription GeraRemessaCobrancaDaycovalWriter();
WriterDescription GeraRemessaCobrancaDaycovalv102018Writer();
WriterDescription GeraRemessaCobrancaDaycovalV2Writer();
WriterDescription GeraRemessaCobrancaBanestesWriter();
WriterDescription GeraRemessaCobrancaPaulistaWriter();
WriterDescription GeraRemessaCobrancaFibraWriter();
WriterDescription GeraRemessaCobrancaSofisaWriter();
WriterDescription GeraRemessaCobrancaCruzeiroDoSulWriter();
WriterDescription GeraRemessaCobrancaVotorantimWriter();
WriterDescription GeraRemessaCobrancaItauVersaoJan00Writer();
WriterDescription GeraRemessaCobrancaUbsPactualWriter();
WriterDescription GeraRemessaCobrancaIndustrialBrasilWriter();
WriterDescription GeraRemessaCobrancaSantanderWriter();
WriterDescription GeraRemessaCobrancaBocomBBMWriter();

inline constexpr WriterDescription (*kFurtherBankUnits[])() = {
    GeraRemessaCobrancaDaycovalWriter,
    GeraRemessaCobrancaDaycovalv102018Writer,
    GeraRemessaCobrancaDaycovalV2Writer,
    GeraRemessaCobrancaBanestesWriter,
    GeraRemessaCobrancaPaulistaWriter,
    GeraRemessaCobrancaFibraWriter,
    GeraRemessaCobrancaSofisaWriter,
    GeraRemessaCobrancaCruzeiroDoSulWriter,
    GeraRemessaCobrancaVotorantimWriter,
    GeraRemessaCobrancaItauVersaoJan00Writer,
    GeraRemessaCobrancaUbsPactualWriter,
    GeraRemessaCobrancaIndustrialBrasilWriter,
    GeraRemessaCobrancaSantanderWriter,
    GeraRemessaCobrancaBocomBBMWriter,
};

} // namespace praxo::remessa
