/*
 * Lets the user edit how a payable title is paid through a bank, on tabs built once per bank and
 * layout and found later by object name, so names given while building must match those the tables
 * and rules use. The page rules work on a copy of the row (Row) and a list of screen changes
 * (FormState); applyState puts the changes on the screen and WriteRow puts the copy back into the
 * dataset. A boleto code is split into the row by SetarCodBarraBoleto, CarregaCamposBoleto shows
 * the row in the grid, and SetaValorCampoBoleto carries grid edits back. Refusals are shown and
 * then thrown as Abort, so no later step of the same action runs. Tabs must exist before OnShow,
 * which picks the tab from the row's bank and the layout.
 */
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "BanrisulSave.h"
#include "ChoiceBox.h"
#include "CodbarStore.h"
#include "ListBankPages.h"
#include "ReaderSetupDialog.h"
#include "PageTables.h"
#include "PixKey.h"

#include "database/LookupRoutines.h"
#include "database/PgResult.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "payments/codbar/CodeCheck.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"
#include "routines/files/SystemRoutines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

using namespace modality;

namespace {

// A tab is identified by bank and layout together: 237 appears twice, once with an empty layout
// and once with "CNAB 240", and BankTab must be given both to tell the two apart.
struct TabOf {
    int bank;
    const char* leiaute;
    const char* caption;
};

// The paying banks' tabs, in the order the form shows them.
const TabOf kTabs[] = {
    {1, "", "Banco do Brasil"}, {33, "", "Santander"}, {41, "", "Banrisul"}, {237, "", "Bradesco"},
    {237, "CNAB 240", "Bradesco"}, {341, "", "Itaú"}, {356, "", "Banco Real"}, {399, "", "HSBC"},
    {409, "", "Unibanco"}, {422, "", "Safra"}, {637, "", "Sofisa"}, {745, "", "CitiBank"}, {756, "", "SICOOB"},
};

// Lamps of the boleto pages, by tab (the caption label beside each).
QString lampLabelOf(const QString& tab) {
    // The keys must equal the names BankTab returns, upper and lower case included, because
    // buildTab names the lamp from this map and the LampChanged handler looks it up the same way.
    // A tab missing here yields an empty name.
    static const QMap<QString, QString> labels = {
        {"TabBradesco", "lblCodBarBrd"}, {"TabHSBC", "lblCodBarHSBC"}, {"TabBrasil", "lblCodBarBrasil"},
        {"TabReal", "lblCodBarraReal"}, {"TabUnibanco", "lblCodBarraUnb"}, {"TabCitibank", "lblCodBarraCtb"},
        {"TabItau", "lblCodBarraItau"}, {"TabSantander", "lblCodBarraSantander"}, {"TabBradescoCNAB240", "Label235"},
        {"tabSofisa", "lblSofisaLeitorCodBarraDesativado"}, {"tabBanrisul", "lblBanrisulLeitorCodBarraDesativado"},
        {"tabSafra", "lblSafraLeitorCodBarraDesativado"}, {"TbSSicoob", "LblCodBarSicoob"}};
    return labels.value(tab);
}

// The captions of the sub-pages, by the start of their names.
QString subpageCaption(const QString& name) {
    static const std::pair<const char*, const char*> captions[] = {
        {"TabCreditoCC", "Crédito em Conta Corrente"}, {"TabDupBancaria", "Liquidação de Títulos em Carteira de Cobrança"},
        {"TabTributo", "Tributo"}, {"TabIpva", "Ipva"}, {"TabContasTributos", "Contas e Tributos com Código de Barras"},
        {"tbPIX", "Pix"}, {"TabPix", "Pix"}, {"TabSheet_cc", "Crédito em Conta Corrente"},
        {"TabSheet_doc", "DOC - Documento de Ordem de Crédito"}, {"TabSheet_terceiro", "Título de Terceiro"},
        {"TabSheet_ChequeOp", "Cheque OP"}, {"TabDDA", "Rastreamento de Títulos (DDA)"}};
    // The comparison respects case and the first match wins, so "TabCreditoCC..." is settled here
    // while names starting with "tab" or "TbS" fall through to the search below.
    for (const auto& [prefix, caption] : captions)
        if (name.startsWith(QLatin1String(prefix))) return QString::fromUtf8(caption);
    // The pages of the banks with kind lists carry the bank in their names (tabBanrisulTT,
    // TbSCreditoCCSicoob): the kind of page is a part of the name.
    static const std::pair<const char*, const char*> parts[] = {
        {"ContasTributos", "Contas e Tributos com Código de Barras"}, {"Tributo", "Tributo"},
        {"ContaCorrente", "Crédito em Conta Corrente"}, {"CreditoCC", "Crédito em Conta Corrente"},
        {"DupBancaria", "Liquidação de Títulos em Carteira de Cobrança"}, {"Titulo", "Liquidação de Títulos em Carteira de Cobrança"},
        {"PIX", "Pix"}};
    // The order of the entries matters: a name containing "ContasTributos" also contains
    // "Tributo", so the longer part has to be tried first or such a page would get the plain tax
    // caption.
    for (const auto& [part, caption] : parts)
        if (name.contains(QLatin1String(part))) return QString::fromUtf8(caption);
    // Tried after the parts, for names that say nothing about their kind except this ending.
    if (name.endsWith(QLatin1String("TT"))) return QStringLiteral("Liquidação de Títulos em Carteira de Cobrança");
    // A page matched by none of the rules shows its own object name, so its tab still has a
    // caption.
    return name;
}

// When a widget is passed in, parent is ignored, so the caller must already have given it one. The
// same pointer comes back as QWidget*, which is why callers may static_cast it to the type they
// just created.
QWidget* named(const QString& name, QWidget* parent, QWidget* widget = nullptr) {
    QWidget* w = widget ? widget : new QWidget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

// Session and dataset are kept by reference and must outlive the form. The choice of page waits
// for OnShow, so Contexto, leiaute_pagfor, utiliza_devolucao and NotaEntradaFechada need their
// values before the form is shown, not before it is constructed.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(Session& session, TCachedQuery& table,
                                                                       QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), table_(table) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    // The payee's, payer's and drawer's tax numbers read as a CNPJ or a CPF; stored as digits.
    for (const char* documento : {"CNPJ_CPF_FAVORECIDO", "CNPJ_CPF_PAGADOR", "CNPJ_CPF_SACADOR"})
        SuggestColumnFormat(table, QLatin1String(documento), QString::fromLatin1(DocumentoMask));
    auto* layout = new QVBoxLayout(Body);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Banco"), Body));
    DBEdit2 = new TDBEdit(table, QStringLiteral("CODIGO_BANCO_MODALIDADE"), Body);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    header->addWidget(DBEdit2);
    DBText2 = new QLabel(Body);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    header->addWidget(DBText2, 1);
    layout->addLayout(header);
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    for (const TabOf& t : kTabs) buildTab(t.bank, QString::fromLatin1(t.leiaute), QString::fromUtf8(t.caption));
    buildSearches();

