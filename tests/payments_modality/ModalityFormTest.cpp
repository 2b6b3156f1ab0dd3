// The modality form offscreen, driven by object names over a fresh database: a boleto typed
// into the Itaú page, parsed by its barcode type, saved and read back; a bad code refused.
#include "support/TypeAndLeave.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modality/ChoiceLists.h"

#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "database/Query.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QInputDevice>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace praxo;
using praxo::modality::Row;

namespace {

// Drives the modality form through its real widgets. A test opens it with NovoRegistro,
// AlteraRegistro or ConsultaRegistro; the runner set by whenShown stands in for the modal loop,
// shows the window and runs the test's actions on it. Widgets are found by object name, the form
// writes into a shared cached query, and what was saved is read back through the session. Actions
// and insert defaults must therefore be in place before the form is opened. Scripted dialogs
// answer the form's questions and keep its messages for checking.
const QString kBarcode = QStringLiteral("34198100000000100001234567890123456789012345");

// Holds one database, session, query and form per test. The later members use the earlier ones,
// and C++ destroys members in reverse order, so the form goes before the query it refers to, the
// query before the session, and the session before the database. A new member belongs after
// whatever it uses.
class ModalityFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // Banks 341 and 41 get a payment-file generator and 237 gets none, which the paying-bank
        // tests rely on. Type 10 cuts the 44-digit barcode by position: 1-3 bank, 6-9 due-date
        // factor, 10-19 amount, 20-24 and 25-44 the free field. The free field is split over two
        // rows of the same name, so its 5 and 20 digits have to be joined into 25.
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
        // Questions are answered yes unless a test changes this. On leaving with unsaved changes
        // that yes means saving, so tests that want the row dropped set it to false first.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        // The query returns the instructions of title 1; UpdateTable and KeyFields name the table
        // and the key by which its edits are written back. Both are set before Open and before the
        // form takes its reference.
        table = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_Titulo_Modalidade"));
        table->SQL = QStringLiteral("SELECT * FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1");
        table->UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_modalidade");
        table->KeyFields = {QStringLiteral("id_titulo_pagar_modalidade")};
        table->Open();
        // The editor's insert defaults.
        table->AfterInsert = [](Dataset& d) {
            // The key is fixed at 501 so that a test can read its own row back by number. Kind 31
            // with payee bank 341 and type 10 makes a new row a boleto ready for parsing; a test
            // that needs another kind calls this function first and then overrides fields, or
            // replaces it.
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
    // Runner and backend are held outside the fixture, so they are reset here; a runner left
    // behind would keep a pointer to a destroyed fixture. The dialogs are printed only after a
    // failure, and the pointer is tested because SetUp may have ended before creating them.
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // Installs the function that runs in place of a modal loop; it stays installed for later
    // openings until replaced. A dialog whose object name has an entry in atos is handed to that
    // entry, which lets a search be answered while the form is still open behind it. Other dialogs
    // are shown and, if they are the modality form, given to act. An ASSERT inside act leaves just
    // that lambda: the form is still closed and the test goes on.
    void whenShown(std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> act) {
        SetModalRunner([this, act](QDialog& dialog) {
            // Dialogs the form opens (searches, the bank register) are driven by their names.
            if (auto other = atos.find(dialog.objectName()); other != atos.end()) {
                other->second(dialog);
                return dialog.result();
            }
            dialog.show();
            dialog.activateWindow();
            // Focus changes, and the exit checks that hang on them, depend on an active window, so
            // the actions wait for the activation.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Some tests open the same form object several times. exec() would reset the result
            // but show() does not, so Rejected is set before the actions and stands unless they or
            // the form change it.
            dialog.setResult(QDialog::Rejected);
            if (auto* f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(&dialog)) act(*f);
            // Leaving by B_Sair may raise the question about unsaved changes, which the default
            // confirmation answers. When the actions have already closed the form, as a save does
            // in refund mode, the click is skipped.
            if (dialog.isVisible()) QTest::mouseClick(dialog.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            return dialog.result();
        });
    }
    // Typed key by key and ended with Enter, on which the form reads the code.
    static void enter(QLineEdit* edit, const QString& text) {
        test::TypeOver(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TCachedQuery> table;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Modalidade> form;
    // Actions for dialogs that the form opens, keyed by object name; the runner looks here first.
    // An action has to close its dialog and leave the result itself, since the runner returns
    // right after it.
    std::map<QString, std::function<void(QDialog&)>> atos;
};

// Follows a boleto from the keyboard to the table. The 44 digits of kBarcode read 341, 9, check
// digit 8, factor 1000, amount 0000010000 and 25 free digits; the amount has two implied decimals,
// hence 100.00.
TEST_F(ModalityFormTest, ABoletoTypedParsedAndSaved) {
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* tabs = f.findChild<QTabWidget*>("PageControl1");
        EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TabItau"));
        EXPECT_EQ(f.findChild<QTabWidget*>("pgFormaLancItau")->currentWidget()->objectName(), QStringLiteral("TabDupBancariaItau"));
        enter(f.findChild<QLineEdit*>("edtCodBarItau"), kBarcode);
        auto* grid = f.findChild<QTableWidget*>("TabItau_Grid");
        // Five configured fields give four rows: the two parts of the free field share one.
        EXPECT_EQ(grid->rowCount(), 4);
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    // NovoRegistro inserts the row, which fires the defaults, and opens the form, which runs the
    // actions above. When it returns the form is closed and the saved row can be queried.
    form->NovoRegistro(*table);
    // The cast to text lets the comparison see the column as the database prints it, so an amount
    // with other decimals than 100.00 would fail.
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

// The parsed fields' grid shows the document's amount as money is shown everywhere
// (thousands and two decimals), and a value typed into the cell in that form is taken.
TEST_F(ModalityFormTest, TheGridShowsTheDocumentsAmountAsMoney) {
    QString shown, typedBack;
    QVariant stored;
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        // Digits 10 to 19 are 0000123450, that is 1234.50, which the grid has to show as 1.234,50.
        // The check digit 1 goes with this amount: the weighted sum is 703, 703 mod 11 is 10, and
        // 11 - 10 gives 1.
        enter(f.findChild<QLineEdit*>("edtCodBarItau"), QStringLiteral("34191100000001234501234567890123456789012345"));
        auto* grid = f.findChild<QTableWidget*>("TabItau_Grid");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QLatin1String("Valor")) {
                shown = grid->item(r, 1)->text();
                grid->setCurrentCell(r, 1);
                // editItem opens the cell's editor as a line edit inside the grid, which is how it
                // is found just below. Return commits the text, and the cell then has to show it
                // in the same money form while the column holds 2500.75.
                grid->editItem(grid->item(r, 1));
                auto* editor = grid->findChild<QLineEdit*>();
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("2.500,75"));
                QTest::keyClick(editor, Qt::Key_Return);
                typedBack = grid->item(r, 1)->text();
            }
        // Read while the form is still open, so it is the value the cell edit put in the row and
        // not one read back after saving.
        stored = f.MainTable->FieldByName("VALOR_DOCUMENTO").Value();
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(shown, QStringLiteral("1.234,50"));
    EXPECT_EQ(typedBack, QStringLiteral("2.500,75"));
    EXPECT_DOUBLE_EQ(stored.toDouble(), 2500.75);
}

TEST_F(ModalityFormTest, ABadCodeIsRefusedAndNothingParsed) {
    QString wrong = kBarcode;
    // Index 4 is the fifth digit, the check digit. With modulo 11 and weights 2 to 9 from the
    // right, the other 43 digits sum to 630; 630 mod 11 is 3 and 11 - 3 gives 8, so a 7 in this
    // place must be refused.
    wrong[4] = u'7';
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* edit = f.findChild<QLineEdit*>("edtCodBarItau");
        test::TypeTextAndLeaveWithTab(edit, wrong);  // leaving the edit checks it
    });
    form->NovoRegistro(*table);
    bool refused = false;
    // The message is looked for among the dialogs recorded so far, since others may come before or
    // after it, for instance when the form is left.
    for (const ShownDialog& d : dialogs->Shown())
        refused = refused || d.text.contains(QStringLiteral("Dígito verificador do Código de Barras não confere!"));
    EXPECT_TRUE(refused);
}

TEST_F(ModalityFormTest, ATypeableLinePastedAsPrintedIsReadByItsDigits) {
    // As printed on the slip: dots and spaces between the groups, 54 characters in all.
    const QString printed = QStringLiteral("34191.23454 67890.123457 67890.123457 8 10000000010000");
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* layout = f.findChild<QComboBox*>();
        // More than one page has such a layout list. isVisibleTo leaves out those on tabs that are
        // not in front, so the one found belongs to the page under test.
        for (QComboBox* box : f.findChildren<QComboBox*>())
            if (box->findText(QStringLiteral("Linha Digitável")) >= 0 && box->isVisibleTo(&f)) layout = box;
        test::ChooseWithArrows(layout, QStringLiteral("Linha Digitável"));
        ASSERT_EQ(layout->currentText(), QStringLiteral("Linha Digitável"));
        auto* edit = f.findChild<QLineEdit*>("edtCodBarItau");
        edit->setFocus();
        QGuiApplication::clipboard()->setText(printed);
        // Ctrl+V takes the path of a real paste, so the edit's own treatment of pasted text is
        // what removes the separators.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The 54 pasted characters hold 3 dots and 4 spaces; without them 47 digits remain: fields
        // of 10, 11 and 11, the check digit 8, then factor 1000 with amount 0000010000.
        EXPECT_EQ(edit->text(), QStringLiteral("34191234546789012345767890123457810000000010000"));
        QTest::keyClick(edit, Qt::Key_Return);
        f.findChild<QLineEdit*>("DBEdit2")->setFocus();  // leaving the edit checks the line
        QApplication::processEvents();
    });
    form->NovoRegistro(*table);
    // The line's digits pass the check: nothing is refused.
    for (const ShownDialog& d : dialogs->Shown())
        EXPECT_NE(d.kind, QStringLiteral("error")) << d.text.toStdString();
}

