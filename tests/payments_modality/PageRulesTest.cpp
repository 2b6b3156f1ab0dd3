// The bank pages by kind of payment: every kind row of the page tables gives its sub-page,
// payee panels, tax panels and values; the HSBC and Bradesco PAGFOR lists; the small rules.
#include "payables/modality/PageRules.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Layout text that splits bank 237 in two. With it the CNAB 240 page set applies; in namesOf any
// other text, including an empty one, falls through to the PAGFOR sheets.
const QString kCnab = QStringLiteral("CNAB 240");
// Expected state of the two payee panels. Both wants the name panel and the data panel visible,
// NameOnly hides the data panel, and None hides both. Unchanged skips the two checks, so such a
// row asserts nothing about these panels.
enum Payee { Unchanged, Both, NameOnly, None };

// One expectation shared by several kinds of payment: the test runs ConfigurePage once for each
// entry of kinds and applies the same checks. The fields are filled by position in the table, so a
// new field belongs at the end with a default, or every row must change.
struct Case {
    int bank;
    QString leiaute;
    QStringList kinds;
    QString page;                 // the one visible sub-page
    Payee payee;
    // Compared only when page begins with TabTributo. On other pages an empty list asserts nothing
    // about the tax panels.
    QStringList panels;           // tax panels shown (short names); others of the bank hidden
    // An empty text means the caption is not checked, not that it must be empty. The row for kind
    // 19 of bank 356 relies on this, since it lists no DataExercicio panel.
    QString exercicio;
    // Checked on every row, so leaving it out is an expectation too: the kind must not ask for a
    // grid refresh.
    bool grid = false;
};

const QStringList kTax = {"DataExercicio", "ParcelaTributo", "ReceitaTributo", "ValorOutrasEntidades",
                          "IeTributo", "DividaAtivaTributo", "TipoServicoTributo", "FGTS"};
// Must stay below kTax. Objects at namespace scope in one source file are initialised in the order
// they are defined, so placed above it this list would be built from an unconstructed one. The
// result has 8 + 3 = 11 names.
const QStringList kTax11 = kTax + QStringList{"Honorario", "CodigoPagamento", "NumReferencia"};

// Control names of one bank as the form spells them. suffix completes the short tax names and the
// caption label; the other names are used whole, except those in tax, which are short.
struct BankNames {
    QString suffix, payeeName, payeeDoc;
    QStringList subpages, tax;
};

