/*
 * Cuts a fixed-width line by the positions of a record table and turns the pieces into text, whole
 * numbers or dates. The constructor indexes the table by source name once; Read then checks a
 * line's length and makes it the current one, and the getters take their slice of it through Raw.
 * The table and the line are only pointed to, so both must outlive the reads. Content that does
 * not convert is thrown as an Error that starts with the field's place.
 */
#include "RecordReader.h"

#include "platform/Errors.h"

#include <algorithm>

namespace praxo::records {
namespace {

bool isBlank(QChar c) { return c.unicode() == u' '; }

QStringView trimmed(QStringView v) {
    while (!v.isEmpty() && isBlank(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back())) v.chop(1);
    return v;
}

bool digitsOnly(QStringView v) {
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
}

// Has no overflow or digit check of its own: Date passes it at most four characters, already known
// to be digits.
int number(QStringView v) {
    int n = 0;
    for (QChar c : v) n = n * 10 + (c.unicode() - u'0');
    return n;
}

} // namespace

RecordReader::RecordReader(const RecordLayout& layout) : layout_(&layout) {
    for (int i = 0; i < int(layout.fields.size()); ++i) {
        const Source& s = layout.fields[std::size_t(i)].source;
        // Fields of the other kinds (literals, filler, the line number) are not entered, so they
        // cannot be asked for by name.
        if (s.kind != SourceKind::Column && s.kind != SourceKind::Value && s.kind != SourceKind::Choice) continue;
        const std::string_view name(s.name);
        // When a name occurs twice in the table the first field wins, and the later one cannot be
        // reached by name.
        if (!Has(name)) index_.emplace_back(name, i);
    }
}

void RecordReader::Read(QStringView line, int lineNumber) {
    lineNumber_ = lineNumber;
    if (line.size() != layout_->length)
        throw Error(QStringLiteral("Linha %1: o registro %2 tem %3 caracteres; são esperados %4.")
                        .arg(lineNumber)
                        .arg(layout_->name)
                        .arg(line.size())
                        .arg(layout_->length));
    line_ = line;
}

bool RecordReader::Has(std::string_view name) const {
    return std::any_of(index_.begin(), index_.end(), [&](const auto& e) { return e.first == name; });
}

const FieldSpec& RecordReader::field(std::string_view name) const {
    for (const auto& [n, i] : index_)
        if (n == name) return layout_->fields[std::size_t(i)];
    throw Error(QStringLiteral("O registro %1 não tem o campo %2.")
                    .arg(layout_->name, QString::fromUtf8(name.data(), qsizetype(name.size()))));
}

QString RecordReader::Place(std::string_view name) const {
    const FieldSpec& f = field(name);
    return QStringLiteral("Linha %1, campo %2 (posições %3 a %4 do %5): ")
        .arg(lineNumber_)
        .arg(QString::fromUtf8(f.source.name))
        .arg(f.start)
        .arg(f.end)
        .arg(layout_->name);
}

void RecordReader::refuse(const FieldSpec& f, const QString& what) const {
    throw Error(Place(f.source.name) + what);
}

QStringView RecordReader::Raw(std::string_view name) const {
    const FieldSpec& f = field(name);
    if (line_.size() < f.end)  // nothing read yet
        refuse(f, QStringLiteral("a linha não foi lida."));
    // Positions count from 1 and the slice from 0: a field 63-70 is sliced(62, 8).
    return line_.sliced(f.start - 1, f.Length());
}

QString RecordReader::Text(std::string_view name) const { return trimmed(Raw(name)).toString(); }

qint64 RecordReader::Integer(std::string_view name) const {
    const QStringView raw = Raw(name);
    const QStringView v = trimmed(raw);
    // Eighteen digits stay below 10^18 and so fit a qint64, which is why the loop below needs no
    // overflow test. Leading zeros count toward the eighteen.
    if (v.isEmpty() || !digitsOnly(v) || v.size() > 18)
        refuse(field(name), QStringLiteral("\"%1\" não é um número.").arg(raw));
    qint64 n = 0;
    for (QChar c : v) n = n * 10 + (c.unicode() - u'0');
    return n;
}

QDate RecordReader::Date(std::string_view name, DateOrder order, int pivot) const {
    const QStringView raw = Raw(name);
    const int width = order == DateOrder::DayMonthYear2 ? 6 : 8;
    const bool blank = std::all_of(raw.begin(), raw.end(), isBlank);
    const bool zeros = std::all_of(raw.begin(), raw.end(), [](QChar c) { return c.unicode() == u'0'; });
    // Has to come before the checks below: a field of zeros passes as digits but is no calendar
    // day, and would be refused instead of read as no date.
    if (blank || zeros) return {};
    if (raw.size() != width || !digitsOnly(raw))
        refuse(field(name), QStringLiteral("\"%1\" não é uma data.").arg(raw));
    // Everything after day and month is the year: two digits in a field of 6, four in a field of
    // 8, as the width check has ensured.
    int year = number(raw.sliced(4));
    // With the default pivot of 69, "70" becomes 1970 and "69" becomes 2069.
    if (order == DateOrder::DayMonthYear2) year += year > pivot ? 1900 : 2000;
    const QDate date(year, number(raw.sliced(2, 2)), number(raw.sliced(0, 2)));
    // Digits alone do not make a day: "310224" gets this far and is refused because February has
    // no 31st.
    if (!date.isValid()) refuse(field(name), QStringLiteral("\"%1\" não é uma data.").arg(raw));
    return date;
}

} // namespace praxo::records
