// A database with one company, a Bradesco account (payee code, address, observation text,
// nosso-número range), a portfolio and collection species, two customers and open titles,
// with scripted dialogs, a recording shell and a fixed clock; and the helpers the issuing
// tests share (the title query for one key, the model filled from it).
#pragma once

#include <QTemporaryDir>

#include "boleto/engine/model/TbqTitulo.h"
#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace praxo::test {

class EmissaoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QVariant Value(const QString& sql);
    void Exec(const QString& sql) { db->AdminExec(sql); }
    // The messages shown, as "caption|text" in order.
    QStringList Boxes() const;
    // Key list 10 holds exactly these titles.
    void Titulos(std::initializer_list<double> chaves);
    // The model filled from the title query's row of one title (option 0), with the
    // account's observation text.
    boleto::TbqTitulo Modelo(double titulo);

    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingShell> shell;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Session> session;
    // Each test's boletos go to a temporary folder of its own: the fixed clock gives every
    // test the same file names, and the suites run side by side.
    std::unique_ptr<QTemporaryDir> temporario;
    QByteArray tmpdirAnterior;
};

} // namespace praxo::test
