// Pictures of the payable-title list and its editor for the README; runs only when asked
// (PRAXO_SCREENSHOT_DIR), under a real display such as xvfb-run.
#include "payables/PayableQuery.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "support/PressButton.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QInputDevice>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// The variable is read before the database is required, so an ordinary run skips without needing
// one.
TEST(PayableScreenshots, ListAndEditor) {
    const QString dir = qEnvironmentVariable("PRAXO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "PRAXO_SCREENSHOT_DIR not set";
    PRAXO_REQUIRE_DATABASE();
    QInputDevice::devices();
    test::EnsureQtApplication();
    test::TestDatabase db;
    // Due dates are offsets from current_date, so these titles are not yet due on whatever day the
    // pictures are taken. The three rows have different origins.
    db.AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'PRAXO DEMONSTRAÇÃO LTDA', 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DUP', 'DUPLICATA'), (2, 'TIT', 'TÍTULO');
INSERT INTO praxo_fin.especie_titulo_usuario VALUES (1, 'PRAXO_APP'), (2, 'PRAXO_APP');
INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, nome_fantasia) VALUES
  (7201, 'DISTRIBUIDORA ARAÚJO LTDA', '11.444.777/0001-61', 'ARAÚJO'), (7203, 'TRANSPORTES LITORAL LTDA', NULL, 'LITORAL');
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) VALUES (1, 'praxo_app', 1);
INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
  numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, data_emissao, data_vencimento_original,
  data_vencimento, valor, multa, mora_diaria, observacao) VALUES
  (7201, 1, 1, 7201, 'D-7201', 1, 'D', 1, 'praxo_app', current_date - 10, current_date + 20, current_date + 20, 1250, 25, 0.4, 'Aluguel do depósito'),
  (7202, 1, 1, 7201, 'NF7201-1', 1, 'M', 1, 'praxo_app', current_date - 15, current_date + 15, current_date + 15, 1800, 0, 0, NULL),
  (7203, 1, 1, 7203, 'P-7203', 2, 'P', 1, 'praxo_app', current_date, current_date + 45, current_date + 45, 600, 0, 0, 'Previsão de frete');
)SQL"));
    Session session;
    session.Adopt(db.ConnectAsHost());
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    TF_Titulo_Pagar list(session);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The search button is pressed before the picture is taken so that the list is photographed
    // after a query; the wait after it lets pending events and painting run.
    QTest::mouseClick(list.B_Pesquisa, Qt::LeftButton);
    QTest::qWait(300);
    // Saving does not create the directory, so a missing one makes this expectation fail.
    EXPECT_TRUE(list.grab().save(dir + "/titulo_pagar_lista.png"));
    // The runner stands in for the modal loop and must be installed before the edit button is
    // pressed. It takes the picture and rejects the dialog, so no change to the title is
    // confirmed.
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        EXPECT_TRUE(dialog.grab().save(dir + "/titulo_pagar_editor.png"));
        dialog.reject();
        return int(QDialog::Rejected);
    });
    list.Q_TituloPagar->First();
    EXPECT_TRUE(test::Press(list.B_Altera));
    // The runner captures local variables by reference and is held outside this test, so it must
    // be removed before they go out of scope. The dialog backend is put back for the same kind of
    // reason.
    SetModalRunner({});
    SetDialogBackend(nullptr);
}

} // namespace
