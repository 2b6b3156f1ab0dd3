// The return-file list offscreen over a fresh database: opened on today's returns, the date
// check, a new return refused for an unknown bank and saved for a known one, the delete
// and ignore rules of a return, the notice and list of pending returns, the row colours,
// and the title detail window.
#include "collection/returns/screens/CorSituacaoRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetornoAtencao.h"
#include "collection/returns/screens/TF_ArquivoRetornoDetalheTela.h"
#include "collection/returns/screens/TF_ArquivoRetornoDetalheTitulo.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"

#include "database/Session.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// The scripted answers, and something done the moment a given message shows: another
// session's write landing while the clerk reads a confirmation.
class ActingDialogs : public ScriptedDialogs {
public:
    // Arms one action for one message. The text must equal the message's body exactly (the caption
    // is not looked at), and a second call before the first has fired replaces it.
    void When(const QString& text, std::function<void()> act) {
        text_ = text;
        act_ = std::move(act);
    }
    DialogButton Message(MessageKind kind, const QString& caption, const QString& text, DialogButtons buttons,
                         DialogButton defaultButton) override {
        // The exchange empties act_ before the action runs, so it fires at most once, even if the
        // action itself raises the same message. It runs ahead of the base class, so its effects
        // are in place before the caller receives the scripted answer.
        if (act_ && text == text_)
            std::exchange(act_, {})();
        return ScriptedDialogs::Message(kind, caption, text, buttons, defaultButton);
    }

private:
    QString text_;
    // Empty means nothing is armed; Message tests this before comparing the text.
    std::function<void()> act_;
};

