// How the return screen paints its lines: grey text for an excluded line; red for a line
// whose title is already settled and that was not processed OK; red, before a run of this
// screen, for an Itaú line refused as "16"; a selected line white on dark blue; the columns
// F3 searches on a light background.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace praxo {

class TDBGrid;

class CorLinhaRetorno : public QStyledItemDelegate {
    Q_OBJECT
public:
    // destacaRecusa16: whether the occurrence "16" is shown red (bank 341, no run yet).
    CorLinhaRetorno(TDBGrid* grid, std::function<bool()> destacaRecusa16);

    // The text colour of a line from its cells' texts.
    static QColor CorTexto(bool destacaRecusa16, const QString& ocorrencia, const QString& excluido,
                           const QString& dataBaixa, const QString& situacao);
    // The text colour of the grid's row.
    QColor CorDaLinha(int row) const;
    static QColor CorSelecao() { return QColor(10, 36, 106); }
    // The background of the columns a search (F3) fills.
    static QColor CorDestaque() { return QColor(255, 250, 205); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QString celula(int row, const char* campo) const;

    TDBGrid* grid_;
    std::function<bool()> destacaRecusa16_;
};

} // namespace praxo
