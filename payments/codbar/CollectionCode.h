// The collection (FEBRABAN "arrecadação") codes of utility bills and taxes: a 44-digit
// barcode that starts with "8" and its 48-digit line of four blocks of eleven digits, each
// closed by a check digit. Nothing here allocates.
#pragma once

#include "CodeCheck.h"

#include <QDate>

#include <cstdint>

namespace praxo::codbar {

struct CollectionCode {
    QChar barcode[44];
    QChar blocks[4][12];       // eleven barcode digits and their check digit each
    QChar segment = u'0';      // 2nd digit: "6" puts the due date at 24-31 instead of 20-27
    QChar valueId = u'0';      // 3rd digit: "6" or "7" take modulus 10, others 11
    int modulus = 11;
    std::int64_t cents = 0;    // 5-15
    QDate due;                 // null when the code carries none

    QStringView Barcode() const noexcept { return QStringView(barcode, 44); }
    QStringView Block(int i) const noexcept { return QStringView(blocks[i], 12); }
};

// The modulus of a collection code by its value identifier (3rd digit).
inline int CollectionModulus(QChar valueId) noexcept {
    return valueId == u'6' || valueId == u'7' ? 10 : 11;
}

// The due date the barcode carries: the free field's first eight characters as yyyymmdd
// (positions 20-27, or 24-31 for segment "6") when they are a real date not earlier than
// `emission`, not before 2000 and at most ten years after `emission` (after today for a null
// emission); a null date otherwise and for a text that is not exactly 44 characters.
QDate CollectionDueDate(QStringView barcode, QDate emission) noexcept;

// Exactly 44 digits whose 4th is the check digit (modulus by the value identifier) of the
// other 43; fills `out` (blocks, amount, due date) when it passes.
Check DecomposeCollection(QStringView barcode, QDate emission, CollectionCode& out) noexcept;

// Exactly 48 digits, every block closed by its digit (modulus by block 1's 3rd digit);
// then the 44 digits the blocks carry go through DecomposeCollection.
Check DecomposeCollectionLine(QStringView line, QDate emission, CollectionCode& out) noexcept;

// One typed block of a line (at most twelve characters): its check digit, the modulus
// taken from block 1's 3rd character; a non-digit counts as 0 as the screen's check does.
bool CollectionBlockMatches(QStringView block, QChar valueId) noexcept;

} // namespace praxo::codbar
