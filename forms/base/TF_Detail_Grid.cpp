/*
 * Runs a modal dialog over one record of a dataset, for adding, changing or viewing it. The three
 * entry methods store the mode letter and the dataset through visit() before the dialog runs, and
 * showing it calls FormActivate(), which starts the edit or append or else locks the controls. OK
 * then posts, or just closes when viewing, and Cancel discards a pending change.
 */
#include "TF_Detail_Grid.h"

#include "FormErrors.h"
#include "ModalPresenter.h"

#include "platform/Dataset.h"
#include "platform/Dialogs.h"

#include <QTimer>
#include <QToolButton>

namespace praxo {

TF_Detail_Grid::TF_Detail_Grid(QWidget* parent) : TF_Global_Form5(parent, EnterRule::B) {
    setWindowTitle(QStringLiteral("Inserir o nome"));
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: #9D9DFF; }"));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

void TF_Detail_Grid::visit(Dataset* table, QChar op) {
    operation = op;
    MainTable = table;
    RunModal(*this);
}

void TF_Detail_Grid::NovoRegistro(Dataset* table) { visit(table, QLatin1Char('N')); }
void TF_Detail_Grid::AlteraRegistro(Dataset* table) { visit(table, QLatin1Char('A')); }
void TF_Detail_Grid::ConsultaRegistro(Dataset* table) { visit(table, QLatin1Char('C')); }

void TF_Detail_Grid::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // The close is queued for the event loop, so the show event finishes before the dialog is
    // closed again.
    if (!FormActivate())
        QTimer::singleShot(0, this, [this] { QDialog::done(Rejected); });
}

bool TF_Detail_Grid::FormActivate() {
    press_ok = false;
    if (!MainTable) {
        // The dialog refuses to work without a dataset instead of ending the host.
        ShowError(QStringLiteral("Procedimento inválido de ativação do formulário."));
        return false;
    }
    if (operation == QLatin1Char('A')) {
        MainTable->Edit();
    } else if (operation == QLatin1Char('N')) {
        MainTable->Append();
    } else {
        // When viewing, the toolbar is skipped because in Qt a disabled parent disables its
        // children too, and the buttons must stay usable.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != Panel_ToolBar && child->isVisible() && child->isEnabled())
                child->setEnabled(false);
        for (QWidget* child : Body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setEnabled(false);
        B_OK->setEnabled(true);
        return true;
    }
    if (FirstTabField)
        FirstTabField->setFocus();
    return true;
}

void TF_Detail_Grid::B_OKClick() {
    press_ok = true;
    if (operation == QLatin1Char('C')) {
        done(Accepted);
        return;
    }
    // Must come before Post, or text still held by the focused editor could miss the record.
    CommitFocusedEditor(*this);
    MainTable->Post();
    if (operation == QLatin1Char('A')) {
        done(Accepted);
        return;
    }
    // Mode 'N' stays open with a fresh record, so several can be entered in a row; 'A' has already
    // closed above.
    MainTable->Append();
    if (FirstTabField)
        FirstTabField->setFocus();
}

void TF_Detail_Grid::B_CancelaClick() {
    if (MainTable && (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert))
        MainTable->Cancel();
    press_ok = true;
    done(Rejected);
}

// Handles a close that did not come from the buttons: a pending edit or insert is dropped. The
// close itself is never refused.
bool TF_Detail_Grid::FormCloseQuery() {
    if (!press_ok && MainTable && (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert))
        MainTable->Cancel();
    return true;
}

} // namespace praxo
