// Approval of manual titles from the editor (send with its report, refusals, removing an
// approval) and the receipt history rows of a title.
#include "PagesFixture.h"

#include "forms/base/DataControls.h"
#include "support/ClickMark.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Starts each test with approval of manual titles switched on and the stored titles manual and in
// preparation ("P"). The tests open the editor with visit(), press B_EnviarAprovacao and compare
// three views of the result: the editor's widgets, the dataset behind q() and the row read back by
// situacao(). A difference between them means that the screen and the table have parted. The
// receipt history test at the end runs on the plain PagesTest fixture, so none of this approval
// setup applies to it.
class ApprovalPageTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns only from that function, so it
        // has to be checked here before the session is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        session.Execute("UPDATE praxo_fin.parametros SET obrig_aprov_receber_manuais = 1");
        session.Execute("UPDATE praxo_fin.titulo_receber SET manual = 1, situacao_aprovacao = 'P'");
    }
    QString situacao() { return stored("SELECT situacao_aprovacao FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101").toString(); }
    // Counts the reports of all titles, not just those of 101, so a second report or one attached
    // to another title also changes the number.
    int anexos() { return stored("SELECT count(*) FROM praxo_fin.titulo_receber_anexo WHERE relatorio_aprovacao IS NOT NULL").toInt(); }
};

// Walks one title through P, N, A and back to P. The attachment count is taken after the first
// step and again at the end.
TEST_F(ApprovalPageTest, SendingLocksTheTitleKeepsOneReportAndReturningReopensIt) {
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.ToolButtonVisible(e.B_EnviarAprovacao));
        EXPECT_EQ(e.B_EnviarAprovacao->text(), "Enviar Aprovação");
        EXPECT_EQ(e.Panel_SituacaoAprovacao->property("situacao").toString(), "P");
        QTest::mouseClick(e.B_EnviarAprovacao, Qt::LeftButton);
        // The last message is printed on failure because a refused sending would give its reason
        // there.
        EXPECT_EQ(situacao(), "N") << qPrintable(lastMessage());
        EXPECT_EQ(anexos(), 1);
        EXPECT_EQ(e.B_EnviarAprovacao->text(), "Retornar Edição");
        EXPECT_EQ(q().FieldByName("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Aguardando Aprovação");
        EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("VALOR")));
        // Waiting for approval: its editor cannot take it back.
        dialogs->ClearShown();
        // The button now reads "Retornar Edição", but in state N this click only brings the
        // refusal.
        QTest::mouseClick(e.B_EnviarAprovacao, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo "
                                 "de Aprovação para Reabrir e realizar novas alterações!.");
    });
    EXPECT_EQ(situacao(), "N");  // leaving the editor does not undo it
    // An approval removed (Yes) brings the title back to preparation.
    session.Execute("UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = 'A'");
    // The approval was written by SQL between two visits, so a newly opened editor has to pick up
    // the "A" from the table.
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("VALOR")));
        EXPECT_EQ(e.B_EnviarAprovacao->text(), "Retornar Edição");
        dialogs->ClearShown();
        QTest::mouseClick(e.B_EnviarAprovacao, Qt::LeftButton);
        // front() is the first dialog since ClearShown, so the question must come before any other
        // message.
        EXPECT_EQ(dialogs->Shown().front().text, "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
        EXPECT_EQ(situacao(), "P");
        EXPECT_FALSE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("VALOR")));
    });
    // Going back to preparation neither deletes the report nor adds another.
    EXPECT_EQ(anexos(), 1);
}

TEST_F(ApprovalPageTest, AFailingReportLeavesTheStatusAsItWas) {
    // The constraint rejects a row that carries a report, so the failure comes from the database
    // while the report is being stored. Adding it also validates the existing rows, so it has to
    // happen before a report exists.
    db->AdminExec("ALTER TABLE praxo_fin.titulo_receber_anexo ADD CONSTRAINT sem_relatorio CHECK (relatorio_aprovacao IS NULL)");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        QTest::mouseClick(e.B_EnviarAprovacao, Qt::LeftButton);
        // Only the fixed beginning is compared; what follows is the text of the error itself.
        EXPECT_TRUE(lastMessage().startsWith("Falha ao enviar o Título à Receber para Aprovação. Erro: ")) << qPrintable(lastMessage());
        EXPECT_EQ(e.B_EnviarAprovacao->text(), "Enviar Aprovação");
        EXPECT_EQ(q().FieldByName("SITUACAO_APROVACAO").AsString(), "P");
    });
    EXPECT_EQ(situacao(), "P");
    // The failed sending must also close its transaction, or later statements of this session
    // would run inside it.
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(ApprovalPageTest, TheButtonStaysAwayWhereNoApprovalApplies) {
    struct Case {
        const char* setup;
        bool visivel;
    };
    // Each of the first three cases breaks one condition for approval. The empty one changes
    // nothing and shows that the button does appear in the fixture's own state, so the other three
    // cannot pass merely because it is never shown.
    const Case cases[] = {
        {"UPDATE praxo_fin.parametros SET obrig_aprov_receber_manuais = 0", false},
        {"UPDATE praxo_fin.titulo_receber SET manual = 0", false},
        {"UPDATE praxo_fin.titulo_receber SET origem = 'P'", false},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        // The change stays uncommitted while the editor is open and is rolled back afterwards, so
        // the cases do not add up. This relies on the editor reading through the same session,
        // since other connections do not see uncommitted rows.
        session.StartTransaction();
        if (*c.setup)
            session.Execute(QString::fromUtf8(c.setup));
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_EQ(e.ToolButtonVisible(e.B_EnviarAprovacao), c.visivel); });
        session.Rollback();
    }
}

