// The title editor's code fields as a clerk fills them: F3 in the field opens its search,
// the chosen row fills the field and its description; the agents, commitments and cost
// objects offered follow the row and the configuration; a refused value typed and left
// with Tab shows its message and keeps the focus.
#include "PagesFixture.h"

#include "forms/base/DataControls.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include "database/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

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

class EditorSearchTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        if (!db)
            return;
        db->AdminExec(QString::fromUtf8(kCadastros));
    }

    // The next search shown (by its window's name) lists the column `listada` of its rows
    // into `listados` and chooses the row whose `coluna` holds `valor` (cancels without one).
    void responde(const QString& janela, const QString& coluna, const QVariant& valor, QStringList* listados = nullptr,
                  const QString& listada = QStringLiteral("Código")) {
        handlers[janela] = [=, this](QDialog& d) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(d);
            Query& q = pesquisa.DialogQuery();
            aberta = janela;
            colunaPadrao = pesquisa.ComboBox1->currentText();
            operadorPadrao = pesquisa.ComboBox2->currentText();
            if (listados)
                for (q.First(); !q.Eof(); q.Next())
                    *listados << q.FieldByName(listada).AsString();
            if (valor.isNull() || !q.Locate(coluna, valor)) {
                pesquisa.B_Cancela->click();
                return;
            }
            pesquisa.B_OK->click();
        };
    }
    // F3 in the field's edit.
    static void f3(TF_Titulo_Receber_Novo_Detalhe& e, const QString& campo) {
        QLineEdit* edit = e.Edit(campo);
        ASSERT_NE(edit, nullptr) << qPrintable(campo);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
    }
    // Types `texto` over the field's text and leaves it with Tab (the window active again
    // after a search).
    static void digita(QLineEdit* edit, const QString& texto) {
        edit->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    QString aberta, colunaPadrao, operadorPadrao;
};

TEST_F(EditorSearchTest, F3InEveryCodeFieldFillsItAndItsDescription) {
    struct Case {
        const char* campo;
        const char* coluna;  // of the search row chosen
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
        {"CODIGO_INDICE", "Código", 2, "2", "DESCRICAO_INDICE", "DÓLAR"},
        {"CODIGO_EMPRESA", "Código", 1, "1", "RAZAO_SOCIAL_EMPRESA", "MATRIZ LTDA"},
    };
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.campo);
            aberta.clear();
            responde(QStringLiteral("F_PesquisaGlobal"), QString::fromUtf8(c.coluna), c.valor);
            f3(e, QLatin1String(c.campo));
            EXPECT_EQ(aberta, "F_PesquisaGlobal") << qPrintable(lastMessage());
            EXPECT_EQ(e.Edit(QLatin1String(c.campo))->text(), QString::fromUtf8(c.texto));
            EXPECT_EQ(e.Edit(QLatin1String(c.descricao))->text(), QString::fromUtf8(c.esperada));
        }
        EXPECT_EQ(q().FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 21);
        // A cancelled search leaves the field as it was.
        responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Código"), QVariant());
        f3(e, QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_CLIENTE"))->text(), "2");
        // The invoice fields share the account field's F3.
        aberta.clear();
        QStringList contas;
        responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("ID"), 20, &contas, QStringLiteral("Conta"));
        f3(e, QStringLiteral("NOTA_SAIDA"));
        EXPECT_EQ(contas, QStringList({"4455", "4456"}));
        EXPECT_EQ(e.Edit(QStringLiteral("NUMERO_CONTA"))->text(), "4455");
    });
}

TEST_F(EditorSearchTest, TheAgentSearchOffersTheClientsAgentsWhenTheConfigurationSaysSo) {
    for (int filtra : {0, 1}) {
        SCOPED_TRACE(filtra);
        session.Execute("UPDATE praxo.config_praxo SET filtra_agente_titulo_receber = :f", {{"f", filtra}});
        QStringList agentes;
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Código"), 7, &agentes);
            f3(e, QStringLiteral("CODIGO_REPRESENTANTE"));
            EXPECT_EQ(e.Edit(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"))->text(), "AGENTE DO CLIENTE");
        });
        agentes.sort();
        EXPECT_EQ(agentes, filtra == 1 ? QStringList({"7"}) : QStringList({"7", "8"}));
    }
}

