// The demo data set's return of order 7801 as a clerk types it: the re-invoicing order on
// the entry screen with every header field chosen by its search, the agent's promotional
// discount on "Descontos", an item turned to "UN" by its key and the totals following each
// change; then boxes shipped on the open order 7802 moved to the open order 7803 with the box
// transfer's searches. Run under xvfb-run with QT_QPA_PLATFORM=xcb to see it on a display.
#include "merchandise_returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise_returns/TF_ExportacaoProdutosExpedidos.h"
#include "merchandise_returns/BoundText.h"

#include "tests/host/HostProcess.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TNumEdit.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"

#include <QApplication>
#include <QInputDevice>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Plays a whole return on the demo data with a real session and real widgets, then checks both the
// screens and the rows they wrote. Dialogs that would wait for a person go through one runner: a
// search takes the next entry of a queue of choices, and another screen runs the act registered
// under its object name. The test therefore fills the queue or registers the act before it does
// what opens the dialog. The returns list and the runner are global hooks set for the test and
// cleared after it.
class DemoReturnScreens : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        demo = std::make_unique<test::DemoDatabase>();
        // The demo database must exist before the session can take over a connection to it.
        session.Adopt(demo->Db().ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // The returns list as the host's devolucao command fills it: the whole of order 7801
        // re-invoiced.
        ASSERT_TRUE(lista.DevolveTodoPedido(session, 7801, 1));
        lista.VeveveRadioGroup2.ItemIndex = 1;
        // The screens find the returns list through this global pointer. It points at a member of
        // the fixture, so TearDown has to clear it.
        F_DevolucaoMercadoria() = &lista;
        SetModalRunner([this](QDialog& d) {
            // A dialog that nobody handles, or that is never confirmed, comes back as cancelled.
            d.setResult(QDialog::Rejected);
            if (auto* p = dynamic_cast<TF_PesquisaGlobal2*>(&d)) {
                d.show();
                EXPECT_FALSE(escolhas.empty()) << "a search nobody asked for";
                // The expectation above records the failure but doesn't stop, and front() on an
                // empty vector is undefined, so the runner leaves here.
                if (escolhas.empty())
                    return d.result();
                // Bound by value, so the column and the value outlive the erase on the next line.
                const auto [coluna, valor] = escolhas.front();
                escolhas.erase(escolhas.begin());
                EXPECT_TRUE(p->DialogQuery().Locate(coluna, valor)) << qPrintable(coluna) << " " << qPrintable(valor.toString());
                QTest::mouseClick(p->B_OK, Qt::LeftButton);
                return d.result();
            }
            // The act works on the dialog itself, including closing it; the result it left there
            // is what the caller gets.
            if (auto it = atos.find(d.objectName()); it != atos.end())
                it->second(d);
            return d.result();
        });
    }
    // Runs even when SetUp stopped early, hence the check of `dialogs`. On a failure the messages
    // shown are printed, since a refusal by the screen often explains it.
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text));
        F_DevolucaoMercadoria() = nullptr;
        // The runner captured this fixture, so it must not stay installed once the fixture is
        // gone.
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    QString valor(const QString& sql) { return session.SelectValue(sql).toString(); }
    // A missing label gives a marker text instead of a null pointer, so a comparison fails with
    // something readable.
    static QString rotulo(QWidget& w, const char* nome) {
        auto* l = w.findChild<QLabel*>(QLatin1String(nome));
        return l ? l->text() : QStringLiteral("<sem rótulo>");
    }
    // The labels are named "DBText_" plus the column. The temporary name lives until the call
    // returns, so the pointer into it stays valid.
    static QString descricao(QWidget& w, const char* coluna) { return rotulo(w, (QByteArray("DBText_") + coluna).constData()); }
    // Types into the grid's cell as a clerk does: the key opens the editor, Enter writes it.
    static void digitaNaGrade(TDBGrid* grade, int linha, int coluna, const QString& texto) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClick(grade, Qt::Key_F2);
        // An opened editor takes the focus from the grid. If the grid still has it, the key opened
        // nothing and typing would go to the wrong place.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade) << "no editor opened";
        // Selects the old content, so the typed text replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Declared before the session, and so destroyed after it: the connection closes before its
    // database goes away.
    std::unique_ptr<test::DemoDatabase> demo;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    TF_DevolucaoMercadoria lista;
    // The column and value each coming search should choose, in the order the searches open.
    std::vector<std::pair<QString, QVariant>> escolhas;
    // What to do on a screen that isn't a search, by the screen's object name.
    std::map<QString, std::function<void(QDialog&)>> atos;
};

