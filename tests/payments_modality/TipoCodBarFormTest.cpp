// The barcode-type dialogs offscreen: the field editor's column search and the copy of a
// type to a bank chosen by search (7 fields: one type and 7 rows; an unknown bank: none).
#include "payables/modality/TF_TipoCodBar.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Runs the dialogs without a user. Each test gets its own seeded database, message boxes are
// answered by ScriptedDialogs, and a modal dialog is handed to the act stored in `atos` under its
// object name. An act has to be stored before the click that opens its dialog.
class TipoCodBarFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();  // key events then use this device, not one made at exit's expense
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // Type 10 of bank 341 gets seven fields with keys 101 to 107. "Campo 1" to "Campo 4" have
        // TIPO 0 (barcode) and "Campo 5" to "Campo 7" TIPO 1 (typeable line), and ORDEM runs from
        // 1 to 7 across both groups. The counts in the tests rest on these numbers.
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO'), (341, 'ITAU');"
            "INSERT INTO praxo_fin.tipo_codbar VALUES (10, 341, 'ITAU PADRAO', 1);"
            "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo,"
            " posicao, tamanho, tipo) SELECT 100 + g, 10, g, 'Campo ' || g, 'CAMPO_LIVRE', g, 1, CASE WHEN g <= 4 THEN 0 ELSE 1 END"
            " FROM generate_series(1, 7) g;"));
        session.Adopt(db->ConnectAsHost());
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        // Stands in for the modal loop, so nothing waits for input. A dialog with no act counts as
        // cancelled. Otherwise the act runs to its end and the dialog's own result is returned, so
        // an act has to close the dialog through a button or done() for the caller to see an
        // acceptance.
        SetModalRunner([this](QDialog& d) {
            const auto act = atos.find(d.objectName());
            if (act == atos.end()) return int(QDialog::Rejected);
            act->second(d);
            return d.result();
        });
    }
    void TearDown() override {
        // The runner holds `this`, so it has to be taken out before the fixture is destroyed.
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // Chooses in the search the row whose `column` is `value`; `listed` gets column 1.
    void escolhe(const QString& column, const QVariant& value, QStringList* listed = nullptr) {
        // Captured by copy because the act runs after this function has returned, when the column
        // and value arguments may be gone. `listed` is copied as a pointer, so the caller's list
        // has to live until the dialog has run.
        atos[QStringLiteral("F_PesquisaGlobal")] = [=](QDialog& d) {
            // The cast relies on the key: the runner calls this act for dialogs named
            // F_PesquisaGlobal.
            auto& pesquisa = static_cast<TF_PesquisaGlobal&>(d);
            d.show();
            Query& q = pesquisa.DialogQuery();
            if (listed)
                for (q.First(); !q.Eof(); q.Next()) *listed << q.Fields(0).AsString();
            // Locate comes after the listing loop because that loop leaves the query at its end,
            // and OK takes the row the query stands on. A value that is not found rejects the
            // dialog, as if the user had given up.
            if (q.Locate(column, value)) QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
            else d.done(QDialog::Rejected);
        };
    }
    int count(const QString& sql) { return session.SelectValue(sql).toInt(); }
    // Bank 341's barcode types, standing on type `id`.
    void openTypes(TCachedQuery& types, int id) {
        types.SQL = QStringLiteral("SELECT t.* FROM praxo_fin.tipo_codbar t WHERE codigo_banco = 341 ORDER BY id_tipo_codbar");
        types.UpdateTable = QStringLiteral("praxo_fin.tipo_codbar");
        types.KeyFields = {QStringLiteral("id_tipo_codbar")};
        types.Open();
        // A failed ASSERT leaves just this helper, not the test that called it, so callers look at
        // HasFatalFailure() before they go on.
        ASSERT_TRUE(types.Locate(QStringLiteral("ID_TIPO_CODBAR"), id));
    }

    // Members are destroyed in reverse order, so the session goes before the database it is
    // connected to.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::map<QString, std::function<void(QDialog&)>> atos;
};

