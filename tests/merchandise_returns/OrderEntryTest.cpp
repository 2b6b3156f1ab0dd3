// The return-order entry over the wizard's order record: a new order entered from the
// returned goods, priced against its table and saved with its loading list; the
// composition, the zero-price and empty-order closes, and the wizard's own path to it.
#include "ReturnFixture.h"
#include "support/TypeAndLeave.h"

#include "merchandise_returns/ItemQuery.h"
#include "merchandise_returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"

#include "forms/base/DataControls.h"
#include "forms/base/TNumEdit.h"

#include <QApplication>
#include <QTest>
#include <QStackedWidget>
#include <QToolButton>

using namespace praxo;

namespace {

// Runs the entry form on a real database. SetUp leaves one returned item and a wizard ready,
// novoPedido opens the form on a new order and runs the test's steps while it is shown, and the
// assertions after that call read what the close left in the tables.
class OrderEntryTest : public test::ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked about
        // again here; otherwise the SQL below would run without a database.
        if (IsSkipped())
            return;
        // The next order key is 7001, which the tests expect by number. Product 1 has a minimum of
        // 10.125, a tie at two decimals that the price test needs; product 4 is composed of 5, 6
        // and 7, which have no composition of their own.
        sql(QStringLiteral("SELECT setval('praxo_ven.sq_pedido', 7000); "
                           "INSERT INTO praxo_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco_minimo) "
                           "VALUES (1, 1, 10.125), (1, 2, 4), (1, 3, 4); "
                           "INSERT INTO praxo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES "
                           "(4, 1004, 'KIT FESTA'), (5, 1005, 'BACON'), (6, 1006, 'LOMBO'), (7, 1007, 'PALETA'); "
                           "INSERT INTO praxo_ven.composicao (sequencial_produto, sequencial_produto_filho) VALUES (4, 5), (4, 6), (4, 7)"));
        lista.VeveveRadioGroup1.ItemIndex = 1;
        lista.id_devolucao_pedido = 0;
        devolveItem(1, 2, 0);
        wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
    }
    void TearDown() override {
        // The wizard goes first, while the dialog backend and the registered list form are still
        // in place; the base TearDown clears both.
        wizard.reset();
        ReturnFixture::TearDown();
    }

    void cabecalho(TF_DevolucaoDigitacaoPedido& e) {
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "ID_ESPECIE_COBRANCA",
                              "SEQUENCIAL_REGIAO_VENDA"})
            e.Q_Pedido.FieldByName(QString::fromLatin1(c)).SetValue(1);
        // These are codes and not keys: table 1 has number 10, condition 1 has code 30 and
        // customer 1 belongs to the entity with code 501.
        e.Q_Pedido.FieldByName(QStringLiteral("NUMERO_TABELA")).SetValue(10);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).SetValue(30);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")).SetValue(501);
    }
    // Prices the current item; answers the message that refused it, empty when written.
    QString preca(TF_DevolucaoDigitacaoPedido& e, double valor) {
        dialogs->ClearShown();
        e.Q_Item_Pedido.Edit();
        e.Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetValue(valor);
        try {
            e.Q_Item_Pedido.Post();
        } catch (const Abort&) {
            // Throws the refused price away and takes the row out of edit, so the caller can
            // Locate another item straight after.
            e.Q_Item_Pedido.Cancel();
            return lastMessage();
        }
        return {};
    }
    // A new order on the entry; `act` works on the shown form, then the form closes by
    // "&Sair" unless `act` closed it.
    void novoPedido(std::function<void(TF_DevolucaoDigitacaoPedido&)> act) {
        // The runner stands in for the modal loop: when the entry is shown, this code runs inside
        // that call and its return ends the dialog. It holds act by copy because it stays
        // installed after novoPedido returns.
        SetModalRunner([act](QDialog& dialog) {
            dialog.show();
            auto& e = dynamic_cast<TF_DevolucaoDigitacaoPedido&>(dialog);
            act(e);
            if (dialog.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
            return dialog.result();
        });
        // Order 100, the one lista names as the source of the return, is opened first. The entry
        // is then handed the wizard's own Q_Pedido, so the new order goes into the same record.
        wizard->Registro.Abre(100);
        TF_DevolucaoDigitacaoPedido entrada(session, wizard.get());
        entrada.NovoRegistro(wizard->Q_Pedido);
    }

    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> wizard;
};

