/*
 * Converts a dataset cell between its stored form and the type a caller asks for. Reads try
 * typedCell first, which reaches a stored row's typed column directly, and otherwise take Value()
 * as a variant through the read helpers. Writes pass editedCell, which checks the dataset's state,
 * then go into the scratch row followed by cellWritten(), or through SetValue and toNatural. A
 * value that does not convert throws Error naming the field; the two locate methods turn that into
 * "no match". A Field only borrows its Dataset and must not be used after it is gone.
 */
#include "Field.h"

#include "Dataset.h"
#include "Errors.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace praxo {

namespace {

// Blank text is not null here; where it should count as empty, isBlankText or a trimmed test
// decides.
bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isIntegral(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(int id) { return id == QMetaType::Double || id == QMetaType::Float; }
bool isText(int id) { return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar; }
bool isBlankText(const QVariant& v) { return isText(v.typeId()) && v.toString().trimmed().isEmpty(); }

// Shortest text that reads back to the same double; plain digits across the range money and
// quantities live in, so 1e8 prints as "100000000" rather than "1e+08".
QString formatFloat(double d)
{
    const double a = std::fabs(d);
    // Catches negative zero too, which would otherwise print with its sign.
    if (a == 0)
        return QStringLiteral("0");
    if (a >= 1e-5 && a < 1e15)
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString formatDate(const QDate& d) { return d.isValid() ? d.toString(u"dd/MM/yyyy") : QString(); }

QString formatDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // Midnight is written as the date alone; parseDateTime gives a date without time midnight
    // again, so the text still reads back to the same value.
    if (dt.time() == QTime(0, 0))
        return formatDate(dt.date());
    return dt.toString(u"dd/MM/yyyy hh:mm:ss");
}

// The decimal mark is a point whatever the locale, so "1,5" fails here. The finite test refuses
// "inf" and "nan". out is overwritten even when the answer is false.
bool parseNumber(const QString& text, double& out)
{
    bool ok = false;
    out = QStringView(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// The direct 64-bit reading comes first because a double cannot hold each whole number above 2^53.
// The second try accepts whole values in other spellings: "12.0" gives 12, "1e3" gives 1000, and
// "12.5" is refused.
bool parseInteger(const QString& text, qint64& out)
{
    bool ok = false;
    out = QStringView(text).trimmed().toLongLong(&ok, 10);
    if (ok)
        return true;
    double d = 0;
    // 9.2e18 lies just below 2^63, so the cast after this test cannot overflow.
    if (!parseNumber(text, d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
        return false;
    out = qint64(d);
    return true;
}

// "dd/mm/yyyy[ hh:mm[:ss]]" as users type it, or ISO "yyyy-mm-dd[ hh:mm[:ss]]" as databases
// and files write it.
bool parseDateTime(const QString& text, QDate& date, QTime& time)
{
    // Both patterns number their time groups 4 to 7 alike, so the code after the date serves
    // either. Only the order of day, month and year in groups 1 to 3 differs.
    static const QRegularExpression local(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,3})\d*)?)?)?$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,3})\d*)?)?)?$)"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = local.match(t);
    if (m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    } else {
        m = iso.match(t);
        if (!m.hasMatch())
            return false;
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    // The patterns check only the shape; 31/02/2026 matches and is refused here. The date argument
    // has been written by then, so callers use it only when the answer is true.
    if (!date.isValid())
        return false;
    time = QTime(0, 0);
    if (m.capturedLength(4) > 0) {
        // The fraction is padded on the right to milliseconds: ".5" becomes "500", not 5. Digits
        // after the third are matched but dropped.
        const int ms = m.capturedLength(7) > 0 ? m.captured(7).leftJustified(3, u'0').toInt() : 0;
        // Seconds left out capture nothing, and toInt() makes 0 of that.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
        if (!time.isValid())
            return false;
    }
    return true;
}