// Each test gets its own database, session and dialog script, because gtest builds a new fixture
// object per test. The tests add returns with retorno(), then open the list and drive its widgets.
class ArquivoRetornoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // The tests lean on the gaps in these rows: praxo_app is linked to companies 1 and 2 but
        // not 3, company 2 has neither a default bank nor a return directory, and there is no bank
        // 999. Titles 70 and 71 both belong to client 7.
        db->AdminExec(
            "INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'MATRIZ'), (2, 'FILIAL'), (3, 'OUTRA');"
            "INSERT INTO praxo.usuario_empresa (username, codigo_empresa) VALUES ('praxo_app', 1), ('praxo_app', 2);"
            "INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica) VALUES"
            " (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco'), (1, 'BRASIL', 'ex_importa_retorno_cobranca_brasil'),"
            " (33, 'SANTANDER', NULL);"
            "INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES (1, 237, '0123');"
            "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia,"
            " numero_conta) VALUES (5, 1, 1, 12345);"
            "INSERT INTO praxo_fin.parametros (codigo_empresa, banco_padrao, diretorio_retorno) VALUES"
            " (1, 237, '/srv/retornos'), (2, NULL, NULL);"
            "INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, nome_fantasia) VALUES (7, 'JOSÉ D''AVILA', 'ZÉ');"
            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
            " numero_titulo, parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor)"
            " VALUES (70, 1, 1, 'NF-70', 1, 7, DATE '2026-12-01', DATE '2026-12-20', DATE '2026-12-27', 1234567.8),"
            " (71, 1, 1, 'NF-71', 1, 7, DATE '2026-12-01', DATE '2026-12-20', DATE '2026-12-20', 10)");
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ActingDialogs>();
        SetDialogBackend(dialogs);
    }
    // The runner and the backend are set through free functions and would outlive the fixture. The
    // runners capture test locals by reference, so one left installed would point at variables
    // that are gone.
    void TearDown() override {
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }
    // A return of company 1 at Bradesco: its log row and lines (excluded or not).
    void retorno(qint64 id, const char* when, int processado, int excluido, std::vector<int> linhas,
                 bool comConta = true, bool comLog = true) {
        // The when argument is pasted in as an SQL expression, not a quoted value, which is what
        // lets callers pass now() - interval '2 days'. One arg(id) fills both %1 markers, so id
        // 101 also names the file CB101.RET.
        session.Execute(QString("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data,"
                                " nome_arquivo, sequencial_conta_corrente, excluido) VALUES (%1, 237, 1, %2, 'CB%1.RET',"
                                " %3, %4)")
                            .arg(id)
                            .arg(when)
                            .arg(comConta ? "5" : "NULL")
                            .arg(excluido));
        // The log counts every line given, excluded ones too, as imported, plus a fixed 1
        // rejected. Its own id repeats the return's id, so a return can have one log row here.
        if (comLog)
            session.Execute(QString("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data,"
                                    " importados, rejeitados, processado) VALUES (%1, %1, now(), %2, 1, %3)")
                                .arg(id)
                                .arg(linhas.size())
                                .arg(processado));
        int n = 0;
        // Each element is one line's excluido flag. Return 101 with two lines gets ids 1010 and
        // 1011 and line numbers 2 and 3. An eleventh line would take id 1020, the first id of
        // return 102, so keep to ten lines when ids are consecutive.
        for (int excluida : linhas)
            session.Execute(QString("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno,"
                                    " linha, excluido) VALUES (%1, %2, %3, %4)")
                                .arg(id * 10 + n)
                                .arg(id)
                                .arg(n + 2)
                                .arg(excluida)),
                ++n;
    }
    // Processes pending events so that work queued by showing the window is done before the test
    // looks at it. A dialog recorded by then fails the test, but not fatally: the list is still
    // returned. Script messages after this call, not before.
    std::unique_ptr<TF_ArquivoRetorno> open() {
        auto list = std::make_unique<TF_ArquivoRetorno>(session);
        list->show();
        QCoreApplication::processEvents();
        for (const ShownDialog& shown : dialogs->Shown())
            ADD_FAILURE() << "opening showed: " << shown.text.toStdString() << " / " << shown.detail.toStdString();
        return list;
    }
    // The texts accumulate in the order shown until ClearShown() is called, so a test comparing
    // the whole list also proves that no other message appeared.
    QStringList messages() const {
        QStringList out;
        for (const ShownDialog& shown : dialogs->Shown())
            out << shown.text;
        return out;
    }
    // Reads by row index, in the dataset's order, so comparisons check sorting as well as content.
    // A closed dataset gives an empty list, the same as an open one without rows.
    QList<qint64> rows(TF_ArquivoRetorno& list) {
        QList<qint64> out;
        TCachedQuery& d = list.Main_CDS();
        if (!d.Active())
            return out;
        for (int r = 0; r < d.RecordCount(); ++r)
            out << d.ValueAt(r, d.FieldIndex("SEQUENCIAL_RETORNO")).toLongLong();
        return out;
    }
    // The buttons and FieldByName work on the current row, so tests call this before acting on a
    // given return.
    bool locate(TF_ArquivoRetorno& list, qint64 id) { return list.Main_CDS().Locate("SEQUENCIAL_RETORNO", id); }
    // Takes any query that yields one number, not just COUNT: tests also read an excluido flag or
    // a SUM through it. A value that does not convert comes back as 0.
    int count(const QString& sql) { return session.SelectOne(sql).toInt(); }

    // Members are destroyed in reverse order, so the session goes before the database it is
    // connected to. Keep db declared first.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ActingDialogs> dialogs;
};

