#include "ItemFields.h"

#include <algorithm>

namespace praxo::pagamento {

QString Trimmed(const records::Row& item, const char* column) { return item.Text(item.Column(column)).trimmed(); }

bool Empty(const records::Row& item, const char* column) {
    // Blank is what trimming would leave empty: nothing but characters up to the space.
    const QString& text = item.Text(item.Column(column));
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

namespace {
// The codes are short ASCII literals: compared in place, character by character.
bool sameCode(const QString& value, const char* code) {
    const QChar* v = value.constData();
    qsizetype i = 0;
    for (; code[i]; ++i)
        if (i >= value.size() || v[i].unicode() != char16_t(static_cast<unsigned char>(code[i])))
            return false;
    return i == value.size();
}
} // namespace

bool IsOneOf(const QString& value, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (sameCode(value, c))
            return true;
    return false;
}

bool IsNumberText(const QString& text) {
    const QString t = text.trimmed();
    // Plain digits (as document numbers mostly are) need no general conversion.
    if (!t.isEmpty() && t.size() <= 15 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return true;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

QString NumeroDocumento(const records::Row& item) {
    QString n = item.Text("NUMERO_TITULO").left(10);
    if (const qsizetype dash = n.indexOf(u'-'); dash >= 0)
        n.remove(dash, 1);
    if (const qsizetype slash = n.indexOf(u'/'); slash >= 0)
        n.remove(slash, 1);
    return n;
}

} // namespace praxo::pagamento
