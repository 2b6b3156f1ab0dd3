// Qt's own texts (the buttons of message boxes, file dialogs, edit menus) in Brazilian
// Portuguese once the application has installed its translations, and its dates Brazilian.
#include "platform/widgets/GuardedApplication.h"
#include "support/QtTestEnvironment.h"

#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(PortugueseTexts, MessageBoxButtonsReadSimNaoCancelar) {
    praxo::test::EnsureQtApplication();
    if (!praxo::InstallPortugueseTranslations())
        GTEST_SKIP() << "Qt's translations are not installed (Debian package qt6-translations-l10n)";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    auto text = [&](QMessageBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(text(QMessageBox::Yes), QStringLiteral("Sim"));
    EXPECT_EQ(text(QMessageBox::No), QStringLiteral("Não"));
    EXPECT_EQ(text(QMessageBox::Cancel), QStringLiteral("Cancelar"));
    // Qt's own dates (the file dialog's modification column) read as a Brazilian reads them.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 19), QLocale::ShortFormat), QStringLiteral("19/12/2026"));
}

} // namespace