    B_AtualizaCadForn = AddToolButton(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"));
    B_Leitor = AddToolButton(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                             QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    ComPortLeitor = new BarcodeReader(this);
    // Qt does not support exceptions leaving a slot, and the packet handler may throw, so the call
    // goes through RunGuarded.
    connect(ComPortLeitor, &BarcodeReader::Packet, this,
            [this](const QString& code) { RunGuarded([&] { ComDataPacketLeitorPacket(code); }); });
    // The lamps of hidden tabs are updated too, so a tab shown later already has the reader's
    // current state.
    connect(ComPortLeitor, &BarcodeReader::LampChanged, this, [this](bool on) {
        for (const TabOf& t : kTabs) {
            const QString label = lampLabelOf(BankTab(t.bank, QString::fromLatin1(t.leiaute)));
            if (auto* l = findChild<QLabel*>(label)) l->setText(LampCaption(on));
        }
    });
    // Contexto holds a pointer into this form, so the page rules see the current
    // V_ModalidadePagamento without it being copied before each call. The pointer is valid just as
    // long as the form lives.
    Contexto.ultimaModalidade = &V_ModalidadePagamento;
    onExit(DBEdit2, [this] { DBEdit2Exit(); });
    connect(B_Leitor, &QToolButton::clicked, this, [this] { SetUpReader(*ComPortLeitor, this); });
    connect(B_AtualizaCadForn, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_AtualizaCadFornClick(); }); });
    FirstTabField = DBEdit2;
    // The row is read twice on purpose: MostraTabBanco may write to it, and ChoosePageAtShow has
    // to start from those new values. The final WriteRow compares with the first reading, so a
    // field MostraTabBanco already changed may be written again with its current value.
    OnShow = [this] {
        const Row row = RowValues();
        NovoCodBanco = row.value("CODIGO_BANCO_FORNECEDOR").toDouble();
        // The code edits are not bound to the dataset, so clearing what an earlier showing left in
        // them changes no field of the row.
        for (QLineEdit* e : findChildren<QLineEdit*>())
            if (e->property("codbar").toBool()) e->clear();
        MostraTabBanco();
        Row after = RowValues();
        FormState state;
        ChoosePageAtShow(Contexto, after, state);
        applyState(state);
        WriteRow(row, after);
        B_Novo->setEnabled(!utiliza_devolucao);
        // Without a separate payee the title's supplier may take the instruction's account.
        B_AtualizaCadForn->setEnabled(Contexto.codigoFavorecido == 0);
        ConectaLeitor();
        // The locks come last because applyState can set widgets enabled or writable, which would
        // undo a lock put on earlier.
        if (NotaEntradaFechada) somenteLeitura();
        if (Contexto.codigoFavorecido > 0) favorecidoSomenteLeitura();
    };
    resize(900, 600);
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    // Closing takes the focus from an edit: its exit must not run on a form being destroyed.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Builds one bank's tab from the inside out: the sub-pages, then the boleto box on the sub-page
// that belongs to it, then lookups, fields and tax pages, and at the end the tab itself. The
// sub-pages come from the page tables, from the list-bank tables or, for 399, from fixed names; a
// bank with none of these puts its controls straight on the tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::buildTab(int bankCode, const QString& leiaute, const QString& caption) {
    const QString tabName = BankTab(bankCode, leiaute);
    QWidget* tab = named(tabName, PageControl1);
    auto* tabLayout = new QVBoxLayout(tab);
    const tables::BankPages* pages = tables::PagesOf(bankCode, leiaute);
    QTabWidget* inner = nullptr;
    if (pages) {
        if (!pages->payeeName.isEmpty()) {
            QWidget* name = named(pages->payeeName, tab);
            auto* nameLayout = new QHBoxLayout(name);
            nameLayout->addWidget(new QLabel(QStringLiteral("Favorecido"), name));
            nameLayout->addWidget(named(pages->payeeDoc, name));
            tabLayout->addWidget(name);
        }
        inner = static_cast<QTabWidget*>(named(pages->pageControl, tab, new QTabWidget(tab)));
        for (const QString& p : pages->subpages) {
            QWidget* page = named(p, inner);
            if (p.startsWith(QLatin1String("TabTributo"))) {
                auto* taxLayout = new QVBoxLayout(page);
                for (const QString& panel : pages->taxPanels) {
                    // The panel's name is "pnl", the table's panel name and the bank's suffix
                    // joined, so equal panels of different banks stay distinct when looked up in
                    // the whole form.
                    QWidget* w = named(QStringLiteral("pnl") + panel + pages->suffix, page);
                    (new QHBoxLayout(w))->addWidget(new QLabel(panel, w));
                    taxLayout->addWidget(w);
                }
            }
            inner->addTab(page, subpageCaption(p));
        }
    } else if (QString control; !ListBankSubpages(bankCode, &control).isEmpty()) {
        // The control's name was filled in by the call in the condition above; the second call
        // needs the page names alone.
        inner = static_cast<QTabWidget*>(named(control, tab, new QTabWidget(tab)));
        for (const QString& p : ListBankSubpages(bankCode)) inner->addTab(named(p, inner), subpageCaption(p));
    } else if (bankCode == 399) {
        inner = static_cast<QTabWidget*>(named(QStringLiteral("PageControl3"), tab, new QTabWidget(tab)));
        inner->addTab(named(QStringLiteral("TabSheet1"), inner), QStringLiteral("Crédito em Conta Corrente"));
        inner->addTab(named(QStringLiteral("TabSheet2"), inner),
                      QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
    }
    if (inner) tabLayout->addWidget(inner, 1);

    // The boleto page: code edit, layout choice, payee bank, field grid and the lamp.
    const BoletoPage boleto = BoletoPageOf(bankCode, leiaute);
    // An empty codeEdit means the bank has no boleto page under this layout, and the whole block
    // is skipped.
    if (!boleto.codeEdit.isEmpty()) {
        // Without a matching sub-page the box lands directly on the tab. The search below does not
        // stop at a match, so if several sub-pages fit, the last one becomes the host.
        QWidget* host = tab;
        if (inner) {
            for (int i = 0; i < inner->count(); ++i) {
                const QString n = inner->widget(i)->objectName();
                if (n.startsWith(QLatin1String("TabDupBancaria")) || n == QLatin1String("TabSheet_terceiro") ||
                    n == QLatin1String("TabSheet2") || n == QLatin1String("TbSDupBancariaSicoob") ||
                    n == QLatin1String("tabSofisaTT") || n == QLatin1String("tabBanrisulTT") || n == QLatin1String("tabSafraTitulo"))
                    host = inner->widget(i);
            }
        }
        QWidget* box = named(tabName + QStringLiteral("_Boleto"), host);
        auto* form = new QFormLayout(box);
        auto* layoutChoice = static_cast<QComboBox*>(named(boleto.layoutChoice, box, new QComboBox(box)));
        // The position is the value: 0 selects the barcode's field table and 1 the typed line's,
        // and the index is handed on to FieldsOfType and CheckCodeOnExit. Reordering the items
        // would therefore read codes with the wrong table.
        layoutChoice->addItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
        auto* code = static_cast<QLineEdit*>(named(boleto.codeEdit, box, new QLineEdit(box)));
        // Room for a line pasted as printed, dots and spaces included; only its digits stay.
        code->setMaxLength(64);
        // Marks the edit as a code edit; OnShow uses the mark to clear it and FormKeyPress to
        // parse it, without either knowing the names used by each bank.
        code->setProperty("codbar", true);
        // textEdited fires for the user's typing and pasting but not for setText, so the
        // correction does not call itself. Writing back just when something was removed also keeps
        // the cursor in place while plain digits are typed, since setText moves it to the end.
        connect(code, &QLineEdit::textEdited, code, [code](const QString& text) {
            const QString digits = codbar::DigitsOfPrintedCode(text);
            if (digits != text) code->setText(digits);
        });
        // Enter reaches the edit itself when the form's Enter rule does not take it first.
        connect(code, &QLineEdit::returnPressed, this, [this, code] {
            // An empty edit and a lone "!" count as no code, the same test that codeEditLeft,
            // FormKeyPress and SetarCodBarraBoleto make; change them together.
            if (!code->text().isEmpty() && code->text() != QLatin1String("!")) RunGuarded([this] { SetarCodBarraBoleto(); });
        });
        // If the focus is already back in the edit when this runs, the user has not really left it
        // and the exit check is skipped.
        LigaSaida(code, [this, code] {
            if (!code->hasFocus())
                codeEditLeft(code);
        });
        // Switching the layout reloads the grid with the other field table, but does not parse the
        // code again. It is connected after the items were added, so filling the list does not
        // trigger it.
        connect(layoutChoice, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { CarregaCamposBoleto(); }); });
        auto* grid = static_cast<QTableWidget*>(named(tabName + QStringLiteral("_Grid"), box, new QTableWidget(0, 3, box)));
        grid->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valor"), QStringLiteral("NOME_CAMPO")});
        // The hidden third column holds the row's column name; SetaValorCampoBoleto needs it to
        // know where an edited value goes.
        grid->setColumnHidden(2, true);
        grid->horizontalHeader()->setStretchLastSection(true);
        connect(grid, &QTableWidget::cellChanged, this, [this] { gridEdited(); });
        auto* lamp = static_cast<QLabel*>(named(lampLabelOf(tabName), box, new QLabel(box)));
        // This text stands until the reader first reports a state, after which LampChanged
        // rewrites it.
        lamp->setText(tabName == QLatin1String("TabBradesco") ? LampCaption(false) : QStringLiteral("Leitor CodBar"));
        form->addRow(QStringLiteral("Layout"), layoutChoice);
        if (tabName == QLatin1String("TabSantander")) {
            // Santander's caption names the code the layout expects.
            auto* caption = static_cast<QLabel*>(named(QStringLiteral("lblCodBarSantander"), box, new QLabel(layoutChoice->currentText(), box)));
            // This caption and the lamp have names that differ by just two letters; it follows the
            // layout choice, while the lamp follows the reader.
            connect(layoutChoice, &QComboBox::currentTextChanged, caption, &QLabel::setText);
            form->addRow(caption, code);
        } else {
            form->addRow(QStringLiteral("Código"), code);
        }
        form->addRow(lamp);
        form->addRow(grid);
        // A sub-page starts without a layout, whereas the tab received one at the top, and a
        // widget can hold one layout at most.
        if (!host->layout()) new QVBoxLayout(host);
        host->layout()->addWidget(box);
    }
    buildLookups(tab, bankCode, leiaute);
    buildListBankLookups(tab);
    buildPageFields(tab);
    buildTaxPages(tab, bankCode, leiaute);
    PageControl1->addTab(tab, caption);
    // Tabs start hidden and MostraTabBanco reveals the right one. Hiding needs the tab's index, so
    // it can only follow addTab.
    PageControl1->setTabVisible(PageControl1->indexOf(tab), false);
}

