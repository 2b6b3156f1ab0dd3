#include "TitleGridDelegate.h"

#include "TF_Titulo_Receber_Novo.h"

#include "platform/Dataset.h"

#include <QColor>
#include <QPalette>

namespace praxo {

TitleGridDelegate::TitleGridDelegate(Dataset& titulos, QObject* parent) : QStyledItemDelegate(parent), titulos_(titulos) {}

QColor TitleGridDelegate::CorDaLinha(int row) const {
    const int baixa = titulos_.FieldIndex(QStringLiteral("DATA_BAIXA"));
    const int vencimento = titulos_.FieldIndex(QStringLiteral("DATA_VENCIMENTO"));
    if (baixa < 0 || vencimento < 0 || row < 0 || row >= titulos_.RecordCount())
        return Qt::black;
    if (!titulos_.ValueAt(row, baixa).isNull())
        return Qt::black;
    const QDate venc = titulos_.ValueAt(row, vencimento).toDate();
    return venc.isValid() && venc < TF_Titulo_Receber_Novo::Hoje() ? Qt::red : Qt::blue;
}

void TitleGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->palette.setColor(QPalette::Text, CorDaLinha(index.row()));
    option->palette.setColor(QPalette::Highlight, QColor(0, 0, 128));  // navy
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
}

} // namespace praxo
