// The field rules of the list banks on a new row (Banrisul, Sofisa, Sicoob, Safra): the
// clearing code of each kind, what moving between kinds empties, Banrisul's PIX transfer.
#include "payables/modality/PageRules.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Runs ConfigurePage on a row and looks at both results, which this struct returns together: the
// columns it changed and the control state it recorded. Page rules apply to stored and new rows,
// while a second set of field rules acts on inserting, fills defaults and empties what the
// previous kind left. That previous kind travels through a pointer in the context, so calls
// sharing one string behave like a user moving from kind to kind.
struct Shown {
    Row row;
    FormState state;
};

// Bank and kind are written over whatever the caller's row holds. Without last no previous kind is
// known to the rules. The supplier's PIX key is in the context of every call, also where the kind
// does not use it.
Shown configure(int bank, const QString& kind, Row row, bool inserting, QString* last = nullptr) {
    PageContext context;
    context.inserting = inserting;
    context.ultimaModalidade = last;
    context.chavePixFornecedor = QStringLiteral("FORNECEDOR@EXEMPLO.COM");
    context.tipoChaveFornecedor = QStringLiteral("02");
    row["CODIGO_BANCO_MODALIDADE"] = bank;
    row["MODALIDADE_PAGAMENTO"] = kind;
    Shown s;
    ConfigurePage(context, row, s.state);
    s.row = row;
    return s;
}

TEST(ListBankFieldsTest, ClearingCodeOfEachKind) {
    struct Case {
        int bank;
        const char* kind;
        bool inserting;
        const char* clearing;   // CODIGO_COMPENSACAO after the rules; "" empty
        const char* control;
        bool enabled;
    };
    const Case cases[] = {
        {756, "03", false, "700", "cxDBRadioGroup28", false},  // a stored row: the page rule
        {756, "03", true, "700", "cxDBRadioGroup28", false},   // a new row: the field rule
        {756, "41", false, "018", "cxDBRadioGroup28", false},
        {756, "41", true, "018", "cxDBRadioGroup28", false},
        {756, "05", true, "", "cxDBRadioGroup28", true},
        {637, "05", false, "", "rgpSofisaCamaraCompensacao", true},
        {637, "44", true, "018", "rgpSofisaCamaraCompensacao", false},
        {41, "05", true, "700", "rgpBanrisulCamaraCompensacao", false},  // the field rule leaves 05 alone
        {41, "10", true, "018", "rgpBanrisulCamaraCompensacao", false},
        {41, "01", true, "", "rgpBanrisulCamaraCompensacao", true},
        {41, "45", false, "009", "rgpBanrisulCamaraCompensacao", false},
        {41, "45", true, "009", "rgpBanrisulCamaraCompensacao", true},  // the field rule enables it again
    };
    for (const Case& c : cases) {
        // The starting code 888 is none of the expected ones, so each result was either written or
        // emptied by a rule. Bank 756 with kind 03, for instance, must turn it into 700 and lock
        // the list.
        const Shown s = configure(c.bank, QLatin1String(c.kind), {{"CODIGO_COMPENSACAO", "888"}}, c.inserting);
        EXPECT_EQ(Text(s.row, "CODIGO_COMPENSACAO"), QLatin1String(c.clearing)) << c.bank << " " << c.kind << " " << c.inserting;
        EXPECT_EQ(s.state.IsEnabled(QLatin1String(c.control)), c.enabled) << c.bank << " " << c.kind << " " << c.inserting;
    }
}

