// Builds one line from a record table and the current row. Every field must come out at
// exactly its length: a number never loses a digit (a cut that would drop one is an error,
// whatever the table says), a text loses characters only where its rules cut, and any other
// value longer or shorter than its field stops the file with an error that names the title,
// the field and the value. So no line ever leaves its declared length.
#pragma once

#include "ComposedValues.h"
#include "RecordLayout.h"
#include "Row.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <unordered_map>
#include <vector>

namespace praxo {
class Field;
}

namespace praxo::records {

class RecordFormatter {
public:
    explicit RecordFormatter(const Row& row) : row_(&row) {}

    // The record's line for the current row; `line` is what a Line field receives. The
    // answer lives until the next call.
    const QString& Format(const RecordLayout& layout, const ComposedValues& values, const QString& line);
    // The same line in Windows-1252, the bytes the file takes (a character the code page does
    // not have becomes '?'). The answer lives until the next call.
    QByteArrayView FormatBytes(const RecordLayout& layout, const ComposedValues& values, const QString& line);

private:
    // A table resolved once per run: per field, the column of a Column source, the name of a
    // Value source, the finished text of a field that does not depend on the row.
    struct BoundField {
        const Field* column = nullptr;
        QString key;
        int slot = -1;  // the key's slot in the values bound last
        QString fixed;
        QByteArray fixedBytes;
        bool isFixed = false;
    };
    struct Bound {
        std::vector<BoundField> fields;
        quint64 values = 0;  // the values whose slots the fields hold
        qsizetype length = 0;  // the fields' lengths together: the line's length
    };
    // The table's fields bound, with the slots of `values`.
    const Bound& bind(const RecordLayout& layout, const ComposedValues& values);
    // Builds the line field by field into `out` (a QString or a byte buffer).
    template <typename Out>
    void compose(const RecordLayout& layout, const Bound& bound, const ComposedValues& values, const QString& line,
                 Out& out);
    // A field's content through its rules into `out`; it must come out at the field's length.
    template <typename Out>
    void place(const RecordLayout& layout, const FieldSpec& f, const BoundField& b, const ComposedValues& values,
               const QString& line, QStringView content, Out& out);
    // The same for a content of plain ASCII, with the rules on bytes.
    template <typename Out>
    void placeAscii(const RecordLayout& layout, const FieldSpec& f, const BoundField& b, QByteArrayView content,
                    Out& out);
    // A Column field read from the dataset's storage without the row's text (UTF-8 text or
    // a whole number); false, nothing written, when the stored value needs the general path.
    template <typename Out>
    bool placeStored(const RecordLayout& layout, const FieldSpec& f, const BoundField& b, const ComposedValues& values,
                     const QString& line, Out& out);
    // The content as it came, for the message of a number that did not fit.
    QString sourceText(const FieldSpec& f, const BoundField& b, const ComposedValues& values, const QString& line) const;
    [[noreturn]] void misfit(const RecordLayout& layout, const FieldSpec& field, const QString& value,
                             bool lostDigits) const;

    const Row* row_;
    std::unordered_map<const RecordLayout*, Bound> bound_;
    QString line_;  // buffers kept between records
    QByteArray bytes_;
    QString work_;
    QByteArray ascii_;
    char digits_[24];  // a number read from storage, as text
};

} // namespace praxo::records