// A closed dataset, a missing column and a null value all give 0, which is none of the bank codes
// in kTabs. The const_cast is there because the lookup is not callable on a const dataset.
int TF_Titulo_Pagar_Detalhe_Modalidade::bank() const {
    const Field* f = table_.Active() ? const_cast<TCachedQuery&>(table_).FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE")) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Takes a copy of the current row with upper-case column names as keys; changing the copy leaves
// the dataset alone until WriteRow. An empty dataset gives an empty Row, except while inserting,
// when the new record's values already exist though no stored row does.
Row TF_Titulo_Pagar_Detalhe_Modalidade::RowValues() const {
    Row row;
    auto& t = const_cast<TCachedQuery&>(table_);
    if (!t.Active() || (t.IsEmpty() && t.State() != DatasetState::Insert)) return row;
    for (int i = 0; i < t.FieldCount(); ++i) row[t.Fields(i).FieldName().toUpper()] = t.Fields(i).Value();
    return row;
}

// Writes just the differences between the two copies, so rules that changed nothing do not put the
// dataset into edit mode. Values are compared as text, so a number 341 and the string "341" count
// as equal and are skipped, while null against an empty string counts as a change. Keys without a
// column in the dataset are passed over, which lets rules keep extra values in the Row.
void TF_Titulo_Pagar_Detalhe_Modalidade::WriteRow(const Row& before, const Row& after) {
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QVariant old = before.value(it.key());
        const bool same = (old.isNull() && it.value().isNull()) ||
                          (!old.isNull() && !it.value().isNull() && old.toString() == it.value().toString());
        if (same) continue;
        Field* f = table_.FindField(it.key());
        if (!f) continue;
        if (table_.State() != DatasetState::Edit && table_.State() != DatasetState::Insert) table_.Edit();
        // Empty text is stored as null, so a cleared field has one form in the dataset.
        if (it.value().isNull() || it.value().toString().isEmpty()) f->Clear();
        else f->SetValue(it.value());
    }
    // A field written here does not tell the data controls: they show the row again.
    for (TDBEdit* e : findChildren<TDBEdit*>()) e->Reload();
    for (TDBComboBox* c : findChildren<TDBComboBox*>()) c->Reload();
    for (ChoiceBox* c : findChildren<ChoiceBox*>()) c->Reload();
}

