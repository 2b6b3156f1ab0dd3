// Instalments of a stored payable title: numbers and due dates, the cost lines copied to
// add up to each instalment, the invoice remainder on the last one, and a run stopped by a
// duplicate number that leaves none of its instalments.
#include "payables/InstalmentGenerator.h"
#include "payables/TF_GerarParcelasContasPagar.h"

#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "database/Query.h"

#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "support/PressButton.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Title 1 stands alone, with a fine of 2.50 and cost lines of 60 and 40. Title 2 belongs to
// invoice 1, whose total is 250, and has no cost lines until a case adds them. The sequences are
// moved to 100, so generated titles and lines get keys from 101 on and cannot meet the low keys,
// up to 50, that the cases insert by hand.
const char* kFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DUP', 'DUPLICATA');
INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'FORNECEDOR LTDA');
INSERT INTO praxo_ger.grupo_empenho VALUES (1, 'DESPESAS', 'D');
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES ('4101', 'MATERIAL', 1), ('4102', 'FRETE', 1);
INSERT INTO praxo_mat.nota_entrada VALUES (1, 1, 1, '250', '1', DATE '2026-01-02', 250);
INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
  numero_titulo, sequencial_especie_titulo, origem, data_emissao, data_vencimento_original, data_vencimento, valor, multa)
VALUES (1, 1, 1, 1, '123-2/5', 1, 'D', DATE '2026-01-02', DATE '2026-01-31', DATE '2026-01-31', 100, 2.5),
       (2, 1, 1, 1, 'NF250-1', 1, 'M', DATE '2026-01-02', DATE '2026-01-31', DATE '2026-01-31', 100, 0);
UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = 1 WHERE sequencial_titulo_pagar = 2;
INSERT INTO praxo_fin.custo_titulo_pagar VALUES (1, 1, '4101', NULL, 60), (2, 1, '4102', NULL, 40);
SELECT setval('praxo_fin.sq_titulo_pagar', 100), setval('praxo_fin.sq_custo_titulo_pagar', 100);
)SQL";

class InstalmentTest : public ::testing::Test {
protected:
    // The scripted dialogs go in last and answer yes to a confirmation by default, so no case
    // waits for a person. The database has to exist, with its fixture loaded, before the session
    // takes over a connection to it.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QString::fromUtf8(kFixture));
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
    }
    // The dialog backend is global to the program, so it is taken out here or the next case would
    // still talk to these scripted dialogs.
    void TearDown() override { SetDialogBackend(nullptr); }
    QString rows(const QString& sql) { return session.SelectValue(sql).toString(); }
    // A request on the base date 31/01/2026. That date is chosen because February is shorter, so
    // counting in days and keeping a fixed day of the month give different due dates.
    PedidoParcelas pedido(double titulo, int n) {
        PedidoParcelas p;
        p.titulo = titulo;
        p.quantidade = n;
        p.base = QDate(2026, 1, 31);
        return p;
    }

    // Members are destroyed in reverse order of declaration, so the session goes before the
    // database it is connected to. Keep db first.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(InstalmentTest, InstalmentsCopyTheTitleWithTheirNumberDueDateAndCostLines) {
    // The title's number 123-2/5 goes on counting from 2, which gives 123-3/5 and 123-4/5. The due
    // dates step by 30 days from 31/01/2026: 02/03 and then 01/04. Value, fine and origin are
    // copied unchanged to both instalments.
    const ParcelasGeradas feitas = GeraParcelas(session, pedido(1, 2));
    EXPECT_EQ(feitas.quantidade, 2);
    EXPECT_EQ(feitas.ultimoNumero, "123-4/5");
    EXPECT_EQ(rows("SELECT string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM') || ' ' || valor || ' ' || multa"
                   " || ' ' || origem, ', ' ORDER BY sequencial_titulo_pagar) FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar > 2"),
              "123-3/5 02/03 100.00 2.50 D, 123-4/5 01/04 100.00 2.50 D");
    EXPECT_EQ(rows("SELECT string_agg(c.codigo_empenho || ':' || c.valor, ',' ORDER BY c.id_custo_titulo_pagar)"
                   "  FROM praxo_fin.custo_titulo_pagar c WHERE c.sequencial_titulo_pagar = " + QString::number(feitas.ultimaChave)),
              "4101:60.00,4102:40.00");
}

