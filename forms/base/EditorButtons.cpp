#include "EditorButtons.h"

#include "BaseForms.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <utility>

namespace praxo {

EditorButtons AddEditorButtons(TF_Global_Form5& form, const QString& novoHint, const QString& gravaHint,
                               const QString& sairHint, const QKeySequence& sairKey) {
    EditorButtons b{};
    b.B_Novo = form.AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), novoHint);
    b.B_Grava = form.AddToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), gravaHint);
    b.B_Sair = form.AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), sairHint);
    b.Novo1 = form.AddMenuItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    b.Grava1 = form.AddMenuItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    b.N1 = form.AddMenuItem(QStringLiteral("N1"), QString(), QKeySequence());
    b.N1->setSeparator(true);
    b.Sair1 = form.AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), sairKey);
    // A menu item stands for its button only while the screen offers the button: a mode that
    // hides or greys it (a consultation, a locked row) does not save through the menu.
    for (auto [item, button] : {std::pair{b.Novo1, b.B_Novo}, std::pair{b.Grava1, b.B_Grava}})
        QObject::connect(item, &QAction::triggered, button, [button] {
            if (button->isEnabled() && button->isVisibleTo(button->window()))
                button->click();
        });
    return b;
}

} // namespace praxo
