// What the reading of a boleto or collection code found wrong, as a value: the checks run
// on every code the reader or the user gives and must not allocate; only a refusal shown to
// the user is turned into text.
#pragma once

#include <QString>
#include <QStringView>

namespace praxo::codbar {

// The codes by their length: 44 digits a barcode (a collection barcode when it starts with
// "8"), 47 a boleto's typeable line, 48 a collection document's line of four blocks.
enum class CodeKind { Unknown, Boleto, Collection, BoletoLine, CollectionLine };

CodeKind KindOf(QStringView code) noexcept;

enum class Fault {
    None,
    Length,      // not the kind's exact number of digits
    NotDigit,    // `position` holds the first character that is not a digit
    CheckDigit,  // a check digit does not match; `position` names it
};

struct Check {
    Fault fault = Fault::None;
    int position = 0;  // 1-based
    explicit operator bool() const noexcept { return fault == Fault::None; }
};

// The refusal as the screens show it (their own wording; \r between the two lines).
QString MessageOf(CodeKind kind, Check check, QStringView code);

// A code as printed on the slip or pasted from it ("34191.09123 34567.800056 ..."): the
// dots, spaces and hyphens that group its digits are dropped; anything else stays, so a
// letter is still refused by the check with its position.
QString DigitsOfPrintedCode(QStringView code);

namespace detail {
// The first character of `code` that is not a digit, 1-based; 0 when all are digits.
inline int FirstNonDigit(QStringView code) noexcept {
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c < u'0' || c > u'9')
            return int(i + 1);
    }
    return 0;
}
inline int Digit(QChar c) noexcept { return c.unicode() - u'0'; }
} // namespace detail

} // namespace praxo::codbar
