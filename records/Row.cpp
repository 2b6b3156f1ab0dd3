/*
 * Reads the dataset's current row by column name, as text, number or whole number, and keeps what
 * it has read so that repeated questions about a row stay cheap. A name is resolved to its Field
 * once; texts and the numbers parsed from text columns are kept per field index, each stamped with
 * the bookmark of the row it came from. Moving the dataset therefore needs no call here: a stamp
 * that no longer matches makes the next reading fetch the value again. Values are taken straight
 * from column storage where their form allows, and otherwise through the Field's own reading.
 */
#include "Row.h"

#include "FieldRules.h"
#include "StoredText.h"

#include "platform/Dataset.h"
#include "platform/DatasetColumn.h"
#include "platform/DecimalText.h"
#include "platform/Errors.h"

#include <cmath>
#include <cstring>

namespace praxo::records {

// Characters up to code 32 are dropped at both ends, and a text with nothing left counts as 0, not
// as a failure.
bool ParseNumber(const QString& text, double& value) {
    QStringView t(text);
    while (!t.isEmpty() && t.front().unicode() <= 32)
        t = t.sliced(1);
    while (!t.isEmpty() && t.back().unicode() <= 32)
        t.chop(1);
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    // The columns are mostly digit strings (amounts in cents, dates, codes): read those
    // exactly without the general conversion.
    if (t.size() <= 15) {
        // Fifteen digits stay below 2^53, so the conversion to double is exact. A sign, a point or
        // a longer text goes to the general conversion.
        qint64 whole = 0;
        bool digitsOnly = true;
        for (QChar c : t) {
            if (c.unicode() < u'0' || c.unicode() > u'9') {
                digitsOnly = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (digitsOnly) {
            value = double(whole);
            return true;
        }
    }
    // '.' only, no group separators, whatever the locale.
    return DecimalToDouble(t, QLatin1Char('.'), value);
}

Row::Row(const Dataset& dataset, QString queryName) : dataset_(&dataset), queryName_(std::move(queryName)) {}

// Resolves a name in up to three steps: by address for a literal, by hash in fields_, and last in
// the dataset itself. A miss is kept as null, so an absent column is also searched for only once.
const Field* Row::lookup(const QString& name) const {
    // A literal's text lives as long as the program, so its address names it for good.
    const bool literal = !name.data_ptr().isMutable();
    if (literal)
        if (const Field* const* found = literals_.Find(name.constData(), name.size()))
            return *found;
    auto it = fields_.constFind(name);
    if (it == fields_.cend()) {
        // A left-out column throws before anything is stored, so its absence is never kept as an
        // answer. leftOut_ holds upper-case names, hence the trimming and upper-casing before the
        // comparison.
        const Field* found = dataset_->FindField(name);
        if (!found && !leftOut_.isEmpty() && leftOut_.contains(name.trimmed().toUpper()))
            throw ColumnLeftOut{name};
        it = fields_.insert(name, found);
    }
    if (literal)
        literals_.Insert(name.constData(), name.size(), *it);
    return *it;
}

const Field* Row::FindColumn(const QString& name) const { return lookup(name); }

// Names come in the hash's order, which is unspecified, and one column asked for under two
// spellings is listed twice.
QStringList Row::ColumnsFound() const {
    QStringList names;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it.value())
            names << it.key();
    return names;
}

const Field& Row::Column(const QString& name) const {
    const Field* field = lookup(name);
    if (!field)
        throw Error(QStringLiteral("O campo %1 não existe na consulta %2.").arg(name, queryName_));
    return *field;
}

// The same address can hold another text later, for instance in a reused buffer, so a hit counts
// only when the kept copy of the name still matches.
const Field& Row::Column(const char* name) const {
    if (const Ascii* a = asciis_.Find(name, -1); a && std::strcmp(name, a->name.constData()) == 0)
        return *a->field;
    const Field& field = Column(QString::fromLatin1(name));
    // An address already taken keeps its first name; a different text found there goes through the
    // full lookup on each call.
    if (!asciis_.Find(name, -1))
        asciis_.Insert(name, -1, Ascii{QByteArray(name), &field});
    return field;
}

QString Row::Text(const QString& column) const { return Text(Column(column)); }

// The reference points into the kept buffer: reading the same column on another row overwrites it,
// so copy the text if it must last longer.
const QString& Row::Text(const Field& column) const {
    const std::size_t index = std::size_t(column.Index());
    if (texts_.size() <= index) {
        texts_.resize(std::size_t(dataset_->FieldCount()));
        // Zero marks a text as not read yet, which is also why a bookmark of 0 can never count as
        // a match below.
        textRows_.assign(texts_.size(), 0);
    }
    const quint64 row = dataset_->GetBookmark();
    if (row == 0 || textRows_[index] != row) {
        readText(column, texts_[index]);
        textRows_[index] = row;
    }
    return texts_[index];
}

void Row::readText(const Field& column, QString& into) {
    // Read from storage into the kept buffer: no new string per row.
    std::size_t row = 0;
    // StoredCell also sets `row` to the position to read in the column's storage. Without a cell,
    // or on a null, the field's own reading decides the text.
    const DatasetColumn* cell = column.StoredCell(row);
    if (!cell || cell->IsNull(row)) {
        column.ReadText(into);
        return;
    }
    // A 64-bit integer takes at most 20 characters with its sign. `size` stays negative when no
    // digits were produced, which sends the value to ReadText at the end.
    char digits[24];
    int size = -1;
    switch (cell->StorageKind()) {
    case DatasetColumn::Kind::Text: {
        const QByteArrayView utf8 = cell->Utf8At(row);
        if (utf8.isEmpty())
            break;  // empty or a null text, as the field tells them apart
        if (IsAscii(utf8)) {
            into = QLatin1StringView(utf8.data(), utf8.size());
            return;
        }
        // When decoding fails, the break leaves `size` at -1 and the field reads the text itself.
        if (DecodeUtf8(utf8, into))
            return;
        break;
    }
    case DatasetColumn::Kind::Double: size = WholeDigits(cell->DoubleAt(row), digits); break;
    case DatasetColumn::Kind::Int:
    case DatasetColumn::Kind::Int64: size = IntegerDigits(cell->IntAt(row), digits); break;
    default: break;
    }
    if (size >= 0)
        into = QLatin1StringView(digits, size);
    else
        column.ReadText(into);
}

bool Row::IsNull(const QString& column) const { return Column(column).IsNull(); }

namespace {
bool isText(const Field& field) {
    return field.DataType() == FieldType::String || field.DataType() == FieldType::Memo;
}
} // namespace

// False means only that the shortcut does not apply, not that the text is no number: "12.50" or a
// 16-digit text is then left to ParseNumber. Blanks alone give 0, as they do there.
bool Row::storedDigits(const Field& field, double& value) {
    // ParseNumber's common case on the stored bytes: blanks around at most 15 digits.
    std::size_t row = 0;
    const DatasetColumn* cell = field.StoredCell(row);
    if (!cell || cell->StorageKind() != DatasetColumn::Kind::Text)
        return false;
    QByteArrayView t = cell->Utf8At(row);
    while (!t.isEmpty() && static_cast<unsigned char>(t.front()) <= 32)
        t = t.sliced(1);
    while (!t.isEmpty() && static_cast<unsigned char>(t.back()) <= 32)
        t.chop(1);
    if (t.size() > 15)
        return false;
    qint64 whole = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return false;
        whole = whole * 10 + (c - '0');
    }
    value = double(whole);
    return true;
}

double Row::Number(const QString& column) const { return number(Column(column), column); }

double Row::Number(const char* column) const { return number(Column(column), QLatin1StringView(column)); }

// `column` serves only the error message; the value comes from `field`. Columns that are not text
// are read directly and not kept.
double Row::number(const Field& field, QAnyStringView column) const {
    if (!isText(field))
        return field.AsFloat();  // null reads as 0
    // Read once per row: several choices of a record test the same column.
    const std::size_t index = std::size_t(field.Index());
    if (numbers_.size() <= index) {
        numbers_.resize(std::size_t(dataset_->FieldCount()));
        numberRows_.assign(numbers_.size(), 0);
    }
    const quint64 row = dataset_->GetBookmark();
    // Bookmark 0 identifies no row, so nothing is reused under it.
    if (row != 0 && numberRows_[index] == row)
        return numbers_[index];
    double value = 0;
    if (storedDigits(field, value)) {
        numbers_[index] = value;
        numberRows_[index] = row;
        return value;
    }
    const QString& text = Text(field);
    if (!ParseNumber(text, value))
        throw Error(QStringLiteral("%1o campo %2 tem \"%3\", que não é um número.").arg(TitlePrefix(), column.toString(), text));
    // Stored only after a successful parse, so a bad text raises its error again each time it is
    // asked for.
    numbers_[index] = value;
    numberRows_[index] = row;
    return value;
}

qint64 Row::Integer(const QString& column) const {
    const Field& field = Column(column);
    if (!isText(field)) {
        // A number column rounds half to even, as the dataset's integer reading does; a
        // stored double is rounded here without the general reading (which raises on the
        // values that have no whole number).
        std::size_t row = 0;
        if (const DatasetColumn* cell = field.StoredCell(row);
            cell && cell->StorageKind() == DatasetColumn::Kind::Double && !cell->IsNull(row)) {
            // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4.
            const double whole = std::nearbyint(cell->DoubleAt(row));
            // The bound lies just under 2^63 (about 9.223e18), beyond which the cast to qint64
            // would be undefined. Larger values, infinities and NaN go on to the general reading.
            if (std::isfinite(whole) && std::fabs(whole) < 9.2e18)
                return qint64(whole);
        }
        return field.AsLargeInt();
    }
    const double number = Number(column);
    const double whole = std::nearbyint(number);
    // A text is not rounded: "12.5" lies 0.5 from 12 and is refused, while the 1e-9 only absorbs
    // conversion noise. Below 9.0e15, just under 2^53, a double still holds whole numbers exactly.
    if (std::fabs(number - whole) > 1e-9 || std::fabs(whole) >= 9.0e15)
        throw Error(QStringLiteral("%1o campo %2 tem \"%3\", que não é um número inteiro.")
                        .arg(TitlePrefix(), column, Text(column)));
    return qint64(whole);
}

QString Row::Title() const {
    if (dataset_->Eof() && dataset_->IsEmpty())
        return {};
    // Asks the dataset directly instead of through lookup, so building an error message cannot
    // raise ColumnLeftOut, and the title does not appear in ColumnsFound because of it.
    const Field* field = dataset_->FindField(QStringLiteral("NUMERO_TITULO"));
    return field ? field->AsString() : QString();
}

QString Row::TitlePrefix() const {
    const QString title = Title();
    return title.isEmpty() ? QString() : QStringLiteral("Título %1: ").arg(title);
}

} // namespace praxo::records
