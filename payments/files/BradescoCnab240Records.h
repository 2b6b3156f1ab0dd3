// Bradesco's CNAB 240 payment records: the generic tables with Bradesco's constants, its
// agreement in 33-52, its clearing code and the two PIX forms (by key "45", by QR code "47").
#pragma once

#include "Cnab240Records.h"

namespace praxo::pagamento {

struct BradescoPixRecords {
    const records::RecordLayout* segmentA;      // no account; INFORMACAO_PIX at 178-217
    const records::RecordLayout* segmentB45;    // key kind, PIX information and key
    const records::RecordLayout* segmentB47;    // the same with the QR code at 33-62
    const records::RecordLayout* segmentJ;      // barcode of zeros
    const records::RecordLayout* segmentJ52_45;
    const records::RecordLayout* segmentJ52_47;  // QR code and key in place of the drawer
};

const Cnab240Records& BradescoCnab240Records();
const BradescoPixRecords& BradescoPix();
std::vector<const records::RecordLayout*> BradescoCnab240AllRecords();

} // namespace praxo::pagamento
