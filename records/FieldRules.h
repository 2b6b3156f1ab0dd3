// The rule words of the remittance record tables and the four text routines of the
// remittance form they stand for. A field's rules apply left to right to its content, so a
// table can say "cut, upper, pad blanks, normalise" or "upper, format A, cut, normalise"
// and mean exactly that order.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace praxo::records {

enum class Rule : std::uint8_t {
    Cut,        // only the first n characters remain; a shorter text is unchanged
    Upper,      // the letters a to z become A to Z; nothing else changes
    Digits,     // only the characters 0 to 9 remain
    Trim,       // blanks and control characters off both ends
    Normalise,  // RemoveAcentos: one character in, one out
    PadBlanks,  // blanks appended up to n; nothing trimmed, nothing cut
    PadZeros,   // '0' put in front up to n; nothing trimmed, nothing cut
    FormatA,    // trimmed, then blanks appended up to n; not cut
    FormatN,    // trimmed, then '0' put in front up to n; not cut
};

// One rule word; a width of 0 takes the field's length.
struct Step {
    Rule rule;
    int width = 0;
};

// The words of one field, at most eight.
class Rules {
public:
    constexpr Rules() = default;
    constexpr Rules(std::initializer_list<Step> steps) {
        for (const Step& s : steps)
            if (count_ < kMax)
                steps_[count_++] = s;
        overfull_ = steps.size() > std::size_t(kMax);
    }
    constexpr int Count() const { return count_; }
    constexpr const Step& operator[](int i) const { return steps_[i]; }
    constexpr const Step* begin() const { return steps_; }
    constexpr const Step* end() const { return steps_ + count_; }
    constexpr bool Overfull() const { return overfull_; }
    // A field padded with zeros is a number: it must never lose a digit.
    constexpr bool IsNumber() const {
        for (int i = 0; i < count_; ++i)
            if (steps_[i].rule == Rule::PadZeros || steps_[i].rule == Rule::FormatN)
                return true;
        return false;
    }

private:
    static constexpr int kMax = 8;
    Step steps_[kMax]{};
    int count_ = 0;
    bool overfull_ = false;
};

// The words as the tables write them; a width given in the call replaces the field's
// length (composed values, "format N 4").
constexpr Step cut(int n = 0) { return {Rule::Cut, n}; }
constexpr Step upper() { return {Rule::Upper, 0}; }
constexpr Step digits() { return {Rule::Digits, 0}; }
constexpr Step trim() { return {Rule::Trim, 0}; }
constexpr Step normalise() { return {Rule::Normalise, 0}; }
constexpr Step padBlanks(int n = 0) { return {Rule::PadBlanks, n}; }
constexpr Step padZeros(int n = 0) { return {Rule::PadZeros, n}; }
constexpr Step formatA(int n = 0) { return {Rule::FormatA, n}; }
constexpr Step formatN(int n = 0) { return {Rule::FormatN, n}; }

// What applying a field's rules gave, and whether a cut dropped characters on the way.
struct Applied {
    QString text;
    bool cutSomething = false;
};

// Applies the words in order; `width` is the field's length.
Applied ApplyRules(const QString& text, const Rules& rules, int width);
// The same in place, on a buffer the caller keeps (so that a record of many fields costs no
// allocations); answers whether a cut dropped characters.
bool ApplyRulesInPlace(QString& text, const Rules& rules, int width);
// The same on a buffer of plain ASCII (bytes below 0x80), which the rules keep ASCII.
bool ApplyRulesInPlace(QByteArray& ascii, const Rules& rules, int width);

// The remittance form's text routines (the form's methods forward to these).
// FormataCampo: trimmed of characters up to code 32 at both ends; type 'A' blanks right,
// 'N' zeros left up to width (any other type no padding); with cut the first `width`
// characters (none for a width of 0 or less).
QString FormataCampo(const QString& valor, QChar tipo, int tamanho, bool cortar);
QString CompletaBrancosDireita(const QString& texto, int tamanho);  // never trims or cuts
QString CompletaZerosEsquerda(const QString& texto, int tamanho);   // never trims or cuts

// Leading and trailing characters with codes up to 32 removed (blanks and control characters alike).
QString TrimControl(const QString& text);
// a..z to A..Z; accented letters and everything else unchanged.
QString UpperAscii(const QString& text);

// A number as the tables write "number text": its shortest decimal form, at most 15
// significant digits, '.' only when it has a fraction, never a thousands separator and never
// the machine's locale (150 gives "150", 0 gives "0").
QString NumberText(double value);

} // namespace praxo::records