// Names that match no widget are skipped, so a rule may mention controls that a given bank does
// not have.
void TF_Titulo_Pagar_Detalhe_Modalidade::applyState(const FormState& state) {
    if (state.boletoReset) {
        if (auto* code = findChild<QLineEdit*>(BoletoPageOf(bank(), leiaute_pagfor).codeEdit)) code->clear();
        if (QTableWidget* grid = gridOf(bank())) grid->setRowCount(0);
    }
    auto setVisible = [this](const QString& name, bool on) {
        QWidget* w = findChild<QWidget*>(name);
        if (!w) return;
        // A sub-page is a tab of its page control.
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            // QTabWidget keeps its pages in an inner stacked widget, so the tab control is the
            // page's grandparent. A negative index means the widget is not a page itself, and it
            // is then shown or hidden like an ordinary control.
            const int i = tabs->indexOf(w);
            if (i >= 0) {
                tabs->setTabVisible(i, on);
                return;
            }
        }
        MostraComRotulo(*w, on);  // a control's caption goes and comes with it
    };
    for (auto it = state.visible.begin(); it != state.visible.end(); ++it) setVisible(it.key(), it.value());
    for (auto it = state.enabled.begin(); it != state.enabled.end(); ++it)
        if (QWidget* w = findChild<QWidget*>(it.key())) w->setEnabled(it.value());
    for (auto it = state.readOnly.begin(); it != state.readOnly.end(); ++it)
        if (auto* e = findChild<QLineEdit*>(it.key())) e->setReadOnly(it.value());
    // The active page is set after visibility, because hiding the current tab makes Qt move to
    // another one and would override the choice.
    for (auto it = state.active.begin(); it != state.active.end(); ++it) {
        auto* tabs = findChild<QTabWidget*>(it.key());
        QWidget* page = findChild<QWidget*>(it.value());
        if (tabs && page && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    }
    if (!state.taxLayout.isEmpty()) TaxLayoutChosen();
    // A caption goes to the label of that name or, when the name belongs to a sub-page, to the
    // text of its tab.
    for (auto it = state.caption.begin(); it != state.caption.end(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(it.value());
        else if (w && w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                tabs->setTabText(tabs->indexOf(w), it.value());
    }
}

// Shows the tab that fits the row's bank and the layout and hides the rest; if no tab bears the
// name, none is visible. What the page rules need, such as the supplier's key for bank 41 and the
// opened lookups, is prepared before ConfiguraPaginaModalidade runs them.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const QString tab = BankTab(bank(), leiaute_pagfor);
    for (int i = 0; i < PageControl1->count(); ++i) {
        const bool on = PageControl1->widget(i)->objectName() == tab;
        PageControl1->setTabVisible(i, on);
        if (on) PageControl1->setCurrentIndex(i);
    }
    // The paying bank's name: the row's when its statement reads it, else the register's.
    QString nomeBanco = RowValues().value("BANCO_MODALIDADE").toString();
    if (nomeBanco.isEmpty() && bank() > 0)
        nomeBanco = BuscaValorTexto(session_, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"),
                                    QStringLiteral("codigo_banco"), QString(), bank()).toString();
    DBText2->setText(nomeBanco);
    // Emptied before the page is configured, so the rules do not take the modality of the bank
    // shown before as the last one chosen.
    V_ModalidadePagamento.clear();
    if (bank() == 41 && Contexto.codigoFornecedor > 0) {
        // Banrisul's PIX transfer takes the supplier's key when the row has none.
        auto supplier = [this](const char* column) {
            return BuscaValorTexto(session_, QStringLiteral("praxo_mat.fornecedor"), QLatin1String(column),
                                   QStringLiteral("codigo_fornecedor"), QString(), Contexto.codigoFornecedor).toString();
        };
        Contexto.chavePixFornecedor = supplier("chave_pix");
        Contexto.tipoChaveFornecedor = supplier("tipo_chave");
    }
    const int b = bank();
    if (b == 41 || b == 422 || b == 637 || b == 756) AbreConsultasBanco();
    ConfiguraPaginaModalidade();
}

// Runs the page rules on a copy of the row and then carries out the result: screen first, row
// second. It rereads the row at each call, so it can be repeated whenever the bank or modality
// changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaModalidade() {
    const Row before = RowValues();
    Row after = before;
    FormState state;
    Contexto.leiautePagfor = leiaute_pagfor;
    Contexto.inserting = table_.State() == DatasetState::Insert;
    ConfigurePage(Contexto, after, state);
    applyState(state);
    WriteRow(before, after);
    // Has to follow WriteRow, because the grid is filled from the dataset and would otherwise miss
    // values and a barcode type the rules have just set.
    if (state.gridRefresh) CarregaCamposBoleto();
    if (!state.payeeBankExit.isEmpty()) RunGuarded([&] { PayeeBankLeft(state.payeeBankExit); });
}

QComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::layoutOf(int bankCode) const {
    return findChild<QComboBox*>(BoletoPageOf(bankCode, leiaute_pagfor).layoutChoice);
}

// The name is the tab's plus "_Grid", as given in buildTab. Without the test, a bank that has no
// tab would start a search for the bare suffix.
QTableWidget* TF_Titulo_Pagar_Detalhe_Modalidade::gridOf(int bankCode) const {
    const QString tab = BankTab(bankCode, leiaute_pagfor);
    return tab.isEmpty() ? nullptr : findChild<QTableWidget*>(tab + QStringLiteral("_Grid"));
}

// Checks a code when the user leaves its edit, and stores and parses it if it passes. The row is
// saved before parsing because SetarCodBarraBoleto reads the dataset afresh and would not see a
// barcode held just in the local copy.
void TF_Titulo_Pagar_Detalhe_Modalidade::codeEditLeft(QLineEdit* edit) {
    const int b = bank();
    const BoletoPage page = BoletoPageOf(b, leiaute_pagfor);
    // Changing the bank can take the focus from an edit on the previous bank's tab; that exit is
    // ignored, since the check would use the new bank's rules on the old code.
    if (page.codeEdit != edit->objectName()) return;
    QString payee;
    if (!page.payeeBankGuard.isEmpty())
        if (auto* e = findChild<QLineEdit*>(page.payeeBankGuard)) payee = e->text();
    const Row before = RowValues();
    const ExitCheck check = CheckCodeOnExit(page, before, layoutOf(b)->currentIndex(), edit->text(), payee);
    if (!check.ok) {
        ShowError(check.message);
        // The focus is moved before the throw, as nothing after it runs.
        if (QWidget* w = findChild<QWidget*>(check.focus)) w->setFocus();
        throw Abort();
    }
    if (!check.barcode.isEmpty()) {
        Row after = before;
        after["CODIGO_BARRA_BOLETO"] = check.barcode;
        WriteRow(before, after);
    }
    if (check.parse && !edit->text().isEmpty() && edit->text() != QLatin1String("!")) SetarCodBarraBoleto();
}

