// The modality form's lookups: the kind-of-payment lists of the bank tabs, the payee-bank
// and barcode-type edits of the credit and boleto pages, the paying bank, and the supplier
// update. The rules themselves are PayeeBank, KindLists, Cnab240List and PageRules.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ChoiceBox.h"
#include "Cnab240List.h"
#include "KindLists.h"
#include "PayeeBank.h"

#include "database/LookupRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace praxo {

using namespace modality;

namespace {

// The credit pages' payee-bank edits and the sub-page each stands on.
const char* const kCreditEdits[][2] = {
    {"DBEdit19", "TabSheet_cc"},
    {"DBEdit115", "TabDDA"},
    {"DBEdit6", "TabSheet1"},
    {"dbeCodBancoForn", "TabCreditoCCBB"},
    {"dbeCodBancoFornReal", "TabCreditoCCReal"},
    {"dbeCodBancoFornUnb", "TabCreditoCCUnb"},
    {"dbeCodBancoFornCtb", "TabCreditoCCCtb"},
    {"dbeCodBancoFornItau", "TabCreditoCCItau"},
    {"dbeCodBancoFornSantander", "TabCreditoCCSantander"},
    {"dbeCodBancoFornBradesco", "TabCreditoCCBradesco"},
    {"DBEdit156", "TbSCreditoCCSicoob"},
    {"edtSofisaBancoFornecedor", "tabSofisaContaCorrente"},
    {"edtBanrisulBancoFornecedor", "tabBanrisulContaCorrente"},
    {"edtSafraBancoFornecedor", "tabSafraContaCorrente"},
};

// The kind list of a tab and its entries.
struct KindListOf {
    // The object name the combo gets in buildLookups and the key by which KindChosen picks its
    // rules, so the two must agree. Empty means the tab gets no kind list.
    QString control;
    // KindChosen receives just a position in this list and looks the entry up again by it, so the
    // order here has to match the one the rules count in.
    QStringList entries;
};

// Bank 237 has two lists, told apart by the layout. The test with CNAB 240 has to come first,
// since the next line takes bank 237 with whatever layout is left: 237 with "CNAB 240" gives
// DBCBFormaLancamentoBradesco, 237 with another text gives DBComboBox1.
KindListOf kindListOf(int bank, const QString& leiaute) {
    if (bank == 237 && leiaute == QLatin1String("CNAB 240"))
        return {QStringLiteral("DBCBFormaLancamentoBradesco"), BradescoCnab240Entries()};
    if (bank == 237) return {QStringLiteral("DBComboBox1"), PagforEntries()};
    if (bank == 399) return {QStringLiteral("DBComboBox2"), HsbcEntries()};
    return {KindListControl(bank), KindListEntries(bank)};
}

// Returns a form layout to which captioned rows can be added. A page that already has a box layout
// gets the form nested inside it, because a Qt widget keeps its first layout and refuses a second
// one through setLayout.
QFormLayout* formOf(QWidget* page) {
    if (auto* form = qobject_cast<QFormLayout*>(page->layout())) return form;
    auto* form = new QFormLayout;
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addLayout(form);
    else page->setLayout(form);
    return form;
}

// The naming rule shared by buildLookups, which creates the label, and PayeeBankLeft, which finds
// it again: DBEdit19 has its bank name in lblDBEdit19.
QString bankNameLabel(const QString& edit) { return QStringLiteral("lbl") + edit; }

} // namespace

// The handler is copied into the connection, as it runs long after the caller's own variables are
// gone. Callers therefore capture names by value, not by reference.
void TF_Titulo_Pagar_Detalhe_Modalidade::onExit(QLineEdit* edit, std::function<void()> handler) {
    // Enter also ends the edit; the exit runs when the focus has really gone.
    LigaSaida(edit, [edit, handler] {
        if (!edit->hasFocus())
            handler();
    });
}