// Gives the names the table test checks for a bank. subpages must hold every page the table
// expects for that bank, because only pages listed here are looked at: a page missing here is
// never verified, neither as visible nor as hidden.
BankNames namesOf(int bank, const QString& leiaute) {
    switch (bank) {
    case 1: return {"BB", "pnlFavorecidoBB", "pnlDadosFavorecidoBB", {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"}, kTax};
    case 356:
        return {"Real", "pnlFavorecidoReal", "pnlDadosFavorecidoReal",
                {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"}, kTax};
    case 409:
        // Bank 409 has one tax panel beyond the common eight. Listing it here makes kinds 05 and
        // 06 prove it hidden and kind 07 prove it shown.
        return {"Unb", "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"},
                kTax + QStringList{"TipoDocumentoTrib"}};
    // The tax list can be empty because no row of bank 745 expects a TabTributo page, so the panel
    // loop never runs for it.
    case 745: return {"Ctb", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", {"TabCreditoCCCtb", "TabDupBancariaCtb"}, {}};
    case 341:
        return {"Itau", "pnlFavorecidoItau", "pnlDadosFavorecidoItau",
                {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"}, kTax11};
    case 33:
        return {"Santander", "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander",
                {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
                 "TabContasTributosComCodigoBarrasSantander"},
                kTax};
    case 237:
        // The only bank here whose names depend on the layout. Names are compared as text with the
        // case table, so TabIpvaBradeco has to be spelled the same way in both places.
        if (leiaute == kCnab)
            return {"Bradesco", "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
                    {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
                     "TabContasTributosComCodigoBarras", "TabPix"},
                    kTax11};
        // PAGFOR leaves the suffix and payee names empty. That works only while its table rows use
        // Unchanged and give no exercicio text; any other value would look up a control with an
        // empty or incomplete name.
        return {"", "", "", {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"}, {}};
    }
    // A bank without a case gets empty names, and the sub-page loop then runs zero times. Add the
    // bank here before adding its rows to the table, or its page would go unchecked.
    return {};
}

// Runs each kind through ConfigurePage on a fresh row and form, then compares visibility, caption
// and refresh flag with its table row. Kind 11 of banks 1 and 356 is not in the table, because
// with FGTS it shows two sub-pages at once and the table allows one; the next test covers it.
TEST(PageRules, EveryKindRowOfEveryBank) {
    const QString dd = QStringLiteral("Exercício (DDMMAAAA)"), mm = QStringLiteral("Exercício (MMAAAA)");
    // Same captions with the date mask in quotes, as banks 356 and 33 show it. The texts are
    // compared exactly, so the two pairs are not interchangeable.
    const QString rdd = QStringLiteral("Exercício (\"DDMMAAAA\")"), rmm = QStringLiteral("Exercício (\"MMAAAA\")");
    // Panel sets that several banks share. Their order is free, since the test only asks whether a
    // name is contained. Changing one of them changes the expectation of every row that uses it.
    const QStringList dv = {"DataExercicio", "ValorOutrasEntidades"};
    const QStringList dvt = {"DataExercicio", "ValorOutrasEntidades", "TipoServicoTributo"};
    const QStringList drvt = {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades", "TipoServicoTributo"};
    const QStringList pidt = {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "TipoServicoTributo"};
    // Example of reading a row: bank 1, kind 21 expects TabTributoBB as the only visible sub-page,
    // both payee panels hidden, pnlDataExercicioBB and pnlIeTributoBB shown, and the other six tax
    // panels hidden.
    const Case cases[] = {
        // Banco do Brasil
        {1, {}, {"01", "02", "03", "04", "05", "10"}, "TabCreditoCCBB", Both, {}, {}},
        {1, {}, {"30", "31"}, "TabDupBancariaBB", Both, {}, {}, true},
        {1, {}, {"16"}, "TabTributoBB", None, dv, dd},
        {1, {}, {"17"}, "TabTributoBB", None, dv, mm},
        {1, {}, {"18"}, "TabTributoBB", None, {"DataExercicio", "ReceitaTributo", "ValorOutrasEntidades"}, mm},
        {1, {}, {"21"}, "TabTributoBB", None, {"DataExercicio", "IeTributo"}, QStringLiteral("Exercício (MMAAAA) / N° Parcela")},
        {1, {}, {"22", "23", "24"}, "TabTributoBB", None,
         {"DataExercicio", "ParcelaTributo", "ValorOutrasEntidades", "IeTributo", "DividaAtivaTributo"}, mm},
        // Banco Real
        {356, {}, {"01", "02", "03", "10", "20", "41", "43"}, "TabCreditoCCReal", Both, {}, {}},
        {356, {}, {"16"}, "TabTributoReal", None, dvt, rdd},
        {356, {}, {"17"}, "TabTributoReal", None, dvt, rmm},
        {356, {}, {"18"}, "TabTributoReal", None, drvt, rdd},
        {356, {}, {"19"}, "TabTributoReal", None, {"TipoServicoTributo"}, {}},
        {356, {}, {"22", "23", "24"}, "TabTributoReal", None, pidt, rmm},
        {356, {}, {"25", "26", "27"}, "TabIpvaReal", None, {}, {}},
        {356, {}, {"30", "31"}, "TabDupBancariaReal", Both, {}, {}, true},
        // Unibanco
        {409, {}, {"01", "02", "03", "04"}, "TabCreditoCCUnb", Both, {}, {}},
        {409, {}, {"30", "31"}, "TabDupBancariaUnb", Both, {}, {}, true},
        {409, {}, {"05"}, "TabTributoUnb", NameOnly, drvt, QStringLiteral("Exercício (AAAAMMDD)")},
        {409, {}, {"06"}, "TabTributoUnb", NameOnly, dvt, QStringLiteral("Exercício (AAAAMMDD)")},
        {409, {}, {"07"}, "TabTributoUnb", NameOnly, dvt + QStringList{"TipoDocumentoTrib"}, QStringLiteral("Exercício (AAAAMM)")},
        // Citibank
        {745, {}, {"071", "072", "073", "083"}, "TabCreditoCCCtb", Both, {}, {}},
        {745, {}, {"081"}, "TabDupBancariaCtb", Both, {}, {}, true},
        // Itaú
        {341, {}, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, "TabCreditoCCItau", Both, {}, {}},
        {341, {}, {"13", "19", "28", "30", "31"}, "TabDupBancariaItau", Both, {}, {}, true},
        {341, {}, {"16"}, "TabTributoItau", NameOnly,
         {"DataExercicio", "ValorOutrasEntidades", "CodigoPagamento", "TipoServicoTributo", "NumReferencia"}, dd},
        {341, {}, {"17"}, "TabTributoItau", NameOnly, dvt, mm},
        {341, {}, {"18"}, "TabTributoItau", NameOnly, drvt, dd},
        {341, {}, {"22"}, "TabTributoItau", NameOnly,
         {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "Honorario", "TipoServicoTributo"}, mm},
        {341, {}, {"25", "27"}, "TabIpvaItau", NameOnly, {}, {}},
        {341, {}, {"45", "47"}, "tbPIX", Unchanged, {}, {}},
        // Santander
        {33, {}, {"01", "03", "05", "10", "20", "35"}, "TabCreditoCCSantander", Both, {}, {}},
        {33, {}, {"11"}, "TabContasTributosComCodigoBarrasSantander", Both, {}, {}, true},
        {33, {}, {"16"}, "TabTributoSantander", None, dvt, rdd},
        {33, {}, {"17"}, "TabTributoSantander", None, dvt, rmm},
        {33, {}, {"18"}, "TabTributoSantander", None, drvt, rdd},
        {33, {}, {"22", "23", "24"}, "TabTributoSantander", None, pidt, rmm},
        {33, {}, {"25", "26", "27"}, "TabIpvaSantander", None, {}, {}},
        {33, {}, {"30", "31"}, "TabDupBancariaSantander", Both, {}, {}, true},
        // Bradesco CNAB 240
        {237, kCnab, {"01", "02", "03", "04", "05", "10", "41", "43"}, "TabCreditoCCBradesco", Both, {}, {}},
        {237, kCnab, {"11"}, "TabContasTributosComCodigoBarras", Both, {}, {}},
        {237, kCnab, {"19", "30", "31"}, "TabDupBancariaBradesco", Both, {}, {}, true},
        {237, kCnab, {"16"}, "TabTributoBradesco", NameOnly,
         {"DataExercicio", "ValorOutrasEntidades", "CodigoPagamento", "TipoServicoTributo", "NumReferencia"}, dd},
        {237, kCnab, {"17"}, "TabTributoBradesco", NameOnly, dvt, mm},
        {237, kCnab, {"18"}, "TabTributoBradesco", NameOnly, drvt, dd},
        {237, kCnab, {"22"}, "TabTributoBradesco", NameOnly,
         {"DataExercicio", "ParcelaTributo", "IeTributo", "DividaAtivaTributo", "Honorario", "TipoServicoTributo"}, mm},
        {237, kCnab, {"25", "27"}, "TabIpvaBradeco", NameOnly, {}, {}},
        {237, kCnab, {"45", "47"}, "TabPix", Unchanged, {}, {}},
        // Bradesco PAGFOR
        {237, {}, {"01", "05"}, "TabSheet_cc", Unchanged, {}, {}},
        {237, {}, {"02"}, "TabSheet_ChequeOp", Unchanged, {}, {}},
        {237, {}, {"03", "07", "08"}, "TabSheet_doc", Unchanged, {}, {}},
        {237, {}, {"30"}, "TabDDA", Unchanged, {}, {}},
        {237, {}, {"31"}, "TabSheet_terceiro", Unchanged, {}, {}},
    };
    for (const Case& c : cases) {
        const BankNames names = namesOf(c.bank, c.leiaute);
        for (const QString& kind : c.kinds) {
            // Several kinds share one table row, so a failing line alone would not tell which kind
            // broke. The trace adds it, for example "banco 237 CNAB 240 modalidade 22".
            SCOPED_TRACE(QStringLiteral("banco %1 %2 modalidade %3").arg(c.bank).arg(c.leiaute, kind).toStdString());
            // Row and form are new for every kind, so nothing shown or written by the previous
            // kind can make this one pass. FGTS is 0 and no table row lists the FGTS panel, so on
            // tax pages it is expected hidden.
            Row row{{"CODIGO_BANCO_MODALIDADE", c.bank}, {"MODALIDADE_PAGAMENTO", kind}, {"PAGAMENTO_FGTS", 0}};
            FormState state;
            PageContext context;
            context.leiautePagfor = c.leiaute;
            ConfigurePage(context, row, state);
            // Checks both directions: the expected page must be visible and each other page of the
            // bank hidden, so a second visible page fails as well as a missing one.
            for (const QString& p : names.subpages) EXPECT_EQ(state.IsVisible(p), p == c.page) << p.toStdString();
            if (c.payee != Unchanged) {
                EXPECT_EQ(state.IsVisible(names.payeeName), c.payee != None);
                EXPECT_EQ(state.IsVisible(names.payeeDoc), c.payee == Both);
            }
            // The prefix test leaves out the barcode pages, whose names begin with
            // TabContasTributos, as well as the IPVA pages.
            if (c.page.startsWith(QLatin1String("TabTributo"))) {
                for (const QString& p : names.tax) {
                    // The short name is completed on both sides: IeTributo for bank 1 becomes
                    // pnlIeTributoBB. Every tax panel of the bank is visited, so one left visible
                    // by mistake is caught.
                    EXPECT_EQ(state.IsVisible("pnl" + p + names.suffix), c.panels.contains(p)) << p.toStdString();
                }
            }
            if (!c.exercicio.isEmpty()) {
                EXPECT_EQ(state.caption.value("lblDataExercicio" + names.suffix), c.exercicio);
            }
            EXPECT_EQ(state.gridRefresh, c.grid);
        }
    }
}

// Kind 11 always opens the TabDupBancaria page; the FGTS flag of the row decides whether the tax
// page and its FGTS panel appear beside it. Four runs cover both banks with the flag off and on.
TEST(PageRules, BillsWithBarcodeAndFgtsOnBancoDoBrasilAndReal) {
    for (int bank : {1, 356}) {
        const QString s = bank == 1 ? QStringLiteral("BB") : QStringLiteral("Real");
        for (int fgts : {0, 1}) {
            Row row{{"CODIGO_BANCO_MODALIDADE", bank}, {"MODALIDADE_PAGAMENTO", "11"}, {"PAGAMENTO_FGTS", fgts}};
            FormState state;
            ConfigurePage({}, row, state);
            EXPECT_TRUE(state.IsVisible("TabDupBancaria" + s));
            // Visible and active are separate facts. With FGTS two sub-pages are visible, and the
            // page control must still stand on TabDupBancaria.
            EXPECT_EQ(state.active.value(bank == 1 ? "pgFormaLancBB" : "pgFormaLancReal"), "TabDupBancaria" + s);
            EXPECT_EQ(state.IsVisible("TabTributo" + s), fgts == 1);
            EXPECT_EQ(state.IsVisible("pnlFGTS" + s), fgts == 1);
            // Holds for both flag values: even when FGTS brings up the tax page, the period panel
            // stays hidden.
            EXPECT_FALSE(state.IsVisible("pnlDataExercicio" + s));
            // ConfigurePage writes into the row it is given. The column is absent at the start, so
            // "98" can only come from the call, and with FGTS it must stay empty.
            EXPECT_EQ(Text(row, "FINALIDADE_DOC"), fgts == 0 ? QStringLiteral("98") : QString());
            EXPECT_TRUE(state.IsVisible("ckPagFGTS" + s));
        }
    }
}

TEST(PageRules, PerKindEnabling) {
    // Each entry looks at one control after one kind. visibility picks the question: true compares
    // IsVisible, false compares IsEnabled. Opposite pairs, such as pnlPagadorItau shown for kind
    // 30 and hidden for 13, prove that the kind decides and not a default of the form.
    struct { int bank; QString leiaute; QString kind; QString control; bool on; bool visibility; } cases[] = {
        {1, {}, "10", "dbeCodBancoForn", false, false},
        {1, {}, "02", "dbeContaBB", false, false},
        {1, {}, "05", "rgTipoServicoBB:20", false, false},
        {1, {}, "04", "pnlTipoServPagBB", false, true},
        {1, {}, "99", "dbeCodBancoForn", true, false},       // a kind no row names still runs the enabling
        {356, {}, "27", "pnlParcelaIpvaReal", false, true},
        {356, {}, "01", "psqBancoReal1", false, false},
        {409, {}, "", "rgTipoServicoUnb:7", true, false},    // an empty kind enables the last two
        {409, {}, "01", "rgTipoServicoUnb:7", false, false},
        {409, {}, "01", "rgCamaraCompensacaoUnb:8", true, false},
        {745, {}, "073", "pnlFilialCCCtb", true, true},
        {341, {}, "30", "pnlPagadorItau", true, true},
        {341, {}, "13", "pnlPagadorItau", false, true},
        {341, {}, "19", "rgTipoServicoDupItau:22", true, false},
        {341, {}, "05", "rgTipoServicoItau:15", false, false},
        {341, {}, "45", "memoQRCode", false, false},
        {341, {}, "47", "memoQRCode", true, false},
        {237, kCnab, "04", "rgTipoServicoBradesco:05", true, false},
        {237, kCnab, "16", "rgTipoServicoBradesco:04", true, false},
        {237, kCnab, "45", "DBM_chave_pix", true, false},
        {33, {}, "03", "pnlTipoContaSantander", true, true},
        {33, {}, "01", "pnlTipoContaSantander", false, true},
        {33, {}, "20", "pnlObservacao", true, true},
        {33, {}, "01", "dbeCodBancoFornSantander", false, false},
        {33, {}, "03", "dbeCodBancoFornSantander", true, false},
    };
    for (const auto& c : cases) {
        Row row{{"CODIGO_BANCO_MODALIDADE", c.bank}, {"MODALIDADE_PAGAMENTO", c.kind}};
        FormState state;
        PageContext context;
        context.leiautePagfor = c.leiaute;
        ConfigurePage(context, row, state);
        const bool actual = c.visibility ? state.IsVisible(c.control) : state.IsEnabled(c.control);
        EXPECT_EQ(actual, c.on) << c.bank << " " << c.kind.toStdString() << " " << c.control.toStdString();
    }
}

// Columns that ConfigurePage fills by itself. None of them is put in the starting row, so the text
// found afterwards was written by the call, and an empty expected value means it was left alone.
TEST(PageRules, ValuesWrittenByKind) {
    // The first two entries differ only in inserting: kind 01 writes "05" on a new row and nothing
    // on an existing one, so opening a stored payment does not alter it. The last three show
    // values that are written without inserting.
    struct { int bank; QString leiaute; QString kind; bool inserting; QString column; QString value; } cases[] = {
        {237, {}, "01", true, "TIPO_DOCUMENTO", "05"},
        {237, {}, "01", false, "TIPO_DOCUMENTO", ""},
        {237, {}, "07", true, "CAMPO_LIVRE", "C"},
        {33, {}, "11", false, "FINALIDADE_DOC", "98"},
        {341, {}, "45", false, "FINALIDADE_DOC", "20"},
        {237, kCnab, "47", false, "FINALIDADE_DOC", "01"},
    };
    for (const auto& c : cases) {
        Row row{{"CODIGO_BANCO_MODALIDADE", c.bank}, {"MODALIDADE_PAGAMENTO", c.kind}};
        FormState state;
        PageContext context;
        context.leiautePagfor = c.leiaute;
        context.inserting = c.inserting;
        ConfigurePage(context, row, state);
        EXPECT_EQ(Text(row, c.column), c.value) << c.bank << " " << c.kind.toStdString();
    }
}

// The caption has two sources. Without a list text it is built from a fixed beginning plus the
// row's DESCRICAO_MODALIDADE; with one, as in the second half, the list text is used alone.
TEST(PageRules, SantanderCaptionsFollowTheList) {
    Row row{{"CODIGO_BANCO_MODALIDADE", 33}, {"MODALIDADE_PAGAMENTO", "16"}, {"DESCRICAO_MODALIDADE", "DARF Normal"}};
    FormState state;
    ConfigurePage({}, row, state);
    EXPECT_EQ(state.caption.value("TabTributoSantander"), QStringLiteral("Tributos e Impostos SEM código de barras - DARF Normal"));
    EXPECT_EQ(state.active.value("PageControl1"), QStringLiteral("TabSantander"));
    PageContext listed;
    listed.santanderListText = QStringLiteral("Pagamento de Títulos");
    // The same row and form are used again, so this also runs the change from a tax kind to a
    // TabDupBancaria kind on a form already configured.
    row["MODALIDADE_PAGAMENTO"] = "31";
    ConfigurePage(listed, row, state);
    EXPECT_EQ(state.caption.value("TabDupBancariaSantander"), QStringLiteral("Pagamento de Títulos"));
}

// Three new rows share one context, which gains a separate payee before the third. Each has its
// own row and form, so a value found in one cannot come from an earlier call.
TEST(PageRules, PayeeDefaultsOfANewRow) {
    PageContext c;
    c.inserting = true;
    c.razaoSocialFornecedor = "FORNECEDOR LTDA";
    c.tipoPessoaFornecedor = "J";
    c.cgcFornecedor = "12345678000190";
    // A credit row keeps the supplier; a tax row whose page hides both panels ends empty.
    Row credit{{"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "01"}};
    FormState s1;
    ConfigurePage(c, credit, s1);
    EXPECT_EQ(Text(credit, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR LTDA");
    EXPECT_EQ(Text(credit, "CNPJ_CPF_FAVORECIDO"), "12345678000190");
    Row taxRow{{"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "16"}};
    FormState s2;
    ConfigurePage(c, taxRow, s2);
    // Kind 16 of bank 1 hides both payee panels, so the supplier's name and document must not stay
    // in the row where the user could not see them.
    EXPECT_TRUE(IsEmpty(taxRow, "RAZAO_SOCIAL_FAVORECIDO"));
    EXPECT_TRUE(IsEmpty(taxRow, "CNPJ_CPF_FAVORECIDO"));
    // A separate payee on the title overwrites the supplier's data.
    c.codigoFavorecido = 77;
    c.razaoFavorecido = "FAVORECIDO SA";
    c.cgcFavorecido = "99887766000155";
    c.bancoFavorecido = 341;
    Row separate{{"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "01"}};
    FormState s3;
    ConfigurePage(c, separate, s3);
    EXPECT_EQ(Text(separate, "RAZAO_SOCIAL_FAVORECIDO"), "FAVORECIDO SA");
    EXPECT_EQ(Text(separate, "CNPJ_CPF_FAVORECIDO"), "99887766000155");
    EXPECT_EQ(separate.value("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
}

TEST(HsbcList, EntriesWriteTheirDefaults) {
    // payee is the bank code before the choice and payeeAfter the one expected after it; a null
    // QVariant stands for an empty column. Entry 7 clears 399 but keeps 237, entries 3, 5 and 6
    // fill an empty code with 399, and entry 2 leaves it empty.
    struct { int index; QVariant payee; QString code; QString page; QVariant payeeAfter; QString finalidade; QString conta; bool inss; } cases[] = {
        {7, 399, "31", "TabSheet2", QVariant(), "1", "1", false},     // 399 is not another bank
        {7, 237, "31", "TabSheet2", 237, "1", "1", false},
        {5, QVariant(), "34", "TabSheet1", 399, "95", "", true},
        {6, QVariant(), "30", "TabSheet2", 399, "1", "1", false},
        {3, QVariant(), "05", "TabSheet1", 399, "", "2", false},
        {2, QVariant(), "03", "TabSheet1", QVariant(), "", "", false},
    };
    for (const auto& c : cases) {
        // The INSS parameter starts filled with 2100, so that clearing it can be observed. Only
        // entry 5 is expected to keep it.
        Row row{{"CODIGO_BANCO_MODALIDADE", 399}, {"CODIGO_BANCO_FORNECEDOR", c.payee}, {"CODIGO_PARAMETRO_PAG_INSS", 2100}};
        FormState state;
        ChooseHsbcEntry(c.index, {}, row, state);
        EXPECT_EQ(Text(row, "MODALIDADE_PAGAMENTO"), c.code);
        EXPECT_EQ(state.active.value("PageControl3"), c.page);
        EXPECT_EQ(row.value("CODIGO_BANCO_FORNECEDOR").toInt(), c.payeeAfter.toInt()) << c.code.toStdString();
        // Needed beside the comparison above: toInt turns a null into 0, so a stored 0 would pass
        // there as if the column were empty.
        EXPECT_EQ(IsEmpty(row, "CODIGO_BANCO_FORNECEDOR"), c.payeeAfter.isNull());
        EXPECT_EQ(Text(row, "FINALIDADE_DOC"), c.finalidade) << c.code.toStdString();
        EXPECT_EQ(Text(row, "TIPO_CONTA"), c.conta) << c.code.toStdString();
        // The INSS field is checked only for entries that open TabSheet1. For TabSheet2 the inss
        // value in the table asserts nothing.
        if (c.page == QLatin1String("TabSheet1")) {
            EXPECT_EQ(state.IsVisible("DBEdit11"), c.inss);
            EXPECT_EQ(IsEmpty(row, "CODIGO_PARAMETRO_PAG_INSS"), !c.inss);
        }
    }
}

TEST(PageRules, AccountKindLeavingTheDocPurpose) {
    // A null or one-character account kind becomes "01", while two-character codes are kept. It is
    // a replacement and not zero padding: "2" turns into "01", not "02".
    struct { QVariant before; QString after; } cases[] = {
        {"2", "01"}, {"1", "01"}, {QVariant(), "01"}, {"12", "12"}, {"02", "02"},
    };
    for (const auto& c : cases) {
        Row row{{"TIPO_CONTA", c.before}};
        LeaveFinalidadeDoc(row);
        EXPECT_EQ(Text(row, "TIPO_CONTA"), c.after);
    }
}

// The lookup wants the full three-character code: "001" is found, but "1" gives an empty text. The
// last part goes through ConfigurePage, to show that the row's CODIGO_FILIAL reaches the label for
// kind 073.
TEST(PageRules, CitibankBranches) {
    EXPECT_EQ(CitibankBranchName("010"), QStringLiteral("CURITUBA"));
    EXPECT_EQ(CitibankBranchName("001"), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(CitibankBranchName("1"), QString());
    EXPECT_EQ(CitibankBranches().size(), 11);
    Row row{{"CODIGO_BANCO_MODALIDADE", 745}, {"MODALIDADE_PAGAMENTO", "073"}, {"CODIGO_FILIAL", "010"}};
    FormState state;
    ConfigurePage({}, row, state);
    EXPECT_EQ(state.caption.value("lblFilialCitiBank"), QStringLiteral("CURITUBA"));
}

TEST(PageRules, TabOfEachPayingBank) {
    // Names are compared with their letter case, and the tabs mix Tab, tab and TbS at the start.
    // Bank 237 appears twice because its tab depends on the layout; 104 stands for a bank without
    // a tab and gives an empty name.
    struct { int bank; QString leiaute; QString tab; } cases[] = {
        {1, {}, "TabBrasil"}, {33, {}, "TabSantander"}, {41, {}, "tabBanrisul"}, {237, {}, "TabBradesco"},
        {237, kCnab, "TabBradescoCNAB240"}, {341, {}, "TabItau"}, {356, {}, "TabReal"}, {399, {}, "TabHSBC"},
        {409, {}, "TabUnibanco"}, {422, {}, "tabSafra"}, {637, {}, "tabSofisa"}, {745, {}, "TabCitibank"},
        {756, {}, "TbSSicoob"}, {104, {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BankTab(c.bank, c.leiaute), c.tab) << c.bank;
}

} // namespace

#include "payables/modality/Cnab240List.h"

namespace {

TEST(BradescoCnab240List, EntriesStoreTheirTextAndCode) {
    const QStringList entries = BradescoCnab240Entries();
    // Stops the test if the list has another length, since the cases below address entries by
    // position, up to 31, and an inserted entry would shift them.
    ASSERT_EQ(entries.size(), 33);
    // stored is the entry's exact text, including the trailing space or tab that some entries
    // carry. page is a position in the pages list below, and -1 skips the page check.
    struct { int index; QString code; QString stored; int page; } cases[] = {
        {3, "01", QStringLiteral("Crédito em Conta Corrente\t"), 0},
        {0, "99", QStringLiteral("Cadastro de favorecidos \t"), -1},
        {12, "30", QStringLiteral("Liquidação de Títulos do Próprio Banco"), 1},
        {31, "25", QStringLiteral("Tributo - IPVA\t"), 3},
        {20, "41", QStringLiteral("TED - Outra Titularidade \t"), 0},
    };
    const QStringList pages = {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco"};
    for (const auto& c : cases) {
        PageContext context;
        // Without this layout ConfigurePage would treat bank 237 as PAGFOR, whose sub-pages are
        // different ones.
        context.leiautePagfor = QStringLiteral("CNAB 240");
        Row row{{"CODIGO_BANCO_MODALIDADE", 237}};
        FormState state;
        ChooseBradescoCnab240Entry(c.index, context, {}, row, state);
        EXPECT_EQ(Text(row, "MODALIDADE_PAGAMENTO"), c.code);
        EXPECT_EQ(Text(row, "DESCRICAO_MODALIDADE"), c.stored);
        if (c.page >= 0) {
            EXPECT_TRUE(state.IsVisible(pages[c.page])) << c.code.toStdString();
        }
        // Reopening the row selects the same entry, whatever the letter case.
        EXPECT_EQ(BradescoCnab240EntryOf(c.stored), c.index);
        EXPECT_EQ(BradescoCnab240EntryOf(c.stored.toUpper()), c.index);
    }
    // Letter case is ignored in the search but white space is not, so trimming the stored
    // description would break finding the entry again.
    EXPECT_EQ(BradescoCnab240EntryOf(QStringLiteral("Crédito em Conta Corrente")), -1);  // without its tab
}

TEST(BradescoCnab240List, PixEntriesClearWhatTheyDoNotUse) {
    PageContext context;
    context.leiautePagfor = QStringLiteral("CNAB 240");
    // The row starts with data of several kinds at once: supplier account, QR code, Pix key and
    // INSS parameter. Choosing the QR code entry must empty the key, its type, the bank and the
    // INSS parameter while keeping the QR text.
    Row row{{"CODIGO_BANCO_MODALIDADE", 237}, {"CODIGO_BANCO_FORNECEDOR", 341}, {"CONTA_CORRENTE_FORNECEDOR", "123"},
            {"PIX_QRCODE", "000201..."}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "A@B"}, {"CODIGO_PARAMETRO_PAG_INSS", 2100}};
    FormState state;
    ChooseBradescoCnab240Entry(17, context, {}, row, state);  // Pix QR-CODE
    EXPECT_EQ(Text(row, "MODALIDADE_PAGAMENTO"), "47");
    EXPECT_TRUE(IsEmpty(row, "CHAVE_PIX"));
    EXPECT_TRUE(IsEmpty(row, "TIPO_CHAVE"));
    EXPECT_TRUE(IsEmpty(row, "CODIGO_BANCO_FORNECEDOR"));
    EXPECT_TRUE(IsEmpty(row, "CODIGO_PARAMETRO_PAG_INSS"));
    EXPECT_EQ(Text(row, "PIX_QRCODE"), "000201...");
    EXPECT_EQ(state.active.value("pgFormaLancBradesco"), QStringLiteral("TabPix"));

    // The reverse direction: the row holds a QR text and no key. Entry 18 must drop the text and
    // take the key from the supplier.
    Row pix{{"CODIGO_BANCO_MODALIDADE", 237}, {"PIX_QRCODE", "x"}};
    // The third argument holds the key type first and the key second: "03" ends in TIPO_CHAVE and
    // "12345678901" in CHAVE_PIX. Swapping them would still compile, as both are strings.
    ChooseBradescoCnab240Entry(18, context, {QStringLiteral("03"), QStringLiteral("12345678901")}, pix, state);
    EXPECT_EQ(Text(pix, "CHAVE_PIX"), "12345678901");  // from the supplier
    EXPECT_EQ(Text(pix, "TIPO_CHAVE"), "03");
    EXPECT_TRUE(IsEmpty(pix, "PIX_QRCODE"));
}

} // namespace

namespace {

// For these four banks the kind chooses both a page and the clearing code stored in the row. Only
// the expected page is checked as visible; unlike the first test, this one does not look at the
// bank's other pages.
TEST(ListBankPages, PageAndClearingCodeByKind) {
    // An empty compensacao means the column must stay empty. The same kind can differ by bank: 45
    // writes "009" for bank 41 and nothing for 637. Bank 422 uses letter codes as kinds.
    struct { int bank; QString kind; bool inserting; QString page; QString compensacao; } cases[] = {
        {41, "05", true, "tabBanrisulContaCorrente", "700"},   // a new Banrisul "05": DOC
        {41, "03", false, "tabBanrisulContaCorrente", "700"},
        {41, "41", false, "tabBanrisulContaCorrente", "018"},
        {41, "45", false, "tabBanrisulContaCorrente", "009"},
        {41, "01", true, "tabBanrisulContaCorrente", ""},
        {41, "30", false, "tabBanrisulTT", ""},
        {41, "16", false, "tabBanrisulTributo", ""},
        {41, "11", false, "tabBanrisulContasTributosComCodigoBarras", ""},
        {756, "03", false, "TbSCreditoCCSicoob", "700"},
        {756, "41", true, "TbSCreditoCCSicoob", "018"},        // a new row gets it from its field rule
        {637, "44", false, "tabSofisaContaCorrente", "018"},
        {637, "45", false, "tabSofisaPIX", ""},
        {422, "DOC", false, "tabSafraContaCorrente", "01"},
        {422, "TED", false, "tabSafraContaCorrente", "02"},
        {422, "CC", false, "tabSafraContaCorrente", "03"},
        {422, "COB", false, "tabSafraTitulo", ""},
    };
    for (const auto& c : cases) {
        Row row{{"CODIGO_BANCO_MODALIDADE", c.bank}, {"MODALIDADE_PAGAMENTO", c.kind}};
        FormState state;
        PageContext context;
        context.inserting = c.inserting;
        ConfigurePage(context, row, state);
        EXPECT_TRUE(state.IsVisible(c.page)) << c.bank << " " << c.kind.toStdString();
        EXPECT_EQ(Text(row, "CODIGO_COMPENSACAO"), c.compensacao) << c.bank << " " << c.kind.toStdString();
    }
    // A kind in no group leaves the page control hidden.
    Row none{{"CODIGO_BANCO_MODALIDADE", 41}, {"MODALIDADE_PAGAMENTO", "99"}};
    FormState state;
    // Unlike bank 1, where kind 99 still runs the enabling rules, the point here is the container:
    // with no matching group the whole page control is hidden, not just its pages.
    ConfigurePage({}, none, state);
    EXPECT_FALSE(state.IsVisible("pgcBanrisulTipoDocumentos"));
}

} // namespace
