// The window frames at the root of every screen: the tool-bar strip, key preview with the
// form's Enter rule, Esc through the Sair button, and the single-window, consultation and
// option-dialog bases. Components carry the system's names as object names.
#pragma once

#include "EnterRule.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;

namespace praxo {

class Dataset;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, EnterRule rule = EnterRule::None);
    ~TF_Global_Form5() override;

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Body;  // where descendants put their controls

    // A flat tool-bar button with the system's name, caption and hint; at the end of the
    // tool bar, or before the button `before`.
    QToolButton* AddToolButton(const QString& name, const QString& caption, const QString& hint = {},
                               QWidget* before = nullptr);
    void AddSeparator(const QString& name = {}, QWidget* before = nullptr);
    // Shows or hides a tool-bar button (the tool bar keeps its widgets' visibility in their
    // actions) and tells whether it is shown.
    void SetToolButtonVisible(QWidget* button, bool visible);
    bool ToolButtonVisible(QWidget* button) const;
    // An item of the form's popup menu, with its shortcut, acting on the whole form.
    QAction* AddMenuItem(const QString& name, const QString& caption, const QKeySequence& shortcut);
    QToolButton* Button(const QString& name) const;
    // A popup menu for a screen's child grids: Adiciona1, Modifica1 and Exclui1 with their
    // shortcuts and no handlers (the descendant binds them).
    QMenu* AddChildMenu(const QString& name, const QKeySequence& adiciona, const QKeySequence& modifica,
                        const QKeySequence& exclui);

    EnterRule Rule() const { return rule_; }
    bool KeyPreview = true;  // the form sees Enter before the focused control
    virtual void FormKeyPress(QWidget* focused, bool& swallowed);
    void B_SairClick();

    // Asked before the form closes; false keeps it open.
    virtual bool FormCloseQuery() { return true; }
    // A close handler installed from outside (a record controller), asked before the
    // form's own; false keeps the form open.
    std::function<bool()> OnCloseQuery;
    void done(int result) override;
    void reject() override;  // Esc and the window's close box act through B_Sair

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* PopupMenu;

private:
    EnterRule rule_;
    bool closing_ = false;
};

// Single-purpose window with a Sair button and Esc; rule B (memos keep Enter).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr, EnterRule rule = EnterRule::B);
    QToolButton* B_Sair;
};

// The older single window: rule A, memos lose Enter too.
class TF_Single_Form : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
};

// Consultation window with a locate button (commits the focused editor).
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    QToolButton* b_detalhe;
    QToolButton* b_grafico;
    QToolButton* b_imprime;
    QToolButton* B_Localiza;
    virtual void B_LocalizaClick();
};

// Base of the small option dialogs: OK and Cancela both close, rule B.
class TFilter : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    virtual void B_OKClick() { done(Accepted); }
    virtual void B_CancelaClick() { done(Rejected); }
};

// Frame of the Tolvane_2 screens: rule A and the resolver's provider flags.
class TCF_Global_Form7 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    static void SetFlagKey(Dataset& dataset, const QStringList& keys);
    static void SetFlagField(Dataset& dataset, const QStringList& fields, unsigned flags);
};

// Removes the focus from the focused control so that an editor writes its text back.
void CommitFocusedEditor(QWidget& form);

} // namespace praxo
