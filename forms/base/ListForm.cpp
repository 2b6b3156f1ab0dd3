/*
 * Builds the tool bar and menu of a list form and leads both to the same virtual handlers, which
 * derived lists override. A menu item clicks its button, and the button runs the handler under
 * RunGuarded. The first show event runs FormShow, where a derived list prepares itself; rights
 * come from MainTable and the printed listing from Grid.
 */
#include "ListForm.h"

#include "CachedQuery.h"
#include "FormErrors.h"
#include "Rights.h"
#include "TF_Listagem.h"

#include <QAction>
#include <QToolButton>

namespace praxo {

ListForm::ListForm(QWidget* parent, EnterRule rule, const ToolBarNames& names)
    : TF_Global_Form5(parent, rule) {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    B_Novo = AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = AddToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = AddToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    AddSeparator(names.afterActions);
    B_Filtro = AddToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = AddToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"));
    AddSeparator(names.beforeSair);
    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), names.sairHint);

    Novo1 = AddMenuItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = AddMenuItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = AddMenuItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = AddMenuItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = AddMenuItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));

    // Turns a member function pointer into a slot that runs under RunGuarded, so an exception is
    // shown instead of escaping into Qt's event loop. The call stays virtual:
    // &ListForm::B_NovoClick reaches the derived list's override.
    auto guarded = [this](auto handler) { return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); }; };
    connect(B_Novo, &QToolButton::clicked, this, guarded(&ListForm::B_NovoClick));
    connect(B_Altera, &QToolButton::clicked, this, guarded(&ListForm::B_AlteraClick));
    connect(B_Exclui, &QToolButton::clicked, this, guarded(&ListForm::B_ExcluiClick));
    connect(B_Filtro, &QToolButton::clicked, this, guarded(&ListForm::B_FiltroClick));
    connect(B_Print, &QToolButton::clicked, this, guarded(&ListForm::B_PrintClick));
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
    const std::pair<QAction*, QToolButton*> menu[] = {{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                      {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    // Going through the button makes its enabled state rule both roads: disabling B_Exclui also
    // stops Ctrl+Delete.
    for (const auto& [item, button] : menu)
        connect(item, &QAction::triggered, button, [b = button] {
            if (b->isEnabled())
                b->click();
        });
    resize(760, 480);
}

void ListForm::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // Qt sends a show event at every show, so the flag keeps FormShow to the first. It is set
    // before the call, so a FormShow that throws is not run again at the next show.
    if (!shown_) {
        shown_ = true;
        RunGuarded([this] { FormShow(); });
    }
}

void ListForm::readRights() {
    // MainTable must be assigned before this is called.
    const UserRights rights = ReadUserRights(MainTable->DataSession());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// The trailing space separates the prefix from the caption: a form titled "Clientes" prints as
// "Listagem Clientes".
void ListForm::B_PrintClick() { printListing(QStringLiteral("Listagem ")); }

void ListForm::printListing(const QString& titlePrefix) {
    if (!Grid)
        return;
    TF_Listagem listagem;
    listagem.CriaRelatorio(*Grid);
    listagem.QRLabel1 = titlePrefix + windowTitle();
    // MainTable is optional here, unlike in readRights.
    if (MainTable)
        listagem.Sessao = &MainTable->DataSession();
    listagem.Preview(this);
}

} // namespace praxo
