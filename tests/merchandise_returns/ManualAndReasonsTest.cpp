// The manual shipped quantities (the quantity also becomes the quantity to invoice, an
// unknown order keeps the list) and the reason register (a new reason's defaults, the
// weight-loss lock, the active filter), over the database.
#include "ReturnFixture.h"

#include "merchandise_returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise_returns/TF_MotivoDevolucao.h"

#include "forms/base/DataControls.h"
#include "forms/base/TNumEdit.h"
#include "support/ClickMark.h"
#include "support/TypeAndLeave.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace praxo;

namespace {

// Exercises two screens by typing and clicking, then compares what they show with what the tables
// hold. The manual tests seed clausula_in under key 0 before creating the form, because that list
// decides which order it opens on. The reason tests open a modal editor from the list:
// ReasonsTest::editor installs the script for it, and the click on B_Novo or B_Altera that follows
// runs that script. The list is then read again to see whether the saved reason belongs to the
// current filter.
class ManualTest : public test::ReturnFixture {};

TEST_F(ManualTest, TypedQuantitiesAreWrittenWithTheQuantityToInvoice) {
    // Order 200 is inserted before 100, yet the form opens on 100, so insertion order does not
    // decide which one is first.
    sql(QStringLiteral("INSERT INTO praxo.clausula_in (chave, numero) VALUES (0, 200), (0, 100)"));
    TF_DevolucaoExportacaoProdutosManual form(session);
    form.show();
    EXPECT_EQ(form.EditPedido->Value(), 100);  // the first order of key list 0
    EXPECT_EQ(form.Label4->text(), QStringLiteral("CLIENTE UM LTDA"));
    ASSERT_EQ(form.Q_Item_Pedido.RecordCount(), 2);
    form.Q_Item_Pedido.First();
    form.Q_Item_Pedido.Edit();
    form.Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(7);
    form.Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetValue(70.5);
    form.Q_Item_Pedido.Post();
    // Only the shipped quantity and the weight were set, so the third 7.0000 shows that posting
    // also filled quantidade_faturar. The four decimals come from the stored values and belong to
    // the expected text.
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_expedido || '/' || quantidade_peso || '/' || quantidade_faturar FROM "
                                    "praxo_ven.item_pedido WHERE sequencial_item_pedido = 1001")).toString(),
              QStringLiteral("7.0000/70.5000/7.0000"));
    form.Q_Item_Pedido.Next();
    form.Q_Item_Pedido.Edit();
    // Left without Post() on purpose: the edit is still pending when another order is typed, and
    // the form itself has to write it.
    form.Q_Item_Pedido.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetValue(3);
    test::MakeActive(form);
    test::TypeAndLeaveWithTab(form.EditPedido, "999");  // unknown: the pending edit is written, the list stays
    EXPECT_EQ(stored(QStringLiteral("SELECT quantidade_faturar FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = 1002"))
                  .toDouble(), 3);
    EXPECT_EQ(form.Q_Item_Pedido.RecordCount(), 2);
    EXPECT_EQ(form.Label4->text(), QStringLiteral("CLIENTE UM LTDA"));
    // The list holds the items the order already has; an attempt to append one is stopped with
    // Abort.
    EXPECT_THROW(form.Q_Item_Pedido.Append(), Abort);
}

