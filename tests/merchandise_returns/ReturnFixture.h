// A fresh database with one returned order (100, products 1 and 2) of customer 1 and agent
// 1, its reasons, category, tables and parameters; a returns list pointing at it; and
// doubles of the receivable and payable screens that record what the wizard set on them.
#pragma once

#include "merchandise_returns/NeighbourScreens.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "receivables/ReturnWizardLink.h"
#include "platform/Errors.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace praxo::test {

struct Recorded {
    int instrucoes = 0;
    QString instrucaoCodigo, instrucaoDescricao;
    QVariant instrucaoPedido;
    QStringList instrucaoDesabilitados;
    int recebimentos = 0;
    bool recebimentoIntegral = false;
    QString recebimentoCliente;
    int titulosReceber = 0;
    int titulosConsultados = 0;
    QVariant tituloConsultado;
    bool tituloDevolucaoAoAbrir = false;
    int titulosPagar = 0;
    double pagarValor = 0, pagarCliente = 0, pagarEmpresa = 0;
    double tituloPagarSalvo = 0;   // what the payable double answers
    bool falhaInstrucao = false;
};

class ReturnFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Statements separated by "; " (fixtures), each on the session.
    void sql(const QString& statements) {
        for (const QString& s : statements.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            session.Execute(s);
    }
    QVariant stored(const QString& sql, const Params& params = {}) { return session.SelectValue(sql, params); }
    int count(const QString& sql, const Params& params = {}) { return stored(sql, params).toInt(); }
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }
    QStringList messages() const;
    // A returned item on the returns list.
    void devolveItem(double produto, double quantidade, double desconto);

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    TF_DevolucaoMercadoria lista;
    Recorded rec;
};

} // namespace praxo::test
