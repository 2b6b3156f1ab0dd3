// Pictures of the settlement screen, its bank dialog and a promissory note for the README;
// runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "Fixture.h"

#include "receivables/settlement/NotaPromissoria.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Banco.h"

#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"

#include <QDateEdit>
#include <QImage>
#include <QInputDevice>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

class LiquidacaoScreenshots : public test::LiquidacaoBase {};

TEST_F(LiquidacaoScreenshots, ScreenBankDialogAndNote) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    // Skips before any window is created, so an ordinary run needs no real display.
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    QInputDevice::devices();
    TF_Recebimento_Titulo tela(session);
    tela.resize(1100, 620);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.DataBase->setFocus();
    // Typing starts in the first section, so the eight digits run on through day 11, month 03 and
    // year 2026.
    tela.DataBase->setCurrentSectionIndex(0);
    QTest::keyClicks(tela.DataBase, QStringLiteral("11032026"));
    QTest::keyClick(tela.DataBase, Qt::Key_Tab);
    test::ChooseWithArrows(tela.ComboBox1, tela.ComboBox1->itemText(TF_Recebimento_Titulo::Periodo));
    test::TypeDateInActiveWindow(tela.DateEdit_Inicial, QDate(2026, 3, 1));
    test::TypeDateInActiveWindow(tela.DateEdit_Final, QDate(2026, 4, 30));
    QTest::mouseClick(tela.b_executa, Qt::LeftButton);
    // Kind 2 is the one whose "&Baixar" opens the bank dialog pictured below.
    test::TypeTextAndLeaveWithTab(tela.Edit3, QStringLiteral("2"));
    for (int i = 0; i < 3; ++i)
        tela.DBGrid1->selectionModel()->select(tela.DBGrid1->model()->index(i, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::qWait(300);
    EXPECT_TRUE(tela.grab().save(dir + "/liquidacao_titulos.png"));

    // Must be set before the click on b_baixar, which opens the dialog through this runner. It
    // takes the picture and rejects the dialog, so no title is settled.
    SetModalRunner([&](QDialog& d) {
        d.resize(760, 460);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::qWait(300);
        EXPECT_TRUE(d.grab().save(dir + "/liquidacao_banco.png"));
        d.done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(tela.b_baixar, Qt::LeftButton);
    // The runner holds a reference to the local dir, so it is cleared before the test ends.
    SetModalRunner({});

    // Changed only after the screen pictures, which therefore show the fixture's own amount.
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET valor = 1234.56 WHERE sequencial_titulo_receber = 101"));
    const NotaPromissoria nota(CarregaNotas(session, {101}));
    QImage imagem(nota.TamanhoPagina(), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the page is filled before anything is painted.
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    // Moves the origin inside the margins, as the page is painted relative to them.
    p.translate(PagedReport::Margem(), PagedReport::Margem());
    nota.PintaPagina(p, 1);
    // Painting ends before the image is saved, so the file holds the finished page.
    p.end();
    EXPECT_TRUE(imagem.save(dir + "/nota_promissoria.png"));
}

} // namespace