TEST_F(InstalmentTest, TheLastInstalmentOfAnInvoiceTakesTheRemainderAndItsLinesAddUpToIt) {
    // Title 2 gets its cost lines here, 60 and 40, to match its value of 100. With the invoice at
    // 250 and the title itself taking 100, the two instalments share 150: the first repeats 100
    // and the last takes the 50 left. The copied lines must then add up to 50 and not to 100.
    session.Execute("INSERT INTO praxo_fin.custo_titulo_pagar VALUES (3, 2, '4101', NULL, 60), (4, 2, '4102', NULL, 40)");
    GeraParcelas(session, pedido(2, 2));
    EXPECT_EQ(rows("SELECT string_agg(numero_titulo || '=' || valor, ', ' ORDER BY sequencial_titulo_pagar)"
                   "  FROM praxo_fin.titulo_pagar WHERE sequencial_nota_entrada = 1"),
              "NF250-1=100.00, NF250-2=100.00, NF250-3=50.00");
    EXPECT_EQ(rows("SELECT CAST(sum(c.valor) AS text) FROM praxo_fin.custo_titulo_pagar c JOIN praxo_fin.titulo_pagar t"
                   "    ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.numero_titulo = 'NF250-3'"),
              "50.00");
}

TEST_F(InstalmentTest, ADuplicateThirdInstalmentLeavesNone) {
    session.Execute("INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, valor) VALUES (50, 1, 1, 1, '123-5/5', 1, 10)");
    // Titles and cost lines counted in one string, here 3/2: the two fixture titles plus number
    // 50, and the two lines of title 1. The first two instalments are free to be created before
    // the third meets 123-5/5, so an unchanged string shows that their rows and their copied lines
    // were taken back as well.
    const QString before = rows("SELECT count(*) || '/' || (SELECT count(*) FROM praxo_fin.custo_titulo_pagar) FROM praxo_fin.titulo_pagar");
    try {
        GeraParcelas(session, pedido(1, 3));
        FAIL() << "the third number exists";
    } catch (const Error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), MensagemParcelaDuplicada());
    }
    EXPECT_EQ(rows("SELECT count(*) || '/' || (SELECT count(*) FROM praxo_fin.custo_titulo_pagar) FROM praxo_fin.titulo_pagar"), before);
    // The failed run must also close the transaction it worked in, or the session's next
    // statements would join it.
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(InstalmentTest, TheDialogWarnsOfADuplicateAndReportsNoInstalment) {
    session.Execute("INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, valor) VALUES (50, 1, 1, 1, '123-4/5', 1, 10)");
    TF_GerarParcelasContasPagar dialog(session);
    dialog.Titulo = 1;
    dialog.Prepara(100, QDate(2026, 1, 31));
    dialog.show();
    test::MakeActive(dialog);
    // Two instalments are asked for, 123-3/5 and 123-4/5. The second number is taken by title 50,
    // so the first must not remain and the dialog's new key stays 0.
    test::TypeAndLeaveWithTab(dialog.Edit1, "2");
    EXPECT_TRUE(test::Press(dialog.DiaFixo));
    EXPECT_TRUE(test::Press(dialog.B_OK));
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text, MensagemParcelaDuplicada());
    EXPECT_EQ(dialog.v_new_sequencial, 0);
    EXPECT_EQ(rows("SELECT count(*) FROM praxo_fin.titulo_pagar WHERE numero_titulo = '123-3/5'"), "0");
    // Without the duplicate the fixed day keeps month ends.
    session.Execute("DELETE FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 50");
    // The same dialog is used again after its refusal. With the fixed day chosen, the dates for
    // base 31/01/2026 are 28/02 and 31/03, where steps of 30 days would give 02/03 and 01/04. Keys
    // above 50 pick out the generated titles.
    EXPECT_TRUE(test::Press(dialog.B_OK));
    EXPECT_EQ(dialogs->Shown().back().text, "Parcelas geradas com sucesso !");
    EXPECT_GT(dialog.v_new_sequencial, 0);
    EXPECT_EQ(rows("SELECT string_agg(to_char(data_vencimento, 'DD/MM'), ',' ORDER BY sequencial_titulo_pagar)"
                   "  FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar > 50"),
              "28/02,31/03");
}

