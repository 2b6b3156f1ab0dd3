// The search operators the lists and search dialogs offer: "Contendo", "Iniciado" and
// "Finalizado" compare with LIKE, the word left open where they say; the others compare as
// they read (=, <, <=, >, >=, <>).
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

// The operators a search box offers, in the order it lists them: the LIKE ones first, then
// the comparisons; or, for a field only compared (a number, a date), the comparisons alone.
const QStringList& OperadoresPesquisa();
const QStringList& OperadoresComparacao();

bool OperadorLike(const QString& operador);

// The word, trimmed, as the operator compares it: "%" around it, after it or before it.
QString ValorComOperador(const QString& operador, const QString& palavra);

} // namespace praxo