// A saved manual "Diversos" title shows the restricted set unless it is in preparation
// ("P"), whether or not the company has its manual titles approved; the approval button is
// shown only where it does.
TEST_F(ApprovalPageTest, AManualTitleOutOfPreparationIsRestrictedUnderBothCompanySettings) {
    // The two expectations follow different inputs: restrito depends on the state alone, botao on
    // the company setting alone. For example, {0, "A"} is restricted without a button, while {1,
    // "P"} is open with one.
    const struct {
        int obrigatoria;
        const char* situacao;  // NULL: no approval state
        bool restrito, botao;
    } casos[] = {
        {1, nullptr, true, true}, {0, nullptr, true, false}, {1, "P", false, true},
        {0, "P", false, false},   {0, "A", true, false},    {1, "N", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.obrigatoria).arg(c.situacao ? c.situacao : "null").toStdString());
        // Both columns are written anew in each round, so nothing has to be restored between the
        // cases.
        session.Execute("UPDATE praxo_fin.parametros SET obrig_aprov_receber_manuais = :o", {{"o", c.obrigatoria}});
        // A null pointer becomes an invalid QVariant, which is bound as SQL NULL and not as an
        // empty string.
        session.Execute("UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = :s",
                        {{"s", c.situacao ? QVariant(QString::fromLatin1(c.situacao)) : QVariant()}});
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            for (const char* campo : {"VALOR", "NUMERO_TITULO", "CODIGO_CLIENTE"})
                EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit(QLatin1String(campo))), c.restrito) << campo;
            // The bank stays editable in all six cases: the restriction covers a set of fields,
            // not the whole editor.
            EXPECT_FALSE(TF_Titulo_Receber_Novo_Detalhe::Locked(e.Edit("CODIGO_BANCO")));
            EXPECT_EQ(e.ToolButtonVisible(e.B_EnviarAprovacao), c.botao);
            EXPECT_EQ(e.Panel_SituacaoAprovacao->isVisible(), c.botao);
        });
    }
}

TEST_F(ApprovalPageTest, ASettledTitleCannotBeSent) {
    session.Execute("UPDATE praxo_fin.titulo_receber SET data_baixa = current_date, valor_recebido = 1000");
    // The title was settled just above, so the mark for settled titles is set before it is opened
    // from the list.
    EXPECT_TRUE(test::ClickMarkTo(list->CB_Liquidados, true));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        QTest::mouseClick(e.B_EnviarAprovacao, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Operação não permitida! O Título já foi baixado.");
    });
    EXPECT_EQ(situacao(), "P");
}

TEST_F(PagesTest, TheReceiptHistoryListsChequesMovementsAndABareSettlement) {
    // Title 101 receives 400 through a bank movement two days ago and 600 through a cheque
    // yesterday, joined by the link row. Title 102 is settled on its own row only, with no receipt
    // behind it. Rows are inserted before those that refer to them by number.
    db->AdminExec(R"SQL(
INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_especie_movimento,
    documento, data, valor) VALUES (1, 10, 'DEP', 'D-9', current_date - 2, 400);
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto,
    valor_liquido, sequencial_movimento_bancario) VALUES (1, 101, current_date - 2, 400, 400, 1);
INSERT INTO praxo_fin.cheque_pre (sequencial_cheque_pre, codigo_banco, codigo_agencia, numero_conta, numero_cheque, valor, data)
VALUES (1, 237, '0001', '123-4', '000777', 600, current_date - 1);
INSERT INTO praxo_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, valor_bruto,
    valor_liquido, data) VALUES (1, 101, 600, 600, current_date - 1);
INSERT INTO praxo_fin.link_recebimento_cheque VALUES (1, 1, 1);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, origem, data_baixa, valor_recebido, usuario_baixa)
VALUES (102, 1, 1, 'T-102', 1, 1, '3101', current_date - 10, current_date, current_date, 50, 'D', current_date, 50, 'CAIXA');
)SQL");
    auto linhas = [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Turns the history into one string, "ESPECIE:DOCUMENTO:VALOR_LIQUIDO" per row, so that
        // one comparison covers content, order and number of rows.
        QStringList out;
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            out << e.Q_Baixa->FieldByName("ESPECIE").AsString() + ":" + e.Q_Baixa->FieldByName("DOCUMENTO").AsString() + ":" +
                       e.Q_Baixa->FieldByName("VALOR_LIQUIDO").AsString();
        return out.join(",");
    };
    EXPECT_TRUE(test::ClickMarkTo(list->CB_Liquidados, true));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_EQ(linhas(e), "DEP:D-9:400,PRE:000777:600"); });
    // With no receipt to list, the settlement itself gives the row: its document is the title's
    // number and its value the 50 received.
    visit(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_EQ(linhas(e), "BAI:T-102:50"); });
}

} // namespace