// "Previsão" asks for the local company: F3 in "Local" opens the search of the companies the
// user may use, and the chosen one fills the field and shows its name.
TEST_F(InstalmentTest, TheLocalCompanySearchFillsTheField) {
    session.Execute("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (2, 'FILIAL LTDA', 1)");
    TF_GerarParcelasContasPagar dialog(session);
    dialog.Titulo = 1;
    dialog.LocalTitulo = QStringLiteral("1");
    dialog.Prepara(100, QDate(2026, 1, 31));
    dialog.show();
    EXPECT_TRUE(test::Press(dialog.Previsao));
    ASSERT_TRUE(dialog.EditEmpresaLocal->isVisible());
    EXPECT_EQ(dialog.Label10->text(), "MATRIZ LTDA");
    QStringList oferecidos;
    // F3 opens the search through the modal runner, which plays the user: it walks the offered
    // rows, goes to company 2 and presses OK. The runner holds references to local variables, so
    // it is removed right after the key press.
    SetModalRunner([&](QDialog& d) {
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal2&>(d);
        d.show();
        Query& q = pesquisa.DialogQuery();
        for (q.First(); !q.Eof(); q.Next())
            oferecidos << q.Fields(0).AsString();
        EXPECT_TRUE(q.Locate(QStringLiteral("Código Empresa"), 2));
        EXPECT_TRUE(test::Press(pesquisa.B_OK));
        return d.result();
    });
    dialog.EditEmpresaLocal->setFocus();
    QTest::keyClick(dialog.EditEmpresaLocal, Qt::Key_F3);
    SetModalRunner({});
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{"1", "2"}));
    EXPECT_EQ(dialog.EditEmpresaLocal->text(), "2");
    EXPECT_EQ(dialog.Label10->text(), "FILIAL LTDA");
}

// The count of instalments left empty is refused and keeps the focus, its message shown
// once; a count lets the focus go on.
TEST_F(InstalmentTest, AnEmptyCountKeepsTheFocusInItsField) {
    TF_GerarParcelasContasPagar dialog(session);
    dialog.Titulo = 1;
    dialog.Prepara(100, QDate(2026, 1, 31));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Caso {
        const char* texto;
        const char* mensagem;  // empty: accepted
    };
    // The empty text must be refused with one message and the focus kept. The text "2" must pass
    // silently and let the focus leave. The shown dialogs are cleared per round, so the comparison
    // with the whole list also catches a message shown twice.
    for (const Caso& c : {Caso{"", "Digite a quantidade de parcelas !"}, Caso{"2", ""}}) {
        SCOPED_TRACE(c.texto);
        dialogs->ClearShown();
        dialog.Edit1->setFocus();
        dialog.Edit1->selectAll();
        QTest::keyClick(dialog.Edit1, Qt::Key_Delete);
        QTest::keyClicks(dialog.Edit1, QString::fromLatin1(c.texto));
        QTest::keyClick(dialog.Edit1, Qt::Key_Tab);
        QApplication::processEvents();
        QStringList vistas;
        for (const ShownDialog& d : dialogs->Shown())
            vistas << d.text;
        EXPECT_EQ(vistas, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(QApplication::focusWidget() == dialog.Edit1, *c.mensagem != 0);
    }
}

} // namespace
