/*
 * Turns the text cells of a libpq result into typed dataset columns. A load compares the result's
 * columns with the dataset's fields, redefines them on a mismatch and fills the storage between
 * BeginLoad and EndLoad; an append keeps the fields and sends its rows through the same block
 * loader between BeginAppend and EndAppend. Cells are parsed straight into a column whose storage
 * kind fits, and otherwise pass through the QVariant conversion that single-cell reads also use.
 * Timestamps share a per-thread cache of UTC offsets.
 */
#include "PgResult.h"

#include "platform/Dataset.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cstring>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace praxo {
namespace {

// Type OIDs of the built-in types the converter knows.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

// An oid is an unsigned 32-bit number, so it needs the 64-bit field rather than Integer. Types not
// listed keep the server's text as a String.
FieldType fieldTypeFor(Oid type) {
    switch (type) {
    case kBool: return FieldType::Boolean;
    case kBytea: return FieldType::Blob;
    case kInt8: case kOid: return FieldType::LargeInt;
    case kInt2: case kInt4: return FieldType::Integer;
    case kFloat4: case kFloat8: case kNumeric: return FieldType::Float;
    case kDate: return FieldType::Date;
    case kTimestamp: case kTimestampTz: return FieldType::DateTime;
    case kText: return FieldType::Memo;
    default: return FieldType::String;
    }
}

// Returns -1 at the first character that is not a digit, a value no run of digits can give.
int parseDigits(const char* s, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

QDate parseIsoDate(const char* s, int len) {
    // The length test comes first, so s[4] and s[7] are read only when they exist. Other
    // spellings, such as "infinity", go to Qt's parser, which answers an invalid date for them.
    // Characters after the tenth are ignored, which lets timestamps pass their whole text.
    if (len < 10 || s[4] != '-' || s[7] != '-')
        return QDate::fromString(QString::fromLatin1(s, len), Qt::ISODate);
    return QDate(parseDigits(s, 4), parseDigits(s + 5, 2), parseDigits(s + 8, 2));
}

// A local-time QDateTime asks the C library for the zone on every construction, which
// dominates a large fetch. The offset only changes at zone transitions, so it is looked up
// once per date and hour and the value carries it as a fixed offset: same instant, same
// wall-clock reading.
QDateTime localDateTime(const QDate& date, const QTime& time) {
    // Invalid parts have no usable cache key, so they leave before the lookup.
    if (!date.isValid() || !time.isValid())
        return QDateTime(date, time);
    thread_local QHash<qint64, int> offsets;
    // Hours are numbered consecutively: hour 23 of day N gives N*24+23 and the next midnight gives
    // N*24+24, so no two hours share a key.
    const qint64 key = date.toJulianDay() * 24 + time.hour();
    auto it = offsets.constFind(key);
    if (it == offsets.constEnd()) {
        // Bounds the memory of a long-lived thread. Dropped offsets are simply looked up again.
        if (offsets.size() > 50000)
            offsets.clear();
        const QDateTime probe(date, QTime(time.hour(), 0));
        // Inside a transition hour the fixed offset would be wrong for part of it.
        const QDateTime end(date, QTime(time.hour(), 59, 59));
        if (probe.offsetFromUtc() != end.offsetFromUtc())
            return QDateTime(date, time);
        it = offsets.insert(key, probe.offsetFromUtc());
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, *it);
}

// Reads "yyyy-mm-dd hh:mm:ss", then an optional fraction, then an optional zone. Text shorter than
// 19 characters has no full time and counts as midnight.
QDateTime parseIsoTimestamp(const char* s, int len, bool withZone) {
    QDate date = parseIsoDate(s, len);
    if (len < 19)
        return localDateTime(date, QTime(0, 0));
    int msec = 0;
    int pos = 19;
    if (pos < len && s[pos] == '.') {
        // The first three digits weigh 100, 10 and 1, so ".5" gives 500 ms and ".123456" gives
        // 123. Later digits add nothing, but pos must still pass them to reach the zone.
        int scale = 100, digits = 0;
        ++pos;
        while (pos < len && s[pos] >= '0' && s[pos] <= '9') {
            if (digits++ < 3) { msec += (s[pos] - '0') * scale; scale /= 10; }
            ++pos;
        }
    }
    QTime time(parseDigits(s + 11, 2), parseDigits(s + 14, 2), parseDigits(s + 17, 2), msec);
    if (!withZone || pos >= len)
        return localDateTime(date, time);
    // "+hh", "+hh:mm" or "+hh:mm:ss": bring it to the workstation's local time.
    const int sign = s[pos] == '-' ? -1 : 1;
    // The sign is applied to the finished sum, so that the minutes follow the hours: "-03:30"
    // gives -(10800 + 1800) = -12600 seconds.
    int offset = parseDigits(s + pos + 1, 2) * 3600;
    if (pos + 5 < len && s[pos + 3] == ':')
        offset += parseDigits(s + pos + 4, 2) * 60;
    return QDateTime(date, time, QTimeZone(sign * offset)).toLocalTime();
}

// The general path from a cell's text to a QVariant. SQL NULL must be sorted out by the caller,
// since libpq gives an empty string for it.
QVariant convert(const char* s, int len, Oid type) {
    switch (type) {
    case kBool:
        return QVariant(len > 0 && s[0] == 't');
    case kInt2:
    case kInt4: {
        int v = 0;
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case kInt8:
    case kOid: {
        qlonglong v = 0;
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        double v = 0;
        auto [ptr, ec] = std::from_chars(s, s + len, v);
        // A number must use up the whole text; the special values are matched by name when it does
        // not.
        if (ec != std::errc() || ptr != s + len) {
            const QByteArray text(s, len);
            if (text == "NaN") v = std::numeric_limits<double>::quiet_NaN();
            else if (text == "Infinity") v = std::numeric_limits<double>::infinity();
            else if (text == "-Infinity") v = -std::numeric_limits<double>::infinity();
        }
        return QVariant(v);
    }
    case kDate:
        return QVariant(parseIsoDate(s, len));
    case kTimestamp:
        return QVariant(parseIsoTimestamp(s, len, false));
    case kTimestampTz:
        return QVariant(parseIsoTimestamp(s, len, true));
    case kBytea: {
        size_t size = 0;
        // libpq allocates the decoded bytes. QByteArray copies them, so the buffer can be released
        // at once, and with PQfreemem as libpq requires.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &size);
        QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(size));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    default:
        return QVariant(QString::fromUtf8(s, len));
    }
}

// Adds exactly one entry per row, null or not, because the columns must stay the same length. In
// the switch, "continue" means the value is stored, while "break" hands it to the general
// conversion at the end of the loop.
void loadColumn(DatasetColumn& column, PGresult* r, int c, int fromRow, int toRow, Oid type) {
    for (int row = fromRow; row < toRow; ++row) {
        if (PQgetisnull(r, row, c)) {
            column.AppendNull();
            continue;
        }
        const char* s = PQgetvalue(r, row, c);
        const int len = PQgetlength(r, row, c);
        const DatasetColumn::Kind kind = column.StorageKind();
        switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            // The field may have been defined with another storage than this type's usual one, so
            // the direct append is taken only when the kind fits.
            if (kind == DatasetColumn::Kind::Int || kind == DatasetColumn::Kind::Int64) {
                qlonglong v = 0;
                std::from_chars(s, s + len, v);
                column.AppendInt(v);
                continue;
            }
            break;
        case kFloat4:
        case kFloat8:
        case kNumeric:
            if (kind == DatasetColumn::Kind::Double) {
                double v = 0;
                auto [ptr, ec] = std::from_chars(s, s + len, v);
                // A partly read number is not stored here; the general conversion gets the text
                // again.
                if (ec == std::errc() && ptr == s + len) {
                    column.AppendDouble(v);
                    continue;
                }
            }
            break;
        case kDate:
            if (kind == DatasetColumn::Kind::Day) {
                const QDate date = parseIsoDate(s, len);
                // A date without a valid day, such as "infinity", has no Julian day to store and
                // takes the general path.
                if (date.isValid()) {
                    column.AppendDay(date.toJulianDay());
                    continue;
                }
            }
            break;
        case kBool:
            column.AppendBool(len > 0 && s[0] == 't');
            continue;
        case kTimestamp:
        case kTimestampTz:
            column.AppendInstant(parseIsoTimestamp(s, len, type == kTimestampTz));
            continue;
        case kBytea:
            break;
        default:
            if (kind == DatasetColumn::Kind::Text) {
                column.AppendUtf8(s, std::size_t(len));
                continue;
            }
            break;
        }
        column.Append(convert(s, len, type));
    }
}

// Block by block of rows, column by column within a block, straight into the typed storage:
// no variant per value, and the block's rows stay in the cache while each column reads them.
void loadColumns(Dataset& target, PGresult* r, int columns, int rows, const std::vector<Oid>& types) {
    // With 600 rows the blocks are 0-255, 256-511 and 512-599; the last one is cut off by the min.
    constexpr int kBloco = 256;
    for (int from = 0; from < rows; from += kBloco) {
        const int to = std::min(rows, from + kBloco);
        for (int c = 0; c < columns; ++c)
            loadColumn(target.LoadColumn(c), r, c, from, to, types[std::size_t(c)]);
    }
}

} // namespace

PgResult::~PgResult() {
    if (result_)
        PQclear(result_);
}

PgResult& PgResult::operator=(PgResult&& other) noexcept {
    if (this != &other) {
        // The old result is freed before the new one is taken over. The self-assignment test keeps
        // that from freeing the very result being assigned.
        if (result_)
            PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int PgResult::Rows() const { return result_ ? PQntuples(result_) : 0; }
int PgResult::Columns() const { return result_ ? PQnfields(result_) : 0; }

qint64 PgResult::RowsAffected() const {
    if (!result_)
        return 0;
    const char* text = PQcmdTuples(result_);
    // libpq gives an empty string for commands that have no row count, which is answered as 0.
    return text && *text ? QByteArray(text).toLongLong() : 0;
}

// A SQL NULL becomes an invalid QVariant, which differs from the empty string an empty text cell
// gives.
QVariant ResultValue(const PgResult& result, int row, int column) {
    PGresult* r = result.get();
    if (PQgetisnull(r, row, column))
        return {};
    return convert(PQgetvalue(r, row, column), PQgetlength(r, row, column), PQftype(r, column));
}

// How a number column is shown when the screen says nothing: a declared scale of zero (a
// code, a count) as a plain whole number; a declared scale as an amount; an undeclared one
// (sums, expressions) by the decimals the server wrote in its first value.
static QString numberLook(PGresult* r, int column, int rows, Oid type) {
    if (type != kNumeric)
        return QString::fromLatin1(PlainNumberFormat);
    // PostgreSQL packs a numeric's declaration as ((precision << 16) | scale) + 4, and gives -1
    // when there is none. For numeric(10,2) that is 655366; taking off 4 and keeping the low 16
    // bits leaves the scale 2.
    const int mod = PQfmod(r, column);
    if (mod >= 4)
        return ((mod - 4) & 0xffff) == 0 ? QString::fromLatin1(PlainNumberFormat) : QString();
    // Only the first value that is not null is looked at. A column of nulls, or a result without
    // rows, gets the plain format.
    for (int row = 0; row < rows; ++row)
        if (!PQgetisnull(r, row, column))
            return std::strchr(PQgetvalue(r, row, column), '.') ? QString() : QString::fromLatin1(PlainNumberFormat);
    return QString::fromLatin1(PlainNumberFormat);
}

namespace {

// Both LoadResult forms end here; a null `numbers` means no numbering column.
void loadResult(Dataset& target, const PgResult& result, const RowNumberColumn* numbers, qint64 before) {
    PGresult* r = result.get();
    const int columns = result.Columns();
    const int rows = result.Rows();

    // Reopening the same statement keeps its Field objects, so references held by a form
    // stay valid; a different column list redefines them.
    const int fields = columns + (numbers ? 1 : 0);
    // The count is compared first, so the later Fields(columns) and Fields(c) calls stay within
    // range.
    bool sameColumns = target.FieldCount() == fields;
    if (sameColumns && numbers &&
        (target.Fields(columns).FieldName().compare(numbers->name, Qt::CaseInsensitive) != 0 ||
         target.Fields(columns).DataType() != FieldType::Memo))
        sameColumns = false;
    // The types are gathered for every column even after a mismatch is known, because the loading
    // below needs them.
    std::vector<Oid> types(columns);
    for (int c = 0; c < columns; ++c) {
        types[c] = PQftype(r, c);
        const QString name = QString::fromUtf8(PQfname(r, c)).toUpper();
        if (sameColumns && (target.Fields(c).FieldName().compare(name, Qt::CaseInsensitive) != 0 ||
                            target.Fields(c).DataType() != fieldTypeFor(types[c])))
            sameColumns = false;
    }
    if (!sameColumns) {
        target.ClearFields();
        for (int c = 0; c < columns; ++c) {
            const int mod = PQfmod(r, c);
            // The declared length is also stored with 4 added: varchar(30) reports 34 and gives
            // size 30. Undeclared lengths give 0.
            const int size = (types[c] == kVarchar || types[c] == kBpchar) && mod > 4 ? mod - 4 : 0;
            // Column names come back lower case; field lookups ignore case anyway.
            const Field& field = target.AddField(QString::fromUtf8(PQfname(r, c)).toUpper(), fieldTypeFor(types[c]), size);
            if (field.DataType() == FieldType::Float)
                SuggestColumnFormat(target, field.FieldName(), numberLook(r, c, rows, types[c]));
        }
        if (numbers)
            target.AddField(numbers->name.toUpper(), FieldType::Memo);
    }

    // Set on reused fields too, since the match above ignores case and the server's spelling may
    // differ.
    for (int c = 0; c < columns; ++c)
        target.Fields(c).SqlName = QString::fromUtf8(PQfname(r, c));
    if (numbers)
        target.Fields(columns).SqlName = numbers->name.toLower();
    target.BeginLoad(std::size_t(rows));
    loadColumns(target, r, columns, rows, types);
    if (numbers) {
        // The text a server's lpad(n, greatest(width, length(n)), '0') gives.
        DatasetColumn& column = target.LoadColumn(columns);
        for (int row = 0; row < rows; ++row) {
            // With first 1, before 200 and width 5, row 0 gives "00201". rightJustified does not
            // truncate by default, so a longer number stays whole.
            const QByteArray text = QByteArray::number(numbers->first + before + row)
                                        .rightJustified(numbers->width, '0');
            column.AppendUtf8(text.constData(), std::size_t(text.size()));
        }
    }
    // The row count is given once every column, the numbering one included, holds its entries.
    target.LoadRows(std::size_t(rows));
    target.EndLoad();
}

} // namespace

void LoadResult(Dataset& target, const PgResult& result) { loadResult(target, result, nullptr, 0); }

void LoadResult(Dataset& target, const PgResult& result, const RowNumberColumn& numbers, qint64 before) {
    loadResult(target, result, numbers.name.isEmpty() ? nullptr : &numbers, before);
}

void AppendResult(Dataset& target, const PgResult& result) {
    PGresult* r = result.get();
    const int columns = result.Columns();
    const int rows = result.Rows();
    // Checked before BeginAppend, so a mismatch leaves the rows already held untouched. A dataset
    // loaded with a numbering column has one field more than its statement returns and is refused
    // here.
    if (columns != target.FieldCount())
        throw Error(QStringLiteral("As linhas seguintes de %1 têm %2 colunas em vez de %3")
                        .arg(target.Name()).arg(columns).arg(target.FieldCount()));
    // Types are taken from this result, not from the first load; the storage-kind tests in
    // loadColumn settle any difference.
    std::vector<Oid> types(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        types[std::size_t(c)] = PQftype(r, c);
    target.BeginAppend(std::size_t(rows));
    loadColumns(target, r, columns, rows, types);
    target.LoadRows(std::size_t(rows));
    target.EndAppend();
}

} // namespace praxo
