/*
 * Builds the fixed tables that the page rules read. One builder per bank tab fills a BankPages
 * with control names, then with rows that each apply to certain kinds of payment, then with
 * toggles that are tested for every kind. The small helpers tax, page, with and fgtsRow make the
 * rows; a field they leave alone keeps its KindRow default. PagesOf is the way in: its first call
 * builds the whole set, and later calls only pick from it. Nothing here touches a form or an
 * instruction row. Kind codes are plain text and have a meaning only within their own bank.
 */
#include "PageTables.h"

namespace praxo::modality::tables {
namespace {

// A bank's taxPanels is the full set a tax row works on: the panels named by the row are shown and
// the rest of the set hidden. A panel missing from the set is therefore not hidden by a row that
// leaves it out.
const QStringList kTax8 = {"DataExercicio", "ParcelaTributo", "ReceitaTributo", "ValorOutrasEntidades",
                           "IeTributo", "DividaAtivaTributo", "TipoServicoTributo", "FGTS"};
// Built from kTax8 and so must stay below it, because objects of one file are initialised from top
// to bottom. For the same reason PagesOf must not be called from a static initialiser in another
// file, which could run before these lists exist.
const QStringList kTax11 = kTax8 + QStringList{"Honorario", "CodigoPagamento", "NumReferencia"};

// Sets setPanels, so the list given here is the complete selection: with an empty list every tax
// panel of the bank would be hidden. An empty exercicio, as TabReal passes for kind 19, leaves the
// row without a caption for the exercise label.
KindRow tax(QStringList kinds, QString page, Payee payee, QStringList panels, QString exercicio) {
    KindRow r;
    r.kinds = std::move(kinds);
    r.page = std::move(page);
    r.payee = payee;
    r.setPanels = true;
    r.panels = std::move(panels);
    r.exercicio = std::move(exercicio);
    return r;
}

// Leaves setPanels false, so a row made here says nothing about the tax panels. The last parameter
// marks the boleto pages, whose field grid must be rebuilt when the kind is chosen. In the body,
// page is the text parameter and hides the function's own name.
KindRow page(QStringList kinds, QString page, Payee payee, bool grid = false) {
    KindRow r;
    r.kinds = std::move(kinds);
    r.page = std::move(page);
    r.payee = payee;
    r.grid = grid;
    return r;
}

// Takes the row by value and hands the changed copy back, so that a row inside an initialiser list
// can get extra fields without a named variable.
template <typename F>
KindRow with(KindRow r, F&& change) {
    // The change runs after the helper has filled the row, so it may add to those fields or
    // replace them.
    change(r);
    return r;
}

// For the banks where kind 11 is either a plain barcode document or an FGTS payment. The page
// given is the boleto page; the fgts flag lets PAGAMENTO_FGTS decide between it and the tax page.
// TabSantander and TabBradescoCNAB240 write their own row for 11 instead.
KindRow fgtsRow(const QString& boletoPage) {
    KindRow r = page({"11"}, boletoPage, Payee::Name, true);
    r.fgts = true;
    return r;
}

BankPages brasil() {
    // The values follow the member order of BankPages: tab, page control, suffix, sub-pages, the
    // two payee panels, tax panels, rows, toggles. Several neighbours are all strings, so swapping
    // two of them still compiles and only shows up as wrong control names. The last two stay empty
    // here and are filled below.
    BankPages b{"TabBrasil", "pgFormaLancBB", "BB", {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"},
                "pnlFavorecidoBB", "pnlDadosFavorecidoBB", kTax8, {}, {}};
    // Each kind stands in one row. Kind 18, for example, opens TabTributoBB without payee panels,
    // shows DataExercicio, ReceitaTributo and ValorOutrasEntidades, and hides the other five names
    // of kTax8.
    b.rows = {
        page({"01", "02", "03", "04", "05", "10"}, "TabCreditoCCBB", Payee::Both),
        page({"30", "31"}, "TabDupBancariaBB", Payee::Both, true),
        fgtsRow("TabDupBancariaBB"),
        tax({"16"}, "TabTributoBB", Payee::None, {"DataExercicio", "ValorOutrasEntidades"}, "Exercício (DDMMAAAA)"),
        tax({"17"}, "TabTributoBB", Payee::None, {"DataExercicio", "ValorOutrasEntidades"}, "Exercício (MMAAAA)"),
        tax({"18"}, "TabTributoBB", Payee::None, {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades"},
            "Exercício (MMAAAA)"),
        tax({"21"}, "TabTributoBB", Payee::None, {"DataExercicio", "IeTributo"}, "Exercício (MMAAAA) / N° Parcela"),
        tax({"22", "23", "24"}, "TabTributoBB", Payee::None,
            {"DataExercicio", "ParcelaTributo", "ValorOutrasEntidades", "IeTributo", "DividaAtivaTributo"},
            "Exercício (MMAAAA)"),
    };
    // The two closing flags are onlyFor and visibility. With false, false the control is enabled
    // for every kind except those listed: kind 02 turns off the agency and account edits but keeps
    // dbeCodBancoForn on, while kind 10 turns off both. With true, true the FGTS check box is
    // visible for kind 11 alone.
    b.toggles = {
        {{"dbeCodBancoForn"}, {"10"}, false, false},
        {{"dbeAgenciaBB", "dbeDigitoAgenciaBB", "dbeContaBB", "dbeDigitoContaBB"}, {"02", "10"}, false, false},
        {{"rgTipoServicoBB:20"}, {"05"}, false, false},
        {{"rgTipoServicoDupBB"}, {"30", "31"}, false, false},
        {{"pnlTipoServPagBB"}, {"04"}, false, true},
        {{"ckPagFGTSBB"}, {"11"}, true, true},
    };
    return b;
}

BankPages real() {
    const QStringList ref = {"lblNumReferenciaReal", "dbeNumReferenciaReal"};
    // The inner lambda captures by value, so it holds its own copy of the two names and stays
    // valid after this function's locals are gone.
    auto refEnabled = [&](bool on) {
        return [=](KindRow& r) {
            for (const QString& n : ref) r.enable[n] = on;
        };
    };
    BankPages b{"TabReal", "pgFormaLancReal", "Real",
                {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"},
                "pnlFavorecidoReal", "pnlDadosFavorecidoReal", kTax8, {}, {}};
    const QStringList tsv = {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"};
    // Only kinds 16 and 17 decide on the reference number, on for 16 and off for 17. The other tax
    // rows leave both controls out of enable, which means untouched and not disabled. In the same
    // way kinds 20, 41 and 43 need a row of their own because they do not hide the two panels that
    // 01, 02, 03 and 10 hide.
    b.rows = {
        with(page({"01", "02", "03", "10"}, "TabCreditoCCReal", Payee::Both),
             [](KindRow& r) { r.show = {{"pnlDataExercicioReal", false}, {"pnlFGTSReal", false}}; }),
        page({"20", "41", "43"}, "TabCreditoCCReal", Payee::Both),
        fgtsRow("TabDupBancariaReal"),
        with(tax({"16"}, "TabTributoReal", Payee::None, tsv, "Exercício (\"DDMMAAAA\")"), refEnabled(true)),
        with(tax({"17"}, "TabTributoReal", Payee::None, tsv, "Exercício (\"MMAAAA\")"), refEnabled(false)),
        tax({"18"}, "TabTributoReal", Payee::None,
            {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"}, "Exercício (\"DDMMAAAA\")"),
        tax({"19"}, "TabTributoReal", Payee::None, {"TipoServicoTributo"}, {}),
        tax({"22", "23", "24"}, "TabTributoReal", Payee::None,
            {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "TipoServicoTributo"},
            "Exercício (\"MMAAAA\")"),
        page({"25", "26", "27"}, "TabIpvaReal", Payee::None),
        page({"30", "31"}, "TabDupBancariaReal", Payee::Both, true),
    };
    // Bank and account are switched separately: kind 01 turns off the payee bank and its search
    // but keeps the account edits, while 02 and 10 do the reverse.
    b.toggles = {
        {{"pnlParcelaIpvaReal"}, {"27"}, false, true},
        {{"dbeCodBancoFornReal", "psqBancoReal1"}, {"01"}, false, false},
        {{"dbeContaReal", "dbeDigitoContaReal"}, {"02", "10"}, false, false},
        {{"rgTipoServicoDupReal"}, {"30", "31"}, false, false},
        {{"ckPagFGTSReal"}, {"11"}, true, true},
    };
    return b;
}

BankPages unibanco() {
    // TipoDocumentoTrib joins this bank's set so that the rows for 05 and 06, which do not name
    // it, hide it again after 07 has shown it.
    BankPages b{"TabUnibanco", "pgFormaLancUnb", "Unb", {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"},
                "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", kTax8 + QStringList{"TipoDocumentoTrib"}, {}, {}};
    // Assigns the whole enable map instead of adding to it. That loses nothing here because tax
    // leaves the map empty.
    auto ref = [](bool on) {
        return [=](KindRow& r) { r.enable = {{"lblNumReferenciaUnb", on}, {"dbeNumReferenciaUnb", on}}; };
    };
    // Here 05, 06 and 07 are tax kinds, while 05 is a credit kind on TabBrasil and TabItau. Never
    // carry a row from one bank to another by its code alone.
    b.rows = {
        page({"01", "02", "03", "04"}, "TabCreditoCCUnb", Payee::Both),
        page({"30", "31"}, "TabDupBancariaUnb", Payee::Both, true),
        with(tax({"05"}, "TabTributoUnb", Payee::Name,
                 {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"}, "Exercício (AAAAMMDD)"),
             ref(false)),
        with(tax({"06"}, "TabTributoUnb", Payee::Name, {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"},
                 "Exercício (AAAAMMDD)"),
             ref(true)),
        with(tax({"07"}, "TabTributoUnb", Payee::Name,
                 {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo", "TipoDocumentoTrib"}, "Exercício (AAAAMM)"),
             ref(true)),
    };
    // An item name such as rgTipoServicoUnb:7 switches one choice of the group and leaves the
    // group itself alone. Kinds 01 and 02 get choices 1 to 4 and kind 04 gets 7 and 8; for kind 03
    // all six are disabled.
    b.toggles = {
        {{"psqCodPagGPSUnb"}, {"07"}, true, true},
        {{"rgCamaraCompensacaoUnb:8"}, {"01"}, true, false},
        {{"rgTipoServicoUnb:1", "rgTipoServicoUnb:2", "rgTipoServicoUnb:3", "rgTipoServicoUnb:4"}, {"01", "02"}, true, false},
        {{"rgTipoServicoUnb:7", "rgTipoServicoUnb:8"}, {"04", ""}, true, false},
    };
    return b;
}

BankPages citibank() {
    BankPages b{"TabCitibank", "pgFormaLancCtb", "Ctb", {"TabCreditoCCCtb", "TabDupBancariaCtb"},
                "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", {}, {}, {}};
    // This bank's kinds have three digits and are compared as text, so the leading zero counts:
    // "71" would match no row. It has no tax page, hence the empty panel set above.
    b.rows = {
        page({"071", "072", "073", "083"}, "TabCreditoCCCtb", Payee::Both),
        page({"081"}, "TabDupBancariaCtb", Payee::Both, true),
    };
    b.toggles = {{{"pnlFilialCCCtb"}, {"073"}, true, true}};
    return b;
}

BankPages itau() {
    BankPages b{"TabItau", "pgFormaLancItau", "Itau",
                {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"},
                "pnlFavorecidoItau", "pnlDadosFavorecidoItau", kTax11, {}, {}};
    // A PIX payment goes either by key or by QR code, so one flag drives both sides: true opens
    // the key kind and the key and closes the QR memo, false does the opposite. Both forms put 20
    // into FINALIDADE_DOC at every change of kind, not only on a new row.
    auto pix = [](bool key) {
        return [=](KindRow& r) {
            r.enable = {{"cxTipoChave", key}, {"memoChave", key}, {"memoQRCode", !key}};
            r.writes = {{"FINALIDADE_DOC", "20"}};
        };
    };
    const QStringList tsv = {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"};
    // The two boleto rows differ only in pnlPagadorItau. Each must set it, one to false and one to
    // true, or the panel would keep the state of the kind chosen before. The PIX rows leave the
    // payee panels as they are.
    b.rows = {
        page({"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, "TabCreditoCCItau", Payee::Both),
        with(page({"13", "19", "28"}, "TabDupBancariaItau", Payee::Both, true),
             [](KindRow& r) { r.show = {{"pnlPagadorItau", false}}; }),
        with(page({"30", "31"}, "TabDupBancariaItau", Payee::Both, true),
             [](KindRow& r) { r.show = {{"pnlPagadorItau", true}}; }),
        tax({"16"}, "TabTributoItau", Payee::Name,
            {"DataExercicio", "ValorOutrasEntidades", "CodigoPagamento", "TipoServicoTributo", "NumReferencia"},
            "Exercício (DDMMAAAA)"),
        tax({"17"}, "TabTributoItau", Payee::Name, tsv, "Exercício (MMAAAA)"),
        tax({"18"}, "TabTributoItau", Payee::Name,
            {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"}, "Exercício (DDMMAAAA)"),
        tax({"22"}, "TabTributoItau", Payee::Name,
            {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "Honorario", "TipoServicoTributo"},
            "Exercício (MMAAAA)"),
        page({"25", "27"}, "TabIpvaItau", Payee::Name),
        with(page({"45"}, "tbPIX", Payee::Unchanged), pix(true)),
        with(page({"47"}, "tbPIX", Payee::Unchanged), pix(false)),
    };
    // The credit kinds that several toggles share; a toggle adds its own extras. For kind 05 this
    // leaves service types 10, 20, 40 and 80 enabled, while 15, 22, 30, 50 and 60 are disabled.
    const QStringList c10 = {"01", "02", "03", "10", "41"};
    b.toggles = {
        {{"dbeAgenciaItau", "dbeDigitoAgenciaItau", "dbeContaItau", "dbeDigitoContaItau", "lblAgenciaItau",
          "lblDigitoAgenciaItau", "lblContaItau", "lblDigitoContaItau"},
         {"02", "10"}, false, false},
        {{"rgTipoServicoItau:10", "rgTipoServicoItau:40"}, c10 + QStringList{"05"}, true, false},
        {{"rgTipoServicoItau:15", "rgTipoServicoItau:50", "rgTipoServicoItau:60"}, c10, true, false},
        {{"rgTipoServicoItau:20", "rgTipoServicoItau:80"},
         {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}, true, false},
        {{"rgTipoServicoItau:22"}, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}, true, false},
        {{"rgTipoServicoItau:30"}, c10 + QStringList{"60"}, true, false},
        {{"rgTipoServicoDupItau:20", "rgTipoServicoDupItau:98"}, {"13", "30", "31"}, true, false},
        {{"rgTipoServicoDupItau:22"}, {"19", "28"}, true, false},
    };
    return b;
}

BankPages santander() {
    BankPages b{"TabSantander", "pgFormaLancSantander", "Santander",
                {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
                 "TabContasTributosComCodigoBarrasSantander"},
                "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", kTax8, {}, {}};
    // The fgts argument has three states: true or false sets the panel, and nullopt, used for
    // kinds 20 and 35, leaves it out of show so that it stays as it is. contaCamara moves the
    // account-type and clearing panels together, and only kind 03 shows them.
    auto credit = [](QStringList kinds, std::optional<bool> fgts, bool contaCamara) {
        KindRow r = page(std::move(kinds), "TabCreditoCCSantander", Payee::Both);
        r.captionKind = Caption::ListText;
        if (fgts) r.show["pnlFGTSSantander"] = *fgts;
        r.show["pnlTipoContaSantander"] = contaCamara;
        r.show["pnlCamaraCompensacaoSantander"] = contaCamara;
        r.show["pnlTipoServicoSantander"] = true;
        return r;
    };
    // Follows the same three-state idea for the reference number: kind 16 enables it, 17 disables
    // it, and the rows passing nullopt do not touch it.
    auto taxRow = [](QStringList kinds, QStringList panels, QString exercicio, std::optional<bool> ref) {
        KindRow r = tax(std::move(kinds), "TabTributoSantander", Payee::None, std::move(panels), std::move(exercicio));
        r.captionKind = Caption::TaxListText;
        if (ref) r.enable = {{"lblNumReferenciaSantander", *ref}, {"dbeNumReferenciaSantander", *ref}};
        return r;
    };
    const QStringList tsv = {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"};
    b.rows = {
        credit({"01", "05", "10"}, false, false),
        credit({"03"}, false, true),
        credit({"20", "35"}, std::nullopt, false),
        with(page({"11"}, "TabContasTributosComCodigoBarrasSantander", Payee::Both, true),
             [](KindRow& r) {
                 r.captionKind = Caption::ListText;
                 r.taxLayout = "B";
                 // Written at every change of kind, so picking 11 replaces a purpose that the row
                 // already holds.
                 r.writes = {{"FINALIDADE_DOC", "98"}};
             }),
        taxRow({"16"}, tsv, "Exercício (\"DDMMAAAA\")", true),
        taxRow({"17"}, tsv, "Exercício (\"MMAAAA\")", false),
        taxRow({"18"}, {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"},
               "Exercício (\"DDMMAAAA\")", std::nullopt),
        taxRow({"22", "23", "24"},
               {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "TipoServicoTributo"},
               "Exercício (\"MMAAAA\")", std::nullopt),
        with(page({"25", "26", "27"}, "TabIpvaSantander", Payee::None),
             [](KindRow& r) { r.captionKind = Caption::TaxListText; }),
        with(page({"30", "31"}, "TabDupBancariaSantander", Payee::Both, true),
             [](KindRow& r) { r.captionKind = Caption::ListText; }),
    };
    // Tested for every kind, so the panel goes away by itself when another kind is chosen. Kind 35
    // shares its row with 20 but is not in this list, so it hides the panel.
    b.toggles = {{{"pnlObservacao"}, {"01", "03", "05", "10", "20"}, true, true}};
    return b;
}

BankPages bradescoCnab240() {
    // The sub-page name TabIpvaBradeco appears here and again in the row for 25 and 27. Both must
    // keep exactly this spelling and match the form's objectName, as the names are only ever
    // compared as text.
    BankPages b{"TabBradescoCNAB240", "pgFormaLancBradesco", "Bradesco",
                {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
                 "TabContasTributosComCodigoBarras", "TabPix"},
                "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", kTax11, {}, {}};
    // Works like the pair on TabItau, but this bank's purpose code is 01, so the two helpers
    // cannot be merged as they stand.
    auto pix = [](bool key) {
        return [=](KindRow& r) {
            r.enable = {{"cxDBRG_tipo_chave_pix", key}, {"DBM_chave_pix", key}, {"DBM_pix_qrcode", !key}};
            r.writes = {{"FINALIDADE_DOC", "01"}};
        };
    };
    const QStringList tsv = {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"};
    b.rows = {
        page({"01", "02", "03", "04", "05", "10", "41", "43"}, "TabCreditoCCBradesco", Payee::Both),
        with(page({"11"}, "TabContasTributosComCodigoBarras", Payee::Both), [](KindRow& r) { r.taxLayout = "B"; }),
        page({"19", "30", "31"}, "TabDupBancariaBradesco", Payee::Both, true),
        tax({"16"}, "TabTributoBradesco", Payee::Name,
            {"DataExercicio", "ValorOutrasEntidades", "CodigoPagamento", "TipoServicoTributo", "NumReferencia"},
            "Exercício (DDMMAAAA)"),
        tax({"17"}, "TabTributoBradesco", Payee::Name, tsv, "Exercício (MMAAAA)"),
        tax({"18"}, "TabTributoBradesco", Payee::Name,
            {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"}, "Exercício (DDMMAAAA)"),
        tax({"22"}, "TabTributoBradesco", Payee::Name,
            {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "Honorario", "TipoServicoTributo"},
            "Exercício (MMAAAA)"),
        page({"25", "27"}, "TabIpvaBradeco", Payee::Name),
        with(page({"45"}, "TabPix", Payee::Unchanged), pix(true)),
        with(page({"47"}, "TabPix", Payee::Unchanged), pix(false)),
    };
    const QStringList c10 = {"01", "02", "03", "10", "41"};
    // The choice values carry a leading zero that belongs to the item name. Kind 43 shows how the
    // lists combine: of the nine service types only 03 and 09 stay enabled.
    b.toggles = {
        {{"dbeAgenciaBradesco", "dbeDigitoAgenciaBradesco", "dbeContaBradesco", "dbeDigitoContaBradesco",
          "lblAgenciaBradesco", "lblDigitoAgenciaBradesco", "lblContaBradesco", "lblDigitoContaBradesco"},
         {"02", "10"}, false, false},
        {{"rgTipoServicoBradesco:01", "rgTipoServicoBradesco:06"}, c10 + QStringList{"05"}, true, false},
        {{"rgTipoServicoBradesco:02", "rgTipoServicoBradesco:07", "rgTipoServicoBradesco:08"}, c10, true, false},
        {{"rgTipoServicoBradesco:03"}, c10 + QStringList{"05", "30", "31", "43"}, true, false},
        {{"rgTipoServicoBradesco:04"}, {"16", "17", "18", "19", "21", "22", "25", "27"}, true, false},
        {{"rgTipoServicoBradesco:05"}, c10 + QStringList{"04"}, true, false},
        {{"rgTipoServicoBradesco:09"}, c10 + QStringList{"05", "06", "30", "31", "43"}, true, false},
        {{"rgTipoServicoDupBradesco:20"}, {"30", "31"}, true, false},
        {{"rgTipoServicoDupBradesco:98"}, {"13", "30", "31"}, true, false},
        {{"rgTipoServicoDupBradesco:22"}, {"19", "28"}, true, false},
    };
    return b;
}

// This tab has no suffix, payee panels, tax panels or toggles, so its rows only choose a sub-page
// and its caption and set defaults.
BankPages pagfor() {
    BankPages b{"TabBradesco", "PageControl2", "",
                {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"}, {}, {}, {}, {}, {}};
    // Several kinds share a sub-page here: 01 and 05 use TabSheet_cc, and 03, 07 and 08 use
    // TabSheet_doc. Each of those rows must therefore bring its own caption, or the previous
    // kind's title would remain.
    auto captioned = [](QStringList kinds, QString p, QString caption) {
        KindRow r = page(std::move(kinds), std::move(p), Payee::Unchanged);
        r.caption = std::move(caption);
        return r;
    };
    // The defaults use writesOnInsert, so opening a stored instruction keeps its own
    // TIPO_DOCUMENTO or CAMPO_LIVRE; only a new row gets 05 for kind 01 or C for kind 07.
    b.rows = {
        with(captioned({"01"}, "TabSheet_cc", "Crédito em Conta Corrente"),
             [](KindRow& r) { r.writesOnInsert = {{"TIPO_DOCUMENTO", "05"}}; }),
        page({"02"}, "TabSheet_ChequeOp", Payee::Unchanged),
        captioned({"03"}, "TabSheet_doc", "DOC - Documento de Ordem de Crédito"),
        captioned({"05"}, "TabSheet_cc", "Crédito em Conta Corrente Real Time"),
        with(captioned({"07"}, "TabSheet_doc", "TED CIP"), [](KindRow& r) { r.writesOnInsert = {{"CAMPO_LIVRE", "C"}}; }),
        captioned({"08"}, "TabSheet_doc", "TED STR"),
        captioned({"30"}, "TabDDA", "Rastreamento de Titulos (DDA)"),
        page({"31"}, "TabSheet_terceiro", Payee::Unchanged),
    };
    return b;
}

} // namespace

const BankPages* PagesOf(int bank, const QString& leiautePagfor) {
    // Function-local statics are built once, on the first call, and last until the program ends.
    // The returned pointers therefore stay valid and need no release, and two calls for the same
    // tab give the same address.
    static const BankPages kBrasil = brasil(), kReal = real(), kUnb = unibanco(), kCtb = citibank(), kItau = itau(),
                           kSantander = santander(), kCnab240 = bradescoCnab240(), kPagfor = pagfor();
    switch (bank) {
    case 1: return &kBrasil;
    case 33: return &kSantander;
    // Bank 237 has two tabs, and the layout text decides. The comparison is exact: "CNAB240"
    // without the blank, or an empty layout, gives the PAGFOR tab.
    case 237: return leiautePagfor == QLatin1String("CNAB 240") ? &kCnab240 : &kPagfor;
    case 341: return &kItau;
    case 356: return &kReal;
    case 409: return &kUnb;
    case 745: return &kCtb;
    // A bank without tables gives a null pointer, which callers must test before use.
    default: return nullptr;
    }
}

} // namespace praxo::modality::tables
