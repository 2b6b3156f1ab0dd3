// The plain controls the settlement dialogs are built of, each made with its object name
// (by which the screens and their checks find it).
#pragma once

#include <QStringList>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QWidget;

namespace praxo::liquidacao {

// `somenteLeitura`: shown, never typed in.
QLineEdit* Campo(QWidget* pai, const char* nome, bool somenteLeitura = false);
QLabel* Rotulo(QWidget* pai, const char* nome);
QToolButton* Botao(QWidget* pai, const char* nome, const char* texto);
// A list of whole rows, one chosen at a time, not edited in place.
QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& colunas);
void Preenche(QTableWidget* grade, int linha, const QStringList& celulas);
// Read-only fields look like the panel they stand on.
void Editavel(QLineEdit* campo, bool editavel);

} // namespace praxo::liquidacao
