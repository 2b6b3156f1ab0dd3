// A code field's search: the button beside the field (F3 in the field clicks it while it
// is enabled) and one run of the oldest search dialog over a statement of the caller.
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
};

// Shows the dialog; the chosen row's result column, or Null on cancel.
QVariant AbrePesquisa(Session& session, QWidget* pai, const Pesquisa& pesquisa);

} // namespace praxo
