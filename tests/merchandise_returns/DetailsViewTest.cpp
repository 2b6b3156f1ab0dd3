// The return details of a receivable title: the returned items with their total counted
// once per item, the commission account with its reversals apart, an order-less title,
// the order opened read-only in approval mode and the title opened read-only.
#include "ReturnFixture.h"

#include "merchandise_returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise_returns/TF_DevolucaoDigitacaoPedido.h"

#include "forms/base/DataControls.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace praxo;

namespace {

// Drives the details screen over the database and reads the outcome back from its labels, its
// datasets and the recorder rec. SetUp adds two titles of representative 1: 9002, tied to order
// 100, and 9003, tied to no order. Each test fills Chamador, and titulo_historico where history
// mode is wanted, before show(), because the expectations look at the loaded data straight
// afterwards. Nothing waits for a user: the order form is played by the modal runner, and an
// opened title leaves its count and number in rec.
class DetailsViewTest : public test::ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // The commission rows give each total its own source: row 1 is a credit of 30 on a base of
        // 600, rows 2 and 3 are debits of -4 and -1 that add up to -5. Row 3 has no species, so a
        // query that demanded one would lose it and show -4. Only item 1001 is marked here as
        // returned, with its type and reason.
        sql(QStringLiteral(
            "UPDATE praxo_fin.titulo_receber SET codigo_representante = 1 WHERE sequencial_titulo_receber = 9001; "
            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo, "
            "codigo_cliente, codigo_representante, data_emissao, data_vencimento_original, data_vencimento, valor) VALUES "
            "(9002, 1, 1, 'T-100', 1, 1, current_date, current_date, current_date, 300), "
            "(9003, 1, 1, 'T-AVULSO', 1, 1, current_date, current_date, current_date, 50); "
            "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, "
            "sequencial_pedido) VALUES (2, 9002, 100); "
            "INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, sequencial_pedido) VALUES "
            "(1, 1, 4711, 100); "
            "UPDATE praxo_ven.item_pedido SET desconto = 2.5, quantidade_devolvida = 1, tipo_devolucao = 'D', "
            "codigo_motivo_devolucao = 1 WHERE sequencial_item_pedido = 1001; "
            "INSERT INTO praxo_fin.especie_comissao VALUES (1, 'DEVOLUÇÃO', 'D'), (2, 'VENDA', 'C'); "
            "INSERT INTO praxo_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, sequencial_pedido, "
            "id_especie_comissao, tipo_liberacao, valor, valor_base) VALUES "
            "(1, 1, 100, 2, 'C', 30, 600), (2, 1, 100, 1, 'D', -4, 0), (3, 1, 100, NULL, 'D', -1, 0)"));
    }
    // The view in history mode on title 9002, shown and active.
    void abreHistorico(TF_AprovacaoTituloPagarDetalhe& view) {
        view.titulo_historico = true;
        view.Chamador.sequencial_titulo_receber = 9002;
        view.Chamador.codigo_empresa = 1;
        view.show();
        view.activateWindow();
        // The shortcut and mouse tests need an active window. A failed ASSERT leaves only this
        // helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }
};

