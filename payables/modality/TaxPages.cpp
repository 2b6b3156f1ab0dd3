// The modality form's pages of bills and taxes: the barcode page of five banks (barcode or
// its line in four blocks, due date and value read from it) and the INSS payment code of the
// GPS pages. The rules are TaxDocuments and PayeeBank.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "PayeeBank.h"
#include "TaxDocuments.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace praxo {

using namespace modality;

namespace {

// The GPS pages' INSS payment-code edits and the sub-page each stands on.
const char* const kInssEdits[][2] = {
    {"edtBanrisulTributoCodPagamento", "tabBanrisulTributo"},
    {"dbtCodigoPagamentoBradesco", "TabTributoBradesco"},
    {"dbtCodigoPagamentoItau", "TabTributoItau"},
    {"edtSofisaTributoCodPagamento", "tabSofisaTributo"},
    {"Edt_CodigoPagamentoSicoob", "TbSTributoSicoob"},
};

// If the page's own layout is a box, the new form is nested inside it and is not found by a later
// call, which then adds a second form below the first. Call once per page and keep the result, as
// buildTaxPages does.
QFormLayout* formIn(QWidget* page) {
    if (auto* form = qobject_cast<QFormLayout*>(page->layout())) return form;
    auto* form = new QFormLayout;
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addLayout(form);
    else page->setLayout(form);
    return form;
}

template <typename W>
W* add(QFormLayout* form, QWidget* parent, const QString& name, const QString& label, W* widget) {
    // The object name is the only link to the widget after building: the exit handlers and the
    // rules find their edits by it, so it must match the page table exactly.
    widget->setObjectName(name);
    form->addRow(label, widget);
    (void)parent;
    return widget;
}

} // namespace

