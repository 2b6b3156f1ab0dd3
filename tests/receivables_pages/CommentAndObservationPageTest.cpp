// The editor's comment page (the follow-up dialog, who may change and delete a comment)
// and its observation lines (only complete lines are kept).
#include "PagesFixture.h"

#include "receivables/TF_Acompanhamento_Titulo_Receber.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Works the editor's comment page and, in the last test, its observation lines, through clicks
// followed by queries on what was stored. Comments are seeded with storeComment or typed in the
// follow-up dialog, whose handler must be registered before the click that opens it. The page
// decides by the comment's user and the sales parameters who may change or delete, so the tests
// store rows for "OUTRO" and for the connected "praxo_app". Changes to parameters are made before
// visit opens the editor.
class CommentPageTest : public PagesTest {
protected:
    // The id also sets the age in minutes, so comment 1 is a minute younger than comment 2 and no
    // two share a time. Without proxima a null QVariant is bound and the follow-up date is stored
    // as NULL.
    void storeComment(int id, const char* usuario, const char* proxima = nullptr) {
        session.Execute("INSERT INTO praxo_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, "
                        "data_ocorrencia, comentario, usuario, data_prox_ocorrencia) VALUES (CAST(:i AS integer), 101, localtimestamp(0) - "
                        "make_interval(mins => CAST(:i AS integer)), 'LIGAR PARA O CLIENTE', :u, CAST(:p AS date))",
                        {{"i", id}, {"u", usuario}, {"p", proxima ? QVariant(proxima) : QVariant()}});
    }
    // Gives the remaining ids as one text, such as "1,2". string_agg over no rows is NULL, which
    // coalesce turns into an empty text.
    QString comentarios() {
        return stored("SELECT coalesce(string_agg(id_comentario_titulo_receber::text, ',' ORDER BY 1), '') "
                      "FROM praxo_fin.comentario_titulo_receber").toString();
    }
};

TEST_F(CommentPageTest, ACommentTypedInTheFollowUpDialogIsStoredWithItsUserAndDate) {
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The page is brought to the front first, so its buttons are visible when they are
        // clicked.
        e.PageControl1->setCurrentWidget(e.TabSheet_Comentarios);
        handlers["F_Acompanhamento_Titulo_Receber"] = [&](QDialog& d) {
            auto& f = static_cast<TF_Acompanhamento_Titulo_Receber&>(d);
            EXPECT_FALSE(f.cbProxAcompanhamento->isChecked());
            EXPECT_FALSE(f.DBEDATA_PROX_OCORRENCIA->isEnabled());
            MakeActive(d);
            TypeOverMemo(f.DBRichEdit_COMENTARIO, "CLIENTE PROMETEU PAGAR NA SEXTA");
            // The date field is disabled until this box is ticked, so the click has to come before
            // the date is typed.
            QTest::mouseClick(f.cbProxAcompanhamento, Qt::LeftButton);
            EXPECT_TRUE(f.DBEDATA_PROX_OCORRENCIA->isEnabled());
            type(f.DBEDATA_PROX_OCORRENCIA, "2031-05-09");
            QTest::mouseClick(d.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
            // A save that was refused would leave the dialog open, and the message printed then
            // tells why.
            EXPECT_FALSE(d.isVisible()) << qPrintable(lastMessage());
        };
        QTest::mouseClick(e.b_adiciona_comentario, Qt::LeftButton);
        // The page's own query must already show the new comment, without the editor being opened
        // again.
        EXPECT_EQ(e.Q_Comentario->RecordCount(), 1);
    });
    // The time of the comment varies from run to run, so it is tested for presence and shows as
    // the final 1.
    EXPECT_EQ(stored("SELECT concat_ws('|', comentario, usuario, data_prox_ocorrencia, sequencial_titulo_receber, "
                     "(data_ocorrencia IS NOT NULL)::int) FROM praxo_fin.comentario_titulo_receber").toString(),
              "CLIENTE PROMETEU PAGAR NA SEXTA|praxo_app|2031-05-09|101|1");
}

TEST_F(CommentPageTest, OnlyTheAuthorChangesACommentAndTheFollowUpDateShowsTicked) {
    storeComment(1, "OUTRO");
    storeComment(2, "praxo_app", "2031-01-02");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet_Comentarios);
        ASSERT_TRUE(e.Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", 1));
        // Used for both clicks: it must stay false for the other user's comment and turn true for
        // the own one. Without the second check a dialog that failed to open would silently skip
        // everything in the handler.
        bool shown = false;
        handlers["F_Acompanhamento_Titulo_Receber"] = [&](QDialog& d) {
            shown = true;
            auto& f = static_cast<TF_Acompanhamento_Titulo_Receber&>(d);
            EXPECT_TRUE(f.cbProxAcompanhamento->isChecked());
            EXPECT_TRUE(f.DBEDATA_PROX_OCORRENCIA->isEnabled());
            QTest::mouseClick(f.cbProxAcompanhamento, Qt::LeftButton);  // unticking keeps the typed date
            EXPECT_FALSE(f.DBEDATA_PROX_OCORRENCIA->isEnabled());
            EXPECT_FALSE(f.DBEDATA_PROX_OCORRENCIA->text().isEmpty());
        };
        QTest::mouseClick(e.b_modifica_comentario, Qt::LeftButton);
        EXPECT_FALSE(shown);
        EXPECT_EQ(dialogs->Shown().back().caption, "Mensagem do Sistema");
        EXPECT_EQ(lastMessage(), "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
        ASSERT_TRUE(e.Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", 2));
        QTest::mouseClick(e.b_modifica_comentario, Qt::LeftButton);
        EXPECT_TRUE(shown);
    });
}

