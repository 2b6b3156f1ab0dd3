// Column widths of a list: each column as wide as its title and its widest text (up to a
// limit), the description column taking the room left, and cut text shown whole in a
// tooltip (the dataset model gives it). Grids apply it whenever their rows are reloaded.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class QTableView;

namespace praxo {

class TDBGrid;

// Sizes the columns now and again after every reload of the view's model.
void FitColumnsToContent(QTableView& view);

} // namespace praxo
