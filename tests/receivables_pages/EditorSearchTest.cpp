// The title editor's code fields as a clerk fills them: F3 in the field opens its search,
// the chosen row fills the field and its description; the agents, commitments and cost
// objects offered follow the row and the configuration; a refused value typed and left
// with Tab shows its message and keeps the focus.
#include "PagesFixture.h"
#include "ScreenInput.h"

#include "forms/base/DataControls.h"

#include <QLabel>

using namespace praxo;
using namespace praxo::test;

namespace {

// Drives the title editor's code fields as a clerk would, by F3, the search button or typed text,
// and compares what the search listed with what the field, its description and the dataset hold
// afterwards. SetUp stores these rows on top of what PagesTest provides. Each test then sets the
// configuration it needs, opens title 101 through visit, and puts an answer for the search dialog
// in handlers before the key or click that opens it. A BuscaVista carries back what that search
// showed, so several lists are checked after the editor has closed.
const char* kCadastros = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (3, 'HOLDING S.A.', 1);
INSERT INTO praxo_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (3, 1);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DÓLAR', 'US$');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade) VALUES (2, 'SEGUNDO CLIENTE LTDA', '11444777000161', 1);
INSERT INTO praxo_fin.representante (codigo_representante, razao_social, id_entidade) VALUES
  (7, 'AGENTE DO CLIENTE', 1), (8, 'AGENTE DE OUTRO', 1);
INSERT INTO praxo_fin.cliente_representante VALUES (1, 7);
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES
  ('3100', 'RECEITAS (SINTÉTICA)', 1), ('3102', 'SERVIÇOS', 1), ('3103', 'ALUGUÉIS DA HOLDING', 1),
  ('3104', 'RECEITA DE OUTRA EMPRESA', 1);
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, tipo_empenho_financeiro) VALUES
  ('3105', 'SÓ CONTÁBIL', 1, 0);
INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_pai, possui_centro_custo)
VALUES (1, 1, '3100', 'RECEITAS', NULL, 0), (2, 1, '3101', 'VENDAS', 1, 1), (3, 1, '3102', 'SERVIÇOS', 1, 0),
       (4, 3, '3103', 'ALUGUÉIS', NULL, 0), (5, 2, '3104', 'OUTRA', NULL, 0), (6, 1, '3105', 'SÓ CONTÁBIL', 1, 0);
INSERT INTO praxo_ger.objeto_custo VALUES ('OC1', 'LOJA CENTRO', 1), ('OC2', 'FÁBRICA', 1), ('OC3', 'DEPÓSITO', 1),
  ('OC4', 'LOJA FECHADA', 0);
INSERT INTO praxo_fis.conta_contabil_objeto_custo VALUES (2, 'OC1'), (2, 'OC2');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) VALUES (2, 'CARTEIRA', 'CA', NULL);
INSERT INTO praxo_fin.banco (codigo_banco, nome, banco_correspondente) VALUES (341, 'ITAÚ', 0);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES (2, 341, '0500', 'PAULISTA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)
VALUES (20, 1, 2, 4455, 'ITAÚ MOVIMENTO'), (21, 1, 2, 4456, 'ITAÚ COBRANÇA');
)SQL";

// The stored rows give each rule a code that breaks it. Account 3100 is the parent of 3101, 3102
// and 3105; 3104 belongs to company 2; 3105 has tipo_empenho_financeiro 0; agent 8 has no link to
// client 1; cost object OC4 ends in 0 where the others end in 1. The tests compare whole lists, so
// a row added here can change what several of them expect.
class EditorSearchTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // db can still be null after the base SetUp, and the rows need a connection.
        if (!db)
            return;
        // The text is decoded as UTF-8 because accented descriptions such as FÁBRICA are compared
        // later. Company 3 comes before its branch row and account 1 before its children, so a row
        // is stored before those that refer to it.
        db->AdminExec(QString::fromUtf8(kCadastros));
    }

    // F3 in the field's edit.
    static void f3(TF_Titulo_Receber_Novo_Detalhe& e, const QString& campo) { TeclaF3(e.Edit(campo)); }
};

