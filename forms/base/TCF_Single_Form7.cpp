/*
 * Sets up a plain window's menu entries and ties the menu's exit to the Sair button.
 */
#include "TCF_Single_Form7.h"

#include <QAction>
#include <QToolButton>

namespace praxo {

TCF_Single_Form7::TCF_Single_Form7(QWidget* parent) : TF_Single_Form5(parent, EnterRule::A) {
    setWindowTitle(QStringLiteral("<coloque um título aqui>"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Localizar = AddMenuItem(QStringLiteral("Localizar"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_F9));
    LimparFiltro = AddMenuItem(QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    Localizar->setVisible(LocalizaFiltro());
    LimparFiltro->setVisible(Localizar->isVisible());
    Sair1 = AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Going through the button gives menu, shortcut and mouse one closing path; a disabled button
    // makes the entry do nothing.
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
}

} // namespace praxo
