/*
 * Copies a statement piece by piece, replacing each :name with $n and collecting the names, so
 * that the caller can bind values in that order. Each branch of the main loop recognises one kind
 * of text at position `i` and moves `i` past it, so a colon inside a quote or comment is never
 * examined.
 */
#include "NamedParameters.h"

namespace praxo {
namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isTagStart(QChar c) { return c.isLetter() || c == u'_'; }

// Length of a dollar-quote tag ("$$" or "$tag$") starting at i, 0 when there is none.
qsizetype dollarTagLength(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    if (j < n && s[j] == u'$')
        return 2;
    // A tag cannot begin with a digit, so "$1" gives 0 and is not taken for a quote.
    if (j >= n || !isTagStart(s[j]))
        return 0;
    while (j < n && isIdentChar(s[j]))
        ++j;
    // For "$tag$" at i = 0, j stops at 4 and the length is 5, both dollar signs included.
    return (j < n && s[j] == u'$') ? j - i + 1 : 0;
}

} // namespace

TranslatedSql TranslateNamedParameters(const QString& s) {
    TranslatedSql out;
    out.sql.reserve(s.size() + 8);
    const qsizetype n = s.size();
    qsizetype i = 0;

    auto copyUntil = [&](qsizetype end) {
        out.sql.append(QStringView(s).mid(i, end - i));
        i = end;
    };

    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'') {
            // Standard string; '' is an escaped quote. E'..' also honours backslashes.
            const bool backslashes = i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e') &&
                                     (i == 1 || !isIdentChar(s[i - 2]));
            // An unterminated string, or a backslash as the last character, can carry j past the
            // end; qMin below keeps the copy within the text.
            qsizetype j = i + 1;
            while (j < n) {
                if (backslashes && s[j] == u'\\') { j += 2; continue; }
                if (s[j] == u'\'') {
                    if (j + 1 < n && s[j + 1] == u'\'') { j += 2; continue; }
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j + 1, n));
        } else if (c == u'"') {
            // A doubled quote inside an identifier is read as two quoted pieces side by side,
            // which copies the same text.
            qsizetype j = s.indexOf(u'"', i + 1);
            copyUntil(j < 0 ? n : j + 1);
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            qsizetype j = s.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // Block comments nest in PostgreSQL.
            int depth = 0;
            qsizetype j = i;
            while (j < n) {
                if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') { ++depth; j += 2; continue; }
                if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
                    j += 2;
                    if (--depth == 0) break;
                    continue;
                }
                ++j;
            }
            copyUntil(qMin(j, n));
        } else if (c == u'$' && (i == 0 || !isIdentChar(s[i - 1])) && dollarTagLength(s, i) > 0) {
            // Only the identical tag closes the quote, so "$$" inside "$f$ ... $f$" is plain
            // content.
            const qsizetype len = dollarTagLength(s, i);
            const QString tag = s.mid(i, len);
            qsizetype j = s.indexOf(tag, i + len);
            copyUntil(j < 0 ? n : j + len);
        } else if (c == u':') {
            if (i + 1 < n && (s[i + 1] == u':' || s[i + 1] == u'=')) {
                // Both colons go together; otherwise the second one in "x::text" would start a
                // parameter named "text".
                copyUntil(i + 2);  // "::" cast or ":=" assignment
                continue;
            }
            // A colon right after an identifier, a number or "]" is an array slice: in "v[1:2]" it
            // is copied, not read as parameter "2".
            const bool afterIdent = i > 0 && (isIdentChar(s[i - 1]) || s[i - 1] == u']');
            qsizetype j = i + 1;
            while (j < n && isIdentChar(s[j]))
                ++j;
            if (afterIdent || j == i + 1) {
                copyUntil(i + 1);
                continue;
            }
            // ":Empresa, :1, :empresa" becomes "$1, $2, $1" with names {empresa, 1}.
            const QString name = s.mid(i + 1, j - i - 1).toLower();
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.sql.append(u'$').append(QString::number(index + 1));
            i = j;
        } else {
            out.sql.append(c);
            ++i;
        }
    }
    return out;
}

} // namespace praxo