// Types `text` into a data edit as the user does and moves the focus on, which runs its exit.
void typeAndLeave(QWidget* form, const char* editName, const QString& text) {
    auto* edit = form->findChild<QLineEdit*>(editName);
    // A missing edit ends this helper but not the test that called it, so the checks that follow
    // there still run and report.
    ASSERT_NE(edit, nullptr) << editName;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // B_Leitor serves as a place for the focus to go. It has to be enabled, because a disabled
    // widget takes no focus and the edit's exit would not run.
    form->findChild<QToolButton*>("B_Leitor")->setFocus();
    QApplication::processEvents();
}

// Compares the whole text, so a message with one more word counts as not shown. It looks through
// everything the given backend has recorded, including dialogs from earlier steps of the same
// test.
bool shown(const ScriptedDialogs& dialogs, const QString& text) {
    for (const ShownDialog& d : dialogs.Shown())
        if (d.text == text) return true;
    return false;
}

// The loop ties the choice tables to the form: a control listed in FixedChoices but missing on the
// form is named in the failure together with its page. The rest follows one code end to end, first
// in the row as soon as the choice is made, then in the table after saving.
TEST_F(ModalityFormTest, FixedChoicesStoreTheirPagesCodes) {
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        for (const modality::ChoiceList& c : modality::FixedChoices())
            EXPECT_NE(f.findChild<QComboBox*>(c.control), nullptr) << c.control.toStdString() << " on " << c.page.toStdString();
        // Itaú's boleto service: "Tributos" stores 22.
        auto* service = f.findChild<QComboBox*>("rgTipoServicoDupItau");
        const int tributos = service->findText(QStringLiteral("Tributos"));
        test::ChooseWithArrows(service, service->itemText(tributos));
        EXPECT_EQ(f.MainTable->FieldByName("FINALIDADE_DOC").AsString(), QStringLiteral("22"));
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT finalidade_doc FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 501")).toString(), QStringLiteral("22"));
}

// The Bradesco PAGFOR list takes typed text: a stored description that is none of its
// entries is shown, and a text typed there is stored as typed.
TEST_F(ModalityFormTest, ThePagforKindShowsAStoredTextOfItsOwnAndTakesATypedOne) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, valor)"
                                 " VALUES (502, 1, 237, '03', 'DOC/TED', 100)"));
    // The query was opened before this row was inserted and has to be reopened to hold it. Being
    // the title's one row, it is also the current one that AlteraRegistro edits.
    table->Close();
    table->Open();
    QString mostrado;
    bool digitavel = false;
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* tipo = f.findChild<QComboBox*>("DBComboBox1");
        ASSERT_NE(tipo, nullptr);
        mostrado = tipo->currentText();
        // Asked first because lineEdit() is null for a list that cannot be typed into; in that
        // case the actions stop, and the check after closing reports it.
        digitavel = tipo->isEditable();
        if (!digitavel)
            return;
        tipo->setFocus();
        tipo->lineEdit()->selectAll();
        QTest::keyClicks(tipo->lineEdit(), QStringLiteral("TED URGENTE"));
        // Tab ends the typing, so the text has reached the row before the save button is clicked.
        QTest::keyClick(tipo->lineEdit(), Qt::Key_Tab);
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->AlteraRegistro(*table);
    EXPECT_EQ(mostrado, QStringLiteral("DOC/TED"));
    EXPECT_TRUE(digitavel);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT descricao_modalidade FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 502")).toString(),
              QStringLiteral("TED URGENTE"));
}

// Goes through a refused code and then an accepted one in the same opening. Bank 237 exists but
// has no generator, so it is answered like an unknown one, with a message and no page left
// visible. Bank 1, registered here with a generator, brings back its page, its name and its
// layout.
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
        test::ChooseWithArrows(list, list->itemText(entry));
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    // The new function keeps the old one as previous and calls it first, so the account comes on
    // top of the usual defaults. The capture copies the old function before the assignment
    // replaces it. It can be set this late because the insert happens inside NovoRegistro.
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("12345");
    };
    form->NovoRegistro(*table);
    // concat_ws skips nulls, which would hide an empty account; coalesce puts '-' in its place, so
    // the last part shows that "02" removed the 12345.
    const QString stored = session.SelectValue(QStringLiteral(
        "SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade,"
        " coalesce(conta_corrente_fornecedor, '-')) FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 501")).toString();
    EXPECT_EQ(stored, QStringLiteral("1|02|Crédito Administrativo|-"));
}

