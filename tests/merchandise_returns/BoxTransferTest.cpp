// Moving shipped boxes between orders: control rows that undo a round trip, the products
// the destination lacks, the lookups' refusals, a failure that restores everything, and
// the wizard's transfer of all boxes to the re-invoicing order.
#include "support/TypeAndLeave.h"
#include "ReturnFixture.h"
#include "TypeOrders.h"

#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise_returns/TF_ExportacaoProdutosExpedidos.h"

#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"

#include <QLabel>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "forms/base/TF_PesquisaGlobal2.h"
#include "database/Query.h"

using namespace praxo;

namespace {

// Runs the box transfer screen against a real database and checks the outcome in its lists, its
// messages and the tables. The fixture seeds orders, items and boxes before a test; the test then
// types the orders, presses a transfer button and reads back which item a box hangs on and which
// control rows remain. Boxes belong to an order through their item, so a move shows as a changed
// item id on the box's row. The later tests reach the same screen through the wizard, through an
// invoice cancellation with its undo, and through the search dialogs.
class BoxTransferTest : public test::ReturnFixture {
public:
    // The base fixture goes first because the session and the database used below come from it.
    // The seed gives order 300 all three boxes and leaves the other orders with empty items, so a
    // box found elsewhere was put there by the test.
    void SetUp() override {
        ReturnFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be
        // checked here before any SQL runs.
        if (IsSkipped())
            return;
        // Orders 300 (A), 400 (B) and 500 (C, product 3 only); boxes 11 and 12 of product 1 and
        // box 13 of product 2 on A.
        sql(QStringLiteral(
            "INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao) VALUES "
            "(400, 1, 400, 1, 'A'), (500, 1, 500, 1, 'A'), (600, 1, 600, 1, 'A'); "
            "INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) VALUES "
            "(3001, 300, 1, 2), (3002, 300, 2, 1), (4001, 400, 1, 0), (4002, 400, 2, 0), (5001, 500, 3, 0), (6001, 600, 1, 0); "
            "INSERT INTO praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, "
            "peso, quantidade) VALUES (1, 3001, 11, 1, 10, 1), (2, 3001, 12, 1, 12, 1), (3, 3002, 13, 2, 5, 1)"));
        // A skipped test never gets here: its form stays null, and the reset in TearDown then does
        // nothing.
        form = std::make_unique<TF_ExportacaoProdutosExpedidos>(session);
    }
    // The screen was built on the fixture's session, so it is destroyed before the base takes down
    // what it stands on.
    void TearDown() override {
        form.reset();
        ReturnFixture::TearDown();
    }

    // Types both orders into whatever screen `form` holds at the moment, so a test that swaps the
    // screen can go on using it.
    void pedidos(double origem, double destino) { test::TypeOrders(*form, origem, destino); }
    // The condition is pasted into the SQL as it is. Without one the whole table is counted, so
    // controles() == 0 means that no control row of any box is left.
    int controles(const QString& onde = QStringLiteral("true")) {
        return count(QStringLiteral("SELECT count(*) FROM praxo_ven.controle_etiqueta WHERE ") + onde);
    }
    // Takes the id of the box's row, not the number printed on the box: 1, 2 and 3 are boxes 11,
    // 12 and 13. The answer is an item id, where 4001 is the first item of order 400; the last
    // digit is not the product, since 5001 holds product 3.
    double itemDaCaixa(int id) {
        return stored(QStringLiteral("SELECT sequencial_item_pedido FROM praxo_ven.item_pedido_lote WHERE id_item_pedido_lote = :i"),
                      {{QStringLiteral("i"), id}}).toDouble();
    }

