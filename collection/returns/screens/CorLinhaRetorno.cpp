/*
 * Colours each cell of the grid from the texts of its whole row. At paint time the delegate finds
 * the row's cells by field name, passes them to the static colour rule, and then sets the normal
 * and selected colours on the style option.
 */
#include "CorLinhaRetorno.h"

#include "forms/base/DataControls.h"

#include <QApplication>
#include <QPalette>

namespace praxo {

// The grid is also the QObject parent, so it deletes the delegate; the callback is asked again at
// each paint.
CorLinhaRetorno::CorLinhaRetorno(TDBGrid* grid, std::function<bool()> destacaRecusa16)
    : QStyledItemDelegate(grid), grid_(grid), destacaRecusa16_(std::move(destacaRecusa16)) {}

// The order of the tests is the priority: an excluded line stays grey even when its title is
// settled.
QColor CorLinhaRetorno::CorTexto(bool destacaRecusa16, const QString& ocorrencia, const QString& excluido,
                                 const QString& dataBaixa, const QString& situacao) {
    if (excluido.trimmed() == QLatin1String("1"))
        return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    if (!dataBaixa.trimmed().isEmpty() && situacao != QLatin1String("OK"))
        return QColor(Qt::red);
    if (destacaRecusa16 && ocorrencia.trimmed() == QLatin1String("16"))
        return QColor(Qt::red);
    return QColor(Qt::black);
}

QString CorLinhaRetorno::celula(int row, const char* campo) const {
    const QAbstractItemModel* model = grid_->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (grid_->FieldNameOfColumn(c).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return model->index(row, c).data().toString();
    return {};
}

QColor CorLinhaRetorno::CorDaLinha(int row) const {
    // An empty callback counts as false; calling it would throw.
    return CorTexto(destacaRecusa16_ && destacaRecusa16_(), celula(row, "CODIGO_OCORRENCIA"), celula(row, "EXCLUIDO"),
                    celula(row, "DATA_BAIXA"), celula(row, "DESC_SITUACAO"));
}

void CorLinhaRetorno::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base call fills the option from the index, so the colours must come after it.
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor texto = CorDaLinha(index.row());
    option->palette.setColor(QPalette::Text, texto);
    // An excluded line and a settled title keep their colour when selected; the others turn
    // white on dark blue.
    const bool mantem = celula(index.row(), "EXCLUIDO").trimmed() == QLatin1String("1") ||
                        (!celula(index.row(), "DATA_BAIXA").trimmed().isEmpty() &&
                         celula(index.row(), "DESC_SITUACAO") != QLatin1String("OK"));
    // The conditions for keeping the colour mirror the first two tests of CorTexto and must change
    // with them; a red "16" line is not among them and turns white.
    option->palette.setColor(QPalette::HighlightedText, mantem ? texto : QColor(Qt::white));
    option->palette.setColor(QPalette::Highlight, CorSelecao());
    // The columns F3 searches stand out.
    const QString campo = grid_->FieldNameOfColumn(index.column());
    if (campo == QLatin1String("SEQUENCIAL_TITULO_RECEBER") || campo == QLatin1String("NUMERO_CONTA_CORRENTE"))
        option->backgroundBrush = CorDestaque();
}

} // namespace praxo