// The payee bank moves from 341 to 237, and type 20 is the new bank's default because its last
// column is 1. Type 10 belongs to 341, so keeping it would pair the new bank with another bank's
// layout.
TEST_F(ModalityFormTest, BoletoPayeeBankBringsItsDefaultType) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (20, 237, 'BRADESCO PADRAO', 1)"));
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        typeAndLeave(&f, "dbtCodBancoFornItau", QStringLiteral("237"));
        EXPECT_EQ(f.findChild<QLabel*>("lblBancoFornItau")->text(), QStringLiteral("BRADESCO"));
        EXPECT_EQ(f.findChild<QLineEdit*>("dbtTipoCodBarItau")->text(), QStringLiteral("20"));
        EXPECT_EQ(f.findChild<QLabel*>("dbtTipoCodBarItauDescricao")->text(), QStringLiteral("BRADESCO PADRAO"));
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT id_tipo_codbar FROM praxo_fin.titulo_pagar_modalidade"
                                                 " WHERE id_titulo_pagar_modalidade = 501")).toInt(), 20);
}

// B_AtualizaCadForn copies the instruction's account to the supplier named in Contexto, so that
// code is set before the form opens, and kind 01 turns the row into an account credit. Agency
// "0123" comes back from the supplier as 123, without its leading zero; the check digits travel in
// columns of their own.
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
        QTest::mouseClick(f.B_AtualizaCadForn, Qt::LeftButton);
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
    // Bank 756 and kind 11 select the page for bills with barcode; the fixture's defaults are
    // applied first and then overridden.
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(756);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("PgCSicoob")->currentWidget()->objectName(),
                  QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"));
        // Digits 5 to 15 are 00000012345, the amount 123.45, and digits 20 to 27 are the due date
        // 20240315. The line is the 44 digits in four blocks of 11, each followed by a modulo 10
        // digit: for 40315000000 the weighted digits add up to 16, and 20 - 16 gives 4, hence
        // 403150000004.
        typeAndLeave(&f, "EdtCodBarraSicoobCtaTriComCodigoBarra", QStringLiteral("83640000001234500002024031500000000000000000"));
        EXPECT_EQ(f.findChild<QLineEdit*>("EdtLinDig3SicoobCtaTriComCodigoBarra")->text(), QStringLiteral("403150000004"));
        // The due date came out of the code, so the edit must not let it be typed over.
        EXPECT_TRUE(f.findChild<QLineEdit*>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->isReadOnly());
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral(
                  "SELECT concat_ws('|', valor, data_vencimento_boleto, linha_digitavel_boleto) FROM praxo_fin.titulo_pagar_modalidade"
                  " WHERE id_titulo_pagar_modalidade = 501")).toString(),
              QStringLiteral("123.45|2024-03-15|836400000011234500002022403150000004000000000000"));
}

// With utiliza_devolucao set, the save button writes the row and closes the form, and B_Novo is
// off, so no further row can be started. The key is given in small letters and found in capitals,
// so it is changed to upper case on its way to the table.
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
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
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
        // 009 is the code that Banrisul's clearing list stores for PIX, while kind 01 is a credit
        // in account. The value is put into the row directly, so it is the check made on saving
        // that has to refuse it.
        table->FieldByName("CODIGO_COMPENSACAO").SetAsString("009");  // the PIX clearing on a credit row
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_TRUE(shown(*dialogs, QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"")));
    // The refusal has to stop the write as well as tell the user. The table starts empty in this
    // test, so a count of 0 shows that nothing went in.
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_pagar_modalidade")).toInt(), 0);
}

// A search dialog's action: checks what it lists, then chooses the row whose `column` is
// `value` (or cancels when `value` is null). `listed` gets the first column of every row.
std::function<void(QDialog&)> escolhe(const QString& column, const QVariant& value, QStringList* listed = nullptr,
                                      bool* opened = nullptr) {
    // The action runs later, so column and value are copied; listed and opened point to the test's
    // own variables, which must live until the form has closed. The cast relies on the action
    // being registered under the search dialog's object name. The query is read to its end for
    // listed, then positioned with Locate; a null value or one that is not found closes the dialog
    // as cancelled, otherwise the OK button takes the row Locate stopped on.
    return [=](QDialog& d) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal&>(d);
        d.show();  // the search runs when the dialog shows
        if (opened) *opened = true;
        Query& q = pesquisa.DialogQuery();
        if (listed)
            for (q.First(); !q.Eof(); q.Next()) *listed << q.Fields(0).AsString();
        if (value.isNull() || !q.Locate(column, value)) {
            d.done(QDialog::Rejected);
            return;
        }
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
    };
}

// The payee-bank search of a boleto page puts the chosen bank in the row, shows its name and
// brings its default barcode type; F3 in the edit opens the same search.
TEST_F(ModalityFormTest, PayeeBankSearchBringsTheBankAndItsDefaultType) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (20, 237, 'BRADESCO PADRAO', 1)"));
    QStringList listed;
    // Set before the form opens: F3 below opens the search from inside the form, and the runner
    // answers it with this action.
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 237, &listed);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* edit = f.findChild<QLineEdit*>("dbtCodBancoFornItau");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        EXPECT_EQ(edit->text(), QStringLiteral("237"));
        EXPECT_EQ(f.findChild<QLabel*>("lblBancoFornItau")->text(), QStringLiteral("BRADESCO"));
        EXPECT_EQ(f.findChild<QLineEdit*>("dbtTipoCodBarItau")->text(), QStringLiteral("20"));
        EXPECT_EQ(f.findChild<QLabel*>("dbtTipoCodBarItauDescricao")->text(), QStringLiteral("BRADESCO PADRAO"));
        EXPECT_NE(f.findChild<QToolButton*>("psqBancoItau"), nullptr);
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    // Bank 237 has no payment-file generator and is still offered: a payee bank is not held to the
    // condition that limits the paying bank.
    EXPECT_TRUE(listed.contains(QStringLiteral("BRADESCO"))) << listed.join(',').toStdString();
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT concat_ws('|', codigo_banco_fornecedor, id_tipo_codbar)"
                                                 " FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 501"))
                  .toString(),
              QStringLiteral("237|20"));
}

