// The columns a screen shows of a grid's dataset, in its order with its captions; every
// other field stays in the dataset but out of sight. Run after each opening.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace praxo {

class TDBGrid;

void MostraColunas(TDBGrid& grid, const std::vector<std::pair<QString, QString>>& colunas);

} // namespace praxo