// Return 102 is dated one second after 101 to make the newest-first order certain, and 103 is two
// days old so that today's filter has something to leave out.
TEST_F(ArquivoRetornoTest, TheListOpensOnTodaysReturnsWithTheCompanyAndTodayPreselected) {
    retorno(101, "now()", 1, 0, {0, 0});
    retorno(102, "now() + interval '1 second'", 0, 0, {});
    retorno(103, "now() - interval '2 days'", 0, 0, {});
    auto list = open();
    EXPECT_EQ(list->comboEmpresas->currentText(), "( 01) MATRIZ");
    QStringList empresas;
    for (int i = 0; i < list->comboEmpresas->count(); ++i)
        empresas << list->comboEmpresas->itemText(i);
    // Company 3 exists but has no usuario_empresa row for praxo_app, so OUTRA must not be offered.
    EXPECT_EQ(empresas, QStringList({"< Todas >", "( 01) MATRIZ", "( 02) FILIAL"}));
    // The day is taken from the database server, the same clock that now() used to date the
    // returns.
    const QDate hoje = session.ServerTime().date();
    EXPECT_EQ(list->cxDataInicial->date(), hoje);
    EXPECT_EQ(list->cxDataFinal->date(), hoje);
    EXPECT_EQ(rows(*list), QList<qint64>({102, 101})) << "today's returns of the default bank, newest first";
    EXPECT_TRUE(list->B_Altera->isEnabled());
    EXPECT_EQ(list->nedtCodBanco->Value(), 237);  // the company's default bank
    EXPECT_EQ(list->lblBanco->text(), "BRADESCO");
    EXPECT_FALSE(list->grpAtencao->isHidden());   // 102 and 103 are pending

    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);  // equal dates: that day's returns, newest first
    EXPECT_EQ(rows(*list), QList<qint64>({102, 101}));
    // Moves to the processed return, which is second in the list, before its fields and buttons
    // are checked.
    locate(*list, 101);
    TCachedQuery& d = list->Main_CDS();
    EXPECT_EQ(d.FieldByName("SITUACAO").AsString(), "Processada");
    EXPECT_EQ(d.FieldByName("REGISTROS_IMPORTADOS").AsInteger(), 2);
    // Two imported lines plus the one rejected that retorno() logs make 3.
    EXPECT_EQ(d.FieldByName("TOTAL_REGISTROS").AsInteger(), 3);
    EXPECT_EQ(d.FieldByName("NUMERO_CONTA").AsInteger(), 12345);
    EXPECT_TRUE(list->B_Altera->isEnabled());
    EXPECT_TRUE(list->btnIgnorado->isEnabled());

    // A later initial date is refused with the system's message; the list is kept.
    test::TypeDateInActiveWindow(list->cxDataInicial, hoje.addDays(1));
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    // The comparison is exact, so the space at the end of the message counts.
    EXPECT_EQ(messages(), QStringList({"A Data Inicial não poderá ser maior que a Data Final! Por favor, verifique! "}));
    EXPECT_EQ(rows(*list), QList<qint64>({102, 101}));

    // "< Todas >" lists every company's returns.
    test::TypeDateInActiveWindow(list->cxDataInicial, hoje.addDays(-3));
    // With the initial date three days back, the two-day-old 103 falls inside the period and joins
    // the other two at the end.
    test::ChooseWithArrows(list->comboEmpresas, QStringLiteral("< Todas >"));
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(rows(*list), QList<qint64>({102, 101, 103}));
}

// Each return stays out of the notice for its own reason: 101 is processed, 104 has no account and
// 105 is excluded. The default bank and day still list all three.
TEST_F(ArquivoRetornoTest, TheNoticeIsHiddenWithoutPendingReturnsAndAReturnWithoutAccountIsNotCounted) {
    retorno(101, "now()", 1, 0, {0});
    retorno(104, "now()", 0, 0, {}, false);  // pending, but without an account
    retorno(105, "now()", 0, 1, {1});        // ignored
    auto list = open();
    // isHidden() reads the widget's own flag, so the answer does not depend on whether its parents
    // are on screen.
    EXPECT_TRUE(list->grpAtencao->isHidden());
    EXPECT_FALSE(list->btnVerAtencao->isEnabled());
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(rows(*list).size(), 3);  // the list itself shows it
}