// Every page's barcode-type search needs the payee bank: without one no search opens, the
// warning names what is missing and the focus goes to the payee bank.
TEST_F(ModalityFormTest, BarcodeTypeSearchWithoutPayeeBankWarns) {
    struct Case {
        int bank;
        const char* kind;
        const char* button;
        const char* payee;
    };
    const Case cases[] = {{341, "31", "psqTipoCodBarItau", "dbtCodBancoFornItau"},
                          {41, "31", "btnBanrisulTipoCodigoBarra", "edtBanrisulBancoFornecedorTT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new recorder for each pass, so that the message from the first page cannot satisfy the
        // check for the second.
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(false);  // closing drops the row
        SetDialogBackend(dialogs);
        bool opened = false;
        // The action would cancel a search, but here it is the flag that counts: opened stays
        // false as long as no search dialog appears.
        atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), QVariant(), nullptr, &opened);
        // This replaces the fixture's defaults, so neither a payee bank nor a barcode type is
        // filled in. The case is captured by copy, since the function stays in the query after the
        // loop variable is gone.
        table->AfterInsert = [c](Dataset& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.bank);
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(QString::fromLatin1(c.kind));
        };
        QWidget* focused = nullptr;
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            // Itaú's boleto kind proposes its own bank: the user empties it.
            Row before = f.RowValues(), after = before;
            // WriteRow gets the row as it was and as it should be; an empty QVariant stands for a
            // column without a value.
            after["CODIGO_BANCO_FORNECEDOR"] = QVariant();
            f.WriteRow(before, after);
            QTest::mouseClick(f.findChild<QToolButton*>(c.button), Qt::LeftButton);
            // Taken inside the actions, because once the form has closed the focus is no longer in
            // it.
            focused = QApplication::focusWidget();
            EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(c.payee));
        });
        form->NovoRegistro(*table);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(shown(*dialogs, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!")));
    }
}

// The type search lists only the payee bank's types; the chosen one goes into the row and
// its description beside the edit.
TEST_F(ModalityFormTest, BarcodeTypeSearchListsThePayeeBanksTypes) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    // Type 11 shares the payee bank 341 with type 10; type 20 belongs to 237 and must not be
    // listed.
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (11, 341, 'ITAU SEM FATOR', 0), (20, 237, 'BRADESCO', 1)"));
    QStringList listed;
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 11, &listed);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        QTest::mouseClick(f.findChild<QToolButton*>("psqTipoCodBarItau"), Qt::LeftButton);
        EXPECT_EQ(f.MainTable->FieldByName("ID_TIPO_CODBAR").AsInteger(), 11);
        EXPECT_EQ(f.findChild<QLabel*>("dbtTipoCodBarItauDescricao")->text(), QStringLiteral("ITAU SEM FATOR"));
        EXPECT_EQ(f.findChild<QTableWidget*>("TabItau_Grid")->rowCount(), 0);  // the new type has no fields
    });
    form->NovoRegistro(*table);
    // Sorted because the test is about which types are offered, not in what order.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ITAU"), QStringLiteral("ITAU SEM FATOR")}));
}

// The paying-bank search offers only banks with a payment-file generator; the chosen bank's
// tab is shown with its kinds read from the database.
TEST_F(ModalityFormTest, PayingBankSearchOffersBanksWithAPaymentFile) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    QStringList listed;
    // 41 is the bank to pick. The list is compared with the two banks that SetUp gave a generator,
    // so 237 must be absent.
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 41, &listed);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), QStringLiteral("tabBanrisul"));
        EXPECT_EQ(f.DBText2->text(), QStringLiteral("BANRISUL"));
        EXPECT_EQ(f.findChild<QComboBox*>("cmbBanrisulModalidade")->count(), 14);
    });
    form->NovoRegistro(*table);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("BANCO ITAU"), QStringLiteral("BANRISUL")}));
}

// The four list banks read their kinds and purposes from the views, filtered by the paying
// bank; choosing a kind stores its code and description and selects its page.
TEST_F(ModalityFormTest, ListBanksTakeTheirChoicesFromTheViews) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    struct Case {
        int bank;
        const char* kinds;
        int kindCount;
        const char* chosen;      // code chosen in the kind list
        const char* description;
        const char* page;        // sub-page shown for it
        const char* pageControl;
        const char* purposeList; // a purpose list of that bank, empty for none
    };
    const Case cases[] = {
        {41, "cmbBanrisulModalidade", 14, "45", "Pix Transferência", "tabBanrisulContaCorrente", "pgcBanrisulTipoDocumentos",
         "tabBanrisulContaCorrente_FINALIDADE_TED"},
        {637, "cmbSofisaModalidade", 17, "31", "Pagamento de Títulos de Outros Bancos", "tabSofisaTT", "pgcSofisaTipoDocumentos",
         "tabSofisaTT_FINALIDADE_DOC"},
        {756, "DBLkC_ModalidadeSicoob", 11, "16", "Tributo - DARF Normal", "TbSTributoSicoob", "PgCSicoob",
         "TbSCreditoCCSicoob_COMP_TIPO_SERVICO"},
        {422, "cmbSafraModalidade", 6, "COB", "Liquidação de Cobrança de Outros Bancos", "tabSafraTitulo", "pgcSafraTipoDocumentos", ""},
    };
    int id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        // A key of its own for each bank, 601 to 604, so that a row left from one pass could not
        // be mistaken for the next.
        const int rowId = ++id;
        table->AfterInsert = [c, rowId](Dataset& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(rowId);
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.bank);
            // Starts from 01, which none of the cases chooses, so the new code found in the row
            // comes from the choice.
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("01"));
            d.FieldByName("VALOR").SetAsFloat(10);
        };
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            auto* kinds = f.findChild<QComboBox*>(c.kinds);
            ASSERT_NE(kinds, nullptr);
            ASSERT_EQ(kinds->count(), c.kindCount);
            QStringList captions;
            for (int i = 0; i < kinds->count(); ++i) captions << kinds->itemText(i);
            QStringList sorted = captions;
            std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
            EXPECT_EQ(captions.size(), sorted.size());
            // The code sits in the item's data and the description in its text: the entry is found
            // by code and then chosen by text.
            const int entry = kinds->findData(QString::fromLatin1(c.chosen));
            ASSERT_GE(entry, 0);
            test::ChooseWithArrows(kinds, kinds->itemText(entry));
            EXPECT_EQ(f.MainTable->FieldByName("MODALIDADE_PAGAMENTO").AsString(), QString::fromLatin1(c.chosen));
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_MODALIDADE").AsString(), QString::fromUtf8(c.description));
            EXPECT_EQ(f.findChild<QTabWidget*>(c.pageControl)->currentWidget()->objectName(), QString::fromLatin1(c.page));
            if (*c.purposeList) {
                auto* purposes = f.findChild<QComboBox*>(c.purposeList);
                ASSERT_NE(purposes, nullptr);
                EXPECT_GT(purposes->count(), 0);
            }
        });
        form->NovoRegistro(*table);
    }
}

