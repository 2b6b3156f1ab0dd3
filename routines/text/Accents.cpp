#include "Accents.h"

#include <array>

namespace praxo {
namespace {

struct Fold {
    char16_t replacement;
    const char16_t* characters;
};

// The bank files' fold table. Written as the layouts expect it, oddities included
// (Œ gives "R", œ gives "S").
constexpr Fold kFolds[] = {
    {u' ', u"\"'\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE"
           u"\u201D\u2020\u2021"},
    {u'A', u"ÀÁÂÃÄÅÆ"},
    {u'a', u"¦ªàáâãäåæ"},
    {u'C', u"Ç"},
    {u'c', u"¢ç"},
    {u'D', u"Ð"},
    {u'E', u"ÈÉÊË"},
    {u'e', u"èéêë"},
    {u'I', u"¡ÌÍÎÏ"},
    {u'i', u"ìíîï"},
    {u'N', u"Ñ"},
    {u'n', u"ñ"},
    {u'O', u"ÒÓÔÕÖØ"},
    {u'o', u"§°ºòóôõöø"},
    {u'U', u"ÙÚÛ"},
    {u'u', u"µùúû"},
    {u'Y', u"Ý\u0178"},
    {u'y', u"¥ýÿ"},
    {u'b', u"ß"},
    {u'2', u"²"},
    {u'3', u"³"},
    {u'R', u"\u0152"},
    {u'S', u"\u0153\u0160"},
    {u'Z', u"\u017D"},
    {u'z', u"\u017E"},
    {u'f', u"\u0192"},
};

// Direct lookup for U+0000..U+01FF; the three typographic signs above that are handled apart.
struct Table {
    std::array<char16_t, 0x200> map{};
    Table() {
        for (char16_t c = 0; c < map.size(); ++c)
            map[c] = c;
        for (const Fold& f : kFolds)
            for (const char16_t* p = f.characters; *p; ++p)
                if (*p < map.size())
                    map[*p] = f.replacement;
    }
};

char16_t fold(char16_t c) {
    static const Table table;
    if (c < table.map.size())
        return table.map[c];
    if (c == 0x201D || c == 0x2020 || c == 0x2021)
        return u' ';
    return c;
}

} // namespace

char16_t RemoveAcento(char16_t c) { return fold(c); }

QString RemoveAcentos(const QString& texto) {
    // Most texts fold to themselves: they are handed back shared, with no copy.
    const QChar* d = texto.constData();
    qsizetype i = 0;
    while (i < texto.size() && fold(d[i].unicode()) == d[i].unicode())
        ++i;
    if (i == texto.size())
        return texto;
    QString result = texto;
    QChar* out = result.data();
    for (; i < result.size(); ++i)
        out[i] = QChar(fold(out[i].unicode()));
    return result;
}

QString RemoveSimbolos(const QString& texto) {
    QString result;
    result.reserve(texto.size());
    for (QChar c : texto)
        if (c != u'!' && c != u':' && c != u'<' && c != u'>' && c != u'?' && c != u'Ç' && c != u'ç')
            result.append(c);
    return result;
}

} // namespace praxo
