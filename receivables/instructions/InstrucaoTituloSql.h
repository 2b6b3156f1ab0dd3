// The statements of the collection-instruction screen: the title lists it searches (open
// titles, by due or issue date, titles of closed loading lists), the return mode's list of
// one order's titles, and the pending-row insert.
#pragma once

#include <QString>

namespace praxo::instrucao_sql {

// Open titles of the permitted companies, :empresa and :codigo_empresa_local (0 = any).
QString Titulos();
// The same with a condition on the due date (or the issue date) between :data_inicial and
// :data_final.
QString TitulosPorPeriodo(bool vencimento);
// Open titles of orders whose loading list is closed, sent to the bank, without an
// instruction that goes in a remittance.
QString TitulosPastasFechadas();
// Return mode: the open titles among those the opener's statement lists (its rows carry
// sequencial_titulo_receber), in the screen's own columns.
QString TitulosDaDevolucao(const QString& sqlDoChamador);
// What return mode appends so that titles already instructed leave the grid.
QString ExclusaoInstruidos();

} // namespace praxo::instrucao_sql
