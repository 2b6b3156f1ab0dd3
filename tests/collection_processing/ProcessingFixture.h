// A fresh database with the registers a processing run reads: bank 237 with accounts of
// each remittance kind, company 1's collection parameters, the Bradesco occurrences, and
// helpers that add titles, returns and return lines as an import leaves them.
#pragma once

#include "collection/returns/ProcessamentoRetorno.h"
#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// The suites write return lines as designated initializers naming only what each case changes.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace praxo::test {

// A return line as the import stored it; the defaults are a paid title of account 5.
struct LinhaTeste {
    int linha = 1;
    qint64 titulo = 0;
    double valorPago = 100;
    double valorTitulo = 100;
    double acrescimo = 0;
    double desconto = 0;
    double bruto = 100;
    int ocorrencia = 6;
    int executaMov = 1;
    int executaRet = 1;
    int vencido = 0;
    int excluido = 0;
    QDate movimento = QDate(2026, 1, 15);
    QDate credito = QDate(2026, 1, 16);
    qint64 conta = 5;
    QString complemento;
    QString obs;
};

class ProcessingDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A title of company 1 collected through bank 237's account `conta`.
    void Titulo(qint64 chave, double valor, double descontoPercentual = 0, QDate dataDesconto = {}, qint64 conta = 5);
    // A return of account `conta` with its import log; answers its key.
    qint64 Retorno(qint64 chave, qint64 conta = 5, const QString& arquivo = QStringLiteral("CB0101.RET"));
    void Linha(qint64 retorno, const LinhaTeste& l);
    void Regras(const char* desconto, const char* acrescimo, int instrucaoAbatimento = 0);
    ResultadoProcessamento Processa(qint64 retorno, const QString& arquivo = {});
    QVariant Value(const QString& sql);
    // Every row of the tables a run writes, as one text (to compare before and after).
    QString Estado();
    // A connection that watches the waits of the other sessions: in the login role (a role
    // sees the wait state of its own sessions), each look a snapshot of its own. Made before
    // any thread connects (the database keeps its connections in one list).
    PGconn* Vigia();
    // Waits, up to 20 s, until `quantas` sessions of the database wait on a lock; answers how
    // many wait then.
    static int EsperamBloqueio(PGconn* vigia, int quantas);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Session> session;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

} // namespace praxo::test
