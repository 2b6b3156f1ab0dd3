/*
 * Checks a boleto's 44-digit barcode and its 47-digit typeable line, converts one into the other,
 * splits the barcode into fields and turns its due factor into a date. One position table serves
 * both conversions and the line's general digit check. The conversions and the split test nothing,
 * so run the matching check first. Fault positions count from 1.
 */
#include "BoletoCode.h"

#include "boleto/engine/text/CheckDigits.h"
#include "platform/BarcodeCheckDigit.h"

namespace praxo::codbar {
namespace {

using detail::Digit;

// Where each barcode digit sits in the typeable line (0-based), in barcode order.
constexpr int LinePositionOf(int barcodePos) {
    // Line positions 9, 20 and 31 are never returned: they hold the closing digits of the three
    // fields, which the barcode lacks. Barcode position 24, for example, maps to line position 10.
    if (barcodePos < 4) return barcodePos;               // bank and currency
    if (barcodePos == 4) return 32;                      // general digit
    if (barcodePos < 19) return barcodePos - 5 + 33;     // factor and amount
    if (barcodePos < 24) return barcodePos - 19 + 4;     // free field 1-5
    if (barcodePos < 34) return barcodePos - 24 + 10;    // free field 6-15
    return barcodePos - 34 + 21;                         // free field 16-25
}

struct LinePositions {
    int at[44];
    constexpr LinePositions() : at{} {
        for (int i = 0; i < 44; ++i) at[i] = LinePositionOf(i);
    }
};
constexpr LinePositions kLine;

// The ten-digit amount can exceed 32 bits, hence the 64-bit result.
std::int64_t number(QStringView digits) noexcept {
    std::int64_t value = 0;
    for (QChar c : digits) value = value * 10 + Digit(c);
    return value;
}

} // namespace

Check CheckBoletoBarcode(QStringView barcode) noexcept {
    if (barcode.size() != 44) return {Fault::Length, 0};
    if (const int bad = detail::FirstNonDigit(barcode)) return {Fault::NotDigit, bad};
    const int digit = BarcodeCheckDigit([&](int pos) { return Digit(barcode[pos]); });
    if (digit != Digit(barcode[4])) return {Fault::CheckDigit, 5};
    return {};
}

Check CheckBoletoLine(QStringView line) noexcept {
    if (line.size() != 47) return {Fault::Length, 0};
    if (const int bad = detail::FirstNonDigit(line)) return {Fault::NotDigit, bad};
    // The three fields and their closing digits: 1-9/10, 11-20/21, 22-31/32.
    static constexpr int fields[3][2] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& f : fields) {
        const int check = boleto::DigitoModulo10DeDigitos(line.mid(f[0], f[1]));
        if (check != Digit(line[f[0] + f[1]])) return {Fault::CheckDigit, f[0] + f[1] + 1};
    }
    // Reads the line in barcode order through the table, so no converted copy is needed.
    const int general = BarcodeCheckDigit([&](int pos) { return Digit(line[kLine.at[pos]]); });
    if (general != Digit(line[32])) return {Fault::CheckDigit, 33};
    return {};
}

void LineToBarcode(QStringView line, QChar* out) noexcept {
    for (int i = 0; i < 44; ++i) out[i] = line[kLine.at[i]];
}

void BarcodeToLine(QStringView barcode, QChar* out) noexcept {
    // The 44 digits must be in place first, since the closing digits are computed from out itself.
    // The buffer needs room for 47.
    for (int i = 0; i < 44; ++i) out[kLine.at[i]] = barcode[i];
    static constexpr int fields[3][2] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& f : fields)
        out[f[0] + f[1]] = QChar(char16_t(u'0' + boleto::DigitoModulo10DeDigitos(QStringView(out + f[0], f[1]))));
}

BoletoFields DecomposeBoleto(QStringView barcode) noexcept {
    BoletoFields fields;
    fields.bank = int(number(barcode.mid(0, 3)));
    fields.currency = Digit(barcode[3]);
    fields.factor = int(number(barcode.mid(5, 4)));
    fields.cents = number(barcode.mid(9, 10));
    fields.freeField = barcode.mid(19, 25);
    return fields;
}

QDate DateFromFactor(int factor, QDate reference) noexcept {
    constexpr int Cycle = 9000;
    static const QDate base(1997, 10, 7);
    if (factor <= 0 || factor > 9999) return {};
    const QDate first = base.addDays(factor);
    if (factor < 1000 || !reference.isValid()) return first;
    // Candidates first + k * 9000 (k >= 0); the one nearest the reference.
    const qint64 distance = first.daysTo(reference);
    // Adding half a cycle rounds to the nearest one. Factor 1000 first means 2000-07-03; with
    // reference 2025-03-01 the distance is 9007, (9007 + 4500) / 9000 gives 1, and the date is
    // 2025-02-22.
    qint64 k = distance <= 0 ? 0 : (distance + Cycle / 2) / Cycle;
    return first.addDays(k * Cycle);
}

} // namespace praxo::codbar
