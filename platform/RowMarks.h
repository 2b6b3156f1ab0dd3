// The rows a clerk marked on a list, kept beside the list's dataset as keys instead of in
// each row: marking every row or turning the marks around costs the same whatever the rows,
// and rows not read yet are marked as the clerk expects when they come. The marks are
// "every row but these" or "no row but these", the exceptions being the rows' keys as text.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace praxo {

class Dataset;

class RowMarks {
public:
    // `markField`: the dataset's column the marks are shown in; `keyField`: a column whose
    // value no two rows share.
    RowMarks(QString markField, QString keyField);

    const QString& MarkField() const { return markField_; }
    const QString& KeyField() const { return keyField_; }

    // A key as the marks keep it: numbers in plain digits, the way the server writes them.
    static QString KeyText(const QVariant& key);

    bool Marked(const QString& key) const { return every_ != exceptions_.contains(key); }
    bool MarkedAt(const Dataset& dataset, int row) const;
    void Mark(const QString& key, bool marked);
    void MarkEvery(bool marked);
    void Invert() { every_ = !every_; }

    // True when every row is marked but the exceptions; false when only they are.
    bool EveryBut() const { return every_; }
    QStringList Exceptions() const { return QStringList(exceptions_.begin(), exceptions_.end()); }
    bool NoneMarked() const { return !every_ && exceptions_.isEmpty(); }
    // Marked rows of a result of `rows` rows (the exceptions are rows of that result).
    qint64 Count(qint64 rows) const { return every_ ? rows - exceptions_.size() : exceptions_.size(); }

private:
    QString markField_;
    QString keyField_;
    bool every_ = false;
    QSet<QString> exceptions_;
};

// Attaches the marks to the dataset (nullptr detaches them); the marks are not owned and
// must be detached before they go. The grid's model shows the mark column from them.
void SetRowMarks(const Dataset& dataset, const RowMarks* marks);
const RowMarks* FindRowMarks(const Dataset& dataset);

} // namespace praxo
