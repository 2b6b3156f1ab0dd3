// Colours of the title grid's text: an open title is red once its due date has passed and
// blue before; a settled title stays black. The "Gerado" cell of a title whose boleto was
// not made and that has logged inconsistencies shows a button that opens them; a click on
// the "Gerar" check box is handed to the list.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace praxo {

class Dataset;

class TitleGridDelegate : public QStyledItemDelegate {
public:
    TitleGridDelegate(Dataset& titulos, QObject* parent);
    // The text colour of a visible row (0-based), as the rule gives it.
    QColor CorDaLinha(int row) const;
    // True when the cell is the "Gerado" cell of a row that shows the button.
    bool TemBotao(const QModelIndex& index) const;
    // Called with the row when the button is clicked.
    std::function<void(int row)> OnBotaoInconsistencia;
    // Called with the row when its Gerar check box is clicked (or Space typed on it): the
    // list changes the mark itself, so that the row's rules let the mark alone.
    std::function<void(int row)> OnMarca;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Dataset& titulos_;
};

} // namespace praxo