TEST_F(ArquivoRetornoTest, APendingReturnChosenInTheNoticeTakesTheListToItsBankAndDay) {
    retorno(103, "now() - interval '2 days'", 0, 0, {});
    auto list = open();
    // Moves the list off its default bank first. Otherwise the 237 expected at the end would
    // already be there from opening and would prove nothing.
    list->nedtCodBanco->SetValue(1);
    QStringList captions;
    // The runner is called in place of a modal loop, during the click on btnVerAtencao further
    // down. It has to show the dialog, play the clerk's part and return the result before that
    // click returns.
    SetModalRunner([&](QDialog& dialog) {
        // Casting to a reference throws if some other dialog was opened, so a wrong window cannot
        // pass unnoticed.
        auto& atencao = dynamic_cast<TF_ArquivoRetornoAtencao&>(dialog);
        dialog.show();
        // Dataset fields and grid columns share their index here, which lets the hidden-column
        // test pick the captions the clerk sees.
        for (int i = 0; i < atencao.Main_CDS().FieldCount(); ++i)
            if (!atencao.grdAtencaoTV->isColumnHidden(i))
                captions << atencao.Main_CDS().Fields(i).DisplayName();
        EXPECT_EQ(atencao.Main_CDS().RecordCount(), 1);
        EXPECT_FALSE(atencao.ToolButtonVisible(atencao.B_Novo));
        // The clerk double-clicks the pending return: its press and release, then the double click.
        int coluna = 0;
        // A hidden column has no visible rectangle to click, so the first shown column is used.
        while (atencao.grdAtencaoTV->isColumnHidden(coluna))
            ++coluna;
        const QRect linha = atencao.grdAtencaoTV->visualRect(atencao.grdAtencaoTV->model()->index(0, coluna));
        // visualRect() gives viewport coordinates, so the events must go to the viewport and not
        // to the grid itself.
        QTest::mouseClick(atencao.grdAtencaoTV->viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(atencao.grdAtencaoTV->viewport(), Qt::LeftButton, {}, linha.center());
        return dialog.result();
    });
    QTest::mouseClick(list->btnVerAtencao, Qt::LeftButton);
    EXPECT_EQ(captions, QStringList({"Banco", "Nome Banco", "Número Conta", "Número Retorno", "Data"}));
    EXPECT_EQ(list->nedtCodBanco->Value(), 237);
    EXPECT_EQ(list->lblBanco->text(), "BRADESCO");
    // The list moved from today to the chosen return's own day, two days back.
    EXPECT_EQ(list->cxDataInicial->date(), session.ServerTime().date().addDays(-2));
    EXPECT_EQ(rows(*list), QList<qint64>({103}));
}

TEST_F(ArquivoRetornoTest, ANewReturnNeedsAKnownBankAndIsSavedWithTheListsValues) {
    auto list = open();
    list->nedtCodBanco->SetValue(999);
    int visits = 0;
    // The comma expression counts the call and then answers Rejected. A count still at 0 after the
    // click shows the entry window was never opened for bank 999.
    SetModalRunner([&](QDialog&) { return ++visits, int(QDialog::Rejected); });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    EXPECT_EQ(visits, 0);
    // ASSERT rather than EXPECT, because the next check indexes Shown()[0], which must exist.
    ASSERT_EQ(messages(), QStringList({"O Banco informado (999) não foi localizado !\r\rInforme um Banco válido para "
                                       "processar um novo retorno."}));
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.retorno"), 0);

    list->lblBanco->clear();  // the name is read again by the field's exit, not left from opening
    test::MakeActive(*list);
    test::TypeTextAndLeaveWithTab(list->nedtCodBanco, QStringLiteral("237"));
    ASSERT_EQ(list->lblBanco->text(), "BRADESCO");  // the field's exit read the bank
    SetModalRunner([&](QDialog& dialog) {
        auto& cabecalho = dynamic_cast<TF_ArquivoRetornoDetalheTela&>(dialog);
        dialog.show();
        // The directory comes from company 1's parametros row and must already be set on the list
        // when the entry window appears.
        EXPECT_EQ(list->DiretorioRetorno, "/srv/retornos");
        QTest::mouseClick(cabecalho.B_Grava, Qt::LeftButton);  // a blank file name is stored as "."
        return dialog.result();
    });
    QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    // Joins company, bank, file name and excluded flag into one string. In SQL a NULL in any part
    // makes the whole result NULL, so the match also proves that all four were filled.
    EXPECT_EQ(session.SelectOne("SELECT codigo_empresa || '/' || codigo_banco || '/' || nome_arquivo || '/' || excluido"
                                " FROM praxo_fin.retorno")
                  .toString(),
              "1/237/./0");
}

TEST_F(ArquivoRetornoTest, APendingReturnWithoutLinesIsDeletedWithItsLogs) {
    retorno(102, "now()", 0, 0, {});
    auto list = open();
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    // The answer is queued before the click because the question is asked and answered inside it.
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(list->btnIgnorado, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.retorno"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.log_retorno"), 0);
    EXPECT_TRUE(rows(*list).isEmpty());
    // With its one row gone the list is empty, so the button and the menu action must both be off.
    EXPECT_FALSE(list->btnIgnorado->isEnabled());
    EXPECT_FALSE(list->Exclui2->isEnabled());
}