// Never returns, which is why the read helpers can end on a call to it without a return statement.
[[noreturn]] void invalid(const Field& f, const QString& text, const QString& expected)
{
    throw Error(QStringLiteral("Valor '%1' inválido para o campo '%2' (esperado %3)")
                    .arg(text, f.FieldName(), expected));
}

// Null and blank text read as 0 and truth values as 1 or 0. Other text must parse as a number, and
// types such as dates are refused.
double readDouble(const Field& f, const QVariant& v)
{
    if (isNullValue(v))
        return 0;
    const int id = v.typeId();
    if (isIntegral(id) || isFloating(id))
        return v.toDouble();
    if (id == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isText(id)) {
        const QString t = v.toString();
        double d = 0;
        if (t.trimmed().isEmpty())
            return 0;
        if (parseNumber(t, d))
            return d;
        invalid(f, t, QStringLiteral("um número"));
    }
    invalid(f, Field::TextOf(v), QStringLiteral("um número"));
}

qint64 readLong(const Field& f, const QVariant& v)
{
    if (isNullValue(v))
        return 0;
    const int id = v.typeId();
    if (isIntegral(id))
        return v.toLongLong();
    // A floating value is rounded, while text must already be whole: the number 2.5 gives 2 and
    // 3.5 gives 4, but the text "2.5" is refused.
    if (isFloating(id)) {
        // Rounds half to even (banker's rounding).
        const double d = std::nearbyint(v.toDouble());
        // NaN, infinities and values near the 64-bit limit are refused before the cast, whose
        // result would be undefined for them.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            invalid(f, Field::TextOf(v), QStringLiteral("um número inteiro"));
        return qint64(d);
    }
    if (id == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isText(id)) {
        const QString t = v.toString();
        qint64 n = 0;
        if (t.trimmed().isEmpty())
            return 0;
        if (parseInteger(t, n))
            return n;
        invalid(f, t, QStringLiteral("um número inteiro"));
    }
    invalid(f, Field::TextOf(v), QStringLiteral("um número inteiro"));
}

int readInt(const Field& f, const QVariant& v)
{
    // Read in 64 bits first, so that 3000000000 is refused with a message instead of wrapping to a
    // negative number.
    const qint64 n = readLong(f, v);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        invalid(f, QString::number(n), QStringLiteral("um número inteiro de 32 bits"));
    return int(n);
}

bool readBool(const Field& f, const QVariant& v)
{
    if (isNullValue(v))
        return false;
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return v.toBool();
    // Any number other than zero is true, but as text only "1" and "0" are accepted: the text "2"
    // is refused below.
    if (isIntegral(id) || isFloating(id))
        return v.toDouble() != 0;
    if (isText(id)) {
        const QString t = v.toString();
        const QString u = t.trimmed().toUpper();
        static const QStringList yes = {QStringLiteral("TRUE"), QStringLiteral("T"), QStringLiteral("S"),
                                        QStringLiteral("SIM"), QStringLiteral("Y"), QStringLiteral("YES"),
                                        QStringLiteral("1")};
        // The last entry makes blank text false instead of an error.
        static const QStringList no = {QStringLiteral("FALSE"), QStringLiteral("F"), QStringLiteral("N"),
                                       QStringLiteral("NÃO"), QStringLiteral("NAO"), QStringLiteral("NO"),
                                       QStringLiteral("0"), QString()};
        if (yes.contains(u))
            return true;
        if (no.contains(u))
            return false;
        invalid(f, t, QStringLiteral("um valor lógico"));
    }
    invalid(f, Field::TextOf(v), QStringLiteral("um valor lógico"));
}