TEST_F(OrderEntryTest, ReturnedGoodsBecomeANewOrderSavedWithItsLoadingList) {
    lista.placa_veiculo = QStringLiteral("ABC1D23");
    lista.numero_lacre = QStringLiteral("L-77");
    sql(QStringLiteral("INSERT INTO praxo.clausula_in (chave, numero) VALUES (0, 300)"));
    devolveItem(2, 4, 0);
    // devolveItem leaves its new row current, so Edit works on product 2. With unit 'U' the entry
    // has to take the 3 boxes and not the quantity of 4, and show the unit as 'UN'.
    lista.Q_WorkItemPedido.Edit();
    lista.Q_WorkItemPedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).SetValue(QStringLiteral("U"));
    lista.Q_WorkItemPedido.FieldByName(QStringLiteral("QUANTIDADE_CAIXAS")).SetValue(3);
    lista.Q_WorkItemPedido.Post();
    novoPedido([this](TF_DevolucaoDigitacaoPedido& e) {
        EXPECT_EQ(wizard->pedido, 7001);
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        EXPECT_FALSE(e.b_adiciona->isEnabled());
        EXPECT_TRUE(e.b_Composicao->isEnabled());
        ASSERT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 2);
        EXPECT_EQ(e.Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 3);  // boxes of a unit item
        EXPECT_EQ(e.Q_Item_Pedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString(), QStringLiteral("UN"));
        EXPECT_EQ(preca(e, 4), QString());
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 1);
        EXPECT_EQ(preca(e, 10.5), QString());
        QTest::mouseClick(e.SpeedButton4, Qt::LeftButton);  // delete one: adding again only brings it back
        EXPECT_TRUE(e.b_adiciona->isEnabled());
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
        // The item brought back has no price yet. 11 is above both minimums, 10.125 and 4, so it
        // does not matter which product is found at zero.
        for (e.Q_Item_Pedido.First(); !e.Q_Item_Pedido.Eof(); e.Q_Item_Pedido.Next())
            if (e.Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() == 0)
                EXPECT_EQ(preca(e, 11), QString());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido WHERE sequencial_pedido = 7001")), 2);
    // The goods were added twice, yet a single link row ties the order to the return.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = 7001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.romaneio")), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT placa_veiculo || '/' || numero_lacre || '/' || liberado FROM praxo_ven.romaneio")).toString(),
              QStringLiteral("ABC1D23/L-77/1"));
    // Order 300 comes in through key list 0, where it was put at the start, and 7001 through its
    // own save; the table holds one loading list, so they share it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.pedido WHERE sequencial_romaneio IS NOT NULL "
                                   "AND sequencial_pedido IN (300, 7001)")), 2);
}

// Turns the price table check on and covers both refusals: a product the table lacks and a price
// below the minimum. Product 3 loses its price row for the first.
TEST_F(OrderEntryTest, PriceChecksAgainstTheTable) {
    sql(QStringLiteral("UPDATE praxo.config_praxo SET utiliza_tabela_preco = 1"));
    devolveItem(3, 1, 0);
    sql(QStringLiteral("DELETE FROM praxo_ven.item_preco WHERE sequencial_produto = 3"));
    novoPedido([this](TF_DevolucaoDigitacaoPedido& e) {
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 3);
        EXPECT_EQ(preca(e, 50), QStringLiteral("Este produto não pertence à esta tabela! "));
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 1);
        // 10.125 rounds to 10.12 (halves to even): a cent below is refused, the minimum passes.
        EXPECT_EQ(preca(e, 10.11), QStringLiteral("Valor unitário não pode ser menor que 10,12 !"));
        EXPECT_EQ(preca(e, 10.12), QString());
        EXPECT_EQ(stored(QStringLiteral("SELECT valor_unitario FROM praxo_ven.item_pedido WHERE sequencial_pedido = 7001 "
                                        "AND sequencial_produto = 1")).toDouble(), 10.12);
        // 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit 2; 0.135 goes to
        // 0.14, where 4 is even.
        EXPECT_EQ(Arredonda2(0.125), 0.12);
        EXPECT_EQ(Arredonda2(0.135), 0.14);
        QTest::mouseClick(e.SpeedButton4, Qt::LeftButton);  // leave only priced items
        // Product 3 still has no price, since its post was refused, so it is deleted as well. That
        // empties the order, and the close has no zero price to ask about.
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 3);
        QTest::mouseClick(e.SpeedButton4, Qt::LeftButton);
        // Queued for the click on B_Sair that novoPedido makes after this lambda; without it a
        // question would get the fixture's default Yes.
        dialogs->QueueButton(mbNo);  // header question on close
    });
}