// The Citibank branch search lists the eleven branches in order; a chosen one shows its
// name, and a code typed without its zeros finds none.
TEST_F(ModalityFormTest, CitibankBranchSearchAndName) {
    // Citibank registered: the paying bank is taken at show without a refusal whose focus
    // going back would land in the middle of the typing below.
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
                                 " VALUES (745, 'CITIBANK', 'ex_gera_pagamento_eletronico_citibank', 'CNAB 240')"));
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    table->AfterInsert = [](Dataset& d) {
        d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
        d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(745);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("073"));
    };
    QStringList listed;
    // The branch code is text and keeps its zeros: 010 is looked up as written, and the "1" typed
    // further down is not taken for 001.
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), QStringLiteral("010"), &listed);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        QTest::mouseClick(f.findChild<QToolButton*>("psqFilialCitiBank"), Qt::LeftButton);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_FILIAL").AsString(), QStringLiteral("010"));
        EXPECT_EQ(f.findChild<QLabel*>("lblFilialCitiBank")->text(), QStringLiteral("CURITUBA"));
        // Typing another code and leaving the field by Tab names that code's branch; the
        // old name must not stay beside a code it does not belong to.
        // The search's window hands the activation back to the form only once its closing
        // events have run, as the clerk's desktop does before the next key.
        auto* branch = f.findChild<QLineEdit*>("dbeFilialCitiBank");
        QApplication::processEvents();
        test::MakeActive(f);
        test::TypeAndLeaveWithTab(branch, "1");
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_FILIAL").AsString(), QStringLiteral("1"));
        EXPECT_EQ(f.findChild<QLabel*>("lblFilialCitiBank")->text(), QString());
        // Tab must have carried the focus to another visible widget of this form; a focus still in
        // the edit would mean that it had not been left.
        QWidget* reached = QApplication::focusWidget();
        ASSERT_NE(reached, nullptr);
        EXPECT_NE(reached, branch);
        EXPECT_TRUE(reached->isVisible());
        EXPECT_EQ(reached->window(), f.window());
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(listed.size(), 11);
    // value() gives an empty text past the end of the list, so a short list shows up as a failed
    // comparison.
    EXPECT_EQ(listed.value(0), QStringLiteral("001"));
    EXPECT_EQ(listed.value(10), QStringLiteral("021"));
}

// The INSS payment-code search of a GPS page and of HSBC's credit page fills the code, its
// description and the parameter's key.
TEST_F(ModalityFormTest, InssPaymentCodeSearch) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    // 7 and 8 are the keys, 2100 and 1007 the codes. The search is made by code, and both have to
    // arrive: 2100 in the edit and key 7 in ID_PARAMETRO_PAGAMENTO_INSS.
    db->AdminExec(QStringLiteral("INSERT INTO praxo_rh.parametro_pagamento_inss VALUES (7, 2100, 'Empresas em Geral CNPJ'),"
                                 " (8, 1007, 'Contribuinte Individual')"));
    struct Case {
        int bank;
        const char* kind;
        const char* edit;
        const char* button;
        const char* description;
    };
    const Case cases[] = {{341, "17", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "dbtCodigoPagamentoItauDescricao"},
                          {399, "34", "DBEdit11", "SpeedButton9", "DBText4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        table->AfterInsert = [c](Dataset& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.bank);
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(QString::fromLatin1(c.kind));
        };
        atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 2100);
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            QTest::mouseClick(f.findChild<QToolButton*>(c.button), Qt::LeftButton);
            EXPECT_EQ(f.findChild<QLineEdit*>(c.edit)->text(), QStringLiteral("2100"));
            EXPECT_EQ(f.findChild<QLabel*>(c.description)->text(), QStringLiteral("Empresas em Geral CNPJ"));
            EXPECT_EQ(f.MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 7);
        });
        form->NovoRegistro(*table);
    }
}

// A title of a closed incoming invoice: the form shows the row and nothing more; what the
// page rules change on showing is not saved and no save question is asked.
TEST_F(ModalityFormTest, ClosedInvoiceOpensReadOnly) {
    // The row holds an account next to a PIX key. Choosing a PIX transfer in Itaú's list empties
    // the account, so 555 still standing at the end shows that no such change reached the table.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,"
        " codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, codigo_banco_fornecedor, conta_corrente_fornecedor,"
        " tipo_chave, chave_pix) VALUES (700, 1, 100, 341, '45', 'PIX TRANSFERÊNCIA', 341, 555, '02', 'A@B.COM')"));
    table->Open();
    ASSERT_TRUE(table->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 700));
    // Set before the form is opened, since the locks are checked as soon as it shows.
    form->NotaEntradaFechada = true;
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        for (const char* name : {"B_Grava", "B_Novo", "B_AtualizaCadForn", "B_Leitor", "SpeedButton6", "SpeedButton7",
                                 "psqBancoItau", "psqTipoCodBarItau", "dbFormaLancamentoItau"})
            EXPECT_FALSE(f.findChild<QWidget*>(name)->isEnabled()) << name;
        EXPECT_FALSE(f.findChild<QWidget*>("DBEdit2")->isEnabled());
        for (const char* name : {"edtCodBarItau", "dbtCodBancoFornItau", "dbeCodBancoFornItau"})
            EXPECT_TRUE(f.findChild<QLineEdit*>(name)->isReadOnly()) << name;
        // The way out has to stay open, also for the runner, which closes the form with this
        // button.
        EXPECT_TRUE(f.findChild<QToolButton*>("B_Sair")->isEnabled());
    });
    form->AlteraRegistro(*table);
    // The default confirmation is yes in this test, so a question would have been answered by
    // saving.
    EXPECT_FALSE(shown(*dialogs, QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT concat_ws('|', conta_corrente_fornecedor, chave_pix)"
                                                 " FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 700"))
                  .toString(),
              QStringLiteral("555|A@B.COM"));
}

// A title with a separate payee: the payee's account and document come from the payee
// register, so the credit pages' bank searches are off and the payee edits read-only.
TEST_F(ModalityFormTest, SeparatePayeeLocksThePayeeData) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    form->Contexto.codigoFavorecido = 5;
    int registers = 0;
    // Called by the form in place of opening the bank register. The clicks on SpeedButton21 and
    // SpeedButton7 must each reach it, hence a count of 2.
    form->CadastroBancos = [&](QWidget*) { ++registers; };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        for (const char* name : {"psqBancoItau1", "SpeedButton2", "SpeedButton29", "B_AtualizaCadForn"})
            EXPECT_FALSE(f.findChild<QWidget*>(name)->isEnabled()) << name;
        for (const char* name : {"dbeCodBancoFornItau", "dbtCodBancoFornItau"})
            EXPECT_TRUE(f.findChild<QLineEdit*>(name)->isReadOnly()) << name;
        // The boleto page's bank search stays: it names the boleto's bank, not the payee's.
        EXPECT_TRUE(f.findChild<QWidget*>("psqBancoItau")->isEnabled());
        QTest::mouseClick(f.findChild<QToolButton*>("SpeedButton21"), Qt::LeftButton);
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(registers, 2);
}

// Unibanco's GPS page takes the revenue code and the document type from the GPS code list.
TEST_F(ModalityFormTest, UnibancoGpsCodeList) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    table->AfterInsert = [](Dataset& d) {
        d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
        d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(409);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("07"));
    };
    QStringList listed;
    // One action answers both searches below. It appends to the same list, so 76 codes read twice
    // give 152, and between them the two searches leave 2631 as the revenue code and 3 as the
    // document type.
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 2631, &listed);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_FALSE(f.findChild<QWidget*>("psqCodPagGPSUnb")->isHidden());
        QTest::mouseClick(f.findChild<QToolButton*>("psqCodPagGPSUnb"), Qt::LeftButton);
        QTest::mouseClick(f.findChild<QToolButton*>("psqTipoDocUnb"), Qt::LeftButton);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_RECEITA_TRIBUTO").AsString(), QStringLiteral("2631"));
        EXPECT_EQ(f.MainTable->FieldByName("TIPO_DOCUMENTO").AsString(), QStringLiteral("3"));
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(listed.size(), 2 * 76);
}