TEST_F(EditorSearchTest, UnderTheUnifiedChartTheCommitmentSearchOffersLeafAccountsOfTheCompany) {
    for (int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = :u", {{"u", unificado}});
        QStringList codigos;
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Código"), "3103", &codigos);
            f3(e, QStringLiteral("CODIGO_EMPENHO"));
            EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_EMPENHO"))->text(), "3103");
            EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_EMPENHO"))->text(), "ALUGUÉIS DA HOLDING");
        });
        // Not the summary account 3100, nor 3104 of another company, nor 3105 kept from the
        // finance side; 3103 is the holding's, of which the company is a branch.
        EXPECT_EQ(codigos, unificado == 1 ? QStringList({"3101", "3102", "3103"})
                                          : QStringList({"3100", "3101", "3102", "3103", "3104"}));
    }
}

TEST_F(EditorSearchTest, TheCostObjectSearchOffersTheAccountsOwnObjectsAfterItsRule) {
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 1");
    session.Execute("UPDATE praxo_fin.parametros SET obrigatorio_objeto_custo = 1");
    QStringList objetos;
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        QToolButton* botao = e.Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].button;
        ASSERT_TRUE(botao->isVisible());
        ASSERT_TRUE(botao->isEnabled());
        responde(QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("Código"), "OC2", &objetos);
        f3(e, QStringLiteral("CODIGO_OBJETO_CUSTO"));
        EXPECT_EQ(aberta, "F_PesquisaGlobal5");
        EXPECT_EQ(colunaPadrao.toUpper(), QStringLiteral("DESCRIÇÃO"));
        EXPECT_EQ(operadorPadrao, "Contendo");
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC2");
        EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->text(), QStringLiteral("FÁBRICA"));

        // Once the account has a single cost object, the rule fills it and nothing is asked.
        session.Execute("DELETE FROM praxo_fis.conta_contabil_objeto_custo WHERE codigo_objeto_custo = 'OC2'");
        aberta.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_TRUE(aberta.isEmpty());
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC1");
        EXPECT_EQ(e.Edit(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->text(), "LOJA CENTRO");
        EXPECT_FALSE(botao->isEnabled());
    });
    objetos.sort();
    EXPECT_EQ(objetos, QStringList({"OC1", "OC2"}));

    // Without the unified chart every active cost object is offered.
    session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = 0");
    session.Execute("INSERT INTO praxo_fis.conta_contabil_objeto_custo VALUES (2, 'OC2')");
    objetos.clear();
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        responde(QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("Código"), "OC3", &objetos);
        f3(e, QStringLiteral("CODIGO_OBJETO_CUSTO"));
        EXPECT_EQ(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO"))->text(), "OC3");
    });
    objetos.sort();
    EXPECT_EQ(objetos, QStringList({"OC1", "OC2", "OC3"}));
}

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
        session.Execute("UPDATE praxo.config_praxo SET plano_contas_unificado = :u", {{"u", c.unificado}});
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            dialogs->ClearShown();
            TDBEdit* edit = e.Edit(QLatin1String(c.campo));
            digita(edit, QString::fromUtf8(c.texto));
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), edit);
        });
    }
    // An inactive cost object cannot be left in its field either.
    session.Execute("UPDATE praxo_fin.parametros SET obrigatorio_objeto_custo = 1");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        dialogs->ClearShown();
        digita(e.Edit(QStringLiteral("CODIGO_OBJETO_CUSTO")), QStringLiteral("OC4"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Objeto de Custo Desativado!!"));
    });
}

TEST_F(EditorSearchTest, AnAccountNumberTwoAccountsShareAsksWhichOneAndCancellingEmptiesIt) {
    session.Execute("UPDATE praxo_fin.conta_corrente SET numero_conta = 4455 WHERE sequencial_conta_corrente = 21");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("Código"), 2);
        f3(e, QStringLiteral("ID_ESPECIE_COBRANCA"));  // a species without a bank frees the bank
        digita(e.Edit(QStringLiteral("CODIGO_BANCO")), QStringLiteral("341"));
        QStringList contas;
        responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("ID"), 21, &contas, QStringLiteral("ID"));
        dialogs->ClearShown();
        digita(e.Edit(QStringLiteral("NUMERO_CONTA")), QStringLiteral("4455"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta "
                                                "corrente desejada na pesquisa a seguir!"));
        EXPECT_EQ(contas, QStringList({"20", "21"}));
        EXPECT_EQ(q().FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 21);
        EXPECT_EQ(e.Edit(QStringLiteral("NOME_CONTA_CORRENTE"))->text(), QStringLiteral("ITAÚ COBRANÇA"));

        responde(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("ID"), QVariant());
        digita(e.Edit(QStringLiteral("NUMERO_CONTA")), QStringLiteral("4455"));
        EXPECT_TRUE(e.Edit(QStringLiteral("NUMERO_CONTA"))->text().isEmpty());
        EXPECT_TRUE(e.Edit(QStringLiteral("NOME_CONTA_CORRENTE"))->text().isEmpty());
    });
}

} // namespace
