/*
 * Limits a grid to chosen columns, with their titles and order, and keeps that choice when its
 * model is rebuilt. FixaColunas stores each column's look in the dataset, applies MostraColunas at
 * once and repeats it whenever the model resets or gains columns.
 */
#include "ShownColumns.h"

#include "DataControls.h"
#include "platform/Dataset.h"
#include "platform/DatasetModel.h"
#include "platform/DisplayFormat.h"

#include <QHeaderView>

namespace praxo {

void MostraColunas(TDBGrid& grid, const std::vector<std::pair<QString, QString>>& colunas) {
    Dataset& d = grid.DataSet();
    for (int i = 0; i < d.FieldCount(); ++i)
        grid.setColumnHidden(i, true);
    int visual = 0;
    for (const auto& [campo, titulo] : colunas) {
        const int index = d.FieldIndex(campo);
        if (index < 0)
            continue;
        d.Fields(index).DisplayLabel = titulo;
        grid.setColumnHidden(index, false);
        // moveSection takes visual positions, hence the conversion from the field's index. visual
        // grows only for fields found, so a missing one leaves no gap: asking for C then A over A,
        // B, C gives the order C, A, B.
        grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(index), visual++);
    }
}

void FixaColunas(TDBGrid& grid, std::vector<ColunaMostrada> colunas) {
    std::vector<std::pair<QString, QString>> titulos;
    for (const ColunaMostrada& c : colunas) {
        titulos.emplace_back(c.campo, c.titulo);
        // The look outlives the fields each opening makes again; what the grid does not say
        // (a format suggested by the data, a flag's checked value) is kept.
        ColumnLook look;
        if (const Field* f = grid.DataSet().FindField(c.campo))
            look = LookOf(*f);
        look.label = c.titulo;
        if (!c.formato.isEmpty())
            look.format = c.formato;
        SetColumnLook(grid.DataSet(), c.campo, look);
    }
    // titulos is captured by value because the connections outlive this call; grid, as their
    // context object, ends them when it is destroyed.
    auto aplica = [&grid, titulos] { MostraColunas(grid, titulos); };
    QObject::connect(&grid.Model(), &QAbstractItemModel::modelReset, &grid, aplica);
    QObject::connect(&grid.Model(), &QAbstractItemModel::columnsInserted, &grid, aplica);
    aplica();
}

} // namespace praxo