// The clear buttons of a bill page empty the barcode or the line's blocks and their column.
TEST_F(ModalityFormTest, ClearButtonsEmptyTheCodeAndItsColumn) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
                                 " VALUES (756, 'SICOOB', 'ex_gera_pagamento_eletronico_sicoob', 'CNAB 240')"));
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(756);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        // Reading the bill's barcode fills the barcode column and the blocks of the line, so there
        // is something to clear in both. The third block is checked first because the checks below
        // would pass on an empty page without any clearing.
        typeAndLeave(&f, "EdtCodBarraSicoobCtaTriComCodigoBarra", QStringLiteral("83640000001234500002024031500000000000000000"));
        ASSERT_EQ(f.findChild<QLineEdit*>("EdtLinDig3SicoobCtaTriComCodigoBarra")->text(), QStringLiteral("403150000004"));
        // Line and barcode are cleared by separate buttons. In both cases the column has to become
        // null as well as the edits empty, or saving would still store the old code.
        QTest::mouseClick(f.findChild<QToolButton*>("SpeedButton32"), Qt::LeftButton);
        EXPECT_TRUE(f.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO").IsNull());
        EXPECT_EQ(f.findChild<QLineEdit*>("EdtLinDig3SicoobCtaTriComCodigoBarra")->text(), QString());
        QTest::mouseClick(f.findChild<QToolButton*>("SpeedButton30"), Qt::LeftButton);
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_BARRA_BOLETO").IsNull());
        EXPECT_EQ(f.findChild<QLineEdit*>("EdtCodBarraSicoobCtaTriComCodigoBarra")->text(), QString());
        auto* code = f.findChild<QLineEdit*>("EdtCodBarraSicoob");
        // The text is not confirmed with Return or Tab before the click, so the button has to
        // empty an edit whose content is still only typed.
        test::TypeOver(code, QStringLiteral("123"));
        QTest::mouseClick(f.findChild<QToolButton*>("SpBCodigoBarraSicoob"), Qt::LeftButton);
        EXPECT_EQ(code->text(), QString());
    });
    form->NovoRegistro(*table);
}

// The tabs' data edits: the payee's name typed in upper case (on Banrisul an individual by
// default) and the account of the credit page, saved with the row.
TEST_F(ModalityFormTest, PayeeAndAccountTypedAndSaved) {
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
        // The fixture's payee bank and barcode type are taken out again, so that the saved 341 is
        // the one typed below.
        d.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
        d.FieldByName("ID_TIPO_CODBAR").Clear();
    };
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("pgcBanrisulTipoDocumentos")->currentWidget()->objectName(),
                  QStringLiteral("tabBanrisulContaCorrente"));
        typeAndLeave(&f, "edtBanrisulFavorecido", QStringLiteral("fornecedor x"));
        EXPECT_EQ(f.MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), QStringLiteral("F"));
        typeAndLeave(&f, "edtBanrisulBancoFornecedor", QStringLiteral("341"));
        typeAndLeave(&f, "tabBanrisulContaCorrente_CODIGO_AGENCIA_FORNECEDOR", QStringLiteral("1234"));
        typeAndLeave(&f, "tabBanrisulContaCorrente_CONTA_CORRENTE_FORNECEDOR", QStringLiteral("56789"));
        QTest::mouseClick(f.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT concat_ws('|', razao_social_favorecido, tipo_pessoa_favorecido,"
                                                 " codigo_banco_fornecedor, codigo_agencia_fornecedor, conta_corrente_fornecedor)"
                                                 " FROM praxo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 501"))
                  .toString(),
              QStringLiteral("FORNECEDOR X|F|341|1234|56789"));
}

// PAGFOR's DOC page: its bank search fills the payee bank and the credit page's bank name.
TEST_F(ModalityFormTest, PagforDocBankSearchRefreshesTheCreditPagesName) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("03");
    };
    // 41 is registered as BANRISUL, so one choice must be seen in three places: the row's column,
    // the edit DBEdit19 and the name beside it.
    atos[QStringLiteral("F_PesquisaGlobal")] = escolhe(QStringLiteral("Código"), 41);
    whenShown([](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), QStringLiteral("TabBradesco"));
        QTest::mouseClick(f.findChild<QToolButton*>("SpeedButton3"), Qt::LeftButton);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR").AsInteger(), 41);
        EXPECT_EQ(f.findChild<QLineEdit*>("DBEdit19")->text(), QStringLiteral("41"));
        EXPECT_EQ(f.findChild<QLabel*>("lblDBEdit19")->text(), QStringLiteral("BANRISUL"));
    });
    form->NovoRegistro(*table);
}

// The paying bank's name stands beside its code as soon as the form opens, for a new row and
// for a stored one, also when the row's statement does not read the name.
TEST_F(ModalityFormTest, ThePayingBanksNameIsShownOnOpening) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    QString novo, gravado;
    // The action only reads the label, so the name is the one the form put there while opening.
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) { novo = f.findChild<QLabel*>("DBText2")->text(); });
    form->NovoRegistro(*table);
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, valor) VALUES (503, 1, 41, '01', 100)"));
    // Row 503 was written past the open query, hence the reopening; Locate then makes it the
    // current row that AlteraRegistro shows. The query selects from the instruction table alone,
    // so the name has to be looked up from the code 41.
    table->Close();
    table->Open();
    ASSERT_TRUE(table->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 503));
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) { gravado = f.findChild<QLabel*>("DBText2")->text(); });
    form->AlteraRegistro(*table);
    EXPECT_EQ(novo, QStringLiteral("BANCO ITAU"));
    EXPECT_EQ(gravado, QStringLiteral("BANRISUL"));
}

