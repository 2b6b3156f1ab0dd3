// A test with the stand-in of the boleto web service on a free loopback port, the client's
// settings pointing at it (no waits), scripted dialogs, a recording shell and, when the test
// cluster is there, a database with one bank account that collects through the service and
// three open titles on it.
#pragma once

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "database/Session.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace praxo::test {

inline constexpr const char* kCnpj = "12345678000195";
inline constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

class PlugBoletoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The database part; skips the test without a test cluster.
    void UseDatabase();
    // Title rows as the boleto dialog hands them over (the map's columns by name).
    std::unique_ptr<Dataset> TitleRows(const QString& where = QStringLiteral("TRUE"));
    QVariant Value(const QString& sql);
    // The messages shown, as "caption|text" in order.
    QStringList Boxes() const;
    ConexoesPlugBoleto Conexoes() { return ConexoesPlugBoleto{*session, session.get()}; }

    std::unique_ptr<standin::PlugBoletoStandIn> standin;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingShell> shell;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Session> session;
    QTemporaryDir folder;
};

} // namespace praxo::test