// Fills one bank tab whose sub-pages already exist, finding them by object name. What belongs to
// another bank's tab is not found and is passed over, so the same tables serve the different tabs.
// The edits made here must exist before buildSearches runs, because that method puts its buttons
// beside edits it finds by name.
void TF_Titulo_Pagar_Detalhe_Modalidade::buildLookups(QWidget* tab, int bankCode, const QString& leiaute) {
    const KindListOf list = kindListOf(bankCode, leiaute);
    if (!list.control.isEmpty()) {
        auto* combo = new TDBComboBox(table_, QStringLiteral("DESCRICAO_MODALIDADE"), tab);
        combo->setObjectName(list.control);
        combo->SetItems(list.entries);
        // The PAGFOR and HSBC lists take typed text; the others are pick-lists.
        combo->SetTypedTextAccepted(list.control == QLatin1String("DBComboBox1") || list.control == QLatin1String("DBComboBox2"));
        // A PAGFOR row that keeps only its kind's code shows that kind's entry.
        if (list.control == QLatin1String("DBComboBox1")) {
            combo->TextWhenEmpty = [this] { return PagforEntryOf(Text(RowValues(), "MODALIDADE_PAGAMENTO")); };
            // The combo was created before TextWhenEmpty was set, so it is loaded again to let the
            // current row use it.
            combo->Reload();
        }
        // Position 0 puts the kind list at the top of the tab, above the sub-pages already in the
        // layout.
        if (auto* box = qobject_cast<QBoxLayout*>(tab->layout())) box->insertWidget(0, combo);
        const QString name = list.control;
        // Qt emits activated for a choice of the user, not for a change made by code, so loading a
        // row into the combo does not run the kind's rules again. RunGuarded stands around the
        // call because the rules can end in Abort, and an exception must not travel through a Qt
        // signal.
        connect(combo, &QComboBox::activated, this, [this, name](int index) { RunGuarded([&] { KindChosen(name, index); }); });
    }
    // The fixed choices of the tab and of its sub-pages.
    for (const ChoiceList& choice : FixedChoices()) {
        // A choice names either the tab itself or a sub-page inside it. FixedChoices is not asked
        // for a particular bank, so a page that is not found here simply belongs elsewhere.
        QWidget* page = choice.page == tab->objectName() ? tab : tab->findChild<QWidget*>(choice.page);
        if (!page) continue;
        auto* box = new ChoiceBox(table_, choice, page);
        if (page != tab) {
            formOf(page)->addRow(choice.caption, box);
        } else if (auto* column = qobject_cast<QBoxLayout*>(tab->layout())) {
            // The tab's column has no captions of its own, so label and choice share a row; the
            // stretch of 1 gives the spare width to the choice.
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(choice.caption, tab));
            row->addWidget(box, 1);
            column->addLayout(row);
        } else {
            tab->layout()->addWidget(box);
        }
    }
    for (const auto& [editName, pageName] : kCreditEdits) {
        QWidget* page = tab->findChild<QWidget*>(QLatin1String(pageName));
        if (!page) continue;
        // The credit edits and the boleto page's payee edit are bound to the same column, so a tab
        // holding both shows one payee bank in two places.
        auto* edit = new TDBEdit(table_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"), page);
        edit->setObjectName(QLatin1String(editName));
        auto* name = new QLabel(page);
        name->setObjectName(bankNameLabel(QLatin1String(editName)));
        formOf(page)->addRow(QStringLiteral("Banco"), edit);
        // The empty caption puts the bank name under the edit instead of beside a title.
        // PayeeBankLeft fills it.
        formOf(page)->addRow(QString(), name);
        const QString n = QLatin1String(editName);
        onExit(edit, [this, n] { PayeeBankLeft(n); });
    }
    // HSBC's INSS payment parameter and Citibank's branch, on their credit pages.
    if (QWidget* page = tab->findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
        auto* label = new QLabel(QStringLiteral("Código Pagamento INSS"), page);
        label->setObjectName(QStringLiteral("Label17"));
        // A plain edit without a column behind it: DBEdit11Exit has to read its text and write
        // CODIGO_PARAMETRO_PAG_INSS into the row itself.
        auto* code = new QLineEdit(page);
        code->setObjectName(QStringLiteral("DBEdit11"));
        auto* description = new QLabel(page);
        description->setObjectName(QStringLiteral("DBText4"));
        formOf(page)->addRow(label, code);
        formOf(page)->addRow(QString(), description);
        onExit(code, [this] { DBEdit11Exit(); });
    }
    if (QWidget* page = tab->findChild<QWidget*>(QStringLiteral("TabCreditoCCCtb"))) {
        // Unlike DBEdit11 this edit is bound to its column, so its exit has nothing to write and
        // just shows the branch name.
        auto* branch = new TDBEdit(table_, QStringLiteral("CODIGO_FILIAL"), page);
        branch->setObjectName(QStringLiteral("dbeFilialCitiBank"));
        auto* name = new QLabel(page);
        name->setObjectName(QStringLiteral("lblFilialCitiBank"));
        formOf(page)->addRow(QStringLiteral("Filial"), branch);
        formOf(page)->addRow(QString(), name);
        onExit(branch, [this] { dbeFilialCitiBankExit(); });
    }
    const BoletoPayeeEdit* boleto = BoletoPayeeEditOfTab(tab->objectName());
    QWidget* box = tab->findChild<QWidget*>(tab->objectName() + QStringLiteral("_Boleto"));
    // Both halves are needed: the entry with the control names, and the group box called after the
    // tab with "_Boleto" at the end.
    if (boleto && box) {
        auto* payee = new TDBEdit(table_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"), box);
        payee->setObjectName(boleto->edit);
        auto* name = new QLabel(box);
        name->setObjectName(boleto->nameLabel);
        auto* type = new TDBEdit(table_, QStringLiteral("ID_TIPO_CODBAR"), box);
        type->setObjectName(boleto->typeEdit);
        auto* description = new QLabel(box);
        description->setObjectName(boleto->typeEdit + QStringLiteral("Descricao"));
        auto* form = qobject_cast<QFormLayout*>(box->layout());
        // The box must already have a QFormLayout. Inserting at rows 0 to 3 puts payee bank, its
        // name, barcode type and its description above the rows that were there before.
        form->insertRow(0, QStringLiteral("Banco Fornecedor"), payee);
        form->insertRow(1, QString(), name);
        form->insertRow(2, QStringLiteral("Tipo CodBar"), type);
        form->insertRow(3, QString(), description);
        const QString payeeName = boleto->edit, typeName = boleto->typeEdit;
        onExit(payee, [this, payeeName] { PayeeBankLeft(payeeName); });
        onExit(type, [this, typeName] { BarcodeTypeLeft(typeName); });
    }
}

// The common end of a kind's rules, and the order counts. The row is written first because the
// later steps read it back, and PayeeBankLeft comes last because it may throw Abort, which would
// skip whatever followed it.
void TF_Titulo_Pagar_Detalhe_Modalidade::afterRules(const Row& before, const Row& after, const FormState& state) {
    WriteRow(before, after);
    applyState(state);
    if (state.gridRefresh) CarregaCamposBoleto();
    if (!state.payeeBankExit.isEmpty()) PayeeBankLeft(state.payeeBankExit);
}

// Runs the rules of the list named by control on a copy of the row. Nothing reaches the dataset
// until afterRules compares before with after, so the rules can change several columns and have
// them written together.
void TF_Titulo_Pagar_Detalhe_Modalidade::KindChosen(const QString& control, int index) {
    const Row before = RowValues();
    Row after = before;
    FormState state;
    PageContext context = Contexto;
    context.leiautePagfor = leiaute_pagfor;
    context.inserting = table_.State() == DatasetState::Insert;
    const bool editing = context.inserting || table_.State() == DatasetState::Edit;
    const auto supplierText = [&](const char* column) {
        return BuscaValorTexto(session_, QStringLiteral("praxo_mat.fornecedor"), QLatin1String(column),
                               QStringLiteral("codigo_fornecedor"), QString(), context.codigoFornecedor)
            .toString();
    };
    // A function rather than a value, since it costs two lookups in the supplier table; it is
    // called just for the Pix kinds that need the key.
    const auto supplierPix = [&] { return SupplierPix{supplierText("tipo_chave"), supplierText("chave_pix")}; };
    if (control == QLatin1String("DBComboBox1")) {
        ChoosePagforEntry(index, context, after, state);
    } else if (control == QLatin1String("DBComboBox2")) {
        ChooseHsbcEntry(index, context, after, state);
    } else if (control == QLatin1String("DBCBFormaLancamentoBradesco")) {
        // The index can be negative when no entry is chosen. Other kinds than the Pix transfer
        // pass an empty SupplierPix and cause no supplier lookup.
        const bool pix = index >= 0 && BradescoCnab240Entries().value(index).startsWith(QLatin1String("Pix Transf"));
        ChooseBradescoCnab240Entry(index, context, pix ? supplierPix() : SupplierPix{}, after, state);
    } else {
        KindListInput input;
        input.editing = editing;
        input.observacaoPagfor = context.observacaoPagfor;
        if (bank() == 341 && KindListEntries(341).value(index) == QStringLiteral("PIX TRANSFERÊNCIA")) {
            const SupplierPix pix = supplierPix();
            input.chavePixFornecedor = pix.chavePix;
            input.tipoChaveFornecedor = pix.tipoChave;
        }
        // Handed over as a function so that the stored payee bank is looked up when a rule asks
        // for it. It refers to local variables and is valid during this call alone.
        input.storedPayeeBank = [&] { return StoredPayeeBank(session_, before); };
        const KindListOutcome outcome = ChooseKindEntry(bank(), index, context, input, after, state);
        // The messages appear in the order the rule gave them, before the row is written. One
        // without a caption takes the standard caption of its kind.
        for (const KindMessage& m : outcome.messages)
            Dialogs().Message(m.warning ? MessageKind::Warning : MessageKind::Information,
                              m.caption.isEmpty() ? CaptionFor(m.warning ? MessageKind::Warning : MessageKind::Information) : m.caption,
                              m.text, mbOK, mbOK);
    }
    afterRules(before, after, state);
}

// The exit of a payee-bank edit, also called by the searches and after a kind is chosen. Credit
// edits and boleto edits follow different rules; a name known to neither changes no column.
void TF_Titulo_Pagar_Detalhe_Modalidade::PayeeBankLeft(const QString& editName) {
    auto* edit = findChild<QLineEdit*>(editName);
    // Without such an edit on the form the row's own value is used, so the rules can still run.
    const QString text = edit ? edit->text() : Text(RowValues(), "CODIGO_BANCO_FORNECEDOR");
    const Row before = RowValues();
    Row after = before;
    PayeeExit exit;
    if (IsCreditPayeeEdit(editName)) {
        FormState state;
        exit = CreditPayeeExit(session_, editName, text, after, state);
        // The row is written before an error is shown, so what the rule left in after, such as a
        // changed bank name, is kept even when the exit is then aborted.
        WriteRow(before, after);
        applyState(state);
        if (auto* label = findChild<QLabel*>(bankNameLabel(editName))) label->setText(Text(after, "BANCO_CREDITO"));
    } else if (const BoletoPayeeEdit* boleto = BoletoPayeeEditOf(editName)) {
        const BoletoPayeeOutcome outcome = BoletoPayeeBankExit(session_, editName, text, NovoCodBanco, after);
        exit = outcome.exit;
        WriteRow(before, after);
        if (auto* label = findChild<QLabel*>(boleto->nameLabel)) label->setText(outcome.label);
        if (!exit.error.isEmpty()) ShowError(exit.error);
        if (exit.refocus && edit) edit->setFocus();
        // The barcode type depends on the payee bank, so its exit follows at once and reads the
        // row just written. This branch returns here; the abort test below serves the credit
        // pages.
        BarcodeTypeLeft(boleto->typeEdit);
        return;
    }
    if (!exit.error.isEmpty()) ShowError(exit.error);
    // The focus is set before the throw, as nothing after Abort runs.
    if ((exit.abort || exit.refocus) && edit) edit->setFocus();
    if (exit.abort) throw Abort();
}

// Checks the type from the row and not from the edit, so callers must have written their value
// first. With a warning the user is sent to the payee bank of the current tab and Abort leaves the
// label and the boleto fields as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::BarcodeTypeLeft(const QString& typeEdit) {
    const TypeExit exit = BarcodeTypeExit(session_, RowValues());
    if (!exit.warning.isEmpty()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."), exit.warning, mbOK, mbOK);
        if (const BoletoPayeeEdit* page = BoletoPayeeEditOfTab(BankTab(bank(), leiaute_pagfor)))
            if (QWidget* w = findChild<QWidget*>(page->edit)) w->setFocus();
        throw Abort();
    }
    // The same suffix buildLookups used: dbtTipoCodBarBB has its text in dbtTipoCodBarBBDescricao.
    if (auto* label = findChild<QLabel*>(typeEdit + QStringLiteral("Descricao"))) label->setText(exit.label);
    CarregaCamposBoleto();
}

