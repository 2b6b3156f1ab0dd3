/*
 * Turns typed values into checked numbers and key lists, fills the markers of the option tables'
 * messages, and joins the help of several tables into one.
 */
#include "CommandOptions.h"

namespace praxo::host {

QString OptionText(const QString& text, const QString& option, const QString& value) {
    // Filled in one pass: what was typed is never read as a marker.
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            filled += text[++i] == u'1' ? option : value;
            continue;
        }
        filled += text[i];
    }
    return filled;
}

bool WholeNumber(const QString& text, qint64 minimum, qint64 maximum, qint64& number) {
    bool ok = false;
    // toLongLong also reports text that overflows 64 bits through ok, so such a value is refused
    // like any non-number.
    number = text.trimmed().toLongLong(&ok);
    return ok && number >= minimum && number <= maximum;
}

bool KeyList(const QString& text, QList<qlonglong>& keys) {
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        qint64 key = 0;
        // Keys read before a bad part stay in the list; the caller must heed the result.
        if (!WholeNumber(part, 1, std::numeric_limits<qint64>::max(), key)) return false;
        keys << key;
    }
    return !keys.isEmpty();
}

HelpLines JoinHelp(std::initializer_list<HelpLines> parts) {
    HelpLines lines;
    for (const HelpLines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

} // namespace praxo::host
