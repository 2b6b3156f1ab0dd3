/*
 * Reads one column of a result into a list of keys, held as 64-bit numbers as long as each key
 * survives the trip to a number and back. The first one that does not turns the whole list to
 * text, so exactly one of the two stores is in use and numeric_ tells which.
 */
#include "KeyList.h"

#include <QSet>

#include <algorithm>

#include <libpq-fe.h>

namespace praxo {

namespace {

// A whole number written as the server writes it (no sign but '-', no leading zero, no
// fraction), so that writing it back gives the same text.
bool wholeNumber(const char* text, qint64& value) {
    const QByteArray bytes(text);
    bool ok = false;
    value = bytes.toLongLong(&ok);
    // "007" parses as 7 but prints as "7", so it is refused, as are "+5", "1.0" and a number too
    // large for 64 bits. A NULL arrives as an empty string and fails to parse.
    return ok && QByteArray::number(value) == bytes;
}

} // namespace

void KeyList::Clear() {
    numeric_ = true;
    numbers_ = {};
    texts_ = {};
}

void KeyList::Read(const PgResult& result, int column) {
    Clear();
    const int rows = result.Rows();
    numbers_.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        qint64 value = 0;
        if (!wholeNumber(PQgetvalue(result.get(), row, column), value)) {
            numeric_ = false;
            break;
        }
        numbers_.push_back(value);
    }
    if (numeric_)
        return;
    // The text pass starts over from row 0, so the numbers gathered so far are dropped.
    numbers_ = {};
    texts_.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts_.push_back(QString::fromUtf8(PQgetvalue(result.get(), row, column)));
}

QStringList KeyList::Mid(qsizetype from, qsizetype count) const {
    if (!numeric_)
        return texts_.mid(from, count);
    QStringList keys;
    // Clipped to the list: of 10 keys, from 8 with count 5 ends at 10 and gives two keys.
    const qsizetype end = std::min(Size(), from + std::max<qsizetype>(count, 0));
    for (qsizetype i = std::max<qsizetype>(from, 0); i < end; ++i)
        keys.push_back(QString::number(numbers_[std::size_t(i)]));
    return keys;
}

qsizetype KeyList::KeepOnly(qsizetype from, qsizetype count, const QStringList& kept) {
    const QSet<QString> keep(kept.begin(), kept.end());
    const QStringList keys = Mid(from, count);
    qsizetype gone = 0;
    // Backwards, so that an erased key does not shift those still to be checked: from 4 with keys
    // a, b, c and only b kept, positions 6 and then 4 go, and the answer is 2.
    for (qsizetype i = keys.size() - 1; i >= 0; --i) {
        if (keep.contains(keys[i]))
            continue;
        if (numeric_)
            numbers_.erase(numbers_.begin() + (from + i));
        else
            texts_.removeAt(from + i);
        ++gone;
    }
    return gone;
}

qsizetype KeyList::IndexOf(const QString& key) const {
    if (!numeric_)
        return texts_.indexOf(key);
    qint64 value = 0;
    // A numeric list holds only keys written in the server's form, so any other text cannot be in
    // it.
    if (!wholeNumber(key.toUtf8().constData(), value))
        return -1;
    const auto at = std::find(numbers_.begin(), numbers_.end(), value);
    return at == numbers_.end() ? -1 : qsizetype(at - numbers_.begin());
}

} // namespace praxo
