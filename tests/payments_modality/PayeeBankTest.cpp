// The bank lookups of the modality form over a fresh database: payee-bank names on the
// credit pages, the default barcode type on the boleto pages, the paying bank (only banks
// with a payment-file generator), the INSS codes and the supplier update, account or PIX key.
#include "payables/modality/PayeeBank.h"

#include "payables/modality/GpsCodes.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace praxo;
using namespace praxo::modality;

namespace {

// Each test gets its own database object, filled in SetUp, and a session connected to it. The
// exits under test look things up through the session and write their results into a Row, so the
// lookup checks read the Row back and not the database. The ids and names they expect come from
// the rows inserted below, so change both together.
class PayeeBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        // The rows are chosen so that each source gives a different answer. Bank 237 has a layout
        // but no generator; 399 has a generator but an empty layout. Types 10 and 20 are the
        // defaults of 341 and 237, while bank 1 has none. Supplier 1 has bank 341 itself, supplier
        // 2 reaches bank 1 only through entity 5, and supplier 3 has neither. Stored modality 900
        // holds 237, not its supplier's 341. The last INSERT lists no columns, so it depends on
        // the table's column order.
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES"
            " (1, 'BANCO DO BRASIL', 'ex_gera_pagamento_eletronico_brasil', 'CNAB 240'),"
            " (237, 'BRADESCO', NULL, 'CNAB 240'), (341, 'ITAU', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240'),"
            " (399, 'HSBC', 'ex_gera_pagamento_eletronico_hsbc', '');"
            "INSERT INTO praxo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES"
            " (10, 341, 'ITAU PADRAO', 1), (11, 341, 'ITAU OUTRO', 0), (20, 237, 'BRADESCO PADRAO', 1), (21, 237, 'BRADESCO 2', 0),"
            " (30, 1, 'BB', 0);"
            "INSERT INTO praxo_ven.entidade (id_entidade, nome) VALUES (5, 'ENTIDADE');"
            "INSERT INTO praxo_fin.conta_corrente_entidade (id_entidade, codigo_banco, ativa) VALUES (5, 399, 0), (5, 1, 1);"
            "INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, codigo_banco, id_entidade) VALUES"
            " (1, 'COM BANCO', 341, NULL), (2, 'SO ENTIDADE', NULL, 5), (3, 'SEM BANCO', NULL, NULL);"
            "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo) VALUES"
            " (1, 1, 1, 'A'), (2, 1, 2, 'B'), (3, 1, 3, 'C');"
            "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
            " codigo_banco_modalidade, modalidade_pagamento, codigo_banco_fornecedor) VALUES (900, 1, 341, '01', 237);"
            "INSERT INTO praxo_rh.parametro_pagamento_inss VALUES (70, 2100, 'Empresas em Geral CNPJ');"));
        session.Adopt(db->ConnectAsHost());
    }
    QVariant value(const QString& sql) { return session.SelectValue(sql); }

    // Declared before session because members are destroyed in reverse order: the session goes
    // first, then the database it is connected to.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
};