// Null and blank text give an invalid QDateTime without an error; a plain date becomes midnight of
// that day. Text that is not blank must parse or it throws.
QDateTime readDateTime(const Field& f, const QVariant& v)
{
    if (isNullValue(v))
        return {};
    const int id = v.typeId();
    if (id == QMetaType::QDateTime)
        return v.toDateTime();
    if (id == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (isText(id)) {
        const QString t = v.toString();
        QDate d;
        QTime tm;
        if (t.trimmed().isEmpty())
            return {};
        if (parseDateTime(t, d, tm))
            return QDateTime(d, tm);
        invalid(f, t, QStringLiteral("uma data"));
    }
    invalid(f, Field::TextOf(v), QStringLiteral("uma data"));
}

QDate readDate(const Field& f, const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return readDateTime(f, v).date();
}

// Anything but a byte array is stored as the UTF-8 form of its TextOf text, so this helper has no
// refusals.
QByteArray readBytes(const QVariant& v)
{
    if (isNullValue(v))
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return Field::TextOf(v).toUtf8();
}

bool numbersEqual(const QVariant& cell, const QVariant& key)
{
    // Two whole numbers are compared as such, since large ones that differ by 1 can become the
    // same double.
    if (isIntegral(cell.typeId()) && isIntegral(key.typeId()))
        return cell.toLongLong() == key.toLongLong();
    bool ok = false;
    const double a = cell.toDouble(&ok);
    if (!ok)
        return false;
    const double b = key.toDouble();
    // Tolerates only representation noise (0.1 + 0.2 against 0.3), never a cent.
    return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

Field::Field(Dataset* owner, QString name, FieldType type, int size, int index)
    : owner_(owner), name_(std::move(name)), type_(type), size_(size), index_(index)
{
}

QVariant Field::Value() const { return owner_->fieldValue(index_); }

void Field::SetValue(const QVariant& value)
{
    // Called only for its checks; the column it returns is not needed. toNatural then runs before
    // setFieldValue is entered, so a refused value leaves the cell as it was.
    editedCell();
    owner_->setFieldValue(index_, toNatural(value));
}

// The gate in front of the writes: the dataset must be in Edit or Insert and the field not
// read-only, or it throws. Callers then write to the returned column at the row owner_->scratch_.
DatasetColumn& Field::editedCell() const
{
    if (owner_->state_ != DatasetState::Edit && owner_->state_ != DatasetState::Insert)
        throw Error(QStringLiteral("Dataset não está em modo de edição ou inserção"));
    if (ReadOnly)
        throw Error(QStringLiteral("Campo '%1' é somente leitura").arg(DisplayName()));
    return owner_->columns_[std::size_t(index_)];
}

QVariant Field::OldValue() const { return owner_->fieldOldValue(index_); }

void Field::Clear()
{
    DatasetColumn& c = editedCell();
    // A column of variants is cleared through the general path; the typed kinds have their own
    // null mark, set directly. Such a direct write needs cellWritten() after it, here and in the
    // setters below.
    if (c.StorageKind() == DatasetColumn::Kind::Variant) {
        SetValue(QVariant());
        return;
    }
    c.SetNull(owner_->scratch_);
    owner_->cellWritten();
}

// Reads of a stored row go to the typed column without building a variant; the edit
// buffer and columns of variants take the general path.
const DatasetColumn* Field::typedCell(std::size_t& row) const
{
    // A null pointer means "use Value()", not that the cell is null. The row is meaningful only
    // together with a returned column, and the caller must still ask IsNull for that row.
    if (!owner_->storedCell(index_, row) || row == Dataset::kNoRow)
        return nullptr;
    const DatasetColumn& column = owner_->columns_[std::size_t(index_)];
    return column.StorageKind() == DatasetColumn::Kind::Variant ? nullptr : &column;
}

const DatasetColumn* Field::StoredCell(std::size_t& row) const { return typedCell(row); }

bool Field::IsNull() const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row))
        return c->IsNull(row);
    return isNullValue(Value());
}

QString Field::AsString() const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row)) {
        if (c->IsNull(row))
            return {};
        // Kinds not listed, such as Day, leave the switch and get their text from TextOf. The
        // cases here must write what TextOf would, or a cell's text would change between the
        // stored row and the edit buffer.
        switch (c->StorageKind()) {
        case DatasetColumn::Kind::Text: return c->TextAt(row);
        case DatasetColumn::Kind::Double: return formatFloat(c->DoubleAt(row));
        case DatasetColumn::Kind::Int:
        case DatasetColumn::Kind::Int64: return QString::number(c->IntAt(row));
        default: break;
        }
    }
    return TextOf(Value());
}

