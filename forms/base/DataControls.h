// Data-aware controls of the screens: an edit box bound to a field of a dataset, and a
// read-only grid over a dataset whose title clicks the screen orders by.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <functional>

namespace praxo {

class Dataset;
class DatasetModel;

// The tie of a control to one field: the control reloads on every change of the dataset's
// current row, and a flag keeps its own writes from echoing back.
class FieldLink {
public:
    FieldLink(Dataset& dataset, QString fieldName, std::function<void()> reload);
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;
    Dataset& dataset;
    const QString field;
    bool loading = false;
    bool HasRow() const;  // a current row to show or write
    QString Text() const;  // the field's text on the current row; empty without one

private:
    int listener_;
};

// Shows the current row's field; typing puts the dataset into edit state and writes the
// text into the field, so the changed-row test sees what was typed.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    TDBEdit(Dataset& dataset, QString fieldName, QWidget* parent = nullptr);
    ~TDBEdit() override;
    const QString& DataField() const { return link_.field; }
    Dataset& DataSet() const { return link_.dataset; }
    void Reload();

private:
    void write();
    FieldLink link_;
    bool textReads_ = true;  // the text last typed was taken by the field
};

// A fixed list of choices bound to a field: shows the current row's value; choosing an
// item puts the dataset into edit state and writes the item's text into the field.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    TDBComboBox(Dataset& dataset, QString fieldName, QWidget* parent = nullptr);
    ~TDBComboBox() override;
    const QString& DataField() const { return link_.field; }
    void SetItems(const QStringList& items);
    void Reload();
    // Lets the clerk type a text that is none of the entries; it is stored as typed.
    void SetTypedTextAccepted(bool accepted);
    // The entry shown while the field is empty (a row that keeps only another column's code);
    // showing it writes nothing.
    std::function<QString()> TextWhenEmpty;

private:
    void write(const QString& text);
    FieldLink link_;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(Dataset& dataset, QWidget* parent = nullptr);
    ~TDBGrid() override;
    Dataset& DataSet() const { return dataset_; }
    DatasetModel& Model() const { return *model_; }
    bool ReadOnly() const { return editTriggers() == QAbstractItemView::NoEditTriggers; }
    void SetReadOnly(bool on);

    // Title click with the clicked column's field name.
    std::function<void(const QString& fieldName)> OnTitleClick;
    std::function<void()> OnDblClick;
    QString FieldNameOfColumn(int column) const;

private:
    void followCurrentRow();
    Dataset& dataset_;
    DatasetModel* model_;
    int listener_ = 0;
    bool followPending_ = false;
};

} // namespace praxo