TEST_F(PayeeBankTest, CreditPagesNameThePayeeBank) {
    // The code in the row (bank) and the text in the edit are separate inputs, because some exits
    // decide by the text: the edtSofisaBancoFornecedor case has 555 in the row, yet blank text
    // makes it do nothing.
    struct Case {
        const char* edit;
        QVariant bank;
        const char* text;
        const char* name;      // BANCO_CREDITO after the exit; "=" unchanged
        const char* error;
        bool abort;
    };
    // The edit's name selects the rule. For the same unknown bank 555, DBEdit19 silently clears
    // the name, DBEdit156 reports an error and aborts, and dbeCodBancoFornBradesco reports another
    // error without aborting.
    const Case cases[] = {
        {"DBEdit19", 341, "341", "ITAU", "", false},
        {"DBEdit19", 555, "555", "", "", false},
        {"dbeCodBancoFornReal", QVariant(), "", "", "", false},       // name or clear
        {"dbeCodBancoForn", QVariant(), "", "=", "", false},          // Banco do Brasil keeps the name
        {"DBEdit6", 0, "0", "=", "", false},                           // HSBC: only a filled code
        {"DBEdit156", 555, "555", "", "Banco do Fornecedor não Localizado! Por favor, verifique!", true},
        {"edtSafraBancoFornecedor", 341, "341", "ITAU", "", false},
        {"edtSofisaBancoFornecedor", 555, "  ", "=", "", false},      // strict: a blank edit does nothing
        {"dbeCodBancoFornBradesco", 555, "555", "", "Banco não encontrado. Verifique!", false},
    };
    for (const Case& c : cases) {
        // BANCO_CREDITO starts as ANTES so that a cleared name can be told from one the exit never
        // touched.
        Row row{{"CODIGO_BANCO_FORNECEDOR", c.bank}, {"BANCO_CREDITO", "ANTES"}};
        FormState state;
        const PayeeExit exit = CreditPayeeExit(session, QLatin1String(c.edit), QLatin1String(c.text), row, state);
        const QString expected = QLatin1String(c.name) == QLatin1String("=") ? QStringLiteral("ANTES") : QLatin1String(c.name);
        EXPECT_EQ(Text(row, "BANCO_CREDITO"), expected) << c.edit;
        // The messages hold accented letters, so they are decoded as UTF-8; QLatin1String would
        // turn each of those letters into two characters and the comparison would fail.
        EXPECT_EQ(exit.error, QString::fromUtf8(c.error)) << c.edit;
        EXPECT_EQ(exit.abort, c.abort) << c.edit;
    }
    // Leaving this edit with bank 1 also empties the clearing code: 018 is there before the exit
    // and gone after it.
    Row bb{{"CODIGO_BANCO_FORNECEDOR", 1}, {"CODIGO_COMPENSACAO", "018"}};
    FormState state;
    CreditPayeeExit(session, "dbeCodBancoForn", "1", bb, state);
    EXPECT_TRUE(IsEmpty(bb, "CODIGO_COMPENSACAO"));
    // DBEdit115 shows Panel14 for bank 341 and hides it for 237 or no bank. IsVisible is given the
    // opposite of the expected answer, so an exit that recorded nothing could not pass by having
    // that argument handed back.
    for (const auto& [bank, shown] : std::vector<std::pair<QVariant, bool>>{{237, false}, {341, true}, {QVariant(), false}}) {
        Row dda{{"CODIGO_BANCO_FORNECEDOR", bank}};
        FormState s;
        CreditPayeeExit(session, "DBEdit115", bank.toString(), dda, s);
        EXPECT_EQ(s.IsVisible("Panel14", !shown), shown) << bank.toString().toStdString();
    }
}