// Splits the code in the current bank's edit into the row's columns, using the field table of the
// row's barcode type and the chosen layout. It is reached from Enter and from leaving the edit, so
// the same code may be parsed more than once.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const int b = bank();
    const BoletoPage page = BoletoPageOf(b, leiaute_pagfor);
    auto* edit = findChild<QLineEdit*>(page.codeEdit);
    if (!edit || edit->text().isEmpty() || edit->text() == QLatin1String("!")) return;
    const Row before = RowValues();
    const qint64 tipo = before.value("ID_TIPO_CODBAR").toLongLong();
    const std::vector<StoredField> fields = FieldsOfType(session_, tipo, layoutOf(b)->currentIndex());
    Row after = before;
    const ParseOutcome outcome = ParseIntoRow(edit->text(), fields, after);
    // Whatever the parse changed is kept and shown in the grid even when it also returned a
    // message; the Abort that follows stops the caller but does not take those values back.
    if (outcome.changed) WriteRow(before, after);
    CarregaCamposBoleto();
    if (!outcome.message.isEmpty()) {
        ShowError(outcome.message);
        throw Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaCamposBoleto() {
    const int b = bank();
    QTableWidget* grid = gridOf(b);
    QComboBox* layout = layoutOf(b);
    const Row row = RowValues();
    // Without a barcode type there is no field table to show, and the grid keeps what it had.
    if (!grid || !layout || IsEmpty(row, "ID_TIPO_CODBAR")) return;
    const std::vector<StoredField> fields = FieldsOfType(session_, row.value("ID_TIPO_CODBAR").toLongLong(), layout->currentIndex());
    const std::vector<GridField> shown = GridFields(fields, row);
    // Each setItem fires cellChanged, which would send half-filled rows back to the dataset
    // through gridEdited; the flag holds that off until the grid is complete.
    loadingGrid_ = true;
    grid->setRowCount(int(shown.size()));
    for (int i = 0; i < int(shown.size()); ++i) {
        auto* caption = new QTableWidgetItem(shown[std::size_t(i)].descricao);
        // The caption is locked and the value stays editable.
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        grid->setItem(i, 0, caption);
        grid->setItem(i, 1, new QTableWidgetItem(shown[std::size_t(i)].valor));
        grid->setItem(i, 2, new QTableWidgetItem(shown[std::size_t(i)].nomeCampo));
    }
    loadingGrid_ = false;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::gridEdited() {
    if (!loadingGrid_) RunGuarded([this] { SetaValorCampoBoleto(false); });
}

// Copies grid values into the row: with false just the current line, as after one cell edit, with
// true every line that has a value and a column name. For a grid of eight lines with the third
// current, false passes one value on and true up to eight. Outside edit and insert it does
// nothing, so it never opens the dataset for editing by itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (table_.State() != DatasetState::Edit && table_.State() != DatasetState::Insert) return;
    QTableWidget* grid = gridOf(bank());
    if (!grid || grid->rowCount() == 0) return;
    std::vector<GridField> values;
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (!todosCampos && i != grid->currentRow()) continue;
        if (!grid->item(i, 1) || !grid->item(i, 2)) continue;
        values.push_back({grid->item(i, 0)->text(), grid->item(i, 1)->text(), grid->item(i, 2)->text()});
    }
    const Row before = RowValues();
    Row after = before;
    CopyGridToRow(values, after);
    WriteRow(before, after);
}