TEST_F(TipoCodBarFormTest, CopyToABankChosenBySearch) {
    // "Código" is the column title in the bank search, and 237 is the destination that the act
    // will pick there.
    escolhe(QStringLiteral("Código"), 237);
    TF_Copia_Config_Boleto copia(session);
    // The source type and bank are set by hand because the dialog is opened here without the type
    // editor behind it.
    copia.idTipoCodBarOrigem = 10;
    copia.codigoBancoOrigem = 341;
    QTest::mouseClick(copia.b_banco, Qt::LeftButton);
    EXPECT_EQ(copia.edtBanco->text(), QStringLiteral("237"));
    EXPECT_EQ(copia.L_BancoDestino->text(), QStringLiteral("BRADESCO"));
    QTest::mouseClick(copia.B_OK, Qt::LeftButton);
    // The copy keeps the description but must not become the bank's default type as well; coalesce
    // lets a null pass as "not default".
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.tipo_codbar WHERE codigo_banco = 237 AND descricao = 'ITAU PADRAO'"
                    " AND coalesce(codigo_barra_padrao, 0) <> 1"),
              1);
    // The seeded fields were inserted without a codigo_banco, so finding 237 in all seven copies
    // shows that the copy fills in the destination bank on the field rows and not just on the
    // type.
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.config_boleto c JOIN praxo_fin.tipo_codbar t USING (id_tipo_codbar)"
                    " WHERE t.codigo_banco = 237 AND c.codigo_banco = 237"),
              7);
}

TEST_F(TipoCodBarFormTest, CopyToAnUnknownBankWritesNothing) {
    TF_Copia_Config_Boleto copia(session);
    copia.idTipoCodBarOrigem = 10;
    copia.show();
    // The window has to be active for the edit to gain and lose focus, and leaving the edit is
    // part of what is tested.
    test::MakeActive(copia);
    test::TypeTextAndLeaveWithTab(copia.edtBanco, QStringLiteral("999"));
    EXPECT_EQ(copia.L_BancoDestino->text(), QString());
    // OK is pressed although the bank's name stayed empty, to show that the button itself refuses
    // an unknown bank.
    QTest::mouseClick(copia.B_OK, Qt::LeftButton);
    bool warned = false;
    // Looks through all the messages shown, so the test does not depend on how many there were or
    // in what order they came.
    for (const ShownDialog& d : dialogs->Shown())
        warned = warned || d.text == QStringLiteral("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!");
    EXPECT_TRUE(warned);
    // One type and seven fields are exactly what SetUp inserted, so neither table has gained a
    // row.
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.tipo_codbar"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.config_boleto"), 7);
}

// The field editor's search lists the instruction's columns as the catalogue writes them
// (upper case); F3 in "Campo" opens it and the chosen name goes into the field row.
TEST_F(TipoCodBarFormTest, FieldSearchListsTheInstructionsColumns) {
    TCachedQuery fields(session, QStringLiteral("Q_Config_Boleto"));
    fields.SQL = QStringLiteral("SELECT * FROM praxo_fin.config_boleto WHERE id_tipo_codbar = 10");
    fields.UpdateTable = QStringLiteral("praxo_fin.config_boleto");
    fields.KeyFields = {QStringLiteral("sequencial_config_boleto")};
    fields.Open();
    // The editor works on the caller's dataset. Appending first gives the chosen name a new row to
    // go into and leaves the seven seeded ones alone.
    fields.Append();
    QStringList listed;
    // The act picks VALOR_DOCUMENTO, and on the way copies the names offered into `listed` for the
    // checks below.
    escolhe(QStringLiteral("Nome do Campo"), QStringLiteral("VALOR_DOCUMENTO"), &listed);
    TF_Config_Boleto editor(session, fields);
    editor.show();
    editor.activateWindow();
    // Key and focus events need an active window; without it the F3 below might not reach the
    // edit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.DBEdit2->setFocus();
    QTest::keyClick(editor.DBEdit2, Qt::Key_F3);
    // The name is checked in the dataset and in the edit, since the search has to write the field
    // and the bound control has to follow it.
    EXPECT_EQ(fields.FieldByName(QStringLiteral("NOME_CAMPO")).AsString(), QStringLiteral("VALOR_DOCUMENTO"));
    EXPECT_EQ(editor.DBEdit2->text(), QStringLiteral("VALOR_DOCUMENTO"));
    // This also proves that the list is not empty; with no names the loop below would check
    // nothing.
    EXPECT_TRUE(listed.contains(QStringLiteral("CODIGO_BARRA_BOLETO")));
    for (const QString& name : listed) EXPECT_EQ(name, name.toUpper());
    // Drops the appended row, which was there just to receive the name.
    fields.Cancel();
    editor.hide();
}

