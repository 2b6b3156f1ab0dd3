#include "TF_DetailGrid2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "ModalPresenter.h"

#include "database/RecordChanges.h"
#include "database/Session.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace praxo {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_Global_Form5(parent, EnterRule::B) {
    setWindowTitle(QStringLiteral("F_DetailGrid2"));
    B_Novo = AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Grava e insere um novo registro"));
    B_Grava = AddToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Grava e fecha a tela"));
    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    Novo1 = AddMenuItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = AddMenuItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence());
    // A failing save reaches the library's error dialog through the event loop's handler;
    // the buttons catch it here so that the form stays open with the input.
    auto guarded = [this](void (TF_DetailGrid2::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception& e) {
                ShowFormError(e);
            }
        };
    };
    connect(B_Novo, &QToolButton::clicked, this, guarded(&TF_DetailGrid2::B_NovoClick));
    connect(B_Grava, &QToolButton::clicked, this, guarded(&TF_DetailGrid2::B_GravaClick));
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
}

void TF_DetailGrid2::readRights() {
    const UserRights rights = ReadUserRights(MainTable->DataSession());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid2::showModal() { RunModal(*this); }

void TF_DetailGrid2::cancelPending() {
    if (MainTable && (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert))
        MainTable->Cancel();
}

void TF_DetailGrid2::NovoRegistro(TCachedQuery& table) {
    MainTable = &table;
    readRights();
    leaveReadOnly();
    saveObjectsNow_ = false;
    Novo();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::AlteraRegistro(TCachedQuery& table) {
    MainTable = &table;
    readRights();
    saveObjectsNow_ = NO_Update;
    Altera();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::ConsultaRegistro(TCachedQuery& table) {
    MainTable = &table;
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(true);
    Grava1->setEnabled(true);
    Novo1->setEnabled(true);
}

void TF_DetailGrid2::ExcluiRegistro(TCachedQuery& table) {
    if (!Confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    MainTable = &table;
    Session& session = table.DataSession();
    const bool ownTransaction = !session.InTransaction();
    if (ownTransaction)
        session.StartTransaction();
    try {
        table.Delete();
        table.ApplyToDatabase();
        OnCommit(true);
        if (session.InTransaction())
            session.Commit();
    } catch (...) {
        if (session.InTransaction())
            session.Rollback();
        Cancela();
        throw;
    }
    table.CommitUpdates();
}

void TF_DetailGrid2::Novo() { MainTable->Append(); }

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

void TF_DetailGrid2::Cancela() {
    if (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert)
        MainTable->Cancel();
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    Session& session = MainTable->DataSession();
    if (!session.InTransaction())
        session.StartTransaction();
    try {
        if (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert)
            MainTable->Post();
        MainTable->ApplyToDatabase();
        OnCommit(false);
        if (session.InTransaction())
            session.Commit();
    } catch (...) {
        if (session.InTransaction())
            session.Rollback();
        // Back to editing with the user's values: the posted row is still in the cache.
        if (MainTable->State() == DatasetState::Browse && !MainTable->IsEmpty())
            MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid2::ExecutaOnExit() {
    // The bound edits write on every keystroke; leaving the focused one also runs its
    // exit logic (editingFinished) once.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        emit edit->editingFinished();
}

void TF_DetailGrid2::B_NovoClick() {
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    done(Accepted);
}

void TF_DetailGrid2::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    FormActivate();
    if (OnShow && !readOnly_)
        OnShow();
    FormShow();
}

void TF_DetailGrid2::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid2::FormActivate() {
    if (!saveObjectsNow_)
        return;
    raise();
    readOnly_ = true;
    saved_.clear();
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (button == B_Sair)
            continue;
        saved_.push_back({button, button->isEnabled()});
        button->setEnabled(false);
    }
    for (QAction* item : PopupMenu->actions()) {
        if (item == Sair1 || item->isSeparator())
            continue;
        saved_.push_back({item, item->isEnabled()});
        item->setEnabled(false);
    }
    for (TDBGrid* grid : findChildren<TDBGrid*>()) {
        saved_.push_back({grid, grid->ReadOnly()});
        grid->SetReadOnly(true);
    }
    saveObjectsNow_ = false;
}

void TF_DetailGrid2::leaveReadOnly() {
    for (const SavedState& s : saved_) {
        if (auto* button = qobject_cast<QToolButton*>(s.object))
            button->setEnabled(s.enabled);
        else if (auto* item = qobject_cast<QAction*>(s.object))
            item->setEnabled(s.enabled);
        else if (auto* grid = qobject_cast<TDBGrid*>(s.object))
            grid->SetReadOnly(s.enabled);
    }
    saved_.clear();
    readOnly_ = false;
}

bool TF_DetailGrid2::FormCloseQuery() {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates())
        return true;
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable))
        return true;
    const DialogButton answer =
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Dados alterados. Deseja gravar o registro?"), mbYes | mbNo | mbCancel, mbYes);
    if (answer == mbCancel)
        return false;
    if (answer == mbYes) {
        try {
            Grava();
        } catch (const std::exception& e) {
            ShowFormError(e);
            return false;
        }
    } else {
        Cancela();
    }
    return true;
}

} // namespace praxo