// All cases run in one open editor, so each starts from what the earlier ones left. The checks
// after the loop depend on that too: the bank, the account and the currency they look at were
// chosen by cases in the table.
TEST_F(EditorSearchTest, F3InEveryCodeFieldFillsItAndItsDescription) {
    struct Case {
        const char* campo;
        const char* coluna;  // of the search row chosen
        // Holds a number or a text to suit the column searched. It can differ from what the field
        // shows: the account is chosen by ID 21, and the field then shows its number, 4456.
        QVariant valor;
        const char* texto;   // the field shows
        const char* descricao;
        const char* esperada;
    };
    // In this order: the species without a bank frees the bank field, whose bank the
    // account search then lists.
    const Case cases[] = {
        {"CODIGO_EMPRESA_LOCAL", "Código", 3, "3", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "HOLDING S.A."},
        {"CODIGO_ESPECIE", "Código", "DM", "DM", "DESCRICAO_ESPECIE_TITULO", "DUPLICATA MERCANTIL"},
        {"CODIGO_CLIENTE", "Código", 2, "2", "RAZAO_SOCIAL_CLIENTE", "SEGUNDO CLIENTE LTDA"},
        {"CODIGO_CEDENTE", "Código", 2, "2", "RAZAO_SOCIAL_CEDENTE", "SEGUNDO CLIENTE LTDA"},
        {"CODIGO_CLIENTE_EMITENTE", "Código", 2, "2", "EMITENTE", "SEGUNDO CLIENTE LTDA"},
        {"CODIGO_REPRESENTANTE", "Código", 8, "8", "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE DE OUTRO"},
        {"CODIGO_EMPENHO", "Código", "3102", "3102", "DESCRICAO_EMPENHO", "SERVIÇOS"},
        {"ID_ESPECIE_COBRANCA", "Código", 2, "2", "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
        {"CODIGO_BANCO", "Código", 341, "341", "NOME_BANCO", "ITAÚ"},
        {"NUMERO_CONTA", "ID", 21, "4456", "NOME_CONTA_CORRENTE", "ITAÚ COBRANÇA"},
        {"CODIGO_INDICE", "Código", 2, "2", "DESCRICAO_INDICE", "DÓLAR"},  // a foreign currency: its rate shown
        {"CODIGO_EMPRESA", "Código", 1, "1", "RAZAO_SOCIAL_EMPRESA", "MATRIZ LTDA"},
    };
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.campo);
            BuscaVista vista;
            handlers["F_PesquisaGlobal"] = RespondeBusca(QString::fromUtf8(c.coluna), c.valor, &vista);
            // Messages left by an earlier field would otherwise fail the check that this one was
            // accepted silently.
            dialogs->ClearShown();
            f3(e, QLatin1String(c.campo));
            EXPECT_TRUE(vista.aberta);
            EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
            EXPECT_EQ(e.Edit(QLatin1String(c.campo))->text(), QString::fromUtf8(c.texto));
            EXPECT_EQ(e.Edit(QLatin1String(c.descricao))->text(), QString::fromUtf8(c.esperada));
        }
        // The edit shows the account's number, while the title keeps the account's sequential key,
        // here 21 for number 4456.
        EXPECT_EQ(q().FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 21);
        // Currency 2 was chosen one case before the last, so the label must also survive the
        // company search that follows. The text is matched by a fragment, which leaves the rate
        // itself unchecked.
        EXPECT_TRUE(e.Label_CotacaoDia->isVisible());
        EXPECT_TRUE(e.Label_CotacaoDia->text().contains(" - R$ ")) << qPrintable(e.Label_CotacaoDia->text());
        // A cancelled search leaves the field as it was.
        handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("Código"), QVariant());
        // A null value in RespondeBusca stands for cancelling. The "2" expected here was put in by
        // the loop.
        f3(e, QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_CLIENTE"))->text(), "2");
        // The invoice fields share the account field's F3.
        BuscaVista contas;
        // The row is picked by ID, while the fourth argument names the column whose values are
        // collected, so listados holds account numbers.
        handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("ID"), 20, &contas, QStringLiteral("Conta"));
        f3(e, QStringLiteral("NOTA_SAIDA"));
        // Both accounts belong to the agency of bank 341, which the loop chose. The list is not
        // sorted first, so the order of the search counts here.
        EXPECT_EQ(contas.listados, QStringList({"4455", "4456"}));
        EXPECT_EQ(e.Edit(QStringLiteral("NUMERO_CONTA"))->text(), "4455");
    });
}