TEST_F(CommentPageTest, DeletingACommentFollowsTheSalesParameters) {
    // The two parameters, the user's place in the collection list and the comment's author
    // together decide the outcome in excluido.
    struct Case {
        int proprio;     // bo_permite_usuario_excluir
        int outros;      // bo_permite_outros_excluir
        bool listado;    // the user is a collection user of the company
        int comentario;  // 1 someone else's, 2 the user's own
        bool excluido;
    };
    // For an own comment proprio alone decides: the first case fails although the user is listed,
    // the second succeeds without the listing. For someone else's comment outros and the listing
    // are both needed, so the fourth case fails and the fifth succeeds.
    const Case cases[] = {
        {0, 0, true, 2, false}, {1, 0, false, 2, true}, {1, 0, false, 1, false},
        {0, 1, false, 1, false}, {0, 1, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proprio << c.outros << c.listado << c.comentario);
        // Comments and listed users of the previous case are removed, or the fixed ids would clash
        // and an old listing would still count.
        session.Execute("DELETE FROM praxo_fin.comentario_titulo_receber");
        session.Execute("DELETE FROM praxo_ven.parametros_usuario_cobranca");
        storeComment(1, "OUTRO");
        storeComment(2, "praxo_app");
        session.Execute("UPDATE praxo_ven.parametros SET bo_permite_usuario_excluir = :a, bo_permite_outros_excluir = :b",
                        {{"a", c.proprio}, {"b", c.outros}});
        // The list holds the name in capitals while the session's user is in small letters, so the
        // last case succeeds only if the match ignores case.
        if (c.listado)
            session.Execute("INSERT INTO praxo_ven.parametros_usuario_cobranca VALUES (1, 'PRAXO_APP')");
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_Comentarios);
            ASSERT_TRUE(e.Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", c.comentario));
            dialogs->ClearShown();
            QTest::mouseClick(e.b_exclui_comentario, Qt::LeftButton);
            if (!c.excluido)
                EXPECT_EQ(lastMessage(), "Não foi possível excluir o comentário. Por favor, verifique os parametros de "
                                         "\"Crédito e Cobrança\" nos Parâmetros de Vendas!");
        });
        // Both comments are stored in every case, so the text shows that the chosen one went and
        // the other stayed: deleting 1 leaves "2".
        EXPECT_EQ(comentarios(), c.excluido ? (c.comentario == 1 ? "2" : "1") : "1,2");
    }
}

// Follows three lines from the page to the table, of which one is complete. The tab itself depends
// on codigo_cooperativa: 0 hides it and 7 shows it.
TEST_F(PagesTest, OnlyCompleteObservationLinesAreKeptWhenTheTitleIsSaved) {
    session.Execute("UPDATE praxo.config_praxo SET codigo_cooperativa = 0");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_Observacoes)));
    });
    session.Execute("UPDATE praxo.config_praxo SET codigo_cooperativa = 7");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_Observacoes)));
        TCachedQuery& o = *e.Q_Observacao;
        // The four values of a row go to OBSERVACAO1 to OBSERVACAO4 in this order.
        const std::vector<std::array<QVariant, 4>> linhas = {
            {QVariant("05"), QVariant("1234"), QVariant("1"), QVariant(150.25)},
            {QVariant(), QVariant("1235"), QVariant("1"), QVariant(10.0)},   // no day
            {QVariant("06"), QVariant("1236"), QVariant("1"), QVariant()},   // no amount
        };
        for (const auto& l : linhas) {
            QTest::mouseClick(e.b_adiciona_observacao, Qt::LeftButton);
            // Missing values are not written at all, so the field stays as the new line left it.
            // The loop counts from 0 and the field names from 1.
            for (int i = 0; i < 4; ++i)
                if (!l[i].isNull())
                    o.FieldByName(QStringLiteral("OBSERVACAO%1").arg(i + 1)).SetValue(l[i]);
            o.Post();
        }
        // Three lines were posted, and the two incomplete ones are gone before the title is saved.
        EXPECT_EQ(o.RecordCount(), 1);
        QTest::mouseClick(e.findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible()) << qPrintable(lastMessage());
    });
    // All stored lines are joined with commas, so a second line in the table would lengthen the
    // text and fail the comparison.
    EXPECT_EQ(stored("SELECT string_agg(concat_ws('|', observacao1, observacao2, observacao3, observacao4), ',') "
                     "FROM praxo_fin.titulo_receber_observacao").toString(),
              "05|1234|1|150.25");
    // A line deleted on the page goes at once.
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) { QTest::mouseClick(e.b_exclui_observacao, Qt::LeftButton); });
    // B_Grava was not clicked in that visit, so the empty table shows that the deletion did not
    // wait for the title to be saved.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber_observacao").toInt(), 0);
}

} // namespace