TEST(ListBankFieldsTest, NewRowDefaultsAndWhatOtherKindsLose) {
    const Row boleto{{"ID_TIPO_CODBAR", 10}, {"CODIGO_BARRA_BOLETO", "3419..."}, {"VALOR_DOCUMENTO", 100.0},
                     {"CODIGO_BANCO_FORNECEDOR", 0}, {"FINALIDADE_TED", "9"}};
    // 31 is a boleto kind, so the first call is a move from boleto to credit. Barcode type, code,
    // document amount and the payee bank 0 go, and the call leaves last at 01.
    QString last = QStringLiteral("31");
    const Shown credit = configure(637, "01", boleto, true, &last);
    EXPECT_TRUE(IsEmpty(credit.row, "ID_TIPO_CODBAR"));  // from a boleto kind: the type goes
    EXPECT_TRUE(IsEmpty(credit.row, "CODIGO_BARRA_BOLETO"));
    EXPECT_TRUE(IsEmpty(credit.row, "VALOR_DOCUMENTO"));
    EXPECT_TRUE(IsEmpty(credit.row, "CODIGO_BANCO_FORNECEDOR"));
    EXPECT_EQ(Text(credit.row, "FINALIDADE_TED"), QStringLiteral("5"));  // Sofisa sets its defaults always
    EXPECT_EQ(Text(credit.row, "FINALIDADE_DOC"), QStringLiteral("20"));
    EXPECT_TRUE(credit.state.boletoReset);
    EXPECT_EQ(last, QStringLiteral("01"));
    const Shown doc = configure(637, "03", {{"ID_TIPO_CODBAR", 10}}, true, &last);
    EXPECT_EQ(doc.row.value("ID_TIPO_CODBAR").toInt(), 10);  // between credit kinds it stays

    // Put back to 31, since the calls above have moved it on.
    last = QStringLiteral("31");
    const Shown banrisul = configure(41, "01", {{"FINALIDADE_TED", "9"}}, true, &last);
    EXPECT_EQ(Text(banrisul.row, "FINALIDADE_TED"), QStringLiteral("9"));  // Banrisul: only when empty

    // Kind 17 empties the reference number and the clearing code and sets purpose 3; kind 16 with
    // the same reference keeps it, so the two kinds cannot share one rule.
    const Shown tax17 = configure(41, "17", {{"NUMERO_REFERENCIA_TRIBUTO", "123"}, {"CODIGO_COMPENSACAO", "700"}}, true);
    EXPECT_TRUE(IsEmpty(tax17.row, "NUMERO_REFERENCIA_TRIBUTO"));
    EXPECT_TRUE(IsEmpty(tax17.row, "CODIGO_COMPENSACAO"));
    EXPECT_EQ(Text(tax17.row, "FINALIDADE_DOC"), QStringLiteral("3"));
    EXPECT_EQ(Text(configure(41, "16", {{"NUMERO_REFERENCIA_TRIBUTO", "123"}}, true).row, "NUMERO_REFERENCIA_TRIBUTO"),
              QStringLiteral("123"));

    // A stored row keeps its columns: the field rules act on new rows only.
    const Shown stored = configure(422, "COB", {{"TIPO_DOCUMENTO", "DUP"}, {"FINALIDADE_DOC", "7"}}, false);
    EXPECT_EQ(Text(stored.row, "TIPO_DOCUMENTO"), QStringLiteral("DUP"));
    EXPECT_EQ(Text(stored.row, "FINALIDADE_DOC"), QStringLiteral("7"));
    // The same DUP on a new row gives way to OUT: the Safra default overwrites and does not wait
    // for an empty column.
    const Shown fresh = configure(422, "COB", {{"TIPO_DOCUMENTO", "DUP"}, {"ID_TIPO_CODBAR", 10}}, true);
    EXPECT_EQ(Text(fresh.row, "TIPO_DOCUMENTO"), QStringLiteral("OUT"));
    EXPECT_EQ(Text(fresh.row, "INDICATIVO_FORMA_PAGAMENTO"), QStringLiteral("01"));
    EXPECT_TRUE(IsEmpty(fresh.row, "ID_TIPO_CODBAR"));
}

TEST(ListBankFieldsTest, BanrisulPixTransferOnANewRow) {
    const Row account{{"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"CONTA_CORRENTE_FORNECEDOR", "999"},
                      {"PIX_QRCODE", "000201"}};
    Row dados = account;
    dados["TIPO_CHAVE"] = QStringLiteral("05");
    // Key type 05 stands for bank details, so the account itself says where the money goes and has
    // to stay, while the QR code is emptied.
    const Shown kept = configure(41, "45", dados, true);
    EXPECT_EQ(Text(kept.row, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("237"));
    EXPECT_EQ(Text(kept.row, "CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("999"));
    EXPECT_TRUE(IsEmpty(kept.row, "PIX_QRCODE"));

    Row email = account;
    email["TIPO_CHAVE"] = QStringLiteral("02");
    email["CHAVE_PIX"] = QStringLiteral("OUTRO@EXEMPLO.COM");
    // With another key type the account is emptied first and the supplier's key written
    // afterwards. The row's own key is replaced, unlike in Itaú's list, where a key already in the
    // row wins.
    const Shown cleared = configure(41, "45", email, true);
    EXPECT_TRUE(IsEmpty(cleared.row, "CODIGO_BANCO_FORNECEDOR"));
    EXPECT_TRUE(IsEmpty(cleared.row, "CONTA_CORRENTE_FORNECEDOR"));
    EXPECT_EQ(Text(cleared.row, "CHAVE_PIX"), QStringLiteral("FORNECEDOR@EXEMPLO.COM"));  // the supplier's, after clearing
    EXPECT_EQ(Text(cleared.row, "TIPO_CHAVE"), QStringLiteral("02"));
    EXPECT_EQ(Text(cleared.row, "CODIGO_COMPENSACAO"), QStringLiteral("009"));
}

} // namespace
