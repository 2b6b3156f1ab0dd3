// HSBC's CNAB 240 payment records: Banco do Brasil's headers and B overlaid with HSBC's
// account forms, segment A by the item's own form of payment, record D of an INSS payment,
// one J per boleto.
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct HsbcRecords {
    const records::RecordLayout* fileHeader;
    const records::RecordLayout* batchHeader;
    const records::RecordLayout* segmentA;          // a payee's account
    const records::RecordLayout* segmentA05;        // no agency
    const records::RecordLayout* segmentA02;        // no account, digit "0"
    const records::RecordLayout* segmentA07;        // no agency, account of ones, digit "1"
    const records::RecordLayout* segmentA34;        // no agency, no account, digit "0"
    const records::RecordLayout* segmentB;
    const records::RecordLayout* recordD;           // INSS payment code and competence
    const records::RecordLayout* segmentJ;
    const records::RecordLayout* batchTrailer;
    const records::RecordLayout* batchTrailerBoleto;
    const records::RecordLayout* fileTrailer;

    std::vector<const records::RecordLayout*> All() const;
};

const HsbcRecords& HsbcTables();

} // namespace praxo::pagamento
