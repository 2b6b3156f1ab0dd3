// The current row of the remittance query as the writers read it: a column as its text (a
// null as an empty text, a number in its plain decimal form), as a number or as a whole
// number. Column lookups are resolved once per name. Errors name the title, the column and
// the value, so that a bad row can be found and corrected.
#pragma once

#include "AddressMap.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace praxo {
class Dataset;
class Field;
}

namespace praxo::records {

// Raised when a column the statement has was left out of the rows read: the caller reads
// them again with every column. Not a std::exception, so that code which takes a failed
// lookup for an absent value does not swallow it.
struct ColumnLeftOut {
    QString name;
};

class Row {
public:
    // queryName: how messages call the dataset ("qryRemessaCNAB400").
    Row(const Dataset& dataset, QString queryName);

    const Dataset& Data() const { return *dataset_; }

    // Raises when the dataset has no such column.
    const Field& Column(const QString& name) const;
    // The same for a name in plain ASCII, as the writers give their columns by literals:
    // found again by the text's address (checked against the name kept), no text per call.
    const Field& Column(const char* name) const;
    // The column, or null when the dataset has none of that name.
    const Field* FindColumn(const QString& name) const;

    QString Text(const QString& column) const;
    QString Text(const char* column) const { return Text(Column(column)); }
    // The column's text in the current row, read once per row.
    const QString& Text(const Field& column) const;
    bool IsNull(const QString& column) const;
    // A number column's value, 0 when null; a text column's text read with '.' as the
    // decimal separator whatever the machine's locale, an empty text as 0; any other text
    // is an error naming title, column and text.
    double Number(const QString& column) const;
    double Number(const char* column) const;
    // The same for whole numbers, in 64 bits; a fraction is an error.
    qint64 Integer(const QString& column) const;

    // The columns (upper case) the dataset's statement has but left out of its rows: asking
    // for one raises ColumnLeftOut instead of answering that the dataset has none.
    void LeaveOut(QSet<QString> columns) { leftOut_ = std::move(columns); }
    // The names of the columns found so far, as they were asked for.
    QStringList ColumnsFound() const;

    // The title of the current row as messages name it ("NUMERO_TITULO" when the query has
    // it), empty when the dataset has no current row.
    QString Title() const;
    // "Título X: " before a message about the current row's data (empty when no title).
    QString TitlePrefix() const;

private:
    const Dataset* dataset_;
    QString queryName_;
    // Every name looked up, with its column (null: the dataset has none).
    mutable QHash<QString, const Field*> fields_;
    QSet<QString> leftOut_;
    const Field* lookup(const QString& name) const;
    // Names given as literals (static text) found again by address, without hashing.
    mutable AddressMap<const Field*> literals_;
    struct Ascii {
        QByteArray name;  // the text seen at the address, checked on every use
        const Field* field = nullptr;
    };
    mutable AddressMap<Ascii> asciis_;
    double number(const Field& field, QAnyStringView column) const;
    // Texts of the current row by field index, with the row they were read from.
    mutable std::vector<QString> texts_;
    mutable std::vector<quint64> textRows_;
    // Numbers read from text columns, the same way.
    mutable std::vector<double> numbers_;
    mutable std::vector<quint64> numberRows_;
    static void readText(const Field& column, QString& into);
    // A text column's value when it is plain digits (blanks around allowed), read from storage.
    static bool storedDigits(const Field& field, double& value);
};

// Reads a text as a number the way Row::Number does; false when it is not one.
bool ParseNumber(const QString& text, double& value);

} // namespace praxo::records
