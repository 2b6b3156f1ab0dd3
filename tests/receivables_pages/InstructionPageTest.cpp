// The editor's instruction page: the dialog's code check and complement, the checks before
// an instruction is saved, the last-in first-out deletion of title-changing instructions,
// no deletion once remitted, the deletion rights, and the observation viewer.
#include "PagesFixture.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Drives the instruction page through the real editor and dialogs, with mouse clicks and typed
// text, and then checks the outcome in the database. Each test opens title 101 with visit, and
// most register a handler under the object name of the dialog a click will open. The click runs
// that dialog to its end before it returns, so the lines after it already see what the dialog
// saved or refused. Rows a test needs beforehand are inserted through the session before visit
// opens the editor, and the last checks read the tables once it has closed.
class InstructionPageTest : public PagesTest {
protected:
    // An instruction stored on title 101, created `minutos` minutes ago.
    void storeInstruction(int chave, int codigo, int minutos, const char* extra = "") {
        // Age comes from data_criacao alone: a larger `minutos` means an older row, so 30 was
        // created before 20. The cast is there because make_interval takes its minutes as an
        // integer.
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
                                       "codigo_instrucao_cobranca, data, data_criacao, complemento) VALUES (:k, 101, :c, "
                                       "localtimestamp(0), localtimestamp(0) - make_interval(mins => CAST(:m AS integer)), '.')"),
                        {{"k", chave}, {"c", codigo}, {"m", minutos}});
        // The default empty string means there is no second statement. A statement given here is
        // run with :k alone bound, so it has to address the new row through that parameter.
        if (*extra)
            session.Execute(QString::fromUtf8(extra), {{"k", chave}});
    }
    // With no row left string_agg yields null, which toString turns into an empty string.
    QVariant instrucoes() { return stored("SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY 1) FROM praxo_fin.instrucao_titulo"); }
};

TEST_F(InstructionPageTest, AnInstructionAddedThroughTheDialogIsStoredAndTheTitleRowRefreshed) {
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        handlers["F_Titulo_Receber_Novo_Detalhe_Instrucao"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(d);
            // The date is closed while the code stays open, which tells this adding mode apart
            // from the changing mode tested further down.
            EXPECT_FALSE(dlg.DBEdit_DATA->isEnabled());  // the title is being edited
            EXPECT_TRUE(dlg.DBEdit1->isEnabled());
            // Not offered on the title editor although it exists.
            type(dlg.DBEdit1, "4");
            // Code 4 has visivel_titulo_receber 0 in the fixture, so the refusal comes from
            // leaving the field, before any attempt to save.
            EXPECT_EQ(lastMessage(), "A instrução de cobrança informada não é válida.");
            // Typing a valid code into the same field shows that the refused one does not block
            // the dialog. Code 1 has complemento 0, which is why the complement is filled in and
            // closed below.
            type(dlg.DBEdit1, "1");
            EXPECT_EQ(dlg.DBEdit_DESCRICAO->text(), "PROTESTAR");
            EXPECT_EQ(dlg.DBEdit2->text(), ".");  // no complement: a dot
            EXPECT_FALSE(dlg.DBEdit2->isEnabled());
            type(dlg.DBMemo_OBSERVACAO, "ENVIAR AO CARTÓRIO");
            QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            // A visible dialog here means that the save was refused, so the last message is
            // printed as the reason.
            EXPECT_FALSE(d.isVisible()) << qPrintable(lastMessage());
        };
        e.PageControl1->setCurrentWidget(e.TabSheet_Instrucoes);
        // The click returns only after the handler above has run and the dialog is closed, so the
        // record count that follows is taken after the save.
        QTest::mouseClick(e.b_adiciona_instrucao, Qt::LeftButton);
        EXPECT_EQ(e.Q_Instrucao->RecordCount(), 1);
        EXPECT_EQ(e.Q_Instrucao->FieldByName("DESCRICAO").AsString(), "PROTESTAR");
    });
    // The two timestamps and the user are filled in without the test typing them. Presence is
    // compared as 1 or 0 where the value can't be known beforehand, and concat_ws drops nulls, so
    // a missing complement or observation would shorten the string and fail the comparison.
    EXPECT_EQ(stored("SELECT concat_ws('|', codigo_instrucao_cobranca, complemento, observacao, usuario_criacao, "
                     "(data_criacao IS NOT NULL)::int, (usuario IS NOT NULL)::int) FROM praxo_fin.instrucao_titulo").toString(),
              "1|.|ENVIAR AO CARTÓRIO|praxo_app|1|1");
    // The row refresh ran in the dialog's save.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.clausula_in WHERE chave = 43").toInt(), 1);
}