TEST_F(ArquivoRetornoTest, AReturnWhoseLinesAreAllExcludedIsIgnoredAndStays) {
    retorno(106, "now()", 0, 0, {1, 1});
    auto list = open();
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    dialogs->QueueButton(mbYes);
    // This half goes through the menu action and the second half through the button, so both ways
    // in are covered.
    list->Exclui2->trigger();
    EXPECT_EQ(messages(), QStringList({"Deseja realmente Ignorar/Excluir esse Retorno?\r\rOBS: ESSE RETORNO SERÁ "
                                       "IGNORADO POR COMPLETO!"}));
    EXPECT_EQ(count("SELECT excluido FROM praxo_fin.retorno"), 1);
    EXPECT_EQ(count("SELECT excluido FROM praxo_fin.log_retorno"), 2);  // the count of excluded lines
    EXPECT_EQ(rows(*list), QList<qint64>({106}));
    EXPECT_EQ(list->Main_CDS().FieldByName("SITUACAO").AsString(), "Excluída");
    EXPECT_EQ(list->Main_CDS().FieldByName("REGISTROS_EXCLUIDOS").AsInteger(), 2);

    // No to the question changes nothing.
    retorno(107, "now()", 0, 0, {1});
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    locate(*list, 107);
    dialogs->ClearShown();
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(list->btnIgnorado, Qt::LeftButton);
    // Filtered by id because 106 is already excluded and would otherwise be in the result as well.
    EXPECT_EQ(count("SELECT excluido FROM praxo_fin.retorno WHERE sequencial_retorno = 107"), 0);
}