// Under Bradesco PAGFOR's "Título de Terceiro" a typeable line typed and left is read into the
// row: its amount and its due-date factor, shown in the page's field grid.
TEST_F(ModalityFormTest, ATypeableLineUnderTituloDeTerceiroFillsAmountAndDueDate) {
    // Bank 237 gets its generator here. The fields of type 20 have tipo 1 and positions counted in
    // the 47-digit line, not in the barcode: the factor at 34 to 37 and the amount at 38 to 47.
    db->AdminExec(QStringLiteral(
        "UPDATE praxo_fin.banco SET remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_bradesco',"
        " leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237;"
        "INSERT INTO praxo_fin.tipo_codbar VALUES (20, 237, 'FEBRABAN', 1);"
        "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo, posicao,"
        " tamanho, tipo) VALUES (21, 20, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 1),"
        " (22, 20, 2, 'Fator de Vencimento', 'FATOR_VENCIMENTO', 34, 4, 1),"
        " (23, 20, 3, 'Valor do Documento', 'VALOR_DOCUMENTO', 38, 10, 1);"));
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        d.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
        d.FieldByName("ID_TIPO_CODBAR").SetAsInteger(20);
    };
    std::map<QString, QString> grade;
    QVariant valor, fator;
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        EXPECT_EQ(f.findChild<QTabWidget*>("PageControl2")->currentWidget()->objectName(), QStringLiteral("TabSheet_terceiro"));
        auto* layout = f.findChild<QComboBox*>("rg_Linha_Barra");
        ASSERT_NE(layout, nullptr);
        test::ChooseWithArrows(layout, QStringLiteral("Linha Digitável"));
        ASSERT_EQ(layout->currentText(), QStringLiteral("Linha Digitável"));
        auto* edit = f.findChild<QLineEdit*>("ed_Codigo_Barra");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // Digit 33 is the check digit 5, then come 1000 and 0000012345, which is 123.45. The
        // weighted sum of the matching barcode is 688; 688 mod 11 is 6 and 11 - 6 gives 5, so the
        // line passes.
        QTest::keyClicks(edit, QStringLiteral("34191234546789012345767890123457510000000012345"));
        EXPECT_EQ(edit->text(), QStringLiteral("34191234546789012345767890123457510000000012345"));
        f.findChild<QToolButton*>("B_Leitor")->setFocus();  // leaving the edit reads the line
        QApplication::processEvents();
        valor = f.MainTable->FieldByName("VALOR_DOCUMENTO").Value();
        fator = f.MainTable->FieldByName("FATOR_VENCIMENTO").Value();
        auto* grid = f.findChild<QTableWidget*>("TabBradesco_Grid");
        ASSERT_NE(grid, nullptr);
        // The grid is copied by caption, so the checks after closing do not depend on the order of
        // its rows.
        for (int r = 0; r < grid->rowCount(); ++r)
            grade[grid->item(r, 0)->text()] = grid->item(r, 1)->text();
    });
    form->NovoRegistro(*table);
    EXPECT_DOUBLE_EQ(valor.toDouble(), 123.45);
    EXPECT_EQ(fator.toString(), QStringLiteral("1000"));
    EXPECT_EQ(grade[QStringLiteral("Valor do Documento")], QStringLiteral("123,45"));
    EXPECT_EQ(grade[QStringLiteral("Fator de Vencimento")], QStringLiteral("1000"));
    for (const ShownDialog& d : dialogs->Shown())
        EXPECT_NE(d.kind, QStringLiteral("error")) << d.text.toStdString();
}

// A stored PAGFOR instruction opens on its own kind: the list shows it and its page is the one
// shown, whether the row keeps the kind's caption or only its code.
TEST_F(ModalityFormTest, AStoredPagforInstructionOpensOnItsKind) {
    // Each case has a key, a stored kind, a stored caption or none, the caption to be shown and
    // the page. Kind 03 comes with and without its caption and must look the same both times; 07
    // shares the DOC page, and 01 leads to the credit page.
    const std::tuple<int, const char*, const char*, const char*, const char*> casos[] = {
        {601, "03", "DOC - Documento Ordem de Crédito", "DOC - Documento Ordem de Crédito", "TabSheet_doc"},
        {602, "03", nullptr, "DOC - Documento Ordem de Crédito", "TabSheet_doc"},
        {603, "07", "TED CIP", "TED CIP", "TabSheet_doc"},
        {604, "01", nullptr, "Crédito Conta Corrente", "TabSheet_cc"},
    };
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.banco SET remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_bradesco',"
                                 " leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237"));
    for (const auto& [id, kind, stored, shownKind, page] : casos) {
        SCOPED_TRACE(id);
        // A missing caption becomes the bare word NULL and a given one is put between quotes, so
        // both sorts of row go through one statement. Rows of earlier passes stay in the table;
        // Locate picks the one of this pass.
        db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                     " codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, valor)"
                                     " VALUES (%1, 1, 237, '%2', %3, 100)")
                          .arg(id)
                          .arg(QLatin1String(kind))
                          .arg(stored ? QLatin1Char('\'') + QString::fromUtf8(stored) + QLatin1Char('\'') : QStringLiteral("NULL")));
        table->Close();
        table->Open();
        ASSERT_TRUE(table->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
        QString mostrado, pagina;
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            mostrado = f.findChild<QComboBox*>("DBComboBox1")->currentText();
            pagina = f.findChild<QTabWidget*>("PageControl2")->currentWidget()->objectName();
        });
        form->ConsultaRegistro(*table);
        EXPECT_EQ(mostrado, QString::fromUtf8(shownKind));
        EXPECT_EQ(pagina, QLatin1String(page));
    }
}

// The PAGFOR DOC page shows a caption only with its control: one "Finalidade" (the short list
// for the same holder, the full one otherwise) and the balance time only for a TED.
TEST_F(ModalityFormTest, PagforDocPageShowsEachCaptionWithItsControl) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"03", "C", false}, {"03", "D", false}, {"07", "C", true}, {"07", "D", true}};
    for (const auto& [kind, titularidade, hora] : casos) {
        SCOPED_TRACE(std::string(kind) + titularidade);
        // Each pass wraps the function left by the one before, so earlier kinds are written first
        // and this pass's values last, and those stand. The strings are copied in as QString under
        // the same names, because C++17 does not let a lambda capture a structured binding
        // directly.
        table->AfterInsert = [previous = table->AfterInsert, kind = QString::fromLatin1(kind),
                              titularidade = QString::fromLatin1(titularidade)](Dataset& d) {
            previous(d);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(kind);
            d.FieldByName("CAMPO_LIVRE").SetAsString(titularidade);
        };
        whenShown([hora = hora](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            auto* page = f.findChild<QWidget*>("TabSheet_doc");
            ASSERT_NE(page, nullptr);
            QStringList shown;
            // Walks the label and field pairs of the page's form layouts. isVisibleTo asks whether
            // a widget would be seen if the page were, so the answer does not depend on the page's
            // own state. Rows without a label or a field widget are passed over, as they have no
            // pair to compare.
            for (QFormLayout* form : page->findChildren<QFormLayout*>())
                for (int r = 0; r < form->rowCount(); ++r) {
                    // A row's label place may be empty, so the item is tested before its widget is
                    // asked for.
                    auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)
                                                            ? form->itemAt(r, QFormLayout::LabelRole)->widget() : nullptr);
                    QLayoutItem* field = form->itemAt(r, QFormLayout::FieldRole);
                    if (!label || !field || !field->widget()) continue;
                    EXPECT_EQ(label->isVisibleTo(page), field->widget()->isVisibleTo(page))
                        << label->text().toStdString() << " / " << field->widget()->objectName().toStdString();
                    if (label->isVisibleTo(page)) shown << label->text();
                }
            // Two lists share the caption "Finalidade", and the holder decides which one shows; a
            // count of 1 rules out both showing as well as neither.
            EXPECT_EQ(shown.count(QStringLiteral("Finalidade")), 1) << shown.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(shown.contains(QStringLiteral("Hora Consulta Saldo")), hora);
        });
        form->NovoRegistro(*table);
    }
}

