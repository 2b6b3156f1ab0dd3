// Itaú's CNAB 240 payment records: Banco do Brasil's tables where the two files share a
// record (headers, A, B, J-52), Itaú's own where they differ (O, the five N, the trailers).
#pragma once

#include "records/RecordLayout.h"

#include <vector>

namespace praxo::pagamento {

struct ItauRecords {
    const records::RecordLayout* fileHeader;
    const records::RecordLayout* batchHeader;
    // Segment A by the payee's account: another bank, Itaú, Itaú in batches "02" and "10",
    // none (PIX transfer "45"); the PIX forms carry the payee bank's ISPB.
    const records::RecordLayout* segmentAOutro;
    const records::RecordLayout* segmentAItau;
    const records::RecordLayout* segmentAItauSemConta;
    const records::RecordLayout* segmentAPix45;
    const records::RecordLayout* segmentAOutroPix47;
    const records::RecordLayout* segmentAItauPix47;
    const records::RecordLayout* segmentB;       // e-mail
    const records::RecordLayout* segmentBPix;    // key kind and key
    const records::RecordLayout* segmentJ;       // boleto
    const records::RecordLayout* segmentJPix;    // QR code: barcode of zeros
    const records::RecordLayout* segmentJ52;
    const records::RecordLayout* segmentJ52Pix;  // QR code and key in place of the drawer
    const records::RecordLayout* segmentO;
    const records::RecordLayout* segmentN17;  // GPS
    const records::RecordLayout* segmentN16;  // DARF
    const records::RecordLayout* segmentN18;  // DARF Simples
    const records::RecordLayout* segmentN22;  // GARE-SP ICMS
    const records::RecordLayout* segmentN25;  // IPVA and DPVAT
    const records::RecordLayout* segmentBTributo;
    const records::RecordLayout* segmentBTributoGare;
    const records::RecordLayout* batchTrailerN;
    const records::RecordLayout* batchTrailerO;
    const records::RecordLayout* batchTrailer;
    const records::RecordLayout* fileTrailer;

    std::vector<const records::RecordLayout*> All() const;
};

// Built on first use, after Banco do Brasil's tables exist.
const ItauRecords& ItauTables();

} // namespace praxo::pagamento