TEST_F(InstructionPageTest, EveryRefusalOfASavedInstructionKeepsTheDialogOpenAndWritesNothing) {
    // One refused save: the code to type, the complement to type over it and the exact message
    // expected.
    struct Case {
        const char* codigo;
        const char* complemento;  // nullptr: left as the code's exit rule made it
        const char* message;
    };
    // Each row trips a different check: no code at all, code 3 with campo_modificacao I, code 6
    // with restringe_usuario 1, and code 5, which takes a complement, with that complement
    // emptied.
    const Case cases[] = {
        {"", nullptr, "É necessário informar uma instrução de cobrança! Por Favor verifique! ."},
        {"3", nullptr,
         "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
         "específico para inclusão de instruções -> \"Cadastro de Instruções\""},
        {"6", nullptr,
         "Operação não permitida! Usuário: \"praxo_app\", não tem permissão na instrução de cobrança: \"BAIXAR TÍTULO\".  "
         "Por favor, verifique"},
        {"5", "", "É necessário preencher o complemento para esta instrução! Por Favor verifique! ."},
    };
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            // The expectations sit inside the handler, so a click that opened no dialog would pass
            // unnoticed without this flag.
            bool seen = false;
            handlers["F_Titulo_Receber_Novo_Detalhe_Instrucao"] = [&](QDialog& d) {
                seen = true;
                auto& dlg = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(d);
                type(dlg.DBEdit1, QString::fromUtf8(c.codigo));
                // A null pointer leaves the field alone, while an empty string is typed and clears
                // it; only the row for code 5 does the latter.
                if (c.complemento)
                    type(dlg.DBEdit2, QString::fromUtf8(c.complemento));
                // Leaving the fields may already have shown a message. Clearing the list here
                // makes sure that lastMessage reports what the save button caused.
                dialogs->ClearShown();
                QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
                // The dialog is still open when the handler ends, and the modal runner then
                // rejects it, which lets the loop go on to the next case.
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
            };
            QTest::mouseClick(e.b_adiciona_instrucao, Qt::LeftButton);
            EXPECT_TRUE(seen);
            EXPECT_EQ(e.Q_Instrucao->RecordCount(), 0);
        }
    });
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.instrucao_titulo").toInt(), 0);
}

TEST_F(InstructionPageTest, ChangingAStoredInstructionOnlyReachesItsObservation) {
    storeInstruction(1, 1, 5);
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        handlers["F_Titulo_Receber_Novo_Detalhe_Instrucao"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(d);
            // Naming the element type gives these widgets one common pointer type, so that a
            // single loop can check them all.
            for (QWidget* w : std::initializer_list<QWidget*>{dlg.DBEdit_DATA, dlg.DBEdit1, dlg.DBEdit2, dlg.b_instrucao})
                EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
            EXPECT_TRUE(dlg.DBMemo_OBSERVACAO->isEnabled());
            type(dlg.DBMemo_OBSERVACAO, "NOVA OBSERVAÇÃO");
            QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << qPrintable(lastMessage());
        };
        // The stored instruction is the only row of the page, so it is the one the button opens.
        QTest::mouseClick(e.b_modifica_instrucao, Qt::LeftButton);
    });
    EXPECT_EQ(stored("SELECT observacao FROM praxo_fin.instrucao_titulo").toString(), "NOVA OBSERVAÇÃO");
}

TEST_F(InstructionPageTest, TitleChangingInstructionsAreDeletedNewestFirstAndNoneOnceRemitted) {
    // Instruction 3 below is tied to this remittance through sequencial_remessa.
    session.Execute("INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, "
                    "numero_remessa) VALUES (1, 1, 237, 10, 55)");
    // Codes 2 and 5 have atualiza_titulo 1 and so fall under the deletion order; code 1 has 0.
    // Instructions 3 and 4 are the newest of all, yet they don't stand in the way of deleting 2
    // and then 1.
    storeInstruction(1, 2, 30);  // older, changes the title
    storeInstruction(2, 5, 20);  // newer, changes the title
    storeInstruction(3, 1, 10, "UPDATE praxo_fin.instrucao_titulo SET sequencial_remessa = 1 WHERE sequencial_instrucao_receber = :k");
    storeInstruction(4, 1, 5, "UPDATE praxo_fin.instrucao_titulo SET sequencial_retorno = 9 WHERE sequencial_instrucao_receber = :k");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        TCachedQuery& i = *e.Q_Instrucao;
        ASSERT_EQ(i.RecordCount(), 4);
        // Either link alone, sequencial_remessa on 3 or sequencial_retorno on 4, is enough to
        // close the button.
        for (int chave : {3, 4}) {  // sent in a remittance, came back in a return
            ASSERT_TRUE(i.Locate("SEQUENCIAL_INSTRUCAO_RECEBER", chave));
            EXPECT_FALSE(e.b_exclui_instrucao->isEnabled()) << chave;
        }
        ASSERT_TRUE(i.Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 1));
        // For the deletion order the button stays open and the refusal comes as a message on the
        // click, unlike the remitted rows, where the button itself is closed.
        EXPECT_TRUE(e.b_exclui_instrucao->isEnabled());
        dialogs->ClearShown();
        QTest::mouseClick(e.b_exclui_instrucao, Qt::LeftButton);
        EXPECT_TRUE(lastMessage().startsWith("Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                                             "dados do titulo devem ser excluídas de acordo com a ordem de criação"))
            << qPrintable(lastMessage());
        ASSERT_TRUE(i.Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 2));
        QTest::mouseClick(e.b_exclui_instrucao, Qt::LeftButton);
        // Instruction 1 was refused a moment ago with 2 still present. It is located again so that
        // the click acts on it, whatever row became current after the deletion.
        ASSERT_TRUE(i.Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 1));
        QTest::mouseClick(e.b_exclui_instrucao, Qt::LeftButton);  // now the newest of its kind
    });
    EXPECT_EQ(instrucoes().toString(), "3,4");
}

