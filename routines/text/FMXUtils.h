// Text clean-up for the JSON exchanged with the boleto web service.
#pragma once

#include <QString>

namespace praxo {

struct TFMXUtils {
    // Each character as its code in upper-case hexadecimal, at least two digits each.
    static QString StringToHex(const QString& s);
    // The characters whose codes are written, four hexadecimal digits each, in h (the
    // payload of "\uXXXX" escapes): every code whole, whatever the length. Raises, naming
    // the text, for a length that is not a multiple of four or a non-hexadecimal digit.
    static QString HexToString(const QString& h);
    // Every "\u" followed by four hexadecimal digits replaced by that UTF-16 code unit
    // (surrogate pairs come out as the one character they encode); repeated until no "\u"
    // is left. Raises, naming the text, for "\u" not followed by four hexadecimal digits.
    static QString ReplaceHexToString(const QString& h);
    // The text without any double quote.
    static QString ReplaceCommaText(const QString& lista);
    // Plain US-ASCII: accented letters lose their accents, other non-ASCII characters
    // become "?".
    static QString RemoveAcento(const QString& texto);
};

} // namespace praxo
