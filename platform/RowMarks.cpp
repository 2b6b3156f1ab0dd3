#include "RowMarks.h"

#include "Dataset.h"

#include <QLocale>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace praxo {

namespace {

// Few datasets carry marks: the count lets every other one skip the lookup.
std::mutex marksLock;
std::unordered_map<const Dataset*, const RowMarks*>& marksTable() {
    static std::unordered_map<const Dataset*, const RowMarks*> table;
    return table;
}
std::atomic<int> marksCount{0};

} // namespace

RowMarks::RowMarks(QString markField, QString keyField)
    : markField_(std::move(markField)), keyField_(std::move(keyField)) {}

QString RowMarks::KeyText(const QVariant& key) {
    switch (key.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(key.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return key.toString();
    }
}

bool RowMarks::MarkedAt(const Dataset& dataset, int row) const {
    const int key = dataset.FieldIndex(keyField_);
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
    every_ = marked;
    exceptions_.clear();
}

void SetRowMarks(const Dataset& dataset, const RowMarks* marks) {
    std::lock_guard guard(marksLock);
    if (marks)
        marksTable()[&dataset] = marks;
    else
        marksTable().erase(&dataset);
    marksCount = int(marksTable().size());
}

const RowMarks* FindRowMarks(const Dataset& dataset) {
    if (marksCount.load(std::memory_order_relaxed) == 0)
        return nullptr;
    std::lock_guard guard(marksLock);
    auto it = marksTable().find(&dataset);
    return it == marksTable().end() ? nullptr : it->second;
}

} // namespace praxo