// Looks up the port settings for the current company and this station, whose name is compared in
// upper case. When no row is found the settings stay unset and Connect is told so. A failure is
// shown but not thrown on, so the form opens and codes can still be typed.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConectaLeitor() {
    try {
        const PgResult r = session_.Run(
            QStringLiteral("SELECT /*PRG #6018 */ porta_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor,"
                           " paridade_leitor, controle_fluxo_leitor FROM praxo_pcp.parametro_balanca"
                           " WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao"),
            {{QStringLiteral("codigo_empresa"), EmpresaAtual(session_)}, {QStringLiteral("estacao"), NomeEstacao().toUpper()}});
        std::optional<ReaderSettings> settings;
        if (r.Rows() > 0)
            settings = ReaderSettings{ResultValue(r, 0, 0).toString(), ResultValue(r, 0, 1).toInt(), ResultValue(r, 0, 2).toInt(),
                                      ResultValue(r, 0, 3).toDouble(), ResultValue(r, 0, 4).toString(),
                                      ResultValue(r, 0, 5).toString()};
        if (!ComPortLeitor->Connect(settings)) ShowError(BarcodeReader::ReaderOpenFailedMessage());
    } catch (const std::exception&) {
        ShowError(BarcodeReader::ReaderOpenFailedMessage());
    }
}

