// The record editors' tool-bar buttons (new, save, close) and the popup-menu items that
// click them, shared by the editor frames of both libraries.
#pragma once

class QAction;
class QKeySequence;
class QString;
class QToolButton;

namespace praxo {

class TF_Global_Form5;

struct EditorButtons {
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
};

// Buttons with the given hints; the menu items click their buttons. Sair1 gets `sairKey`.
EditorButtons AddEditorButtons(TF_Global_Form5& form, const QString& novoHint, const QString& gravaHint,
                               const QString& sairHint, const QKeySequence& sairKey);

} // namespace praxo
