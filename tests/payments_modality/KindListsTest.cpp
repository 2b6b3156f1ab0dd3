// The fixed kind lists of Banco do Brasil, Banco Real, Unibanco, Citibank, Itaú and
// Santander: the code each entry stores, the new-row defaults, what a change clears, and the
// boxes Santander shows.
#include "payables/modality/KindLists.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Exercises ChooseKindEntry, the step that runs when an entry of a bank's kind list is picked: it
// stores the entry's code and description in the row, applies that bank's defaults, empties
// columns the new kind does not use, and reports page visibility in the form state and messages in
// the outcome. The helper below prepares the context, finds the entry by its caption and returns
// outcome, row and state together in this struct. The tests set new rows against stored ones,
// because some defaults are written only on inserting.
struct Choice {
    KindListOutcome outcome;
    Row row;
    FormState state;
};

// The row is taken by value, so one const row can serve several choices without the earlier ones
// leaving marks in it. The bank is written into the row because the rules act on rows of the
// list's own bank, and editing is switched on whatever the caller passed. The row is copied into
// the result after the call, as ChooseKindEntry changes it in place.
Choice choose(int bank, const QString& entry, Row row, bool inserting, KindListInput input = {}) {
    PageContext context;
    context.inserting = inserting;
    input.editing = true;
    row["CODIGO_BANCO_MODALIDADE"] = bank;
    Choice c;
    const int index = KindListEntryOf(bank, entry);
    EXPECT_GE(index, 0) << entry.toStdString();
    c.outcome = ChooseKindEntry(bank, index, context, input, row, c.state);
    c.row = row;
    return c;
}

TEST(KindListsTest, EveryEntryStoresItsCode) {
    struct Case {
        int bank;
        const char* entry;
        const char* code;
    };
    const Case cases[] = {
        {1, "Crédito em Conta Corrente", "01"},        {1, "OP à disposição", "10"},
        {1, "Tributo - GARE-SP ITCMD", "24"},          {356, "Recibo (OP à Disposição)", "10"},
        {356, "TED - Mesma Titularidade", "43"},       {409, "Tributo - DARF Simples", "05"},
        {409, "Pagamento de Títulos de Outros Bancos", "31"}, {745, "TED (novo)", "083"},
        {745, "Cheque administrativo", "073"},         {341, "DOC \"D\"", "07"},
        {341, "CARTÃO SALÁRIO", "60"},                 {341, "PIX QR-CODE", "47"},
        {33, "Caixa \"Autenticação\"", "20"},          {33, "Ordem de Crédito por Teleprocessamento - OCT", "35"},
    };
    for (const Case& c : cases) {
        const Choice chosen = choose(c.bank, QString::fromUtf8(c.entry), {}, false);
        EXPECT_EQ(Text(chosen.row, "MODALIDADE_PAGAMENTO"), QLatin1String(c.code)) << c.entry;
        EXPECT_EQ(Text(chosen.row, "DESCRICAO_MODALIDADE"), QString::fromUtf8(c.entry));
    }
    // The counts catch an entry lost from or added to a list, which the samples above would miss.
    // Bank 237 has no entries here and gives an empty list.
    EXPECT_EQ(KindListEntries(1).size(), 16);
    EXPECT_EQ(KindListEntries(356).size(), 19);
    EXPECT_EQ(KindListEntries(409).size(), 9);
    EXPECT_EQ(KindListEntries(745).size(), 5);
    EXPECT_EQ(KindListEntries(341).size(), 23);
    EXPECT_EQ(KindListEntries(33).size(), 18);
    EXPECT_TRUE(KindListEntries(237).isEmpty());
}

