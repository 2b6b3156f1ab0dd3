// The modality form offscreen, driven by object names over a fresh database: a boleto typed
// into the Itaú page, parsed by its barcode type, saved and read back; a bad code refused.
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modality/ChoiceLists.h"

#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QInputDevice>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

const QString kBarcode = QStringLiteral("34198100000000100001234567890123456789012345");

class ModalityFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES"
            " (341, 'BANCO ITAU', 'ex_gera_pagamento_eletronico_itau', 'CNAB 240'), (237, 'BRADESCO', NULL, NULL),"
            " (41, 'BANRISUL', 'ex_gera_pagamento_eletronico_banrisul', 'CNAB 240');"
            "INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc) VALUES (1, 'FORNECEDOR LTDA', 'J', '12345678000190');"
            "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor)"
            " VALUES (1, 1, 1, 'NF 1', 100);"
            "INSERT INTO praxo_fin.tipo_codbar VALUES (10, 341, 'ITAU', 1);"
            "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo, posicao,"
            " tamanho, tipo) VALUES (1, 10, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0), (2, 10, 2, 'Valor', 'VALOR_DOCUMENTO', 10, 10, 0),"
            " (3, 10, 3, 'Campo Livre', 'CAMPO_LIVRE', 20, 5, 0), (4, 10, 4, 'Campo Livre', 'CAMPO_LIVRE', 25, 20, 0),"
            " (5, 10, 5, 'Fator', 'FATOR_VENCIMENTO', 6, 4, 0);"));
        session.Adopt(db->ConnectAsHost());
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        table = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_Titulo_Modalidade"));
        table->SQL = QStringLiteral("SELECT * FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1");
        table->UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_modalidade");
        table->KeyFields = {QStringLiteral("id_titulo_pagar_modalidade")};
        table->Open();
        // The editor's insert defaults.
        table->AfterInsert = [](Dataset& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
            d.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
            d.FieldByName("ID_TIPO_CODBAR").SetAsInteger(10);
            d.FieldByName("VALOR").SetAsFloat(100);
        };
        form = std::make_unique<TF_Titulo_Pagar_Detalhe_Modalidade>(session, *table);
    }
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    void whenShown(std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> act) {
        SetModalRunner([act](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.setResult(QDialog::Rejected);
            if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) act(*f);
            if (dialog.isVisible()) dialog.findChild<QToolButton*>("B_Sair")->click();
            return dialog.result();
        });
    }
    static void enter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TCachedQuery> table;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> form;
};

TEST_F(ModalityFormTest, ABoletoTypedParsedAndSaved) {
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* tabs = f.findChild<QTabWidget*>("PageControl1");
        EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TabItau"));
        EXPECT_EQ(f.findChild<QTabWidget*>("pgFormaLancItau")->currentWidget()->objectName(), QStringLiteral("TabDupBancariaItau"));
        enter(f.findChild<QLineEdit*>("edtCodBarItau"), kBarcode);
        auto* grid = f.findChild<QTableWidget*>("TabItau_Grid");
        EXPECT_EQ(grid->rowCount(), 4);
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    form->NovoRegistro(*table);
    const auto value = [&](const char* column) {
        return session.SelectValue(QStringLiteral("SELECT %1::text FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 501")
                                       .arg(QLatin1String(column)));
    };
    EXPECT_EQ(value("codigo_banco").toString(), QStringLiteral("341"));
    EXPECT_EQ(value("valor_documento").toString(), QStringLiteral("100.00"));
    EXPECT_EQ(value("campo_livre").toString(), QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(value("fator_vencimento").toString(), QStringLiteral("1000"));
    EXPECT_EQ(value("modalidade_pagamento").toString(), QStringLiteral("31"));
}

TEST_F(ModalityFormTest, ABadCodeIsRefusedAndNothingParsed) {
    QString wrong = kBarcode;
    wrong[4] = u'7';
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* edit = f.findChild<QLineEdit*>("edtCodBarItau");
        edit->setFocus();
        edit->setText(wrong);
        f.findChild<QLineEdit*>("DBEdit2")->setFocus();  // leaving the edit checks it
        QApplication::processEvents();
    });
    form->NovoRegistro(*table);
    bool refused = false;
    for (const ShownDialog& d : dialogs->Shown())
        refused = refused || d.text.contains(QStringLiteral("Dígito verificador do Código de Barras não confere!"));
    EXPECT_TRUE(refused);
}

// Types `text` into a data edit as the user does and moves the focus on, which runs its exit.
void typeAndLeave(QWidget* form, const char* editName, const QString& text) {
    auto* edit = form->findChild<QLineEdit*>(editName);
    ASSERT_NE(edit, nullptr) << editName;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    form->findChild<QToolButton*>("B_Leitor")->setFocus();
    QApplication::processEvents();
}

bool shown(const ScriptedDialogs& dialogs, const QString& text) {
    for (const ShownDialog& d : dialogs.Shown())
        if (d.text == text) return true;
    return false;
}

TEST_F(ModalityFormTest, FixedChoicesStoreTheirPagesCodes) {
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        for (const modality::ChoiceList& c : modality::FixedChoices())
            EXPECT_NE(f.findChild<QComboBox*>(c.control), nullptr) << c.control.toStdString() << " on " << c.page.toStdString();
        // Itaú's boleto service: "Tributos" stores 22.
        auto* service = f.findChild<QComboBox*>("rgTipoServicoDupItau");
        const int tributos = service->findText(QStringLiteral("Tributos"));
        service->setCurrentIndex(tributos);
        emit service->activated(tributos);
        EXPECT_EQ(f.MainTable->FieldByName("FINALIDADE_DOC").AsString(), QStringLiteral("22"));
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT finalidade_doc FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 501")).toString(), QStringLiteral("22"));
}