TEST_F(DetailsViewTest, ReturnedItemsAndCommissionsOfTheTitlesOrder) {
    TF_AprovacaoTituloPagarDetalhe view(session);
    view.Chamador.sequencial_titulo_receber = 9002;
    view.show();
    EXPECT_EQ(view.lblPedido->text(), QStringLiteral("100"));
    EXPECT_EQ(view.lblNotaFiscal->text(), QStringLiteral("4711"));
    EXPECT_EQ(view.lblAgente->text(), QStringLiteral("00000001 - AGENTE UM"));
    // Two debit rows: the item is listed twice, its discount counted once.
    ASSERT_EQ(view.Q_Comissao.RecordCount(), 2);
    EXPECT_EQ(view.Q_Comissao.FieldByName(QStringLiteral("DESCONTO_TOTAL")).AsFloat(), 2.5);
    EXPECT_EQ(view.Q_Comissao.FieldByName(QStringLiteral("MOTIVO")).AsString(), QStringLiteral("AVARIA"));
    EXPECT_EQ(view.Q_Comissao.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Devolução"));
    EXPECT_EQ(view.lblTotalValorBase->text(), QStringLiteral("600,00"));
    EXPECT_EQ(view.lblComissao->text(), QStringLiteral("30,00"));
    EXPECT_EQ(view.lblExtornoComissao->text(), QStringLiteral("-5,00"));
    EXPECT_TRUE(view.b_imprime->isEnabled());
}

// With no row in relacionamento_titulo_receber there is no path from 9003 to an order, its invoice
// or its commissions. The title's own number must still appear, which tells this case from a title
// that was not loaded at all.
TEST_F(DetailsViewTest, ATitleWithoutOrderShowsEmptyPages) {
    TF_AprovacaoTituloPagarDetalhe view(session);
    view.Chamador.sequencial_titulo_receber = 9003;
    view.show();
    EXPECT_EQ(view.lblPedido->text(), QString());
    EXPECT_EQ(view.lblNotaFiscal->text(), QString());
    EXPECT_EQ(view.lblTitulo->text(), QStringLiteral("T-AVULSO"));
    EXPECT_TRUE(view.Q_Comissao.IsEmpty());
    EXPECT_TRUE(view.Q_ContaCorrente.IsEmpty());
}

TEST_F(DetailsViewTest, HistoryModeDisablesTheOrderButton) {
    TF_AprovacaoTituloPagarDetalhe view(session);
    view.titulo_historico = true;
    view.Chamador.sequencial_titulo_receber = 9002;
    // The order number is supplied too, so the disabled button is owed to the mode and not to a
    // missing order.
    view.Chamador.sequencial_pedido = 100;
    view.show();
    EXPECT_FALSE(view.b_imprime->isEnabled());
    EXPECT_EQ(view.Q_Comissao.RecordCount(), 2);
}

TEST_F(DetailsViewTest, TheOrderAndTheTitleOpenReadOnly) {
    int timer = 0;
    TF_AprovacaoTituloPagarDetalhe view(session);
    view.Chamador.sequencial_titulo_receber = 9002;
    view.Chamador.codigo_empresa = 1;
    // The counter covers both clicks below: after the order form and the title have been opened,
    // the callback must have run once in total.
    view.Chamador.reativaTimer = [&] { ++timer; };
    view.show();
    bool somenteLeitura = false;
    QString pedido;
    // The runner stands in for the dialog's modal loop. It copies what it sees into the two
    // locals, so that the checks after the click also fail if no dialog was opened.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        auto& e = dynamic_cast<TF_DevolucaoDigitacaoPedido&>(dialog);
        // Read-only means all three at once: the field refuses typing, adding is disabled, and the
        // exit button still works so the form can be left.
        somenteLeitura = e.DBEdit4->isReadOnly() && !e.b_adiciona->isEnabled() && e.B_Sair->isEnabled();
        pedido = e.Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString();
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(view.b_imprime, Qt::LeftButton);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(pedido, QStringLiteral("100"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.pedido WHERE sequencial_pedido = 100")), 1);
    QTest::mouseClick(view.b_detalhe, Qt::LeftButton);
    EXPECT_EQ(rec.titulosConsultados, 1);
    EXPECT_EQ(rec.tituloConsultado.toInt(), 9002);
    EXPECT_EQ(timer, 1);
}

// Ctrl+T, the pop-up item "Título Receber", opens the title as the button does.
TEST_F(DetailsViewTest, CtrlTOpensTheReceivableTitle) {
    TF_AprovacaoTituloPagarDetalhe view(session);
    ASSERT_NO_FATAL_FAILURE(abreHistorico(view));
    auto* item = view.findChild<QAction*>(QStringLiteral("TituloReceber1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Título Receber"));
    QTest::keyClick(&view, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(rec.titulosConsultados, 1);
    EXPECT_EQ(rec.tituloConsultado.toInt(), 9002);
}

// A right-click on the view, on its header or on a grid of its pages, offers the pop-up item
// "Título Receber"; choosing it opens the title as the button does.
TEST_F(DetailsViewTest, ARightClickOffersTheReceivableTitle) {
    TF_AprovacaoTituloPagarDetalhe view(session);
    ASSERT_NO_FATAL_FAILURE(abreHistorico(view));
    auto* grade = qobject_cast<QTableView*>(view.PageControl1->currentWidget());
    ASSERT_NE(grade, nullptr);
    // One target lies on the view itself and one inside a page. For the grid it is the viewport,
    // the child widget of a scroll area that receives the mouse.
    const struct {
        const char* onde;
        QWidget* alvo;
    } casos[] = {{"the title in the header", view.lblTitulo}, {"the instructions grid", grade->viewport()}};
    int abertos = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.onde);
        // Through the window, as the mouse does: the press there makes the context-menu event.
        QTest::mouseClick(view.windowHandle(), Qt::RightButton, {}, c.alvo->mapTo(&view, QPoint(5, 5)));
        // Lets pending events run, so that the menu is up before it is looked for.
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no pop-up menu";
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Título Receber") && a->isVisible())
                item = a;
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        // The recorder is not reset between the cases, so the expected count grows with them: 1
        // after the header, 2 after the grid.
        EXPECT_EQ(rec.titulosConsultados, ++abertos);
        EXPECT_EQ(rec.tituloConsultado.toInt(), 9002);
        // The menu has to be gone before the next round, or activePopupWidget() could return the
        // old one and hide a missing menu.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

} // namespace
