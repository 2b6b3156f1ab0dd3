// A test database with the finance registers the return call-backs read: banks 237, 1 and
// 748 with agencies and accounts, a portfolio and collection kind, parameters of company 1,
// the instructions of the Bradesco occurrences, and a few titles. The return form works on a
// session that adopts a connection set up as the host's.
#pragma once

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace praxo::test {

class ReturnDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A header row in PRAXO_FIN.RETORNO for bank 237, account 5 (number 12345), company 1.
    void CreateReturnHeader(qint64 sequencialRetorno = 900, int banco = 237, qint64 conta = 5, qint64 numero = 12345);
    // The database refuses to store the return line of the file's line `linha`, with
    // "linha N recusada pelo banco de dados".
    void RefuseReturnLine(int linha);
    QVariant Value(const QString& sql);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Session> session;
    std::unique_ptr<TF_ArquivoRetornoDetalhe> form;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

} // namespace praxo::test