    // Held by pointer so that TearDown can end it before the base fixture, and so that a test can
    // put a second screen in its place.
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> form;
};

// Follows box 11 along 300 to 400, back to 300, again to 400 and on to 600. The way back removes
// the row of the way out instead of adding an opposite one, while a move onward adds its own,
// which gives counts of 1, 0 and finally 2.
TEST_F(BoxTransferTest, ABoxThatComesBackLeavesNoControlRowAndOneThatMovesOnLeavesTwo) {
    pedidos(300, 400);
    EXPECT_EQ(form->lblPedidoOrigem->text(), QStringLiteral("CLIENTE UM LTDA"));
    EXPECT_EQ(form->lb_ItemOrigem->text(), QStringLiteral("<Todos>"));
    ASSERT_TRUE(form->btnOrigemDestino->isEnabled());
    EXPECT_FALSE(form->btnDestinoOrigem->isEnabled());  // nothing on B yet
    form->Seleciona(form->cxGridOrigemDBTableView1, {1});
    QTest::mouseClick(form->btnOrigemDestino, Qt::LeftButton);
    // The box lands on the destination's item of the same product: product 1 is item 3001 on order
    // 300 and item 4001 on order 400.
    EXPECT_EQ(itemDaCaixa(1), 4001);
    EXPECT_EQ(controles(QStringLiteral("numero_caixa = 11 AND sequencial_pedido_origem = 300 AND sequencial_pedido_destino = 400")), 1);
    // Quantity, weight and shipped flag are joined into one text, so a single comparison covers
    // all three: one box, its 10 of weight, and the flag set. The four decimals come from the
    // columns' own scale.
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_expedido || '/' || quantidade_peso || '/' || expedido FROM "
                                    "praxo_ven.item_pedido WHERE sequencial_item_pedido = 4001")).toString(),
              QStringLiteral("1.0000/10.0000/1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_expedido FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 3001"))
                  .toDouble(), 1);  // the origin item recounted
    // The destination list shows the box without the order being typed again, and the next step
    // selects it from there.
    EXPECT_EQ(form->Q_Destino.RecordCount(), 1);

    // The same box goes back through the opposite button, which was disabled while the destination
    // was empty.
    form->Seleciona(form->cxGridDestinoDBTableView1, {1});
    QTest::mouseClick(form->btnDestinoOrigem, Qt::LeftButton);
    EXPECT_EQ(itemDaCaixa(1), 3001);
    EXPECT_EQ(controles(), 0);

    // Sent out once more, so that the control row of 300 to 400 exists again before the box moves
    // onward.
    form->Seleciona(form->cxGridOrigemDBTableView1, {1});
    QTest::mouseClick(form->btnOrigemDestino, Qt::LeftButton);
    // pedidos() types into `form`, so the new screen is swapped in there. The first screen lives
    // on in `outro` until the test ends.
    auto outro = std::make_unique<TF_ExportacaoProdutosExpedidos>(session);
    form.swap(outro);
    pedidos(400, 600);
    // Box 11 is the one box on order 400 at this point, so moving all of them moves just that one.
    QTest::mouseClick(form->btnOrigemDestinoTodos, Qt::LeftButton);
    EXPECT_EQ(itemDaCaixa(1), 6001);
    EXPECT_EQ(controles(QStringLiteral("numero_caixa = 11")), 2);
}

// A box's weight shows with one decimal and its thousands, in both lists.
TEST_F(BoxTransferTest, BoxWeightsShowWithOneDecimal) {
    // Box 12 gets a weight with thousands and two decimals, to show both the separator and the
    // rounding: 1234.56 becomes 1.234,6. Box 11 keeps its 10 and shows 10,0.
    sql(QStringLiteral("UPDATE praxo_ven.item_pedido_lote SET peso = 1234.56 WHERE id_item_pedido_lote = 2"));
    form->show();
    form->activateWindow();
    // Focus changes and typed keys reach the fields reliably once the window is active, so the
    // test stops here if it never becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->nedtPedOrigem->setFocus();
    QTest::keyClicks(form->nedtPedOrigem, QStringLiteral("300"));
    QTest::keyClick(form->nedtPedOrigem, Qt::Key_Tab);
    form->Edt_ItemOrigem->setFocus();
    QTest::keyClicks(form->Edt_ItemOrigem, QStringLiteral("1001"));  // the product of boxes 11 and 12
    QTest::keyClick(form->Edt_ItemOrigem, Qt::Key_Tab);
    QApplication::processEvents();
    QAbstractItemModel& caixas = *form->cxGridOrigemDBTableView1->model();
    // The column is looked up by its heading, so the test doesn't depend on the order of the
    // columns. If the heading is missing, -1 remains and the assertion below ends the test before
    // the index is used.
    int peso = -1;
    for (int c = 0; c < caixas.columnCount(); ++c)
        if (caixas.headerData(c, Qt::Horizontal).toString() == QStringLiteral("Peso"))
            peso = c;
    ASSERT_GE(peso, 0);
    QStringList mostrados;
    for (int r = 0; r < caixas.rowCount(); ++r)
        mostrados << caixas.index(r, peso).data().toString();
    // Sorting frees the check from the order of the rows. It compares text, not numbers: "1.234,6"
    // comes before "10,0" because a full stop sorts before a zero.
    mostrados.sort();
    EXPECT_EQ(mostrados, QStringList({QStringLiteral("1.234,6"), QStringLiteral("10,0")}));
}

