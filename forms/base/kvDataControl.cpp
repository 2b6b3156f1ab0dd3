/*
 * Button clicks run through RunGuarded into actions on MainTable, and inserting or editing shows
 * the detail form modally, so those calls return after the visit has ended. The dataset's state
 * tells whether a row is pending: closeQuery asks about it when the form closes, and again once
 * the modal call is over. MainTable must be set before inserting or deleting, and FormDetail
 * before the first visit.
 */
#include "kvDataControl.h"

#include "BaseForms.h"
#include "CachedQuery.h"
#include "FormErrors.h"
#include "ModalPresenter.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAbstractButton>

namespace praxo {

TkvDataControl::TkvDataControl(QWidget* owner) : QObject(owner), owner_(owner) {}

TkvDataControl::~TkvDataControl() { delete vFormDetail.data(); }

// Binding the same button twice leaves just the last handler, and a null button is skipped. The
// controller is the connection's context object, so destroying it also drops the handler that
// captured it.
void TkvDataControl::bind(QAbstractButton* button, std::function<void()> handler) {
    if (!button)
        return;
    // The controller's handler replaces whatever the click ran; the caller hands that in.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { RunGuarded(handler); });
}

void TkvDataControl::SetButtonInsert(QAbstractButton* button, std::function<void()> saved) {
    // `saved` has to run first here: Insert(true) does not return until the detail form has
    // closed.
    bind(button, [this, saved] {
        if (saved)
            saved();
        Insert(true);
    });
}

void TkvDataControl::SetButtonEdit(QAbstractButton* button, std::function<void()> saved) {
    bind(button, [this, saved] {
        Edit();
        if (saved)
            saved();
    });
}

void TkvDataControl::SetButtonDelete(QAbstractButton* button, std::function<void()> saved) {
    bind(button, [this, saved] {
        Delete();
        if (saved)
            saved();
    });
}

void TkvDataControl::SetButtonPost(QAbstractButton* button, std::function<void()> saved) {
    // `saved` runs while the row is still being edited. If it or Post throws, done(0) is not
    // reached and the form stays open with what the user typed.
    bind(button, [this, saved] {
        if (saved)
            saved();
        Post();
        if (vFormDetail)
            vFormDetail->done(0);
    });
}

void TkvDataControl::SetButtonPostInsert(QAbstractButton* button, std::function<void()> saved) {
    bind(button, [this, saved] {
        if (editing())
            Post();
        Insert(false);
        if (saved)
            saved();
    });
}

bool TkvDataControl::editing() const {
    return MainTable && (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert);
}

void TkvDataControl::OpenDataSet() {
    if (MainTable && !MainTable->Active())
        MainTable->Open();
}

void TkvDataControl::Insert(bool ShowFormDetail) {
    OpenDataSet();
    MainTable->Insert();
    if (ShowFormDetail)
        CreateFormDetail();
    FirstFucus();
}

void TkvDataControl::Edit() {
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty())
        CreateFormDetail();
}

// The order matters: the cached deletion is marked as done after the database commit has
// succeeded. On a failure the rollback undoes the database side and CancelUpdates drops the
// pending deletion, then the error goes on to the caller.
void TkvDataControl::Delete() {
    if (Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja excluir registro?"), mbYes | mbNo, mbYes) != mbYes)
        return;
    Session& session = MainTable->DataSession();
    Transaction transaction(session);
    try {
        MainTable->Delete();
        MainTable->ApplyToDatabase();
        transaction.Commit();
        MainTable->CommitUpdates();
    } catch (...) {
        transaction.Rollback();
        MainTable->CancelUpdates();
        throw;
    }
}

void TkvDataControl::Post() {
    if (!editing())
        return;
    MainTable->Post();
    MainTable->ApplyToDatabase();
    MainTable->CommitUpdates();
}

void TkvDataControl::FirstFucus() {
    if (FirstTabField && vFormDetail && vFormDetail->focusWidget())
        FirstTabField->setFocus();
}

// True lets the form close. Yes closes it if the save succeeds, No discards the row's changes and
// closes, and Cancel keeps both the form and the edit.
bool TkvDataControl::closeQuery() {
    if (!editing())
        return true;
    const DialogButton answer =
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja gravar os dados alterados ?"), mbYes | mbNo | mbCancel, mbYes);
    if (answer == mbYes)
        return RunGuarded([this] { Post(); });  // a refused save keeps the form open
    if (answer == mbNo) {
        MainTable->Cancel();
        return true;
    }
    return false;
}

// The close query and OnFormDetailCreated are set up once per form; later visits reuse it. If the
// form was destroyed elsewhere, the QPointer is null and the next visit makes a new one.
void TkvDataControl::CreateFormDetail() {
    if (!vFormDetail) {
        if (!FormDetail)
            throw Error(QStringLiteral("O controle de registros não tem formulário de detalhe."));
        vFormDetail = FormDetail(owner_);
        FirstFucus();
        vFormDetail->OnCloseQuery = [this] { return closeQuery(); };
        if (OnFormDetailCreated)
            OnFormDetailCreated(*this, *vFormDetail);
    } else {
        FirstFucus();
    }
    // A destructor does this so that it also runs when RunModal throws. If the user answers Cancel
    // here, or the save fails, the form is already gone, so the edit is cancelled. RunGuarded
    // keeps an error in OnFormDetailClosed from leaving the destructor, which would end the
    // program.
    struct CloseAgain {
        TkvDataControl* control;
        ~CloseAgain() {
            // Whatever ended the visit, the row is not left half edited.
            if (control->editing() && !control->closeQuery())
                control->MainTable->Cancel();
            if (control->OnFormDetailClosed)
                RunGuarded(control->OnFormDetailClosed);
        }
    } closeAgain{this};
    RunModal(*vFormDetail);
}

} // namespace praxo