TEST_F(ModalityFormTest, PayingBankOnlyWithAPaymentFileGenerator) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) VALUES"
        " (1, 'BANCO DO BRASIL', 'ex_gera_pagamento_eletronico_brasil', 'CNAB 240')"));
    whenShown([this](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* tabs = f.findChild<QTabWidget*>("PageControl1");
        typeAndLeave(&f, "DBEdit2", QStringLiteral("237"));  // Bradesco has no generator here
        EXPECT_TRUE(shown(*dialogs, QStringLiteral("Banco não Localizado! Por favor, verifique!")));
        for (int i = 0; i < tabs->count(); ++i) EXPECT_FALSE(tabs->isTabVisible(i)) << i;
        typeAndLeave(&f, "DBEdit2", QStringLiteral("1"));
        EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TabBrasil"));
        EXPECT_EQ(f.DBText2->text(), QStringLiteral("BANCO DO BRASIL"));
        EXPECT_EQ(f.leiaute_pagfor, QStringLiteral("CNAB 240"));
        // Banco do Brasil's list: "Crédito Administrativo" stores "02" and empties the account.
        auto* list = f.findChild<QComboBox*>("dbFormaLancamento");
        const int entry = list->findText(QStringLiteral("Crédito Administrativo"));
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        emit list->textActivated(list->itemText(entry));
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("12345");
    };
    form->NovoRegistro(*table);
    const QString stored = session.SelectValue(QStringLiteral(
        "SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade,"
        " coalesce(conta_corrente_fornecedor, '-')) FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 501")).toString();
    EXPECT_EQ(stored, QStringLiteral("1|02|Crédito Administrativo|-"));
}

TEST_F(ModalityFormTest, BoletoPayeeBankBringsItsDefaultType) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (20, 237, 'BRADESCO PADRAO', 1)"));
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        typeAndLeave(&f, "dbtCodBancoFornItau", QStringLiteral("237"));
        EXPECT_EQ(f.findChild<QLabel*>("lblBancoFornItau")->text(), QStringLiteral("BRADESCO"));
        EXPECT_EQ(f.findChild<QLineEdit*>("dbtTipoCodBarItau")->text(), QStringLiteral("20"));
        EXPECT_EQ(f.findChild<QLabel*>("dbtTipoCodBarItauDescricao")->text(), QStringLiteral("BRADESCO PADRAO"));
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT id_tipo_codbar FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 501")).toInt(), 20);
}

TEST_F(ModalityFormTest, SupplierTakesTheInstructionsAccount) {
    form->Contexto.codigoFornecedor = 1;
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
        d.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0123");
        d.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString("4");
        d.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("98765");
        d.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString("0");
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_TRUE(f.B_AtualizaCadForn->isEnabled());
        f.B_AtualizaCadForn->click();
    });
    form->NovoRegistro(*table);
    EXPECT_TRUE(shown(*dialogs, QStringLiteral("Dados atualizados!")));
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT concat_ws('|', codigo_banco, codigo_agencia, digito_agencia,"
                                                 " conta_corrente_fornecedor, digito_conta_corrente) FROM praxo_mat.fornecedor"
                                                 " WHERE codigo_fornecedor = 1")).toString(),
              QStringLiteral("341|123|4|98765|0"));
}

TEST_F(ModalityFormTest, ABillWithBarcodeReadIntoTheRow) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
                                 " VALUES (756, 'SICOOB', 'ex_gera_pagamento_eletronico_sicoob', 'CNAB 240')"));
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(756);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("PgCSicoob")->currentWidget()->objectName(),
                  QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"));
        typeAndLeave(&f, "EdtCodBarraSicoobCtaTriComCodigoBarra", QStringLiteral("83640000001234500002024031500000000000000000"));
        EXPECT_EQ(f.findChild<QLineEdit*>("EdtLinDig3SicoobCtaTriComCodigoBarra")->text(), QStringLiteral("403150000004"));
        EXPECT_TRUE(f.findChild<QLineEdit*>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->isReadOnly());
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral(
                  "SELECT concat_ws('|', valor, data_vencimento_boleto, linha_digitavel_boleto) FROM praxo_fin.titulo_pagar_modalidade"
                  " WHERE id_titulo_pagar_modalidade = 501")).toString(),
              QStringLiteral("123.45|2024-03-15|836400000011234500002022403150000004000000000000"));
}

TEST_F(ModalityFormTest, RefundModeSavesTheRowDirectly) {
    form->utiliza_devolucao = true;
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("45");
        d.FieldByName("TIPO_CHAVE").SetAsString("02");
        d.FieldByName("CHAVE_PIX").SetAsString("pagar@fornecedor.com");
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_FALSE(f.B_Novo->isEnabled());
        f.findChild<QToolButton*>("B_Grava")->click();
        EXPECT_FALSE(f.isVisible());
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT chave_pix FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 501")).toString(),
              QStringLiteral("PAGAR@FORNECEDOR.COM"));
}

TEST_F(ModalityFormTest, BanrisulPixClearingOnlyForAPixTransfer) {
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
    };
    whenShown([this](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), QStringLiteral("tabBanrisul"));
        table->FieldByName("CODIGO_COMPENSACAO").SetAsString("009");  // the PIX clearing on a credit row
        f.findChild<QToolButton*>("B_Grava")->click();
    });
    form->NovoRegistro(*table);
    EXPECT_TRUE(shown(*dialogs, QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"")));
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_pagar_modalidade")).toInt(), 0);
}

} // namespace
