// The record editor: a modal window over the caller's own cached-updates query. The
// caller's grid shows the saved row as soon as the editor closes, because both share the
// dataset. Saving posts and applies the row inside one transaction; a failed save rolls
// back and keeps the user's input.
#pragma once

#include "BaseForms.h"
#include "EditorButtons.h"
#include "Rights.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace praxo {

class TCachedQuery;

class TF_DetailGrid2 : public TF_Global_Form5, public EditorButtons {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    QMenu* PopupMenu2;  // for the descendant's child grids: Adiciona1, Modifica1, Exclui1

    TCachedQuery* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save (false) or delete (true) transaction; a throw rolls it back.
    std::function<void(bool excluindo)> OnCommit = [](bool) {};

    void NovoRegistro(TCachedQuery& table);
    void AlteraRegistro(TCachedQuery& table);
    void ConsultaRegistro(TCachedQuery& table);
    void ExcluiRegistro(TCachedQuery& table);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    virtual void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery() override;

    // A field the editor never saves empty, named as its label reads: a save with it empty
    // is refused naming it, and the clerk is taken to it, before any statement runs.
    void Obrigatorio(const QString& campo, const QString& titulo);

    // The descendant's show logic, rerun by B_Novo for the next new row.
    std::function<void()> OnShow;
    bool ReadOnlyVisit() const { return readOnly_; }
    bool ConsultationVisit() const { return consulting_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Shows the form modally; tests and the host replace it through the form presenter.
    virtual void showModal();
    // Post, apply, OnCommit(false) and commit in one transaction; a failure rolls back,
    // puts the row back into edit state and propagates.
    void gravaNaTransacao();
    // The first field declared required (then the first the dataset requires) left empty:
    // named in a warning, focused, and the save aborted.
    void recusaObrigatorioVazio();
    // Delete, apply, OnCommit(true) and commit; a failure rolls back and brings the row back.
    void excluiNaTransacao(TCachedQuery& table);
    // Saving disabled for one visit; the buttons get back all enabled, or their own states.
    void consulta(TCachedQuery& table, bool restoreEarlierStates);
    // The close question's text, and the delete question's.
    virtual QString perguntaGravar() const;

private:
    struct SavedState {
        QObject* object;
        bool enabled;
    };
    void enterReadOnly();
    void leaveReadOnly();
    void readRights();
    void cancelPending();
    // The values a new row holds before the clerk types (what its insert and the show
    // logic set); leaving such a row is no change.
    void lembraNovo();
    bool novoIntocado() const;

    std::vector<QString> novoInicial_;
    std::vector<std::pair<QString, QString>> obrigatorios_;  // field, caption
    std::vector<SavedState> saved_;
    bool saveObjectsNow_ = false;
    bool readOnly_ = false;
    bool consulting_ = false;
};

} // namespace praxo
