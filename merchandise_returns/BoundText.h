// Controls of the order entry bound to one field of the order record: a label that shows
// the looked-up description beside a code, and a multi-line editor for the order's notes.
#pragma once

#include "forms/base/DataControls.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace praxo {

// Shows the current row's field; never writes.
class TDBText : public QLabel {
    Q_OBJECT
public:
    TDBText(Dataset& dataset, QString fieldName, QWidget* parent = nullptr);
    void Reload();

private:
    FieldLink link_;
};

// Shows the current row's field; typing puts the dataset into edit state and writes the
// whole text into the field (an empty text clears it).
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TDBMemo(Dataset& dataset, QString fieldName, QWidget* parent = nullptr);
    void Reload();

private:
    void write();
    FieldLink link_;
};

} // namespace praxo
