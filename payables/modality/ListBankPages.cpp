/*
 * Decides which sub-page of a bank's tab is shown for the payment kind in the row, and which
 * controls on it are enabled, visible or captioned. One table describes the four banks; the kind
 * code is looked up in the bank's groups, and the role of the group found selects the rules that
 * follow. Results go into the form state, while clearing codes and a few defaults are written
 * straight into the row. Everything is hidden before the lookup, so a kind without a group leaves
 * no sub-page open.
 */
#include "ListBankPages.h"

namespace praxo::modality {
namespace {

// "The code is one of" a list: the code occurs in the list's text; an empty one never does.
bool oneOf(const QString& code, const char* list) { return !code.isEmpty() && QString::fromLatin1(list).contains(code); }

// Codes are matched as plain text inside the list, so they must be complete: a bare 1 would be
// found in "01, 03". Groups are tried in table order and the first match wins.
struct Group {
    const char* codes;   // the list's text
    const char* page;
    const char* role;    // "credit", "boleto", "tax", "contas", "pix"
};

// Every page named in groups must also appear in pages, since that list is what gets hidden before
// a new choice. A page left out would stay visible after the kind changes.
struct ListBank {
    int bank;
    const char* pageControl;
    const char* payeePanel;
    const char* clearing;   // the clearing choice
    std::vector<Group> groups;
    QStringList pages;
};

// The table is built once and lives until the program ends, so the returned pointer may be kept.
// Other banks give null, which callers use to tell that these rules do not apply.
const ListBank* listBankOf(int bank) {
    static const ListBank banks[] = {
        {756, "PgCSicoob", "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28",
         {{"01, 03, 05, 41, 43", "TbSCreditoCCSicoob", "credit"}, {"30, 31", "TbSDupBancariaSicoob", "boleto"},
          {"16, 17, 18", "TbSTributoSicoob", "tax"}, {"11", "TbSContasTributosComCodigoBarrasSicoob", "contas"}},
         {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob"}},
        {637, "pgcSofisaTipoDocumentos", "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao",
         {{"01, 03, 04, 05, 41, 43, 44, 50, 70", "tabSofisaContaCorrente", "credit"}, {"30, 31", "tabSofisaTT", "boleto"},
          {"16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "tabSofisaTributo", "tax"},
          {"45, 47", "tabSofisaPIX", "pix"}, {"11", "tabSofisaContasTributosComCodigoBarras", "contas"}},
         {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX"}},
        {41, "pgcBanrisulTipoDocumentos", "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao",
         {{"01, 03, 05, 10, 41, 43, 45", "tabBanrisulContaCorrente", "credit"}, {"20, 30, 31", "tabBanrisulTT", "boleto"},
          {"16, 17, 18", "tabBanrisulTributo", "tax"}, {"11", "tabBanrisulContasTributosComCodigoBarras", "contas"}},
         {"tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"}},
        {422, "pgcSafraTipoDocumentos", "PnlSafraFavorecido", "rgpSafraCamaraCompensacao",
         {{"CC, DOC, TED, CHQ", "tabSafraContaCorrente", "credit"}, {"CAB, COB", "tabSafraTitulo", "boleto"}},
         {"tabSafraContaCorrente", "tabSafraTitulo"}},
    };
    for (const ListBank& b : banks)
        if (b.bank == bank) return &b;
    return nullptr;
}

void set(Row& row, const char* column, const char* value) { row[QString::fromLatin1(column)] = QString::fromLatin1(value); }

} // namespace

// The sub-pages come in the table's page order, which can differ from the order of the groups.
// pageControl may be null, and it is left unchanged for a bank outside the table.
QStringList ListBankSubpages(int bank, QString* pageControl) {
    const ListBank* b = listBankOf(bank);
    if (!b) return {};
    if (pageControl) *pageControl = QString::fromLatin1(b->pageControl);
    return b->pages;
}

// Returns whether the bank belongs to this table, not whether a page was found: an empty kind at
// Sicoob gives true with all its sub-pages hidden.
bool ShowListBankPage(int bank, const PageContext& c, Row& row, FormState& state) {
    const ListBank* b = listBankOf(bank);
    if (!b) return false;
    const QString code = Text(row, "MODALIDADE_PAGAMENTO");
    const QString clearing = QString::fromLatin1(b->clearing);
    state.visible[b->pageControl] = false;
    for (const QString& p : b->pages) state.visible[p] = false;
    state.visible[b->payeePanel] = true;
    // Runs before the group lookup, so on a new row the old clearing code and PIX key kind go even
    // when the kind has no page. The branches below write the code again where the kind fixes one.
    if ((bank == 41 || bank == 422) && c.inserting) {
        row["CODIGO_COMPENSACAO"] = QVariant();
        row["TIPO_CHAVE"] = QVariant();
    }
    const Group* group = nullptr;
    for (const Group& g : b->groups)
        if (oneOf(code, g.codes)) {
            group = &g;
            break;
        }
    if (!group) return true;
    const QString page = QString::fromLatin1(group->page);
    const QString role = QString::fromLatin1(group->role);
    state.visible[b->pageControl] = true;
    state.visible[page] = true;
    state.active[b->pageControl] = page;
    const bool edited = true;  // the form edits a row in insert or edit state
    if (role == QLatin1String("boleto")) {
        state.gridRefresh = true;
        // Safra boletos receive these two values only where the row has none, whereas its credit
        // kinds overwrite both.
        if (bank == 422) {
            state.caption[page] = QStringLiteral("Liquidação de cobrança");
            if (IsEmpty(row, "TIPO_DOCUMENTO")) set(row, "TIPO_DOCUMENTO", "OUT");
            if (IsEmpty(row, "INDICATIVO_FORMA_PAGAMENTO")) set(row, "INDICATIVO_FORMA_PAGAMENTO", "01");
        }
    } else if (role == QLatin1String("contas")) {
        state.taxLayout = QStringLiteral("B");
    } else if (role == QLatin1String("tax")) {
        // The label name ends in the bank number: kind 17 at bank 637 sets lblExercicio637 to the
        // MMAAAA caption, while 16 or 18 would set the DDMMAAAA one.
        const bool darf = code == QLatin1String("16") || code == QLatin1String("18");
        state.caption[QStringLiteral("lblExercicio") + QString::number(bank)] =
            darf ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)");
        // Takes back the visibility given to the payee panel before the lookup.
        state.visible[b->payeePanel] = false;
    } else if (role == QLatin1String("pix")) {
        // The key fields and the QR code field exclude each other: 45 opens the key and its kind,
        // 47 opens the QR code.
        const bool key = code == QLatin1String("45");
        state.enabled["ckb_Sofisa_tipo_chave_pix"] = key;
        state.enabled["edt_Sofisa_chave_pix"] = key;
        state.enabled["edt_sofisa_pix_qrcode"] = !key;
        set(row, "FINALIDADE_DOC", "01");
    } else if (bank == 41) {
        // Banrisul's credit page: the clearing choice for 01 and 10, DOC for 03 and 05, TED
        // for 41 and 43, PIX for 45.
        state.enabled[clearing] = code == QLatin1String("01") || code == QLatin1String("10");
        // Kind 45 sits in the credit group at Banrisul, so its PIX controls share the account page
        // and are switched here, not in the pix branch.
        state.enabled["pnlBanrisulPix"] = code == QLatin1String("45");
        state.enabled["ckb_Banrisul_tipo_chave_pix"] = code == QLatin1String("45");
        state.enabled["ckb_Banrisul_tipo_conta_pix"] = code == QLatin1String("45");
        state.readOnly["edt_Banrisul_chave_pix"] = code != QLatin1String("45");
        if (edited) {
            // These codes are written on new and edited rows alike. Kinds 01 and 10 get none, so
            // an edited row keeps its stored code and a new one stays empty until a choice is
            // made.
            if (code == QLatin1String("03") || code == QLatin1String("05")) set(row, "CODIGO_COMPENSACAO", "700");
            if (code == QLatin1String("41") || code == QLatin1String("43")) set(row, "CODIGO_COMPENSACAO", "018");
            if (code == QLatin1String("45")) set(row, "CODIGO_COMPENSACAO", "009");
        }
    } else if (bank == 422) {
        // A cheque hides the clearing panel and writes no code: a new row stays at null and an
        // edited one keeps what it had.
        const bool cheque = code == QLatin1String("CHQ");
        state.visible["pnlSafraCamaraCompensacao"] = !cheque;
        state.caption[page] = cheque ? QStringLiteral("Cheque Administrativo") : QStringLiteral("DOC / TED / Crédito em Conta");
        if (!cheque) {
            set(row, "CODIGO_COMPENSACAO", code == QLatin1String("DOC") ? "01" : code == QLatin1String("TED") ? "02" : "03");
            // The code follows from the kind (DOC 01, TED 02, CC 03), so the user cannot change
            // it.
            state.enabled[clearing] = false;
        }
        set(row, "TIPO_DOCUMENTO", "OUT");
        set(row, "INDICATIVO_FORMA_PAGAMENTO", "01");
    } else {
        // Sicoob and Sofisa: DOC for 03, TED for the rest of the disabling group, in edit state
        // only (a new row gets it from the field rule); the others clear it.
        const char* disabling = bank == 756 ? "03, 41, 43" : "03, 41, 43, 44";
        // Sofisa's 44 counts as fixed and stores 018 on an edited row; 01 and 05 are open at both
        // banks.
        const bool fixed = oneOf(code, disabling);
        state.enabled[clearing] = !fixed;
        if (fixed) {
            if (!c.inserting) set(row, "CODIGO_COMPENSACAO", code == QLatin1String("03") ? "700" : "018");
        } else {
            // This also happens on an edited row, so showing the page again for an open kind drops
            // a clearing code stored earlier.
            row["CODIGO_COMPENSACAO"] = QVariant();
        }
    }
    // Only credit pages with a payee bank above 0 name an edit here. Text that is not a number
    // converts to 0 and is treated like a missing bank.
    if (role == QLatin1String("credit") && !IsEmpty(row, "CODIGO_BANCO_FORNECEDOR") && row.value("CODIGO_BANCO_FORNECEDOR").toInt() > 0)
        state.payeeBankExit = bank == 756 ? QStringLiteral("DBEdit156")
                              : bank == 637 ? QStringLiteral("edtSofisaBancoFornecedor")
                              : bank == 41  ? QStringLiteral("edtBanrisulBancoFornecedor")
                                            : QStringLiteral("edtSafraBancoFornecedor");
    return true;
}

} // namespace praxo::modality
