/*
 * Holds the marks as one flag plus a set of exceptions, and ties them to a dataset through a side
 * table of plain pointers, so the dataset itself is left unchanged.
 */
#include "RowMarks.h"

#include "BesideDataset.h"
#include "Dataset.h"

#include <QLocale>

namespace praxo {

namespace {

BesideDataset<const RowMarks*>& marksTable() {
    static BesideDataset<const RowMarks*> table;
    return table;
}

} // namespace

RowMarks::RowMarks(QString markField, QString keyField)
    : markField_(std::move(markField)), keyField_(std::move(keyField)) {}

QString RowMarks::KeyText(const QVariant& key) {
    switch (key.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The 'f' form keeps exponents out: 1500000.0 gives "1500000", which matches the same key
        // read as an integer.
        return QString::number(key.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return key.toString();
    }
}

bool RowMarks::MarkedAt(const Dataset& dataset, int row) const {
    const int key = dataset.FieldIndex(keyField_);
    // A missing key column or a row out of range reads as unmarked, even while every row is
    // marked.
    if (key < 0 || row < 0 || row >= dataset.RecordCount())
        return false;
    return Marked(KeyText(dataset.ValueAt(row, key)));
}

void RowMarks::Mark(const QString& key, bool marked) {
    if (marked == every_)
        exceptions_.remove(key);
    else
        exceptions_.insert(key);
}

void RowMarks::MarkEvery(bool marked) {
    // Exceptions kept from before would now mean the opposite.
    every_ = marked;
    exceptions_.clear();
}

void SetRowMarks(const Dataset& dataset, const RowMarks* marks) { marksTable().Set(dataset, marks); }

const RowMarks* FindRowMarks(const Dataset& dataset) {
    return marksTable().Find(dataset, [](const RowMarks* marks) { return marks; });
}

} // namespace praxo
