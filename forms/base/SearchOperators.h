// The search operators the lists and search dialogs offer: "Contendo", "Iniciado" and
// "Finalizado" compare with LIKE, the word left open where they say; the others compare as
// they read (=, <, <=, >, >=, <>).
#pragma once

#include <QString>

namespace praxo {

bool OperadorLike(const QString& operador);

// The word, trimmed, as the operator compares it: "%" around it, after it or before it.
QString ValorComOperador(const QString& operador, const QString& palavra);

} // namespace praxo