// "Adiciona" on a type with barcode fields 1 to 5 and line fields 1 to 3 proposes ORDEM 6 of
// the barcode; the field editor's save writes the row, and the type stays in edit.
TEST_F(TipoCodBarFormTest, NewFieldFollowsTheBarcodeFields) {
    // The eight rows of type 11 number their ORDEM per group: 1 to 5 for the barcode, then g - 5,
    // that is 1 to 3, for the line. Their keys, 201 to 208, are written by hand and do not advance
    // the sequence, so setval moves it to 900, past them and past SetUp's 101 to 107.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.tipo_codbar VALUES (11, 341, 'ITAU OUTRO', 0);"
        "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo,"
        " posicao, tamanho, tipo) SELECT 200 + g, 11, CASE WHEN g <= 5 THEN g ELSE g - 5 END, 'Campo ' || g, 'CAMPO_LIVRE', g, 1,"
        " CASE WHEN g <= 5 THEN 0 ELSE 1 END FROM generate_series(1, 8) g;"
        "SELECT setval('praxo_fin.sq_config_boleto', 900);"));
    TCachedQuery types(session, QStringLiteral("Q_TipoCodBar"));
    openTypes(types, 11);
    // openTypes may have failed inside its own ASSERT; going on would edit whatever type the query
    // happened to stand on.
    if (HasFatalFailure())
        return;
    TF_TipoCodBar editor(session, types);
    editor.ReabreCampos();
    int proposed = -1, tipo = -1;
    // Captures by reference are sound here because the act runs inside the
    // ChamaCadastroConfigBoleto call below, while these locals still exist.
    atos[QStringLiteral("F_Config_Boleto")] = [&](QDialog& d) {
        auto& campo = static_cast<TF_Config_Boleto&>(d);
        TCachedQuery& fields = *campo.MainTable;
        // The proposal is read before anything is filled in, so it is what the type editor put in
        // the new row.
        proposed = fields.FieldByName(QStringLiteral("ORDEM")).AsInteger();
        tipo = fields.FieldByName(QStringLiteral("TIPO")).AsInteger();
        fields.FieldByName(QStringLiteral("NOME_CAMPO")).SetAsString(QStringLiteral("VALOR_DOCUMENTO"));
        fields.FieldByName(QStringLiteral("POSICAO")).SetAsInteger(10);
        fields.FieldByName(QStringLiteral("TAMANHO")).SetAsInteger(10);
        // Saves through the editor's own method; done() then reports acceptance to the type
        // editor.
        campo.Grava();
        d.done(QDialog::Accepted);
    };
    editor.ChamaCadastroConfigBoleto(editor.findChild<QToolButton*>(QStringLiteral("bt_Adiciona")));
    // 6 is the highest barcode ORDEM plus one. Counting the eight fields together would give 9,
    // and following the line fields would give 4.
    EXPECT_EQ(proposed, 6);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.config_boleto WHERE id_tipo_codbar = 11 AND ordem = 6 AND tipo = 0"
                    " AND nome_campo = 'VALOR_DOCUMENTO'"),
              1);
    // Eight seeded fields and the new one: the type editor's own query has to show the saved row
    // too.
    EXPECT_EQ(editor.Q_Config_Boleto->RecordCount(), 9);
    // Saving a field must not post or cancel the type, which the user is still editing. The Cancel
    // below ends that edit without writing it.
    EXPECT_EQ(types.State(), DatasetState::Edit);
    types.Cancel();
}

} // namespace

namespace {

// The field grid lists the barcode's fields and the typeable line's apart, under "Código
// Barra" and "Linha Digitável"; a field clicked in the second group is the one "Modifica" opens.
TEST_F(TipoCodBarFormTest, TheFieldGridGroupsBarcodeAndLineFields) {
    TCachedQuery types(session, QStringLiteral("Q_TipoCodBar"));
    types.SQL = QStringLiteral("SELECT t.* FROM praxo_fin.tipo_codbar t WHERE codigo_banco = 341 ORDER BY id_tipo_codbar");
    types.UpdateTable = QStringLiteral("praxo_fin.tipo_codbar");
    types.KeyFields = {QStringLiteral("id_tipo_codbar")};
    // No Locate is needed: type 10 is the one type of bank 341 here, so the query opens standing
    // on it.
    types.Open();
    TF_TipoCodBar editor(session, types);
    editor.show();
    editor.ReabreCampos();
    auto* grade = editor.findChild<QTreeWidget*>(QStringLiteral("grdCfgBoleto"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->topLevelItemCount(), 2);
    EXPECT_EQ(grade->topLevelItem(0)->text(0), QString::fromUtf8("Código Barra"));
    // Fields 1 to 4 were seeded with TIPO 0 and 5 to 7 with TIPO 1, hence four children here and
    // three in the other group.
    EXPECT_EQ(grade->topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(grade->topLevelItem(1)->text(0), QString::fromUtf8("Linha Digitável"));
    EXPECT_EQ(grade->topLevelItem(1)->childCount(), 3);
    EXPECT_TRUE(grade->topLevelItem(1)->isExpanded());
    EXPECT_EQ(grade->headerItem()->text(2), QString::fromUtf8("Descrição Campo"));
    // Child 1 is the second line field. The line group starts at "Campo 5", so this is "Campo 6".
    EXPECT_EQ(grade->topLevelItem(1)->child(1)->text(2), QStringLiteral("Campo 6"));

    QTreeWidgetItem* linha = grade->topLevelItem(1)->child(1);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree. It needs the tree shown and the group expanded, or the item would have no visible
    // place.
    const QRect onde = grade->visualItemRect(linha);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, onde.center());
    QString aberto;
    // Notes which field was opened and rejects the dialog, so "Modifica" changes nothing in the
    // database.
    atos[QStringLiteral("F_Config_Boleto")] = [&](QDialog& d) {
        aberto = static_cast<TF_Config_Boleto&>(d).MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        d.done(QDialog::Rejected);
    };
    QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("bt_Modifica")), Qt::LeftButton);
    EXPECT_EQ(aberto, QStringLiteral("Campo 6"));

