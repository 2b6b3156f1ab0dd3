// Pictures of the currency list, its editor and its listing in the viewer for the README; runs only when asked
// (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/sample/TF_Moeda.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Saves the currency list, its editor and the listing in the report viewer as three PNG files in
// the directory given by the environment, and skips without one. A company with a drawn logo and
// six currencies are stored before the list is built, as it shows what it finds on opening. Each
// click that opens a dialog comes after a runner that shows it, waits, grabs the picture and
// rejects it.
TEST(ScreenshotTest, CurrencyListAndEditor) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    PRAXO_REQUIRE_DATABASE();
    test::StartQt();
    test::TestDatabase db;
    // A company with a logo for the listing's header.
    QImage logo(150, 48, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 128));
    QPainter painter(&logo);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Sans Serif", 16, QFont::Bold));
    painter.drawText(logo.rect(), Qt::AlignCenter, "PRAXO");
    // Painting must be finished before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The image goes in as a hex bytea literal: a PNG begins with the bytes 89 50 4e 47, so the
    // text starts with \x89504e47.
    db.AdminExec("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (1, 'Praxo', '\\x" +
                 png.toHex() + "')");
    Session session;
    session.Adopt(db.ConnectAsHost(1));
    session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, DATE '2026-12-01'),"
                    " (2, 'Dólar americano', 'US$', 5.4123, DATE '2026-12-01'),"
                    " (3, 'Euro', '€', 5.8931, DATE '2026-12-01'), (4, 'Libra esterlina', '£', 6.8712, DATE '2026-12-01'),"
                    " (5, 'Iene', '¥', 0.0361, DATE '2026-12-01'), (6, 'Peso argentino', 'AR$', 0.0054, DATE '2026-12-01')");
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    TF_Moeda list(session);
    list.resize(640, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.OnCliqueTitulo("nome");
    // Rows count from 0 and the list is now sorted by name, so the selected row is Euro, after
    // Dólar americano.
    list.Grid->selectRow(1);
    QTest::qWait(300);
    EXPECT_TRUE(list.grab().save(dir + "/moeda_lista.png"));

    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        EXPECT_TRUE(dialog.grab().save(dir + "/moeda_editor.png"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list.B_Altera, Qt::LeftButton);

    // The listing of the list's grid in the report viewer.
    SetModalRunner([&](QDialog& dialog) {
        // A normal window, not a maximized one, lets the following resize decide the size of the
        // picture.
        dialog.showNormal();
        dialog.resize(900, 640);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        EXPECT_TRUE(dialog.grab().save(dir + "/moeda_visualizacao.png"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(list.B_Print, Qt::LeftButton);
    // The runner and the backend are cleared so that neither stays installed for later tests in
    // the same process.
    SetModalRunner({});
    SetDialogBackend(nullptr);
}

} // namespace