// Runs after the tab's sub-pages exist, because they are looked up by name and one that is not
// found is skipped. The edits bound to table_ show the row by themselves; the layout list, the
// four blocks and the INSS edits are plain widgets that other code has to fill.
void TF_Titulo_Pagar_Detalhe_Modalidade::buildTaxPages(QWidget* tab, int bankCode, const QString& leiaute) {
    if (const TaxBarcodePage* page = TaxBarcodePageOf(bankCode, leiaute))
        if (QWidget* host = tab->findChild<QWidget*>(page->page)) {
            QFormLayout* form = formIn(host);
            auto* layout = add(form, host, page->layout, QStringLiteral(" Tipo Lay-Out "), new QComboBox(host));
            // The order matters: TaxLayoutChosen and TaxBlockLeft take index 1 as the typed line
            // and any other index as the barcode.
            layout->addItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
            // The activated signal comes only from the user's choice, so setting the index from
            // code does not run TaxLayoutChosen; such code must call it itself.
            connect(layout, &QComboBox::activated, this, [this] { RunGuarded([this] { TaxLayoutChosen(); }); });
            auto* barcode = add(form, host, page->barcode, QStringLiteral("Código de Barra"),
                                new TDBEdit(table_, QStringLiteral("CODIGO_BARRA_BOLETO"), host));
            barcode->setMaxLength(44);
            onExit(barcode, [this] { TaxBarcodeLeft(); });
            for (int i = 0; i < page->blocks.size(); ++i) {
                // Not bound to a column, because a block is only stored once the whole line has
                // been accepted.
                auto* block = add(form, host, page->blocks[i], QStringLiteral("Bloco %1").arg(i + 1), new QLineEdit(host));
                block->setMaxLength(12);
                onExit(block, [this, i] { TaxBlockLeft(i); });
            }
            add(form, host, page->due, QStringLiteral("Vencimento"), new TDBEdit(table_, QStringLiteral("DATA_VENCIMENTO_BOLETO"), host));
            add(form, host, page->value, QStringLiteral("Valor"), new TDBEdit(table_, QStringLiteral("VALOR"), host));
            // The page table has no entry for the payment date, so its object name is made from
            // the sub-page's name.
            add(form, host, page->page + QStringLiteral("_Pagamento"), QStringLiteral("Pagamento"),
                new TDBEdit(table_, QStringLiteral("DATA_PAGAMENTO_BOLETO"), host));
        }
    // Goes through the edits of all banks for each tab; only those whose sub-page is inside this
    // tab are built.
    for (const auto& [editName, pageName] : kInssEdits) {
        QWidget* page = tab->findChild<QWidget*>(QLatin1String(pageName));
        if (!page) continue;
        QFormLayout* form = formIn(page);
        add(form, page, QLatin1String(editName), QStringLiteral("Código Pagamento INSS"), new QLineEdit(page));
        add(form, page, QLatin1String(editName) + QStringLiteral("Descricao"), QString(), new QLabel(page));
        const QString name = QLatin1String(editName);
        // The search starts at the form, not at the tab, so the tab must already be inside the
        // form here. The name is captured by value because the handler runs long after the loop
        // has ended.
        onExit(findChild<QLineEdit*>(name), [this, name] { InssCodeLeft(name); });
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::showTaxBlocks() {
    const TaxBarcodePage* page = TaxBarcodePageOf(bank(), leiaute_pagfor);
    if (!page) return;
    const QString line = Text(RowValues(), "LINHA_DIGITAVEL_BOLETO");
    // Block 3, for example, takes characters 24 to 35 of the stored line. Past the end mid gives
    // an empty string, so a row without a line clears the blocks.
    for (int i = 0; i < page->blocks.size(); ++i)
        if (auto* e = findChild<QLineEdit*>(page->blocks[i])) e->setText(line.mid(i * 12, 12));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TaxLayoutChosen() {
    const TaxBarcodePage* page = TaxBarcodePageOf(bank(), leiaute_pagfor);
    auto* layout = page ? findChild<QComboBox*>(page->layout) : nullptr;
    if (!layout) return;
    FormState state;
    AdjustTaxLayout(*page, layout->currentIndex() == 1 ? QStringLiteral("L") : QStringLiteral("B"), RowValues(),
                    Contexto.dataEmissao, state);
    // Refills the blocks from the row, so digits typed but not yet accepted are dropped when the
    // layout is chosen.
    showTaxBlocks();
    applyState(state);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TaxBarcodeLeft() {
    const TaxBarcodePage* page = TaxBarcodePageOf(bank(), leiaute_pagfor);
    auto* edit = page ? findChild<QLineEdit*>(page->barcode) : nullptr;
    if (!edit) return;
    const Row before = RowValues();
    // The rule changes only this copy. WriteRow gets both states, and a refused code leaves before
    // it is reached, so the dataset keeps its old values.
    Row after = before;
    const TaxExit exit = LeaveTaxBarcode(bank(), edit->text(), Contexto.dataEmissao, after);
    if (!exit.error.isEmpty()) {
        ShowError(exit.error);
        throw Abort();
    }
    if (!exit.changed) return;
    WriteRow(before, after);
    // The blocks are not data-bound and would keep the previous line if they were not set here.
    for (int i = 0; i < page->blocks.size(); ++i)
        if (auto* e = findChild<QLineEdit*>(page->blocks[i])) e->setText(exit.blocks.value(i));
    // Also unlocks the edit when the new code carries no date, so that the user can type one.
    if (auto* due = findChild<QLineEdit*>(page->due)) due->setReadOnly(exit.dueFound);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TaxBlockLeft(int index) {
    const TaxBarcodePage* page = TaxBarcodePageOf(bank(), leiaute_pagfor);
    auto* layout = page ? findChild<QComboBox*>(page->layout) : nullptr;
    if (!layout) return;
    QStringList blocks;
    // The texts come from the edits because the row has no trace of a line that is still being
    // typed.
    for (const QString& name : page->blocks) blocks << findChild<QLineEdit*>(name)->text();
    const Row before = RowValues();
    Row after = before;
    const TaxExit exit = LeaveTaxBlock(*page, bank(), layout->currentIndex() == 1, index, blocks, Contexto.dataEmissao, after);
    if (!exit.warning.isEmpty()) ShowWarning(exit.warning);
    if (!exit.error.isEmpty()) ShowError(exit.error);
    // A bad block names an edit to return to, and Abort stops the exit there. A complete line
    // refused as a whole brings an error without a focus, so it leaves by the changed test below
    // with nothing written.
    if (!exit.focus.isEmpty()) {
        if (QWidget* w = findChild<QWidget*>(exit.focus)) w->setFocus();
        throw Abort();
    }
    if (!exit.changed) return;
    WriteRow(before, after);
    for (int i = 0; i < page->blocks.size(); ++i)
        if (auto* e = findChild<QLineEdit*>(page->blocks[i])) e->setText(exit.blocks.value(i));
    if (auto* due = findChild<QLineEdit*>(page->due)) due->setReadOnly(exit.dueFound);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::InssCodeLeft(const QString& editName) {
    auto* edit = findChild<QLineEdit*>(editName);
    if (!edit) return;
    const Row before = RowValues();
    Row after = before;
    const QString error = InssPaymentCodeExit(session_, edit->text(), after);
    // Written back even when there is an error, unlike in the barcode exits. The label is set next
    // and the message comes last, so the form already shows the new state behind the box, and the
    // user may move on.
    WriteRow(before, after);
    if (auto* label = findChild<QLabel*>(editName + QStringLiteral("Descricao"))) label->setText(Text(after, "DESCRICAO_PARAMETRO_PAG_INSS"));
    if (!error.isEmpty()) ShowError(error);
}

} // namespace praxo