// Order 500 holds product 3 alone, so none of the four selected boxes finds an item there. The
// message must name two products, not four boxes, with the code padded to eight digits and a
// carriage return before each name.
TEST_F(BoxTransferTest, ProductsTheDestinationLacksAreNamedOnceInARow) {
    // A second box of product 2 gives both missing products two boxes, so a name repeated per box
    // would show for either.
    sql(QStringLiteral("INSERT INTO praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
                       "sequencial_produto) VALUES (4, 3002, 14, 2)"));
    pedidos(300, 500);
    form->Seleciona(form->cxGridOrigemDBTableView1, {1, 2, 3, 4});
    QTest::mouseClick(form->btnOrigemDestino, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                                            "transferidos.\r00001001 - LINGUIÇA\r00001002 - SALSICHA"));
    // Item 5001 is the order's single item, so a count of zero there means that no box was forced
    // onto another product.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote WHERE sequencial_item_pedido = 5001")), 0);
    EXPECT_EQ(controles(), 0);
}

// A product missing at the destination is not a failure of the whole transfer: boxes 11 and 12
// move and keep their control rows, while box 13 stays on item 3002 without one. Compare the
// database error further down, which undoes everything.
TEST_F(BoxTransferTest, BoxesThatMovedKeepTheirControlRowsWhenOthersWereNotFound) {
    // Without item 4002, order 400 can take product 1 and nothing else.
    sql(QStringLiteral("DELETE FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 4002"));
    pedidos(300, 400);
    QTest::mouseClick(form->btnOrigemDestinoTodos, Qt::LeftButton);
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("\r00001002 - SALSICHA")));
    EXPECT_EQ(itemDaCaixa(1), 4001);
    EXPECT_EQ(itemDaCaixa(3), 3002);
    EXPECT_EQ(controles(QStringLiteral("numero_caixa IN (11, 12)")), 2);
    EXPECT_EQ(controles(QStringLiteral("numero_caixa = 13")), 0);
}

