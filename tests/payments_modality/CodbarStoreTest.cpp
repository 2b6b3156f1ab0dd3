// The barcode types in the database: the bank's default type, the proposed ORDEM, the
// catalogue check of a field name, and the copy of a type to another bank (all or nothing).
#include "payables/modality/CodbarStore.h"

#include "database/Session.h"
#include "platform/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace praxo;
using namespace praxo::modality;

namespace {

// Runs the barcode-type functions against a fresh database for each test. SetUp fills it as the
// administrator with four banks, four types and the eight fields of type 10, then gives the
// session a host connection that the tested calls use. The lookups only read; the copy writes a
// type with its fields, and its test goes through a success, a missing origin, an unknown bank and
// a failure halfway. The session is declared after the database, so it is destroyed first and its
// connection does not outlive the database.
class CodbarStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        // Fields 101 to 108 get orders 1 to 8, the first five with tipo 0 and the rest with tipo
        // 1; the UPDATE then turns 6, 7, 8 into 1, 2, 3, so both groups count from 1. The
        // sequences are moved to 500 so that keys drawn later cannot meet those given by hand.
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL'), (237, 'BRADESCO'),"
            " (341, 'ITAU'), (999, 'BANCO RECUSADO');"
            "INSERT INTO praxo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES"
            " (10, 341, 'ITAU PADRAO', 1), (11, 341, 'ITAU OUTRO', 0), (20, 237, 'BRADESCO PADRAO', 1), (30, 1, 'BB', 0);"
            "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo,"
            " posicao, tamanho, tipo) SELECT 100 + g, 10, g, 'Campo ' || g, 'CAMPO_LIVRE', g, 1, CASE WHEN g <= 5 THEN 0 ELSE 1 END"
            " FROM generate_series(1, 8) g;"
            "UPDATE praxo_fin.config_boleto SET ordem = ordem - 5 WHERE tipo = 1;"
            "SELECT setval('praxo_fin.sq_tipo_codbar', 500); SELECT setval('praxo_fin.sq_config_boleto', 500);"));
        session.Adopt(db->ConnectAsHost());
    }
    std::unique_ptr<test::TestDatabase> db;
    Session session;
};

TEST_F(CodbarStoreTest, DefaultTypeOfABank) {
    EXPECT_EQ(DefaultBarcodeType(session, 341), 10);
    EXPECT_EQ(DefaultBarcodeType(session, 237), 20);  // a payee bank changed from 341 to 237 brings 20
    EXPECT_EQ(DefaultBarcodeType(session, 1), 0);     // no default
    EXPECT_EQ(TypeDescription(session, 11, 341), QStringLiteral("ITAU OUTRO"));
    EXPECT_EQ(TypeDescription(session, 11, 237), QString());  // another bank's type: no label
}

TEST_F(CodbarStoreTest, NewFieldFollowsTheBarcodeFields) {
    // The highest order among the tipo 0 fields is 5, which gives 6; counting the eight fields
    // together would give 9. Type 30 has no field yet and starts at 1.
    EXPECT_EQ(NextFieldOrder(session, 10), 6);  // 5 barcode + 3 line fields
    EXPECT_EQ(NextFieldOrder(session, 30), 1);
    EXPECT_EQ(FieldsOfType(session, 10, 0).size(), 5u);
    EXPECT_EQ(FieldsOfType(session, 10, 1).size(), 3u);
}

TEST_F(CodbarStoreTest, FieldNamesAsTheCatalogueWritesThem) {
    EXPECT_TRUE(IsInstructionColumn(session, "VALOR_DOCUMENTO"));
    EXPECT_TRUE(IsInstructionColumn(session, "ID_TIPO_CODBAR"));
    // Case matters: the name has to be in capitals, and an unknown or an empty name is simply
    // false.
    EXPECT_FALSE(IsInstructionColumn(session, "valor_documento"));
    EXPECT_FALSE(IsInstructionColumn(session, "NAO_EXISTE"));
    EXPECT_FALSE(IsInstructionColumn(session, ""));
}

TEST_F(CodbarStoreTest, CopyToAnotherBank) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao,"
                                 " nome_campo, posicao, tamanho, tipo) VALUES (200, 30, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0)"));
    // Type 10 has 8 fields (5 + 3): one type and 8 rows, the destination bank in both.
    const qint64 novo = CopyBarcodeType(session, 10, "237");
    EXPECT_GT(novo, 500);
    EXPECT_EQ(session.SelectValue("SELECT codigo_banco FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :n", {{"n", novo}}).toInt(), 237);
    // A missing value reads as 0 here, so the copy may hold 0 or null but not 1: bank 237 keeps
    // type 20 as its default.
    EXPECT_NE(session.SelectValue("SELECT codigo_barra_padrao FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :n", {{"n", novo}}).toInt(), 1);
    EXPECT_EQ(session.SelectValue("SELECT count(*) FROM praxo_fin.config_boleto WHERE id_tipo_codbar = :n AND codigo_banco = 237"
                                  " AND (ordem, descricao, nome_campo, posicao, tamanho, tipo) IN (SELECT ordem, descricao,"
                                  " nome_campo, posicao, tamanho, tipo FROM praxo_fin.config_boleto WHERE id_tipo_codbar = 10)",
                                  {{"n", novo}}).toInt(), 8);
    EXPECT_EQ(CopyBarcodeType(session, 4242, "237"), 0);  // no origin: nothing, no message

    const auto types = [&] { return session.SelectValue("SELECT count(*) FROM praxo_fin.tipo_codbar").toInt(); };
    // Four types from SetUp and the copy just made: 5, the number that both failing copies below
    // must leave.
    const int before = types();
    try {
        CopyBarcodeType(session, 10, "12345");
        FAIL() << "an unknown bank is refused";
    } catch (const Error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Banco Destino informado (12345) não encontrado !\rInforme um Banco válido!"));
    }
    // A field the destination refuses: the type inserted before it is rolled back too.
    db->AdminExec(QStringLiteral("ALTER TABLE praxo_fin.config_boleto ADD CONSTRAINT sem_999 CHECK (codigo_banco <> 999) NOT VALID"));
    try {
        // Bank 999 is registered, so the copy gets past the bank check and inserts the type; the
        // CHECK constraint then stops the first field with codigo_banco 999. NOT VALID spares
        // existing rows the check, while new ones are still held to it.
        CopyBarcodeType(session, 10, "999");
        FAIL() << "the copy fails";
    } catch (const Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r")));
    }
    EXPECT_EQ(types(), before);
}

} // namespace