TEST_F(InstructionPageTest, DeletingNeedsTheEmployeeRightAndTheInstructionsPermission) {
    storeInstruction(1, 6, 5);
    struct Case {
        int permiteExcluir;
        int restrita;
        const char* message;
    };
    // Each row fails one check only: the first lacks the employee right on an unrestricted
    // instruction, the second has the right but meets a restricted one. The message therefore
    // tells which check refused.
    const Case cases[] = {
        {0, 0, "Usuário não possui permissão para excluir a Instrução !"},
        {1, 1, "Operação não permitida! Usuário: \"praxo_app\", não tem permissão na instrução de cobrança.  Por favor, verifique!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // No WHERE is needed, since the fixture holds a single employee, the one whose username is
        // praxo_app.
        session.Execute("UPDATE praxo_rh.funcionario SET permite_excluir_instrucoes = :p", {{"p", c.permiteExcluir}});
        session.Execute("UPDATE praxo_fin.instrucao_cobranca SET restringe_usuario = :r WHERE codigo_instrucao_cobranca = 6",
                        {{"r", c.restrita}});
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            dialogs->ClearShown();
            QTest::mouseClick(e.b_exclui_instrucao, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        });
        // Checked after every case, because the next one needs the same instruction still in
        // place.
        EXPECT_EQ(instrucoes().toString(), "1");
    }
}

TEST_F(InstructionPageTest, DiscountAndLocalCompanyFieldsCloseOnceTheirInstructionExists) {
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Taken before the instruction exists, so that the closed field further down can be put
        // down to the save.
        EXPECT_TRUE(e.Edit("DESCONTO")->isEnabled());
        handlers["F_Titulo_Receber_Novo_Detalhe_Instrucao"] = [&](QDialog& d) {
            auto& dlg = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(d);
            type(dlg.DBEdit1, "7");  // a fixed complement: a dot, read only
            EXPECT_EQ(dlg.DBEdit2->text(), ".");
            EXPECT_TRUE(dlg.DBEdit2->isReadOnly());
            QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << qPrintable(lastMessage());
        };
        QTest::mouseClick(e.b_adiciona_instrucao, Qt::LeftButton);
        EXPECT_FALSE(e.Edit("DESCONTO")->isEnabled());
        EXPECT_FALSE(e.Edit("DATA_DESCONTO")->isEnabled());
        // No instruction for the local company was added, so its field has to stay open: only the
        // fields of the existing instruction close.
        EXPECT_TRUE(e.Campos["CODIGO_EMPRESA_LOCAL"].edit->isEnabled());
        // The fixture stores campo_modificacao as a capital T for code 7, so asking with a small t
        // also shows that the case of the letter doesn't matter.
        EXPECT_TRUE(e.ExisteInstrucaoCampo("t"));
    });
}

TEST_F(InstructionPageTest, TheObservationViewerScrollsFromFiveHundredAndOneCharacters) {
    // The two lengths on either side of the limit: 500 must not force the scroll bar, 501 must.
    for (int tamanho : {500, 501}) {
        SCOPED_TRACE(tamanho);
        // Both rounds store an instruction with key 1, so the one from the round before has to go
        // first.
        session.Execute("DELETE FROM praxo_fin.instrucao_titulo");
        storeInstruction(1, 1, 5);
        session.Execute("UPDATE praxo_fin.instrucao_titulo SET observacao = repeat('x', :n)", {{"n", tamanho}});
        bool seen = false;
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            handlers["F_Titulo_Receber_Novo_Observacao_Instrucao"] = [&](QDialog& d) {
                seen = true;
                auto& v = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(d);
                EXPECT_TRUE(v.DBMemo_OBSERVACAO->isReadOnly());
                EXPECT_EQ(v.DBMemo_OBSERVACAO->toPlainText().size(), tamanho);
                // Compares two truth values, so it checks both directions: with 500 the right side
                // is false and an always-on bar fails, with 501 it is true and a missing one
                // fails.
                EXPECT_EQ(v.DBMemo_OBSERVACAO->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, tamanho == 501);
            };
            // The clerk double-clicks the instruction: its press and release, then the double click.
            TDBGrid& grade = *e.Grid_Instrucao;
            int coluna = 0;
            // A hidden column has no visible rectangle to click in, so the first shown column is
            // looked for.
            while (grade.isColumnHidden(coluna))
                ++coluna;
            const QRect linha = grade.visualRect(grade.model()->index(0, coluna));
            // Item views take their mouse events on the viewport, and visualRect answers in the
            // viewport's coordinates.
            QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, linha.center());
            QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, linha.center());
        });
        EXPECT_TRUE(seen);
    }
}

} // namespace
