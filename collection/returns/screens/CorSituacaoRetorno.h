// How the return list paints its rows: grey text for an ignored return, red for a pending
// one, black for a processed one, and a selected row white on dark blue.
#pragma once

#include <QStyledItemDelegate>

namespace praxo {

class CorSituacaoRetorno : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text colour of a row by the first three letters of its situation.
    static QColor CorTexto(const QString& situacao);
    static QColor CorSelecao() { return QColor(10, 36, 106); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace praxo
