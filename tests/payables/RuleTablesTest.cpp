// The editor's pure rules as tables: the typed number's cleaning, the net value on a day
// (weekend due dates, rebate against the two discounts) and the field locks of each way
// the editor is opened.
#include "payables/FieldLocks.h"
#include "payables/InstalmentRules.h"
#include "payables/ModalityRowRules.h"
#include "payables/AttachmentFiles.h"
#include "payables/CurrencyPanels.h"
#include "payables/PaymentHistoryReport.h"
#include "payables/OccurrenceRules.h"
#include "payables/PayableListSql.h"
#include "payables/PayableValues.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include <gtest/gtest.h>

using namespace praxo;

// Symbols are replaced one for one, so the length never changes: "A$B^C`D~EªFºG´" has seven of
// them and gets seven stops. Case is kept, and Ç, Ñ, hyphen and slash pass through unaltered; an
// empty number stays empty.
TEST(PayableNumber, SymbolsBecomeStopsAndAccentedVowelsLosetheirAccent) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"NFã", "NFa"},  {"Ç", "Ç"},          {"@", "."},          {"A$B^C`D~EªFºG´", "A.B.C.D.E.F.G."},
        {"ÀÉÎÕÜ", "AEIOU"}, {"àéîõü", "aeiou"}, {"Ñ-123/2", "Ñ-123/2"}, {"", ""},
    };
    // Both sides are built from UTF-8, because the accented literals would not survive a Latin-1
    // conversion.
    for (const auto& c : cases)
        EXPECT_EQ(LimpaNumeroTitulo(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

// The weekend shift only decides whether charges apply. Once Monday has passed, interest is
// counted from the original Saturday: on Tuesday the 10th that is 10 - 7 = 3 days at 1.5, plus the
// fine of 20, giving 1024.5.
TEST(PayableNetValue, ASaturdayDueDateIsPaidOnMondayWithoutChargesAndIsThreeDaysLateOnTuesday) {
    const QDate saturday(2026, 3, 7);
    // An assertion on the calendar itself: if the date were changed to a weekday, the test stops
    // here instead of reporting misleading net values.
    ASSERT_EQ(saturday.dayOfWeek(), Qt::Saturday);
    NetValueInput in;
    in.valor = 1000;
    in.vencimentoOriginal = saturday;
    in.multa = 20;
    in.moraDiaria = 1.5;
    const struct {
        QDate hoje;
        double liquido;
    } cases[] = {
        {QDate(2026, 3, 6), 1000},           // before the due date
        {QDate(2026, 3, 9), 1000},           // Monday: the weekend due date moves to it
        {QDate(2026, 3, 10), 1000 + 20 + 4.5},  // Tuesday: fine and three days' interest
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(in, c.hoje), c.liquido) << qPrintable(c.hoje.toString());
    // The copy keeps the amount, fine and interest, so a result of exactly 1000 proves that a
    // Sunday due date also moves to Monday with no charge.
    NetValueInput sunday = in;
    sunday.vencimentoOriginal = QDate(2026, 3, 8);
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(sunday, QDate(2026, 3, 9)), 1000);
}

// Without a rebate the two discounts add up; with one, the fixed discount has precedence and the
// daily discount is used only when the fixed one is zero. The rebate itself always comes off
// first: 1000 - 100 = 900.
TEST(PayableNetValue, ARebateLetsOnlyTheDiscountCountWhenBothDiscountsAreSet) {
    const QDate hoje(2026, 3, 10);
    NetValueInput in;
    in.valor = 1000;
    // The due date is five days ahead, so a daily discount of 1 is worth 5. It falls on Sunday 15
    // March, and the days are still counted to that date, not to the Monday after it.
    in.vencimentoOriginal = hoje.addDays(5);
    in.desconto = 10;
    in.descontoPercentual = false;
    // The discount's last day is today and the discount still counts, so the limit is inclusive.
    in.dataDesconto = hoje;
    in.descontoDiario = 1;
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(in, hoje), 1000 - 10 - 5);  // both discounts
    in.abatimento = 100;
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(in, hoje), 900 - 10);  // only the discount
    in.desconto = 0;
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(in, hoje), 900 - 5);  // no discount: the daily one
    // descontoPercentual is left at its default, which makes 10 mean ten per cent: 10% of 1000 is
    // 100. The slip fee is then added on top, giving 903.5.
    NetValueInput pct;
    pct.valor = 1000;
    pct.desconto = 10;
    pct.dataDesconto = hoje.addDays(1);
    pct.taxaBoleto = 3.5;
    pct.vencimentoOriginal = hoje.addDays(2);
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(pct, hoje), 1000 - 100 + 3.5);
    pct.dataDesconto = hoje.addDays(-1);  // the discount's last day has passed
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(pct, hoje), 1000 + 3.5);
    // Settlement overrides the rest of the calculation: even the slip fee, which survived the
    // expired discount, is gone and the net value is 0.
    pct.liquidado = true;
    EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(pct, hoje), 0);
}