// The order starts with products 1 and 4 and ends with 1, 5, 6 and 7, as the kit gives way to its
// parts. The close is then tried twice, answered No and then Yes.
TEST_F(OrderEntryTest, ACompositionOfThreeBecomesThreeItemsAtZeroAndTheCloseAsksOnce) {
    devolveItem(4, 1, 0);
    novoPedido([this](TF_DevolucaoDigitacaoPedido& e) {
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        ASSERT_TRUE(e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 4));
        QTest::mouseClick(e.b_Composicao, Qt::LeftButton);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido WHERE sequencial_pedido = 7001 "
                                       "AND sequencial_produto IN (5, 6, 7) AND quantidade = 0 AND valor_unitario = 0")), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido WHERE sequencial_produto = 4")), 0);
        e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 5);
        QTest::mouseClick(e.b_Composicao, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Este produto não possui composição!"));
        EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 4);
        dialogs->ClearShown();
        dialogs->QueueButton(mbNo);   // zero price: stay
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        dialogs->QueueButton(mbYes);  // zero price: the order goes
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    });
    // Products 5, 6 and 7 stand at zero at both closes, so a question per item could give 6 here
    // instead of 2.
    int perguntas = 0;
    for (const QString& m : messages())
        perguntas += m.startsWith(QStringLiteral("Há produto(s) com valor unitário zerado!"));
    EXPECT_EQ(perguntas, 2);  // once per close, not once per zero-priced item
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.pedido WHERE sequencial_pedido = 7001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido WHERE sequencial_pedido = 7001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo.clausula_in WHERE chave = 0")), 0);
}

TEST_F(OrderEntryTest, AnOrderLeftWithoutItemsIsDeletedWithItsLink) {
    novoPedido([this](TF_DevolucaoDigitacaoPedido& e) {
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        // The link is there as soon as the goods are added, so the zero after the close proves a
        // deletion and not a link that was never written.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = 7001")), 1);
        QTest::mouseClick(e.SpeedButton4, Qt::LeftButton);
        dialogs->QueueButton(mbNo);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.pedido WHERE sequencial_pedido = 7001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_refaturado")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.romaneio")), 0);
}

// Leaving DBEdit4 with Tab looks the customer up by entity code 501. Customer 1 belongs to
// representative 1, so the first exit fills the order, and the second, under representative 2, is
// refused.
TEST_F(OrderEntryTest, TheClientExitFillsTheCustomerAndRefusesAForeignOne) {
    novoPedido([this](TF_DevolucaoDigitacaoPedido& e) {
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(1);
        test::MakeActive(e);
        test::TypeAndLeaveWithTab(e.DBEdit4, "501");
        EXPECT_EQ(e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsInteger(), 1) << qPrintable(lastMessage());
        EXPECT_EQ(e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).AsInteger(), 30);  // the only one allowed
        EXPECT_NE(QApplication::focusWidget(), e.DBEdit4);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(2);
        dialogs->ClearShown();
        test::TypeAndLeaveWithTab(e.DBEdit4, "501");
        // Exactly one message: putting the focus back must not run the exit check a second time.
        EXPECT_EQ(dialogs->Shown().size(), 1u);
        EXPECT_EQ(lastMessage(), QStringLiteral("Esse Cliente não é desse Representante!"));
        EXPECT_EQ(QApplication::focusWidget(), e.DBEdit4);
        dialogs->QueueButton(mbNo);
    });
}

TEST_F(OrderEntryTest, TheWizardOpensTheEntryForANewOrderAndMovesOn) {
    lista.VeveveRadioGroup1.ItemIndex = 1;
    wizard->show();
    test::MakeActive(*wizard);
    test::TypeAndLeaveWithTab(wizard->CurrencyEdit1, "1");
    QTest::mouseClick(wizard->Botao(QStringLiteral("SpeedButton14")), Qt::LeftButton);
    QTest::mouseClick(wizard->Botao(QStringLiteral("B_GerarPedido")), Qt::LeftButton);
    QTest::mouseClick(wizard->Botao(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    ASSERT_EQ(wizard->Notebook1->currentIndex(), 4);
    bool abriu = false;
    // Notes which form was run, closes it with nothing filled in and returns 0, the value of
    // QDialog::Rejected.
    SetModalRunner([&](QDialog& dialog) {
        abriu = dynamic_cast<TF_DevolucaoDigitacaoPedido*>(&dialog) != nullptr;
        dialog.show();
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(static_cast<TF_DevolucaoDigitacaoPedido&>(dialog).B_Sair, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(wizard->Botao(QStringLiteral("b_Pedido")), Qt::LeftButton);
    EXPECT_TRUE(abriu);
    // The key taken for the new order stays in the wizard although the entry was closed without
    // items.
    EXPECT_EQ(wizard->pedido, 7001);
    EXPECT_FALSE(wizard->Botao(QStringLiteral("SpeedButton16"))->isEnabled());
    EXPECT_TRUE(wizard->Botao(QStringLiteral("SpeedButton15"))->isEnabled());
    QTest::mouseClick(wizard->Botao(QStringLiteral("SpeedButton15")), Qt::LeftButton);
    EXPECT_EQ(wizard->Notebook1->currentIndex(), 8);
}

} // namespace
