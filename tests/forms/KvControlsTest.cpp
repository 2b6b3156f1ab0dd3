// Tolvane_2's own controls and search dialogs over a fresh database: the search dialog
// confirms a single row and finds a name with an apostrophe, the lookup button's dialog
// captions its columns from the statement's aliases and filters its fetched rows, the
// button writes the chosen code and reads descriptions with bound values, the edit checks
// CPF and CNPJ numbers, and the record controller deletes inside a transaction.
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TCF_DetailGrid7.h"
#include "forms/base/TCF_EntryGrid7.h"
#include "forms/base/TF_PesquisaGlobal7.h"
#include "forms/base/TF_PesquisaGlobal_kv.h"
#include "forms/base/TNumEdit.h"
#include "forms/base/kvDBEdit.h"
#include "forms/base/kvDataControl.h"
#include "forms/base/kvPesquisa.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "FormsTestSupport.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Each text goes through both rules, so a valid CPF also has to fail as a CNPJ and the reverse. In
// the table below only the empty text passes both.
struct TaxNumberCase {
    const char* text;
    bool cpf;
    bool cnpj;
};

// Check digits, punctuation and the empty box, for both rules.
const TaxNumberCase kTaxNumbers[] = {
    {"", true, true},
    {"529.982.247-25", true, false},
    {"52998224725", true, false},
    {"529.982.247-26", false, false},     // second digit wrong
    {"529/982/247-25", false, false},     // a slash is no CPF punctuation
    {"111.111.111-11", true, false},      // one repeated digit passes
    {"5299822472", false, false},         // ten digits
    {"11.222.333/0001-81", false, true},
    {"11222333000181", false, true},
    {"11.222.333/0001-82", false, false},
    {"11.222.333/0001-8A", false, false},  // a letter
    {"47381629000192", false, true},
    {"47 381 629 0001 92", false, true},
};

// Worked for 529.982.247-25: the first nine digits times the weights 10 down to 2 add up to 295,
// 295 mod 11 is 9, and 11 - 9 gives the check digit 2. The ten digits so far times 11 down to 2
// add up to 347, 347 mod 11 is 6, and 11 - 6 gives 5. Hence -25 passes and -26 fails on its second
// digit alone.
TEST(KvDBEditTest, TaxNumberRulesReadCheckDigitsAndPunctuation) {
    for (const TaxNumberCase& c : kTaxNumbers) {
        EXPECT_EQ(TkvDBEdit::TQuarlend::ValidaCPF(QString::fromUtf8(c.text)), c.cpf) << c.text;
        EXPECT_EQ(TkvDBEdit::TQuarlend::ValidaCNPJ(QString::fromUtf8(c.text)), c.cnpj) << c.text;
    }
}

