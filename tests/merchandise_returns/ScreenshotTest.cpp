// Pictures of the return wizard, the order entry and the box transfer for the README;
// runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "ReturnFixture.h"

#include "merchandise_returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise_returns/TF_ExportacaoProdutosExpedidos.h"

#include "forms/base/TNumEdit.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace praxo;

namespace {

// Walks one return from the wizard's reason page through the order entry to the box transfer and
// saves a PNG of each screen in the directory named by the environment. The three screens run on
// one session, so the steps build on each other: the update in the wizard comes before the order
// entry, and the number then held in wizard.pedido is the destination of the transfer. Rows that a
// later screen needs are inserted before it opens.
class ReturnScreenshots : public test::ReturnFixture {};

TEST_F(ReturnScreenshots, WizardOrderEntryAndBoxTransfer) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    // An unset variable and an empty one both read as an empty string; the skip returns here,
    // before a window is created.
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    devolveItem(1, 2, 0);
    lista.VeveveRadioGroup1.ItemIndex = 1;
    TF_DevolucaoMercadoriaAssistente wizard(session);
    wizard.resize(520, 260);
    wizard.show();
    wizard.CurrencyEdit1->SetValue(1);
    wizard.CurrencyEdit1Exit();
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(dir + "/devolucao_assistente.png"));

    QTest::mouseClick(wizard.Botao(QStringLiteral("SpeedButton14")), Qt::LeftButton);
    QTest::mouseClick(wizard.Botao(QStringLiteral("B_GerarPedido")), Qt::LeftButton);
    QTest::mouseClick(wizard.Botao(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    // Product 1 gets a minimum price of 10, and the 10.5 entered below as its unit price lies
    // above it.
    sql(QStringLiteral("INSERT INTO praxo_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco_minimo) VALUES (1, 1, 10)"));
    // Has to be installed before the click on b_Pedido: it runs in place of the modal loop, fills
    // in and saves the order, and its 1 (QDialog::Accepted) is the dialog's result.
    SetModalRunner([&](QDialog& dialog) {
        auto& e = dynamic_cast<TF_DevolucaoDigitacaoPedido&>(dialog);
        e.resize(760, 620);
        e.show();
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "ID_ESPECIE_COBRANCA",
                              "SEQUENCIAL_REGIAO_VENDA"})
            e.Q_Pedido.FieldByName(QString::fromLatin1(c)).SetValue(1);
        e.Q_Pedido.FieldByName(QStringLiteral("NUMERO_TABELA")).SetValue(10);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).SetValue(30);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")).SetValue(501);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        e.Q_Item_Pedido.Edit();
        e.Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetValue(10.5);
        e.Q_Item_Pedido.Post();
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/devolucao_pedido.png"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(wizard.Botao(QStringLiteral("b_Pedido")), Qt::LeftButton);

    // Item 1001 gets boxes 11 and 12 and item 1002 gets box 13, so the origin order has three
    // boxes.
    sql(QStringLiteral("INSERT INTO praxo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
                       "sequencial_produto, peso, quantidade) VALUES (1, 1001, 11, 1, 10, 1), (2, 1001, 12, 1, 12, 1), "
                       "(3, 1002, 13, 2, 5, 1)"));
    wizard.Registro.Abre(wizard.pedido);
    TF_ExportacaoProdutosExpedidos exportacao(session);
    exportacao.executandoDevolucao = true;
    exportacao.resize(980, 420);
    exportacao.show();
    exportacao.nedtPedOrigem->SetValue(100);
    exportacao.PedidoOrigemExit();
    exportacao.nedtPedDestino->SetValue(wizard.pedido);
    exportacao.PedidoDestinoExit();
    exportacao.ItemOrigemExit();
    exportacao.ItemDestinoExit();
    exportacao.Seleciona(exportacao.cxGridOrigemDBTableView1, {1});
    exportacao.Transfere(0, true);
    QApplication::processEvents();
    EXPECT_TRUE(exportacao.grab().save(dir + "/devolucao_caixas.png"));
}

} // namespace
