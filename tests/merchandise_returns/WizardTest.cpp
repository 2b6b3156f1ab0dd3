// The return wizard's paths by kind, driven by object names, with the database checked
// after each: the pages it opens on, the update of the returned order in one transaction,
// the instruction presets, the refund payable link and the cancel questions.
#include "ReturnFixture.h"
#include "support/TypeAndLeave.h"

#include "merchandise_returns/ReturnedOrderSummary.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace praxo;

namespace {

// Clicks the wizard's buttons and compares the page index, button states, dialogs and stored rows
// with what the chosen kind should give. A test first prepares the list (items, order, extent),
// then abre sets the kind and shows the wizard, and motivo or atePaginaZeroAtualizada brings it to
// the step under test. Wizard and queries share one session, so a test reads what the wizard has
// just written. The neighbour screens are doubles that report through rec; two tests clear one of
// them so that the subsystem's own screen opens instead.
class WizardTest : public test::ReturnFixture {
protected:
    void SetUp() override {
        ReturnFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here; otherwise the wizard would be built on a session that was not set up.
        if (IsSkipped())
            return;
        wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
    }
    void TearDown() override {
        // The wizard was given the session, so it goes before the fixture is taken down; left to
        // the destructor it would outlive that. After a skipped SetUp the pointer is null and
        // reset() does nothing.
        wizard.reset();
        ReturnFixture::TearDown();
    }