// The credit page's account edits follow the kind: Banco do Brasil's administrative credit
// ("02") takes no account of the payee, a credit in account ("01") does.
TEST_F(ModalityFormTest, AccountEditsFollowTheKind) {
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    for (const auto& [kind, enabled] : {std::pair{"01", true}, std::pair{"02", false}}) {
        SCOPED_TRACE(kind);
        table->AfterInsert = [kind = QString::fromLatin1(kind)](Dataset& d) {
            d.FieldByName("ID_TITULO_PAGAR_MODALIDADE").SetAsInteger(501);
            d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetAsInteger(1);
            d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
            d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(kind);
        };
        whenShown([enabled = enabled](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            // Branch, account and their two check digits have to switch together; one left enabled
            // under "02" would take in account data that this kind does not keep.
            for (const char* name : {"dbeAgenciaBB", "dbeDigitoAgenciaBB", "dbeContaBB", "dbeDigitoContaBB"})
                EXPECT_EQ(f.findChild<QLineEdit*>(name)->isEnabled(), enabled) << name;
        });
        form->NovoRegistro(*table);
    }
}

// Santander's code caption follows its layout choice.
TEST_F(ModalityFormTest, SantanderCodeCaptionFollowsTheLayout) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
                                 " VALUES (33, 'SANTANDER', 'ex_gera_pagamento_eletronico_santander', 'CNAB 240')"));
    table->AfterInsert = [previous = table->AfterInsert](Dataset& d) {
        previous(d);
        d.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(33);
    };
    dialogs->SetDefaultConfirmation(false);  // closing drops the row
    QString antes, depois;
    whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
        auto* caption = f.findChild<QLabel*>("lblCodBarSantander");
        auto* layout = f.findChild<QComboBox*>("rgTipoLayoutSantander");
        // If either widget were missing the actions would end here, and both texts would stay
        // empty and fail the comparisons after closing.
        ASSERT_TRUE(caption && layout);
        ASSERT_TRUE(layout->isVisible());
        antes = caption->text();
        // The caption is read before and after the choice in one opening, so it has to follow the
        // list at once and not just when the page is next shown.
        test::ChooseWithArrows(layout, layout->itemText(1));
        ASSERT_EQ(layout->currentIndex(), 1);
        depois = caption->text();
    });
    form->NovoRegistro(*table);
    EXPECT_EQ(antes, QStringLiteral("Código de Barra"));
    EXPECT_EQ(depois, QStringLiteral("Linha Digitável"));
}

} // namespace

namespace {

// An amount typed into the parsed fields' grid is read as the grid shows money: "1.500" is
// one thousand five hundred; a text that is no amount is refused naming the field, and the
// row keeps the amount it had.
TEST_F(ModalityFormTest, AGridAmountIsReadAsShownAndAnyOtherTextIsRefusedNamingTheField) {
    // A dot followed by three digits groups thousands, so "1.500" is 1500, while in "12.34" it
    // stands before decimals. Refused texts leave 1234.5, the amount read from the barcode just
    // before: "abc" is no number, "12,3,4" has two commas, and the groups in "1.50.0" are not
    // three digits long.
    const struct {
        const char* typed;
        double stored;
        bool refused;
    } cases[] = {{"1.500", 1500, false},     {"1.500,00", 1500, false}, {"3,5", 3.5, false},
                 {"1.234.567,8", 1234567.8, false}, {"12.34", 12.34, false}, {"abc", 1234.5, true},
                 {"12,3,4", 1234.5, true},   {"1.50.0", 1234.5, true}};
    dialogs->SetDefaultConfirmation(false);  // leaving: "save the changes?" No
    for (const auto& c : cases) {
        QVariant stored;
        // The recorder keeps the dialogs of earlier passes; starting from this position looks at
        // the new ones alone.
        const size_t before = dialogs->Shown().size();
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            // Each pass parses the code anew, so the amount before the edit is again 1234.50,
            // whatever the previous pass typed.
            enter(f.findChild<QLineEdit*>("edtCodBarItau"), QStringLiteral("34191100000001234501234567890123456789012345"));
            auto* grid = f.findChild<QTableWidget*>("TabItau_Grid");
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0)->text() == QLatin1String("Valor")) {
                    grid->setCurrentCell(r, 1);
                    grid->editItem(grid->item(r, 1));
                    auto* editor = grid->findChild<QLineEdit*>();
                    ASSERT_NE(editor, nullptr);
                    editor->selectAll();
                    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
                    QTest::keyClick(editor, Qt::Key_Return);
                }
            // Read before the form closes, because leaving without saving drops the row.
            stored = f.MainTable->FieldByName("VALOR_DOCUMENTO").Value();
        });
        form->NovoRegistro(*table);
        EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored) << c.typed;
        bool told = false;
        // A refusal counts when one dialog holds both the field's name in quotes and the typed
        // text; for an accepted amount no such dialog may appear.
        for (size_t i = before; i < dialogs->Shown().size(); ++i)
            told = told || (dialogs->Shown()[i].text.contains(QStringLiteral("\"Valor\"")) &&
                            dialogs->Shown()[i].text.contains(QString::fromLatin1(c.typed)));
        EXPECT_EQ(told, c.refused) << c.typed;
        // The next pass inserts again and needs the query in browse state, so a row still being
        // edited or inserted is given up first.
        if (table->State() != DatasetState::Browse)
            table->Cancel();
    }
}

} // namespace

namespace {

// The payee's CPF or CNPJ reads masked in the form; typed bare or masked it is stored as
// its digits and shown masked once the clerk leaves it.
TEST_F(ModalityFormTest, ThePayeesTaxNumberIsShownMaskedAndStoredAsDigits) {
    // Eleven digits are a CPF, grouped 3-3-3-2; fourteen are a CNPJ, grouped 2-3-3-4-2. The first
    // two cases reach the same stored value from a bare and a masked typing, so the punctuation is
    // dropped for storing and put back for showing.
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {{"12345678909", "123.456.789-09", "12345678909"},
                 {"123.456.789-09", "123.456.789-09", "12345678909"},
                 {"11444777000161", "11.444.777/0001-61", "11444777000161"}};
    dialogs->SetDefaultConfirmation(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown, stored;
        whenShown([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            TDBEdit* documento = nullptr;
            // The edit is found by its column and not by name; isVisible excludes edits of that
            // column on pages that are not in front.
            for (TDBEdit* e : f.findChildren<TDBEdit*>())
                if (e->DataField() == QLatin1String("CNPJ_CPF_FAVORECIDO") && e->isVisible())
                    documento = e;
            ASSERT_NE(documento, nullptr);
            documento->setFocus();
            documento->selectAll();
            QTest::keyClicks(documento, QString::fromLatin1(c.typed));
            // The mask is applied on leaving, so both texts are read after the Tab.
            QTest::keyClick(documento, Qt::Key_Tab);
            shown = documento->text();
            stored = f.MainTable->FieldByName("CNPJ_CPF_FAVORECIDO").AsString();
        });
        form->NovoRegistro(*table);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        if (table->State() != DatasetState::Browse)
            table->Cancel();
    }
}

} // namespace