// For text columns the caller's string is handed on to be filled, so a loop over rows can use one
// string throughout. A null cell gives a null string.
void Field::ReadText(QString& into) const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row); c && c->StorageKind() == DatasetColumn::Kind::Text) {
        if (c->IsNull(row))
            into = QString();
        else
            c->TextInto(row, into);
        return;
    }
    into = AsString();
}

double Field::AsFloat() const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row)) {
        if (c->IsNull(row))
            return 0;
        // Text and Day columns go on to readDouble, which parses the one and refuses the other.
        switch (c->StorageKind()) {
        case DatasetColumn::Kind::Double: return c->DoubleAt(row);
        case DatasetColumn::Kind::Int:
        case DatasetColumn::Kind::Int64: return double(c->IntAt(row));
        default: break;
        }
    }
    return readDouble(*this, Value());
}

int Field::AsInteger() const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row)) {
        if (c->IsNull(row))
            return 0;
        // Only a column of 32-bit whole numbers is cast directly. Int64 and Double cells go
        // through readInt, which checks the range and rounds.
        if (c->StorageKind() == DatasetColumn::Kind::Int)
            return int(c->IntAt(row));
    }
    return readInt(*this, Value());
}

qint64 Field::AsLargeInt() const
{
    std::size_t row = 0;
    if (const DatasetColumn* c = typedCell(row)) {
        if (c->IsNull(row))
            return 0;
        // Either whole kind fits 64 bits and needs no check; a Double cell goes on to readLong for
        // rounding.
        if (c->StorageKind() == DatasetColumn::Kind::Int || c->StorageKind() == DatasetColumn::Kind::Int64)
            return c->IntAt(row);
    }
    return readLong(*this, Value());
}

bool Field::AsBoolean() const { return readBool(*this, Value()); }

QDate Field::AsDate() const
{
    std::size_t row = 0;
    // A Day column holds the Julian day number, the same number SetAsDate writes.
    if (const DatasetColumn* c = typedCell(row); c && c->StorageKind() == DatasetColumn::Kind::Day)
        return c->IsNull(row) ? QDate() : QDate::fromJulianDay(c->IntAt(row));
    return readDate(*this, Value());
}
QDateTime Field::AsDateTime() const { return readDateTime(*this, Value()); }
QByteArray Field::AsBytes() const { return readBytes(Value()); }

// The typed writes go straight into the edited row's cell when the column keeps that kind,
// with the conversions toNatural would make; anything else takes the general path.

void Field::SetAsString(const QString& value)
{
    DatasetColumn& c = editedCell();
    // One UTF-16 unit takes at most three bytes in UTF-8, so a text within a third of the byte
    // limit fits whatever its characters are. Longer texts take the general path.
    if (c.StorageKind() != DatasetColumn::Kind::Text || value.size() > qsizetype(DatasetColumn::kLongestText / 3)) {
        SetValue(value);
        return;
    }
    QStringView text(value);
    // Same cut as in toNatural: String fields are limited to size_ UTF-16 units, Memo fields are
    // not. The view is shortened, not the caller's string.
    if (type_ == FieldType::String && size_ > 0 && text.size() > size_)
        text.truncate(size_);
    c.SetText(owner_->scratch_, text);
    owner_->cellWritten();
}

