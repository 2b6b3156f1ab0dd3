// Colours of the title grid's text: an open title is red once its due date has passed and
// blue before; a settled title stays black.
#pragma once

#include <QStyledItemDelegate>

namespace praxo {

class Dataset;

class TitleGridDelegate : public QStyledItemDelegate {
public:
    TitleGridDelegate(Dataset& titulos, QObject* parent);
    // The text colour of a visible row (0-based), as the rule gives it.
    QColor CorDaLinha(int row) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Dataset& titulos_;
};

} // namespace praxo
