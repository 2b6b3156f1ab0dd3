// Pictures of the receivable title list and its editor's pages for the README; runs only
// when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "PagesFixture.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Walks from the title list through the editor to the instruction dialog and saves a picture at
// each stop. The order matters, because the instruction saved in the dialog is the row seen in the
// later picture of the instruction page.
class TitleScreenshots : public PagesTest {};

TEST_F(TitleScreenshots, ListEditorAndPages) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    // The pause lets pending layout and painting finish before the picture is taken. Saving fails,
    // and is reported with the file name, when the directory can't be written.
    auto grava = [&](QWidget& w, const char* nome) {
        QTest::qWait(300);
        EXPECT_TRUE(w.grab().save(dir + "/" + nome)) << nome;
    };
    // Five more titles fill the list. For n = 2 this gives title 103, due in 22 days, with the
    // value 1000 + 125.5 * 2 = 1251.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,"
        "  sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,"
        "  valor, origem, codigo_banco, sequencial_conta_corrente, id_especie_cobranca)"
        " SELECT 101 + n, 1, 1, 'T-' || (101 + n), 1, 1, '3101', current_date - 10, current_date + 20 + n,"
        "        current_date + 20 + n, 1000 + 125.5 * n, 'D', 237, 10, 1 FROM generate_series(1, 5) n"));
    list->resize(1100, 560);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // The search made in SetUp ran before these rows existed.
    list->Pesquisa();
    grava(*list, "titulo_receber_lista.png");

    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.resize(980, 640);
        // Inside the lambda a failed ASSERT ends only the lambda; visit still closes the editor.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
        e.PageControl1->setCurrentWidget(e.TabSheet_Documento);
        grava(e, "titulo_receber_editor.png");
        handlers["F_Titulo_Receber_Novo_Detalhe_Instrucao"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(d);
            type(dlg.DBEdit1, "1");
            type(dlg.DBMemo_OBSERVACAO, "ENVIAR AO CARTÓRIO APÓS O VENCIMENTO");
            d.resize(620, 360);
            grava(d, "titulo_receber_instrucao.png");
            // Saved after its picture is taken, since the dialog closes on success.
            QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        };
        e.PageControl1->setCurrentWidget(e.TabSheet_Instrucoes);
        QTest::mouseClick(e.b_adiciona_instrucao, Qt::LeftButton);
        grava(e, "titulo_receber_instrucoes.png");
        e.PageControl1->setCurrentWidget(e.TabSheet_Boleto);
        grava(e, "titulo_receber_boleto.png");
    });
}

} // namespace