void Field::SetAsUtf8(QByteArrayView value)
{
    DatasetColumn& c = editedCell();
    // A text no longer in bytes than the field's size has no more characters than that either.
    const bool fits = type_ == FieldType::Memo || size_ <= 0 || value.size() <= size_;
    // Failing the byte test does not mean the text is too long: "ação" has 4 characters but 6
    // bytes, so for a size of 5 it is decoded and SetAsString then keeps it uncut.
    if (c.StorageKind() != DatasetColumn::Kind::Text || !fits || std::size_t(value.size()) > DatasetColumn::kLongestText) {
        SetAsString(QString::fromUtf8(value));
        return;
    }
    // A null view is an empty text here, as fromUtf8 makes it.
    c.SetUtf8(owner_->scratch_, value.data() ? value.data() : "", std::size_t(value.size()));
    owner_->cellWritten();
}

void Field::SetAsFloat(double value)
{
    DatasetColumn& c = editedCell();
    // The other kinds need toNatural's conversion: for an Integer field 2.5 becomes 2.
    if (c.StorageKind() != DatasetColumn::Kind::Double) {
        SetValue(value);
        return;
    }
    c.SetDouble(owner_->scratch_, value);
    owner_->cellWritten();
}

// Shared by both whole-number setters; large only chooses the variant type when the general path
// is taken, so an int never has to be widened there.
void Field::setWhole(qint64 value, bool large)
{
    DatasetColumn& c = editedCell();
    switch (c.StorageKind()) {
    case DatasetColumn::Kind::Int64: c.SetInt(owner_->scratch_, value); break;
    case DatasetColumn::Kind::Double: c.SetDouble(owner_->scratch_, double(value)); break;
    case DatasetColumn::Kind::Int:
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            c.SetInt(owner_->scratch_, value);
            break;
        }
        // A value too large for a 32-bit column goes to SetValue, where the conversion for an
        // Integer field refuses it with an error instead of cutting it off.
        [[fallthrough]];
    default:
        // The variant is made only here: the typed paths above never need it.
        SetValue(large ? QVariant(qlonglong(value)) : QVariant(int(value)));
        return;
    }
    owner_->cellWritten();
}

void Field::SetAsInteger(int value) { setWhole(value, false); }
void Field::SetAsLargeInt(qint64 value) { setWhole(value, true); }
void Field::SetAsBoolean(bool value) { SetValue(value); }

void Field::SetAsDate(const QDate& value)
{
    DatasetColumn& c = editedCell();
    // Other kinds take the general path: a DateTime field, for example, turns the date into
    // midnight of that day.
    if (c.StorageKind() != DatasetColumn::Kind::Day) {
        SetValue(value);
        return;
    }
    // A date that is no date clears the field, as the general path does.
    if (value.isValid())
        c.SetDay(owner_->scratch_, value.toJulianDay());
    else
        c.SetNull(owner_->scratch_);
    owner_->cellWritten();
}
void Field::SetAsDateTime(const QDateTime& value) { SetValue(value); }
void Field::SetAsBytes(const QByteArray& value) { SetValue(value); }

