// How a grid's cell of a number or a date is typed: as the cell shows it ("19,90",
// "20/01/2026"), in a plain text editor, and written back as the field reads typed text, so a
// Brazilian comma is a decimal comma and an amount has no spin box's ceiling.
#pragma once

#include <QStyledItemDelegate>

namespace praxo {

class Dataset;

class GridCellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridCellEditor(Dataset& dataset, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool typed(const QModelIndex& index) const;  // a number or a date column
    Dataset& dataset_;
};

} // namespace praxo
