// What the CNAB 240 payment return looks for in every line while the file is first read:
// a record type no CNAB 240 record has, and a batch that is a collection's. A batch
// header's operation (position 9) tells a collection batch, "T" in a return and "R" in a
// remittance, from a payment batch; the service type (10-11) does not: HSBC's boleto
// payment batches carry "01" there.
#pragma once

#include "ReturnLines.h"

namespace praxo::pagamento {
class ReturnRun;
}

namespace praxo::pagamento::cnab240 {

class LineKinds : public LineWatch {
public:
    void See(qsizetype index, QByteArrayView line) override;
    // Refuses the file at the first line failing either check, once the checks of every
    // layout have passed (every line is 240 bytes wide by then).
    void Require(const ReturnRun& run, const QString& layout) const;

private:
    qsizetype badKind_ = -1;     // the first line whose record type (8) no CNAB 240 record has
    char badKindByte_ = 0;
    qsizetype collection_ = -1;  // the first batch header of a collection (9: "T" or "R")
};

} // namespace praxo::pagamento::cnab240
