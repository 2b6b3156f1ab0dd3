/*
 * Trims, pads, cuts, folds and upper-cases field contents, and writes numbers as text. applyRules
 * runs a field's steps over one buffer, each step working on what the previous one left, through
 * helpers that serve QString and QByteArray alike. The in-place overloads expose it directly and
 * ApplyRules runs it on a copy. The form routines at the top and NumberText do not pass through
 * it.
 */
#include "FieldRules.h"

#include "routines/text/Accents.h"
#include "routines/text/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace praxo::records {

QString TrimControl(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

QString UpperAscii(const QString& text) {
    // A text without a lower-case letter is handed back shared, with no copy.
    const auto lower = [](QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; };
    if (std::none_of(text.begin(), text.end(), lower))
        return text;
    QString out = text;
    for (QChar& c : out)
        if (lower(c))
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return out;
}

QString CompletaBrancosDireita(const QString& texto, int tamanho) {
    if (texto.size() >= tamanho)
        return texto;
    QString out = texto;
    out.append(QString(tamanho - texto.size(), u' '));
    return out;
}

QString CompletaZerosEsquerda(const QString& texto, int tamanho) {
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), u'0') + texto;
}

// Trims before padding, so blanks typed around a number take no positions. The cut comes last and
// keeps the left end: "12345" of type N in 3 positions gives "123".
QString FormataCampo(const QString& valor, QChar tipo, int tamanho, bool cortar) {
    QString out = TrimControl(valor);
    if (tipo == u'A')
        out = CompletaBrancosDireita(out, tamanho);
    else if (tipo == u'N')
        out = CompletaZerosEsquerda(out, tamanho);
    // left() given a negative length returns the whole text, hence the separate case for widths of
    // 0 or less.
    if (cortar)
        out = tamanho <= 0 ? QString() : out.left(tamanho);
    return out;
}

namespace {

// The rules run on a QString or on a byte buffer of plain ASCII, which holds the same
// characters one byte each: one implementation for both.
inline char16_t code(QChar c) { return c.unicode(); }
// The cast keeps a byte of 0x80 or more between 0x80 and 0xFF instead of sign-extending it where
// char is signed.
inline char16_t code(char c) { return static_cast<unsigned char>(c); }
template <typename Text>
using Unit = std::remove_reference_t<decltype(*std::declval<Text&>().data())>;

template <typename Text>
void trimInPlace(Text& t) {
    qsizetype from = 0, to = t.size();
    const auto* d = t.constData();
    while (from < to && code(d[from]) <= 32)
        ++from;
    while (to > from && code(d[to - 1]) <= 32)
        --to;
    if (from == 0 && to == t.size())
        return;
    // With the front removed the kept part starts at 0, so to - from is its size: "  AB " has from
    // 2 and to 4 and ends as "AB".
    if (from > 0)
        t.remove(0, from);
    t.truncate(to - from);
}

template <typename Text>
void padZerosInPlace(Text& t, qsizetype n) {
    const qsizetype size = t.size();
    if (size >= n)
        return;
    t.resize(n);
    auto* d = t.data();
    // The old and new places overlap, so the copy runs from the last character back: "150" widened
    // to 6 moves to positions 3 to 5, then 0 to 2 take '0'.
    std::copy_backward(d, d + size, d + n);
    std::fill(d, d + (n - size), Unit<Text>(u'0'));
}

template <typename Text>
void padBlanksInPlace(Text& t, qsizetype n) {
    if (t.size() < n)
        t.resize(n, Unit<Text>(u' '));
}

// Plain printable ASCII other than the two quotes folds to itself: most texts need no work.
template <typename Text>
bool needsFolding(const Text& t) {
    for (auto c : t) {
        const char16_t u = code(c);
        if (u >= 0x80 || u == u'"' || u == u'\'')
            return true;
    }
    return false;
}

// RemoveAcento of the characters below U+0200 (every accented letter of the bank files),
// looked up without a call per character.
using FoldTable = std::array<char16_t, 0x200>;
const FoldTable& foldTable() {
    // Built on the first call, once even when several threads arrive together.
    static const FoldTable table = [] {
        FoldTable map{};
        for (std::size_t i = 0; i < map.size(); ++i)
            map[i] = RemoveAcento(char16_t(i));
        return map;
    }();
    return table;
}

// Answers true only when a Cut dropped characters; what Digits or Trim remove is not reported. The
// order decides the result: " 12345" in 5 positions gives "1234" under Cut then Trim, but "12345"
// under Trim then Cut.
template <typename Text>
bool applyRules(Text& t, const Rules& rules, int width) {
    bool cutSomething = false;
    for (const Step& step : rules) {
        const int n = step.width > 0 ? step.width : width;
        switch (step.rule) {
        case Rule::Cut:
            if (t.size() > n) {
                t.truncate(n < 0 ? 0 : n);
                cutSomething = true;
            }
            break;
        case Rule::Upper:
            for (auto& c : t)
                if (code(c) >= u'a' && code(c) <= u'z')
                    c = Unit<Text>(code(c) - (u'a' - u'A'));
            break;
        case Rule::Digits: {
            // Digits slide down over the dropped characters. keep does not pass i, so no unread
            // character is overwritten: "12.345-6" becomes "123456".
            qsizetype keep = 0;
            auto* d = t.data();
            for (qsizetype i = 0; i < t.size(); ++i)
                if (code(d[i]) >= u'0' && code(d[i]) <= u'9')
                    d[keep++] = d[i];
            t.truncate(keep);
            break;
        }
        case Rule::Trim: trimInPlace(t); break;
        case Rule::Normalise:
            // A byte buffer holds ASCII only, whose characters fold to ASCII.
            if (needsFolding(t)) {
                const FoldTable& table = foldTable();
                for (auto& c : t) {
                    const char16_t u = code(c);
                    c = Unit<Text>(u < table.size() ? table[u] : RemoveAcento(u));
                }
            }
            break;
        case Rule::PadBlanks: padBlanksInPlace(t, n); break;
        case Rule::PadZeros: padZerosInPlace(t, n); break;
        case Rule::FormatA:
            trimInPlace(t);
            padBlanksInPlace(t, n);
            break;
        case Rule::FormatN:
            trimInPlace(t);
            padZerosInPlace(t, n);
            break;
        }
    }
    return cutSomething;
}

} // namespace

bool ApplyRulesInPlace(QString& text, const Rules& rules, int width) { return applyRules(text, rules, width); }

bool ApplyRulesInPlace(QByteArray& ascii, const Rules& rules, int width) { return applyRules(ascii, rules, width); }

Applied ApplyRules(const QString& text, const Rules& rules, int width) {
    Applied result{text, false};
    result.cutSomething = ApplyRulesInPlace(result.text, rules, width);
    return result;
}

QString NumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Below 1e15 a whole value converts to qint64 exactly and has no fraction to shorten.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // 15 significant digits, then the trailing zeros of the fraction dropped.
    const int before = std::fabs(value) >= 1 ? int(std::floor(std::log10(std::fabs(value)))) + 1 : 0;
    // 1234.5 has 4 digits before the point, so 11 decimals are asked for and "1234.50000000000"
    // shortens to "1234.5"; a value between -1 and 1 gets 15 decimals.
    QString s = QString::number(value, 'f', before >= 15 ? 0 : 15 - before);
    // Only a fraction may lose zeros: 1e15 prints without a point and keeps its own.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

} // namespace praxo::records