TEST_F(DemoReturnScreens, AReInvoicingOrderTypedThroughItsSearchesAndItsBoxesMoved) {
    TF_DevolucaoMercadoriaAssistente wizard(session);
    QString pedidoNovo;
    // Registered now and run later, inside NovoRegistro, when the entry screen opens. A failed
    // ASSERT in here leaves this lambda alone, not the test, which is why the order number is
    // checked again afterwards.
    atos[QStringLiteral("F_DevolucaoDigitacaoPedido")] = [&](QDialog& dialog) {
        auto& e = dynamic_cast<TF_DevolucaoDigitacaoPedido&>(dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        struct Campo {
            QToolButton* botao;
            const char* coluna;
            QVariant valor;
            QLineEdit* edit;
            const char* descricaoColuna;
            QString descricao;
        };
        // One row per header field: the button, the search's key column and value, the edit that
        // receives it, and the description expected beside it. A null description means that any
        // text will do, as for the last row.
        const Campo campos[] = {
            {e.findChild<QToolButton*>("SpeedButton1"), "Código Empresa", 1, e.DBEdit2, "RAZAO_SOCIAL", "PRAXO DEMONSTRAÇÃO LTDA"},
            {e.findChild<QToolButton*>("SpeedButton2"), "Código", 7801, e.DBEdit7, "REGIAO_VENDA", "CAPITAL"},
            {e.b_representante, "Código", 7802, e.DBEdit1, "NOME_FANTASIA_REPRESENTANTE", "ANA VENDAS"},
            {e.findChild<QToolButton*>("b_Cliente"), "Código", 7801, e.DBEdit4, "NOME_FANTASIA_CLIENTE", "PRAÇA NOVA"},
            {e.findChild<QToolButton*>("B_Categoria"), "Código", 7801, e.DBEdit3, "DESCRICAO_CATEGORIA", "VENDA"},
            {e.B_TabelaPreco, "Número", 781, e.DBEdit5, "DESCRICAO_TABELA_PRECO", "TABELA CAPITAL"},
            {e.B_CondicaoPagamento, "Código", 30, e.DBEdit6, "DESCRICAO_CONDICAO_PAGAMENTO", "30 DIAS"},
            {e.findChild<QToolButton*>("B_EspeciePagamento"), "Código", 1, e.DBEdit11, "DESCRICAO_ESPECIE_COBRANCA", QString()},
        };
        for (const Campo& c : campos) {
            SCOPED_TRACE(c.descricaoColuna);
            ASSERT_NE(c.botao, nullptr);
            ASSERT_TRUE(c.botao->isEnabled());
            // One choice is queued per button. If the queue is empty after the click, the search
            // opened and took it.
            escolhas = {{QString::fromUtf8(c.coluna), c.valor}};
            QTest::mouseClick(c.botao, Qt::LeftButton);
            EXPECT_TRUE(escolhas.empty()) << "the search did not open";
            EXPECT_EQ(c.edit->text(), c.valor.toString());
            if (!c.descricao.isNull())
                EXPECT_EQ(descricao(e, c.descricaoColuna), c.descricao);
            else
                EXPECT_FALSE(descricao(e, c.descricaoColuna).isEmpty());
        }
        // The agent grants a promotional discount: the page shows it, and the clerk types one.
        const int pagina = e.PageControl1->indexOf(e.TabDescontos);
        ASSERT_TRUE(e.PageControl1->isTabVisible(pagina));
        e.PageControl1->setCurrentIndex(pagina);
        EXPECT_TRUE(e.edDescontoPromocional->isVisible());
        EXPECT_FALSE(e.edDescontoEspecial->isVisible());
        e.edDescontoPromocional->setFocus();
        e.edDescontoPromocional->selectAll();
        // Typed with a decimal comma and stored as the number 2.5. Leaving the field with Tab is
        // what brings it into the order's record.
        QTest::keyClicks(e.edDescontoPromocional, QStringLiteral("2,5"));
        QTest::keyClick(e.edDescontoPromocional, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(e.Q_Pedido.FieldByName(QStringLiteral("DESCONTO_PROMOCIONAL")).AsFloat(), 2.5);

        // The returned goods become the items; the clerk prices them and turns one to "UN".
        e.PageControl1->setCurrentIndex(0);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        ASSERT_EQ(e.Q_Item_Pedido.RecordCount(), 3);
        TDBGrid* grade = e.DBGrid1;
        // Positions are taken from the query by field name and used as grid columns, so the grid's
        // model must keep the query's field order.
        const int quantidade = e.Q_Item_Pedido.FieldIndex(QStringLiteral("QUANTIDADE"));
        const int unitario = e.Q_Item_Pedido.FieldIndex(QStringLiteral("VALOR_UNITARIO"));
        const int und = e.Q_Item_Pedido.FieldIndex(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
        const int produto = e.Q_Item_Pedido.FieldIndex(QStringLiteral("CODIGO_PRODUTO"));
        const int total = e.Q_Item_Pedido.FieldIndex(QStringLiteral("VALOR_TOTAL"));
        int linguica = -1;
        for (int r = 0; r < e.Q_Item_Pedido.RecordCount(); ++r)
            if (e.Q_Item_Pedido.ValueAt(r, produto).toInt() == 7801)
                linguica = r;
        ASSERT_GE(linguica, 0);
        // The row is looked up by product code for every edit, so it doesn't matter if writing a
        // cell reorders the items.
        const auto linhaDe = [&](int codigo) {
            for (int r = 0; r < e.Q_Item_Pedido.RecordCount(); ++r)
                if (e.Q_Item_Pedido.ValueAt(r, produto).toInt() == codigo)
                    return r;
            return -1;
        };
        const auto celula = [&](int codigo, int coluna) {
            return grade->model()->index(linhaDe(codigo), coluna).data().toString();
        };
        digitaNaGrade(grade, linhaDe(7801), unitario, QStringLiteral("19,90"));
        EXPECT_EQ(celula(7801, total), QStringLiteral("796,00"));  // 40 KG at 19,90
        digitaNaGrade(grade, linhaDe(7802), unitario, QStringLiteral("43,00"));
        digitaNaGrade(grade, linhaDe(7803), unitario, QStringLiteral("28,00"));
        // Read after all three prices are in, so the change of quantity is the one thing that can
        // alter the total.
        const QString antes = rotulo(e, "lblValorTotalPedido");
        // 30 at 19,90 gives 597,00, down from 796,00 for 40.
        digitaNaGrade(grade, linhaDe(7801), quantidade, QStringLiteral("30"));
        EXPECT_EQ(celula(7801, total), QStringLiteral("597,00"));
        EXPECT_NE(rotulo(e, "lblValorTotalPedido"), antes);
        // The presunto sold by the unit: its key "N" makes it "UN".
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linhaDe(7803), und));
        // The key goes to the grid itself, with no editor open. The cell then shows "UN" while the
        // table holds "U", and the row is already written before the save button is pressed.
        QTest::keyClick(grade, Qt::Key_N);
        EXPECT_EQ(celula(7803, und), QStringLiteral("UN"));
        EXPECT_EQ(valor(QStringLiteral("SELECT tipo_unidade_medida FROM praxo_ven.item_pedido WHERE sequencial_pedido = %1 "
                                       "AND sequencial_produto = 7803")
                            .arg(e.Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger())),
                  QStringLiteral("U"));
        EXPECT_FALSE(rotulo(e, "lblValorTotalPedido").isEmpty());
        EXPECT_FALSE(rotulo(e, "lblPesoTotalPedido").isEmpty());
        // Taken while the screen is open, because the saved row is looked up by it after the
        // screen is gone.
        pedidoNovo = e.Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString();
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    };
    // Places the wizard on the returned order, whose record the entry screen receives as the
    // starting point of the new one.
    wizard.Registro.Abre(7801);
    {
        TF_DevolucaoDigitacaoPedido entrada(session, &wizard);
        entrada.NovoRegistro(wizard.Q_Pedido);
    }
    // Empty if the entry screen never opened or its act stopped before reaching this number.
    ASSERT_FALSE(pedidoNovo.isEmpty());
    // The agent saved is 7801 although the search picked 7802 and its field showed that right
    // afterwards, so it changes between that check and the saving. The customer and the typed
    // discount are saved as entered.
    EXPECT_EQ(valor(QStringLiteral("SELECT desconto_promocional || '|' || codigo_representante || '|' || codigo_cliente "
                                   "FROM praxo_ven.pedido WHERE sequencial_pedido = ") + pedidoNovo),
              QStringLiteral("2.50|7801|7801"));

    // Two boxes shipped on the open order 7802 go to the open order 7803, chosen by the searches.
    TF_ExportacaoProdutosExpedidos caixas(session);
    caixas.show();
    caixas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caixas));
    // All four choices are queued at once, so the F3 keys below must follow this order: origin
    // order, destination order, origin product, destination product.
    escolhas = {{QStringLiteral("Pedido"), 7802}, {QStringLiteral("Pedido"), 7803},
                {QStringLiteral("Produto"), 7801}, {QStringLiteral("Produto"), 7801}};
    caixas.nedtPedOrigem->setFocus();
    QTest::keyClick(caixas.nedtPedOrigem, Qt::Key_F3);
    caixas.nedtPedDestino->setFocus();
    QTest::keyClick(caixas.nedtPedDestino, Qt::Key_F3);
    caixas.Edt_ItemOrigem->setFocus();
    QTest::keyClick(caixas.Edt_ItemOrigem, Qt::Key_F3);
    caixas.Edt_ItemDestino->setFocus();
    QTest::keyClick(caixas.Edt_ItemDestino, Qt::Key_F3);
    EXPECT_TRUE(escolhas.empty());
    EXPECT_EQ(caixas.lblPedidoOrigem->text(), QStringLiteral("SUPERMERCADO PRAÇA NOVA LTDA"));
    ASSERT_EQ(caixas.Q_Origem.RecordCount(), 2);
    // Both boxes of linguiça, picked with Ctrl as the screen asks, then ">".
    TDBGrid* origem = caixas.cxGridOrigemDBTableView1;
    // A hidden column has no area to click on, so the first visible one is used.
    int caixa = 0;
    while (caixa < origem->model()->columnCount() && origem->isColumnHidden(caixa))
        ++caixa;
    // A plain click selects the first row alone; the second click adds its row because Ctrl is
    // held.
    QTest::mouseClick(origem->viewport(), Qt::LeftButton, {}, origem->visualRect(origem->model()->index(0, caixa)).center());
    QTest::mouseClick(origem->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      origem->visualRect(origem->model()->index(1, caixa)).center());
    ASSERT_EQ(origem->selectionModel()->selectedRows().size(), 2);
    ASSERT_TRUE(caixas.btnOrigemDestino->isEnabled());
    QTest::mouseClick(caixas.btnOrigemDestino, Qt::LeftButton);
    // Item 7805 is where the two boxes end up, and the control rows record one move from 7802 to
    // 7803 per box.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido_lote WHERE sequencial_item_pedido = 7805")),
              QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_ven.controle_etiqueta WHERE sequencial_pedido_origem = 7802 "
                                   "AND sequencial_pedido_destino = 7803")),
              QStringLiteral("2"));
    // Both lists follow the move without the orders being typed again: the destination shows the
    // two boxes and the origin none.
    EXPECT_EQ(caixas.Q_Destino.RecordCount(), 2);
    EXPECT_EQ(caixas.Q_Origem.RecordCount(), 0);
    caixas.hide();
}

} // namespace
