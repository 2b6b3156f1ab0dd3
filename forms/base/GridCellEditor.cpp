/*
 * Gives number and date cells a plain line edit and leaves the other columns to Qt's own delegate.
 * The view calls createEditor, then setEditorData to fill the edit with the displayed text, and
 * setModelData to turn what was typed into a stored value. All three ask typed(), so they agree on
 * which columns are handled here.
 */
#include "GridCellEditor.h"

#include "platform/Dataset.h"
#include "platform/DisplayFormat.h"

#include <QLineEdit>

namespace praxo {

GridCellEditor::GridCellEditor(Dataset& dataset, QObject* parent) : QStyledItemDelegate(parent), dataset_(dataset) {}

bool GridCellEditor::typed(const QModelIndex& index) const {
    // The view's column number serves as the field's index, so the model must keep its columns in
    // the dataset's field order.
    if (!index.isValid() || index.column() >= dataset_.FieldCount())
        return false;
    switch (dataset_.Fields(index.column()).DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

QWidget* GridCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!typed(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    return editor;
}

void GridCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !typed(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    edit->setText(index.data(Qt::DisplayRole).toString());
    edit->selectAll();
}

void GridCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !typed(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString texto = edit->text().trimmed();
    // Untouched: the cell keeps its value and the row is not marked as changed.
    if (texto == index.data(Qt::DisplayRole).toString())
        return;
    const Field& field = dataset_.Fields(index.column());
    // An emptied cell is written as an invalid QVariant, not as empty text; other text is
    // converted by the field's type and display format first.
    model->setData(index, texto.isEmpty() ? QVariant() : QVariant(UnformatForStorage(texto, field.DataType(), LookOf(field).format)),
                   Qt::EditRole);
}

} // namespace praxo