TEST_F(BoxTransferTest, LookupsRefuseWithTheirMessages) {
    test::ShowScreen(*form);
    // Each refusal shows its message once and keeps the clerk in the field.
    const auto recusa = [this](QLineEdit* edit, const char* texto) {
        // Cleared first, so that the count below covers this one attempt.
        dialogs->ClearShown();
        test::TypeAndLeaveWithTab(edit, texto);
        EXPECT_EQ(dialogs->Shown().size(), 1u) << texto;
        EXPECT_EQ(QApplication::focusWidget(), edit) << texto;
        return lastMessage();
    };
    // The origin is still empty here, and a destination of 0 is refused as being equal to it.
    EXPECT_EQ(recusa(form->nedtPedDestino, "0"), QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    EXPECT_EQ(recusa(form->nedtPedDestino, "100"), QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
    test::TypeAndLeaveWithTab(form->nedtPedDestino, "400");
    ASSERT_EQ(form->lblPedidoDestino->text(), QStringLiteral("CLIENTE UM LTDA")) << qPrintable(lastMessage());
    EXPECT_EQ(recusa(form->nedtPedOrigem, "100"), QStringLiteral("Pedido Inexistente ou já Faturado!"));  // invoiced
    // The message returned is not compared. The helper still checks that one message was shown and
    // that the focus stayed.
    recusa(form->nedtPedOrigem, "999");  // neither here nor reachable in a master database
    // With this row order 300 counts as having similar products. An empty product field stands for
    // all products, so it is refused, while naming one product is still accepted.
    sql(QStringLiteral("INSERT INTO praxo_ven.grupo_produto VALUES (1, 2, 9)"));
    test::TypeAndLeaveWithTab(form->nedtPedOrigem, "300");
    EXPECT_EQ(form->lblPedidoOrigem->text(), QStringLiteral("CLIENTE UM LTDA"));
    EXPECT_EQ(recusa(form->Edt_ItemOrigem, ""),
              QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
    dialogs->ClearShown();
    test::TypeAndLeaveWithTab(form->Edt_ItemOrigem, "1001");
    EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
    EXPECT_EQ(form->lb_ItemOrigem->text(), QStringLiteral("LINGUIÇA"));
    // Boxes 11 and 12 are of product 1, code 1001; box 13 is of product 2 and stays out of the
    // list.
    EXPECT_EQ(form->Q_Origem.RecordCount(), 2);
}

// On the shown screen a refused order keeps the focus in its field, its message shown once;
// an order the screen takes lets the focus go on.
TEST_F(BoxTransferTest, ARefusedOrderKeepsTheFocusInItsField) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Caso {
        QLineEdit* edit;
        const char* recusado;
        const char* mensagem;
        const char* aceito;
    };
    // Order 100 is refused in both fields, but the destination's message also mentions cancelled
    // orders, so the two texts are not interchangeable.
    const Caso casos[] = {
        {form->nedtPedOrigem, "100", "Pedido Inexistente ou já Faturado!", "300"},
        {form->nedtPedDestino, "100", "Pedido Inexistente, Cancelado ou já Faturado!", "400"},
    };
    const auto digitaESai = test::TypeAndLeaveWithTab;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        dialogs->ClearShown();
        digitaESai(c.edit, c.recusado);
        // Exactly one message: a check that ran twice for the same Tab would show two.
        ASSERT_EQ(dialogs->Shown().size(), 1u);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        dialogs->ClearShown();
        digitaESai(c.edit, c.aceito);
        EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
        EXPECT_NE(QApplication::focusWidget(), c.edit);
    }
}

// The trigger refuses the control row of box 12 and lets the others through, so whatever was
// already done for the other boxes has to be taken back as well.
TEST_F(BoxTransferTest, AFailureMidTransferRestoresBoxesControlsAndItems) {
    db->AdminExec(QStringLiteral(
        "CREATE FUNCTION praxo_ven.recusa_caixa_12() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.numero_caixa = 12 THEN RAISE EXCEPTION 'caixa 12 bloqueada'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER recusa_caixa_12 BEFORE INSERT ON praxo_ven.controle_etiqueta FOR EACH ROW "
        "EXECUTE FUNCTION praxo_ven.recusa_caixa_12()"));
    pedidos(300, 400);
    QTest::mouseClick(form->btnOrigemDestinoTodos, Qt::LeftButton);
    // The last dialog is read because the button for all boxes asks its question before the
    // transfer starts.
    EXPECT_EQ(dialogs->Shown().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->Shown().back().text.contains(QStringLiteral("caixa 12 bloqueada")));
    EXPECT_EQ(itemDaCaixa(1), 3001);
    EXPECT_EQ(itemDaCaixa(2), 3001);
    EXPECT_EQ(controles(), 0);
    // The destination item's shipped flag is back at 0 too, so the recount is undone together with
    // the boxes.
    EXPECT_EQ(stored(QStringLiteral("SELECT expedido FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 4001")).toInt(), 0);
    // PostgreSQL refuses further commands in a failed transaction until it is rolled back, so one
    // left open would block the session's next statement.
    EXPECT_FALSE(session.InTransaction());
}

// Order 300 is invoiced here, a state the typed lookups refuse, yet the wizard can still take it
// as the origin.
TEST_F(BoxTransferTest, TheWizardMovesEveryBoxOfAFullReInvoicing) {
    sql(QStringLiteral("UPDATE praxo_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 300"));
    // The two orders come from different places: the origin 300 from the returns list, the
    // destination 400 from the wizard's own field. The question's text below shows both.
    lista.sequencial_pedido = 300;
    lista.VeveveRadioGroup1.ItemIndex = 1;
    lista.VeveveRadioGroup2.ItemIndex = 1;
    TF_DevolucaoMercadoriaAssistente wizard(session);
    wizard.pedido = 400;
    wizard.show();
    wizard.ExportacaoProdutos();
    EXPECT_EQ(messages().front(), QStringLiteral("Deseja exportar todas as caixas do pedido origem (300) para o pedido destino "
                                                 "(400) gerado?"));
    // ">>" pressed for the clerk still asks its own question: the wizard's is about the
    // orders, this one about moving the boxes and recounting the items.
    EXPECT_TRUE(messages().contains(
        QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")));
    // The boxes are spread over items 4001 and 4002, so they are counted through their items'
    // order.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote l JOIN praxo_ven.item_pedido i ON "
                                   "i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = 400")), 3);
    EXPECT_EQ(controles(), 3);
    // In return mode the returned order's items keep their counts.
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_expedido FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 3001"))
                  .toDouble(), 0);
}