    // The kind is set after the wizard is built but before it is shown, which works because the
    // opening page is chosen on showing: kind 2 opens on page 5, kind 0 on page 6.
    void abre(int tipo) {
        lista.VeveveRadioGroup1.ItemIndex = tipo;
        wizard->show();
    }
    QToolButton* b(const char* name) { return wizard->Botao(QString::fromLatin1(name)); }
    // Pages by index, as the tests meet them: 6 asks the reason, 0 updates the returned order, 1
    // and 5 give the instruction, 7 opens the receivable title, 4 follows the update of kind 1,
    // and 10 asks for the rebate order of kind 8.
    int pagina() const { return wizard->Notebook1->currentIndex(); }
    void motivo(double codigo) {
        // Leaving the field by Tab is what sets off the check of the reason, and focus moves
        // properly only in an active window. The code is typed without decimals, so 1 becomes "1".
        test::MakeActive(*wizard);
        test::TypeTextAndLeaveWithTab(wizard->CurrencyEdit1, QString::number(codigo, 'f', 0));
    }
    // Reason 1, next, and the update answered Yes.
    void atePaginaZeroAtualizada() {
        motivo(1);
        QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
        // An ASSERT in a helper returns from the helper alone: on a wrong page the update click is
        // left out, but the calling test still goes on to its own checks.
        ASSERT_EQ(pagina(), 0);
        QTest::mouseClick(b("B_GerarPedido"), Qt::LeftButton);
    }
    int devolucoes() { return count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido")); }

    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> wizard;
};

// Kind 2 has no reason page and no update: it starts at the instruction, and finishing leaves
// devolucao_pedido empty. SpeedButton8 stays off until one instruction has been opened for the
// returned order, here 100.
TEST_F(WizardTest, InstructionsKindOpensOnItsPageAndFinishesAfterOneInstruction) {
    abre(2);
    EXPECT_EQ(pagina(), 5);
    EXPECT_FALSE(b("SpeedButton11")->isEnabled());
    EXPECT_FALSE(b("SpeedButton8")->isEnabled());
    EXPECT_EQ(b("SpeedButton8")->text(), QStringLiteral("&Concluir"));
    EXPECT_EQ(lista.assistente_aberto, 1);
    QTest::mouseClick(b("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(rec.instrucoes, 1);
    EXPECT_EQ(rec.instrucaoPedido.toDouble(), 100);
    ASSERT_TRUE(b("SpeedButton8")->isEnabled());
    QTest::mouseClick(b("SpeedButton8"), Qt::LeftButton);
    EXPECT_TRUE(lista.assistente_concluido);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(devolucoes(), 0);
}

// The reason page opens with its code empty, and every page moves on under one caption.
TEST_F(WizardTest, TheReasonOpensEmptyAndEveryPageSaysAvancarAlike) {
    abre(0);
    ASSERT_EQ(pagina(), 6);
    EXPECT_EQ(wizard->CurrencyEdit1->text(), QString());
    wizard->CurrencyEdit1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(wizard->CurrencyEdit1->text(), QString()) << "entering the field writes no 0 into it";
    QStringList avancar;
    // findChildren also returns the buttons on pages not in view, so the captions of all pages are
    // gathered without walking through them. After duplicates are removed, one string must be
    // left.
    for (QToolButton* botao : wizard->findChildren<QToolButton*>())
        if (botao->text().contains(QStringLiteral("Avançar")))
            avancar << botao->text();
    ASSERT_FALSE(avancar.isEmpty());
    avancar.removeDuplicates();
    EXPECT_EQ(avancar, QStringList({QStringLiteral("&Avançar >")}));
}

// Above every page the wizard shows the returned order: each item with its quantity, unit
// value and total, and the order's total; an order without items shows an empty list.
TEST_F(WizardTest, EveryPageShowsTheReturnedOrdersItemsAndTotal) {
    // The expected text follows from the stored items: 10,000 at 5,00 makes 50,00, 4,000 at 8,00
    // makes 32,00, and together 82,00. Order 300 has no items, so its grid has no rows and its
    // total is 0,00.
    const struct {
        double pedido;
        QStringList linhas;
        QString total;
    } casos[] = {
        {100,
         {QStringLiteral("1001 | LINGUIÇA | 10,000 | 5,00 | 50,00"), QStringLiteral("1002 | SALSICHA | 4,000 | 8,00 | 32,00")},
         QStringLiteral("Total do Pedido: 82,00")},
        {300, {}, QStringLiteral("Total do Pedido: 0,00")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        lista.sequencial_pedido = c.pedido;
        // The order number is set on the list before this wizard is built, so each case starts
        // from its own order and on the reason page. The new wizard is created before the
        // assignment destroys the old one.
        wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
        abre(0);
        wizard->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
        // Reads the grid as the clerk sees it, one string per row with the cells joined by " | ",
        // so a wrong column order or number format fails the comparison too.
        auto mostrado = [&] {
            const QTableWidget* grade = wizard->ResumoPedido->Grid_ItensPedido;
            QStringList linhas;
            for (int r = 0; r < grade->rowCount(); ++r) {
                QStringList celulas;
                for (int col = 0; col < grade->columnCount(); ++col)
                    celulas << grade->item(r, col)->text();
                linhas << celulas.join(QStringLiteral(" | "));
            }
            return linhas;
        };
        ASSERT_EQ(pagina(), 6);
        EXPECT_TRUE(wizard->ResumoPedido->isVisible());
        EXPECT_EQ(wizard->ResumoPedido->Label_Pedido->text(), QStringLiteral("Pedido: %1").arg(c.pedido));
        EXPECT_EQ(mostrado(), c.linhas);
        EXPECT_EQ(wizard->ResumoPedido->Label_TotalPedido->text(), c.total);
        // The clerk types the reason, Enter, and moves on: the order stays in view.
        wizard->CurrencyEdit1->setFocus();
        QTest::keyClicks(wizard->CurrencyEdit1, QStringLiteral("1"));
        // Enter must count as leaving the field: it alone makes the wizard accept the reason and
        // enable SpeedButton14, with no Tab.
        QTest::keyClick(wizard->CurrencyEdit1, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(b("SpeedButton14")->isEnabled());
        QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
        ASSERT_EQ(pagina(), 0);
        EXPECT_TRUE(wizard->ResumoPedido->isVisible());
        EXPECT_EQ(mostrado(), c.linhas);
        EXPECT_EQ(wizard->ResumoPedido->Label_TotalPedido->text(), c.total);
        wizard->hide();
    }
}

// Kind 5 stops at the reason: the code is found and its description shown, yet the next button
// keeps page 6 and the wizard stays open.
TEST_F(WizardTest, RejectedReturnNeverLeavesTheReasonPage) {
    abre(5);
    motivo(1);
    EXPECT_EQ(wizard->Label16->text(), QStringLiteral("AVARIA"));
    QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
    EXPECT_EQ(pagina(), 6);
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(WizardTest, ReasonClearedAfterAGoodOneDoesNotPass) {
    abre(0);
    motivo(1);
    ASSERT_TRUE(b("SpeedButton14")->isEnabled());
    // Setting the value in code does not leave the field, so the button is still enabled from the
    // good reason. The click itself therefore has to check the reason again and refuse the zero.
    wizard->CurrencyEdit1->SetValue(0);
    QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
    EXPECT_EQ(pagina(), 6);
    EXPECT_EQ(lastMessage(), QStringLiteral("É necessário informar o motivo da Devolução! "));
}

TEST_F(WizardTest, ReasonSearchBeforeAReasonIsTypedOpensAndAnEmptyExitIsRefusedInPlace) {
    abre(0);
    ASSERT_EQ(pagina(), 6);
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    wizard->CurrencyEdit1->setFocus();
    int searches = 0;
    // Takes the place of the dialog's modal loop. It really shows the search, so that the edit
    // loses the focus as it would for the clerk, and answers Rejected, so that no reason is
    // chosen.
    SetModalRunner([&](QDialog& dialog) {
        ++searches;
        dialog.show();
        QApplication::processEvents();  // the edit loses the focus to the search
        return int(QDialog::Rejected);
    });
    // The dialogs are counted around the click because the refusal of an empty reason would show
    // up as one more entry.
    const std::size_t before = dialogs->Shown().size();
    QTest::mouseClick(b("SpeedButton17"), Qt::LeftButton);
    SetModalRunner({});
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(dialogs->Shown().size(), before);  // going to the search is no exit from the edit
    // Enter on the empty edit: the refusal is shown, the page stays and the focus comes back.
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    wizard->CurrencyEdit1->setFocus();
    QTest::keyClick(wizard->CurrencyEdit1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lastMessage(), QStringLiteral("É necessário informar o motivo da Devolução! "));
    EXPECT_EQ(pagina(), 6);
    EXPECT_FALSE(b("SpeedButton14")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), wizard->CurrencyEdit1);
}

// Kind 4 branches on the returned order's category. With operation B, the first click after the
// update ends the wizard without an instruction; on order 100 the same kind goes on to pages 1 and
// 7, as the next test shows.
TEST_F(WizardTest, BonusReturnOfABonusOrderFinishesRightAfterTheUpdate) {
    lista.sequencial_pedido = 200;  // category operation "B"
    devolveItem(1, 3, 0.5);
    abre(4);
    atePaginaZeroAtualizada();
    EXPECT_EQ(lastMessage(), QStringLiteral("Processamento Concluído!"));
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    EXPECT_TRUE(lista.assistente_concluido);
    EXPECT_EQ(rec.instrucoes, 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_devolucao FROM praxo_ven.devolucao_pedido")).toString(), QStringLiteral("B"));
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_devolvida FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 2001"))
                  .toDouble(), 3);
}

TEST_F(WizardTest, BonusReturnOfASaleGoesThroughInstructionAndReceivableTitle) {
    abre(4);
    atePaginaZeroAtualizada();
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 1);
    EXPECT_EQ(b("SpeedButton3")->text(), QStringLiteral("&Avançar >"));
    QTest::mouseClick(b("B_Instrucao"), Qt::LeftButton);
    EXPECT_EQ(rec.instrucaoCodigo, QStringLiteral("13"));
    EXPECT_EQ(rec.instrucaoDescricao, QStringLiteral("BONIFICAÇÃO"));
    QTest::mouseClick(b("SpeedButton3"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 7);
    // The finish button of this page opens up once SpeedButton20 has shown the receivable title.
    // The title screen must already be in return mode when it opens, which is why the double
    // records the flag at that moment.
    EXPECT_FALSE(b("SpeedButton18")->isEnabled());
    QTest::mouseClick(b("SpeedButton20"), Qt::LeftButton);
    EXPECT_EQ(rec.titulosReceber, 1);
    EXPECT_TRUE(rec.tituloDevolucaoAoAbrir);
    QTest::mouseClick(b("SpeedButton18"), Qt::LeftButton);
    EXPECT_TRUE(lista.assistente_concluido);
}

// The check box on the list turns kind 0 into a weight loss: Q is stored on the return and on the
// item, and the instruction preset becomes 14 instead of the 11 or 12 that kind 0 otherwise gets.
TEST_F(WizardTest, WeightLossSendsQAndPresetsTheClassificationInstruction) {
    lista.CheckBox1.Checked = true;
    devolveItem(1, 2, 1);
    abre(0);
    atePaginaZeroAtualizada();
    EXPECT_EQ(wizard->tipo_devolucao, QStringLiteral("Q"));
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_devolucao FROM praxo_ven.devolucao_pedido")).toString(), QStringLiteral("Q"));
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_devolucao FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 1001"))
                  .toString(), QStringLiteral("Q"));
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 1);
    QTest::mouseClick(b("B_Instrucao"), Qt::LeftButton);
    EXPECT_EQ(rec.instrucaoCodigo, QStringLiteral("14"));
    EXPECT_EQ(rec.instrucaoDesabilitados.size(), 6);
}

TEST_F(WizardTest, InstructionPresetByKindAndExtent) {
    struct Caso { int tipo; int extensao; const char* codigo; };
    // Kind 0 is the one whose extent is varied: 0 gives 11 and 1 gives 12. Kinds 3 and 6 give 13
    // and 14. As the four codes differ, a code left in rec by the round before cannot pass for the
    // expected one.
    for (const Caso& c : {Caso{0, 0, "11"}, Caso{0, 1, "12"}, Caso{3, 0, "13"}, Caso{6, 0, "14"}}) {
        SCOPED_TRACE(c.tipo);
        lista.VeveveRadioGroup2.ItemIndex = c.extensao;
        wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
        abre(c.tipo);
        atePaginaZeroAtualizada();
        QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
        // Kind 6 opens its instruction from a different button than the other kinds in this table.
        if (c.tipo == 6)
            QTest::mouseClick(b("SpeedButton33"), Qt::LeftButton);
        else
            QTest::mouseClick(b("B_Instrucao"), Qt::LeftButton);
        EXPECT_EQ(rec.instrucaoCodigo, QString::fromLatin1(c.codigo));
    }
}

TEST_F(WizardTest, AnsweringNoWritesNothingAndKeepsTheUpdateButton) {
    devolveItem(1, 2, 1);
    abre(0);
    motivo(1);
    QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
    // The answer must be queued before the click, because the question is asked and answered
    // inside it. After No, the update can be tried again but the next step stays closed.
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(b("B_GerarPedido"), Qt::LeftButton);
    EXPECT_EQ(devolucoes(), 0);
    EXPECT_TRUE(b("B_GerarPedido")->isEnabled());
    EXPECT_FALSE(b("SpeedButton2")->isEnabled());
}

// An empty list is still a return: the update writes the one devolucao_pedido row and hands its
// generated id to the list. Afterwards the update button is off, so the same wizard cannot
// register it twice, and SpeedButton2 opens.
TEST_F(WizardTest, NoItemsStillRegistersTheReturnOnce) {
    abre(0);
    atePaginaZeroAtualizada();
    EXPECT_EQ(devolucoes(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(lista.id_devolucao_pedido, stored(QStringLiteral("SELECT id_devolucao_pedido FROM praxo_ven.devolucao_pedido")).toDouble());
    EXPECT_FALSE(b("B_GerarPedido")->isEnabled());
    EXPECT_FALSE(b("SpeedButton1")->isEnabled());
    EXPECT_TRUE(b("SpeedButton2")->isEnabled());
}

// Product 1 is valid and product 3 is refused. Both run in one transaction, so the refusal also
// takes back the new return and the 2 units of item 1001, and the buttons go back to the state
// before the update.
TEST_F(WizardTest, AFailingItemKeepsNothingAndARetryRegistersOnce) {
    devolveItem(1, 2, 1);
    devolveItem(3, 1, 0);  // not on the returned order: the package refuses it
    abre(0);
    atePaginaZeroAtualizada();
    EXPECT_EQ(devolucoes(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_devolvida FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 1001"))
                  .toDouble(), 0);
    EXPECT_EQ(dialogs->Shown().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->Shown().back().text.contains(QStringLiteral("Produto 3 não pertence ao pedido 100")));
    EXPECT_FALSE(wizard->atualiza_item);
    EXPECT_TRUE(b("B_GerarPedido")->isEnabled());
    EXPECT_TRUE(b("SpeedButton1")->isEnabled());

    // Product 3 was added last, so Last and Delete remove it and leave product 1. The retry in the
    // same wizard must then give one return and 2 units, with nothing added from the failed
    // attempt.
    lista.Q_WorkItemPedido.Last();
    lista.Q_WorkItemPedido.Delete();
    QTest::mouseClick(b("B_GerarPedido"), Qt::LeftButton);
    EXPECT_EQ(devolucoes(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_devolvida FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 1001"))
                  .toDouble(), 2);
}

TEST_F(WizardTest, TheUpdateJoinsTheCallersTransactionAsASavepoint) {
    devolveItem(3, 1, 0);
    // With a transaction already open, the wizard may undo only its own part when product 3 is
    // refused. A full rollback would end the caller's transaction and make InTransaction false;
    // the savepoint leaves it open for the test to roll back.
    session.StartTransaction();
    abre(0);
    atePaginaZeroAtualizada();
    EXPECT_TRUE(session.InTransaction());
    EXPECT_EQ(devolucoes(), 0);
    session.Rollback();
}

TEST_F(WizardTest, CancelAsksExceptOnTheReasonPage) {
    devolveItem(1, 1, 0);
    devolveItem(2, 1, 0);
    abre(0);
    // On the reason page nothing has been processed yet, so cancelling asks no question. It still
    // has to clear the list, and two items are used to show that it removes more than the first.
    QTest::mouseClick(b("SpeedButton13"), Qt::LeftButton);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_TRUE(lista.Q_WorkItemPedido.IsEmpty());
    EXPECT_FALSE(lista.assistente_concluido);
    EXPECT_FALSE(wizard->isVisible());

    devolveItem(1, 1, 0);
    wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
    abre(0);
    motivo(1);
    QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(b("SpeedButton25"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(lista.Q_WorkItemPedido.RecordCount(), 1);
    // Once the update has gone through, the same cancel button asks with another text. Yes then
    // closes the wizard and empties the list, but the registered return stays, so the count is
    // still 1.
    QTest::mouseClick(b("B_GerarPedido"), Qt::LeftButton);
    QTest::mouseClick(b("SpeedButton25"), Qt::LeftButton);  // Yes by default
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("O pedido devolvido já foi atualizado e não será desfeito!")));
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(lista.Q_WorkItemPedido.IsEmpty());
    EXPECT_EQ(devolucoes(), 1);
}

TEST_F(WizardTest, CancelStopsWhenTheListKeepsItsItems) {
    struct Teimosa : TF_DevolucaoMercadoria {
        // Removing does nothing here, so the record count never falls. A cancel that kept calling
        // this until the list was empty would hang; the test passes when it gives up and closes.
        void RemoveItem() override {}
    } teimosa;
    teimosa.Q_WorkItemPedido.AppendRecord({1, 1, 0, 0});
    teimosa.VeveveRadioGroup1.ItemIndex = 0;
    // The wizard finds its list through this global pointer. The kind is set on this list and the
    // wizard shown directly, because abre would set the kind on lista instead.
    F_DevolucaoMercadoria() = &teimosa;
    wizard->show();
    QTest::mouseClick(b("SpeedButton13"), Qt::LeftButton);
    EXPECT_FALSE(wizard->isVisible());
    // The local list is destroyed at the end of this test, so the pointer has to go back to the
    // fixture's list before then. The check above is an EXPECT, so this line is reached even when
    // it fails.
    F_DevolucaoMercadoria() = &lista;
}

TEST_F(WizardTest, RefundPayableFromTheUpdatePageLinksTheTitle) {
    abre(7);
    atePaginaZeroAtualizada();
    // A payable number of 0 stands for an entry left without saving: the screen was opened, but no
    // link is written and the button still reads as the next step, so the clerk can try again.
    rec.tituloPagarSalvo = 0;
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(rec.titulosPagar, 1);
    EXPECT_EQ(b("SpeedButton2")->text(), QStringLiteral("&Avançar >"));
    EXPECT_TRUE(b("SpeedButton25")->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_pagar")), 0);

    // With 77 saved, the same button opens the payable again, links 77 to this return and turns
    // into the finish button. The other buttons go off, so the linked refund can no longer be
    // cancelled or updated again.
    rec.tituloPagarSalvo = 77;
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(rec.pagarValor, 40);
    EXPECT_EQ(rec.pagarCliente, 1);
    EXPECT_EQ(rec.pagarEmpresa, 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT sequencial_titulo_pagar FROM praxo_ven.devolucao_pedido_pagar "
                                    "WHERE id_devolucao_pedido = :d"), {{QStringLiteral("d"), lista.id_devolucao_pedido}})
                  .toDouble(), 77);
    EXPECT_EQ(b("SpeedButton2")->text(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(b("SpeedButton1")->isEnabled());
    EXPECT_FALSE(b("SpeedButton25")->isEnabled());
    EXPECT_FALSE(b("B_GerarPedido")->isEnabled());
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    EXPECT_TRUE(lista.assistente_concluido);
}

TEST_F(WizardTest, RebateOnAnotherSaleListsTheRebateOrdersTitles) {
    abre(8);
    motivo(1);
    QTest::mouseClick(b("SpeedButton14"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 10);
    EXPECT_FALSE(b("SpeedButton39")->isEnabled());
    // Setting the value does not move the focus, so the exit handler is called directly. An order
    // without an open title keeps the next button off; 300 then enables it.
    wizard->CurrencyEdit2->SetValue(200);  // no open title
    wizard->CurrencyEdit2Exit();
    EXPECT_FALSE(b("SpeedButton39")->isEnabled());
    wizard->CurrencyEdit2->SetValue(300);
    wizard->CurrencyEdit2Exit();
    ASSERT_TRUE(b("SpeedButton39")->isEnabled());
    QTest::mouseClick(b("SpeedButton39"), Qt::LeftButton);
    QTest::mouseClick(b("B_GerarPedido"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("SELECT sequencial_pedido_abatimento FROM praxo_ven.devolucao_pedido")).toDouble(), 300);
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 5);
    QTest::mouseClick(b("SpeedButton4"), Qt::LeftButton);
    // The instruction goes to the rebate order 300 and not to the returned order 100, since the
    // titles to be reduced belong to 300.
    EXPECT_EQ(rec.instrucaoPedido.toDouble(), 300);
    EXPECT_EQ(rec.instrucaoCodigo, QStringLiteral("15"));
    QTest::mouseClick(b("SpeedButton8"), Qt::LeftButton);
    EXPECT_TRUE(lista.assistente_concluido);
}

TEST_F(WizardTest, AFailingInstructionScreenStillMovesTheButtons) {
    // Makes the double of the instruction screen fail. The error is shown as a dialog, and the
    // finish button must still open, or the clerk would be stuck on a page with no way to
    // conclude.
    rec.falhaInstrucao = true;
    abre(2);
    QTest::mouseClick(b("SpeedButton4"), Qt::LeftButton);
    EXPECT_TRUE(b("SpeedButton8")->isEnabled());
    EXPECT_EQ(dialogs->Shown().back().kind, QStringLiteral("error"));
}

TEST_F(WizardTest, FullReturnGoesThroughInstructionAndWriteOff) {
    // Kind 1 with extent 1 is stored as R and goes from the update straight to page 4, where
    // SpeedButton15 is off on arrival.
    lista.VeveveRadioGroup2.ItemIndex = 1;
    abre(1);
    atePaginaZeroAtualizada();
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    ASSERT_EQ(pagina(), 4);
    EXPECT_FALSE(b("SpeedButton15")->isEnabled());
    EXPECT_EQ(stored(QStringLiteral("SELECT tipo_devolucao FROM praxo_ven.devolucao_pedido")).toString(), QStringLiteral("R"));
}

// With no screen installed, the write-off step opens the receivables subsystem's own
// settlement screen in return mode, on the customer, with the search fixed.
TEST_F(WizardTest, WriteOffOpensTheSettlementScreenInReturnMode) {
    vizinhos::Telas().recebimento = {};
    lista.VeveveRadioGroup2.ItemIndex = 1;
    abre(1);
    bool visto = false;
    SetModalRunner([&](QDialog& d) {
        auto& tela = static_cast<liquidacao::TF_Recebimento_Titulo&>(d);
        // The checks sit inside the runner and would pass unnoticed if no dialog opened, so this
        // flag proves that it ran.
        visto = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("F_Recebimento_Titulo"));
        EXPECT_TRUE(tela.devolucao);
        EXPECT_TRUE(tela.devolucao_integral);
        EXPECT_EQ(tela.ComboBox1->currentIndex(), 2);
        EXPECT_EQ(tela.Edit2->text(), QStringLiteral("1"));
        EXPECT_EQ(tela.L_Nome->text(), QStringLiteral("CLIENTE UM LTDA"));
        EXPECT_EQ(tela.ComboBox_Local->currentData().toInt(), 0);
        EXPECT_EQ(tela.ComboBox_Empresa->currentData().toInt(), 0);
        // The list is typed as QWidget pointers because the fields are of different classes. All
        // five must be locked, so that the clerk cannot search for another customer's titles.
        for (QWidget* w : std::initializer_list<QWidget*>{tela.ComboBox_Local, tela.ComboBox_Empresa, tela.DataBase,
                                                          tela.ComboBox1, tela.Edit2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    wizard->BaixaTitulo();
    EXPECT_TRUE(visto);
    EXPECT_EQ(rec.recebimentos, 0);  // the double stayed out
}

// With no screen installed, the refund opens the payables subsystem's editor in refund mode
// on the customer and value; leaving it without saving links no title, not even the title
// the list happened to show.
TEST_F(WizardTest, RefundOpensThePayableEditorAndACancelledEntryLinksNothing) {
    vizinhos::Telas().tituloPagar = {};
    // The refund is entered on a supplier with the customer's code, 1, so that supplier must exist
    // for the editor to show its name.
    sql(QStringLiteral("INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'CLIENTE UM COMO FORNECEDOR') "
                       "ON CONFLICT DO NOTHING"));
    abre(7);
    atePaginaZeroAtualizada();
    bool visto = false;
    SetModalRunner([&](QDialog& d) {
        // The cast below is unchecked, so a dialog of another class is turned away by its object
        // name first.
        if (d.objectName() != QLatin1String("F_Titulo_Pagar_Detalhe"))
            return int(QDialog::Rejected);
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        visto = true;
        d.show();  // the refund fills the new title when the editor shows
        EXPECT_TRUE(editor.ModoDevolucao());
        Dataset& linha = *editor.MainTable;
        EXPECT_EQ(linha.FieldByName(QStringLiteral("VALOR")).AsFloat(), 40);
        EXPECT_EQ(linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat(), 1);
        EXPECT_EQ(linha.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString(),
                  QStringLiteral("CLIENTE UM COMO FORNECEDOR"));
        d.hide();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(b("SpeedButton2"), Qt::LeftButton);
    EXPECT_TRUE(visto);
    // A cancelled entry writes no link, and the unchanged caption shows that the refund step is
    // still open.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_pagar")), 0);
    EXPECT_EQ(b("SpeedButton2")->text(), QStringLiteral("&Avançar >"));
}

} // namespace
