/*
 * Replaces control characters by visible escapes and turns carriage returns into line ends. A
 * first pass looks for such characters, and a text without them is returned unchanged.
 */
#include "EscapedText.h"

namespace praxo {

namespace {

// Covers the controls below 0x20 except line end and tab, then DEL and the range 0x80 to 0x9F.
bool escaped(char16_t c) { return (c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F); }

} // namespace

QString EscapedText(QStringView text) {
    bool any = false;
    for (const QChar c : text)
        any = any || escaped(c.unicode());
    if (!any)
        return text.toString();
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // The return of a CR LF pair is dropped, leaving the LF to give one line end. This must
        // come before the test below, where a lone return becomes a line end itself.
        if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (!escaped(u)) {
            out += c;
        } else if (u == u'\r') {
            // The dialogs' line break: a new line, never a return over the line shown.
            out += u'\n';
        } else if (u == 0x1B) {
            out += QStringLiteral("\\e");
        } else {
            // Two hex digits, padded with zero: 0x07 shows as \x07.
            out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

} // namespace praxo
