// The library's error window: caption, icon, size after its text, Enter and the menu.
#include "frame/tolvane/TF_Erro.h"
#include "frame/tolvane/TF_ErroWindow.h"

#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(ErrorWindowTest, TheWindowFitsItsTextAndOffersTheTechnicalDetails) {
    PRAXO_REQUIRE_DATABASE();
    test::StartQt();
    test::TestDatabase db;
    Session session;
    session.Adopt(db.ConnectAsHost());
    // Keeps any dialog raised while the errors are translated from waiting for a user.
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    TF_Erro erro(session);

    // One TF_Erro serves both windows, so the order matters: each window is built right after the
    // translation it has to show.
    erro.Translate(Error("Falhou."));
    TF_ErroWindow small(erro);
    erro.Translate(Error(QString("Uma mensagem bem mais longa que explica o que houve. ").repeated(12)));
    TF_ErroWindow large(erro);
    SetDialogBackend(nullptr);

    EXPECT_EQ(small.windowTitle(), ".:: Erro ::.");
    EXPECT_FALSE(small.windowIcon().isNull());
    // Fatal, because the next line dereferences the label.
    ASSERT_NE(small.findChild<QLabel*>("Image1"), nullptr);
    EXPECT_FALSE(small.findChild<QLabel*>("Image1")->pixmap().isNull());
    // The long message has to widen the window; the height may stay equal, as the wider window can
    // hold more text on a line.
    EXPECT_GT(large.width(), small.width());
    EXPECT_GE(large.height(), small.height());
    // MemoText() now belongs to the second translation, so it is compared with the large window
    // and not with the small one.
    EXPECT_EQ(large.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), erro.MemoText());
    // The menu's items: copying the technical text, and Fechar on Enter for the whole window.
    auto* fechar = large.findChild<QAction*>("Fechar1");
    ASSERT_NE(fechar, nullptr);
    EXPECT_TRUE(large.actions().contains(fechar));
    EXPECT_NE(large.findChild<QAction*>("Copiarinformaestcnicas1"), nullptr);
}

} // namespace
