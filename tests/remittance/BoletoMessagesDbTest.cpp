// The boleto message templates read on the library's own connection: the bank row's template,
// the invoice and order linked to the title, its customer and agent; a lookup whose table is
// gone leaves its placeholder and the message goes on.
#include "collection/remittance/LibraryConnection.h"
#include "collection/remittance/writers/BoletoMessages.h"

#include "database/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace praxo::remessa {
namespace {

// Each test starts from these rows, opens a session on the test database and hands it to the
// library, then asks MontaObservacaoBoleto for a message by bank, title key and rebate. The bank
// row holds the template, and the title's key leads to the values for its placeholders. Title
// 43101 has everything, with its invoice and its order in two separate link rows, each null in the
// other's column. Title 43102 has no link rows, customer or agent, so its lookups work but find
// nothing.
const char* const kSeed = R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, observacao_boleto)
VALUES (748, 'SICREDI', 'NF <numero nota> PED <numero pedido> CLI <codigo cliente> REP <codigo agente><valor abatimento>')
ON CONFLICT (codigo_banco) DO UPDATE SET observacao_boleto = EXCLUDED.observacao_boleto;
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (4301, 'CLIENTE') ON CONFLICT DO NOTHING;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    data_vencimento, valor, codigo_cliente, codigo_representante)
VALUES (43101, 1, 1, 'T1', '2024-04-30', 150, 4301, 77), (43102, 1, 1, 'T2', '2024-04-30', 150, NULL, NULL);
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (43101, 1, 98765);
INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido) VALUES (43101, 1, 5555);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,
    sequencial_nota_saida, sequencial_pedido)
VALUES (1, 43101, 43101, NULL), (2, 43101, NULL, 43101);
)SQL";

class BoletoMessagesDb : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QString::fromUtf8(kSeed));
        session.Adopt(db->ConnectAsHost(1));
        SetLibraryConnection(&session);
        // With no message source set, the lookups go through the library connection given just
        // above. A source set here would answer in place of the seeded rows.
        mensagens::SetFonteMensagens(nullptr);
    }
    // The library was given a pointer to the fixture's own session, so it is taken back before the
    // fixture is destroyed.
    void TearDown() override { SetLibraryConnection(nullptr); }

    std::unique_ptr<test::TestDatabase> db;
    // Members are destroyed in reverse order, so the session goes before the database it is
    // connected to. Swapping the two declarations would reverse that.
    Session session;
};

TEST_F(BoletoMessagesDb, TemplateFilledFromTheDatabase) {
    // The template has no blank between the agent and the rebate placeholder; the one after 77
    // belongs to the rebate sentence itself.
    EXPECT_EQ(mensagens::MontaObservacaoBoleto(748, 43101, 1500.25),
              QString::fromUtf8("NF 98765 PED 5555 CLI 4301 REP 77 Conceder Abatimento de 1.500,25 sobre o Valor do Título"));
    // Placeholders whose lookup finds nothing are removed, but the blanks around them stay, hence
    // the double blanks and the one at the end.
    EXPECT_EQ(mensagens::MontaObservacaoBoleto(748, 43102, 0), QStringLiteral("NF  PED  CLI  REP "));
    EXPECT_EQ(mensagens::MontaObservacaoBoleto(104, 43101, 0), QString()) << "no template for that bank";
}

TEST_F(BoletoMessagesDb, MissingTableLeavesItsPlaceholder) {
    db->AdminExec(QStringLiteral("DROP TABLE praxo_fin.relacionamento_titulo_receber CASCADE"));
    // The invoice and the order are both reached through the dropped table, so both placeholders
    // stay. Customer and agent come from the title's own row and are still filled in. A rebate of
    // 0 removes its placeholder without any lookup failing.
    EXPECT_EQ(mensagens::MontaObservacaoBoleto(748, 43101, 0),
              QStringLiteral("NF <numero nota> PED <numero pedido> CLI 4301 REP 77"));
}

} // namespace
} // namespace praxo::remessa