// Gives each test its own database, session and scripted message boxes. Dialogs that would wait
// for a user are driven by a modal runner instead, so a call such as Open() or a button click
// returns once the test's lambda has worked the dialog.
class KvControlsTest : public ::testing::Test {
protected:
    // The order counts: the database has to exist before the session can adopt a connection to it,
    // and the session before the rows go in. When the macro on the first line skips the test,
    // nothing after it is created, so a derived SetUp has to check IsSkipped() before it uses the
    // session.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::StartQt();
        db = std::make_unique<test::TestDatabase>();
        session.Adopt(db->ConnectAsHost());
        // The rows are picked to tell search rules apart. Codes 12 and 112 both contain "12" but
        // only one equals it; "BOA" occurs in the names of 1 and 112, while "LTDA" ends only that
        // of 1; and the doubled quote stores the name as JOSÉ D'AVILA.
        session.Execute("INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, nome_fantasia, cgc) VALUES"
                        " (1, 'MERCADO BOA VISTA LTDA', 'BOA VISTA', '11222333000181'),"
                        " (2, 'JOSÉ D''AVILA', NULL, '52998224725'),"
                        " (12, 'FERRAGENS SANTOS', 'SANTOS', NULL),"
                        " (112, 'BOA VIAGEM TURISMO', 'VIAGEM', NULL)");
        // The test shares this object with the dialog backend, so it can queue answers before an
        // action and read afterwards what was shown.
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
    }
    // Both hooks are set through free functions and outlive the fixture. The runner's lambda
    // usually refers to locals of the test body, which are gone by now, so it must not stay
    // installed.
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // `act` runs on the shown dialog; a dialog left open is cancelled.
    void whenShown(std::function<void(QDialog&)> act) {
        // The runner takes the place of the modal loop and its return value becomes the dialog's
        // result. `act` is captured by copy because the parameter ends with whenShown(), long
        // before a dialog opens. The runner stays installed for later dialogs until another one
        // replaces it.
        SetModalRunner([act](QDialog& dialog) {
            // Starts from a refusal, so a dialog that closes without setting a result does not
            // count as confirmed.
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            // Lets the events raised by showing the dialog run before `act` touches its controls.
            // A dialog that closes itself meanwhile is not handed to `act`.
            QCoreApplication::processEvents();
            if (dialog.isVisible())
                act(dialog);
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        });
    }
    // Texts of the message boxes in the order shown. They pile up over the test, so a loop that
    // checks one case at a time has to call ClearShown() first.
    QStringList messages() const {
        QStringList out;
        for (const ShownDialog& shown : dialogs->Shown())
            out << shown.text;
        return out;
    }

    // Declared before the session, so it is destroyed after it: the connection goes first, then
    // the database object it came from.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// Column positions passed to Open() count from 1 here: with 1, 2, 3 the result is the code, the
// search starts on RAZAO_SOCIAL and the operator is the third one.
const QString kClientes = "SELECT codigo_cliente, razao_social, nome_fantasia FROM praxo_fin.cliente";

