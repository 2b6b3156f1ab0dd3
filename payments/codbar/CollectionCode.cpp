#include "CollectionCode.h"

#include "platform/Clock.h"
#include "routines/text/CheckDigits.h"

namespace praxo::codbar {
namespace {

using detail::Digit;

int number(QStringView digits, bool* ok = nullptr) noexcept {
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') {
            if (ok) *ok = false;
            return 0;
        }
        value = value * 10 + Digit(c);
    }
    if (ok) *ok = true;
    return value;
}

// DigitoModulo over digits only: modulus 10 or 11 never raises.
int digitOf(QStringView digits, int modulus) noexcept { return DigitoModulo(digits, modulus); }

// The window of plausible due dates: none before 2000, none more than ten years past the
// issue date (today when the issue date is not known).
const QDate kEarliestCollectionDue(2000, 1, 1);
constexpr int kCollectionDueYearsAhead = 10;

} // namespace

QDate CollectionDueDate(QStringView barcode, QDate emission) noexcept {
    if (barcode.size() != 44) return {};
    const QStringView field = barcode.mid(barcode[1] == u'6' ? 23 : 19, 8);
    bool y = false, m = false, d = false;
    const QDate date(number(field.mid(0, 4), &y), number(field.mid(4, 2), &m), number(field.mid(6, 2), &d));
    if (!y || !m || !d || !date.isValid()) return {};
    if (emission.isValid() && date < emission) return {};
    // Eight digits of a free field often read as a real date by chance (year 3413, 9117): a
    // date outside the years a bill can be due in is no due date.
    const QDate reference = emission.isValid() ? emission : LocalToday();
    if (date < kEarliestCollectionDue || date > reference.addYears(kCollectionDueYearsAhead)) return {};
    return date;
}

Check DecomposeCollection(QStringView barcode, QDate emission, CollectionCode& out) noexcept {
    if (barcode.size() != 44) return {Fault::Length, 0};
    if (const int bad = detail::FirstNonDigit(barcode)) return {Fault::NotDigit, bad};
    const int modulus = CollectionModulus(barcode[2]);
    QChar body[43];
    for (int i = 0, j = 0; i < 44; ++i)
        if (i != 3) body[j++] = barcode[i];
    if (digitOf(QStringView(body, 43), modulus) != Digit(barcode[3])) return {Fault::CheckDigit, 4};

    for (int i = 0; i < 44; ++i) out.barcode[i] = barcode[i];
    for (int b = 0; b < 4; ++b) {
        for (int i = 0; i < 11; ++i) out.blocks[b][i] = barcode[b * 11 + i];
        out.blocks[b][11] = QChar(char16_t(u'0' + digitOf(barcode.mid(b * 11, 11), modulus)));
    }
    out.segment = barcode[1];
    out.valueId = barcode[2];
    out.modulus = modulus;
    std::int64_t cents = 0;
    for (QChar c : barcode.mid(4, 11)) cents = cents * 10 + Digit(c);
    out.cents = cents;
    out.due = CollectionDueDate(barcode, emission);
    return {};
}

Check DecomposeCollectionLine(QStringView line, QDate emission, CollectionCode& out) noexcept {
    if (line.size() != 48) return {Fault::Length, 0};
    if (const int bad = detail::FirstNonDigit(line)) return {Fault::NotDigit, bad};
    const QChar valueId = line[2];
    QChar barcode[44];
    for (int b = 0; b < 4; ++b) {
        const QStringView block = line.mid(b * 12, 12);
        if (!CollectionBlockMatches(block, valueId)) return {Fault::CheckDigit, b * 12 + 12};
        for (int i = 0; i < 11; ++i) barcode[b * 11 + i] = block[i];
    }
    return DecomposeCollection(QStringView(barcode, 44), emission, out);
}

bool CollectionBlockMatches(QStringView block, QChar valueId) noexcept {
    if (block.size() != 12) return false;
    const QChar last = block[11];
    const int given = last >= u'0' && last <= u'9' ? Digit(last) : 0;
    return digitOf(block.first(11), CollectionModulus(valueId)) == given;
}

} // namespace praxo::codbar
