/*
 * Builds the common window frame of the screens: a fixed tool-bar strip above a Body that
 * descendants fill, plus a popup menu for shortcuts. Each form filters the application's events so
 * that Enter pressed in its focused control goes through the form's Enter rule first. Closing runs
 * through one gate, done, which asks the outside handler and then the form itself; Esc and the
 * Sair button both end there. The derived frames differ mainly in their Enter rule and buttons,
 * and two free-standing helpers set provider flags and make a focused editor write back.
 */
#include "BaseForms.h"

#include "FormErrors.h"
#include "WindowPolish.h"

#include "platform/Dataset.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_Global_Form5::TF_Global_Form5(QWidget* parent, EnterRule rule) : QDialog(parent), rule_(rule) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The strip's fixed height is the sum of its three rows, 5 + 29 + 3 = 37, with no margins or
    // spacing; changing one row means changing the total.
    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    Panel_ToolBar->setFixedHeight(37);
    auto* strip = new QVBoxLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; background: white; }"
                                           "QToolButton { color: navy; font-weight: bold; min-height: 24px; padding: 0 6px; }"
                                           "QToolButton:disabled { color: gray; }"));
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFixedHeight(3);
    strip->addWidget(Panel_TopToolBar);
    strip->addWidget(ToolBar1);
    strip->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    Body = new QWidget(this);
    Body->setObjectName(QStringLiteral("Body"));
    layout->addWidget(Body, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Installed on the application, not on this form, so key presses reach eventFilter before the
    // control that has the focus. The filter therefore sees the events of other windows too and
    // must sort them out itself.
    qApp->installEventFilter(this);
    EnsureWindowPolish();
}

TF_Global_Form5::~TF_Global_Form5() { qApp->removeEventFilter(this); }

namespace {
// Finds the action the tool bar wraps around a widget. The bar orders and hides its contents
// through these actions, so the functions below need the action and not the button. Null when the
// widget is not on the bar.
QAction* actionOf(QToolBar* bar, QWidget* widget) {
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == widget)
            return action;
    return nullptr;
}
} // namespace

QToolButton* TF_Global_Form5::AddToolButton(const QString& name, const QString& caption, const QString& hint,
                                            QWidget* before) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // A click leaves the focus in the editor being typed in, so the editor sees no focus loss; a
    // handler that needs its text calls CommitFocusedEditor first.
    button->setFocusPolicy(Qt::NoFocus);
    // A `before` that is not on the bar counts as none, and the button goes to the end.
    QAction* at = before ? actionOf(ToolBar1, before) : nullptr;
    if (at)
        ToolBar1->insertWidget(at, button);
    else
        ToolBar1->addWidget(button);
    return button;
}


void TF_Global_Form5::SetToolButtonVisible(QWidget* button, bool visible) {
    if (QAction* action = actionOf(ToolBar1, button))
        action->setVisible(visible);
    else
        button->setVisible(visible);
}

bool TF_Global_Form5::ToolButtonVisible(QWidget* button) const {
    if (QAction* action = actionOf(ToolBar1, button))
        return action->isVisible();
    // isHidden tells only whether the widget was hidden explicitly; isVisible would also say no
    // while the window itself is not yet shown.
    return !button->isHidden();
}

void TF_Global_Form5::AddSeparator(const QString& name, QWidget* before) {
    QAction* at = before ? actionOf(ToolBar1, before) : nullptr;
    QAction* separator = at ? ToolBar1->insertSeparator(at) : ToolBar1->addSeparator();
    separator->setObjectName(name);
}

QAction* TF_Global_Form5::AddMenuItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = PopupMenu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    // The form must own the action as well: a shortcut known only to the closed popup menu would
    // not fire from the window.
    addAction(item);
    return item;
}

QMenu* TF_Global_Form5::AddChildMenu(const QString& name, const QKeySequence& adiciona, const QKeySequence& modifica,
                                     const QKeySequence& exclui) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    const std::pair<const char*, QKeySequence> items[] = {
        {"Adiciona1", adiciona}, {"Modifica1", modifica}, {"Exclui1", exclui}};
    // Runs parallel to the items above, matched by position through i; a new entry needs its
    // caption at the same place.
    const char* captions[] = {"&Adiciona", "&Modifica", "&Exclui"};
    int i = 0;
    for (const auto& [itemName, shortcut] : items) {
        QAction* item = menu->addAction(QString::fromLatin1(captions[i++]));
        item->setObjectName(QString::fromLatin1(itemName));
        item->setShortcut(shortcut);
    }
    return menu;
}

// Searches the whole child tree by object name; null when no tool button has it, so callers check
// the result.
QToolButton* TF_Global_Form5::Button(const QString& name) const { return findChild<QToolButton*>(name); }