// The exit of the paying bank, which decides the tab to show. It works from the row, so
// SpeedButton6Click stores the chosen bank before calling it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    const Row before = RowValues();
    Row after = before;
    PayingBankContext context;
    context.inserting = table_.State() == DatasetState::Insert;
    context.editing = table_.State() == DatasetState::Edit;
    // A code above 0 in codigoFavorecido marks the payee as read-only for the rule; 0 leaves it
    // open.
    context.payeeReadOnly = Contexto.codigoFavorecido > 0;
    const PayingBankOutcome outcome = PayingBankExit(session_, context, after, leiaute_pagfor);
    WriteRow(before, after);
    if (!outcome.error.isEmpty()) {
        ShowError(outcome.error);
        // On an error no bank tab stays visible. Hiding keeps the pages and their indexes, so the
        // loop can count straight through, which removing tabs would not allow.
        for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, false);
        DBText2->clear();
        throw Abort();
    }
    // Comes after WriteRow so that the tab is picked with the new bank already in the row.
    MostraTabBanco();
    DBText2->setText(Text(after, "BANCO_MODALIDADE"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    // No is the default button, and an answer other than Yes leaves supplier and row untouched.
    if (Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), SupplierUpdateQuestion(), mbYes | mbNo,
                          mbNo) != mbYes)
        return;
    const Row before = RowValues();
    Row after = before;
    const SupplierUpdate update = UpdateSupplier(session_, Contexto.codigoFornecedor, after);
    // The row takes the result just when the update succeeded. Errors and warnings are shown in
    // either case, and the Abort waits until the user has seen them.
    if (update.ok) WriteRow(before, after);
    for (const QString& e : update.errors) ShowError(e);
    for (const QString& w : update.warnings) ShowWarning(w);
    if (!update.ok) throw Abort();
}

} // namespace praxo
