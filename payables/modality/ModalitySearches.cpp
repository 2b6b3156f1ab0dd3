// The modality form's search buttons: beside every bank, barcode-type, INSS payment-code and
// Citibank branch edit a button (and F3 in the edit) opens the search over the database; the
// chosen value goes into the row and the edit's exit runs as if the user had left it. The
// bank-register buttons open the register through the host's hook.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "GpsCodes.h"
#include "PayeeBank.h"
#include "TaxDocuments.h"

#include "database/Query.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace praxo {

using namespace modality;

namespace {

// Shared by the payee-bank, barcode-type and paying-bank buttons. It is read as Latin-1, so it has
// to stay plain ASCII; hints with accents use QStringLiteral instead.
const char* const kPesquisaBanco = "Pesquisa Banco";

// Payee-bank edits of the credit pages and of the boleto pages, with their search buttons.
const char* const kPayeeSearches[][2] = {
    {"DBEdit19", "SpeedButton2"},
    {"DBEdit115", "SpeedButton4"},
    {"DBEdit6", "SpeedButton8"},
    {"dbeCodBancoForn", "psqBancoBB1"},
    {"dbeCodBancoFornReal", "psqBancoReal1"},
    {"dbeCodBancoFornUnb", "psqBancoUnb1"},
    {"dbeCodBancoFornCtb", "psqBancoCtb1"},
    {"dbeCodBancoFornItau", "psqBancoItau1"},
    {"dbeCodBancoFornSantander", "psqBancoSantander1"},
    {"dbeCodBancoFornBradesco", "psqBancoBradesco"},
    {"DBEdit156", "SpeedButton29"},
    {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor"},
    {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor"},
    {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor"},
    {"edBanco", "B_Banco_Pagfor"},
    {"DBEdit13", "SpeedButton10"},
    {"dbtCodBancoFornBB", "psqBancoBB"},
    {"dbtCodBancoFornReal", "psqBancoReal"},
    {"dbtCodBancoFornUnb", "psqBancoUnb"},
    {"dbtCodBancoFornCtb", "psqBancoCtb"},
    {"dbtCodBancoFornItau", "psqBancoItau"},
    {"dbtCodBancoFornSantander", "psqBancoSantander"},
    {"dbtCodBancoFornBradesco", "psqBancoBradesco1"},
    {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob"},
    {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT"},
    {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT"},
    {"edtSafraBancoFornecedorTT", "btnSafraBancoTT"},
};

// The bank-register buttons of the boleto pages, beside the page's payee-bank edit.
const char* const kRegisterButtons[][2] = {
    {"edBanco", "SpeedButton5"},
    {"DBEdit13", "SpeedButton11"},
    {"DBEdtCodBancoFornSicoob", "SpeedButton31"},
    {"edtSofisaBancoFornecedorTT", "SpeedButton36"},
    {"edtBanrisulBancoFornecedorTT", "SpeedButton35"},
    {"edtSafraBancoFornecedorTT", "btnCadastraBancoSafra"},
    {"dbtCodBancoFornBB", "cadBanco"},
    {"dbtCodBancoFornReal", "SpeedButton15"},
    {"dbtCodBancoFornUnb", "SpeedButton17"},
    {"dbtCodBancoFornCtb", "SpeedButton19"},
    {"dbtCodBancoFornItau", "SpeedButton21"},
    {"dbtCodBancoFornSantander", "SpeedButton14"},
    {"dbtCodBancoFornBradesco", "SpeedButton25"},
};

// Barcode-type edits of the boleto pages: search button and the page's payee-bank edit.
const char* const kTypeSearches[][3] = {
    {"dbtTipoCodBar", "psqTipoCodBar", "edBanco"},
    {"dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "DBEdit13"},
    {"dbtTipoCodBarBB", "psqTipoCodBarBB", "dbtCodBancoFornBB"},
    {"dbtTipoCodBarReal", "psqTipoCodBarReal", "dbtCodBancoFornReal"},
    {"dbtTipoCodBarUnb", "psqTipoCodBarUnb", "dbtCodBancoFornUnb"},
    {"dbtTipoCodBarCtb", "psqTipoCodBarCtb", "dbtCodBancoFornCtb"},
    {"dbtTipoCodBarItau", "psqTipoCodBarItau", "dbtCodBancoFornItau"},
    {"dbtTipoCodBarSantander", "psqTipoCodBarSantander", "dbtCodBancoFornSantander"},
    {"dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "dbtCodBancoFornBradesco"},
    {"DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob"},
    {"edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "edtSofisaBancoFornecedorTT"},
    {"edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "edtBanrisulBancoFornecedorTT"},
    {"edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "edtSafraBancoFornecedorTT"},
};

// INSS payment-code edits of the GPS pages and their search buttons.
const char* const kInssSearches[][2] = {
    {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"},
    {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco"},
    {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau"},
    {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"},
    {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"},
};

// Buttons that empty a boleto page's code edit.
const char* const kCodeClears[][2] = {
    {"ed_Codigo_Barra", "SpeedButton1"},   {"edtCodBarHSBC", "SpeedButton12"},     {"edtCodBarReal", "SpeedButton16"},
    {"edtCodBarUnb", "SpeedButton18"},     {"edtCodBarCtb", "SpeedButton20"},      {"edtCodBarItau", "SpeedButton22"},
    {"edtCodBarSantander", "SpeedButton23"}, {"edtCodBarBradesco", "SpeedButton26"}, {"EdtCodBarraSicoob", "SpBCodigoBarraSicoob"},
};

// Buttons of the bills-and-taxes pages: one empties the barcode, one the line's four blocks.
const char* const kTaxClears[][3] = {
    {"edtCodBarraBradescoCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13"},
    {"edtCodBarraSantanderCtaTriComCodigoBarra", "SpeedButton24", "SpeedButton28"},
    {"EdtCodBarraSicoobCtaTriComCodigoBarra", "SpeedButton30", "SpeedButton32"},
    {"EdtCodBarraSofisaCtaTriComCodigoBarra", "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"},
    {"EdtCodBarraBanrisulCtaTriComCodigoBarra", "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
};

// The callers ask for result field 2, the bank code, so the order of the columns is part of the
// contract. The name is raised to capitals, so the word compared with it is expected in capitals
// too.
const QString kBankSearch = QStringLiteral(
    "SELECT /*PRG #6018 */ nome AS \"Nome\", codigo_banco AS \"Código\"\n"
    "  FROM praxo_fin.banco\n"
    " WHERE upper(nome) LIKE :WordSearch");

// The same columns as kBankSearch, so field 2 is again the code, but limited to banks with a value
// in remessa_pagamento_eletronico. A payee bank needs no such value, hence two queries.
const QString kPayingBankSearch = QStringLiteral(
    "SELECT /*PRG #6018 */ nome AS \"Nome\", codigo_banco AS \"Código\"\n"
    "  FROM praxo_fin.banco\n"
    " WHERE remessa_pagamento_eletronico IS NOT NULL AND upper(nome) LIKE :WordSearch");

// Besides the word, this one needs codigo_banco bound by the caller, so that just the types of the
// payee's bank are offered. Field 2 is the value for ID_TIPO_CODBAR.
const QString kTypeSearch = QStringLiteral(
    "SELECT /*PRG #6018 */ descricao AS \"Descrição\", id_tipo_codbar AS \"Código\"\n"
    "  FROM praxo_fin.tipo_codbar\n"
    " WHERE codigo_banco = :codigo_banco AND upper(descricao) LIKE :WordSearch");

// Here the code stands first, so callers ask for field 1 and not 2. The description is cut to 250
// characters for display, while the condition still searches its whole length.
const QString kInssSearch = QStringLiteral(
    "SELECT /*PRG #6018 */ codigo AS \"Código\", substr(descricao, 1, 250) AS \"Descrição\"\n"
    "  FROM praxo_rh.parametro_pagamento_inss\n"
    " WHERE upper(descricao) LIKE :WordSearch");

// The Citibank branches as a list of constants, in the order the search shows them.
QString branchSearch() {
    // Builds the rows of a VALUES list, the first starting with 0, the next with 1. That number is
    // there for ORDER BY, since SQL promises no order without it, and it is not selected, so the
    // code remains field 1. Codes and names go between quotes as they stand: leading zeros
    // survive, and an apostrophe may not occur in them.
    QStringList rows;
    const auto branches = CitibankBranches();
    for (int i = 0; i < branches.size(); ++i)
        rows << QStringLiteral("(%1, '%2', '%3')").arg(i).arg(branches[i].first, branches[i].second);
    return QStringLiteral("SELECT /*PRG #6018 */ codigo AS \"Código\", filial AS \"Filial\"\n"
                          "  FROM (VALUES %1) AS f(ordem, codigo, filial)\n"
                          " ORDER BY ordem")
        .arg(rows.join(QStringLiteral(", ")));
}

// The four block edits of the bills-and-taxes page whose barcode edit is `barcode`.
QStringList blocksOf(const QString& barcode) {
    // Asks the page rules of these five banks for the page with this barcode edit. A bank without
    // such a page is skipped, and an unknown edit gives an empty list. A new row in kTaxClears
    // needs its bank in this list as well, or its blocks are not found.
    for (int bank : {41, 33, 237, 637, 756}) {
        const modality::TaxBarcodePage* page = modality::TaxBarcodePageOf(bank, QStringLiteral("CNAB 240"));
        if (page && page->barcode == barcode) return page->blocks;
    }
    return {};
}

// Puts `extra` to the right of `edit`, in the edit's place in its layout.
void placeBeside(QLineEdit* edit, QWidget* extra) {
    // The first control for an edit wraps the edit in a small box marked "beside"; later ones find
    // that mark on the edit's parent and join the same row. For DBEdit2, SpeedButton6 makes the
    // box and SpeedButton7 is added after it, so the order of calls is the order on screen.
    QWidget* parent = edit->parentWidget();
    if (parent && parent->property("beside").toBool()) {
        parent->layout()->addWidget(extra);
        return;
    }
    QLayout* layout = parent ? parent->layout() : nullptr;
    // Without a layout there is no place to exchange, and the control stays a plain child of the
    // parent.
    if (!layout) return;
    auto* box = new QWidget(parent);
    box->setProperty("beside", true);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // replaceWidget also searches nested layouts, so an edit in a form inside a box layout is
    // found. It hands back the layout item of the old widget, which now belongs to the caller;
    // deleting it does not delete the edit.
    delete layout->replaceWidget(edit, box);
    // Adding the edit makes the box its new parent, which is what the test at the top relies on
    // next time. The stretch gives it the width the buttons leave.
    row->addWidget(edit, 1);
    row->addWidget(extra);
}

} // namespace

// Puts a search button beside the named edit and binds F3 in that edit to it. The result is null
// when the form has no such edit, so the tables can list pages that were not built.
QToolButton* TF_Titulo_Pagar_Detalhe_Modalidade::searchButton(const QString& editName, const QString& buttonName,
                                                              const QString& hint, std::function<void()> action) {
    auto* edit = findChild<QLineEdit*>(editName);
    if (!edit) return nullptr;
    auto* button = new QToolButton(edit->parentWidget());
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    // A button that took the focus would make the edit lose it, and the edit's exit would run
    // before the search had even opened.
    button->setFocusPolicy(Qt::NoFocus);
    placeBeside(edit, button);
    // The action is copied into the connection. The searches and the exits after them can throw
    // Abort, which must not leave through a Qt signal, hence RunGuarded.
    connect(button, &QToolButton::clicked, this, [action] { RunGuarded(action); });
    // With the widget context the key works just while this edit has the focus. A wider context
    // would make F3 ambiguous, as many edits of the form have their own.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    // F3 goes through the button's click, so disabling or hiding the button switches the key off
    // too. isHidden looks at the button's own state and not at whether its page is showing.
    connect(f3, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && !button->isHidden()) button->click();
    });
    return button;
}

// Must run after the edits have been built, as a button is placed just where its edit is found.
// Search buttons are added before the register buttons, which puts "..." to the left of "+" beside
// an edit that has both.
void TF_Titulo_Pagar_Detalhe_Modalidade::buildSearches() {
    for (const auto& [edit, button] : kPayeeSearches) {
        const QString name = QLatin1String(edit);
        searchButton(name, QLatin1String(button), QLatin1String(kPesquisaBanco), [this, name] { PesquisaBancoFornecedor(name); });
    }
    // The payee edit's name travels along because a search without a payee bank sends the user to
    // that edit.
    for (const auto& [edit, button, payee] : kTypeSearches) {
        const QString name = QLatin1String(edit), payeeName = QLatin1String(payee);
        searchButton(name, QLatin1String(button), QLatin1String(kPesquisaBanco),
                     [this, name, payeeName] { PesquisaTipoCodBar(name, payeeName); });
    }
    for (const auto& [edit, button] : kInssSearches) {
        const QString name = QLatin1String(edit);
        searchButton(name, QLatin1String(button), QStringLiteral("Pesquisa Código Pagamento INSS"),
                     [this, name] { PesquisaParametroInss(name); });
    }
    // Unibanco's GPS page: the revenue code and the document type from the GPS code list.
    if (QWidget* page = findChild<QWidget*>(QStringLiteral("TabTributoUnb"))) {
        // One form for both rows: the page's own if it has one, otherwise a new form nested in its
        // box layout or set as its layout.
        auto* form = qobject_cast<QFormLayout*>(page->layout());
        if (!form) {
            form = new QFormLayout;
            if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addLayout(form);
            else page->setLayout(form);
        }
        // Both edits are created and named before the searchButton calls below, which find them by
        // those names.
        auto* receita = new TDBEdit(table_, QStringLiteral("CODIGO_RECEITA_TRIBUTO"), page);
        receita->setObjectName(QStringLiteral("dbeCodReceitaUnb"));
        auto* documento = new TDBEdit(table_, QStringLiteral("TIPO_DOCUMENTO"), page);
        documento->setObjectName(QStringLiteral("dbeTipoDocUnb"));
        form->addRow(QStringLiteral("Código Receita"), receita);
        form->addRow(QStringLiteral("Tipo Documento"), documento);
        // The two buttons open the same GPS list and differ in the field they take: field 1 goes
        // into the revenue code, field 3 into the document type.
        searchButton(QStringLiteral("dbeCodReceitaUnb"), QStringLiteral("psqCodPagGPSUnb"), QStringLiteral("Pesquisa Código GPS"),
                     [this] { PesquisaGpsUnibanco(QStringLiteral("dbeCodReceitaUnb"), 1, "CODIGO_RECEITA_TRIBUTO"); });
        searchButton(QStringLiteral("dbeTipoDocUnb"), QStringLiteral("psqTipoDocUnb"), QStringLiteral("Pesquisa Tipo Documento"),
                     [this] { PesquisaGpsUnibanco(QStringLiteral("dbeTipoDocUnb"), 3, "TIPO_DOCUMENTO"); });
    }
    // PAGFOR's DOC page shows the payee bank too; its search refreshes the credit page's name.
    if (QWidget* page = findChild<QWidget*>(QStringLiteral("TabSheet_doc"))) {
        auto* bank = new TDBEdit(table_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"), page);
        bank->setObjectName(QStringLiteral("DBEdit26"));
        // In a form the bank becomes the first row; in another kind of layout it is added at the
        // end.
        if (auto* form = qobject_cast<QFormLayout*>(page->layout())) form->insertRow(0, QStringLiteral("Banco"), bank);
        else if (page->layout()) page->layout()->addWidget(bank);
        searchButton(QStringLiteral("DBEdit26"), QStringLiteral("SpeedButton3"), QLatin1String(kPesquisaBanco), [this] {
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("DBEdit26"))) edit->setFocus();
            const QVariant chosen = pesquisa(kBankSearch, 2, true);
            // A null result means nothing was chosen, and row and credit page stay as they are.
            if (chosen.isNull()) return;
            setColumn("CODIGO_BANCO_FORNECEDOR", chosen);
            // DBEdit26 is not among the edits PayeeBankLeft has rules for, so the exit of the
            // credit page's DBEdit19, bound to the same column, is run in its stead. An empty or
            // absent DBEdit19 has no name to refresh.
            if (auto* credit = findChild<QLineEdit*>(QStringLiteral("DBEdit19")); credit && !credit->text().isEmpty())
                PayeeBankLeft(QStringLiteral("DBEdit19"));
        });
    }
    // On a form without the HSBC credit page DBEdit11 does not exist and the call does nothing;
    // the same goes for the Citibank branch below.
    searchButton(QStringLiteral("DBEdit11"), QStringLiteral("SpeedButton9"), QStringLiteral("Pesquisa Código Pagamento INSS"),
                 [this] { PesquisaParametroInss(QStringLiteral("DBEdit11")); });
    searchButton(QStringLiteral("dbeFilialCitiBank"), QStringLiteral("psqFilialCitiBank"), QStringLiteral("Pesquisa Filial"),
                 [this] { psqFilialCitiBankClick(); });
    // Clear buttons: an edit emptied and focused; the data-aware ones also clear their column.
    auto clearButton = [this](const QString& edit, const QString& name, std::function<void()> action) {
        auto* e = findChild<QLineEdit*>(edit);
        if (!e) return;
        auto* button = new QToolButton(e->parentWidget());
        button->setObjectName(name);
        button->setText(QStringLiteral("x"));
        button->setToolTip(QStringLiteral("Limpar"));
        button->setFocusPolicy(Qt::NoFocus);
        placeBeside(e, button);
        connect(button, &QToolButton::clicked, this, [action] { RunGuarded(action); });
    };
    for (const auto& [edit, button] : kCodeClears) {
        const QString name = QLatin1String(edit);
        clearButton(name, QLatin1String(button), [this, name] {
            auto* e = findChild<QLineEdit*>(name);
            // Just the edit is emptied here; no column is written by this action, unlike those of
            // the bills-and-taxes pages below.
            e->clear();
            e->setFocus();
        });
    }
    for (const auto& [barcode, barcodeButton, blocksButton] : kTaxClears) {
        const QString name = QLatin1String(barcode);
        clearButton(name, QLatin1String(barcodeButton), [this, name] {
            auto* e = findChild<QLineEdit*>(name);
            e->clear();
            e->setFocus();
            // The edit is emptied in whatever state the dataset is in, but the column is set to
            // null just while the row is being edited or inserted, so a row that is merely shown
            // is not changed.
            if (table_.State() == DatasetState::Edit || table_.State() == DatasetState::Insert) setColumn("CODIGO_BARRA_BOLETO", QVariant());
        });
        // The blocks' button stands beside the first block.
        const QString first = blocksOf(name).value(0);
        clearButton(first, QLatin1String(blocksButton), [this, name] {
            for (const QString& block : blocksOf(name))
                if (auto* e = findChild<QLineEdit*>(block)) e->clear();
            // The blocks together stand for one column, so a single write clears it, again just in
            // a row being edited or inserted.
            if (table_.State() == DatasetState::Edit || table_.State() == DatasetState::Insert) setColumn("LINHA_DIGITAVEL_BOLETO", QVariant());
        });
    }
    // Kept in a member, unlike the table buttons, so that the form can reach it later. It is null
    // if DBEdit2 was not found.
    SpeedButton6 = searchButton(QStringLiteral("DBEdit2"), QStringLiteral("SpeedButton6"), QLatin1String(kPesquisaBanco),
                                [this] { SpeedButton6Click(); });
    // The register buttons follow the search buttons.
    auto registerButton = [this](const QString& edit, const QString& name) {
        auto* e = findChild<QLineEdit*>(edit);
        // The cast gives both returns of the lambda the same type, which the compiler needs to
        // deduce it.
        if (!e) return static_cast<QToolButton*>(nullptr);
        auto* button = new QToolButton(e->parentWidget());
        button->setObjectName(name);
        button->setText(QStringLiteral("+"));
        button->setToolTip(QStringLiteral("Cadastrar Bancos"));
        button->setFocusPolicy(Qt::NoFocus);
        placeBeside(e, button);
        connect(button, &QToolButton::clicked, this, [this] { RunGuarded([this] { CadastroBancosClick(); }); });
        return button;
    };
    // Called after SpeedButton6 has been placed, so it joins that button's row to the right of it.
    SpeedButton7 = registerButton(QStringLiteral("DBEdit2"), QStringLiteral("SpeedButton7"));
    for (const auto& [edit, button] : kRegisterButtons) registerButton(QLatin1String(edit), QLatin1String(button));
}

// Opens the search dialog and returns the value of field resultField, counted from 1 in the order
// of the SELECT; the callers take a null value as nothing chosen. wordSearch goes with queries
// that contain :WordSearch, while fixed lists such as the branches pass false.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::pesquisa(const QString& sql, int resultField, bool wordSearch,
                                                     const QVariantMap& params) {
    TF_PesquisaGlobal dialog(session_, this);
    dialog.setObjectName(QStringLiteral("F_PesquisaGlobal"));
    dialog.DialogQuery().SQL = sql;
    // The SQL is set before its parameters are bound, since the names refer to that text.
    for (auto it = params.begin(); it != params.end(); ++it) dialog.DialogQuery().ParamByName(it.key(), it.value());
    dialog.ResultField = resultField;
    dialog.WordSearch = wordSearch;
    return dialog.Open();
}

// Writes a single column through the same before-and-after comparison as the rules, leaving the
// other columns as they were. The searches call it before running an exit, as the exits work from
// the row.
void TF_Titulo_Pagar_Detalhe_Modalidade::setColumn(const char* column, const QVariant& value) {
    const Row before = RowValues();
    Row after = before;
    after[QLatin1String(column)] = value;
    WriteRow(before, after);
}

// The focus goes to the edit first, as if the user were typing there. Giving up the search leaves
// row, label and boleto fields alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(const QString& editName) {
    if (auto* edit = findChild<QLineEdit*>(editName)) edit->setFocus();
    const QVariant chosen = pesquisa(kBankSearch, 2, true);
    if (chosen.isNull()) return;
    setColumn("CODIGO_BANCO_FORNECEDOR", chosen);
    // PayeeBankLeft reads the edit's text, so it relies on the bound edit already showing the
    // column written above. It may throw Abort, which the button's RunGuarded receives.
    PayeeBankLeft(editName);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const QString& typeEdit, const QString& payeeEdit) {
    if (auto* edit = findChild<QLineEdit*>(typeEdit)) edit->setFocus();
    const Row row = RowValues();
    // An empty column and a code of 0 or less count alike as no bank: 0 brings the warning, 237
    // goes on and is bound as codigo_banco.
    if (IsEmpty(row, "CODIGO_BANCO_FORNECEDOR") || row.value("CODIGO_BANCO_FORNECEDOR").toLongLong() <= 0) {
        // No search without the payee bank (0 is none): the warning of the type's exit, and
        // the user is sent to the payee bank.
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), mbOK, mbOK);
        if (auto* payee = findChild<QLineEdit*>(payeeEdit)) payee->setFocus();
        // Abort ends the action with the focus on the payee bank, before the dialog would open.
        throw Abort();
    }
    const QVariant chosen =
        pesquisa(kTypeSearch, 2, true, {{QStringLiteral("codigo_banco"), row.value("CODIGO_BANCO_FORNECEDOR").toLongLong()}});
    if (chosen.isNull()) return;
    // The order matters: BarcodeTypeLeft checks the type found in the row, not the text of the
    // edit.
    setColumn("ID_TIPO_CODBAR", chosen);
    BarcodeTypeLeft(typeEdit);
}

// Serves DBEdit11 and the GPS pages. The choice is put into the edit as well as into the row,
// because DBEdit11 has no column behind it and its exit reads the text.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaParametroInss(const QString& editName) {
    auto* edit = findChild<QLineEdit*>(editName);
    if (edit) edit->setFocus();
    const QVariant chosen = pesquisa(kInssSearch, 1, true);
    if (chosen.isNull() || !edit) return;
    edit->setText(chosen.toString());
    setColumn("CODIGO_PARAMETRO_PAG_INSS", chosen);
    // DBEdit11 has an exit of its own that also shows the description in DBText4; the edits of the
    // GPS pages share InssCodeLeft.
    if (editName == QLatin1String("DBEdit11")) DBEdit11Exit();
    else InssCodeLeft(editName);
}

// The value is stored as text and no exit follows, since these two edits have none connected here.
// The column name must be a literal or otherwise outlive the search, as just its pointer is
// passed.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaGpsUnibanco(const QString& editName, int resultField, const char* column) {
    if (auto* edit = findChild<QLineEdit*>(editName)) edit->setFocus();
    const QVariant chosen = pesquisa(GpsCodesQuery(), resultField, false);
    if (!chosen.isNull()) setColumn(column, chosen.toString());
}

// Moves the text of the plain edit into the row: " 12 " is stored as "12". InssParameterExit then
// completes the copy of the row, and the label takes the description from that copy once it has
// been written.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit11Exit() {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("DBEdit11"));
    if (!edit) return;
    const Row before = RowValues();
    Row after = before;
    after["CODIGO_PARAMETRO_PAG_INSS"] = edit->text().trimmed();
    InssParameterExit(session_, after);
    WriteRow(before, after);
    if (auto* label = findChild<QLabel*>(QStringLiteral("DBText4"))) label->setText(Text(after, "DESCRICAO_PARAMETRO_PAG_INSS"));
}

// Field 1 of branchSearch is the code. It is stored as text, which keeps leading zeros and lets
// the exit find the name by comparing text.
void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick() {
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("dbeFilialCitiBank"))) edit->setFocus();
    const QVariant chosen = pesquisa(branchSearch(), 1, false);
    if (chosen.isNull()) return;
    setColumn("CODIGO_FILIAL", chosen.toString());
    dbeFilialCitiBankExit();
}

// Changes nothing but the label, so it can be run again at will; a form without the Citibank
// credit page has no label and returns at once.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    auto* label = findChild<QLabel*>(QStringLiteral("lblFilialCitiBank"));
    if (!label) return;
    // Codes compare as text: "1" is not "001".
    label->setText(CitibankBranchName(Text(RowValues(), "CODIGO_FILIAL")));
}

// The bank is stored before DBEdit2Exit, which reads it from the row and then shows the matching
// tab, or hides the tabs and throws Abort on an error.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click() {
    DBEdit2->setFocus();
    const QVariant chosen = pesquisa(kPayingBankSearch, 2, true);
    if (chosen.isNull()) return;
    setColumn("CODIGO_BANCO_MODALIDADE", chosen);
    DBEdit2Exit();
}

// The hook gets this form as its argument. Where nobody has set it, the "+" buttons are still
// shown but a click has no effect.
void TF_Titulo_Pagar_Detalhe_Modalidade::CadastroBancosClick() {
    // The register is the bank component's; the editor (or the host) hands it over.
    if (CadastroBancos) CadastroBancos(this);
}

} // namespace praxo
