// Reads a fixed-width line back through the same record table it was written with: a field
// is found by the name of its source (a column or a composed value) and comes back as text,
// as a whole number or as a date. Errors name the line, the field and its positions, so a
// bad file can be found and corrected.
#pragma once

#include "RecordLayout.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <string_view>
#include <utility>
#include <vector>

namespace praxo::records {

enum class DateOrder : std::uint8_t {
    DayMonthYear2,  // "ddmmyy"; a two-digit year above the pivot is 19yy, else 20yy
    DayMonthYear4,  // "ddmmyyyy"
};

class RecordReader {
public:
    explicit RecordReader(const RecordLayout& layout);

    const RecordLayout& Layout() const { return *layout_; }

    // Takes the line to read from (it must outlive the reads). A line of another length
    // than the record's is refused: "Linha 7: o registro detalhe tem 399 caracteres; são
    // esperados 400."
    void Read(QStringView line, int lineNumber);
    int LineNumber() const { return lineNumber_; }

    // Whether the table has a field of that source name.
    bool Has(std::string_view name) const;
    // The field's characters as they stand in the line.
    QStringView Raw(std::string_view name) const;
    // The field's text without blanks at either end.
    QString Text(std::string_view name) const;
    // The field as a whole number: digits, blanks around them allowed. An empty field or
    // any other character is an error naming line and field.
    qint64 Integer(std::string_view name) const;
    // The field as a date; all zeros or all blanks is no date (a null QDate). Anything that
    // is not a calendar day is an error naming line and field.
    QDate Date(std::string_view name, DateOrder order, int pivot = 69) const;

    // "Linha 7, campo X (posições 63 a 70 do detalhe): " before a message about a field.
    QString Place(std::string_view name) const;

private:
    const FieldSpec& field(std::string_view name) const;
    [[noreturn]] void refuse(const FieldSpec& f, const QString& what) const;

    const RecordLayout* layout_;
    std::vector<std::pair<std::string_view, int>> index_;  // source name -> first field
    QStringView line_;
    int lineNumber_ = 0;
};

} // namespace praxo::records