// The plain text of a value, independent of field and locale: numbers with a point and no
// grouping, dates as "dd/MM/yyyy". "True" and "False" are among the words readBool accepts, so
// truth values read back.
QString Field::TextOf(const QVariant& v)
{
    if (isNullValue(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatFloat(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return formatDate(v.toDate());
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Gives the value in the type the field stores: a quick pass for values already of that type, then
// conversion by field type. Null stays null, and a value that cannot be converted throws Error
// before anything is written.
QVariant Field::toNatural(const QVariant& value) const
{
    if (isNullValue(value))
        return {};
    // Values that already have the field's type go in as they are (readers set thousands).
    const int typeId = value.typeId();
    switch (type_) {
    case FieldType::Integer: if (typeId == QMetaType::Int) return value; break;
    case FieldType::LargeInt: if (typeId == QMetaType::LongLong) return value; break;
    case FieldType::Float:
    case FieldType::Currency: if (typeId == QMetaType::Double) return value; break;
    case FieldType::Boolean: if (typeId == QMetaType::Bool) return value; break;
    // An invalid date has the right type but is not let through; it goes on to the conversion
    // below, which makes it null.
    case FieldType::Date: if (typeId == QMetaType::QDate && value.toDate().isValid()) return value; break;
    case FieldType::DateTime:
        if (typeId == QMetaType::QDateTime && value.toDateTime().isValid()) return value;
        break;
    default: break;
    }
    // Text and byte fields are settled before the blank test further down, so blank text stays
    // text in them and becomes null only in the other types.
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s = TextOf(value);
        if (type_ == FieldType::String && size_ > 0 && s.size() > size_)
            s.truncate(size_);
        return s;
    }
    case FieldType::Blob:
        return readBytes(value);
    default:
        break;
    }
    // Blank text in a non-text field is the user clearing it.
    if (isBlankText(value))
        return {};
    switch (type_) {
    case FieldType::Integer:
        return readInt(*this, value);
    case FieldType::LargeInt:
        return qlonglong(readLong(*this, value));
    case FieldType::Float:
    case FieldType::Currency:
        return readDouble(*this, value);
    case FieldType::Boolean:
        return readBool(*this, value);
    case FieldType::Date: {
        const QDate d = readDate(*this, value);
        // A missing date is stored as null, so that IsNull answers true for it and no invalid
        // QDate reaches the column.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = readDateTime(*this, value);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    default:
        return {};
    }
}

// Prepares a search value once, in the form locateMatches compares with each cell. False means the
// value cannot occur in this field, so a search ends without a match and without an error.
bool Field::locateKey(const QVariant& value, QVariant& key) const
{
    if (isNullValue(value)) {
        key = QVariant();
        return true;
    }
    const int id = value.typeId();
    try {
        switch (type_) {
        case FieldType::String:
        case FieldType::Memo:
            key = TextOf(value);
            return true;
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency: {
            // Kept unrounded: 5.4 must not find 5.
            if (isIntegral(id) || id == QMetaType::Bool) {
                key = value.toLongLong();
                return true;
            }
            if (isFloating(id)) {
                key = value.toDouble();
                return true;
            }
            qint64 n = 0;
            double d = 0;
            if (!isText(id))
                return false;
            // Text with a point is kept as a double even when it is whole, so "5.0" becomes 5.0
            // and "5" becomes the integer 5; numbersEqual matches either with a cell of 5. Blank
            // text parses as neither and answers false.
            if (parseInteger(value.toString(), n) && !value.toString().contains(u'.'))
                key = qlonglong(n);
            else if (parseNumber(value.toString(), d))
                key = d;
            else
                return false;
            return true;
        }
        default:
            // For truth values and dates, blank text turns into a null key here and so finds the
            // null cells.
            key = toNatural(value);
            return true;
        }
    } catch (const Error&) {
        return false;
    }
}

// Expects a key made by locateKey of the same field. A null key matches null cells alone, and a
// null cell matches no other key, not even 0 or empty text.
bool Field::locateMatches(const QVariant& cell, const QVariant& key, unsigned options) const
{
    const bool cellNull = isNullValue(cell);
    if (isNullValue(key))
        return cellNull;
    if (cellNull)
        return false;
    try {
        switch (type_) {
        case FieldType::String:
        case FieldType::Memo: {
            const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString text = TextOf(cell);
            const QString wanted = key.toString();
            // With loPartialKey the cell has to begin with the key: "Sil" finds "Silva". An empty
            // key then matches each cell that is not null.
            return (options & loPartialKey) ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
        }
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency:
            return numbersEqual(cell, key);
        case FieldType::Boolean:
            return readBool(*this, cell) == key.toBool();
        case FieldType::Date:
            // Compares days only, so a cell that carries a time still matches its date; the
            // DateTime case below needs the same instant.
            return readDate(*this, cell) == key.toDate();
        case FieldType::DateTime:
            return readDateTime(*this, cell) == key.toDateTime();
        case FieldType::Blob:
            return readBytes(cell) == key.toByteArray();
        }
    } catch (const Error&) {
        // A cell that does not convert simply does not match.
    }
    return false;
}

} // namespace praxo
