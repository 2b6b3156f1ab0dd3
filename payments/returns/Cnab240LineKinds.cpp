/*
 * Notes the first unknown record type and the first collection batch header as lines go by, and
 * holds any refusal until Require is called.
 */
#include "Cnab240LineKinds.h"

#include "ReturnRun.h"

#include "platform/Windows1252.h"

namespace praxo::pagamento::cnab240 {

void LineKinds::See(qsizetype index, QByteArrayView line) {
    // The record kinds are ASCII, one byte each: read without decoding.
    if (line.size() < 9)
        return;
    // Offsets count from 0: line[7] is position 8.
    if (badKind_ < 0 && !QByteArrayView("01359").contains(line[7])) {
        badKind_ = index;
        badKindByte_ = line[7];
    }
    if (collection_ < 0 && line[7] == '1' && (line[8] == 'T' || line[8] == 'R'))
        collection_ = index;
}

void LineKinds::Require(const ReturnRun& run, const QString& layout) const {
    if (badKind_ >= 0 && (collection_ < 0 || badKind_ < collection_))
        run.RefuseLayout(layout, int(badKind_ + 1),
                         QStringLiteral("o tipo de registro (posição 8) \"%1\" não existe no leiaute")
                             .arg(fromWindows1252(QByteArray(1, badKindByte_))));
    if (collection_ >= 0)
        run.RefuseLayout(layout, int(collection_ + 1),
                         QStringLiteral("o lote é de cobrança (retorno de títulos a receber), não de pagamentos"));
}

} // namespace praxo::pagamento::cnab240
