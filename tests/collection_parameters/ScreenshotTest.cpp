// Pictures of the collection-parameter list, its editor and the homologation page for the
// README; runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "ParametrosFixture.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// The fixture's list form and editor are driven as a user would drive them, and each state is
// grabbed to a PNG. Rows go straight into the database first, the list is reopened to pick them
// up, and the editor pictures are taken inside a callback that runs while the editor is open.
class ParametrosScreenshots : public ParametrosFixture {};

TEST_F(ParametrosScreenshots, ListEditorAndHomologationPage) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    // An unset variable and an empty one both read as an empty string, so either skips the test
    // before it writes rows or files.
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    saveNewRow();
    // A test return with its lines, so that step 4 shows them.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, nome_arquivo, "
        "sequencial_conta_corrente) VALUES (81, 237, 1, LOCALTIMESTAMP(0), 'CB0101.RET', 10); "
        "INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, codigo_empresa, nosso_numero, "
        "numero_titulo, sequencial_conta_corrente, numero_conta_corrente, numero_agencia, codigo_ocorrencia, "
        "descricao_ocorrencia, valor_pago, situacao) VALUES "
        "(1, 81, 1, 1, '00000000001', 'HML-01', 10, '4444', '0123', 2, 'ENTRADA CONFIRMADA', 0, 'O'), "
        "(2, 81, 2, 1, '00000000002', 'HML-02', 10, '4444', '0123', 6, 'LIQUIDAÇÃO NORMAL', 31.5, NULL); "
        "UPDATE praxo_fin.parametros_cobranca SET sequencial_retorno = 81, nome_arquivo_retorno = 'CB0101.RET', "
        "data_retorno = LOCALTIMESTAMP(0)"));
    lista->Reabre();
    lista->resize(900, 420);
    // Layout and paint events still pending from the resize are handled here, before grab()
    // renders the widget.
    QApplication::processEvents();
    EXPECT_TRUE(lista->grab().save(dir + "/parametros_cobranca.png"));
    lista->Q_ParametrosCobranca.First();
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        e.resize(760, 900);
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/parametros_cobranca_detalhe.png"));
        // The outer page is looked up by object name, so moving tabs does no harm; the inner one
        // below is picked by index 1, its second page.
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/parametros_cobranca_homologacao.png"));
        e.PGC_Homolog->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/parametros_cobranca_retorno_teste.png"));
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
}

} // namespace
