/*
 * Runs a list that owns its main query and an in-memory table of filter criteria. Dataset events
 * drive the enabling of buttons through a listener, and the rights flags are combined with whether
 * a row exists. The filter dialog works on a copy of the criteria, which comes back after an
 * accepted filter and is emptied when the list closes.
 */
#include "TF_EntryGrid5.h"

#include "CachedQuery.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SqlMarkers.h"
#include "TF_FiltroGlobal2.h"

#include "platform/Dataset.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

namespace praxo {

TF_EntryGrid5::TF_EntryGrid5(Session& session, QWidget* parent)
    : ListForm(parent, EnterRule::A, {QStringLiteral("Template_Separator1"), QStringLiteral("Template_Separator2"),
                                      QStringLiteral("Fechar a janela")}),
      mainTable_(std::make_unique<TCachedQuery>(session, QStringLiteral("MainTable"))),
      criterios_(std::make_unique<Dataset>(QStringLiteral("Q_Criterio_Filtro2"))) {
    setWindowTitle(QStringLiteral("EntryGrid5"));
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                               QStringLiteral("Localiza um registro"), B_Filtro);
    B_Pesquisa_Principal = AddToolButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), {}, B_Filtro);
    KeyPreview = false;  // the Enter rule acts only when a descendant turns it on
    AddSeparator(QStringLiteral("Template_Separator3"));
    SetToolButtonVisible(B_Pesquisa_Principal, false);
    siLang_F_EntryGrid5.Strings.insert(QStringLiteral("IDS_0"),
                                       {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    MainTable = mainTable_.get();
    CriaTabelaCriterio(*criterios_);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_LocalizaClick(); }); });
    // Open, post and delete change whether there is a current row to act on.
    listener_ = mainTable_->AddListener([this](DatasetEvent event, int) {
        if (event != DatasetEvent::RowChanged && event != DatasetEvent::CurrentChanged)
            Ativa_Desativa_Botoes();
    });
}

// The listener captures this form, so it is removed while the form is still whole; an event raised
// later, as the query is destroyed, would otherwise reach a form already being taken apart.
TF_EntryGrid5::~TF_EntryGrid5() { mainTable_->RemoveListener(listener_); }

void TF_EntryGrid5::FormShow() {
    QCoreApplication::processEvents();
    // Rights come before Open, because opening can raise an event whose listener already uses the
    // NO_ flags. The explicit call at the end sets the buttons whether or not such an event came.
    readRights();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::done(int result) {
    ListForm::done(result);
    // A form still visible after the base call has not closed, so its criteria are kept.
    if (!isVisible())
        FormClose();
}

void TF_EntryGrid5::FormClose() {
    // Settles a pending edit in the criteria before the rows are removed.
    criterios_->CheckBrowseMode();
    criterios_->EmptyDataSet();
    shown_ = false;
}

// New depends on the right alone, so an empty list can receive its first record; change, delete
// and print need a row. Hidden buttons keep their old state. The menu actions are copied last,
// after the buttons are settled.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRow = MainTable->Active() && !MainTable->IsEmpty();
    if (ToolButtonVisible(B_Altera))
        B_Altera->setEnabled(hasRow);
    if (ToolButtonVisible(B_Exclui))
        B_Exclui->setEnabled(hasRow && !NO_Delete);
    if (ToolButtonVisible(B_Print))
        B_Print->setEnabled(hasRow);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() { CommitFocusedEditor(*this); }

void TF_EntryGrid5::B_PrintClick() { printListing(siLang_F_EntryGrid5.GetText(QStringLiteral("IDS_0"))); }

void TF_EntryGrid5::B_FiltroClick() {
    TF_FiltroGlobal2 dialog(this);
    F_FiltroGlobal2 = &dialog;
    // Clears the pointer on leaving, also when an exception is thrown. Being declared after the
    // dialog, it is destroyed first, so the pointer never outlives the dialog it points to.
    struct Forget {
        TF_FiltroGlobal2*& dialog;
        ~Forget() { dialog = nullptr; }
    } forget{F_FiltroGlobal2};
    // The dialog edits a copy, so giving up leaves the kept criteria untouched.
    CopiaCriterios(*criterios_, dialog.Q_Criterio());
    dialog.Filtro(*MainTable);
    // Only criteria the database accepted are kept for the next filter.
    if (dialog.OK)
        CopiaCriterios(dialog.Q_Criterio(), *criterios_);
}

void TF_EntryGrid5::CliqueTitulo(Query& query, const QString& fieldName) {
    if (fieldName.isEmpty())
        return;
    ReordenaLinhas(query, fieldName, false);
}

} // namespace praxo
