// The writers of Safra (three versions), Sofisa (second series), Kobold, TrendBank, Daycoval v1,
// Fibra V3 to V5, ZFAC, INTERCAP, Itaú January-2000 for Kimbral, Santander V2.0, Banco do
// Nordeste, the AutBank correspondent, Industrial do Brasil V2 and V3, Rendimento (two
// versions), Factoring NA, Credit Partners, BIC and Indusval; the registry lists them after
// kFurtherBankUnits.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa {

// These three are separate from GeraRemessaCobrancaSafraWriter, which UnitsOtherBanks.h declares
// and lists in its own table. The version suffix is part of the name, and its case differs between
// writers ("v1" here, "V2" for Sofisa), so it must be copied exactly.
WriterDescription GeraRemessaCobrancaSafrav1Writer();
WriterDescription GeraRemessaCobrancaSafrav2Writer();
WriterDescription GeraRemessaCobrancaSafrav3Writer();
// The plain V2 and the "sacador" V2 are two writers with an entry each, not one writer with an
// option.
WriterDescription GeraRemessaCobrancaSofisaV2Writer();
WriterDescription GeraRemessaCobrancaSofisaV2sacadorWriter();
WriterDescription GeraRemessaCobrancaSofisaV3sacadorWriter();
WriterDescription GeraRemessaCobrancaKoboldWriter();
WriterDescription GeraRemessaCobrancaTrendBankWriter();
WriterDescription GeraRemessaCobrancaDaycovalv1Writer();
// The numbering starts at V3 in this table; the Fibra writer without a suffix is in
// kFurtherBankUnits.
WriterDescription GeraRemessaCobrancaFibraV3Writer();
WriterDescription GeraRemessaCobrancaFibraV4Writer();
WriterDescription GeraRemessaCobrancaFibraV5Writer();
// Its description is built from the factoringcodigo header and detail together with the common
// CNAB 400 query trailer.
WriterDescription GeraRemessaCobrancaZFACWriter();
WriterDescription GeraRemessaCobrancaINTERCAPWriter();
// Not the same function as GeraRemessaCobrancaItauVersaoJan00Writer of UnitsFurtherBanks.h; both
// names live in one namespace, so the suffix is what keeps them apart.
WriterDescription GeraRemessaCobrancaItauVersaoJan00KimbralWriter();
WriterDescription GeraRemessaCobrancaSantanderV2_0Writer();
WriterDescription GeraRemessaCobrancaBancoNordesteWriter();
WriterDescription GeraRemessaCobrancaCorrespondenteAutBankWriter();
WriterDescription GeraRemessaCobrancaIndustrialBrasilV2Writer();
WriterDescription GeraRemessaCobrancaIndustrialBrasilV3Writer();
WriterDescription GeraRemessaCobrancaRendimentoWriter();
WriterDescription GeraRemessaCobrancaRendimentoV2Writer();
WriterDescription GeraRemessaCobrancaFactoringNAWriter();
WriterDescription GeraRemessaCobrancaCreditPartnersWriter();
WriterDescription GeraRemessaCobrancaBicWriter();
WriterDescription GeraRemessaCobrancaIndusvalWriter();

// The entries follow the order of the declarations, which makes a writer left out easy to spot by
// comparing the two lists. The compiler takes the size from the entries, so no count has to be
// kept. A function declared above but missing here still compiles and simply is not reachable
// through this table.
inline constexpr WriterDescription (*kMidsizeBankUnits[])() = {
    GeraRemessaCobrancaSafrav1Writer,
    GeraRemessaCobrancaSafrav2Writer,
    GeraRemessaCobrancaSafrav3Writer,
    GeraRemessaCobrancaSofisaV2Writer,
    GeraRemessaCobrancaSofisaV2sacadorWriter,
    GeraRemessaCobrancaSofisaV3sacadorWriter,
    GeraRemessaCobrancaKoboldWriter,
    GeraRemessaCobrancaTrendBankWriter,
    GeraRemessaCobrancaDaycovalv1Writer,
    GeraRemessaCobrancaFibraV3Writer,
    GeraRemessaCobrancaFibraV4Writer,
    GeraRemessaCobrancaFibraV5Writer,
    GeraRemessaCobrancaZFACWriter,
    GeraRemessaCobrancaINTERCAPWriter,
    GeraRemessaCobrancaItauVersaoJan00KimbralWriter,
    GeraRemessaCobrancaSantanderV2_0Writer,
    GeraRemessaCobrancaBancoNordesteWriter,
    GeraRemessaCobrancaCorrespondenteAutBankWriter,
    GeraRemessaCobrancaIndustrialBrasilV2Writer,
    GeraRemessaCobrancaIndustrialBrasilV3Writer,
    GeraRemessaCobrancaRendimentoWriter,
    GeraRemessaCobrancaRendimentoV2Writer,
    GeraRemessaCobrancaFactoringNAWriter,
    GeraRemessaCobrancaCreditPartnersWriter,
    GeraRemessaCobrancaBicWriter,
    GeraRemessaCobrancaIndusvalWriter,
};

} // namespace praxo::remessa
