// The oldest search dialog and the report search dialog with multiple selection, driven by
// object names over the currency table of a fresh database.
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "forms/base/TF_PesquisaGlobal5Report.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"
#include "support/ClickMark.h"
#include "support/TypeAndLeave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

class SearchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, DATE '2026-12-01'),"
                        " (2, 'Dólar', 'US$', 5.4123, DATE '2026-12-01'), (3, 'Euro', '€', 5.8931, NULL),"
                        " (4, 'Xelim d''Uganda', 'UGX', 0.0015, NULL)");
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
    }
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // `act` runs on the shown dialog (after its queued start-up work); the visit ends
    // when it closes it, or cancels when it leaves it open.
    void whenShown(std::function<void(QDialog&)> act) {
        SetModalRunner([act](QDialog& dialog) {
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            QCoreApplication::processEvents();
            if (dialog.isVisible())
                act(dialog);
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        });
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(SearchDialogsTest, WordSearchFillsTheCallersParameterAndKeepsTheChosenRow) {
    TF_PesquisaGlobal search(session);
    search.DialogQuery().SQL = "SELECT codigo_moeda, nome FROM praxo.moeda WHERE UPPER(nome) LIKE :WordSearch"
                               " ORDER BY codigo_moeda";
    search.ResultField = 1;
    search.WordSearch = true;
    whenShown([&](QDialog&) {
        EXPECT_EQ(search.DialogQuery().RecordCount(), 4);  // an empty word matches every name
        EXPECT_TRUE(test::ClickMarkTo(search.RadioButton3, true));             // Finalizado por
        test::TypeOver(search.Word_Search, "ar");
        QTest::mouseClick(search.B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(search.DialogQuery().RecordCount(), 1);  // DÓLAR
        EXPECT_TRUE(test::ClickMarkTo(search.RadioButton2, true));             // Iniciado por
        test::TypeOver(search.Word_Search, " eu ");
        QTest::keyClick(search.Word_Search, Qt::Key_Return);
        ASSERT_EQ(search.DialogQuery().RecordCount(), 1);
        QTest::mouseClick(search.B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(search.Open().toInt(), 3);
    EXPECT_EQ(search.GetResults(2).toString(), "Euro");
    EXPECT_FALSE(search.DialogQuery().Active());

    // A quote is one more character of the word; a cancel keeps the last chosen row.
    whenShown([&](QDialog&) {
        EXPECT_TRUE(test::ClickMarkTo(search.RadioButton1, true));
        test::TypeOver(search.Word_Search, "d'uganda");
        QTest::mouseClick(search.B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(search.DialogQuery().RecordCount(), 1);
        QTest::mouseClick(search.B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(search.Open().isNull());
    EXPECT_EQ(search.GetResults(1).toInt(), 3);
}

TEST_F(SearchDialogsTest, ReportSearchReturnsTheTickedRowsAndNeverWritesTheTicks) {
    TF_PesquisaGlobal5Report report(session);
    const QString sql = "SELECT 0 AS sel, codigo_moeda, nome, CASE WHEN cotacao > 1 THEN 1 ELSE 0 END AS ativo"
                        " FROM praxo.moeda ORDER BY codigo_moeda";
    auto codes = [&] {
        QStringList out;
        for (int r = 0; r < report.DialogQuery().RecordCount(); ++r)
            out << report.DialogQuery().ValueAt(r, 1).toString();
        return out;
    };
    report.parametrosPesquisa.Sql = sql;
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown([&](QDialog&) {
        EXPECT_FALSE(report.pnlAtivo->isHidden());  // the statement has ATIVO
        EXPECT_EQ(report.ComboBox1->currentText(), "NOME");  // SEL and ATIVO are no search columns
        EXPECT_EQ(codes(), QStringList({"2", "3"}));        // opens on the active rows
        QTest::mouseClick(report.chkInativos, Qt::LeftButton);                        // both situations
        EXPECT_EQ(codes(), QStringList({"1", "2", "3", "4"}));
        QTest::mouseClick(report.b_SelecionarTodos, Qt::LeftButton);
        QTest::mouseClick(report.b_InverterSelecao, Qt::LeftButton);  // none ticked
        QAbstractItemView* grid = report.findChild<QAbstractItemView*>("cxGrid1");
        // Clicks in the check column.
        auto clica = [grid](int linha) {
            const QModelIndex i = grid->model()->index(linha, 0);
            grid->scrollTo(i);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
        };
        clica(3);
        clica(1);
        clica(3);  // untick again
        clica(2);
        QTest::mouseClick(report.B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(report.Open(), QStringList({"2", "3"}));
    EXPECT_EQ(report.parametrosPesquisa.Sql, "");  // reset after use
    EXPECT_EQ(session.SelectValue("SELECT count(*) FROM praxo.moeda").toInt(), 4);

    // No situation ticked: told, and the rows stay.
    report.parametrosPesquisa.Sql = sql;
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown([&](QDialog&) {
        QTest::mouseClick(report.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(dialogs->Shown().back().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(codes(), QStringList({"2", "3"}));
        QTest::mouseClick(report.B_Cancela, Qt::LeftButton);
    });
    EXPECT_FALSE(report.Open().has_value());
    EXPECT_EQ(report.parametrosPesquisa.ResultField.toInt(), 1);  // reset on cancel too
}

TEST_F(SearchDialogsTest, ReportSearchTakesASingleRowAtOnce) {
    TF_PesquisaGlobal5Report report(session);
    auto openWith = [&](const QString& sql, bool multi) {
        report.parametrosPesquisa.Sql = sql;
        report.parametrosPesquisa.ResultField = 2;
        report.parametrosPesquisa.DefaultField = 1;
        report.parametrosPesquisa.utilizaMultiplasSelecao = multi;
        return report.Open();
    };
    // The inactive rows searched by a quoted word: the one match closes the dialog unticked.
    bool closedAtOnce = false;
    whenShown([&](QDialog& dialog) {
        EXPECT_TRUE(test::ClickMarkTo(report.chkAtivos, false));
        EXPECT_TRUE(test::ClickMarkTo(report.chkInativos, true));
        test::TypeOver(report.Word_Search, "D'UGANDA");
        QTest::keyClick(report.Word_Search, Qt::Key_Return);
        closedAtOnce = !dialog.isVisible();
    });
    EXPECT_EQ(openWith("SELECT 0 AS sel, nome, codigo_moeda, CASE WHEN cotacao > 1 THEN 1 ELSE 0 END AS ativo"
                       " FROM praxo.moeda",
                       true),
              QStringList({"4"}));
    EXPECT_TRUE(closedAtOnce);

    // Without multiple selection the result column counts from the first column, and a
    // statement with one active row is taken as the dialog opens.
    // (The word box keeps the last word until cleared.)
    report.Word_Search->clear();
    whenShown([&](QDialog&) { ADD_FAILURE() << "a single active row should close the dialog"; });
    EXPECT_EQ(openWith("SELECT simbolo, nome, 1 AS ativo FROM praxo.moeda WHERE codigo_moeda = 2", false),
              QStringList({"Dólar"}));

    // A statement the database rejects gives no list and resets the parameters.
    whenShown([&](QDialog&) {});
    EXPECT_FALSE(openWith("SELECT nao_existe FROM praxo.moeda", false).has_value());
    EXPECT_EQ(report.parametrosPesquisa.Sql, "");
}

} // namespace