// The override point for a form with its own Enter handling; what it puts in `swallowed` decides
// whether the focused control still receives the key.
void TF_Global_Form5::FormKeyPress(QWidget* focused, bool& swallowed) {
    swallowed = ApplyEnterRule(*this, focused, rule_);
}

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || rule_ == EnterRule::None || !KeyPreview)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier and still counts; with Shift, Ctrl or Alt
    // held the key passes through untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the first delivery, to the focused control: an ignored key travels on to the
    // parents and must not move the focus a second time.
    if (!widget || widget->window() != this || widget == this || widget != QApplication::focusWidget())
        return false;
    bool swallowed = false;
    FormKeyPress(widget, swallowed);
    return swallowed;
}

void TF_Global_Form5::B_SairClick() {
    // A close query that raises keeps the form open and is shown.
    RunGuarded([this] { done(Rejected); });
}

// The single gate for closing, whatever the result code. OnCloseQuery is asked first, and if it
// refuses, FormCloseQuery is not asked at all. QDialog::done runs only when both agree.
void TF_Global_Form5::done(int result) {
    // A query that itself tries to close the form, say from a message it shows, comes back here
    // and is ignored instead of asking again.
    if (closing_)
        return;
    closing_ = true;
    bool close = false;
    try {
        close = (!OnCloseQuery || OnCloseQuery()) && FormCloseQuery();
    } catch (...) {
        // Without this reset, a query that raised once would leave every later attempt to close
        // ignored.
        closing_ = false;
        throw;
    }
    closing_ = false;
    if (close)
        QDialog::done(result);
}

// Clicks Sair so that whatever is connected to the button runs on Esc too. With the button absent
// or disabled it goes straight to done, which still asks the close queries. Calling
// QDialog::reject here would not add anything, as done is the common end.
void TF_Global_Form5::reject() {
    if (QToolButton* sair = Button(QStringLiteral("B_Sair")); sair && sair->isEnabled()) {
        sair->click();
        return;
    }
    done(Rejected);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent, EnterRule rule) : TF_Global_Form5(parent, rule) {
    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
}

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Single_Form5(parent, EnterRule::A) {
    B_Sair->setToolTip(QStringLiteral("Cerra la pantalla"));
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    // The consultation's buttons and a separator go before Sair, which stays last (taking
    // it off the bar to add it again would leave it hidden).
    b_detalhe = AddToolButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"), B_Sair);
    b_grafico = AddToolButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                              QStringLiteral("Exibir o gráfico da consulta"), B_Sair);
    // Hidden through its action, since the bar would keep deciding the visibility of the button
    // itself; a descendant that has a chart shows it with SetToolButtonVisible.
    SetToolButtonVisible(b_grafico, false);
    b_imprime = AddToolButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir os dados da consulta"), B_Sair);
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"), B_Sair);
    AddSeparator(QStringLiteral("ToolButton1"), B_Sair);
    // B_LocalizaClick is virtual and looked up at the click, so a descendant's override runs; one
    // that reads the dataset should call this base first to get the typed text written back.
    connect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick() { CommitFocusedEditor(*this); }

// Adds no B_Sair, so Esc reaches done(Rejected) directly unless a descendant adds that button.
// Both clicks go through virtual methods that a descendant can override to check its options
// before closing.
TFilter::TFilter(QWidget* parent) : TF_Global_Form5(parent, EnterRule::B) {
    setWindowTitle(QStringLiteral("Filter"));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : TF_Global_Form5(parent, EnterRule::A) {
    AddSeparator(QStringLiteral("Template_Separator1"));
}

// Marks the key columns for the WHERE clause. Names must match in exact case: with keys holding
// CODIGO, a field named Codigo is treated as a non-key. Key fields get their flags replaced by the
// three set here, while the others lose only pfInWhere and keep their remaining bits.
void TCF_Global_Form7::SetFlagKey(Dataset& dataset, const QStringList& keys) {
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        Field& field = dataset.Fields(i);
        if (keys.contains(field.FieldName(), Qt::CaseSensitive))
            field.ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else
            field.ProviderFlags &= ~unsigned(pfInWhere);
    }
}

// Replaces the flags of the named fields outright, so a caller must pass every bit it wants kept.
// It also lifts Required from them; fields not named stay as they are.
void TCF_Global_Form7::SetFlagField(Dataset& dataset, const QStringList& fields, unsigned flags) {
    for (const QString& name : fields) {
        Field& field = dataset.FieldByName(name);
        field.ProviderFlags = flags;
        field.Required = false;
    }
}

void CommitFocusedEditor(QWidget& form) {
    QWidget* focused = QApplication::focusWidget();
    // A focus in another window, or no focus at all, is left alone.
    if (focused && form.isAncestorOf(focused)) {
        focused->clearFocus();
        // Delivers what the focus change queued, so the write-back is finished when the caller
        // goes on to read the data.
        QApplication::sendPostedEvents();
    }
}

} // namespace praxo
