// The cheque screen's bank chosen as the clerk does it: the screen shown, the bank's code
// typed into its field and left with Tab; its default agency and account come in.
#pragma once

#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"
#include "platform/ScriptedDialogs.h"
#include "support/TypeAndLeave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSpinBox>

namespace praxo::test {

inline void EscolheBanco(TF_Impressao_Cheque_Fresquin& tela, ScriptedDialogs& dialogs, const char* banco = "341") {
    tela.show();
    MakeActive(tela);
    dialogs.ClearShown();
    TypeIntoBoxAndLeaveWithTab(tela.LumbraSpinEdit1, banco);
    EXPECT_TRUE(dialogs.Shown().empty()) << qPrintable(dialogs.Shown().back().text);
    EXPECT_NE(QApplication::focusWidget(), tela.LumbraSpinEdit1);
}

} // namespace praxo::test
