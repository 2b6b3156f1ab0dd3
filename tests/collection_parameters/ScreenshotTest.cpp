// Pictures of the collection-parameter list, its editor and the homologation page for the
// README; runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "ParametrosFixture.h"

#include <QApplication>
#include <QTabWidget>

using namespace praxo;
using namespace praxo::test;

namespace {

class ParametrosScreenshots : public ParametrosFixture {};

TEST_F(ParametrosScreenshots, ListEditorAndHomologationPage) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    saveNewRow();
    lista->Reabre();
    lista->resize(900, 420);
    QApplication::processEvents();
    EXPECT_TRUE(lista->grab().save(dir + "/parametros_cobranca.png"));
    lista->Q_ParametrosCobranca.First();
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        e.resize(760, 900);
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/parametros_cobranca_detalhe.png"));
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(dir + "/parametros_cobranca_homologacao.png"));
        e.B_Sair->click();
    });
    dialogs->QueueButton(mbNo);
    lista->B_Altera->click();
}

} // namespace
