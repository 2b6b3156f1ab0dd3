// The keys of a list's rows in the list's order, kept compactly: whole numbers as 8 bytes
// each (a million keys in 8 MB), any other key as its text.
#pragma once

#include "PgResult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace praxo {

class KeyList {
public:
    // The keys of column `column` of `result`, in its order.
    void Read(const PgResult& result, int column);
    void Clear();
    qsizetype Size() const { return numeric_ ? qsizetype(numbers_.size()) : texts_.size(); }
    bool IsEmpty() const { return Size() == 0; }
    // The keys from `from` on, `count` of them at most, as the server writes them.
    QStringList Mid(qsizetype from, qsizetype count) const;
    // Leaves out the keys from `from` on, `count` of them, that `kept` does not hold.
    // Answers how many went.
    qsizetype KeepOnly(qsizetype from, qsizetype count, const QStringList& kept);
    // Where `key` (as the server writes it) is, or -1.
    qsizetype IndexOf(const QString& key) const;

private:
    bool numeric_ = true;
    std::vector<qint64> numbers_;
    QStringList texts_;
};

} // namespace praxo