// The clerk types into each column of the first item: the product's code and name stay as the
// order has them, the quantity and weight are taken and shown with two decimals.
TEST_F(ManualTest, OnlyTheQuantityAndWeightTakeWhatIsTyped) {
    sql(QStringLiteral("INSERT INTO praxo.clausula_in (chave, numero) VALUES (0, 100)"));
    // The product is read from the database before the form exists, so the later comparison does
    // not depend on what the grid displays.
    const QString antes = stored(QStringLiteral("SELECT p.codigo_produto || '/' || p.descricao FROM praxo_ven.item_pedido i"
                                                " JOIN praxo_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                                " WHERE i.sequencial_item_pedido = 1001")).toString();
    TF_DevolucaoExportacaoProdutosManual form(session);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TDBGrid& grade = *form.DBGrid1;
    // Finds a column by its visible title, so the test does not depend on column order. It returns
    // -1 for a hidden or unknown title, which the ASSERT_GE in the loop catches.
    auto coluna = [&](const QString& titulo) {
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (!grade.isColumnHidden(c) && grade.model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    const QString codigo = grade.model()->index(0, coluna(QStringLiteral("Código"))).data().toString();
    const QString produto = grade.model()->index(0, coluna(QStringLiteral("Produto"))).data().toString();
    for (const char* titulo : {"Código", "Produto", "Quantidade", "Peso"}) {
        SCOPED_TRACE(titulo);
        const int c = coluna(QString::fromUtf8(titulo));
        ASSERT_GE(c, 0);
        // Focus goes back to the grid in each round. If F2 opens no editor it stays there, and
        // that is how abriu tells the two cases apart.
        grade.setFocus();
        grade.setCurrentIndex(grade.model()->index(0, c));
        QTest::keyClick(&grade, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        const bool abriu = editor && editor != &grade;
        EXPECT_EQ(abriu, c == coluna(QStringLiteral("Quantidade")) || c == coluna(QStringLiteral("Peso")))
            << "F2 opens a cell editor only where the clerk may type";
        if (abriu) {
            if (auto* linha = qobject_cast<QLineEdit*>(editor))
                linha->selectAll();
            QTest::keyClicks(editor, QStringLiteral("9"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // Lets the closed editor be cleaned up before the next column is tried.
        QApplication::processEvents();
    }
    grade.setCurrentIndex(grade.model()->index(1, 0));  // leaving the row writes it
    QApplication::processEvents();
    EXPECT_EQ(stored(QStringLiteral("SELECT p.codigo_produto || '/' || p.descricao FROM praxo_ven.item_pedido i"
                                    " JOIN praxo_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                    " WHERE i.sequencial_item_pedido = 1001")).toString(),
              antes);
    EXPECT_EQ(grade.model()->index(0, coluna(QStringLiteral("Código"))).data().toString(), codigo);
    EXPECT_EQ(grade.model()->index(0, coluna(QStringLiteral("Produto"))).data().toString(), produto);
    // A typed 9 has to come back as 9,00, after the row was written by moving to the second item.
    EXPECT_EQ(grade.model()->index(0, coluna(QStringLiteral("Quantidade"))).data().toString(), QStringLiteral("9,00"));
    EXPECT_EQ(grade.model()->index(0, coluna(QStringLiteral("Peso"))).data().toString(), QStringLiteral("9,00"));
}

TEST_F(ManualTest, AnEmptyKeyListOpensOnOrderZero) {
    TF_DevolucaoExportacaoProdutosManual form(session);
    form.show();
    EXPECT_EQ(form.EditPedido->Value(), 0);
    // Either a closed dataset or an open one without rows is accepted; only an open dataset with
    // items fails.
    EXPECT_FALSE(form.Q_Item_Pedido.Active() && !form.Q_Item_Pedido.IsEmpty());
}

class ReasonsTest : public test::ReturnFixture {
public:
    // Must be called before the click that opens the editor. The function is captured by value
    // because the runner is used after this call has returned. The cast to a reference throws if
    // some other dialog turns up, and the runner hands back whatever result the script's clicks
    // left in the dialog.
    void editor(std::function<void(TF_MotivoDevolucaoDetalhe&)> act) {
        SetModalRunner([act](QDialog& dialog) {
            dialog.show();
            act(dynamic_cast<TF_MotivoDevolucaoDetalhe&>(dialog));
            return dialog.result();
        });
    }
};

TEST_F(ReasonsTest, ANewReasonIsActiveConfirmedAndWithoutWeightLoss) {
    TF_MotivoDevolucao lista(session);
    lista.show();
    EXPECT_EQ(lista.Q_MotivoDevolucao.RecordCount(), 2);  // the active ones
    editor([](TF_MotivoDevolucaoDetalhe& e) {
        EXPECT_TRUE(e.ckbAtivo->isChecked());
        EXPECT_TRUE(e.ckbConfirmar->isChecked());
        EXPECT_FALSE(e.ckbQuebraPeso->isChecked());
        EXPECT_TRUE(e.ckbQuebraPeso->isEnabled());
        e.DBEdit1->setFocus();
        QTest::keyClicks(e.DBEdit1, QStringLiteral("PRODUTO VENCIDO"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista.B_Novo, Qt::LeftButton);
    // The list goes from 2 to 3 without being reopened by the test, so saving has to refresh it.
    // Last() then relies on the new reason being listed at the end.
    ASSERT_EQ(lista.Q_MotivoDevolucao.RecordCount(), 3);
    lista.Q_MotivoDevolucao.Last();
    EXPECT_EQ(lista.Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).AsString(), QStringLiteral("Não"));
    EXPECT_EQ(lista.Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).AsString(), QStringLiteral("Sim"));
    // Checks the stored flags behind the Sim and Não texts: active 1, confirmed 1, weight loss 0.
    EXPECT_EQ(stored(QStringLiteral("SELECT ativo || '/' || confirmar_motivo || '/' || quebra_peso FROM "
                                    "praxo_ven.motivo_devolucao_venda WHERE descricao = 'PRODUTO VENCIDO'")).toString(),
              QStringLiteral("1/1/0"));
}

// A reason needs its description: saved without one (left empty, or only blanks) it is
// refused naming the field, the editor stays open, and nothing is stored.
TEST_F(ReasonsTest, ANewReasonWithoutDescriptionIsRefusedNamingTheField) {
    TF_MotivoDevolucao lista(session);
    lista.show();
    // Counts the whole table, inactive reasons included, so a row stored but filtered out of the
    // list would still be noticed.
    const int antes = stored(QStringLiteral("SELECT count(*) FROM praxo_ven.motivo_devolucao_venda")).toInt();
    // The null string stands for a field never touched, the three blanks for one that was typed
    // into; isNull() below separates them.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        // Messages from the previous round would otherwise be joined into shown and break the
        // exact comparison.
        dialogs->ClearShown();
        bool stillOpen = false;
        QString shown;
        editor([&](TF_MotivoDevolucaoDetalhe& e) {
            if (!typed.isNull()) {
                e.DBEdit1->setFocus();
                QTest::keyClicks(e.DBEdit1, typed);
            }
            QTest::mouseClick(e.B_Grava, Qt::LeftButton);
            stillOpen = e.isVisible();
            // All dialogs so far are joined into one text, so a second message would fail the
            // comparison as well. This happens before the exit button is pressed, which keeps the
            // question asked on leaving out of it.
            for (const ShownDialog& d : dialogs->Shown())
                shown += d.kind + QStringLiteral(": ") + d.text;
            // The answer has to be queued before the click, because the question comes up while
            // the click is being handled.
            dialogs->QueueButton(mbNo);  // leave without saving
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista.B_Novo, Qt::LeftButton);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(shown, QStringLiteral("message: Campo obrigatório não informado: Descrição."));
        // A refused save must not leave a transaction open on the session that the list shares.
        EXPECT_FALSE(session.InTransaction());
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_ven.motivo_devolucao_venda")).toInt(), antes);
        EXPECT_EQ(lista.Q_MotivoDevolucao.RecordCount(), 2);
    }
}

TEST_F(ReasonsTest, WeightLossIsLockedOnceSavedAndTheInactiveFilterListsOnlyInactive) {
    TF_MotivoDevolucao lista(session);
    lista.show();
    // Reason 2 already has weight loss stored, so its box is checked and locked. Reason 1 does
    // not, so its box can still be changed.
    ASSERT_TRUE(lista.Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 2));
    editor([](TF_MotivoDevolucaoDetalhe& e) {
        EXPECT_TRUE(e.ckbQuebraPeso->isChecked());
        EXPECT_FALSE(e.ckbQuebraPeso->isEnabled());
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista.B_Altera, Qt::LeftButton);
    ASSERT_TRUE(lista.Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 1));
    editor([](TF_MotivoDevolucaoDetalhe& e) {
        EXPECT_TRUE(e.ckbQuebraPeso->isEnabled());
        EXPECT_TRUE(test::ClickMarkTo(e.ckbQuebraPeso, true));
        EXPECT_TRUE(test::ClickMarkTo(e.ckbAtivo, false));  // leaves the active list when the editor closes
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista.B_Altera, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("SELECT quebra_peso || '/' || ativo FROM praxo_ven.motivo_devolucao_venda WHERE "
                                    "codigo_motivo_devolucao_venda = 1")).toString(), QStringLiteral("1/0"));
    // Two active reasons less the one just made inactive leaves 1.
    EXPECT_EQ(lista.Q_MotivoDevolucao.RecordCount(), 1);
    // On the round mark: the button spans the row, its text ends early.
    test::ClickMark(lista.rdgInativo);
    ASSERT_TRUE(lista.rdgInativo->isChecked());
    // Reason 1 joins one that was inactive before, which makes 2; the loop then makes sure that no
    // active reason is among them.
    EXPECT_EQ(lista.Q_MotivoDevolucao.RecordCount(), 2);
    for (lista.Q_MotivoDevolucao.First(); !lista.Q_MotivoDevolucao.Eof(); lista.Q_MotivoDevolucao.Next())
        EXPECT_EQ(lista.Q_MotivoDevolucao.FieldByName(QStringLiteral("ATIVO")).AsInteger(), 0);
}

} // namespace

// "Novo" shows the code the new reason gets before anything is typed; the saved reason
// carries that very code.
TEST_F(ReasonsTest, ANewReasonShowsItsCodeBeforeTheFirstKey) {
    TF_MotivoDevolucao lista(session);
    lista.show();
    QString shown;
    editor([&](TF_MotivoDevolucaoDetalhe& e) {
        // Read before any key is sent, so the code must already be in the field when the editor
        // opens.
        shown = e.findChild<QLineEdit*>(QStringLiteral("DBEdit_CODIGO_MOTIVO_DEVOLUCAO_VENDA"))->text();
        e.DBEdit1->setFocus();
        QTest::keyClicks(e.DBEdit1, QStringLiteral("EMBALAGEM VIOLADA"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista.B_Novo, Qt::LeftButton);
    // Without this check an empty field could match a query that found no row, since both would
    // give an empty text.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT codigo_motivo_devolucao_venda FROM praxo_ven.motivo_devolucao_venda "
                                    "WHERE descricao = 'EMBALAGEM VIOLADA'")).toString(),
              shown);
}