// Typed as "d'avila", the word becomes "D'AVILA" and matches only customer 2, so the dialog
// accepts without a click on OK and Open() returns 2, the first column of that row. The apostrophe
// has to reach the database as part of the value, or the statement would break at it.
TEST_F(KvControlsTest, ASearchThatLeavesOneRowConfirmsItselfAndFindsAnApostrophe) {
    TF_PesquisaGlobal7 search(session);
    int rowsBefore = 0;
    whenShown([&](QDialog&) {
        // Counted while the dialog is up, because the query is no longer active once Open() has
        // returned.
        rowsBefore = search.DialogQuery().RecordCount();
        EXPECT_EQ(search.ComboBox1->currentText(), "RAZAO_SOCIAL");  // default field 2
        EXPECT_EQ(search.ComboBox2->currentText(), "Contendo");      // default operator 3
        test::TypeOver(search.Word_Search, "d'avila");  // upper-cased by the default case mode
        QTest::mouseClick(search.B_Localiza, Qt::LeftButton);              // one row: the dialog confirms itself
    });
    EXPECT_EQ(search.Open(kClientes, 1, 2, 3, pgWordSearch).toInt(), 2);
    EXPECT_EQ(rowsBefore, 4);
    EXPECT_FALSE(search.DialogQuery().Active());

    // Several rows: the first becomes current and the dialog waits; cancel gives Null.
    int rowsFound = 0;
    // "BOA" matches customers 1 and 112, so there is no single row to confirm and the buttons stay
    // in the test's hands.
    whenShown([&](QDialog&) {
        test::TypeOver(search.Word_Search, "BOA");
        QTest::mouseClick(search.B_Localiza, Qt::LeftButton);
        rowsFound = search.DialogQuery().RecordCount();
        // Ordering by a title keeps the search.
        search.DBGrid1TitleClick("CODIGO_CLIENTE");
        // Still two rows and not four: the click on the title changes the order of the statement
        // but leaves its WHERE in place.
        EXPECT_EQ(search.DialogQuery().RecordCount(), 2);
        EXPECT_TRUE(search.DialogQuery().SQL.contains("WHERE UPPER"));
        QTest::mouseClick(search.B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(search.Open(kClientes, 1, 2, 3, pgWordSearch).isNull());
    EXPECT_EQ(rowsFound, 2);
}

// The alias ROWID marks a column that stays in the result but is kept from the user. It still
// takes position 0 in the grid, where it is hidden, while the field list starts at the column
// after it.
TEST_F(KvControlsTest, ARowidColumnShowsNeitherInTheGridNorInTheFieldList) {
    TF_PesquisaGlobal7 search(session);
    whenShown([&](QDialog&) {
        QStringList fields;
        for (int i = 0; i < search.ComboBox1->count(); ++i)
            fields << search.ComboBox1->itemText(i);
        EXPECT_EQ(fields, QStringList({"CODIGO_CLIENTE", "RAZAO_SOCIAL"}));
        EXPECT_TRUE(search.DBGrid1->isColumnHidden(0));
    });
    // The lambda presses no button, so the runner rejects the dialog and the returned value is of
    // no interest.
    search.Open("SELECT codigo_cliente AS rowid, codigo_cliente, razao_social FROM praxo_fin.cliente", 2, 1, 1,
                pgWordSearch);
}

// Captions() takes the quoted aliases out of the statement: it returns them in order and writes
// the bare statement to its second argument. The dialog then shows them as headers, and without a
// packet size it filters the rows it already holds.
TEST_F(KvControlsTest, TheLookupDialogCaptionsColumnsFromAliasesAndFiltersFetchedRows) {
    QString select;
    EXPECT_EQ(TF_PesquisaGlobal_kv::Captions("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM B", select),
              QStringList({"Nome", "Código"}));
    // The double space and the space before the comma are what is left around the removed aliases;
    // the text is otherwise unchanged.
    EXPECT_EQ(select, "SELECT NOME , CODIGO_BANCO  FROM B");
    // A caption inside an earlier one is skipped, so later columns take the next caption.
    EXPECT_EQ(TF_PesquisaGlobal_kv::Captions("SELECT a \"Nome Fantasia\", b \"Nome\", c \"Código\" FROM t", select),
              QStringList({"Nome Fantasia", "Código"}));

    TF_PesquisaGlobal_kv search(session);
    QStringList headers;
    std::vector<int> counts;
    // The four counts follow the rows in SetUp: "12" gives 1, the empty word 4, "BOA" within the
    // name 2, and "LTDA" at its end 1.
    whenShown([&](QDialog&) {
        Query& q = search.DialogQuery();
        for (int i = 0; i < q.FieldCount(); ++i)
            headers << search.DBGrid1->model()->headerData(i, Qt::Horizontal).toString();
        test::ChooseWithArrows(search.ComboBox1, search.ComboBox1->itemText(0));  // Código, a number
        test::ChooseWithArrows(search.ComboBox2, "Contendo");
        // Equality applies although "Contendo" is chosen. Matching by content would also let 112
        // through and count 2.
        test::TypeOver(search.Word_Search, "12");  // typing filters at once; a number by equality
        counts.push_back(q.RecordCount());
        test::TypeOver(search.Word_Search, "");  // an emptied value shows every row again
        counts.push_back(q.RecordCount());
        // The word is empty at this point, so changing the field cannot filter the names by a
        // leftover "12".
        test::ChooseWithArrows(search.ComboBox1, search.ComboBox1->itemText(1));
        test::TypeOver(search.Word_Search, "BOA");
        counts.push_back(q.RecordCount());
        test::ChooseWithArrows(search.ComboBox2, "Finalizado");
        test::TypeOver(search.Word_Search, "LTDA");
        counts.push_back(q.RecordCount());
        // Customer 1 is the only row left by the filter, so OK returns its code.
        QTest::mouseClick(search.B_OK, Qt::LeftButton);
    });
    // The last argument is the packet size; -1 stands for none, where the next test passes 50.
    const QVariant chosen = search.Open("SELECT codigo_cliente \"Código\", razao_social \"Razão Social\""
                                        " FROM praxo_fin.cliente ORDER BY 1",
                                        1, 2, 3, pgWordSearch, -1);
    EXPECT_EQ(headers, QStringList({"Código", "Razão Social"}));
    EXPECT_EQ(counts, std::vector<int>({1, 4, 2, 1}));
    EXPECT_EQ(chosen.toInt(), 1);
}

// With a packet size the dialog may not hold every row, so filtering what was fetched could miss
// matches. The criterion and the order go into the SQL instead, under the quoted aliases, which
// therefore stay in the statement.
TEST_F(KvControlsTest, WithAPacketSizeTheLookupDialogSearchesAndSortsInTheDatabase) {
    TF_PesquisaGlobal_kv search(session);
    whenShown([&](QDialog&) {
        Query& q = search.DialogQuery();
        test::ChooseWithArrows(search.ComboBox1, search.ComboBox1->itemText(1));  // "Razão Social", a quoted alias
        test::TypeOver(search.Word_Search, "boa");
        QTest::mouseClick(search.B_Localiza, Qt::LeftButton);
        EXPECT_EQ(q.RecordCount(), 2);  // no self-confirmation with a packet size
        EXPECT_TRUE(q.SQL.contains("UPPER(CAST(\"Razão Social\" AS text)) LIKE :pesquisa"));
        // The titles arrive in upper case and are matched to the aliases regardless of case. The
        // ORDER BY keeps the order of the list, here the name before the code.
        search.OrdenaColunas({"RAZÃO SOCIAL", "CÓDIGO"});
        EXPECT_TRUE(q.SQL.endsWith("ORDER BY \"Razão Social\" ASC, \"Código\" ASC")) << q.SQL.toStdString();
        EXPECT_EQ(q.RecordCount(), 2);  // the search stays
        // BOA VIAGEM TURISMO sorts before MERCADO BOA VISTA LTDA, so 112 comes first; sorted by
        // code it would be 1.
        EXPECT_EQ(q.FieldByName("Código").AsInteger(), 112);
        QTest::mouseClick(search.B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(search.Open("SELECT codigo_cliente \"Código\", razao_social \"Razão Social\" FROM praxo_fin.cliente",
                            1, 2, 3, pgWordSearch, 50)
                    .isNull());
}

// Follows one button through its two uses: choosing a row in the dialog, which fills the edit's
// field and the label, and looking up the description for a code that is already in the edit.
TEST_F(KvControlsTest, TheLookupButtonWritesTheChosenCodeAndReadsDescriptionsWithBoundValues) {
    Dataset row("cds");
    row.AddField("CLIENTE", FieldType::Integer);
    row.CreateDataSet();
    // The row starts with a null code, so the 112 checked later can only come from the dialog.
    row.AppendRecord({QVariant()});
    TDBEdit edit(row, "CLIENTE");
    QLabel label;
    TkvPesquisa button;
    TkvPesquisa::TQuarlend& o = button.QuarlendOptions;
    o.Connection = &session;
    o.SetSQL({"SELECT razao_social \"Nome\", codigo_cliente \"Código\" FROM praxo_fin.cliente",
              " WHERE codigo_cliente >= :CODIGO AND codigo_cliente <> :COD"});
    // One name is the beginning of the other, so :COD must not be found inside :CODIGO. The names
    // come in the order the statement uses them.
    EXPECT_EQ(o.ParamNames(), QStringList({"CODIGO", "COD"}));
    // Positions in the SELECT, counted from 1: the code is the second column and the description
    // the first.
    o.Result = 2;
    o.ResultDesc = 1;
    o.Description = &label;
    o.SetReturn(&edit);
    int params = 0, clicks = 0;
    // Called anew for each statement that runs, so the values can follow the form's current state.
    // With 2 and 12 the statement leaves customers 2 and 112.
    button.OnParam = [&](TkvPesquisa& b) {
        ++params;
        b.QuarlendOptions.Parametros.Set("CODIGO", 2).Set("COD", 12);
    };
    button.OnClick = [&] { ++clicks; };

    whenShown([&](QDialog& dialog) {
        auto& search = dynamic_cast<TF_PesquisaGlobal_kv&>(dialog);
        EXPECT_EQ(search.DialogQuery().RecordCount(), 2);  // codes 2 and 112
        // The field goes by its column name and not by "Código", because the alias has been taken
        // out as a caption. Customer 112 is the second of the two rows, so the test would notice
        // if OK returned the first one.
        search.DialogQuery().Locate("CODIGO_CLIENTE", 112);
        QTest::mouseClick(search.B_OK, Qt::LeftButton);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(row.State(), DatasetState::Edit);  // written through the field
    EXPECT_EQ(row.FieldByName("CLIENTE").AsInteger(), 112);
    EXPECT_EQ(label.text(), "BOA VIAGEM TURISMO");
    EXPECT_EQ(clicks, 1);

    // A typed code: its description from the database; an unknown one: the message.
    row.Post();
    // The row was posted first, because the button had left it in edit state.
    edit.setText("2");
    button.BuscaDescricao();
    EXPECT_EQ(label.text(), "JOSÉ D'AVILA");
    // Customer 12 exists, so the "not found" shows that the description query keeps the
    // statement's own conditions and does not look up the code alone.
    edit.setText("12");  // left out by :COD
    button.BuscaDescricao();
    EXPECT_EQ(label.text(), "...Não Encontrado");
    EXPECT_EQ(messages(), QStringList({"...Não Encontrado"}));
    // One call for the click and one for each BuscaDescricao(); the description chosen in the
    // dialog took no further statement with parameters.
    EXPECT_EQ(params, 3);
}

// The check on leaving only reports: a wrong number brings up the message and a false result, yet
// the text still reaches the field.
TEST_F(KvControlsTest, LeavingATaxNumberEditWarnsAndKeepsTheText) {
    Dataset row("cds");
    // Twenty characters leave room for a CNPJ with its punctuation, which takes 18.
    row.AddField("CGC", FieldType::String, 20);
    row.CreateDataSet();
    row.AppendRecord({QVariant()});
    TkvDBEdit edit(row, "CGC");
    edit.QuarlendOptions.Validate = true;
    struct Case {
        TkvDBEdit::TTipo tipo;
        const char* text;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {TkvDBEdit::TTipo::Cpf, "529.982.247-25", ""},
        {TkvDBEdit::TTipo::Cpf, "529.982.247-24", "O CPF Informado é Inválido !"},
        {TkvDBEdit::TTipo::Cnpj, "11.222.333/0001-81", ""},
        {TkvDBEdit::TTipo::Cnpj, "11.222.333/0001-80", "O CNPJ Informado é Inválido !"},
        {TkvDBEdit::TTipo::Normal, "qualquer", ""},
    };
    for (const Case& c : cases) {
        // Without this, messages() would still hold the warnings of the earlier cases.
        dialogs->ClearShown();
        edit.QuarlendOptions.Types = c.tipo;
        edit.setFocus();
        // The same edit serves all the cases, so the previous number is selected and deleted
        // before the next is typed.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, QString::fromUtf8(c.text));
        // `*c.message == 0` holds for an empty message, that is, when the text should be accepted.
        EXPECT_EQ(edit.ValidaSaida(), *c.message == 0) << c.text;
        EXPECT_EQ(messages(), *c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList()) << c.text;
        EXPECT_EQ(row.FieldByName("CGC").AsString(), c.text);  // reported, not blocked
    }
}

// For "1a2-.3.,4" the letter and the minus sign are dropped, the first point becomes the system's
// decimal separator, and the later point and comma are ignored because one is already there. With
// a comma as separator the result is "12,34".
TEST_F(KvControlsTest, NumericTypingTakesDigitsAndOneDecimalSeparator) {
    Dataset row("cds");
    row.AddField("VALOR", FieldType::String, 20);
    row.CreateDataSet();
    row.AppendRecord({QVariant()});
    TkvDBEdit edit(row, "VALOR");
    edit.QuarlendOptions.Number = true;
    QTest::keyClicks(&edit, "1a2-.3.,4");
    EXPECT_EQ(edit.text(), QString("12") + DecimalSeparator() + "34");
}

// A list of currencies and its record controller with a small detail form.
class Moedas : public TCF_EntryGrid7 {
public:
    // The query is set up before the controller receives it. UpdateTable and KeyFields name the
    // table and the key for writing changes back, since the SELECT alone only describes the
    // reading.
    explicit Moedas(Session& session) : TCF_EntryGrid7(session) {
        MainTable->SQL = "SELECT codigo_moeda, nome, simbolo FROM praxo.moeda ORDER BY codigo_moeda";
        MainTable->UpdateTable = "praxo.moeda";
        MainTable->KeyFields = {"codigo_moeda"};
        control = new TkvDataControl(this);
        control->MainTable = MainTable;
        // The controller calls this when it needs the detail form, so `nome` is null until then.
        // The edit is a child of the form's Body and shares the list's query, so typing in it
        // changes the list's current row.
        control->FormDetail = [this](QWidget* owner) {
            auto* form = new TCF_DetailGrid7(owner);
            nome = new TDBEdit(*MainTable, "nome", form->Body);
            return form;
        };
        // Links the detail form's own buttons: B_Grava saves, while B_Novo saves and starts
        // another row. That B_Novo is a different button from the list's, which is linked below.
        control->OnFormDetailCreated = [](TkvDataControl& c, TF_Global_Form5& form) {
            c.SetButtonPost(form.Button("B_Grava"));
            c.SetButtonPostInsert(form.Button("B_Novo"));
        };
        control->SetButtonInsert(B_Novo);
        control->SetButtonEdit(B_Altera);
        control->SetButtonDelete(B_Exclui);
    }
    ~Moedas() override { delete control; }  // its detail form reads the list's query
    TkvDataControl* control;
    // Owned by the detail form, so it can be used only while that form exists.
    TDBEdit* nome = nullptr;
};

// Adds two currencies and an open list to the database fixture, for the tests of the record
// controller.
class KvDataControlTest : public KvControlsTest {
protected:
    void SetUp() override {
        KvControlsTest::SetUp();
        // The return inside the base SetUp leaves only that function. Without this check a skipped
        // test would go on to use a session that has no connection.
        if (IsSkipped())
            return;
        session.Execute("INSERT INTO praxo.moeda VALUES (1, 'Real', 'R$', 1, NULL), (2, 'Dólar', 'US$', 5.4, NULL)");
        list = std::make_unique<Moedas>(session);
        list->show();
    }
    // Reads the table itself and not the list's rows, so it shows what was really written.
    int count() { return session.SelectOne("SELECT COUNT(*) FROM praxo.moeda").toInt(); }
    // As a member of the derived class it is destroyed before the base's session, which its query
    // uses.
    std::unique_ptr<Moedas> list;
};

// Goes through the three outcomes in turn: No leaves both rows, Yes deletes one and commits, and
// an exception before the deletion rolls back. Each time no transaction may be left open.
TEST_F(KvDataControlTest, DeletingAsksAndWritesInsideATransaction) {
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(messages(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Confirmação ::.");

    dialogs->QueueButton(mbYes);
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(list->MainTable->RecordCount(), 1);
    EXPECT_FALSE(list->MainTable->UpdatesPending());
    EXPECT_FALSE(session.InTransaction());

    // A check before the deletion refuses it: rolled back, the row back in the list.
    list->MainTable->BeforeDelete = [](Dataset&) { throw Error("recusado"); };
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(list->MainTable->RecordCount(), 1);
    EXPECT_FALSE(session.InTransaction());
}

// Each click on a list button opens the detail form and returns only after the runner has finished
// with it, so whenShown() has to come before the click.
TEST_F(KvDataControlTest, TheDetailFormSavesAsksOnCloseAndStartsAnotherRow) {
    // Nothing changed: the form closes without a question.
    whenShown([&](QDialog& form) { QTest::mouseClick(dynamic_cast<TF_Global_Form5&>(form).Button("B_Sair"), Qt::LeftButton); });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(dialogs->Shown().empty());

    // Changed, then closed: Cancel keeps the form open with the change; No drops it.
    bool stayedOpen = false;
    whenShown([&](QDialog& form) {
        list->nome->setFocus();
        list->nome->selectAll();
        QTest::keyClick(list->nome, Qt::Key_Delete);
        QTest::keyClicks(list->nome, QStringLiteral("Real brasileiro"));
        // Each answer is queued just before the close that asks for it: Cancel for the first, No
        // for the second.
        dialogs->QueueButton(mbCancel);
        QTest::mouseClick(dynamic_cast<TF_Global_Form5&>(form).Button("B_Sair"), Qt::LeftButton);
        stayedOpen = form.isVisible();
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(dynamic_cast<TF_Global_Form5&>(form).Button("B_Sair"), Qt::LeftButton);
    });
    QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages(), QStringList({"Deseja gravar os dados alterados ?", "Deseja gravar os dados alterados ?"}));
    // Read from the database, so it also shows that the dropped text was not saved on the way.
    EXPECT_EQ(session.SelectOne("SELECT nome FROM praxo.moeda WHERE codigo_moeda = 1").toString(), "Real");

    // Save-and-new saves the row and starts another without closing; save closes.
    bool openAfterNew = false;
    whenShown([&](QDialog& form) {
        auto& detail = dynamic_cast<TF_Global_Form5&>(form);
        // Set through the field, as the small form has an edit only for the name.
        list->MainTable->FieldByName("codigo_moeda").SetAsInteger(3);
        list->MainTable->FieldByName("nome").SetAsString("Euro");
        QTest::mouseClick(detail.Button("B_Novo"), Qt::LeftButton);
        // Taken between the two saves: the form is still up and the query is already on a new row,
        // so the values below go to that row and not over the Euro.
        openAfterNew = form.isVisible() && list->MainTable->State() == DatasetState::Insert;
        list->MainTable->FieldByName("codigo_moeda").SetAsInteger(4);
        list->MainTable->FieldByName("nome").SetAsString("Iene");
        QTest::mouseClick(detail.Button("B_Grava"), Qt::LeftButton);
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(openAfterNew);
    // The two currencies from SetUp plus 3 and 4, one from each save.
    EXPECT_EQ(count(), 4);
}

TEST_F(KvDataControlTest, EditOnAnEmptyListShowsNothing) {
    session.Execute("DELETE FROM praxo.moeda");
    // The rows were deleted behind the list's back; reopening the query makes it see the empty
    // table.
    list->MainTable->Open();
    int visits = 0;
    SetModalRunner([&](QDialog&) { return ++visits, int(QDialog::Rejected); });
    // Called on the controller directly, so the result does not depend on whether the list's
    // button is enabled. The runner counts the dialogs, and none may appear.
    list->control->Edit();
    EXPECT_EQ(visits, 0);
}

// Each right is withdrawn alone, so a button tied to the wrong right would show up. The table
// keeps its two rows throughout, as buttons that need a row would otherwise be disabled for that
// reason.
TEST_F(KvDataControlTest, TheListsButtonsFollowRowsAndEveryRight) {
    struct Case {
        const char* setting;
        bool novo, altera, exclui;
    };
    const Case cases[] = {
        {nullptr, true, true, true},
        {"no_insert", false, true, true},
        {"no_update", true, false, true},  // the change right is applied
        {"no_delete", true, true, false},
    };
    for (const Case& c : cases) {
        // The false makes a setting last for the whole session and not just the transaction, so
        // the right withdrawn by the previous case has to be given back first.
        session.Execute("SELECT set_config('praxo.no_insert', '0', false), set_config('praxo.no_update', '0', false),"
                        " set_config('praxo.no_delete', '0', false)");
        if (c.setting)
            session.Execute(QString("SELECT set_config('praxo.%1', '1', false)").arg(c.setting));
        // A new list for each case, built after the settings are in place, so that it starts under
        // the rights being tested.
        Moedas moedas(session);
        moedas.show();
        EXPECT_EQ(moedas.B_Novo->isEnabled(), c.novo) << (c.setting ? c.setting : "all");
        EXPECT_EQ(moedas.B_Altera->isEnabled(), c.altera) << (c.setting ? c.setting : "all");
        EXPECT_EQ(moedas.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(moedas.B_Exclui->isEnabled(), c.exclui) << (c.setting ? c.setting : "all");
        EXPECT_FALSE(moedas.ToolButtonVisible(moedas.btnIgnorado));
        EXPECT_FALSE(moedas.Localizar->isVisible());
    }
}

} // namespace
