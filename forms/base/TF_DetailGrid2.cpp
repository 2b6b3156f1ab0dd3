/*
 * Runs a modal editor directly on the dataset the caller passes in. An entry method sets
 * MainTable, puts the row into insert or edit state, shows the window and afterwards cancels a row
 * left open. Saving goes from the button through Grava to one transaction, and the cached changes
 * are marked as done after the database commit. Closing compares a new row with a snapshot taken
 * after the show logic, so defaults alone raise no question. The read-only visit is requested
 * before showing and put into effect by the show event.
 */
#include "TF_DetailGrid2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "EditorButtons.h"
#include "FormErrors.h"
#include "ModalPresenter.h"

#include "database/RecordChanges.h"
#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace praxo {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_Global_Form5(parent, EnterRule::B) {
    setWindowTitle(QStringLiteral("F_DetailGrid2"));
    static_cast<EditorButtons&>(*this) =
        AddEditorButtons(*this, QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
                         QStringLiteral("Fechar a tela"), QKeySequence());
    PopupMenu2 = AddChildMenu(QStringLiteral("PopupMenu2"), QKeySequence(Qt::Key_Insert),
                              QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // A failing save reaches the library's error dialog through the event loop's handler;
    // the buttons catch it here so that the form stays open with the input.
    auto guarded = [this](void (TF_DetailGrid2::*handler)()) {
        // A call through a member pointer still dispatches virtually, so a descendant's override
        // of the handler is the one that runs.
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
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
}

void TF_DetailGrid2::readRights() {
    // The rights come from the table's own session, so MainTable must be set before this call.
    const UserRights rights = ReadUserRights(MainTable->DataSession());
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_DetailGrid2::showModal() { RunModal(*this); }

void TF_DetailGrid2::cancelPending() {
    // This drops the open row only; changes already posted to the cache stay.
    if (MainTable && (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert))
        MainTable->Cancel();
}

void TF_DetailGrid2::NovoRegistro(TCachedQuery& table) {
    MainTable = &table;
    readRights();
    // Controls disabled by an earlier read-only visit are restored first, and the row is appended
    // before showing because the show event takes its snapshot from a row in insert state.
    leaveReadOnly();
    saveObjectsNow_ = false;
    Novo();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::AlteraRegistro(TCachedQuery& table) {
    MainTable = &table;
    readRights();
    // Without the update right this merely requests the read-only visit; FormActivate locks the
    // controls once the window shows.
    saveObjectsNow_ = NO_Update;
    Altera();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::ConsultaRegistro(TCachedQuery& table) { consulta(table, false); }

void TF_DetailGrid2::consulta(TCachedQuery& table, bool restoreEarlierStates) {
    MainTable = &table;
    // Buttons and actions share no base class with a setEnabled method, hence the access through
    // the "enabled" property.
    QObject* const controls[] = {B_Grava, B_Novo, Grava1, Novo1};
    std::vector<bool> earlier;
    for (QObject* c : controls) {
        earlier.push_back(c->property("enabled").toBool());
        c->setProperty("enabled", false);
    }
    consulting_ = true;
    showModal();
    consulting_ = false;
    for (std::size_t i = 0; i < std::size(controls); ++i)
        controls[i]->setProperty("enabled", restoreEarlierStates ? bool(earlier[i]) : true);
}

void TF_DetailGrid2::ExcluiRegistro(TCachedQuery& table) {
    if (!Confirm(QStringLiteral("Deseja excluir registro?")))
        return;
    excluiNaTransacao(table);
}

void TF_DetailGrid2::excluiNaTransacao(TCachedQuery& table) {
    MainTable = &table;
    Session& session = table.DataSession();
    // A transaction already open is joined, and it is also committed or rolled back below.
    if (!session.InTransaction())
        session.StartTransaction();
    try {
        table.Delete();
        table.ApplyToDatabase();
        OnCommit(true);
        // OnCommit may have ended the transaction itself, so the state is asked again.
        if (session.InTransaction())
            session.Commit();
    } catch (...) {
        if (session.InTransaction())
            session.Rollback();
        Cancela();
        throw;
    }
    // The cache forgets the deletion only now; done earlier, a failed commit would leave nothing
    // for Cancela to bring back.
    table.CommitUpdates();
}

void TF_DetailGrid2::Novo() { MainTable->Append(); }

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

void TF_DetailGrid2::Cancela() {
    // The open row is cancelled first, then the changes already in the cache.
    if (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert)
        MainTable->Cancel();
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    gravaNaTransacao();
}

namespace {

// A new row holding no value to write is no row: the clerk typed nothing.
bool novoSemValores(const Dataset& table) {
    if (table.State() != DatasetState::Insert)
        return false;
    // Fields outside the update do not count, so a filled display field still leaves the row
    // blank, while one default in a written field makes it a real row.
    for (int i = 0; i < table.FieldCount(); ++i) {
        const Field& field = table.Fields(i);
        if ((field.ProviderFlags & pfInUpdate) && !field.IsNull())
            return false;
    }
    return true;
}

// Text made of blanks counts as empty.
bool vazio(const Field& field) { return field.IsNull() || field.AsString().trimmed().isEmpty(); }

// The first required field left empty, or none.
const Field* obrigatorioVazio(const Dataset& table) {
    for (int i = 0; i < table.FieldCount(); ++i) {
        const Field& field = table.Fields(i);
        // Read-only fields are passed over, since the clerk could not fill them in.
        if (field.Required && !field.ReadOnly && vazio(field))
            return &field;
    }
    return nullptr;
}

// The editor's control bound to a field, to take the clerk back to it.
QWidget* controleDoCampo(QWidget& form, const QString& campo) {
    auto mesmo = [&](const QString& f) { return f.compare(campo, Qt::CaseInsensitive) == 0; };
    for (TDBEdit* e : form.findChildren<TDBEdit*>())
        if (mesmo(e->DataField()))
            return e;
    for (TDBComboBox* c : form.findChildren<TDBComboBox*>())
        if (mesmo(c->DataField()))
            return c;
    return nullptr;
}

// Focus on a control, its tab page brought forward first.
void focaControle(QWidget& controle) {
    // A tab page sits in the tab widget's internal stack, so the tab widget is two parents up. The
    // walk goes on to the window, which also brings forward the outer pages of nested tabs.
    for (QWidget* w = &controle; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    if (controle.isEnabled())
        controle.setFocus();
}

} // namespace

void TF_DetailGrid2::gravaNaTransacao() {
    // A blank new row is cancelled and counts as success, so B_GravaClick still closes the window
    // and B_NovoClick goes on to a new row.
    if (novoSemValores(*MainTable)) {
        MainTable->Cancel();
        return;
    }
    // The check comes before the transaction starts, so a refusal has nothing to roll back.
    if (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert)
        recusaObrigatorioVazio();
    Session& session = MainTable->DataSession();
    if (!session.InTransaction())
        session.StartTransaction();
    try {
        // In browse state there is nothing to post, but rows posted earlier may still wait in the
        // cache to be applied.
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

void TF_DetailGrid2::Obrigatorio(const QString& campo, const QString& titulo) { obrigatorios_.emplace_back(campo, titulo); }

void TF_DetailGrid2::recusaObrigatorioVazio() {
    QString campo, titulo;
    // Declared fields go first, in the order they were declared and with their own captions; a
    // name the dataset does not have is skipped.
    for (const auto& [nome, rotulo] : obrigatorios_)
        if (const Field* f = MainTable->FindField(nome); f && vazio(*f)) {
            campo = nome;
            titulo = rotulo;
            break;
        }
    if (campo.isEmpty())
        if (const Field* f = obrigatorioVazio(*MainTable)) {
            campo = f->FieldName();
            titulo = f->DisplayName();
        }
    if (campo.isEmpty())
        return;
    Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                      QStringLiteral("Campo obrigatório não informado: %1.").arg(titulo), mbOK, mbOK);
    if (QWidget* controle = controleDoCampo(*this, campo))
        focaControle(*controle);
    // The exception keeps Grava's callers from going on to close the window or append the next
    // row.
    throw Abort();
}

void TF_DetailGrid2::ExecutaOnExit() {
    // The bound edits write on every keystroke; leaving the focused one also runs its
    // exit logic (editingFinished) once.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        emit edit->editingFinished();
}

void TF_DetailGrid2::B_NovoClick() {
    // If the save throws, the lines below do not run and the current row stays on screen.
    Grava();
    Novo();
    if (OnShow)
        OnShow();
    lembraNovo();
}

void TF_DetailGrid2::lembraNovo() {
    // Clearing first matters: outside insert state no snapshot of an earlier row may remain.
    novoInicial_.clear();
    if (!MainTable || MainTable->State() != DatasetState::Insert)
        return;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        novoInicial_.push_back(Field::TextOf(MainTable->Fields(i).Value()));
}

// Values are compared as text with the snapshot: a field preset to 1 and changed to 12 counts as
// touched, and set back to 1 as untouched. A different field count means the snapshot does not
// fit.
bool TF_DetailGrid2::novoIntocado() const {
    if (!MainTable || MainTable->State() != DatasetState::Insert || int(novoInicial_.size()) != MainTable->FieldCount())
        return false;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        if (Field::TextOf(MainTable->Fields(i).Value()) != novoInicial_[std::size_t(i)])
            return false;
    return true;
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    done(Accepted);
}

void TF_DetailGrid2::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // The order counts: FormActivate decides whether the visit is read-only, OnShow then fills in
    // defaults, and the snapshot has to include them.
    FormActivate();
    if (OnShow && !readOnly_)
        OnShow();
    lembraNovo();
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
        // The state is recorded before the change, so controls that were already disabled return
        // to disabled.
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
        // For grids the saved flag holds the read-only state, not an enabled one; leaveReadOnly
        // passes it back to SetReadOnly.
        saved_.push_back({grid, grid->ReadOnly()});
        grid->SetReadOnly(true);
    }
    // The request is used up, so showing the window again does not save the locked states over the
    // real ones.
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

QString TF_DetailGrid2::perguntaGravar() const { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }

bool TF_DetailGrid2::FormCloseQuery() {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates())
        return true;
    // Posted rows still in the cache count as changes by themselves; otherwise the open row must
    // differ both from its snapshot, if new, and from its stored state.
    if (!MainTable->UpdatesPending() && (novoIntocado() || !RegistroAlterado(MainTable)))
        return true;
    if (consulting_) {
        // A consultation saves nothing: whatever a rule wrote into the row is dropped.
        Cancela();
        return true;
    }
    const DialogButton answer =
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          perguntaGravar(), mbYes | mbNo | mbCancel, mbYes);
    // Cancel keeps the window open with the row untouched.
    if (answer == mbCancel)
        return false;
    if (answer == mbYes) {
        // A failed save also keeps it open; letting the close continue would lose the input.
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
