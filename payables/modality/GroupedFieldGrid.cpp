/*
 * Fills a tree from a dataset in one pass and keeps the two on the same record in both directions.
 * Each data row stores its key under Qt::UserRole: choosing a row locates that key in the dataset,
 * and MarcaAtual looks for the row holding the current record's key. The flag recarregando_ is up
 * while the code itself changes the tree, so that the selection signal does not move the dataset.
 */
#include "GroupedFieldGrid.h"

#include "platform/Dataset.h"
#include "platform/DisplayFormat.h"

#include <QHeaderView>

namespace praxo {

GroupedFieldGrid::GroupedFieldGrid(Dataset& dataset, QString grupo, std::vector<std::pair<QString, QString>> colunas,
                                   QString chave, QWidget* parent)
    : QTreeWidget(parent), dataset_(dataset), grupo_(std::move(grupo)), colunas_(std::move(colunas)), chave_(std::move(chave)) {
    setColumnCount(int(colunas_.size()));
    QStringList titulos;
    for (const auto& c : colunas_)
        titulos << c.second;
    setHeaderLabels(titulos);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) { escolhe(item); });
}

void GroupedFieldGrid::Recarrega() {
    recarregando_ = true;
    // Read before the loop, which moves the dataset to its end.
    const QVariant atual = dataset_.Active() && !dataset_.IsEmpty() ? dataset_.FieldByName(chave_).Value() : QVariant();
    clear();
    if (dataset_.Active()) {
        QTreeWidgetItem* grupo = nullptr;
        for (dataset_.First(); !dataset_.Eof(); dataset_.Next()) {
            const QString nome = dataset_.FieldByName(grupo_).AsString();
            // Compared with the latest heading alone, so the dataset must arrive ordered by group:
            // A, B, A would give three headings.
            if (!grupo || grupo->text(0) != nome) {
                grupo = new QTreeWidgetItem(this, QStringList{nome});
                grupo->setFirstColumnSpanned(true);
                // Enabled but not selectable, so a heading cannot be chosen as a record.
                grupo->setFlags(Qt::ItemIsEnabled);
                QFont negrito = grupo->font(0);
                negrito.setBold(true);
                grupo->setFont(0, negrito);
            }
            auto* linha = new QTreeWidgetItem(grupo);
            for (int c = 0; c < int(colunas_.size()); ++c) {
                const Field& f = dataset_.FieldByName(colunas_[std::size_t(c)].first);
                linha->setText(c, DisplayText(f, f.Value()));
            }
            linha->setData(0, Qt::UserRole, dataset_.FieldByName(chave_).Value());
        }
        if (!atual.isNull())
            dataset_.Locate(chave_, atual);
        else
            dataset_.First();
    }
    expandAll();
    for (int c = 0; c < columnCount(); ++c)
        resizeColumnToContents(c);
    recarregando_ = false;
    // Called after the flag is lowered, since MarcaAtual raises and lowers it itself.
    MarcaAtual();
}

void GroupedFieldGrid::MarcaAtual() {
    const QVariant atual = dataset_.Active() && !dataset_.IsEmpty() ? dataset_.FieldByName(chave_).Value() : QVariant();
    QTreeWidgetItem* marcado = nullptr;
    for (int g = 0; g < topLevelItemCount() && !marcado; ++g)
        for (int i = 0; i < topLevelItem(g)->childCount(); ++i)
            if (!atual.isNull() && topLevelItem(g)->child(i)->data(0, Qt::UserRole) == atual) {
                marcado = topLevelItem(g)->child(i);
                break;
            }
    recarregando_ = true;
    // A null item leaves no current row, the case of an empty or closed dataset.
    setCurrentItem(marcado);
    if (!marcado)
        clearSelection();
    recarregando_ = false;
}

QStringList GroupedFieldGrid::Grupos() const {
    QStringList nomes;
    for (int i = 0; i < topLevelItemCount(); ++i)
        nomes << topLevelItem(i)->text(0);
    return nomes;
}

void GroupedFieldGrid::escolhe(QTreeWidgetItem* item) {
    // Headings have no parent, which tells them apart from data rows.
    if (recarregando_ || !item || !item->parent())
        return;
    dataset_.Locate(chave_, item->data(0, Qt::UserRole));
}

} // namespace praxo
