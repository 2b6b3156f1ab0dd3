// Pictures of the modality form on an Itaú boleto and of the barcode-type editor for the
// README; runs only when asked (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "payables/modality/TF_TipoCodBar.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QInputDevice>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Drives two real forms through their normal opening calls and saves a picture of each. Both forms
// open modally, so the typing, the grab and the closing are done in a modal runner installed just
// before each form is opened.
TEST(ModalityScreenshots, FormAndBarcodeType) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    // Leaves before the database or the Qt application is touched, so an ordinary test run pays
    // nothing for this test.
    if (dir.isEmpty()) GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    PRAXO_REQUIRE_DATABASE();
    QInputDevice::devices();
    test::EnsureQtApplication();
    test::TestDatabase db;
    // The tipo 0 pieces fit the barcode typed further down. Counting from 1, position 1 with
    // length 3 covers 341, the seeded bank, and position 10 with length 10 covers 0000010000,
    // which is the title's value of 100 in cents.
    db.AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (341, 'BANCO ITAU', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240');"
        "INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'FORNECEDOR LTDA');"
        "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor)"
        " VALUES (1, 1, 1, 'NF 1', 100);"
        "INSERT INTO praxo_fin.tipo_codbar VALUES (10, 341, 'ITAU CARTEIRA E NOSSO NUMERO', 1);"
        "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo, posicao,"
        " tamanho, tipo) VALUES (1, 10, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0), (2, 10, 2, 'Valor', 'VALOR_DOCUMENTO', 10, 10, 0),"
        " (3, 10, 3, 'Carteira', 'CARTEIRA', 20, 3, 0), (4, 10, 4, 'Nosso Número', 'NOSSO_NUMERO', 23, 8, 0),"
        " (5, 10, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 1);"
        "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
        " codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, codigo_banco_fornecedor, id_tipo_codbar, valor)"
        " VALUES (1, 1, 341, '31', 'Pagamento de Títulos de Outros Bancos', 341, 10, 100)"));
    Session session;
    session.Adopt(db.ConnectAsHost());
    SetDialogBackend(std::make_shared<ScriptedDialogs>());

    TCachedQuery rows(session, QStringLiteral("Q_Titulo_Modalidade"));
    rows.SQL = QStringLiteral("SELECT * FROM praxo_fin.titulo_pagar_modalidade");
    rows.UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_modalidade");
    rows.KeyFields = {QStringLiteral("id_titulo_pagar_modalidade")};
    rows.Open();
    TF_Titulo_Pagar_Detalhe_Modalidade form(session, rows);
    // The runner must be in place before AlteraRegistro, which opens the dialog. It receives any
    // dialog as a plain QDialog, so the cast below limits the typing to the modality form.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) {
            test::MakeActive(dialog);
            auto* edit = f->findChild<QLineEdit*>("edtCodBarItau");
            test::TypeOver(edit, QStringLiteral("34198100000000100001234567890123456789012345"));
            // Return is pressed before the picture is taken so that the form has reacted to the
            // typed code.
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // Keeps the event loop running for a moment so that pending repaints are done before the
        // grab.
        QTest::qWait(300);
        // Saving does not create the directory: if it does not exist, save returns false and the
        // expectation fails.
        EXPECT_TRUE(dialog.grab().save(dir + "/modalidade.png"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    form.AlteraRegistro(rows);

    TCachedQuery types(session, QStringLiteral("Q_TipoCodBar"));
    // The line break after the marker is needed: an SQL comment opened by two dashes runs to the
    // end of the line and would otherwise swallow the FROM clause.
    types.SQL = QStringLiteral("SELECT t.* --PRG# 3467\n FROM praxo_fin.tipo_codbar t ORDER BY id_tipo_codbar");
    types.UpdateTable = QStringLiteral("praxo_fin.tipo_codbar");
    types.KeyFields = {QStringLiteral("id_tipo_codbar")};
    types.Open();
    TF_TipoCodBar editor(session, types);
    // Replaces the first runner, since the barcode-type editor needs no typing, only a picture.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        EXPECT_TRUE(dialog.grab().save(dir + "/tipo_codbar.png"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    editor.AlteraRegistro(types);
    // The runner and the dialog backend are set outside this test's own objects and would outlive
    // it. The runner also holds references to local variables such as dir, so it has to be removed
    // before they go out of scope.
    SetModalRunner({});
    SetDialogBackend(nullptr);
}

} // namespace
