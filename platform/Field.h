// One typed column of a Dataset, read and written through the dataset's current row
// (or its edit buffer while editing), the way the screens and bank-file routines use it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstddef>

namespace praxo {

class Dataset;
class DatasetColumn;

enum class FieldType { String, Memo, Integer, LargeInt, Float, Currency, Boolean, Date, DateTime, Blob };

// Write-back flags of a field, as the cached-update resolvers read them.
enum ProviderFlag : unsigned { pfInUpdate = 1u, pfInWhere = 2u, pfInKey = 4u, pfHidden = 8u };

class Field {
public:
    Field(Dataset* owner, QString name, FieldType type, int size, int index);

    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return index_; }
    Dataset& DataSet() const { return *owner_; }

    // The column's name as the statement gave it, its case kept (a caption such as
    // "Descrição" given as an alias); empty when no statement filled the dataset.
    QString SqlName;

    // Presentation and write-back settings.
    QString DisplayLabel;
    bool Required = false;
    bool ReadOnly = false;
    unsigned ProviderFlags = pfInUpdate | pfInWhere;

    // DisplayLabel when set, else FieldName: the name the user reads in messages.
    QString DisplayName() const { return DisplayLabel.isEmpty() ? name_ : DisplayLabel; }

    // Current value (edit buffer while editing); Null is an invalid QVariant.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    // Value of the current row as last posted/fetched (before the pending edit).
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear();

    // Conversions. Null reads as "", 0, false or an invalid date. Text that does not convert
    // raises praxo::Error naming the field and the text. Text is locale-independent:
    // numbers use '.', dates "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss".
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // AsString's text written into a buffer the caller keeps, so that reading many rows
    // reuses its memory.
    void ReadText(QString& into) const;
    // The typed column and storage row the current value lives in, for readers that format
    // the stored value themselves (no copy); null when the value is kept as a variant.
    const DatasetColumn* StoredCell(std::size_t& row) const;

    void SetAsString(const QString& value);
    // Text given as UTF-8 (plain ASCII is UTF-8): a text field keeps the bytes as they are.
    void SetAsUtf8(QByteArrayView value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsBoolean(bool value);
    void SetAsDate(const QDate& value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBytes(const QByteArray& value);

    // Text of any stored value the way AsString renders it (grids show cells with it).
    static QString TextOf(const QVariant& value);

private:
    friend class Dataset;

    // The column whose edited row a write goes to; raises when the dataset is not editing
    // or the field is read-only. Used inside the library only (hidden: its calls stay
    // direct on the paths that write cell after cell).
    [[gnu::visibility("hidden")]] DatasetColumn& editedCell() const;
    // A whole number written to a number field; `large`: given as a 64-bit number (the
    // general path's variant keeps the kind it was given as).
    void setWhole(qint64 value, bool large);
    // The value converted to this field's storage type; raises when it does not convert.
    QVariant toNatural(const QVariant& value) const;
    // The typed column and storage row this field reads now, when it reads one.
    [[gnu::visibility("hidden")]] const DatasetColumn* typedCell(std::size_t& row) const;
    // Locate support: the search value in comparable form (false when it cannot match
    // anything), and the comparison of a stored cell against it.
    bool locateKey(const QVariant& value, QVariant& key) const;
    bool locateMatches(const QVariant& cell, const QVariant& key, unsigned options) const;

    Dataset* owner_;
    QString name_;
    FieldType type_;
    int size_;
    int index_;
};

} // namespace praxo
