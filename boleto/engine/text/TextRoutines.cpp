/*
 * Shapes texts for fixed-width fields and masks, and trims them. Formatar trims a text, cuts or
 * pads it to an exact width and folds its characters to plain capitals; alreadyFormatted is its
 * shortcut, and its tests must agree with fold and with the trimming. FormatarMascara works apart
 * from these: it splits the mask into sections, then walks the mask and the value side by side.
 * Trimming here takes every character up to U+0020 as blank, control characters included.
 */
#include "TextRoutines.h"

#include <QStringList>

namespace praxo::boleto {
namespace {

bool isAsciiLetterOrDigit(char16_t u) {
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// One character as the fixed-width fields carry it.
QChar fold(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80) {
        if (u >= 'a' && u <= 'z') return QChar(char16_t(u - 32));
        // Control characters and the question mark become spaces rather than vanish, so one
        // character in is one character out and the width holds.
        if (u < 0x20 || u == 0x7F || u == '?') return u' ';
        return c;
    }
    // Raising the case first leaves only capitals to test: ã becomes Ã (U+00C3) and then A. A
    // character outside the ranges below, such as º, ends as a space.
    u = c.toUpper().unicode();
    if (u >= 0xC0 && u <= 0xC4) return u'A';
    if (u == 0xC7) return u'C';
    if (u >= 0xC8 && u <= 0xCB) return u'E';
    if (u >= 0xCC && u <= 0xCF) return u'I';
    if (u == 0xD1) return u'N';
    if (u >= 0xD2 && u <= 0xD6) return u'O';
    if (u >= 0xD9 && u <= 0xDC) return u'U';
    return u' ';
}

} // namespace

// True when Formatar would give the text back unchanged: already of the width, nothing to
// trim at either end and every character one the fields carry as it is.
static bool alreadyFormatted(const QString& texto, int tamanho) {
    if (texto.size() != tamanho) return false;
    const QChar* data = texto.constData();
    // Both ends exist: Formatar has already returned for widths below 1, and the size equals the
    // width.
    if (data[0].unicode() <= 0x20 || data[tamanho - 1].unicode() <= 0x20) return false;
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char16_t u = data[i].unicode();
        // The characters fold would change. A change to fold needs the same change here, or texts
        // of the exact width would skip it. Spaces inside the text pass.
        if (u < 0x20 || u >= 0x7F || u == '?' || (u >= 'a' && u <= 'z')) return false;
    }
    return true;
}

QString Formatar(const QString& texto, int tamanho, bool alinharEsquerda, QChar preenchimento) {
    if (tamanho <= 0) return {};
    // The bank rules mostly format values of the field's own width: share them.
    if (alreadyFormatted(texto, tamanho)) return texto;
    char16_t fill = preenchimento.unicode();
    // Only ASCII letters and digits can pad a field. Other fills fall back to a space, and small
    // letters are raised to match the folded text.
    if (!isAsciiLetterOrDigit(fill))
        fill = u' ';
    else if (fill >= 'a' && fill <= 'z')
        fill = char16_t(fill - 32);

    const QChar* data = texto.constData();
    qsizetype begin = 0, end = texto.size();
    while (begin < end && data[begin].unicode() <= 0x20) ++begin;
    while (end > begin && data[end - 1].unicode() <= 0x20) --end;
    const qsizetype length = end - begin;
    const qsizetype kept = std::min<qsizetype>(length, tamanho);

    // The whole field starts as padding and the kept characters are laid over it, so a text that
    // is empty after trimming gives a field of padding alone.
    QString result(tamanho, QChar(fill));
    QChar* out = result.data();
    if (alinharEsquerda) {
        for (qsizetype i = 0; i < kept; ++i) out[i] = fold(data[begin + i]);
    } else {
        // Right alignment keeps the end of a text that is too long, where left alignment keeps the
        // start: 12345 in 3 places gives 345 here and 123 above. A 7 padded with zeros gives 007.
        const qsizetype from = end - kept, to = tamanho - kept;
        for (qsizetype i = 0; i < kept; ++i) out[to + i] = fold(data[from + i]);
    }
    return result;
}

QString FormatarMascara(const QString& mascara, const QString& valor) {
    // Sections: mask ; keep-literals flag ; blank character. A "\;" stays in the mask.
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == u'\\' && i + 1 < mascara.size()) {
            // The pair is copied whole, so an escaped semicolon does not end the section; the
            // backslash itself is dropped later, when the mask is walked.
            current += mascara[i];
            current += mascara[++i];
        } else if (mascara[i] == u';') {
            sections << current;
            current.clear();
        } else {
            current += mascara[i];
        }
    }
    sections << current;
    const QString mask = sections.value(0);
    // Only a second section of exactly "0" says that the value comes without the mask's literals;
    // with no such section they may be present.
    const bool valueHasLiterals = sections.size() < 2 || sections[1] != QLatin1String("0");
    const QChar blank = sections.size() >= 3 && !sections[2].isEmpty() ? sections[2][0] : QChar(u'_');

    QString out;
    qsizetype next = 0;
    enum { Keep, Upper, Lower } casing = Keep;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        if (m == u'!') continue;
        if (m == u'>') {
            casing = Upper;
            continue;
        }
        if (m == u'<') {
            // "<>" together ends the case conversion, while a lone "<" starts lower case.
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                ++i;
                casing = Keep;
            } else {
                casing = Lower;
            }
            continue;
        }
        QChar literal;
        bool isLiteral = true;
        if (m == u'\\' && i + 1 < mask.size())
            literal = mask[++i];
        else if (m == u'_')
            literal = u' ';
        else if (QStringLiteral("LlAaCc09#").contains(m))
            isLiteral = false;
        else
            literal = m;

        if (isLiteral) {
            out += literal;
            // The value's character is skipped only when it equals the literal, so under the mask
            // 00.000 both 12.345 and 12345 give 12.345. Literals keep their case.
            if (valueHasLiterals && next < valor.size() && valor[next] == literal) ++next;
            continue;
        }
        // A placeholder takes the next character whatever its class. Once the value runs out the
        // blank fills in, so 12 under 0000 gives 12__; what a longer value has left is dropped.
        QChar c = next < valor.size() ? valor[next++] : blank;
        if (casing == Upper)
            c = c.toUpper();
        else if (casing == Lower)
            c = c.toLower();
        out += c;
    }
    return out;
}

QString RemoverZerosEsquerda(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        // Everything before the first minus sign or digit 1 to 9 is dropped, not zeros alone:
        // 00120 gives 120. A text of zeros only gives an empty one.
        if (u == '-' || (u >= '1' && u <= '9')) return texto.mid(i);
    }
    return {};
}

QString Aparar(const QString& texto) {
    qsizetype begin = 0, end = texto.size();
    while (begin < end && texto[begin].unicode() <= 0x20) ++begin;
    while (end > begin && texto[end - 1].unicode() <= 0x20) --end;
    // With nothing to trim the same string is returned, which shares its data instead of copying
    // it.
    return begin == 0 && end == texto.size() ? texto : texto.mid(begin, end - begin);
}

} // namespace praxo::boleto
