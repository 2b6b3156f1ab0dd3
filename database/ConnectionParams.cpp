/*
 * Turns parameter text into an ordered list of name and value pairs and back again. Lookups scan
 * the list from the front, so when a name occurs twice the first entry is the one read.
 */
#include "ConnectionParams.h"

#include "platform/Settings.h"

#include <QRegularExpression>

namespace praxo {

ConnectionParams ConnectionParams::FromText(const QString& text) {
    ConnectionParams params;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak, Qt::SkipEmptyParts)) {
        // Only the first "=" splits, so "options=a=b" gives the name "options" and the value
        // "a=b". Neither side is trimmed.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            params.items_.emplace_back(line, QString());
        else
            params.items_.emplace_back(line.left(eq), line.mid(eq + 1));
    }
    return params;
}

QString ConnectionParams::Value(const QString& name) const {
    for (const auto& [n, v] : items_)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool ConnectionParams::Has(const QString& name) const {
    for (const auto& item : items_)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With duplicates only the first entry changes, which is the one Value reads. An existing entry
// keeps its place and the spelling of its name.
void ConnectionParams::Set(const QString& name, const QString& value) {
    for (auto& item : items_)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    items_.emplace_back(name, value);
}

// Every match goes: dropping just the first would bring a later duplicate into view.
void ConnectionParams::Remove(const QString& name) {
    std::erase_if(items_, [&](const auto& item) { return item.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// A line read without "=" comes back with one: "abc" becomes "abc=".
QString ConnectionParams::ToText() const {
    QStringList lines;
    for (const auto& [n, v] : items_)
        lines << n + QLatin1Char('=') + v;
    return lines.join(QLatin1Char('\n'));
}

QString ConnectionParams::ToMaskedText() const {
    QStringList lines;
    for (const auto& [n, v] : items_)
        lines << n + QLatin1Char('=') + MaskSecret(n, v);
    return lines.join(QLatin1Char('\n'));
}

} // namespace praxo
