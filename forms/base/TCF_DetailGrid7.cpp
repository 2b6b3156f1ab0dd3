/*
 * Builds an editor frame whose buttons lead to virtual handlers, while saving is left to
 * descendants. Both the program's showing of the window and B_Novo run OnShow, so that function
 * has to work repeatedly on the same form.
 */
#include "TCF_DetailGrid7.h"

#include "EditorButtons.h"
#include "FormErrors.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

namespace praxo {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("CF_DetailGrid7"));
    PopupMenu->setObjectName(QStringLiteral("Detail_PopupMenu"));
    // Only the EditorButtons part of the form is assigned; this comes before the separator and the
    // connections, which use its buttons.
    static_cast<EditorButtons&>(*this) =
        AddEditorButtons(*this, QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
                         QStringLiteral("Fechar a janela"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    AddSeparator(QStringLiteral("Template_Separator2"), B_Sair);
    Child_PopupMenu = AddChildMenu(QStringLiteral("Child_PopupMenu"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                                   QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(B_Novo, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
}

// Nothing is saved here: a descendant that must keep the current record does so before calling
// this.
void TCF_DetailGrid7::B_NovoClick() {
    if (OnShow)
        OnShow();
}

void TCF_DetailGrid7::showEvent(QShowEvent* event) {
    TCF_Global_Form7::showEvent(event);
    // A window the user restores is not shown anew: its show logic runs when the program
    // shows it.
    if (OnShow && !event->spontaneous())
        RunGuarded(OnShow);
}

} // namespace praxo
