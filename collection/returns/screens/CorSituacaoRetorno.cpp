/*
 * Colours each row of a list by the text of its situation column, found by its header while
 * painting.
 */
#include "CorSituacaoRetorno.h"

#include "platform/DatasetModel.h"

#include <QPalette>

namespace praxo {

QColor CorSituacaoRetorno::CorTexto(const QString& situacao) {
    // Only three letters count, in either case: "Pendente" gives "PEN" and red.
    const QString prefixo = situacao.left(3).toUpper();
    if (prefixo == QLatin1String("EXC"))
        return QColor(Qt::gray);
    if (prefixo == QLatin1String("PEN"))
        return QColor(Qt::red);
    return QColor(Qt::black);
}

void CorSituacaoRetorno::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    QString situacao;
    if (const auto* model = index.model()) {
        // Searching by header lets the columns move; without that column the text stays empty and
        // the row is black.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Situação")) {
                situacao = model->index(index.row(), c).data().toString();
                break;
            }
    }
    const QColor texto = CorTexto(situacao);
    option->palette.setColor(QPalette::Text, texto);
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
    option->palette.setColor(QPalette::Highlight, CorSelecao());
}

} // namespace praxo
