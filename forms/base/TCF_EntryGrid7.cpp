/*
 * Narrows the inherited list to what these screens use: the constructor hides or adds buttons and
 * menu entries, and the button refresh puts the update right on top of the base's result.
 */
#include "TCF_EntryGrid7.h"

#include "CachedQuery.h"

#include <QAction>
#include <QToolButton>

namespace praxo {

TCF_EntryGrid7::TCF_EntryGrid7(Session& session, QWidget* parent) : TF_EntryGrid5(session, parent) {
    setWindowTitle(QStringLiteral("CF_EntryGrid7"));
    btnIgnorado = AddToolButton(QStringLiteral("btnIgnorado"), QStringLiteral("&Ignorado"), {}, B_Exclui);
    SetToolButtonVisible(btnIgnorado, false);
    SetToolButtonVisible(B_Filtro, false);
    Filtro1->setVisible(false);
    Filtro1->setEnabled(false);
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    Localizar = AddMenuItem(QStringLiteral("Localizar"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_F9));
    LimparFiltro = AddMenuItem(QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    Localizar->setVisible(LocalizaFiltro());
    LimparFiltro->setVisible(Localizar->isVisible());
}

void TCF_EntryGrid7::Ativa_Desativa_Botoes() {
    // The base sets the states first; the missing right can then only switch the button off, and
    // the menu entry copies the final state, so both agree.
    TF_EntryGrid5::Ativa_Desativa_Botoes();
    if (NO_Update && ToolButtonVisible(B_Altera))
        B_Altera->setEnabled(false);
    Altera1->setEnabled(B_Altera->isEnabled());
}

} // namespace praxo