    // Back from "Modifica" the grid still marks the field the dataset stands on, and
    // "Exclui", pressed without clicking a row, deletes the marked field.
    ASSERT_NE(grade->currentItem(), nullptr);
    EXPECT_EQ(grade->currentItem()->text(2), QStringLiteral("Campo 6"));
    // The answer is queued first because the deletion asks for confirmation while the click is
    // still being handled.
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("bt_Excluir")), Qt::LeftButton);
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.config_boleto WHERE descricao = 'Campo 6'"), 0);
    // Seven fields less one: the deletion took the marked field and no other.
    EXPECT_EQ(count("SELECT count(*) FROM praxo_fin.config_boleto WHERE id_tipo_codbar = 10"), 6);
    // After the deletion the grid has to mark a row again, and the same one its dataset stands on,
    // or the next button press would act on a field the user does not see marked.
    ASSERT_NE(grade->currentItem(), nullptr);
    EXPECT_EQ(grade->currentItem()->text(2),
              editor.Q_Config_Boleto->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    types.Cancel();
}

} // namespace

namespace {

// "Adiciona" opens the field editor showing the order it proposes; the field name typed and
// left fills the description shown beside it, both as they are saved.
TEST_F(TipoCodBarFormTest, TheFieldEditorShowsTheProposedOrderAndTheDescriptionFromTheName) {
    // The seeded keys 101 to 107 did not advance the sequence, so it is moved past them before a
    // new field is saved.
    db->AdminExec(QStringLiteral("SELECT setval('praxo_fin.sq_config_boleto', 900);"));
    TCachedQuery types(session, QStringLiteral("Q_TipoCodBar"));
    openTypes(types, 10);
    if (HasFatalFailure())
        return;
    TF_TipoCodBar editor(session, types);
    editor.ReabreCampos();
    QString ordem, descricao;
    // This act goes through the widgets, unlike the test that fills the dataset directly, so it
    // also covers the binding between the edits and the row.
    atos[QStringLiteral("F_Config_Boleto")] = [&](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        // Read before any typing, so it is the order the editor opened with.
        ordem = d.findChild<QLineEdit*>(QStringLiteral("DBEdit_ORDEM"))->text();
        auto* nome = d.findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        nome->setFocus();
        QTest::keyClicks(nome, QStringLiteral("VALOR_DOCUMENTO"));
        // Tab takes the focus away, and leaving the name is what fills the description read on the
        // next line.
        QTest::keyClick(nome, Qt::Key_Tab);
        descricao = d.findChild<QLineEdit*>(QStringLiteral("DBEdit_DESCRICAO"))->text();
        // Position and size are typed as well, so that the row is complete when it is saved.
        for (const char* n : {"DBEdit_POSICAO", "DBEdit_TAMANHO"}) {
            auto* e = d.findChild<QLineEdit*>(QLatin1String(n));
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("10"));
        }
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("B_Grava")), Qt::LeftButton);
        d.done(QDialog::Accepted);
    };
    QTest::mouseClick(editor.findChild<QToolButton*>(QStringLiteral("bt_Adiciona")), Qt::LeftButton);
    // The line field "Campo 5" already has ORDEM 5, so this also shows that the two groups are
    // numbered apart; one count over the seven fields would give 8.
    EXPECT_EQ(ordem, "5");  // after the four barcode fields of the type
    EXPECT_EQ(descricao, "VALOR_DOCUMENTO");
    // Order and description are read back as one string, so a single comparison shows that what
    // the editor displayed is what was stored.
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT ordem || '|' || descricao FROM praxo_fin.config_boleto "
                                                 "WHERE id_tipo_codbar = 10 AND nome_campo = 'VALOR_DOCUMENTO'")).toString(),
              QStringLiteral("5|VALOR_DOCUMENTO"));
    types.Cancel();
}

} // namespace