// novo carries the last bank seen from one exit to the next: the call compares the row's bank with
// it and then updates it. That is how the default type is applied on a change of bank and not on
// each exit.
TEST_F(PayeeBankTest, BoletoPagesTakeTheBanksDefaultTypeOncePerChange) {
    Row row{{"CODIGO_BANCO_FORNECEDOR", 237}, {"ID_TIPO_CODBAR", 10}};
    // The remembered 341 differs from the row's 237, so type 10 gives way to 237's default, 20,
    // and novo becomes 237.
    double novo = 341;
    BoletoPayeeOutcome out = BoletoPayeeBankExit(session, "dbtCodBancoFornItau", "237", novo, row);
    EXPECT_EQ(out.label, QStringLiteral("BRADESCO"));
    EXPECT_EQ(row.value("ID_TIPO_CODBAR").toInt(), 20);
    EXPECT_EQ(novo, 237);
    row["ID_TIPO_CODBAR"] = 21;  // the user's choice survives leaving the unchanged bank again
    BoletoPayeeBankExit(session, "dbtCodBancoFornItau", "237", novo, row);
    EXPECT_EQ(row.value("ID_TIPO_CODBAR").toInt(), 21);

    // An empty type is filled even though the bank has not changed: novo and the row both say 341,
    // and its default type 10 is still set.
    Row empty{{"CODIGO_BANCO_FORNECEDOR", 341}};
    novo = 341;
    BoletoPayeeBankExit(session, "dbtCodBancoFornItau", "341", novo, empty);
    EXPECT_EQ(empty.value("ID_TIPO_CODBAR").toInt(), 10);

    // Bank 1 has only type 30, which is not a default, so the type already in the row stays at 10.
    // novo moves to 1 all the same.
    Row noDefault{{"CODIGO_BANCO_FORNECEDOR", 1}, {"ID_TIPO_CODBAR", 10}};
    novo = 341;
    BoletoPayeeBankExit(session, "dbtCodBancoFornBB", "1", novo, noDefault);
    EXPECT_EQ(noDefault.value("ID_TIPO_CODBAR").toInt(), 10);
    EXPECT_EQ(novo, 1);

    // With no bank the label is empty and novo falls to 0; leaving the barcode type on the same
    // row then asks for the bank first.
    Row none;
    novo = 341;
    out = BoletoPayeeBankExit(session, "dbtCodBancoFornBB", "", novo, none);
    EXPECT_EQ(out.label, QString());
    EXPECT_EQ(novo, 0);
    EXPECT_EQ(BarcodeTypeExit(session, none).warning, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(BarcodeTypeExit(session, {{"CODIGO_BANCO_FORNECEDOR", 341}, {"ID_TIPO_CODBAR", 11}}).label, QStringLiteral("ITAU OUTRO"));
    // A type is named only when it belongs to the row's bank: 20 is a type of 237, so under 341
    // the label stays empty, while 11 above is found.
    EXPECT_EQ(BarcodeTypeExit(session, {{"CODIGO_BANCO_FORNECEDOR", 341}, {"ID_TIPO_CODBAR", 20}}).label, QString());

    Row unknown{{"CODIGO_BANCO_FORNECEDOR", 555}};
    out = BoletoPayeeBankExit(session, "dbtCodBancoFornBradesco", "555", novo, unknown);
    EXPECT_EQ(out.exit.error, QStringLiteral("Banco não encontrado. Verifique!"));
    EXPECT_TRUE(out.exit.refocus);
}

TEST_F(PayeeBankTest, PayingBankNeedsAGeneratorAndALayout) {
    // Starts filled to show that a failed lookup empties the layout and does not leave the
    // previous bank's value behind.
    QString leiaute = QStringLiteral("antes");
    // Bank 237 exists and has a layout, but without a generator it is reported as not found, just
    // as a missing bank would be.
    Row row{{"CODIGO_BANCO_MODALIDADE", 237}};
    EXPECT_EQ(PayingBankExit(session, {}, row, leiaute).error, QStringLiteral("Banco não Localizado! Por favor, verifique!"));
    EXPECT_TRUE(leiaute.isEmpty());
    EXPECT_TRUE(row.value("BANCO_MODALIDADE").isNull());
    row["CODIGO_BANCO_MODALIDADE"] = 399;  // a generator but no layout
    EXPECT_FALSE(PayingBankExit(session, {}, row, leiaute).error.isEmpty());
    // The same row and layout variable go through two failures before this bank, so the success
    // also shows that nothing from a failed exit lingers.
    row["CODIGO_BANCO_MODALIDADE"] = 341;
    EXPECT_TRUE(PayingBankExit(session, {}, row, leiaute).error.isEmpty());
    EXPECT_EQ(leiaute, QStringLiteral("CNAB 240"));
    EXPECT_EQ(Text(row, "BANCO_MODALIDADE"), QStringLiteral("ITAU"));
}

// The payee bank depends on the state of the row: an inserted row takes a bank only if it has
// none, while an edited one goes back to what the database holds for its id.
TEST_F(PayeeBankTest, PayingBankBringsTheSuppliersPayeeBank) {
    struct Case {
        qint64 titulo, id;
        bool editing;
        QVariant payee;   // before
        int expected;
    };
    // For title 2 the supplier has no bank, so entity 5 is asked: its account at 399 is inactive,
    // which leaves 1. The 33 used as the earlier value is no seeded bank, so it can only survive
    // by being kept. In the last case stored row 900 replaces it with 237.
    const Case cases[] = {
        {1, 901, false, QVariant(), 341},   // new row: the supplier's bank
        {2, 901, false, QVariant(), 1},     // the entity's first active account
        {3, 901, false, QVariant(), 0},     // nothing: 0
        {1, 901, false, 33, 33},            // a new row keeps a bank already there
        {1, 900, true, 33, 237},            // a stored row returns to its stored bank
    };
    for (const Case& c : cases) {
        Row row{{"CODIGO_BANCO_MODALIDADE", 341}, {"SEQUENCIAL_TITULO_PAGAR", c.titulo}, {"ID_TITULO_PAGAR_MODALIDADE", c.id},
                {"CODIGO_BANCO_FORNECEDOR", c.payee}};
        QString leiaute;
        PayingBankContext context;
        context.inserting = !c.editing;
        context.editing = c.editing;
        PayingBankExit(session, context, row, leiaute);
        // toInt gives 0 for a null value too, so the case expecting 0 accepts either.
        EXPECT_EQ(row.value("CODIGO_BANCO_FORNECEDOR").toInt(), c.expected) << c.titulo << " " << c.id;
    }
    Row readOnly{{"CODIGO_BANCO_MODALIDADE", 341}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"ID_TITULO_PAGAR_MODALIDADE", 900},
                 {"CODIGO_BANCO_FORNECEDOR", 33}};
    QString leiaute;
    // Same title and stored row as the last case above, but with the third context flag set the 33
    // stays and 237 is not fetched. The flags are filled by position, so reordering the members of
    // PayingBankContext changes what this tests.
    PayingBankExit(session, {false, true, true}, readOnly, leiaute);
    EXPECT_EQ(readOnly.value("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
}

TEST_F(PayeeBankTest, InssParameterByCode) {
    Row row{{"CODIGO_PARAMETRO_PAG_INSS", "2100"}};
    InssParameterExit(session, row);
    EXPECT_EQ(Text(row, "DESCRICAO_PARAMETRO_PAG_INSS"), QStringLiteral("Empresas em Geral CNPJ"));
    EXPECT_EQ(row.value("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 70);
    row["CODIGO_PARAMETRO_PAG_INSS"] = QStringLiteral("9999");  // unknown: description emptied, key kept
    InssParameterExit(session, row);
    EXPECT_TRUE(IsEmpty(row, "DESCRICAO_PARAMETRO_PAG_INSS"));
    EXPECT_EQ(row.value("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 70);
}

// Unlike InssParameterExit, this exit receives the code as an argument, and an unknown code
// empties the key as well as the description. The key starts at 1 so that the 70 found for 2100 is
// seen to be written.
TEST_F(PayeeBankTest, GpsPaymentCode) {
    Row row{{"ID_PARAMETRO_PAGAMENTO_INSS", 1}, {"DESCRICAO_PARAMETRO_PAG_INSS", "ANTES"}};
    EXPECT_EQ(InssPaymentCodeExit(session, QStringLiteral("2100"), row), QString());
    EXPECT_EQ(row.value("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 70);
    EXPECT_EQ(Text(row, "DESCRICAO_PARAMETRO_PAG_INSS"), QStringLiteral("Empresas em Geral CNPJ"));
    EXPECT_EQ(InssPaymentCodeExit(session, QStringLiteral("9999"), row), QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"));
    EXPECT_TRUE(IsEmpty(row, "ID_PARAMETRO_PAGAMENTO_INSS"));
    EXPECT_TRUE(IsEmpty(row, "DESCRICAO_PARAMETRO_PAG_INSS"));
    Row zero{{"ID_PARAMETRO_PAGAMENTO_INSS", 70}};
    EXPECT_EQ(InssPaymentCodeExit(session, QStringLiteral("0"), zero), QString());  // 0: nothing looked up
    EXPECT_EQ(zero.value("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 70);
}

TEST_F(PayeeBankTest, SupplierUpdateWritesTheAccountOrTheKey) {
    // concat_ws skips nulls, so columns never written vanish from the result. That makes one
    // string enough to check both what was stored and what was left alone.
    const QString supplier = QStringLiteral(
        "SELECT concat_ws('|', codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente,"
        " tipo_chave, chave_pix) FROM praxo_mat.fornecedor WHERE codigo_fornecedor = 3");
    // The row also carries bank 237 and branch 1234. With modality 45 only the key type and the
    // key are saved, the key in upper case, so the result has two parts.
    Row pix{{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "a@b.com"},
            {"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"}};
    SupplierUpdate out = UpdateSupplier(session, 3, pix);
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.pix);
    EXPECT_TRUE(out.warnings.isEmpty());
    EXPECT_EQ(value(supplier).toString(), QStringLiteral("02|A@B.COM"));

    // Modality 01 writes the five account columns and leaves the key saved by the step before, so
    // this expectation depends on the order of the two updates. Success is itself announced
    // through warnings here, whereas the key update gave none.
    Row account{{"CODIGO_BANCO_MODALIDADE", 341}, {"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", 237},
                {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"DIGITO_AGENCIA_FORNECEDOR", "X"}, {"CONTA_CORRENTE_FORNECEDOR", "98765"},
                {"DIGITO_CONTA_FORNECEDOR", "0"}};
    out = UpdateSupplier(session, 3, account);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.warnings, QStringList{QStringLiteral("Dados atualizados!")});
    EXPECT_EQ(value(supplier).toString(), QStringLiteral("237|1234|X|98765|0|02|A@B.COM"));

    const QString failure = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
    // The branch has a letter in it and the bank is changed to 1 as well: had the update been
    // written in part, the final query would show 1 in place of 237.
    Row letters = account;
    letters["CODIGO_AGENCIA_FORNECEDOR"] = QStringLiteral("12A4");
    letters["CODIGO_BANCO_FORNECEDOR"] = 1;
    out = UpdateSupplier(session, 3, letters);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.warnings, QStringList{failure});
    // The key has 14 characters but they are not all digits, so it is refused; the reason goes to
    // errors and the general failure to warnings.
    Row badKey = pix;
    badKey["TIPO_CHAVE"] = QStringLiteral("03");
    badKey["CHAVE_PIX"] = QStringLiteral("123.456.789-01");
    out = UpdateSupplier(session, 3, badKey);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.errors.size(), 1);
    EXPECT_EQ(out.warnings, QStringList{failure});
    EXPECT_FALSE(UpdateSupplier(session, 404, account).ok);  // a supplier missing from the register
    EXPECT_EQ(value(supplier).toString(), QStringLiteral("237|1234|X|98765|0|02|A@B.COM"));  // nothing written by the failures
}

} // namespace

namespace {

// Checks the list in code and the query built for the search screen against each other by size.
// The counts per kind add up to the total: 4 + 13 + 30 + 12 + 12 + 3 + 2 = 76, so a code added or
// moved to another kind needs its count changed here too.
TEST_F(PayeeBankTest, GpsCodeListByKindOfIdentification) {
    const QList<GpsCode>& codes = GpsCodes();
    EXPECT_EQ(codes.size(), 76);
    QMap<QString, int> perKind;
    for (const GpsCode& g : codes) ++perKind[g.tipoDocumento];
    EXPECT_EQ(perKind, (QMap<QString, int>{{"1", 4}, {"2", 13}, {"3", 30}, {"6", 12}, {"7", 12}, {"8", 3}, {"9", 2}}));
    EXPECT_EQ(FindGpsCode(2631)->descricao, QStringLiteral("Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"));
    EXPECT_EQ(FindGpsCode(9008)->tipoDocumento, QStringLiteral("8"));
    EXPECT_EQ(FindGpsCode(1234), nullptr);
    // The search list runs as the database reads it: 76 rows, by kind of identification.
    Dataset list;
    session.Select(list, GpsCodesQuery());
    EXPECT_EQ(list.RecordCount(), 76);
    // An empty string sorts before any kind, so the first row passes; after that each kind must be
    // equal to or greater than the one before.
    QString previous;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString kind = list.Fields(2).AsString();
        EXPECT_LE(previous, kind);
        previous = kind;
    }
    list.First();
    EXPECT_EQ(list.Fields(0).FieldName(), QStringLiteral("CÓDIGO"));  // the dataset names its columns in upper case
}

} // namespace
