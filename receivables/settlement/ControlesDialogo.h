// The plain controls the settlement dialogs are built of, each made with its object name
// (by which the screens and their checks find it).
#pragma once

#include <QStringList>

#include <cstddef>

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
// The row's cells; those from column `valoresDesde` on are amounts, standing to the right.
void Preenche(QTableWidget* grade, int linha, const QStringList& celulas, int valoresDesde = -1);
// The row chosen in the list when it is one of the `linhas` rows it shows; -1 when none is.
int LinhaEscolhida(const QTableWidget* grade, size_t linhas);
// The row chosen, once the clerk has said it is to be removed; -1 otherwise.
int LinhaAExcluir(const QTableWidget* grade, size_t linhas);
// Read-only fields look like the panel they stand on.
void Editavel(QLineEdit* campo, bool editavel);

} // namespace praxo::liquidacao
