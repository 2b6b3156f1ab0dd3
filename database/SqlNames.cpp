/*
 * Checks texts meant to be spliced into SQL as names, without asking the server. The text is first
 * cut into tokens, then one Parser rule reads them by recursive descent and passes only when it
 * has used up every token. The IsSql functions answer that verdict; the CheckSql functions turn a
 * refusal into an Error quoting the text. Only the form is judged, not whether a table or column
 * exists.
 */
#include "SqlNames.h"

#include "platform/Errors.h"

#include <vector>

namespace praxo {
namespace {

enum class Tok { Ident, Number, Comma, Dot, Star, LParen, RParen, End };

struct Token {
    Tok kind;
    QString text;
};

bool identStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool identPart(QChar c) { return identStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }
bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Splits the text into tokens; false at the first character that no name may hold.
bool tokenize(const QString& s, std::vector<Token>& out) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        // Blanks separate tokens but leave none themselves: "a . b" reads as a path of two parts,
        // while "a b" gives two identifiers, which only a rule with an alias accepts.
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
        } else if (identStart(c)) {
            qsizetype j = i + 1;
            while (j < n && identPart(s[j]))
                ++j;
            out.push_back({Tok::Ident, s.mid(i, j - i)});
            i = j;
        } else if (digit(c)) {
            qsizetype j = i + 1;
            while (j < n && digit(s[j]))
                ++j;
            // A dot joins the number only when a digit follows: "1.5" is one token, while "1." is
            // a number and a dot, which no rule accepts.
            if (j + 1 < n && s[j] == u'.' && digit(s[j + 1])) {
                j += 2;
                while (j < n && digit(s[j]))
                    ++j;
            }
            if (j < n && identPart(s[j]))
                return false;  // "1abc"
            out.push_back({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else {
            Tok kind;
            switch (c.unicode()) {
            case u',': kind = Tok::Comma; break;
            case u'.': kind = Tok::Dot; break;
            case u'*': kind = Tok::Star; break;
            case u'(': kind = Tok::LParen; break;
            case u')': kind = Tok::RParen; break;
            default: return false;
            }
            out.push_back({kind, QString(c)});
            ++i;
        }
    }
    // The closing End token lets the parser look at the current token without a bounds check; the
    // rules consume only other tokens, so the position never passes it.
    out.push_back({Tok::End, {}});
    return true;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    bool identifier() { return path(false) && at(Tok::End); }

    bool columnList() {
        if (!item())
            return false;
        while (accept(Tok::Comma))
            if (!item())
                return false;
        return at(Tok::End);
    }

    bool columnExpression() { return expr(0) && at(Tok::End); }

    bool tableList() {
        if (!tableRef())
            return false;
        while (accept(Tok::Comma))
            if (!tableRef())
                return false;
        return at(Tok::End);
    }

private:
    bool at(Tok kind) const { return t_[pos_].kind == kind; }
    bool accept(Tok kind) {
        if (!at(kind))
            return false;
        ++pos_;
        return true;
    }

    // ident [. ident [. ident]]; with allowStar a final ".*" is taken too.
    bool path(bool allowStar) {
        if (!accept(Tok::Ident))
            return false;
        for (int parts = 1; at(Tok::Dot); ++parts) {
            ++pos_;
            if (allowStar && accept(Tok::Star)) {
                starEnded_ = true;
                return true;
            }
            // parts counts the identifiers read so far: "a.b.c" passes, and the dot before a
            // fourth name fails.
            if (parts == 3 || !accept(Tok::Ident))
                return false;
        }
        return true;
    }

    bool expr(int depth) {
        // Depth grows by one for each level of call arguments, from 0 to 8, which bounds the
        // recursion on deeply nested text.
        if (depth > 8)
            return false;
        if (accept(Tok::Number) || accept(Tok::Star))
            return true;
        // Cleared for each path; otherwise, in "x.*, COUNT(y)", the flag left by the first item
        // would make COUNT return before its parenthesis.
        starEnded_ = false;
        if (!path(true))
            return false;
        if (starEnded_ || !accept(Tok::LParen))
            return true;
        if (accept(Tok::RParen))
            return true;
        // A star as first argument must be the only one: COUNT(*) passes, F(*, a) does not.
        if (accept(Tok::Star))
            return accept(Tok::RParen);
        if (!expr(depth + 1))
            return false;
        while (accept(Tok::Comma))
            if (!expr(depth + 1))
                return false;
        return accept(Tok::RParen);
    }

    bool alias() {
        // AS commits to an alias, so "a AS" alone fails; without AS the alias is optional and its
        // absence still passes.
        if (at(Tok::Ident) && t_[pos_].text.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
            ++pos_;
            return accept(Tok::Ident);
        }
        accept(Tok::Ident);
        return true;
    }

    bool item() { return expr(0) && alias(); }
    bool tableRef() { return path(false) && alias(); }

    std::vector<Token> t_;
    std::size_t pos_ = 0;
    bool starEnded_ = false;
};

template <typename Rule>
bool check(const QString& text, Rule rule) {
    std::vector<Token> tokens;
    if (!tokenize(text, tokens))
        return false;
    Parser parser(std::move(tokens));
    return rule(parser);
}

[[noreturn]] void refuse(const QString& text, const QString& what) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside the refused text is
    // shown as it is.
    throw Error(QStringLiteral("Nome de %1 inválido: \"%2\"").arg(what, text));
}

} // namespace

bool IsSqlIdentifier(const QString& name) {
    return check(name, [](Parser& p) { return p.identifier(); });
}

bool IsSqlColumnList(const QString& text) {
    return check(text, [](Parser& p) { return p.columnList(); });
}

bool IsSqlColumnExpression(const QString& text) {
    return check(text, [](Parser& p) { return p.columnExpression(); });
}

bool IsSqlTableList(const QString& text) {
    return check(text, [](Parser& p) { return p.tableList(); });
}

void CheckSqlIdentifier(const QString& name, const QString& what) {
    if (!IsSqlIdentifier(name))
        refuse(name, what);
}

void CheckSqlColumnList(const QString& text, const QString& what) {
    if (!IsSqlColumnList(text))
        refuse(text, what);
}

void CheckSqlColumnExpression(const QString& text, const QString& what) {
    if (!IsSqlColumnExpression(text))
        refuse(text, what);
}

void CheckSqlTableList(const QString& text, const QString& what) {
    if (!IsSqlTableList(text))
        refuse(text, what);
}

} // namespace praxo