TEST_F(BoxTransferTest, NoToTheQuestionMovesNothing) {
    pedidos(300, 400);
    form->Seleciona(form->cxGridOrigemDBTableView1, {1});
    // Questions are now answered No. The box is already selected and the button pressed, so the
    // answer is what stops the move.
    dialogs->SetDefaultConfirmation(false);
    QTest::mouseClick(form->btnOrigemDestino, Qt::LeftButton);
    EXPECT_EQ(itemDaCaixa(1), 3001);
    EXPECT_EQ(controles(), 0);
}

// An invoice being cancelled: the boxes of the invoiced order go to the new one when the
// screen shows, without a question; undoing brings them back; with a composite product the
// user moves them, and undoing refuses while the destination still holds boxes.
TEST_F(BoxTransferTest, InvoiceCancellationMovesEveryBoxAndItsUndoBringsThemBack) {
    sql(QStringLiteral("UPDATE praxo_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 300"));
    // Both start as true, so the checks below fail if the screen is never shown and the runner
    // never sets them.
    bool pedidoHabilitado = true, voltaHabilitada = true;
    // Stands in for the modal loop: it shows the screen, reads the two states while it is up, and
    // hides it again so that the call can return.
    SetModalRunner([&](QDialog& tela) {
        tela.show();  // the showing moves the boxes
        pedidoHabilitado = form->nedtPedOrigem->isEnabled();
        voltaHabilitada = form->btnDestinoOrigemTodos->isEnabled();
        tela.hide();
        return 0;
    });
    form->SetarPedidoOrigemDestino(300, 400);
    EXPECT_TRUE(dialogs->Shown().empty()) << lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote WHERE sequencial_item_pedido IN (4001, 4002)")),
              3);
    EXPECT_FALSE(pedidoHabilitado);
    EXPECT_FALSE(voltaHabilitada);

    // A fresh screen does the undoing, so it has to work from the two order numbers and the
    // tables, not from anything the first screen remembers.
    TF_ExportacaoProdutosExpedidos desfaz(session);
    EXPECT_TRUE(desfaz.DesfazerTransferenciaPedidoOrigemDestino(300, 400));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote WHERE sequencial_item_pedido IN (3001, 3002)")),
              3);
    EXPECT_EQ(controles(), 0);

    // Product 2 becomes composite, and box 11 is put on order 400 directly, without a control row.
    // The undo must then return false and leave the box on item 4001.
    sql(QStringLiteral("UPDATE praxo_ven.produto SET romaneio_composicao = 1 WHERE sequencial_produto = 2; "
                       "UPDATE praxo_ven.item_pedido_lote SET sequencial_item_pedido = 4001 WHERE id_item_pedido_lote = 1"));
    TF_ExportacaoProdutosExpedidos composto(session);
    EXPECT_FALSE(composto.DesfazerTransferenciaPedidoOrigemDestino(300, 400));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens")));
    EXPECT_EQ(itemDaCaixa(1), 4001);
}

} // namespace

