// A boleto's 44-digit barcode and 47-digit typeable line: their check digits, the one
// turned into the other, and the fields the barcode carries. Nothing here allocates.
#pragma once

#include "CodeCheck.h"

#include <QDate>

#include <cstdint>

namespace praxo::codbar {

// Exactly 44 digits whose 5th is the modulo-11 digit of the other 43.
Check CheckBoletoBarcode(QStringView barcode) noexcept;

// Exactly 47 digits; the modulo-10 digits at 10, 21 and 32 close their fields and the
// general digit at 33 is the barcode's (so a typo in the factor or amount, 34-47, is caught).
Check CheckBoletoLine(QStringView line) noexcept;

// The 44 barcode digits of a 47-digit line (field digits dropped); out holds 44 characters.
void LineToBarcode(QStringView line, QChar* out) noexcept;

// The 47 digits of the typeable line of a 44-digit barcode; out holds 47 characters.
void BarcodeToLine(QStringView barcode, QChar* out) noexcept;

// The fields of a checked boleto barcode.
struct BoletoFields {
    int bank = 0;              // 1-3
    int currency = 0;          // 4
    int factor = 0;            // 6-9; 0 = no due date
    std::int64_t cents = 0;    // 10-19
    QStringView freeField;     // 20-44
};

BoletoFields DecomposeBoleto(QStringView barcode) noexcept;

// The day a due-date factor stands for, read near `reference`: the factor counts days from
// 07/10/1997 and, from 22/02/2025 (day 10000) on, starts again at 1000 every 9000 days, so
// the same factor names one day per cycle; the cycle nearest to the reference is taken.
// A null date for factor 0 (no due date) or outside 1-9999.
QDate DateFromFactor(int factor, QDate reference) noexcept;

} // namespace praxo::codbar
