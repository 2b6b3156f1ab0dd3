// Boxes moved to and from an order of the master database. The master here is a set of
// schemas of the test database with their own sequences and replication flag; a trigger on
// the master's boxes refuses any write made without replication mode on at both sides.
#include "ReturnFixture.h"
#include "TypeOrders.h"

#include "merchandise_returns/MasterLink.h"
#include "merchandise_returns/TF_ExportacaoProdutosExpedidos.h"

#include "forms/base/DataControls.h"
#include "forms/base/TNumEdit.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace praxo;

namespace {

// The copied tables keep column defaults but not keys or foreign keys, so a row here needs no
// parent. The sequence starts at 9001, which makes a key drawn from it easy to tell from a local
// one. set_config with false keeps a flag for the whole connection, beyond the transaction. In the
// trigger, IS DISTINCT FROM counts a flag never set (NULL) as off, and coalesce(NEW, OLD) matters
// on delete, where NEW is null and returning null would silently cancel the delete.
// atualiza_item_pedido recounts an item's boxes instead of adding to a total.
const char* kMaster = R"SQL(
CREATE SCHEMA master_praxo_ven;
CREATE SCHEMA master_praxo_fin;
CREATE SCHEMA master_praxo_mat;
CREATE SCHEMA master_pkg_rpl;
CREATE SCHEMA master_pkg_item_pedido_lote;
CREATE SCHEMA master_praxo_pcp;
CREATE TABLE master_praxo_pcp.item_tabela_pcp (LIKE praxo_pcp.item_tabela_pcp INCLUDING DEFAULTS);
CREATE TABLE master_praxo_pcp.lote_entrada (LIKE praxo_pcp.lote_entrada INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.pedido (LIKE praxo_ven.pedido INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.item_pedido (LIKE praxo_ven.item_pedido INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.produto (LIKE praxo_ven.produto INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.item_pedido_lote (LIKE praxo_ven.item_pedido_lote INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.composicao (LIKE praxo_ven.composicao INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.grupo_produto (LIKE praxo_ven.grupo_produto INCLUDING DEFAULTS);
CREATE TABLE master_praxo_ven.categoria_pedido (LIKE praxo_ven.categoria_pedido INCLUDING DEFAULTS);
CREATE TABLE master_praxo_fin.cliente (LIKE praxo_fin.cliente INCLUDING DEFAULTS);
CREATE SEQUENCE master_praxo_ven.sq_item_pedido_lote START 9001;
CREATE FUNCTION master_praxo_mat.composicao_virtual(p numeric) RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$;
CREATE PROCEDURE master_pkg_rpl.enable_replication_mode()
LANGUAGE sql AS $$ SELECT set_config('praxo.master_replication_mode', '1', false) $$;
CREATE PROCEDURE master_pkg_rpl.disable_replication_mode()
LANGUAGE sql AS $$ SELECT set_config('praxo.master_replication_mode', '0', false) $$;
CREATE PROCEDURE master_pkg_item_pedido_lote.atualiza_consist_item_recepcao(p numeric) LANGUAGE sql AS $$ SELECT 1 $$;
CREATE PROCEDURE master_pkg_item_pedido_lote.atualiza_item_pedido(p numeric)
LANGUAGE sql AS $$
  UPDATE master_praxo_ven.item_pedido i
     SET quantidade_expedido = (SELECT count(*) FROM master_praxo_ven.item_pedido_lote l
                                 WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)
   WHERE i.sequencial_item_pedido = p::bigint
$$;
CREATE FUNCTION master_praxo_ven.exige_replicacao() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('praxo.replication_mode', true) IS DISTINCT FROM '1'
     OR current_setting('praxo.master_replication_mode', true) IS DISTINCT FROM '1' THEN
    RAISE EXCEPTION 'caixa do MASTER gravada fora do modo de replicação';
  END IF;
  RETURN coalesce(NEW, OLD);
END $$;
CREATE TRIGGER exige_replicacao BEFORE INSERT OR DELETE ON master_praxo_ven.item_pedido_lote
  FOR EACH ROW EXECUTE FUNCTION master_praxo_ven.exige_replicacao();
GRANT USAGE ON SCHEMA master_praxo_ven, master_praxo_fin, master_praxo_mat, master_praxo_pcp, master_pkg_rpl,
  master_pkg_item_pedido_lote TO PUBLIC;
GRANT ALL ON ALL TABLES IN SCHEMA master_praxo_ven, master_praxo_fin, master_praxo_pcp TO PUBLIC;
GRANT ALL ON ALL SEQUENCES IN SCHEMA master_praxo_ven TO PUBLIC;
INSERT INTO master_praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE DO MASTER');
INSERT INTO master_praxo_ven.produto SELECT * FROM praxo_ven.produto;
INSERT INTO master_praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao)
VALUES (700, 1, 700, 1, 'A');
INSERT INTO master_praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
VALUES (7001, 700, 1, 0);
)SQL";

// Each test starts with one local box in order 300 and an empty master order 700, both with an
// item of product 1 that the box can go to.
class MasterLinkTest : public test::ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one must stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        // Runs after the base SetUp because the script copies the local tables' structure and the
        // products they hold at that moment.
        db->AdminExec(QString::fromUtf8(kMaster));
        // Box 1 (number 11) lies in item 3001 of order 300, while order 400 has an empty item 4001
        // for the same product. Account 5 is filled in so that a test can see it dropped in the
        // master. With the sequence at 100 the next local key is 101, clear of box 1.
        sql(QStringLiteral(
            "INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao) VALUES "
            "(400, 1, 400, 1, 'A'); "
            "INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) VALUES "
            "(3001, 300, 1, 2), (4001, 400, 1, 0); "
            "INSERT INTO praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, "
            "peso, quantidade, id_lote, sequencial_conta_corrente) VALUES (1, 3001, 11, 1, 10, 1, 77, 5); "
            "SELECT setval('praxo_ven.sq_item_pedido_lote', 100)"));
        // Must agree with the schema names created above: praxo_ven.pedido is reached as
        // master_praxo_ven.pedido.
        OverrideSetting(QStringLiteral("MASTER_SCHEMA_PREFIX"), QStringLiteral("master_"));
    }
    void TearDown() override {
        // The override does not belong to the fixture object and would otherwise reach the tests
        // that follow.
        OverrideSetting(QStringLiteral("MASTER_SCHEMA_PREFIX"), QString());
        ReturnFixture::TearDown();
    }

    // The values are order numbers as typed on the screen; the orders seeded here use the same
    // value for number and key.
    void pedidos(TF_ExportacaoProdutosExpedidos& form, double origem, double destino) { test::TypeOrders(form, origem, destino); }
};

// One box makes the round trip 300 to 700 and back. It changes key on the way, so each step looks
// it up by what it is called on that side.
TEST_F(MasterLinkTest, ABoxGoesToTheMasterAndComesBackWithReplicationOnAtBothSides) {
    {
        // The inner block destroys the form before the last checks, which then rest on the tables
        // alone.
        TF_ExportacaoProdutosExpedidos form(session);
        pedidos(form, 300, 700);
        // The seed gives this name to client 1 of the master, so the label shows that the lookup
        // went there.
        EXPECT_EQ(form.lblPedidoDestino->text(), QStringLiteral("CLIENTE DO MASTER"));
        EXPECT_TRUE(form.Q_Destino.Active());
        EXPECT_EQ(form.Q_Destino.RecordCount(), 0);
        // Boxes are selected by id_item_pedido_lote: 1 here, 9001 for the way back.
        form.Seleciona(form.cxGridOrigemDBTableView1, {1});
        QTest::mouseClick(form.btnOrigemDestino, Qt::LeftButton);
        // Fatal on purpose, since the checks below mean nothing if the box never left; the form's
        // last message is printed as the reason.
        ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote")), 0) << lastMessage().toStdString();
        // A new key from the master's sequence, the master's item, no account, released, by us.
        EXPECT_EQ(stored(QStringLiteral("SELECT id_item_pedido_lote || '/' || sequencial_item_pedido || '/' || numero_caixa || '/' ||"
                                        " id_lote || '/' || coalesce(sequencial_conta_corrente::text, '-') || '/' || liberado ||"
                                        " '/' || (usuario_criacao = session_user) FROM master_praxo_ven.item_pedido_lote"))
                      .toString(),
                  QStringLiteral("9001/7001/11/77/-/1/true"));
        // The quantity is the count made by the master's atualiza_item_pedido: one box in item
        // 7001 gives 1.0000.
        EXPECT_EQ(stored(QStringLiteral("SELECT expedido || '/' || quantidade_expedido FROM master_praxo_ven.item_pedido"))
                      .toString(),
                  QStringLiteral("1/1.0000"));
        // The destination list went from 0 rows to 1 without the order being typed again.
        EXPECT_EQ(form.Q_Destino.RecordCount(), 1);
        EXPECT_EQ(form.Q_Destino.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("REMOTO"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.controle_etiqueta WHERE sequencial_pedido_origem = 300 "
                                       "AND sequencial_pedido_destino = 700")),
                  1);
        // Both flags live in the connection, so this has to read through the one the form used.
        // Two flags switched off give '0' and '0', joined as "00"; a flag left on would show as a
        // 1.
        EXPECT_EQ(stored(QStringLiteral("SELECT current_setting('praxo.replication_mode') || "
                                        "current_setting('praxo.master_replication_mode')"))
                      .toString(),
                  QStringLiteral("00"));

        form.Seleciona(form.cxGridDestinoDBTableView1, {9001});
        QTest::mouseClick(form.btnDestinoOrigem, Qt::LeftButton);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM master_praxo_ven.item_pedido_lote")), 0);
    // Found by box number, because the key may differ after the trip.
    EXPECT_EQ(stored(QStringLiteral("SELECT sequencial_item_pedido FROM praxo_ven.item_pedido_lote WHERE numero_caixa = 11"))
                  .toInt(),
              3001);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.controle_etiqueta")), 0);  // the round trip undone
}

// Covers a move between two master orders, then a move from the master to a local order that fails
// halfway.
TEST_F(MasterLinkTest, BoxesMoveWithinTheMasterAndAFailureThereKeepsEverything) {
    // Box 500 is seeded outside replication mode, so the guarding trigger is off for this insert
    // alone and on again before the form acts.
    db->AdminExec(QStringLiteral(
        "INSERT INTO master_praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao) "
        "VALUES (800, 1, 800, 1, 'A'); "
        "INSERT INTO master_praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) "
        "VALUES (8001, 800, 1, 0); "
        "ALTER TABLE master_praxo_ven.item_pedido_lote DISABLE TRIGGER exige_replicacao; "
        "INSERT INTO master_praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
        "sequencial_produto, quantidade) VALUES (500, 7001, 51, 1, 1); "
        "ALTER TABLE master_praxo_ven.item_pedido_lote ENABLE TRIGGER exige_replicacao"));
    TF_ExportacaoProdutosExpedidos form(session);
    pedidos(form, 700, 800);
    QTest::mouseClick(form.btnOrigemDestinoTodos, Qt::LeftButton);
    // The master holds a single box, so reading its item is enough: 8001 means it left 7001.
    EXPECT_EQ(stored(QStringLiteral("SELECT sequencial_item_pedido FROM master_praxo_ven.item_pedido_lote")).toInt(), 8001)
        << lastMessage().toStdString();

    // To a local order while the master refuses the delete: nothing moves on either side.
    db->AdminExec(QStringLiteral(
        "CREATE FUNCTION master_praxo_ven.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'MASTER fora do ar'; END $$; "
        "CREATE TRIGGER recusa BEFORE DELETE ON master_praxo_ven.item_pedido_lote FOR EACH ROW "
        "EXECUTE FUNCTION master_praxo_ven.recusa()"));
    TF_ExportacaoProdutosExpedidos volta(session);
    pedidos(volta, 800, 400);
    QTest::mouseClick(volta.btnOrigemDestinoTodos, Qt::LeftButton);
    // PostgreSQL fires these BEFORE triggers in name order, exige_replicacao ahead of recusa.
    // Getting this message therefore also shows that replication mode was on when the delete was
    // tried.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("MASTER fora do ar"))) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM master_praxo_ven.item_pedido_lote")), 1);
    // Whatever was written to order 400 before the refused delete must be rolled back, or the box
    // would exist on both sides.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote WHERE sequencial_item_pedido = 4001")), 0);
    // After a rollback the flag may be unset, empty or '0', and the expression turns all three
    // into '0'. Only a flag left on, '1', fails.
    EXPECT_EQ(stored(QStringLiteral("SELECT coalesce(nullif(current_setting('praxo.replication_mode', true), ''), '0')")).toString(),
              QStringLiteral("0"));
    // A transaction left open would swallow the next work done on this session.
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(MasterLinkTest, WithoutTheSettingTheMasterIsNotThereAndABadPrefixIsRefused) {
    // SetUp has already set the prefix, so it is cleared before the form is built.
    OverrideSetting(QStringLiteral("MASTER_SCHEMA_PREFIX"), QString());
    TF_ExportacaoProdutosExpedidos form(session);
    test::ShowScreen(form);
    test::TypeAndLeaveWithTab(form.nedtPedOrigem, "300");
    // Clears what the origin field may have shown, so that the count below belongs to the
    // destination alone.
    dialogs->ClearShown();
    test::TypeAndLeaveWithTab(form.nedtPedDestino, "700");
    // The seed puts order 700 in the master only, so without a prefix it is treated like any
    // unknown order, and the Tab does not leave the field.
    EXPECT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
    EXPECT_EQ(QApplication::focusWidget(), form.nedtPedDestino);

    // The prefix becomes part of schema names in SQL text, so the constructor throws on a capital
    // letter, on punctuation or spaces, on a dot and on a leading digit.
    for (const char* bad : {"Master_", "x; drop schema praxo_ven", "praxo_ven.", "1master"})
        EXPECT_THROW(MasterLink(QString::fromLatin1(bad)), Error) << bad;
    // Only a schema name followed by a dot gets the prefix. That includes the one inside the
    // quotes of nextval, so keys come from the master's sequence, while the column p.praxo_ven
    // stays as it is.
    EXPECT_EQ(MasterLink(QStringLiteral("m_")).Through(QStringLiteral(
                  "SELECT nextval('praxo_ven.sq_x') FROM praxo_ven.pedido p JOIN praxo_fin.cliente c ON c.x = p.praxo_ven")),
              QStringLiteral("SELECT nextval('m_praxo_ven.sq_x') FROM m_praxo_ven.pedido p JOIN m_praxo_fin.cliente c ON c.x = p.praxo_ven"));
}

} // namespace