// Puts a scanned code into the edit that fits the bank, modality and layout, after trimming the
// line ending a reader may add. Packets are dropped while the dataset is closed or
// NotaEntradaFechada is set.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& packet) {
    const QString code = packet.trimmed();
    if (!table_.Active() || NotaEntradaFechada) return;
    const Row row = RowValues();
    const QString target = ReaderTargetEdit(bank(), Text(row, "MODALIDADE_PAGAMENTO"), leiaute_pagfor);
    auto* edit = target.isEmpty() ? nullptr : findChild<QLineEdit*>(target);
    if (!edit) {
        ShowError(NoReaderTargetMessage());
        return;
    }
    // setText does not fire textEdited, so the digit filter does not run and nothing is parsed
    // yet; that happens on Enter or when the edit is left.
    edit->setText(code);
}

// Parses a filled code edit before the base class handles the key, so a refusal is known before
// the focus can move on.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormKeyPress(QWidget* focused, bool& swallowed) {
    auto* edit = qobject_cast<QLineEdit*>(focused);
    if (edit && edit->property("codbar").toBool() && !edit->text().isEmpty() && edit->text() != QLatin1String("!"))
        if (!RunGuarded([this] { SetarCodBarraBoleto(); })) {
            swallowed = true;  // a refused code keeps the focus in its edit
            return;
        }
    TF_DetailGrid2::FormKeyPress(focused, swallowed);
}

// Normally the base class saves. With utiliza_devolucao the form does its own save and closes as
// accepted; a refused key throws before gravaNaTransacao, so the form stays open with nothing
// saved.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick() {
    if (!utiliza_devolucao) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    // Runs before the row is read, so that values its exit rules write are part of what is checked
    // and saved.
    ExecutaOnExit();
    const Row before = RowValues();
    if (Text(before, "MODALIDADE_PAGAMENTO") == QLatin1String("45")) {
        const PixCheck check = CheckPixKey(PixKindOfCode(Text(before, "TIPO_CHAVE")), Text(before, "CHAVE_PIX"));
        if (!check.ok) {
            ShowError(check.message);
            throw Abort();
        }
        // The key is stored as CheckPixKey returns it, which need not be the text that was typed.
        Row after = before;
        after["CHAVE_PIX"] = check.key;
        WriteRow(before, after);
    }
    SetaValorCampoBoleto(true);
    gravaNaTransacao();
    done(Accepted);
}

// The checks come before the base class's save, so a refusal leaves nothing stored. An empty
// refusal text means the row may go on, and modality "45" additionally needs a key that passes
// CheckPixKey for its kind.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    const Row before = RowValues();
    if (const QString refusal = BanrisulSaveRefusal(before); !refusal.isEmpty()) {
        Dialogs().Message(MessageKind::Information, BanrisulSaveCaption(), refusal, mbOK, mbOK);
        throw Abort();
    }
    if (Text(before, "MODALIDADE_PAGAMENTO") == QLatin1String("45")) {
        const PixCheck check = CheckPixKey(PixKindOfCode(Text(before, "TIPO_CHAVE")), Text(before, "CHAVE_PIX"));
        if (!check.ok) {
            ShowError(check.message);
            throw Abort();
        }
        Row after = before;
        after["CHAVE_PIX"] = check.key;
        WriteRow(before, after);
    }
    // The editor's check first pulls the grid's values into the row.
    SetaValorCampoBoleto(true);
    // Called last, when the checked key and the grid's values are already in the dataset it saves.
    TF_DetailGrid2::Grava();
}

} // namespace praxo