// The eight rows cover every combination of the three flags. All set and none set give the same
// answer, an empty list, so no block is chosen in either case.
TEST(PayableListBlocks, TheThreeSituationBoxesChooseTheirBlocks) {
    const struct {
        bool a, l, v;
        // Lists are compared element by element, so the order of the block names is part of what
        // is checked, as in CRITERIO-A before CRITERIO-C.
        QStringList blocks;
    } cases[] = {
        {true, false, false, {"CRITERIO-A", "CRITERIO-B"}}, {true, true, false, {"CRITERIO-F"}},
        {true, false, true, {"CRITERIO-A"}},                {false, true, false, {"CRITERIO-D"}},
        {false, true, true, {"CRITERIO-C"}},                {false, false, true, {"CRITERIO-A", "CRITERIO-C"}},
        {true, true, true, {}},                              {false, false, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayableStatusBlocks(c.a, c.l, c.v), c.blocks) << c.a << c.l << c.v;
}

namespace {

// A case names only the controls it cares about; a control missing from all four lists is simply
// not checked. Enabled and read-only are separate answers, so one control may be listed under
// both, as DBEdit20 is for a replicated title.
struct LockCase {
    const char* name;
    LockInput in;
    QStringList enabled;
    QStringList disabled;
    QStringList readOnly;
    QStringList writable;
};

// Common starting point: the approval status is "N" and everything else keeps the defaults of
// LockInput. A case then sets only what makes it different, so a changed default there can alter
// many expectations at once.
LockInput base(TitleMode mode, const char* origem) {
    LockInput in;
    in.mode = mode;
    in.origem = QLatin1String(origem);
    in.situacaoAprovacao = QStringLiteral("N");
    return in;
}

} // namespace

// Cases are collected first and evaluated in one loop at the end. Each push_back copies the input,
// which is why a block may go on changing the same LockInput for its next case without disturbing
// the earlier one.
TEST(PayableFieldLocks, EachWayOfOpeningLocksItsFields) {
    std::vector<LockCase> cases;
    {
        LockInput in = base(TitleMode::Edit, "D");
        in.listaVisivel = true;  // a change from the list on screen
        cases.push_back({"change from the visible list",
                         in,
                         {"DBEdit8", "dbMultaPerc", "DBEdit9", "DBEdit14", "DBEdit10", "dbEdtTaxaBoleto", "DBEdit12"},
                         {"DBEdit20", "DBEdit15", "DBEdit1", "DBEdit2", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7",
                          "DBEdit11", "VeveveDBCalcEdit4", "DBDateEdit4", "RG_Origem"},
                         {},
                         {"edmObservacao", "edmObservacaoPagEletronico"}});
    }
    {
        // A name with a slash asks about one option inside the RG_Origem group. Here the group
        // stays enabled but, of the seven options listed, only D can be chosen.
        LockInput in = base(TitleMode::Edit, "P");
        in.listaVisivel = true;
        cases.push_back({"forecast pending",
                         in,
                         {"DBEdit7", "DBDateEdit2", "DBDateEdit3", "DBEdit1", "DBEdit15", "B_Especie", "RG_Origem", "RG_Origem/D"},
                         {"RG_Origem/M", "RG_Origem/T", "RG_Origem/A", "RG_Origem/P", "RG_Origem/O", "RG_Origem/L"},
                         {},
                         {}});
    }
    {
        // Three cases built up on one input, with replication on throughout. DBEdit20 is locked
        // for a stored title, opens when the mode becomes Insert, and locks again when the origin
        // becomes "M", so neither mode nor origin decides alone.
        LockInput in = base(TitleMode::Edit, "D");
        in.replicacaoDados = true;
        cases.push_back({"replicated stored title", in, {}, {"DBEdit20", "b_Empresa"}, {"DBEdit20"}, {}});
        in.mode = TitleMode::Insert;
        cases.push_back({"replicated new title", in, {"DBEdit20", "b_Empresa"}, {}, {}, {"DBEdit20"}});
        in.origem = QStringLiteral("M");
        cases.push_back({"replicated new invoice title", in, {}, {"DBEdit20", "DBEdit2", "b_Fornecedor"}, {}, {}});
    }
    cases.push_back({"conversion", base(TitleMode::Edit, "O"), {}, {"RG_Origem"}, {}, {}});
    cases.push_back({"other expenses", base(TitleMode::Edit, "D"), {"RG_Origem/D"}, {"RG_Origem/O", "RG_Origem/L", "RG_Origem/A"}, {}, {}});
    {
        // This case mixes both kinds of lock: three edits must be read-only, while the buttons are
        // disabled outright. Changing an apportionment row stays possible although adding and
        // removing rows does not.
        LockInput in = base(TitleMode::Edit, "D");
        in.tributacaoEntrada = true;
        cases.push_back({"taxed entry invoice",
                         in,
                         {"b_modifica", "SpeedButton2", "SpeedButton3", "b_add_ocorrencia", "b_del_ocorrencia", "TabSheet5"},
                         {"b_adiciona", "b_exclui", "b_parcela", "SpeedButton1", "b_Fornecedor", "RG_Origem"},
                         {"DBEdit7", "DBEdit1", "DBEdit2"},
                         {"edmObservacao", "edmObservacaoPagEletronico"}});
    }
    {
        // In Browse mode the answer depends on company and user settings, so the next three cases
        // add one permission at a time to the same input.
        LockInput in = base(TitleMode::Browse, "D");
        in.situacaoAprovacao = QStringLiteral("A");
        in.ativaOuDesativa = false;
        cases.push_back({"read-only, company locks changes",
                         in,
                         {"b_parcela"},
                         {"DBEdit7", "DBEdit1", "DBEdit15", "DBEdit2", "DBEdit8", "B_Novo", "b_adiciona"},
                         {"edmObservacao", "edmObservacaoPagEletronico"},
                         {}});
        // The company setting reopens only some fields: DBEdit7 and DBEdit1 take input again,
        // while DBEdit8 stays locked. Of the two notes only edmObservacao becomes writable.
        in.alteraTituloPagar = 1;
        cases.push_back({"read-only, company allows changes",
                         in,
                         {"DBEdit7", "DBEdit1", "DBEdit15", "DBEdit2", "DBDateEdit3"},
                         {"DBEdit8", "DBEdit13"},
                         {"edmObservacaoPagEletronico"},
                         {"edmObservacao"}});
        // The company permission is still set here. The user's own permission is what opens the
        // apportionment buttons; b_adiciona was locked in the first case of this block.
        in.alterarDistribuicao = 1;
        cases.push_back({"read-only, user may change the apportionment", in, {"b_adiciona", "b_modifica", "b_exclui"}, {}, {}, {}});
    }
    {
        // Existing payments lock the index field and its button even on a new title, but leave
        // DBEdit7 open.
        LockInput in = base(TitleMode::Insert, "D");
        in.temPagamentos = true;
        cases.push_back({"index after payments", in, {"DBEdit7"}, {"DBEdit4", "b_indice"}, {}, {}});
        // temPagamentos remains true, so this also shows that the issue date is opened by its own
        // flag independently of payments.
        in.habilitaDataEmissao = true;
        cases.push_back({"stand-alone issue date", in, {"DBDateEdit1"}, {}, {}, {}});
    }
    cases.push_back({"contract", base(TitleMode::Edit, "T"), {}, {"B_Novo", "Novo1"}, {}, {}});
    cases.push_back({"advance", base(TitleMode::Edit, "A"), {}, {"RG_Origem", "DBEdit2", "b_parcela"}, {}, {}});
    // The two notes part ways here: the electronic payment note stays enabled while the general
    // one is disabled together with the value fields.
    cases.push_back({"payroll", base(TitleMode::Edit, "L"), {"edmObservacaoPagEletronico"},
                     {"DBEdit1", "DBEdit7", "DBEdit4", "dbEdtTaxaBoleto", "edmObservacao", "RG_Origem"}, {}, {}});
    // Expectations rather than assertions are used in the loop, so one run reports every wrong
    // control, each with its case name.
    for (const LockCase& c : cases) {
        const LockResult r = CalculaBloqueios(c.in);
        for (const QString& n : c.enabled)
            EXPECT_TRUE(r.Enabled(n)) << c.name << ": " << qPrintable(n) << " should take input";
        for (const QString& n : c.disabled)
            EXPECT_FALSE(r.Enabled(n)) << c.name << ": " << qPrintable(n) << " should be locked";
        for (const QString& n : c.readOnly)
            EXPECT_TRUE(r.ReadOnly(n)) << c.name << ": " << qPrintable(n) << " should be read-only";
        for (const QString& n : c.writable)
            EXPECT_FALSE(r.ReadOnly(n)) << c.name << ": " << qPrintable(n) << " should be writable";
    }
    // Visibility is a third answer beside enabled and read-only: for origin "T" the new-title
    // button is not only disabled, as checked above, but hidden too.
    EXPECT_FALSE(CalculaBloqueios(base(TitleMode::Edit, "T")).Visible(QStringLiteral("B_Novo")));
}

// The part after the first separator is read as a number and i is added to it: "123-2/5" with i =
// 2 gives 2 + 2 = 4. The first separator is always written back as a hyphen ("10/3" becomes
// "10-4"), and later parts are rejoined with slashes, so "A-7-B/C" becomes "A-8/B/C".
TEST(PayableInstalments, NumbersContinueThePartAfterTheFirstSeparator) {
    // The edge rows differ in what they count from. An empty part counts as 1, so "123-" gives 2;
    // a part that is not a number counts as 0, so "NF10-A" gives 1. With no separator the whole
    // number is taken as the part and the prefix is empty, hence "-124".
    const struct {
        const char* numero;
        int i;
        const char* parcela;
    } cases[] = {
        {"123-2/5", 1, "123-3/5"}, {"123-2/5", 2, "123-4/5"}, {"10/3", 1, "10-4"}, {"123-", 1, "123-2"},
        {"NF10-A", 1, "NF10-1"},   {"NF10-A", 2, "NF10-2"},   {"123", 1, "-124"},  {"A-7-B/C", 1, "A-8/B/C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumeroParcela(QLatin1String(c.numero), c.i), QLatin1String(c.parcela)) << c.numero << " #" << c.i;
}

// Projection adds i times 30 days: 31 January plus 30 is 2 March in a 28-day February, and plus 60
// is 1 April. The fixed day steps by whole months, so the second instalment is back on the 31st
// after 28 February. The fixed date ignores i.
TEST(PayableInstalments, DueDatesByProjectionFixedDayAndFixedDate) {
    const QDate base(2026, 1, 31);
    const struct {
        ModoVencimento modo;
        int i;
        QDate vencimento;
    } cases[] = {
        {ModoVencimento::ProjecaoDias, 1, QDate(2026, 3, 2)}, {ModoVencimento::ProjecaoDias, 2, QDate(2026, 4, 1)},
        {ModoVencimento::DiaFixo, 1, QDate(2026, 2, 28)},     {ModoVencimento::DiaFixo, 2, QDate(2026, 3, 31)},
        {ModoVencimento::DataFixa, 1, base},                  {ModoVencimento::DataFixa, 3, base},
    };
    // The interval of 30 is passed for all three modes, but only the projection results reflect
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(VencimentoParcela(c.modo, base, c.i, 30), c.vencimento) << int(c.modo) << " #" << c.i;
    // With 29 days in February the same 30-day step lands one day earlier, on 1 March.
    EXPECT_EQ(VencimentoParcela(ModoVencimento::ProjecaoDias, QDate(2028, 1, 31), 1, 30), QDate(2028, 3, 1));  // leap year
    // This differs from QDate::addMonths, which would give 30 May. Replacing AdicionaMeses with
    // the Qt call would break the month-end rule.
    EXPECT_EQ(AdicionaMeses(QDate(2026, 4, 30), 1), QDate(2026, 5, 31));  // a month end stays a month end
    // A day that is not a month end simply keeps its number.
    EXPECT_EQ(AdicionaMeses(QDate(2026, 1, 15), 1), QDate(2026, 2, 15));
}

// Both amounts are compared after rounding to cents: 99.996 rounds to 100.00 and matches, while a
// difference of a full cent in either direction is refused. The check is called on the class, so
// no editor or session has to be created.
TEST(PayableApportionment, TheSumMustMatchTheValueToTheCent) {
    const struct {
        double valor, soma;
        bool confere;
    } cases[] = {{100.004, 100.00, true}, {100.00, 99.996, true}, {100.01, 100.00, false}, {100.00, 99.99, false}, {0, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TF_Titulo_Pagar_Detalhe::RateioConfere(c.valor, c.soma), c.confere) << c.valor << " / " << c.soma;
}

// Only the digits are kept, in their typed order, with no padding: "5/3/2024" yields the six
// characters "532024". A mask with nothing filled in contains blanks and slashes only and
// therefore gives an empty string.
TEST(PayableOccurrences, ADateComplementIsStoredAsItsEightDigits) {
    EXPECT_EQ(ComplementoData("05/03/2024"), "05032024");
    EXPECT_EQ(ComplementoData("5/3/2024"), "532024");
    EXPECT_EQ(ComplementoData("  /  /    "), "");
}

// Path characters, control characters and double dots each become one underscore, while a single
// dot before an extension is kept. "../../x.sh" is read as two double dots and two slashes, which
// makes four underscores. An empty name falls back to "anexo", so the result always has something
// to name a file with.
TEST(PayableAttachments, AStoredNameBecomesAPlainBaseName) {
    const struct {
        const char* stored;
        const char* file;
    } cases[] = {
        {"nota.pdf", "nota.pdf"},       {"../../x.sh", "____x.sh"},   {"C:\\temp\\a.txt", "C__temp_a.txt"},
        {"a\nb\tc.txt", "a_b_c.txt"},   {"..", "_"},                 {"", "anexo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NomeAnexoSeguro(QString::fromUtf8(c.stored)), QLatin1String(c.file)) << c.stored;
}

TEST(PayableModalityRows, PixKeysBoletoValuesAndBankRules) {
    // Builds a complete row in which only bank, key type and key vary, so a refusal can be traced
    // to one of those three. The account type is deliberately the single digit "1"; a later check
    // relies on it.
    auto pix = [](int banco, const char* tipo, const char* chave) {
        LinhaModalidade l;
        l.bancoModalidade = banco;
        l.modalidade = "45";
        l.tipoChave = tipo;
        l.chavePix = chave;
        l.finalidadeDoc = "01";
        l.tipoConta = "1";
        return l;
    };
    const ValoresTitulo titulo{100.00, 100.00, 103.50};
    // Refusals are matched by their opening words only. The last row has a key that was accepted
    // for bank 237, so its refusal comes from the missing bank alone.
    const struct {
        const char* name;
        LinhaModalidade linha;
        const char* recusa;  // start of the refusal, nullptr when accepted
    } cases[] = {
        {"237 key of 12 digits", pix(237, "03", "123456789012"), "Tipo Chave CPF/CNPJ precisa conter 11 ou 14"},
        {"237 CPF of 11", pix(237, "03", "52998224725"), nullptr},
        {"237 CNPJ of 14", pix(237, "03", "11444777000161"), nullptr},
        {"237 e-mail without @", pix(237, "02", "financeiro.example"), "O padrão do Tipo Chave E-mail"},
        {"237 type without key", pix(237, "03", ""), "O tipo de chave está marcado"},
        {"341 key of 12 digits", pix(341, "03", "123456789012"), "Tipo Chave CPF/CNPJ precisa conter 11 ou 14"},
        {"no paying bank", pix(0, "03", "52998224725"), "É necessário informar o Banco!"},
    };
    // The case is taken by value because the validation may rewrite the row it is given; a
    // reference into the const table could not be passed.
    for (auto c : cases) {
        // An empty result means the row was accepted; otherwise it carries the message to show.
        const auto r = ValidaLinhaModalidade(c.linha, titulo);
        if (!c.recusa)
            EXPECT_FALSE(r) << c.name << ": " << (r ? qPrintable(r->message) : "");
        else
            EXPECT_TRUE(r && r->message.startsWith(QString::fromUtf8(c.recusa))) << c.name << ": " << (r ? qPrintable(r->message) : "accepted");
    }
    // The return value is ignored on purpose: this looks at the side effect on an accepted row,
    // where the account type "1" is padded to "01".
    LinhaModalidade conta = pix(237, "03", "52998224725");
    ValidaLinhaModalidade(conta, titulo);
    EXPECT_EQ(conta.tipoConta, "01");

    // The document value must equal either the title's value, 100.00, or the updated one, 103.50,
    // compared in cents: 103.504 rounds to 103.50 and passes, 101.00 matches neither. Zero counts
    // as not informed and is accepted.
    const struct {
        double documento;
        bool aceito;
    } boletos[] = {{100.00, true}, {103.50, true}, {103.504, true}, {101.00, false}, {0, true}};
    for (const auto& b : boletos) {
        // A fresh row for each value, so nothing the validation rewrote in one round reaches the
        // next.
        LinhaModalidade l;
        l.bancoModalidade = 1;
        l.modalidade = "31";
        l.bancoFavorecido = 237;
        l.valorDocumento = b.documento;
        const ValoresTitulo atualizado{100.00, 100.00, 103.50};
        EXPECT_EQ(!ValidaLinhaModalidade(l, atualizado), b.aceito) << b.documento;
    }

    // For bank 399, "03" is refused when the payee's bank is 399 itself, and "01" is refused when
    // it is another bank. Only the refusal is checked here, not its wording.
    LinhaModalidade hsbc;
    hsbc.bancoModalidade = 399;
    hsbc.modalidade = "03";
    hsbc.bancoFavorecido = 399;
    EXPECT_TRUE(ValidaLinhaModalidade(hsbc, titulo));
    hsbc.modalidade = "01";
    hsbc.bancoFavorecido = 1;
    EXPECT_TRUE(ValidaLinhaModalidade(hsbc, titulo));
    LinhaModalidade santander;
    santander.bancoModalidade = 33;
    santander.modalidade = "01";
    // The modality makes no use of a barcode, so the validation accepts the row and empties the
    // field instead of refusing it. Callers must expect their row to be changed.
    santander.codigoBarra = "23791234500000100001234567890123456789012345";
    EXPECT_FALSE(ValidaLinhaModalidade(santander, titulo));
    EXPECT_TRUE(santander.codigoBarra.isEmpty());
    LinhaModalidade sicoob;
    sicoob.bancoModalidade = 756;
    sicoob.modalidade = "11";
    const auto semBarra = ValidaLinhaModalidade(sicoob, titulo);
    // Must be an assertion: the next line reads the message, which does not exist if the row was
    // accepted.
    ASSERT_TRUE(semBarra);
    EXPECT_TRUE(semBarra->message.startsWith(QString::fromUtf8("Atenção! É obrigatório o preenchimento do código de barras")));
}

// With the setting at 0 the configured currency gets a row even when nothing was paid in it, but
// currencies actually paid in replace it: "US$" configured with "€" and "¥" paid shows only the
// last two. With the setting at 1, only currencies paid in appear.
TEST(PayableCurrencyPanels, ForeignSettledRowsFollowTheSettingAndTheCurrenciesPaidIn) {
    struct Caso {
        MoedasTitulo moedas;
        bool e1, e2;
        const char* rotulo1;
        const char* rotulo2;
        const char* sufixo;
        bool sobe;
    };
    const Caso casos[] = {
        // No foreign currency anywhere: no foreign row, "Em Aberto" moves up one line.
        {{"", 0, "", ""}, false, false, "", "", "", true},
        // The configured foreign currency, nothing paid in another one.
        {{"US$", 0, "", ""}, true, false, "Liquidado (US$) ", "", "", false},
        // Paid in two foreign currencies: a row for each, the panel under the first.
        {{"US$", 0, "€", "¥"}, true, true, "Liquidado (€) ", "Liquidado (¥) ", " (€) ", false},
        // The setting shows only currencies paid in: none here.
        {{"US$", 1, "", ""}, false, false, "Liquidado", "Liquidado", "", true},
        {{"", 1, "US$", ""}, true, false, "Liquidado (US$) ", "Liquidado", " (US$) ", false},
    };
    for (const Caso& c : casos) {
        // The cases have no name, so the four inputs are put in the trace to identify the failing
        // one.
        SCOPED_TRACE(c.moedas.cifraEstrangeira1.toStdString() + "/" + std::to_string(c.moedas.contaMoedaInternacional) + "/" +
                     c.moedas.cifraPagamento1.toStdString() + "/" + c.moedas.cifraPagamento2.toStdString());
        const PaineisMoeda p = CalculaPaineisMoeda(c.moedas);
        EXPECT_EQ(p.estrangeira1, c.e1);
        EXPECT_EQ(p.estrangeira2, c.e2);
        // Labels are compared only for a row that is shown; the label texts given for hidden rows
        // in the table are not checked.
        if (c.e1) EXPECT_EQ(p.rotulo1, QString::fromUtf8(c.rotulo1));
        if (c.e2) EXPECT_EQ(p.rotulo2, QString::fromUtf8(c.rotulo2));
        // The suffix names the first currency paid in. It stays empty when the foreign row comes
        // only from the configured currency.
        EXPECT_EQ(p.sufixoEstrangeira, QString::fromUtf8(c.sufixo));
        EXPECT_EQ(p.emAbertoSobe, c.sobe);
    }
}

// The report is examined as the list of texts on each page, in printing order, with pages numbered
// from 1. Neighbouring positions in that list therefore stand for lines that follow each other on
// paper.
TEST(PayableHistoryReport, TheSummaryFollowsTheScreenAndComesAfterTheLastLine) {
    HistoricoPagamento h;
    h.valor = 1000;
    h.liquidado = 400;
    h.aberto = 600;
    h.rotuloLiquidado = "Liquidado (R$) ";
    for (int i = 0; i < 3; ++i)
        h.linhas.push_back({"", "01/03/2024", "1", "R$", "100,00", "0,00", "0,00", "100,00", "237", "1234", "5678", "(TED) 1", "ana"});
    const PaymentHistoryReport curto(h);
    ASSERT_EQ(curto.Paginas(), 1);
    QStringList t = curto.Textos(1);
    // Without the foreign row "Em Aberto" follows the national "Liquidado" directly.
    const int liquidado = int(t.indexOf("Liquidado (R$) 400,00"));
    // indexOf gives -1 when the text is absent, and the next check would then look at position 0;
    // the assertion stops first and prints the whole page.
    ASSERT_GE(liquidado, 0) << qPrintable(t.join("|"));
    EXPECT_EQ(t.value(liquidado + 1), "Em Aberto 600,00");
    EXPECT_TRUE(t.contains("Página 1 de 1"));
    // Turning the foreign row on inserts it between the national settled amount and the open one,
    // so the text after "Liquidado (R$) 400,00" changes.
    h.mostraEstrangeiro = true;
    h.rotuloEstrangeiro = "Liquidado (US$) ";
    h.liquidadoEstrangeiro = 80;
    t = PaymentHistoryReport(h).Textos(1);
    EXPECT_EQ(t.value(t.indexOf("Liquidado (R$) 400,00") + 1), "Liquidado (US$) 80,00");
    // Many lines: the summary is printed once, on the last page.
    h.linhas.resize(150, h.linhas.front());
    // All 150 rows are now equal, so a single joined string can be counted across the pages.
    const PaymentHistoryReport longo(h);
    // At least three pages guarantee a page that is neither first nor last, where a repeated
    // summary or a lost row would show up.
    ASSERT_GE(longo.Paginas(), 3);
    int resumos = 0, linhas = 0;
    for (int p = 1; p <= longo.Paginas(); ++p) {
        const QStringList pagina = longo.Textos(p);
        resumos += int(pagina.count("Em Aberto 600,00"));
        linhas += int(pagina.count(h.linhas.front().join(' ')));
        if (p < longo.Paginas())
            EXPECT_FALSE(pagina.contains("Em Aberto 600,00"));
    }
    // One summary in total, and none before the last page, together place it on the last page. The
    // row count shows that page breaks neither drop nor repeat a line.
    EXPECT_EQ(resumos, 1);
    EXPECT_EQ(linhas, 150);
}
