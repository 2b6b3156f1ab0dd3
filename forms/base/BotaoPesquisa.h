// A code field's search: the button beside the field (F3 in the field clicks it while it
// is enabled) and one run of a search dialog over a statement of the caller: the oldest
// dialog (the statement's own :WordSearch), or the fifth generation's (the statement
// wrapped and searched by a chosen column and operator) where a field asks for it.
#pragma once

#include "database/Params.h"

#include <QString>
#include <QVariant>

class QLineEdit;
class QToolButton;
class QWidget;

namespace praxo {

class Session;

// Creates the button (object name `nome`, parent the field's parent) and binds F3 of the field to it.
QToolButton* BotaoPesquisa(QLineEdit* campo, const QString& nome);

struct Pesquisa {
    QString sql;          // with :WordSearch when `palavra` is set
    int resultado = 1;    // column returned, from 1
    bool palavra = true;  // the search panel and its word
    Params parametros;    // further parameters of the statement
    // From 1: the column and operator the fifth-generation dialog preselects; 0 keeps the
    // oldest dialog. That dialog searches the statement's result itself, so the statement
    // then carries no :WordSearch.
    int campoPadrao = 0;
    int operadorPadrao = 1;
};

// Shows the dialog; the chosen row's result column, or Null on cancel.
QVariant AbrePesquisa(Session& session, QWidget* pai, const Pesquisa& pesquisa);

} // namespace praxo
