/*
 * Works out what the payment page shows and stores for a bank and payment kind, without touching a
 * widget: values go into the Row, and visibility, captions and edit states go into the FormState
 * under widget names. ConfigurePage applies the list banks' page, then the page table's rows, then
 * toggles and single-bank cases, and fills the payee defaults last because they read the
 * visibility left by the earlier steps. A later write to the same name replaces an earlier one, so
 * the order of steps is part of the rules. ChoosePageAtShow reuses the list-choice functions on a
 * copy of the row, which keeps their page state and drops their stored values.
 */
#include "PageRules.h"

#include "ListBankFields.h"

#include "ListBankPages.h"
#include "PageTables.h"

#include <iterator>

namespace praxo::modality {

using namespace tables;

// A missing column, a null value and an empty string all count as empty. A numeric 0 does not,
// since its text is "0", and neither does a string of blanks.
bool IsEmpty(const Row& row, const QString& column) {
    const QVariant v = row.value(column);
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

// Lets callers compare text without a null test: every empty case comes back as an empty string.
QString Text(const Row& row, const QString& column) { return IsEmpty(row, column) ? QString() : row.value(column).toString(); }

namespace {

// Empty and non-numeric values both give 0, so a caller cannot tell them from a stored 0. Where
// that matters, as for Panel14 below, IsEmpty is asked as well.
int number(const Row& row, const QString& column) { return IsEmpty(row, column) ? 0 : row.value(column).toInt(); }

// Writes a state for every sub-page of the bank, hidden ones included, so that a page shown for
// the previous kind does not stay visible.
void showOnly(const BankPages& b, const QString& page, FormState& state) {
    for (const QString& p : b.subpages) state.visible[p] = p == page;
    state.active[b.pageControl] = page;
}

// Sets the name and document panels from one value: None hides both, Both shows both, and any
// other value that changes something shows the name alone. Unchanged, or a bank without a name
// panel, leaves the state as it was.
void setPayee(const BankPages& b, Payee payee, FormState& state) {
    if (payee == Payee::Unchanged || b.payeeName.isEmpty()) return;
    state.visible[b.payeeName] = payee != Payee::None;
    // Written after the name, so if a bank uses one panel for both, the document's rule decides.
    state.visible[b.payeeDoc] = payee == Payee::Both;
}

// Joins the parts without separators: short name FGTS with a suffix Itau would give pnlFGTSItau.
QString panelName(const BankPages& b, const QString& shortName) { return QStringLiteral("pnl") + shortName + b.suffix; }

// Applies one row of the page table. An empty field means "leave as it is", so several rows can
// apply to the same kind and add to each other. The steps run from general to specific, and the
// explicit show and enable entries come after the page and panel rules so that they can override
// them.
void applyRow(const BankPages& b, const KindRow& r, const PageContext& c, Row& row, FormState& state) {
    // Must precede the FGTS step, which may show a second page that showOnly has just hidden.
    if (!r.page.isEmpty()) showOnly(b, r.page, state);
    if (r.fgts) {
        const bool fgts = number(row, "PAGAMENTO_FGTS") == 1;
        state.visible[b.subpages.value(2)] = fgts;  // the tax page beside the boleto page
        // Of the tax panels only the FGTS one can appear here, and only for a title marked as an
        // FGTS payment; the others are hidden in both cases.
        for (const QString& p : b.taxPanels) state.visible[panelName(b, p)] = fgts && p == QLatin1String("FGTS");
        if (!fgts) row["FINALIDADE_DOC"] = QStringLiteral("98");
    }
    setPayee(b, r.payee, state);
    // The flag separates "show none of the panels" from "do not touch them": with it set, an empty
    // panel list hides them all.
    if (r.setPanels) {
        for (const QString& p : b.taxPanels) state.visible[panelName(b, p)] = r.panels.contains(p);
    }
    if (!r.exercicio.isEmpty()) state.caption[QStringLiteral("lblDataExercicio") + b.suffix] = r.exercicio;
    for (auto it = r.show.begin(); it != r.show.end(); ++it) state.visible[it.key()] = it.value();
    for (auto it = r.enable.begin(); it != r.enable.end(); ++it) state.enabled[it.key()] = it.value();
    // Applied to new and stored titles alike. The insert-only values follow, so on a new title
    // they win where both name the same column.
    for (const auto& [column, value] : r.writes) row[column] = value;
    if (c.inserting)
        for (const auto& [column, value] : r.writesOnInsert) row[column] = value;
    if (r.grid) state.gridRefresh = true;
    if (!r.taxLayout.isEmpty()) state.taxLayout = r.taxLayout;
    // Captions are stored under the row's page, so a row that carries one also has to name its
    // page.
    if (!r.caption.isEmpty()) state.caption[r.page] = r.caption;
    if (r.captionKind != Caption::Fixed) {
        // The text chosen in Santander's list has priority. Otherwise the description in the row
        // is used, read after the writes above and so including a description this very row has
        // set.
        const QString text = c.santanderListText.isEmpty() ? Text(row, "DESCRICAO_MODALIDADE") : c.santanderListText;
        state.caption[r.page] = r.captionKind == Caption::ListText
                                    ? text
                                    : QStringLiteral("Tributos e Impostos SEM código de barras - ") + text;
    }
}

void applyToggles(const BankPages& b, const QString& kind, FormState& state) {
    for (const Toggle& t : b.toggles) {
        // The comparison covers both directions of a toggle. With kinds {01} and onlyFor true,
        // kind 01 gives on and 03 gives off; with onlyFor false, 01 gives off and 03 gives on.
        const bool on = t.kinds.contains(kind) == t.onlyFor;
        // The choice between the two maps yields a reference, so the assignment lands in the form
        // state itself.
        for (const QString& n : t.names) (t.visibility ? state.visible : state.enabled)[n] = on;
    }
}

// Santander's payee-bank edit: only for another kind than 01 on a title without a separate payee.
void santanderPayeeBank(const QString& kind, const PageContext& c, FormState& state) {
    // An empty kind counts as another kind than 01 and leaves the edit enabled if there is no
    // separate payee.
    const bool on = kind != QLatin1String("01") && c.codigoFavorecido == 0;
    state.enabled["dbeCodBancoFornSantander"] = on;
    state.enabled["psqBancoSantander1"] = on;
}

// The panels the payee defaults consult, per paying bank (name panel, document panel).
struct PayeePanels {
    // An empty name switches off the matching clean-up step in payeeDefaults. The same name in
    // both places means that payee name and document are kept or cleared together.
    QString name, doc;
};

// Bank 237 depends on the layout: CNAB 240 has a panel of its own, any other layout uses the whole
// TabBradesco. Banks without an entry get two empty names.
PayeePanels payeePanelsOf(int bank, const QString& leiaute) {
    switch (bank) {
    case 341: return {"pnlFavorecidoItau", "pnlDadosFavorecidoItau"};
    case 237:
        return leiaute == QLatin1String("CNAB 240") ? PayeePanels{"pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"}
                                                    : PayeePanels{"TabBradesco", "TabBradesco"};
    case 1: return {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
    case 33: return {"pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"};
    case 41: return {"PnlBanrisulFavorecido", "PnlBanrisulFavorecido"};
    case 422: return {"PnlSafraFavorecido", "PnlSafraFavorecido"};
    case 356: return {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    case 409: return {"pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};
    case 745: return {"pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"};
    case 399: return {"TabHSBC", "TabHSBC"};
    case 637: return {"pnlSofisaFavorecido", "pnlSofisaFavorecido"};
    case 756: return {"PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"};
    default: return {};
    }
}

// Fills the payee, drawer and payer columns from the title's context. The numbered steps depend on
// their order: the supplier's data comes first, a separate payee replaces it, and what ends up
// behind a hidden panel is cleared last. Steps 2 and 4 also work on stored titles, the others only
// while inserting.
void payeeDefaults(int bank, const PageContext& c, Row& row, FormState& state) {
    const QString tab = BankTab(bank, c.leiautePagfor);
    // A panel the rules never touched is as the form was designed: visible; a tab is
    // visible when it is the paying bank's.
    auto visible = [&](const QString& name) {
        // Tabs are judged by the bank and not by the form state. For bank 237 with CNAB 240,
        // TabBradescoCNAB240 is visible and TabBradesco is not.
        if (name.startsWith(QLatin1String("Tab"))) return name == tab;
        return state.IsVisible(name, true);
    };
    // One visible name is enough. A panel without a state counts as visible even if it belongs to
    // another bank, so a single hidden panel does not hold back a default; steps 6 and 7 remove
    // what the bank's own panels hide.
    auto anyVisible = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (visible(QString::fromLatin1(n))) return true;
        return false;
    };
    // Taken once for steps 2 and 4, as nothing between them changes visibility.
    const bool itauName = bank == 341 && visible("pnlFavorecidoItau");
    // 1. The supplier's name.
    if (c.inserting && IsEmpty(row, "RAZAO_SOCIAL_FAVORECIDO") &&
        ((bank == 237 || bank == 1 || bank == 356 || bank == 33 || bank == 409 || bank == 745 || bank == 756 || bank == 399) &&
         anyVisible({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
                     "pnlFavorecidoUnb", "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240",
                     "TabHSBC"})))
        row["RAZAO_SOCIAL_FAVORECIDO"] = c.razaoSocialFornecedor;
    // 2. Itaú's drawer and payer.
    if (itauName) {
        // Copies the payee name the row holds at this point, before step 5 may replace it. A
        // drawer already entered is kept.
        if (IsEmpty(row, "RAZAO_SOCIAL_SACADOR")) row["RAZAO_SOCIAL_SACADOR"] = row.value("RAZAO_SOCIAL_FAVORECIDO");
        // The payer's name decides for all three columns: if it is filled, type and document stay
        // untouched, so a payer is not mixed from two sources.
        if (c.empresaLocalFound && IsEmpty(row, "RAZAO_SOCIAL_PAGADOR")) {
            row["RAZAO_SOCIAL_PAGADOR"] = c.empresaRazaoSocial;
            row["TIPO_PESSOA_PAGADOR"] = c.empresaTipoPessoa;
            row["CNPJ_CPF_PAGADOR"] = c.empresaCgc;
        }
    }
    // 3. The supplier's document.
    if (c.inserting && IsEmpty(row, "CNPJ_CPF_FAVORECIDO") && bank != 341 &&
        anyVisible({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                    "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        // Person type and document are written as a pair, as the type says how the document is to
        // be read.
        row["TIPO_PESSOA_FAVORECIDO"] = c.tipoPessoaFornecedor;
        row["CNPJ_CPF_FAVORECIDO"] = c.cgcFornecedor;
    }
    // 4. Itaú's drawer document.
    if (itauName && IsEmpty(row, "CNPJ_CPF_SACADOR")) {
        row["TIPO_PESSOA_SACADOR"] = row.value("TIPO_PESSOA_FAVORECIDO");
        row["CNPJ_CPF_SACADOR"] = row.value("CNPJ_CPF_FAVORECIDO");
    }
    // 5. A separate payee on the title.
    if (c.inserting && c.codigoFavorecido != 0) {
        // Unlike steps 1 and 3, these writes do not ask whether a column is empty: the supplier's
        // name and document set above are replaced, and so are the bank and account columns.
        row["TIPO_PESSOA_FAVORECIDO"] = c.tipoPessoaFornecedor;
        row["CNPJ_CPF_FAVORECIDO"] = c.cgcFavorecido;
        row["CODIGO_BANCO_FORNECEDOR"] = c.bancoFavorecido;
        row["CODIGO_AGENCIA_FORNECEDOR"] = c.agenciaFavorecido;
        row["CONTA_CORRENTE_FORNECEDOR"] = c.contaFavorecido;
        row["DIGITO_AGENCIA_FORNECEDOR"] = c.digitoAgenciaFavorecido;
        row["DIGITO_CONTA_FORNECEDOR"] = c.digitoContaFavorecido;
        row["RAZAO_SOCIAL_FAVORECIDO"] = c.razaoFavorecido;
    }
    // 6 and 7. What the bank's hidden panels do not show is not kept.
    const PayeePanels panels = payeePanelsOf(bank, c.leiautePagfor);
    // If pnlFavorecidoSantander was hidden for a new title of bank 33, the name filled in above
    // becomes null again, so the user does not save a payee the page never showed.
    if (c.inserting && !panels.name.isEmpty() && !IsEmpty(row, "RAZAO_SOCIAL_FAVORECIDO") && !visible(panels.name))
        row["RAZAO_SOCIAL_FAVORECIDO"] = QVariant();
    // The type goes with the document, for the same reason that they were written together.
    if (c.inserting && !panels.doc.isEmpty() && !IsEmpty(row, "CNPJ_CPF_FAVORECIDO") && !visible(panels.doc)) {
        row["TIPO_PESSOA_FAVORECIDO"] = QVariant();
        row["CNPJ_CPF_FAVORECIDO"] = QVariant();
    }
}

} // namespace

// Maps the paying bank's number to the object name of its tab. The mixed capitals (TabHSBC,
// tabSafra, TbSSicoob) are part of the names and must stay, as they are compared exactly. An
// unknown bank gives an empty name.
QString BankTab(int bank, const QString& leiaute) {
    switch (bank) {
    case 1: return QStringLiteral("TabBrasil");
    case 33: return QStringLiteral("TabSantander");
    case 41: return QStringLiteral("tabBanrisul");
    case 237: return leiaute == QLatin1String("CNAB 240") ? QStringLiteral("TabBradescoCNAB240") : QStringLiteral("TabBradesco");
    case 341: return QStringLiteral("TabItau");
    case 356: return QStringLiteral("TabReal");
    case 399: return QStringLiteral("TabHSBC");
    case 409: return QStringLiteral("TabUnibanco");
    case 422: return QStringLiteral("tabSafra");
    case 637: return QStringLiteral("tabSofisa");
    case 745: return QStringLiteral("TabCitibank");
    case 756: return QStringLiteral("TbSSicoob");
    default: return {};
    }
}

// Recomputes the page for the bank and kind stored in the row. It may change the row as well as
// the state, because table rows and payee defaults write columns.
void ConfigurePage(const PageContext& c, Row& row, FormState& state) {
    // Both start hidden, so they appear only if a later rule for this kind shows them.
    state.visible["TabPix"] = false;
    state.visible["pnlObservacao"] = false;
    const int bank = number(row, "CODIGO_BANCO_MODALIDADE");
    const QString kind = Text(row, "MODALIDADE_PAGAMENTO");
    if (bank == 33) state.active["PageControl1"] = QStringLiteral("TabSantander");
    // Read before the list bank's page is set up, so that AdjustListBankFields gets the key kind
    // the row held on entry.
    const QString keyKindShown = Text(row, "TIPO_CHAVE");
    // The field adjustments run only when the first call reports that it handled the bank.
    if (ShowListBankPage(bank, c, row, state)) AdjustListBankFields(bank, c, keyKindShown, row, state);
    if (const BankPages* b = PagesOf(bank, c.leiautePagfor)) {
        // Sub-page rows first, the PIX rows after them.
        for (int pass = 0; pass < 2; ++pass)
            for (const KindRow& r : b->rows) {
                // The first pass takes the rows where this is false, the second those where it is
                // true. If a kind has both, the PIX row is applied last and its page ends up as
                // the active one.
                const bool pixRow = r.page == QLatin1String("TabPix") || r.page == QLatin1String("tbPIX");
                if ((pass == 1) == pixRow && r.kinds.contains(kind)) applyRow(*b, r, c, row, state);
            }
        // Comes after both passes, so a toggle overrides what a row set for the same name.
        applyToggles(*b, kind, state);
        if (bank == 33) santanderPayeeBank(kind, c, state);
        if (bank == 745 && state.IsVisible("TabCreditoCCCtb"))
            state.caption["lblFilialCitiBank"] = CitibankBranchName(Text(row, "CODIGO_FILIAL"));
        if (bank == 237 && c.leiautePagfor != QLatin1String("CNAB 240") && kind == QLatin1String("30")) {
            // Panel14 needs a payee bank that is present and not 237: 341 shows it, 237 or an
            // empty column hides it. The separate empty test is needed because number would turn
            // an empty column into 0, which also differs from 237.
            const int payee = number(row, "CODIGO_BANCO_FORNECEDOR");
            state.visible["Panel14"] = !IsEmpty(row, "CODIGO_BANCO_FORNECEDOR") && payee != 237;
        }
    }
    // Has to stay last: it reads the panel visibility set above.
    payeeDefaults(bank, c, row, state);
}

// Restores the page state for a stored kind when the form appears. Only bank 399 and bank 237
// outside CNAB 240 are handled; for other banks and unknown kinds nothing changes.
void ChoosePageAtShow(const PageContext& c, Row& row, FormState& state) {
    const int bank = number(row, "CODIGO_BANCO_MODALIDADE");
    const QString kind = Text(row, "MODALIDADE_PAGAMENTO");
    if (bank == 399) {
        // The numbers are positions in HsbcEntries and in the table of ChooseHsbcEntry; all three
        // must change together.
        static const QMap<QString, int> entryOf = {{"01", 0}, {"02", 1}, {"03", 2}, {"05", 3}, {"07", 4},
                                                   {"34", 5}, {"30", 6}, {"31", 7}};
        if (!entryOf.contains(kind)) return;
        // At show time the page and the edit states follow the stored kind; nothing is written.
        Row copy = row;
        // Gets the copy, so defaults such as account type or bank 399 do not alter a title merely
        // because it was opened.
        ChooseHsbcEntry(entryOf.value(kind), c, copy, state);
        if (kind == QLatin1String("31")) state.caption["TabSheet2"] = QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos");
        // Replaces what ChooseHsbcEntry has just set. At show time only the two boleto kinds with
        // a payee bank keep an exit to run; for the others it is emptied.
        state.payeeBankExit = (kind == QLatin1String("30") || kind == QLatin1String("31")) && number(row, "CODIGO_BANCO_FORNECEDOR") > 0
                                  ? QStringLiteral("DBEdit13")
                                  : QString();
        return;
    }
    if (bank == 237 && c.leiautePagfor != QLatin1String("CNAB 240")) {
        static const QMap<QString, int> entryOf = {{"01", 0}, {"02", 1}, {"03", 2}, {"05", 3},
                                                   {"07", 4}, {"08", 5}, {"31", 6}};
        // Kind 30 has a place in the PAGFOR list but not in this map, so it returns here and its
        // page stays as ConfigurePage left it.
        if (!entryOf.contains(kind)) return;
        Row copy = row;  // at show time only the new-row default is written
        ChoosePagforEntry(entryOf.value(kind), c, copy, state);
        // Written to the real row, not the copy, and only for a new title.
        if (kind == QLatin1String("01") && c.inserting) row["TIPO_DOCUMENTO"] = QStringLiteral("05");
    }
}

// Texts of the choice list, in index order. The last one is a single blank at index 8, which
// ChooseHsbcEntry ignores.
QStringList HsbcEntries() {
    return {"Crédito Conta Corrente", "Crédito Administrativo", "DOC - Documento de Crédito", "Crédito em Conta Poupança",
            "Emissão de Cheque Salário", "Arrecadação de Tributos Federais",
            "Liquidação de Títulos em Carteira de Cobrança no HSBC", "Liquidação de Títulos em Carteira em outros Bancos",
            " "};
}

// Applies a choice from the HSBC list: stores its text and code, switches between the account page
// and the boleto page, and sets the edit states and default columns that belong to the kind.
void ChooseHsbcEntry(int index, const PageContext& c, Row& row, FormState& state) {
    // Covers both no selection (-1) and the blank entry at index 8.
    if (index < 0 || index > 7) return;
    struct Entry {
        const char* code;
        bool boleto;
        const char* caption;
        // These columns matter on the account page only, except defaultBank, which is read for
        // boletos as well.
        bool serviceReadOnly, agencyReadOnly, accountReadOnly, inss, valueEditable, defaultBank;
    };
    static const Entry entries[] = {
        {"01", false, "Crédito em Conta Corrente", false, false, false, false, true, true},
        {"02", false, "Crédito Administrativo", false, false, true, false, true, true},
        {"03", false, "DOC - Documento de Ordem de Crédito", false, false, false, false, true, false},
        {"05", false, "Crédito em Conta Poupança", false, true, false, false, true, true},
        {"07", false, "Emissão de Cheque Salário", false, true, true, false, false, true},
        {"34", false, "Arrecadação de Tributos Federeais", true, true, true, true, false, true},
        {"30", true, "Liquidação de Títulos em Carteira de Cobrança no HSBC", false, false, false, false, false, true},
        {"31", true, "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", false, false, false, false, false, false},
    };
    const Entry& e = entries[index];
    // The stored description is the list's text; the caption in the table is for the page alone
    // and can differ from it.
    row["DESCRICAO_MODALIDADE"] = HsbcEntries().at(index);
    row["MODALIDADE_PAGAMENTO"] = QString::fromLatin1(e.code);
    const QString shown = e.boleto ? QStringLiteral("TabSheet2") : QStringLiteral("TabSheet1");
    state.visible["PageControl3"] = true;
    state.visible["TabSheet1"] = !e.boleto;
    state.visible["TabSheet2"] = e.boleto;
    state.active["PageControl3"] = shown;
    state.caption[shown] = QString::fromUtf8(e.caption);
    const QString code = QString::fromLatin1(e.code);
    if (!e.boleto) {
        state.readOnly["LumbraDBRadioGroup12"] = e.serviceReadOnly;
        for (const char* n : {"DBEdit7", "DBEdit9"}) state.readOnly[n] = e.agencyReadOnly;
        for (const char* n : {"DBEdit8", "DBEdit10"}) state.readOnly[n] = e.accountReadOnly;
        // Only ever releases the edit. An entry with valueEditable false leaves the state it finds
        // instead of locking it.
        if (e.valueEditable) state.readOnly["DBEdit3"] = false;
        for (const char* n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"}) state.visible[n] = e.inss;
        // Only code 34 uses the INSS parameters, so switching to another account-page kind clears
        // what an earlier choice left in the row.
        if (!e.inss) {
            row["CODIGO_PARAMETRO_PAG_INSS"] = QVariant();
            row["ID_PARAMETRO_PAGAMENTO_INSS"] = QVariant();
        }
    }
    // A stored title keeps its account type with code 01, whereas code 05 sets type 2 every time.
    if (code == QLatin1String("01") && c.inserting) row["TIPO_CONTA"] = QStringLiteral("1");
    if (code == QLatin1String("05")) row["TIPO_CONTA"] = QStringLiteral("2");
    if (code == QLatin1String("34")) row["FINALIDADE_DOC"] = QStringLiteral("95");
    if (e.boleto) {
        // Kind 31 is for boletos of other banks, so 399 is removed as payee bank. It is not filled
        // in again below, since this entry has defaultBank false.
        if (code == QLatin1String("31") && number(row, "CODIGO_BANCO_FORNECEDOR") == 399)
            row["CODIGO_BANCO_FORNECEDOR"] = QVariant();
        row["TIPO_CONTA"] = QStringLiteral("1");
        row["FINALIDADE_DOC"] = QStringLiteral("1");
    }
    if (e.defaultBank) {
        // Fills 399 only into an empty column; a bank already chosen stays, and the exit name is
        // set in either case.
        if (IsEmpty(row, "CODIGO_BANCO_FORNECEDOR")) row["CODIGO_BANCO_FORNECEDOR"] = 399;
        state.payeeBankExit = e.boleto ? QStringLiteral("DBEdit13") : QStringLiteral("DBEdit6");
    }
}

// The order has to match kPagforCodes below, because both are read with the same index.
QStringList PagforEntries() {
    return {"Crédito Conta Corrente", "Cheque OP - Ordem Pagamento", "DOC - Documento Ordem de Crédito",
            "Crédito Conta Corrente Real Time", "TED CIP", "TED STR", "Título de Terceiro (Boleto Bancário)",
            "Rastreamento de Titulo (DDA)"};
}

namespace {
// The kind code of each PAGFOR entry, in the list's order.
const char* const kPagforCodes[] = {"01", "02", "03", "05", "07", "08", "31", "30"};
// Counts the codes, not the texts. Since the index goes on to PagforEntries, that list must have
// at least as many entries.
constexpr int kPagforCount = int(std::size(kPagforCodes));
} // namespace

// The reverse lookup, from a stored code to its list text: 07 is at index 4 and gives "TED CIP".
// An unknown code gives an empty string.
QString PagforEntryOf(const QString& code) {
    for (int i = 0; i < kPagforCount; ++i)
        if (code == QLatin1String(kPagforCodes[i])) return PagforEntries().at(i);
    return {};
}

// Applies a choice from the PAGFOR list. The table rows run first, in table order, and the
// settings after them refine the result for single kinds, so they must stay behind the loop.
void ChoosePagforEntry(int index, const PageContext& c, Row& row, FormState& state) {
    if (index < 0 || index >= kPagforCount) return;
    const QString code = QString::fromLatin1(kPagforCodes[index]);
    row["DESCRICAO_MODALIDADE"] = PagforEntries().at(index);
    row["MODALIDADE_PAGAMENTO"] = code;
    // The page, its caption and the new-row defaults are the PAGFOR rows of the page table.
    if (const BankPages* b = PagesOf(237, QString()))
        for (const KindRow& r : b->rows)
            if (r.kinds.contains(code)) applyRow(*b, r, c, row, state);
    const bool doc = code == QLatin1String("03") || code == QLatin1String("07") || code == QLatin1String("08");
    // Written for every kind, so changing from 02 to 01 unlocks the edit again.
    state.readOnly["DBEdit1"] = code == QLatin1String("02") || code == QLatin1String("07") || code == QLatin1String("31");
    // Kinds 01 and 05 share a page and swap two controls on it: 01 shows the radio group, 05 the
    // date and time edit. Each sets both, so the order in which the user tries them does not
    // matter.
    if (code == QLatin1String("01")) {
        row["INSTRUCAO"] = QVariant();
        state.visible["LumbraRadioGroup5"] = true;
        state.visible["LumbraDBDateTimeEdit1"] = false;
    }
    if (code == QLatin1String("05")) {
        state.visible["LumbraRadioGroup5"] = false;
        state.visible["LumbraDBDateTimeEdit1"] = true;
    }
    if (doc) {
        state.enabled["LumbraRadioGroup2"] = true;
        state.enabled["LumbraRadioGroup3"] = true;
        state.enabled["LumbraRadioGroup4"] = true;
        // Of the three transfer kinds, 07 and 08 show this edit and 03 hides it.
        state.visible["LumbraDBDateTimeEdit4"] = code != QLatin1String("03");
        // "D (Mesma Titularidade)" shows the short purpose list, anything else the full one.
        const bool mesma = Text(row, "CAMPO_LIVRE") == QLatin1String("D");
        // Both groups are set from the same value, so exactly one of them is visible.
        state.visible["LumbraRadioGroup3"] = !mesma;
        state.visible["LumbraRadioGroup4"] = mesma;
    }
    if (code == QLatin1String("31") && number(row, "CODIGO_BANCO_FORNECEDOR") > 0) state.payeeBankExit = QStringLiteral("edBanco");
    if (code == QLatin1String("30"))
        state.visible["Panel14"] = !IsEmpty(row, "CODIGO_BANCO_FORNECEDOR") && number(row, "CODIGO_BANCO_FORNECEDOR") != 237;
}

// Brings the account type into its two-digit form when the purpose is left: an empty value, 1 and
// 2 all become 01, and any other value, 01 included, stays as it is.
void LeaveFinalidadeDoc(Row& row) {
    const QString conta = Text(row, "TIPO_CONTA");
    if (conta.isEmpty() || conta == QLatin1String("1") || conta == QLatin1String("2")) row["TIPO_CONTA"] = QStringLiteral("01");
}

// The codes are text because their leading zeros count in the comparison below.
QList<QPair<QString, QString>> CitibankBranches() {
    return {{"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
            {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
            {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
}

// Compares the whole code, so 001 gives "SÃO PAULO" while 1 finds nothing and gives an empty name,
// the same as an empty or unknown code.
QString CitibankBranchName(const QString& codigoFilial) {
    for (const auto& [code, name] : CitibankBranches())
        if (code == codigoFilial) return name;
    return {};
}

} // namespace praxo::modality