// The four searches (F3 in their edits too) fill the orders and products as typing them
// would, and each box shows the SIF of its production batch: the item's, else the batch's.
TEST_F(BoxTransferTest, SearchesFillOrdersAndProductsAndBoxesShowTheirSif) {
    // Box 11 is in batch 9, which has both an item with 4321 and its own 1111, and must show 4321.
    // Box 12 is in batch 8, which has no item, and must fall back to the batch's 2222.
    sql(QStringLiteral("INSERT INTO praxo_pcp.item_tabela_pcp VALUES (1, 'LINHA SUÍNOS', 4321); "
                       "INSERT INTO praxo_pcp.lote_entrada VALUES (9, 1, 1111), (8, NULL, 2222); "
                       "UPDATE praxo_ven.item_pedido_lote SET id_lote = 9 WHERE id_item_pedido_lote = 1; "
                       "UPDATE praxo_ven.item_pedido_lote SET id_lote = 8 WHERE id_item_pedido_lote = 2"));
    std::vector<int> oferecidas;
    // Used up from the front, so the order must match the order in which the searches are opened
    // below: origin, destination, origin product, destination product.
    std::vector<std::pair<QString, QVariant>> escolhas = {{QStringLiteral("Pedido"), 300},
                                                          {QStringLiteral("Pedido"), 400},
                                                          {QStringLiteral("Produto"), 1001},
                                                          {QStringLiteral("Produto"), 1001}};
    SetModalRunner([&](QDialog& d) {
        // Rejected is the result unless OK changes it, so any dialog other than an expected search
        // ends as cancelled.
        d.setResult(QDialog::Rejected);
        if (d.objectName() != QLatin1String("F_PesquisaGlobal2") || escolhas.empty())
            return d.result();
        // The cast is unchecked and relies on the object name tested just above.
        auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(d);
        d.show();
        // Counted after showing and before choosing, so it is the number of rows the search
        // offered.
        oferecidas.push_back(pesquisa.DialogQuery().RecordCount());
        // Puts the search on the wanted row, which is the one OK then hands back.
        EXPECT_TRUE(pesquisa.DialogQuery().Locate(escolhas.front().first, escolhas.front().second));
        escolhas.erase(escolhas.begin());
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        return d.result();
    });
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    form->nedtPedOrigem->setFocus();
    QTest::keyClick(form->nedtPedOrigem, Qt::Key_F3);
    EXPECT_EQ(form->nedtPedOrigem->Value(), 300);
    EXPECT_EQ(form->lblPedidoOrigem->text(), QStringLiteral("CLIENTE UM LTDA"));
    QTest::mouseClick(form->btnPsqPedDestino, Qt::LeftButton);
    EXPECT_EQ(form->nedtPedDestino->Value(), 400);
    QTest::mouseClick(form->b_item_origem, Qt::LeftButton);
    EXPECT_EQ(form->lb_ItemOrigem->text(), QStringLiteral("LINGUIÇA"));
    QTest::mouseClick(form->b_item_destino, Qt::LeftButton);
    EXPECT_EQ(form->Edt_ItemDestino->Value(), 1001);
    // Origin orders not yet invoiced (300, 400, 500, 600), destinations likewise, and the
    // two products of each order.
    EXPECT_EQ(oferecidas, (std::vector<int>{4, 4, 2, 2}));
    // The search has narrowed the origin to product 1001, so boxes 11 and 12 are listed and box 13
    // is not.
    ASSERT_EQ(form->Q_Origem.RecordCount(), 2);
    EXPECT_TRUE(form->Q_Origem.Locate(QStringLiteral("NUMERO_CAIXA"), 11));
    EXPECT_EQ(form->Q_Origem.FieldByName(QStringLiteral("CODIGO_SIF")).AsInteger(), 4321);
    EXPECT_TRUE(form->Q_Origem.Locate(QStringLiteral("NUMERO_CAIXA"), 12));
    EXPECT_EQ(form->Q_Origem.FieldByName(QStringLiteral("CODIGO_SIF")).AsInteger(), 2222);
    EXPECT_TRUE(form->btnOrigemDestinoTodos->isEnabled());
    form->hide();
}
