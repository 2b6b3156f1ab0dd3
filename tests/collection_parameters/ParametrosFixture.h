// A fresh database with company 1, Bradesco (237) and two of its accounts (10: number 4444
// at boleto 120, 11: number 5555), a title kind, an accounting item, a registration
// instruction and the company's general parameters; the list screen over it, with the
// editor and the login driven through the modal runner.
#pragma once

#include "collection/parameters/ControlesLigados.h"
#include "collection/parameters/TF_Login.h"
#include "collection/parameters/TF_ParametrosCobranca.h"
#include "collection/parameters/TF_ParametrosCobrancaDetalhe.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace praxo::test {

class ParametrosFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant stored(const QString& sql) { return session.SelectValue(sql); }
    int count(const QString& sql) { return stored(sql).toInt(); }
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }
    int timesShown(const QString& start) const;

    // The editor's actions run inside the list's modal call.
    void onEditor(std::function<void(TF_ParametrosCobrancaDetalhe&)> act);
    // The login dialog's actions, when the lock button opens it.
    void onLogin(std::function<void(TF_LoginBase&)> act) { login_ = std::move(act); }
    // A search dialog's answer, whichever screen opens it; without one it is cancelled.
    void onSearch(std::function<void(TF_PesquisaGlobal2&)> act) { search_ = std::move(act); }
    // The search answered with the row whose `column` holds `value` (cancelled when none);
    // the statement's rows are counted into `rows` when given.
    static std::function<void(TF_PesquisaGlobal2&)> choose(const QString& column, const QVariant& value, int* rows = nullptr);

    // Any other dialog the list opens (the filter, say).
    void onDialog(std::function<void(QDialog&)> act) { other_ = std::move(act); }

    // Types into an edit as the clerk does: focus, the keys, Tab to the next field.
    static void key(QLineEdit* edit, const QString& text);

    // Types into a bound edit of the editor and leaves it.
    static void type(TF_ParametrosCobrancaDetalhe& e, const QString& column, const QString& text);
    // The header account and the columns every save requires.
    static void fillRequired(TF_ParametrosCobrancaDetalhe& e, const QString& account = QStringLiteral("4444"));
    // A saved row of account 4444 made through the editor; answers its key.
    qint64 saveNewRow(const QString& descricao = QStringLiteral("COBRANCA SIMPLES"));

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_ParametrosCobranca> lista;

private:
    std::function<void(TF_ParametrosCobrancaDetalhe&)> editor_;
    std::function<void(TF_LoginBase&)> login_;
    std::function<void(TF_PesquisaGlobal2&)> search_;
    std::function<void(QDialog&)> other_;
};

// The password of the cluster's demonstration logins (scripts/db.sh).
QString DemoLoginPassword();

} // namespace praxo::test
