// One column of a Dataset's rows in typed storage: whole numbers, doubles, day numbers,
// instants side by side in plain arrays, texts as UTF-8 in one block per column, with a null
// flag per cell; freed in bulk. Cells past the end of the stored flags and values are null
// and take no memory: a column that is null row after row (many columns of a wide query are)
// grows its storage only when a value comes. A cell holds
// exactly the value it was given: a value that is not of the field's own type (a loader may
// hand anything) turns the column into a column of variants, which keeps it as it came.
#pragma once

#include "Field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace praxo {

class DatasetColumn {
public:
    enum class Kind : std::uint8_t { Int, Int64, Double, Bool, Day, Instant, Text, Bytes, Variant };
    // The longest text a text column keeps in its block (longer ones make it a column of variants).
    static constexpr std::size_t kLongestText = (std::size_t(1) << 24) - 2;

    explicit DatasetColumn(FieldType type);

    Kind StorageKind() const { return kind_; }
    std::size_t Size() const { return rows_; }
    void Reserve(std::size_t rows);
    void Clear();

    bool IsNull(std::size_t row) const;
    QVariant Get(std::size_t row) const;
    void Set(std::size_t row, const QVariant& value);
    void Append(const QVariant& value);
    void AppendNull() { ++rows_; }   // null: nothing stored (see the note above)
    void Insert(std::size_t row, const QVariant& value);
    void Erase(std::size_t row);
    // Keeps the rows whose flag is set, in order.
    void Keep(const std::vector<bool>& keep);
    // A text column keeps in its block only the texts of its rows (Keep leaves the block as
    // it was, for the rows that may come back).
    void CompactTexts();

    // Cell moves, for the row being edited (kept as the last cell while it is open).
    void AppendCopy(std::size_t from);         // a new last cell equal to `from`
    void CopyCell(std::size_t from, std::size_t to);
    void MoveLast(std::size_t to);             // the last cell moves to `to`, the rest shift down
    void PopBack();

    // Typed writes of one cell: the value is of the column's own kind (the caller checked
    // StorageKind), so nothing is converted.
    void SetNull(std::size_t row);
    void SetInt(std::size_t row, qint64 value);  // Int (in range), Int64
    void SetDouble(std::size_t row, double value);
    void SetDay(std::size_t row, qint64 julianDay);
    void SetText(std::size_t row, QStringView value);
    void SetUtf8(std::size_t row, const char* text, std::size_t size);  // at most kLongestText bytes

    // Typed reads of a non-null cell of a column of that kind.
    qint64 IntAt(std::size_t row) const
    {
        return kind_ == Kind::Int || kind_ == Kind::Bool ? small_[row] : ints_[row];
    }
    double DoubleAt(std::size_t row) const { return doubles_[row]; }
    QString TextAt(std::size_t row) const;
    void TextInto(std::size_t row, QString& into) const;  // TextAt into a kept buffer
    // A text cell's UTF-8 bytes as stored, valid until the column changes; empty for a null.
    QByteArrayView Utf8At(std::size_t row) const;

    // Typed appends for loaders that convert straight into the column.
    void AppendInt(qint64 value);
    void AppendDouble(double value);
    void AppendDay(qint64 julianDay);
    void AppendBool(bool value);
    void AppendInstant(const QDateTime& value);
    void AppendText(QStringView value);
    void AppendUtf8(const char* text, std::size_t size);
    // Appends cells of another column of the same field type, in the order of `rows` (rows
    // already converted, copied in bulk): a text column takes one copy of the source's text
    // block, not a conversion per cell.
    void AppendRowsOf(const DatasetColumn& source, const std::vector<std::size_t>& rows);

private:
    // How many cells the value arrays hold; the ones after them are null.
    std::size_t valueRows() const;
    // Grows the flags and the value arrays to every cell, for a write that may land past their end.
    void fill();
    // The same for a typed write to a column whose values are `values`: the cell written is
    // mostly the one new last cell of an appended row, which one push within the room
    // already taken gives; anything else takes fill.
    template <typename T>
    void room(std::vector<T>& values, T blank)
    {
        const std::size_t rows = rows_;
        if (values.size() == rows && nulls_.size() == rows)
            return;
        if (values.size() + 1 == rows && nulls_.size() + 1 == rows && values.size() < values.capacity() &&
            nulls_.size() < nulls_.capacity()) {
            nulls_.push_back(1);
            values.push_back(blank);
            return;
        }
        fill();
    }
    // A new last cell, not null, its value still to be stored; answers its row.
    std::size_t pushCell();
    // Converts the column to variants, keeping every cell's value.
    void becomeVariants();
    bool fits(const QVariant& value) const;
    void store(std::size_t row, const QVariant& value);  // value fits, not null
    void storeInstant(std::size_t row, const QDateTime& value);
    std::uint64_t keepText(QStringView text);
    std::uint64_t keepUtf8(const char* text, std::size_t size);

    FieldType type_;
    Kind kind_;
    std::size_t rows_ = 0;      // cells; the flags and values may stop short of it (all null after)
    std::size_t reserved_ = 0;  // rows a load announced: the room a first value takes
    std::vector<std::uint8_t> nulls_;
    std::vector<qint64> ints_;    // Int64, Day, Instant (ms since the epoch)
    std::vector<qint32> small_;   // Int, Bool
    std::vector<qint32> offsets_; // Instant: the value's time spec and offset, see Get
    std::vector<double> doubles_;
    std::vector<std::uint64_t> spans_;  // Text: offset << 24 | length in text_
    std::vector<char> text_;
    std::vector<QByteArray> bytes_;
    std::vector<QVariant> variants_;
};

} // namespace praxo
