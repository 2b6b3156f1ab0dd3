// The columns a screen shows of a grid's dataset, in its order with its captions (and, where
// given, their display formats); every other field stays in the dataset but out of sight.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace praxo {

class TDBGrid;

struct ColunaMostrada {
    QString campo;
    QString titulo;
    QString formato = {};  // the column's display format, none to keep the dataset's
};

// Applies the columns to the grid's current fields; run after each opening.
void MostraColunas(TDBGrid& grid, const std::vector<std::pair<QString, QString>>& colunas);
// The same, now and again whenever the grid's rows are reloaded, so the caller need not.
void FixaColunas(TDBGrid& grid, std::vector<ColunaMostrada> colunas);

} // namespace praxo
