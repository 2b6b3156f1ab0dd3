// Pictures of the cheque screen with its list and of the bank editor's "Cheque" tab for the
// README; runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "ChequeFixture.h"

#include "payables/bank/TF_Banco.h"
#include "payables/bank/TF_Banco_Detalhe.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"

#include "forms/base/CachedQuery.h"

#include <QInputDevice>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace praxo::test {
namespace {

class ChequeScreenshots : public ChequeFixture {};

TEST_F(ChequeScreenshots, ChequeScreenAndBankChequeTab) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    // The skip returns from the test at once, so an ordinary run builds no window and writes no
    // picture.
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    QInputDevice::devices();
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 1500.00, QDate(2026, 3, 5));
    AddCheque(2, QStringLiteral("FORNECEDOR DOIS LTDA"), 87.35, QDate(2026, 3, 5));
    AddCheque(3, QString::fromUtf8("JOSÉ DA SILVA"), 12345.67, QDate(2026, 3, 6));
    // This one already carries number 120, so it stays out of the list and gives the screen a last
    // number to count on from.
    AddCheque(4, QStringLiteral("FORNECEDOR UM LTDA"), 300, QDate(2026, 2, 1), QStringLiteral("120"));

    TF_Impressao_Cheque_Fresquin tela(session);
    tela.LumbraSpinEdit1->setValue(341);
    // setValue alone does not leave the field, so the exit handler that looks up the bank is
    // called by hand; the list depends on it.
    ASSERT_TRUE(tela.LumbraSpinEdit1Exit());
    tela.b_executaClick();
    tela.resize(760, 520);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    QTest::qWait(300);
    EXPECT_TRUE(tela.grab().save(dir + "/cheques.png"));
    tela.hide();

    TF_Banco lista(session);
    lista.Bancos().Open();
    ASSERT_TRUE(lista.Bancos().Locate(QStringLiteral("CODIGO_BANCO"), 341));
    // Set before B_AlteraClick, which opens the editor on the bank located above. The runner shows
    // the second tab, takes the picture and returns Rejected, so the editor closes as cancelled.
    SetModalRunner([&](QDialog& d) {
        d.resize(720, 460);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        lista.F_Banco_Detalhe->PageControl1->setCurrentIndex(1);
        QTest::qWait(300);
        EXPECT_TRUE(d.grab().save(dir + "/banco_cheque.png"));
        return int(QDialog::Rejected);
    });
    lista.B_AlteraClick();
}

} // namespace
} // namespace praxo::test