TEST(KindListsTest, BancoDoBrasilRulesOnlyForItsOwnRows) {
    Row row{{"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
    PageContext context;
    FormState state;
    row["CODIGO_BANCO_MODALIDADE"] = 341;  // the Banco do Brasil list changed on another bank's row
    // Called directly, since choose() would overwrite the bank that this case is about. The list
    // belongs to bank 1 and the row to 341, so the outcome is not applied and the row keeps both
    // values.
    const KindListOutcome out = ChooseKindEntry(1, 0, context, {}, row, state);
    EXPECT_FALSE(out.applied);
    EXPECT_EQ(Text(row, "MODALIDADE_PAGAMENTO"), QStringLiteral("31"));
    EXPECT_EQ(Text(row, "CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("2100"));

    // On a row of bank 1 the rules do run: the INSS code goes, and the new row gets purpose 98 and
    // revenue code 6106.
    const Choice simples = choose(1, "Tributo - DARF Simples", {{"CODIGO_PARAMETRO_PAG_INSS", "2100"}}, true);
    EXPECT_TRUE(simples.outcome.applied);
    EXPECT_TRUE(IsEmpty(simples.row, "CODIGO_PARAMETRO_PAG_INSS"));
    EXPECT_EQ(Text(simples.row, "FINALIDADE_DOC"), QStringLiteral("98"));
    EXPECT_EQ(Text(simples.row, "CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
    // The purpose 30 is replaced by 20 and not kept as the user's own value. The payee's number
    // has 11 digits, the length of a CPF, which gives person type F.
    const Choice savings = choose(1, "Crédito em Conta Poupança", {{"FINALIDADE_DOC", "30"}, {"CNPJ_CPF_FAVORECIDO", "12345678901"}}, true);
    EXPECT_EQ(Text(savings.row, "TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    EXPECT_EQ(Text(savings.row, "FINALIDADE_DOC"), QStringLiteral("20"));

    const Row account{{"CODIGO_BANCO_FORNECEDOR", 237}, {"BANCO_CREDITO", "BRADESCO"}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                      {"CONTA_CORRENTE_FORNECEDOR", "999"}, {"TIPO_CONTRIBUINTE", "1"}};
    // The same stored row is put through two entries. The payment order empties bank, bank name,
    // branch and account; the credit in account keeps account 999 but moves the payee bank from
    // 237 to 1, as the credit stays inside the paying bank.
    const Choice op = choose(1, "OP à disposição", account, false);
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"})
        EXPECT_TRUE(IsEmpty(op.row, c)) << c;
    const Choice credit = choose(1, "Crédito em Conta Corrente", account, false);
    EXPECT_EQ(Text(credit.row, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("1"));
    EXPECT_TRUE(IsEmpty(credit.row, "TIPO_CONTRIBUINTE"));
    EXPECT_EQ(Text(credit.row, "CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("999"));
}

TEST(KindListsTest, BancoRealTaxEntriesEmptyThePayee) {
    const Row stored{{"RAZAO_SOCIAL_FAVORECIDO", "FORNECEDOR"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"FINALIDADE_DOC", "20"}};
    // For DPVAT the purpose 22 and parcel 5 are written even on a stored row, over the 20 that was
    // there, and the payee's name and person type go. The IPVA entry below leaves the 20 alone.
    const Choice dpvat = choose(356, "Tributo - DPVAT SP", stored, false);
    EXPECT_EQ(Text(dpvat.row, "FINALIDADE_DOC"), QStringLiteral("22"));
    EXPECT_EQ(Text(dpvat.row, "NUMERO_PARCELA_NOTIFICACAO"), QStringLiteral("5"));
    EXPECT_TRUE(IsEmpty(dpvat.row, "RAZAO_SOCIAL_FAVORECIDO"));
    EXPECT_TRUE(IsEmpty(dpvat.row, "TIPO_PESSOA_FAVORECIDO"));
    const Choice ipva = choose(356, "Tributo - IPVA SP", stored, false);  // a stored row: only the code
    EXPECT_EQ(Text(ipva.row, "FINALIDADE_DOC"), QStringLiteral("20"));
    EXPECT_EQ(Text(ipva.row, "MODALIDADE_PAGAMENTO"), QStringLiteral("25"));
    const Choice ted = choose(356, "TED - Outra Titularidade", stored, false);
    EXPECT_EQ(Text(ted.row, "RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("FORNECEDOR"));
    // Bills with barcode on a new row: 98 unless the document is an FGTS payment.
    EXPECT_EQ(Text(choose(356, "Pagamento de Contas e Tributos com Código de Barras", {}, true).row, "FINALIDADE_DOC"),
              QStringLiteral("98"));
    EXPECT_EQ(Text(choose(356, "Pagamento de Contas e Tributos com Código de Barras", {{"PAGAMENTO_FGTS", 1}}, true).row,
                   "FINALIDADE_DOC"),
              QStringLiteral("22"));
}

TEST(KindListsTest, UnibancoAndCitibankDefaults) {
    EXPECT_EQ(Text(choose(409, "Tributo - DARF Simples", {}, true).row, "CODIGO_RECEITA_TRIBUTO"), QStringLiteral("6106"));
    // 6106 is a default for new rows: this stored row keeps its 0190. Contributor type and
    // purpose, empty in it, are filled all the same.
    const Choice stored = choose(409, "Tributo - DARF Simples", {{"CODIGO_RECEITA_TRIBUTO", "0190"}}, false);
    EXPECT_EQ(Text(stored.row, "CODIGO_RECEITA_TRIBUTO"), QStringLiteral("0190"));
    EXPECT_EQ(Text(stored.row, "TIPO_CONTRIBUINTE"), QStringLiteral("1"));
    EXPECT_EQ(Text(stored.row, "FINALIDADE_DOC"), QStringLiteral("6"));
    const Choice own = choose(409, "Crédito em Conta Corrente do Unibanco", {}, true);
    EXPECT_EQ(Text(own.row, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("409"));
    EXPECT_EQ(Text(own.row, "CODIGO_COMPENSACAO"), QStringLiteral("5"));

    const Row branch{{"CODIGO_FILIAL", "010"}, {"FINALIDADE_DOC", "20"}, {"CODIGO_COMPENSACAO", "700"}};
    // Among these four entries the branch is used by the cheque alone: the cheque keeps 010 and
    // loses purpose and clearing code, while the other three lose the branch.
    const Choice cheque = choose(745, "Cheque administrativo", branch, false);
    EXPECT_EQ(Text(cheque.row, "CODIGO_FILIAL"), QStringLiteral("010"));
    EXPECT_TRUE(IsEmpty(cheque.row, "FINALIDADE_DOC"));
    EXPECT_TRUE(IsEmpty(cheque.row, "CODIGO_COMPENSACAO"));
    for (const char* entry : {"DOC COMPE", "TED (novo)", "Pagamento de título bancário (Ficha de Compensação)"})
        EXPECT_TRUE(IsEmpty(choose(745, QString::fromUtf8(entry), branch, false).row, "CODIGO_FILIAL")) << entry;
}

TEST(KindListsTest, ItauInssCodeAndPix) {
    const Row inss{{"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"ID_PARAMETRO_PAGAMENTO_INSS", 7}};
    // DARF NORMAL leaves the INSS code in place; DARF SIMPLES removes the parameter's key from the
    // same row.
    EXPECT_EQ(Text(choose(341, "DARF NORMAL", inss, false).row, "CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("2100"));
    EXPECT_TRUE(IsEmpty(choose(341, "DARF SIMPLES", inss, false).row, "ID_PARAMETRO_PAGAMENTO_INSS"));

    KindListInput supplier;
    supplier.chavePixFornecedor = QStringLiteral("FORNECEDOR@EXEMPLO.COM");
    supplier.tipoChaveFornecedor = QStringLiteral("02");
    const Row account{{"CODIGO_BANCO_FORNECEDOR", 341}, {"CONTA_CORRENTE_FORNECEDOR", "999"}, {"PIX_QRCODE", "000201"}};
    // The row has no key, so key and key type come from the supplier. A PIX key is enough to name
    // the receiving account, so the bank and the QR code are emptied and the account page is
    // hidden.
    const Choice filled = choose(341, "PIX TRANSFERÊNCIA", account, false, supplier);
    EXPECT_EQ(Text(filled.row, "CHAVE_PIX"), QStringLiteral("FORNECEDOR@EXEMPLO.COM"));
    EXPECT_EQ(Text(filled.row, "TIPO_CHAVE"), QStringLiteral("02"));
    EXPECT_TRUE(IsEmpty(filled.row, "CODIGO_BANCO_FORNECEDOR"));
    EXPECT_TRUE(IsEmpty(filled.row, "PIX_QRCODE"));
    EXPECT_EQ(Text(filled.row, "FINALIDADE_DOC"), QStringLiteral("20"));
    EXPECT_FALSE(filled.state.IsVisible("TabCreditoCCItau", true));

    // A copy with a key of its own: the supplier's key is a fallback and must not replace it.
    Row own = account;
    own["CHAVE_PIX"] = QStringLiteral("11122233344");
    own["TIPO_CHAVE"] = QStringLiteral("03");
    const Choice kept = choose(341, "PIX TRANSFERÊNCIA", own, false, supplier);
    EXPECT_EQ(Text(kept.row, "CHAVE_PIX"), QStringLiteral("11122233344"));
    EXPECT_EQ(Text(kept.row, "TIPO_CHAVE"), QStringLiteral("03"));

    // The reverse of the transfer: the QR code is what identifies this payment, so 000201 stays
    // and the key and its type go.
    const Choice qr = choose(341, "PIX QR-CODE", own, false, supplier);
    EXPECT_TRUE(IsEmpty(qr.row, "CHAVE_PIX"));
    EXPECT_TRUE(IsEmpty(qr.row, "TIPO_CHAVE"));
    EXPECT_EQ(Text(qr.row, "PIX_QRCODE"), QStringLiteral("000201"));
    EXPECT_TRUE(choose(341, "TED - OUTRO TITULAR", own, false).state.IsVisible("TabCreditoCCItau"));
}

TEST(KindListsTest, SantanderBoxesAndPayeeBank) {
    // This credit has to stay within Santander, so payee bank 237 is changed to 33 with clearing
    // code 000, and the user is told so in one message. With 33 already in the row, as in the last
    // line of this block, nothing is said.
    const Choice other = choose(33, "Crédito em Conta Corrente", {{"CODIGO_BANCO_FORNECEDOR", 237}}, false);
    ASSERT_EQ(other.outcome.messages.size(), 1);
    EXPECT_EQ(other.outcome.messages[0].caption, QStringLiteral(".:: Somente Transferência Bancária ::."));
    EXPECT_TRUE(other.outcome.messages[0].text.startsWith(QStringLiteral("Atenção !\r\n\r\nÉ necessário")));
    EXPECT_EQ(Text(other.row, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("33"));
    EXPECT_EQ(Text(other.row, "CODIGO_COMPENSACAO"), QStringLiteral("000"));
    EXPECT_TRUE(choose(33, "Crédito em Conta Corrente", {{"CODIGO_BANCO_FORNECEDOR", 33}}, false).outcome.messages.isEmpty());

    // Another entry on a row being edited reads the payee bank back, here the supplier's.
    KindListInput input;
    input.storedPayeeBank = [] { return std::optional<std::pair<QVariant, QString>>({QVariant(237), QStringLiteral("BRADESCO")}); };
    const Row afterCredit{{"CODIGO_BANCO_FORNECEDOR", 33}, {"CODIGO_AGENCIA_FORNECEDOR", "1"}, {"CONTA_CORRENTE_FORNECEDOR", "2"},
                          {"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
    // The bank in the row was set to 33 by the earlier credit, so the supplier's bank has to come
    // from outside the row: the function in the input gives 237 with its name. Branch and account
    // are emptied and not read back.
    const Choice recibo = choose(33, "Ordem de Pagamento/Recibo", afterCredit, false, input);
    EXPECT_EQ(Text(recibo.row, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("237"));
    EXPECT_EQ(Text(recibo.row, "BANCO_CREDITO"), QStringLiteral("BRADESCO"));
    EXPECT_TRUE(IsEmpty(recibo.row, "CODIGO_AGENCIA_FORNECEDOR"));
    EXPECT_TRUE(IsEmpty(recibo.row, "CONTA_CORRENTE_FORNECEDOR"));
    // Unlike Itaú's DARF NORMAL, this entry drops the INSS code.
    EXPECT_TRUE(IsEmpty(choose(33, "Tributo - DARF Normal", afterCredit, false).row, "CODIGO_PARAMETRO_PAG_INSS"));

    KindListInput observed;
    observed.observacaoPagfor = QStringLiteral("PAGAR ATE O MEIO DIA");
    // The note on the title raises a warning only together with an entry that cannot carry it: the
    // savings entry below gets the same input and gives no message.
    const Choice bills = choose(33, "Pagamento de Contas e Tributos com Código de Barras", {}, false, observed);
    ASSERT_EQ(bills.outcome.messages.size(), 1);
    EXPECT_TRUE(bills.outcome.messages[0].warning);
    EXPECT_EQ(bills.outcome.messages[0].text,
              QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                             "envio.\r\nPor Favor verificar."));
    EXPECT_TRUE(choose(33, "Crédito em Conta Poupança", {}, false, observed).outcome.messages.isEmpty());
}

} // namespace
