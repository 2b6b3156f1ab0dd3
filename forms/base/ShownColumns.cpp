#include "GridColumns.h"

#include "forms/base/DataControls.h"
#include "platform/Dataset.h"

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
        grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(index), visual++);
    }
}

} // namespace praxo