// Agent 7 is linked to client 1 and agent 8 is not. With the filter at 1 just 7 is offered; at 0
// both are. Choosing 7 works in either pass.
TEST_F(EditorSearchTest, TheAgentSearchOffersTheClientsAgentsWhenTheConfigurationSaysSo) {
    for (int filtra : {0, 1}) {
        SCOPED_TRACE(filtra);
        session.Execute("UPDATE praxo.config_praxo SET filtra_agente_titulo_receber = :f", {{"f", filtra}});
        BuscaVista agentes;
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("Código"), 7, &agentes);
            f3(e, QStringLiteral("CODIGO_REPRESENTANTE"));
            EXPECT_EQ(e.Edit(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"))->text(), "AGENTE DO CLIENTE");
        });
        // Sorting leaves the order of the rows out of the comparison.
        agentes.listados.sort();
        EXPECT_EQ(agentes.listados, filtra == 1 ? QStringList({"7"}) : QStringList({"7", "8"}));
    }
}

// With the setting at 0 the chart of accounts plays no part: 3100 and 3104 are offered, and 3105
// stays out because of its own tipo_empenho_financeiro of 0. At 1 the account behind each code
// decides as well.
TEST_F(EditorSearchTest, UnderTheUnifiedChartTheCommitmentSearchOffersLeafAccountsOfTheCompany) {
    for (int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = :u", {{"u", unificado}});
        BuscaVista codigos;
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            // Code 3103 is in both expected lists, so the same answer serves both passes.
            handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("Código"), "3103", &codigos);
            f3(e, QStringLiteral("CODIGO_EMPENHO"));
            EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_EMPENHO"))->text(), "3103");
            EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_EMPENHO"))->text(), "ALUGUÉIS DA HOLDING");
        });
        // Not the summary account 3100, nor 3104 of another company, nor 3105 kept from the
        // finance side; 3103 is the holding's, of which the company is a branch.
        EXPECT_EQ(codigos.listados, unificado == 1 ? QStringList({"3101", "3102", "3103"})
                                          : QStringList({"3100", "3101", "3102", "3103", "3104"}));
    }
}

// Account 3101 has possui_centro_custo 1 and links to OC1 and OC2, so under the unified chart a
// choice remains to be made until one link is deleted.
TEST_F(EditorSearchTest, TheCostObjectSearchOffersTheAccountsOwnObjectsAfterItsRule) {
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 1");
    session.Execute("UPDATE praxo_fin.parametros SET obrigatorio_objeto_custo = 1");
    BuscaVista objetos;
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        QToolButton* botao = e.Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].button;
        // A failed ASSERT leaves just this lambda; the checks after visit still run.
        ASSERT_TRUE(botao->isVisible());
        ASSERT_TRUE(botao->isEnabled());
        // This field's search answers to a handler name of its own, F_PesquisaGlobal5.
        handlers["F_PesquisaGlobal5"] = RespondeBusca(QStringLiteral("Código"), "OC2", &objetos);
        f3(e, QStringLiteral("CODIGO_OBJETO_CUSTO"));
        EXPECT_TRUE(objetos.aberta);
        EXPECT_EQ(objetos.campoPadrao.toUpper(), QStringLiteral("DESCRIÇÃO"));
        EXPECT_EQ(objetos.operadorPadrao, "Contendo");
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC2");
        EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->text(), QStringLiteral("FÁBRICA"));

        // Once the account has a single cost object, the rule fills it and nothing is asked.
        session.Execute("DELETE FROM praxo_fis.conta_contabil_objeto_custo WHERE codigo_objeto_custo = 'OC2'");
        // The link is deleted while the editor is open, so the click has to read the links again.
        // A separate BuscaVista shows that no search opened: OC1 replaces OC2 through the rule
        // alone.
        BuscaVista outra;
        handlers["F_PesquisaGlobal5"] = RespondeBusca(QStringLiteral("Código"), QVariant(), &outra);
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_FALSE(outra.aberta);
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC1");
        EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->text(), "LOJA CENTRO");
        EXPECT_FALSE(botao->isEnabled());
    });
    objetos.listados.sort();
    EXPECT_EQ(objetos.listados, QStringList({"OC1", "OC2"}));

    // Without the unified chart every active cost object is offered.
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 0");
    // Restores the link deleted above, so that the account has two objects again and the longer
    // list comes from the chart setting.
    session.Execute("INSERT INTO praxo_fis.conta_contabil_objeto_custo VALUES (2, 'OC2')");
    // Clears what the first search recorded, so its values cannot pass for those of the second.
    objetos = {};
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        handlers["F_PesquisaGlobal5"] = RespondeBusca(QStringLiteral("Código"), "OC3", &objetos);
        f3(e, QStringLiteral("CODIGO_OBJETO_CUSTO"));
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC3");
    });
    objetos.listados.sort();
    EXPECT_EQ(objetos.listados, QStringList({"OC1", "OC2", "OC3"}));
}

