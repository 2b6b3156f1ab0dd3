/*
 * Stores one field's values for all rows in a vector of the field's native type, with a parallel
 * vector of null flags, and falls back to a vector of QVariant when a value does not fit. The row
 * count may run ahead of the vectors, so a column of nulls costs no memory; fill brings them level
 * before a value is written. Texts live as UTF-8 in one shared block, and each row holds a packed
 * offset and length, which several rows may share. Typed appends and setters bypass the QVariant
 * checks, so their callers must match the column's kind.
 */
#include "DatasetColumn.h"

#include "KeepOnly.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cstring>

namespace praxo {

namespace {

// How an instant's time spec is kept beside its milliseconds.
constexpr int kLocalTime = INT_MIN;
// Both marks lie far outside real UTC offsets, so one int can hold either a mark or an offset in
// seconds.
constexpr int kUtc = INT_MIN + 1;

// A text's place in the column's block: offset in the high 40 bits, length in the low 24;
// the largest length marks a null QString (kept apart from an empty one).
constexpr std::uint64_t kLengthBits = 24;
// The mask is 16777215, which leaves 16777214 as the largest real length. Three bytes at offset 10
// are packed as 10 * 2^24 + 3 = 167772163.
constexpr std::uint64_t kLengthMask = (std::uint64_t(1) << kLengthBits) - 1;
constexpr std::uint64_t kNullString = kLengthMask;
static_assert(DatasetColumn::kLongestText == std::size_t(kLengthMask) - 1);

// Gives the vectors' memory back, not just their elements.
template <typename... Vectors>
void release(Vectors&... vectors)
{
    ((std::remove_reference_t<Vectors>().swap(vectors)), ...);
}

// Field types not listed get Variant, which takes whatever comes at the cost of a QVariant per
// row.
DatasetColumn::Kind kindFor(FieldType type)
{
    using Kind = DatasetColumn::Kind;
    switch (type) {
    case FieldType::Integer: return Kind::Int;
    case FieldType::LargeInt: return Kind::Int64;
    case FieldType::Float:
    case FieldType::Currency: return Kind::Double;
    case FieldType::Boolean: return Kind::Bool;
    case FieldType::Date: return Kind::Day;
    case FieldType::DateTime: return Kind::Instant;
    case FieldType::String:
    case FieldType::Memo: return Kind::Text;
    case FieldType::Blob: return Kind::Bytes;
    }
    return Kind::Variant;
}

} // namespace

DatasetColumn::DatasetColumn(FieldType type) : type_(type), kind_(kindFor(type)) {}

void DatasetColumn::Reserve(std::size_t rows)
{
    // A column's flags and values get this room when its first value comes (fill): a column
    // that stays null never takes it.
    reserved_ = std::max(reserved_, rows);
    if (nulls_.empty())
        return;
    nulls_.reserve(rows);
    if (valueRows() == 0)
        return;
    switch (kind_) {
    case Kind::Int: case Kind::Bool: small_.reserve(rows); break;
    case Kind::Int64: case Kind::Day: ints_.reserve(rows); break;
    case Kind::Instant: ints_.reserve(rows); offsets_.reserve(rows); break;
    case Kind::Double: doubles_.reserve(rows); break;
    case Kind::Text:
        // The texts' block grows as it fills: many columns hold short, repeated or no texts,
        // and a guess per row would cost every row of them.
        spans_.reserve(rows);
        break;
    case Kind::Bytes: bytes_.reserve(rows); break;
    case Kind::Variant: variants_.reserve(rows); break;
    }
}

void DatasetColumn::Clear()
{
    // Back to the field's own storage: the next load may well fit it again.
    release(nulls_, variants_);
    release(ints_, small_, offsets_, doubles_, spans_, text_, bytes_);
    kind_ = kindFor(type_);
    rows_ = 0;
    reserved_ = 0;
}

// Trailing nulls may be counted in rows_ without being stored, so a row past the flags reads as
// null.
bool DatasetColumn::IsNull(std::size_t row) const { return row >= nulls_.size() || nulls_[row] != 0; }

bool DatasetColumn::fits(const QVariant& value) const
{
    // The type must match exactly, with no conversion: an Int offered to an Int64 column does not
    // fit, and the column turns to variants so that the value reads back with its own type.
    const int id = value.typeId();
    switch (kind_) {
    case Kind::Int: return id == QMetaType::Int;
    case Kind::Int64: return id == QMetaType::LongLong;
    case Kind::Double: return id == QMetaType::Double;
    case Kind::Bool: return id == QMetaType::Bool;
    case Kind::Day: return id == QMetaType::QDate && value.toDate().isValid();
    case Kind::Instant: {
        if (id != QMetaType::QDateTime)
            return false;
        const QDateTime dt = value.toDateTime();
        // Milliseconds and an offset cannot bring a named time zone back, so such a value needs a
        // variant.
        return dt.isValid() && dt.timeSpec() != Qt::TimeZone;
    }
    case Kind::Text: return id == QMetaType::QString && value.toString().size() <= qsizetype(kLongestText);
    case Kind::Bytes: return id == QMetaType::QByteArray;
    case Kind::Variant: return true;
    }
    return false;
}

QVariant DatasetColumn::Get(std::size_t row) const
{
    // A variant carries its own null, so the flags are not consulted.
    if (kind_ == Kind::Variant)
        return row < variants_.size() ? variants_[row] : QVariant();
    if (IsNull(row))
        return {};
    switch (kind_) {
    case Kind::Int: return QVariant(int(small_[row]));
    case Kind::Int64: return QVariant(qlonglong(ints_[row]));
    case Kind::Double: return QVariant(doubles_[row]);
    case Kind::Bool: return QVariant(small_[row] != 0);
    case Kind::Day: return QVariant(QDate::fromJulianDay(ints_[row]));
    case Kind::Instant: {
        const int o = offsets_[row];
        // The marks must be ruled out before the number is taken as an offset: 3600 reads back as
        // one hour east of UTC.
        if (o == kLocalTime)
            return QVariant(QDateTime::fromMSecsSinceEpoch(ints_[row], Qt::LocalTime));
        if (o == kUtc)
            return QVariant(QDateTime::fromMSecsSinceEpoch(ints_[row], Qt::UTC));
        return QVariant(QDateTime::fromMSecsSinceEpoch(ints_[row], Qt::OffsetFromUTC, o));
    }
    case Kind::Text: return QVariant(TextAt(row));
    case Kind::Bytes: return QVariant(bytes_[row]);
    case Kind::Variant: break;
    }
    return {};
}

void DatasetColumn::store(std::size_t row, const QVariant& value)
{
    // The cell must exist already and the value must have passed fits. The null flag is left to
    // the caller.
    switch (kind_) {
    case Kind::Int: small_[row] = value.toInt(); break;
    case Kind::Int64: ints_[row] = value.toLongLong(); break;
    case Kind::Double: doubles_[row] = value.toDouble(); break;
    case Kind::Bool: small_[row] = value.toBool() ? 1 : 0; break;
    case Kind::Day: ints_[row] = value.toDate().toJulianDay(); break;
    case Kind::Instant: storeInstant(row, value.toDateTime()); break;
    case Kind::Text: spans_[row] = keepText(value.toString()); break;
    case Kind::Bytes: bytes_[row] = value.toByteArray(); break;
    case Kind::Variant: variants_[row] = value; break;
    }
}

void DatasetColumn::storeInstant(std::size_t row, const QDateTime& value)
{
    ints_[row] = value.toMSecsSinceEpoch();
    switch (value.timeSpec()) {
    case Qt::LocalTime: offsets_[row] = kLocalTime; break;
    case Qt::UTC: offsets_[row] = kUtc; break;
    // Both ways in, store after fits and AppendInstant, turn named zones away, so a fixed offset
    // is what remains.
    default: offsets_[row] = value.offsetFromUtc(); break;
    }
}

void DatasetColumn::AppendBool(bool value)
{
    // A column that has turned to variants takes the general path, which also keeps the value's
    // type.
    if (kind_ != Kind::Bool) {
        Append(QVariant(value));
        return;
    }
    // Trailing nulls must be stored first, or the value pushed below would land at an earlier
    // row's index.
    fill();
    nulls_.push_back(0);
    small_.push_back(value ? 1 : 0);
    ++rows_;
}

void DatasetColumn::AppendInstant(const QDateTime& value)
{
    if (kind_ != Kind::Instant || !value.isValid() || value.timeSpec() == Qt::TimeZone) {
        Append(QVariant(value));
        return;
    }
    const std::size_t row = pushCell();
    storeInstant(row, value);
}

void DatasetColumn::Set(std::size_t row, const QVariant& value)
{
    // Only an invalid QVariant makes a null cell. One holding a null QString is valid and is
    // stored as a text with the null mark.
    const bool null = !value.isValid();
    if (!null && !fits(value))
        becomeVariants();
    if (null && row >= nulls_.size())
        return;  // null already, holding nothing
    fill();
    if (kind_ == Kind::Variant) {
        variants_[row] = value;
        nulls_[row] = null ? 1 : 0;
        return;
    }
    nulls_[row] = null ? 1 : 0;
    if (null) {
        // A null cell holds no text: its memory goes now.
        if (kind_ == Kind::Text && row < spans_.size())
            spans_[row] = 0;
        else if (kind_ == Kind::Bytes && row < bytes_.size())
            bytes_[row] = QByteArray();
        return;
    }
    store(row, value);
}

std::size_t DatasetColumn::pushCell()
{
    // The first fill stores trailing nulls, so the pushed flag belongs to the new row. The second
    // gives the value vector its cell, a default that the caller overwrites.
    fill();
    nulls_.push_back(0);
    ++rows_;
    fill();
    return rows_ - 1;
}

std::size_t DatasetColumn::valueRows() const
{
    switch (kind_) {
    case Kind::Int: case Kind::Bool: return small_.size();
    case Kind::Int64: case Kind::Day: case Kind::Instant: return ints_.size();
    case Kind::Double: return doubles_.size();
    case Kind::Text: return spans_.size();
    case Kind::Bytes: return bytes_.size();
    case Kind::Variant: return variants_.size();
    }
    return 0;
}

void DatasetColumn::fill()
{
    const std::size_t rows = rows_;
    // With 1000 rows announced, the first call reserves 1000 at once. If a later call finds 1001
    // rows and a capacity of 1000, it reserves 2000.
    auto pad = [&](auto& v, auto value) {
        // The room announced, taken at once: no array moves while a load fills it. Past it
        // the room doubles, so that rows appended one by one do not move the array each time.
        if (v.capacity() < std::max(rows, reserved_))
            v.reserve(rows <= reserved_ ? reserved_ : std::max(rows, v.capacity() * 2));
        if (v.size() < rows)
            v.resize(rows, value);
    };
    // Flags are padded with 1, so the rows caught up here are null and the values beside them are
    // mere placeholders.
    pad(nulls_, std::uint8_t(1));
    switch (kind_) {
    case Kind::Int: case Kind::Bool: pad(small_, qint32(0)); break;
    case Kind::Int64: case Kind::Day: pad(ints_, qint64(0)); break;
    case Kind::Instant: pad(ints_, qint64(0)); pad(offsets_, qint32(0)); break;
    case Kind::Double: pad(doubles_, 0.0); break;
    case Kind::Text: pad(spans_, std::uint64_t(0)); break;
    case Kind::Bytes: pad(bytes_, QByteArray()); break;
    case Kind::Variant: pad(variants_, QVariant()); break;
    }
}

void DatasetColumn::Append(const QVariant& value)
{
    if (!value.isValid()) {
        AppendNull();
        return;
    }
    // The kind must be settled before pushCell, which adds the cell to whichever vector kind_
    // selects.
    if (!fits(value))
        becomeVariants();
    store(pushCell(), value);
}

void DatasetColumn::AppendInt(qint64 value)
{
    // Nothing checks the kind here: the column must hold integers or days, and for an Int column
    // the value must fit in 32 bits.
    fill();
    nulls_.push_back(0);
    if (kind_ == Kind::Int)
        small_.push_back(qint32(value));
    else
        ints_.push_back(value);
    ++rows_;
}

void DatasetColumn::AppendDouble(double value)
{
    fill();
    nulls_.push_back(0);
    doubles_.push_back(value);
    ++rows_;
}

void DatasetColumn::AppendDay(qint64 julianDay)
{
    fill();
    nulls_.push_back(0);
    ints_.push_back(julianDay);
    ++rows_;
}

namespace {

// Short texts (codes, flags, numbers) compared in place: a call to memcmp costs more.
bool sameBytes(const char* a, const char* b, std::size_t size)
{
    if (size > 16)
        return std::memcmp(a, b, size) == 0;
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A text of one of the two rows before when it has exactly these bytes (many columns repeat
// their few values row after row: a code, a flag, a description): its bytes serve again and
// nothing new is kept.
bool earlierText(const std::vector<std::uint64_t>& spans, const std::vector<std::uint8_t>& nulls,
                 const std::vector<char>& block, std::size_t row, const char* text, std::size_t size,
                 std::uint64_t& span)
{
    // The bound on back keeps rows 0 and 1 from reading before the start. Null cells are skipped
    // because their span is only a placeholder. When the result is false, span may hold a place
    // that did not match, so callers must not use it.
    for (std::size_t back = 1; back <= 2 && back <= row; ++back) {
        if (nulls[row - back])
            continue;
        span = spans[row - back];
        const std::uint64_t length = span & kLengthMask;
        if (length == size && length != kNullString && sameBytes(block.data() + (span >> kLengthBits), text, size))
            return true;
    }
    return false;
}

} // namespace

void DatasetColumn::AppendText(QStringView value)
{
    fill();
    const std::size_t row = rows_;
    // The text is encoded straight into the block, so that the comparison works on its UTF-8
    // bytes. For "AB", "CD", "AB" in an empty column, the third goes in at offset 4, is found
    // equal to the bytes at offset 0 and is cut off again, leaving 4 bytes.
    std::uint64_t span = keepText(value);
    // The same text as a row just before: the bytes just kept go again, its place serves.
    const std::uint64_t length = span & kLengthMask;
    std::uint64_t earlier = 0;
    if (length != kNullString && length > 0 &&
        earlierText(spans_, nulls_, text_, row, text_.data() + (span >> kLengthBits), std::size_t(length), earlier)) {
        // The bytes just kept are the last in the block, so cutting at their offset touches no
        // other row's text.
        text_.resize(std::size_t(span >> kLengthBits));
        span = earlier;
    }
    nulls_.push_back(0);
    spans_.push_back(span);
    ++rows_;
}

void DatasetColumn::AppendUtf8(const char* text, std::size_t size)
{
    if (size > kLongestText) {
        Append(QVariant(QString::fromUtf8(text, qsizetype(size))));
        return;
    }
    fill();
    std::uint64_t span = 0;
    // The input is UTF-8 already, so it can be compared before anything is kept, and a repeat
    // never grows the block.
    if (!earlierText(spans_, nulls_, text_, rows_, text, size, span))
        span = keepUtf8(text, size);
    nulls_.push_back(0);
    spans_.push_back(span);
    ++rows_;
}

std::uint64_t DatasetColumn::keepUtf8(const char* text, std::size_t size)
{
    // The source must not lie inside text_ itself, since the insert may move the block.
    const std::uint64_t offset = text_.size();
    text_.insert(text_.end(), text, text + size);
    return offset << kLengthBits | std::uint64_t(size);
}

std::uint64_t DatasetColumn::keepText(QStringView text)
{
    if (text.isNull())
        return kNullString;
    const std::uint64_t offset = text_.size();
    // Most texts are plain ASCII: copied byte by byte, no encoder.
    const std::size_t n = std::size_t(text.size());
    // One byte per character is right only while the text is ASCII. For "aé" the loop stops at the
    // second character, cuts the block back to offset and inserts three UTF-8 bytes, so the length
    // kept is 3, not 2.
    text_.resize(offset + n);
    char* out = text_.data() + offset;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[qsizetype(i)].unicode();
        if (c >= 0x80) {
            text_.resize(offset);
            const QByteArray utf8 = text.toUtf8();
            text_.insert(text_.end(), utf8.constData(), utf8.constData() + utf8.size());
            return offset << kLengthBits | std::uint64_t(utf8.size());
        }
        out[i] = char(c);
    }
    return offset << kLengthBits | std::uint64_t(n);
}

void DatasetColumn::TextInto(std::size_t row, QString& into) const
{
    // The row must be stored in a text column. Null flags are not looked at, and a null cell's
    // placeholder span of 0 would read as an empty text, so the caller asks IsNull first.
    const std::uint64_t span = spans_[row];
    const std::uint64_t length = span & kLengthMask;
    if (length == kNullString) {
        into = QString();
        return;
    }
    if (length == 0) {
        into = QStringLiteral("");
        return;
    }
    const char* text = text_.data() + (span >> kLengthBits);
    // Plain ASCII (most texts) is Latin-1 as well: Qt widens it in place, in the kept buffer.
    unsigned char high = 0;
    for (std::uint64_t i = 0; i < length; ++i)
        high |= static_cast<unsigned char>(text[i]);
    // The bytes were ORed together, so a single one outside ASCII leaves the top bit set and sends
    // the text through the UTF-8 decoder.
    if (high < 0x80)
        into = QLatin1StringView(text, qsizetype(length));
    else
        into = QString::fromUtf8(text, qsizetype(length));
}

QByteArrayView DatasetColumn::Utf8At(std::size_t row) const
{
    // Null cells, null strings and empty texts all give an empty view. Otherwise the view points
    // into text_, so it must not be kept across changes to the column.
    if (row >= nulls_.size() || nulls_[row] != 0)
        return {};
    const std::uint64_t span = spans_[row];
    const std::uint64_t length = span & kLengthMask;
    if (length == kNullString || length == 0)
        return {};
    return QByteArrayView(text_.data() + (span >> kLengthBits), qsizetype(length));
}

QString DatasetColumn::TextAt(std::size_t row) const
{
    const std::uint64_t span = spans_[row];
    const std::uint64_t length = span & kLengthMask;
    // A null and an empty QString differ to callers that ask isNull, so each is given back as it
    // came.
    if (length == kNullString)
        return {};
    if (length == 0)
        return QStringLiteral("");
    return QString::fromUtf8(text_.data() + (span >> kLengthBits), qsizetype(length));
}

namespace {
template <typename T>
void insertAt(std::vector<T>& v, std::size_t row, T value = T())
{
    v.insert(v.begin() + std::ptrdiff_t(row), std::move(value));
}
template <typename T>
void eraseAt(std::vector<T>& v, std::size_t row)
{
    // Vectors this kind does not use, and ones that end before a trailing null, have nothing to
    // remove.
    if (row < v.size())
        v.erase(v.begin() + std::ptrdiff_t(row));
}
} // namespace

void DatasetColumn::Insert(std::size_t row, const QVariant& value)
{
    if (value.isValid() && !fits(value))
        becomeVariants();
    fill();
    ++rows_;
    // The new cell goes in as a null with a default value; Set then writes the real value and
    // clears the flag. All the vectors in use must shift together, or later rows would read a
    // neighbour's value.
    insertAt<std::uint8_t>(nulls_, row, 1);
    switch (kind_) {
    case Kind::Int: case Kind::Bool: insertAt<qint32>(small_, row); break;
    case Kind::Int64: case Kind::Day: insertAt<qint64>(ints_, row); break;
    case Kind::Instant: insertAt<qint64>(ints_, row); insertAt<qint32>(offsets_, row); break;
    case Kind::Double: insertAt<double>(doubles_, row); break;
    case Kind::Text: insertAt<std::uint64_t>(spans_, row); break;
    case Kind::Bytes: insertAt<QByteArray>(bytes_, row); break;
    case Kind::Variant: insertAt<QVariant>(variants_, row); break;
    }
    Set(row, value);
}

void DatasetColumn::Erase(std::size_t row)
{
    --rows_;
    eraseAt(nulls_, row);
    eraseAt(ints_, row);
    eraseAt(small_, row);
    eraseAt(offsets_, row);
    eraseAt(doubles_, row);
    eraseAt(spans_, row);
    eraseAt(bytes_, row);
    eraseAt(variants_, row);
}

void DatasetColumn::Keep(const std::vector<bool>& keep)
{
    // Counted from keep and not from the vectors, which may be shorter when the last rows are
    // null. Four rows with {1, 0, 1, 1} leave three.
    rows_ = std::size_t(std::count(keep.begin(), keep.begin() + std::ptrdiff_t(std::min(rows_, keep.size())), true));
    KeepOnly(nulls_, keep);
    KeepOnly(ints_, keep);
    KeepOnly(small_, keep);
    KeepOnly(offsets_, keep);
    KeepOnly(doubles_, keep);
    KeepOnly(spans_, keep);
    KeepOnly(bytes_, keep);
    KeepOnly(variants_, keep);
}

void DatasetColumn::CompactTexts()
{
    if (kind_ != Kind::Text || text_.empty())
        return;
    // Replaced and removed texts leave their bytes behind in the block. Copying just the bytes
    // that rows still point at, in row order, drops the rest.
    std::vector<char> block;
    // The starting mark has the length of a null string, which the loop skips, so it cannot equal
    // a span that gets this far.
    std::uint64_t lastFrom = ~std::uint64_t(0), lastTo = 0;   // a span shared with the row before
    for (std::size_t row = 0; row < spans_.size(); ++row) {
        std::uint64_t& span = spans_[row];
        const std::uint64_t length = span & kLengthMask;
        if (length == kNullString || length == 0)
            continue;
        if (row >= nulls_.size() || nulls_[row] != 0) {
            span = 0;
            continue;
        }
        if (span == lastFrom) {
            span = lastTo;
            continue;
        }
        // Spans (offset 0, length 3), the same again, and (10, 2) become (0, 3), (0, 3) and (3,
        // 2), and the new block holds 5 bytes.
        const std::size_t from = std::size_t(span >> kLengthBits);
        lastFrom = span;
        span = std::uint64_t(block.size()) << kLengthBits | length;
        lastTo = span;
        block.insert(block.end(), text_.begin() + std::ptrdiff_t(from), text_.begin() + std::ptrdiff_t(from + length));
    }
    text_.swap(block);
}

// ---- The row being edited ------------------------------------------------------------------

namespace {
// Applies `op` to each of a column's vectors that holds one element per row.
template <typename Op>
void eachRowVector(std::size_t rows, Op&& op, auto&... vectors)
{
    ((vectors.size() == rows ? op(vectors) : void()), ...);
}
} // namespace

void DatasetColumn::AppendCopy(std::size_t from)
{
    fill();
    // A text column (filled to every cell just now) copies the place of the text, not the text.
    if (kind_ == Kind::Text) {
        nulls_.push_back(nulls_[from]);
        spans_.push_back(spans_[from]);
        ++rows_;
        return;
    }
    // Unused vectors are empty and fail the size test, so all can be named whatever the kind.
    // text_ is left out because it holds bytes, not one element per row.
    eachRowVector(rows_, [from](auto& v) { v.push_back(typename std::decay_t<decltype(v)>::value_type(v[from])); },
                  nulls_, ints_, small_, offsets_, doubles_, spans_, bytes_, variants_);
    ++rows_;
}

void DatasetColumn::AppendRowsOf(const DatasetColumn& source, const std::vector<std::size_t>& rows)
{
    // Columns of another storage (a column turned into variants, bytes, instants with their
    // offsets) go cell by cell.
    if (source.kind_ != kind_ || kind_ == Kind::Variant || kind_ == Kind::Bytes || kind_ == Kind::Instant) {
        for (const std::size_t r : rows)
            if (source.IsNull(r))
                AppendNull();
            else
                Append(source.Get(r));
        return;
    }
    // Source rows from here on are trailing nulls without stored values, and must not be indexed.
    const std::size_t stored = std::min(source.nulls_.size(), source.valueRows());
    // A source null all the way down (many columns of a wide query are) takes no memory here either.
    if (stored == 0) {
        // Counting the rows is enough: fill writes them out as nulls if a value comes later.
        rows_ += rows.size();
        return;
    }
    fill();
    std::uint64_t base = 0;
    if (kind_ == Kind::Text) {
        // The source's whole block is appended, whichever rows are picked. If this block held 100
        // bytes, a source text at offset 5 is now at 105; adding base changes only the offset bits
        // and leaves the length alone.
        base = std::uint64_t(text_.size()) << kLengthBits;
        text_.insert(text_.end(), source.text_.begin(), source.text_.end());
    }
    nulls_.reserve(rows_ + rows.size());
    auto copy = [&](auto& to, const auto& from, auto shift) {
        to.reserve(rows_ + rows.size());
        for (const std::size_t r : rows) {
            // A null cell gets a default value, so whatever the source held beside its flag is not
            // carried over.
            const bool null = r >= stored || source.nulls_[r] != 0;
            nulls_.push_back(null ? 1 : 0);
            to.push_back(null ? typename std::decay_t<decltype(to)>::value_type() : shift(from[r]));
        }
    };
    const auto same = [](auto v) { return v; };
    switch (kind_) {
    case Kind::Int: case Kind::Bool: copy(small_, source.small_, same); break;
    case Kind::Int64: case Kind::Day: copy(ints_, source.ints_, same); break;
    case Kind::Double: copy(doubles_, source.doubles_, same); break;
    case Kind::Text:
        // A null text keeps its mark; any other place moves by where the block landed.
        copy(spans_, source.spans_,
             [base](std::uint64_t span) { return (span & kLengthMask) == kNullString ? span : span + base; });
        break;
    default: break;
    }
    rows_ += rows.size();
}

void DatasetColumn::CopyCell(std::size_t from, std::size_t to)
{
    // Without this, a vector short of trailing nulls would fail the size test and be passed over.
    // For texts only the span is copied, and both rows then share the same bytes.
    fill();
    eachRowVector(rows_, [from, to](auto& v) { v[to] = v[from]; },
                  nulls_, ints_, small_, offsets_, doubles_, spans_, bytes_, variants_);
}

void DatasetColumn::MoveLast(std::size_t to)
{
    fill();
    // The last cell moves to position `to` and those after it shift by one: a, b, c, d with to = 1
    // becomes a, d, b, c.
    eachRowVector(rows_, [to](auto& v) { std::rotate(v.begin() + std::ptrdiff_t(to), v.end() - 1, v.end()); },
                  nulls_, ints_, small_, offsets_, doubles_, spans_, bytes_, variants_);
}

void DatasetColumn::PopBack()
{
    // A last cell past the end of the stored ones is null and holds nothing to take away.
    eachRowVector(rows_, [](auto& v) { v.pop_back(); },
                  nulls_, ints_, small_, offsets_, doubles_, spans_, bytes_, variants_);
    // Lowered last, since the size test above compares with the count that still includes the
    // cell.
    --rows_;
}

void DatasetColumn::SetNull(std::size_t row)
{
    Set(row, QVariant());
}

void DatasetColumn::SetInt(std::size_t row, qint64 value)
{
    // Unlike Set, the typed setters neither check the value against the kind nor turn the column
    // to variants.
    if (kind_ == Kind::Int) {
        room(small_, qint32(0));
        small_[row] = qint32(value);
    } else {
        room(ints_, qint64(0));
        ints_[row] = value;
    }
    nulls_[row] = 0;
}

void DatasetColumn::SetDouble(std::size_t row, double value)
{
    room(doubles_, 0.0);
    nulls_[row] = 0;
    doubles_[row] = value;
}

void DatasetColumn::SetDay(std::size_t row, qint64 julianDay)
{
    room(ints_, qint64(0));
    nulls_[row] = 0;
    ints_[row] = julianDay;
}


void DatasetColumn::SetText(std::size_t row, QStringView value)
{
    room(spans_, std::uint64_t(0));
    nulls_[row] = 0;
    if (value.isNull()) {
        // This is a text that is null, not a null cell: the flag stays 0 and the mark tells it
        // from an empty text.
        spans_[row] = kNullString;
        return;
    }
    // Compared as the bytes the block would keep, in UTF-8. A short text without surrogates
    // (every text of the banks' files) is encoded here, with no encoder and no allocation.
    constexpr qsizetype kShort = 64;
    // A UTF-16 unit outside the surrogates takes at most three bytes, so 64 units fit in 192.
    char bytes[kShort * 3];
    std::size_t n = 0;
    bool encoded = value.size() <= kShort;
    for (qsizetype i = 0; encoded && i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c < 0x80) {
            bytes[n++] = char(c);
        } else if (c < 0x800) {
            // U+00E9 gives C3 A9 here; in the three-byte branch below, U+20AC gives E2 82 AC.
            bytes[n++] = char(0xC0 | (c >> 6));
            bytes[n++] = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            bytes[n++] = char(0xE0 | (c >> 12));
            bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = char(0x80 | (c & 0x3F));
        } else {
            // A surrogate pair forms one character of four bytes, which is left to toUtf8; the
            // bytes gathered so far are dropped.
            encoded = false;
        }
    }
    std::uint64_t span = 0;
    if (encoded) {
        // The replaced text's bytes stay in the block, since another row may share them, until
        // CompactTexts leaves out the unused ones.
        spans_[row] = earlierText(spans_, nulls_, text_, row, bytes, n, span) ? span : keepUtf8(bytes, n);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    spans_[row] = earlierText(spans_, nulls_, text_, row, utf8.constData(), std::size_t(utf8.size()), span)
                      ? span
                      : keepUtf8(utf8.constData(), std::size_t(utf8.size()));
}

void DatasetColumn::SetUtf8(std::size_t row, const char* text, std::size_t size)
{
    room(spans_, std::uint64_t(0));
    nulls_[row] = 0;
    std::uint64_t span = 0;
    // As in SetText, the two rows before are tried first, so a repeated text adds no bytes.
    spans_[row] = earlierText(spans_, nulls_, text_, row, text, size, span) ? span : keepUtf8(text, size);
}

void DatasetColumn::becomeVariants()
{
    if (kind_ == Kind::Variant)
        return;
    // Brings nulls_ up to every row, as it stays in use after the change. Get still reads through
    // the old kind, so the typed vectors can be released and kind_ changed only after the loop.
    fill();
    std::vector<QVariant> values;
    values.reserve(std::max(rows_, reserved_));
    for (std::size_t i = 0; i < rows_; ++i)
        values.push_back(Get(i));
    release(ints_, small_, offsets_, doubles_, spans_, text_, bytes_);
    variants_ = std::move(values);
    // The column stays this way whatever is stored next; Clear takes it back to the field's own
    // kind.
    kind_ = Kind::Variant;
}

} // namespace praxo
