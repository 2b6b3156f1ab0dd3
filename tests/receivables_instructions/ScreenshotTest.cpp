// The picture of the collection-instruction screen in the README; runs only when asked
// (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "InstructionsFixture.h"

#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

class InstrucaoScreenshots : public InstrucaoTest {};

TEST_F(InstrucaoScreenshots, PendingInstructionsOfAKindChange) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    TF_Instrucao_Titulo& t = abre();
    t.resize(1100, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    type(t.Edit_Instrucao, "3");
    type(t.Edit_Especie, "2");
    type(t.EdtEmpresaLocal, "1");
    type(t.EdtContaCorrente, "333");
    seleciona({201, 202, 203});
    QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
    seleciona({204, 205});
    QTest::qWait(300);
    EXPECT_TRUE(t.grab().save(dir + "/instrucao_titulo.png"));
}

} // namespace