// Code 3105 is refused under both settings, but with a message about the account under the unified
// chart and about the commitment without it. Code 9999 is in none of the rows stored above.
TEST_F(EditorSearchTest, ARefusedCodeTypedAndLeftShowsItsMessageAndKeepsTheFocus) {
    struct Case {
        int unificado;
        const char* campo;
        const char* texto;
        const char* mensagem;
    };
    const Case cases[] = {
        {1, "CODIGO_EMPENHO", "3100", "Não pode haver lançamentos para conta 3100 porque ela não é do Ultimo Nível"},
        {1, "CODIGO_EMPENHO", "3104", "Conta Contábil Desativada!!"},  // no account in the company
        {1, "CODIGO_EMPENHO", "3105", "Conta Contábil não ativada para Financeiro!!"},
        {0, "CODIGO_EMPENHO", "9999", "Empenho Desativado!!"},
        {0, "CODIGO_EMPENHO", "3105", "Empenho não ativado para Financeiro!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        // The setting is stored before the editor opens, and each case gets an editor of its own,
        // so no refused text carries over.
        session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = :u", {{"u", c.unificado}});
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            dialogs->ClearShown();
            TDBEdit* edit = e.Edit(QLatin1String(c.campo));
            DigitaESai(edit, QString::fromUtf8(c.texto));
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
            // Pending events run before the focus is read, because a field may take the focus back
            // through a queued event.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), edit);
        });
    }
    // An inactive cost object cannot be left in its field either.
    session.Execute("UPDATE praxo_fin.parametros SET obrigatorio_objeto_custo = 1");
    // The last case left plano_contas_unificado at 0, so OC4 is refused for being inactive and not
    // for lacking a link to the account.
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        dialogs->ClearShown();
        DigitaESai(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO")), QStringLiteral("OC4"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Objeto de Custo Desativado!!"));
    });
}

TEST_F(EditorSearchTest, AnAccountNumberTwoAccountsShareAsksWhichOneAndCancellingEmptiesIt) {
    // Accounts 20 and 21 now share the number 4455 within bank 341, so the number alone no longer
    // tells which is meant.
    session.Execute("UPDATE praxo_fin.conta_corrente SET numero_conta = 4455 WHERE sequencial_conta_corrente = 21");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("Código"), 2);
        f3(e, QStringLiteral("ID_ESPECIE_COBRANCA"));  // a species without a bank frees the bank
        DigitaESai(e.Edit(QStringLiteral("CODIGO_BANCO")), QStringLiteral("341"));
        BuscaVista contas;
        // The ID both picks the row and is the column listed, since the account number would be
        // the same in both rows.
        handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("ID"), 21, &contas, QStringLiteral("ID"));
        dialogs->ClearShown();
        DigitaESai(e.Edit(QStringLiteral("NUMERO_CONTA")), QStringLiteral("4455"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta "
                                                "corrente desejada na pesquisa a seguir!"));
        EXPECT_EQ(contas.listados, QStringList({"20", "21"}));
        EXPECT_EQ(q().FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 21);
        EXPECT_EQ(e.Edit(QStringLiteral("NOME_CONTA_CORRENTE"))->text(), QStringLiteral("ITAÚ COBRANÇA"));

        // Typing the same number again raises the question again. Cancelling must not leave
        // account 21 from the first answer in place: the number and its description both end
        // empty.
        handlers["F_PesquisaGlobal"] = RespondeBusca(QStringLiteral("ID"), QVariant());
        DigitaESai(e.Edit(QStringLiteral("NUMERO_CONTA")), QStringLiteral("4455"));
        EXPECT_TRUE(e.Edit(QStringLiteral("NUMERO_CONTA"))->text().isEmpty());
        EXPECT_TRUE(e.Edit(QStringLiteral("NOME_CONTA_CORRENTE"))->text().isEmpty());
    });
}

} // namespace