TEST_F(ArquivoRetornoTest, ReturnsThatMayNotBeDeletedSayWhy) {
    struct Case {
        qint64 id;
        int processado, excluido;
        std::vector<int> linhas;
        const char* message;
    };
    // One return per refusal: already excluded, already processed, and one with a live line beside
    // an excluded one. The last shows that a single line still in force is enough to block the
    // deletion.
    const Case cases[] = {
        {201, 0, 1, {1}, "ATENÇÃO: Esse Retoro já esta Excluído/Ignorado!"},
        {202, 1, 0, {}, "ATENÇÃO: Não é possível excluir um retorno já processado!"},
        {203, 0, 0, {0, 1},
         "ATENÇÃO: Este retorno não poderá ser excluido enquanto possuir arquivo importado!\rExcluir os itens "
         "importados antes de prosseguir com a exclusão desta retorno."},
    };
    for (const Case& c : cases)
        retorno(c.id, "now()", c.processado, c.excluido, c.linhas);
    auto list = open();
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    for (const Case& c : cases) {
        dialogs->ClearShown();
        // Stops the test if the row is not found, since the click would then act on whichever
        // return is current.
        ASSERT_TRUE(locate(*list, c.id));
        QTest::mouseClick(list->btnIgnorado, Qt::LeftButton);
        // No answer is queued and one message is expected, so the refusal must come without a
        // confirmation being asked.
        EXPECT_EQ(messages(), QStringList({QString::fromUtf8(c.message)})) << c.id;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.retorno"), 3);
    // The sum of 1 is the flag 201 started with; 202 and 203 were left untouched.
    EXPECT_EQ(count("SELECT SUM(excluido) FROM praxo_fin.retorno"), 1);
}

TEST_F(ArquivoRetornoTest, TheDeletionItselfRefusesAReturnWithLinesAndRollsBack) {
    // Created without lines so that the button's own checks pass and the confirmation is reached.
    retorno(204, "now()", 0, 0, {});
    auto list = open();
    QTest::mouseClick(list->B_Localiza, Qt::LeftButton);
    // Lines arrive once the ignore button's checks have passed, while the clerk reads the
    // deletion's confirmation: the check inside the deletion refuses it.
    dialogs->When("Deseja excluir registro?", [this] {
        session.Execute("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno) VALUES (1, 204)");
    });
    dialogs->QueueButton(mbYes);
    ASSERT_TRUE(locate(*list, 204));
    QTest::mouseClick(list->btnIgnorado, Qt::LeftButton);
    // The second text stops after the first sentence, while the button's refusal goes on to say
    // that the items must be excluded first. The exact match therefore tells which of the two
    // checks refused.
    EXPECT_EQ(messages(), QStringList({"Deseja excluir registro?",
                                       "ATENÇÃO: Este retorno não poderá ser excluido enquanto possuir arquivo importado!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.retorno"), 1);
    // The log row must survive along with the return: a refused deletion leaves nothing half done.
    EXPECT_EQ(count("SELECT COUNT(*) FROM praxo_fin.log_retorno"), 1);
    EXPECT_EQ(rows(*list), QList<qint64>({204}));
    // A transaction left open would swallow later work on this session, so the refusal must also
    // end it.
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(ArquivoRetornoTest, RowsArePaintedBySituation) {
    struct Case {
        const char* situacao;
        QColor cor;
    };
    // An empty situation is painted black, the same as a processed return.
    const Case cases[] = {{"Excluída", Qt::gray}, {"Pendente", Qt::red}, {"Processada", Qt::black}, {"", Qt::black}};
    for (const Case& c : cases)
        EXPECT_EQ(CorSituacaoRetorno::CorTexto(QString::fromUtf8(c.situacao)), c.cor) << c.situacao;
    // rgb() carries the alpha in its top byte; the mask drops it and leaves red 10, green 36, blue
    // 106.
    EXPECT_EQ(CorSituacaoRetorno::CorSelecao().rgb() & 0xFFFFFF, 0x0A246Au);
}

TEST_F(ArquivoRetornoTest, TheTitleDetailShowsOneTitleAndNothingForKeyZero) {
    struct Case {
        double chave;
        const char* numero;
        const char* valor;
        const char* cliente;
    };
    // Title 70 holds 1234567.8, shown with dots for thousands, a decimal comma and two places. Key
    // 0 and key 99, which no title has, both leave the fields blank without failing.
    const Case cases[] = {{70, "NF-70", "1.234.567,80", "JOSÉ D'AVILA"}, {0, "", "", ""}, {99, "", "", ""}};
    for (const Case& c : cases) {
        // A new window for each case, so blanks cannot be confused with values kept from title 70.
        TF_ArquivoRetornoDetalheTitulo detalhe(session);
        // The key is set before show(), and the fields are read straight after it, with no event
        // processing between.
        detalhe.chave_titulo = c.chave;
        detalhe.show();
        EXPECT_EQ(detalhe.windowTitle(), "Detalhes do Título");
        EXPECT_EQ(detalhe.edtNumeroTitulo->text(), c.numero) << c.chave;
        EXPECT_EQ(detalhe.edtValor->text(), c.valor) << c.chave;
        EXPECT_EQ(detalhe.edtRazaoSocial->text(), QString::fromUtf8(c.cliente)) << c.chave;
        EXPECT_EQ(detalhe.edtNomeFantasia->text(), c.chave == 70 ? "ZÉ" : "");
    }
}

} // namespace
