// The return-order entry as a clerk uses it: each header field chosen through its search
// button (or F3), the keys of the header and of the unit column, the discounts page, the
// client's credit box and the totals under the items.
#include "ReturnFixture.h"

#include "merchandise_returns/BoundText.h"
#include "merchandise_returns/ItemQuery.h"
#include "merchandise_returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace praxo;

namespace {

class OrderEntryScreenTest : public test::ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped())
            return;
        sql(QStringLiteral(
            "SELECT setval('praxo_ven.sq_pedido', 7000); "
            "INSERT INTO praxo_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco_minimo) VALUES (1, 1, 4), (1, 2, 4); "
            "INSERT INTO praxo_fin.regiao_venda VALUES (2, 'NORTE'); "
            "INSERT INTO praxo_fin.regiao_usuario VALUES (1, 'praxo_app'); "
            "INSERT INTO praxo_fin.regiao_representante VALUES (1, 1); "
            "INSERT INTO praxo_ven.equipe_venda VALUES (1, 77, 'EQUIPE SUL'), (2, 88, 'EQUIPE ALHEIA'); "
            "INSERT INTO praxo_ven.equipe_venda_usuario VALUES (1, 'praxo_app'); "
            "INSERT INTO praxo_ven.equipe_venda_membro VALUES (1, 1); "
            "INSERT INTO praxo_ven.secao_comercial VALUES (5, 'SEÇÃO AÇOUGUE'); "
            "INSERT INTO praxo_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) "
            "VALUES (2, 20, 'TABELA AÇOUGUE', 1); "
            "INSERT INTO praxo_ven.secao_comercial_cliente VALUES (5, 1, 2); "
            "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (2, 'CARTEIRA', 'CA'); "
            "INSERT INTO praxo_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (1, 2); "
            "UPDATE praxo_fin.cliente SET limite_credito = 5000, limite_pedido = 1500 WHERE codigo_cliente = 1"));
        lista.VeveveRadioGroup1.ItemIndex = 1;
        lista.id_devolucao_pedido = 0;
        devolveItem(1, 2, 0);
        devolveItem(2, 3, 0);
        wizard = std::make_unique<TF_DevolucaoMercadoriaAssistente>(session);
        SetModalRunner([this](QDialog& d) {
            d.setResult(QDialog::Rejected);
            auto it = atos.find(d.objectName());
            if (it != atos.end())
                it->second(d);
            return d.result();
        });
    }
    void TearDown() override {
        wizard.reset();
        ReturnFixture::TearDown();
    }

    // The entry on a new order (or on `pedido` to change it); `act` works on the shown
    // window, which "&Sair" then closes unless `act` did.
    void entrada(std::function<void(TF_DevolucaoDigitacaoPedido&)> act, double pedido = 0) {
        atos[QStringLiteral("F_DevolucaoDigitacaoPedido")] = [act](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto& e = dynamic_cast<TF_DevolucaoDigitacaoPedido&>(dialog);
            act(e);
            if (dialog.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        };
        wizard->Registro.Abre(pedido == 0 ? 100 : pedido);
        TF_DevolucaoDigitacaoPedido e(session, wizard.get());
        if (pedido == 0)
            e.NovoRegistro(wizard->Q_Pedido);
        else
            e.AlteraRegistro(wizard->Q_Pedido);
    }
    // The next search answers with the row whose `coluna` is `valor`; records what it offered.
    void escolhe(const QString& coluna, const QVariant& valor) {
        atos[QStringLiteral("F_PesquisaGlobal2")] = [this, coluna, valor](QDialog& d) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(d);
            d.show();
            Query& q = pesquisa.DialogQuery();
            oferecidas.push_back(q.RecordCount());
            ASSERT_TRUE(q.Locate(coluna, valor)) << qPrintable(coluna);
            QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        };
    }
    // A header that passes the order record's checks.
    static void cabecalho(TF_DevolucaoDigitacaoPedido& e) {
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "ID_ESPECIE_COBRANCA",
                              "SEQUENCIAL_REGIAO_VENDA"})
            e.Q_Pedido.FieldByName(QString::fromLatin1(c)).SetValue(1);
        e.Q_Pedido.FieldByName(QStringLiteral("NUMERO_TABELA")).SetValue(10);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).SetValue(30);
        e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")).SetValue(501);
    }
    static QString descricao(TF_DevolucaoDigitacaoPedido& e, const char* coluna) {
        auto* l = e.findChild<TDBText*>(QStringLiteral("DBText_") + QString::fromLatin1(coluna));
        return l ? l->text() : QStringLiteral("<sem rótulo>");
    }
    static QString rotulo(QWidget& w, const char* nome) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("<sem rótulo>");
    }

    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> wizard;
    std::map<QString, std::function<void(QDialog&)>> atos;
    std::vector<int> oferecidas;
};

// Every header field chosen through its button: the code lands in the edit, the exit
// looks up the description beside it, and the search offered only the rows it may.
TEST_F(OrderEntryScreenTest, EachHeaderSearchFillsItsFieldAndDescription) {
    struct Caso {
        const char* botao;
        const char* coluna;
        QVariant valor;
        const char* edit;
        QString texto;
        const char* campoDescricao;
        QString descricaoEsperada;
    };
    const Caso casos[] = {
        {"SpeedButton1", "Código Empresa", 1, "DBEdit2", "1", "RAZAO_SOCIAL", "MATRIZ LTDA"},
        {"SpeedButton2", "Código", 1, "DBEdit7", "1", "REGIAO_VENDA", "SUL"},
        {"b_representante", "Código", 601, "DBEdit1", "601", "NOME_FANTASIA_REPRESENTANTE", "AGENTE UM"},
        {"B_TabelaPreco", "Número", 10, "DBEdit5", "10", "DESCRICAO_TABELA_PRECO", "TABELA SUL"},
        {"b_Cliente", "Código", 501, "DBEdit4", "501", "NOME_FANTASIA_CLIENTE", "CLIENTE UM"},
        {"B_Categoria", "Código", 2, "DBEdit3", "2", "DESCRICAO_CATEGORIA", "BONIFICAÇÃO"},
        {"B_CondicaoPagamento", "Código", 30, "DBEdit6", "30", "DESCRICAO_CONDICAO_PAGAMENTO", "30 DIAS"},
        {"B_EspeciePagamento", "Código", 2, "DBEdit11", "2", "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
        {"b_secao", "Código", 5, "DBEdit9", "5", "DESCRICAO_SECAO_COMERCIAL", "SEÇÃO AÇOUGUE"},
    };
    session.Execute(QStringLiteral("UPDATE praxo_ven.parametros SET filtro_digitacao_pedido = 'R'"));
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.botao);
            escolhe(QString::fromUtf8(c.coluna), c.valor);
            auto* botao = e.findChild<QToolButton*>(QString::fromLatin1(c.botao));
            ASSERT_TRUE(botao);
            ASSERT_TRUE(botao->isEnabled());
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_EQ(e.findChild<QLineEdit*>(QString::fromLatin1(c.edit))->text(), c.texto);
            EXPECT_EQ(descricao(e, c.campoDescricao), c.descricaoEsperada);
        }
        // A client with sections shows their panel, locks the price table of a new order and
        // takes the table agreed for the section chosen.
        EXPECT_FALSE(e.Panel_Secao->isHidden());
        EXPECT_FALSE(e.B_TabelaPreco->isEnabled());
        EXPECT_EQ(e.DBEdit5->text(), QStringLiteral("20"));
        EXPECT_EQ(descricao(e, "DESCRICAO_TABELA_PRECO"), QStringLiteral("TABELA AÇOUGUE"));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(QLatin1Char('|')));
    });
    // Company, both regions (the user sees every region), the region's agent, the agent's
    // table, the agent's client in the region (not client 2), the agent's categories, the
    // conditions of the client's situation, the agent's species, the client's section.
    EXPECT_EQ(oferecidas, (std::vector<int>{1, 2, 1, 1, 1, 2, 1, 2, 1}));
}

// F3 in an edit opens its search; Enter in the species edit adds the returned goods;
// Escape in the client edit goes back to the agent.
TEST_F(OrderEntryScreenTest, HeaderKeys) {
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        escolhe(QStringLiteral("Código"), 501);
        e.DBEdit4->setFocus();
        QTest::keyClick(e.DBEdit4, Qt::Key_F3);
        EXPECT_EQ(oferecidas.size(), 1u);
        e.DBEdit4->setFocus();
        QTest::keyClick(e.DBEdit4, Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), e.DBEdit1);

        cabecalho(e);
        e.DBEdit11->setFocus();
        QTest::keyClick(e.DBEdit11, Qt::Key_Return);
        EXPECT_FALSE(e.b_adiciona->isEnabled());
        EXPECT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
    });
}

// A code its field refuses keeps the focus in the field after the message, whichever way
// the clerk leaves it.
TEST_F(OrderEntryScreenTest, ARefusedCodeKeepsTheFocusInItsField) {
    struct Caso {
        const char* edit;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"DBEdit4", "501", "Esse Cliente não é desse Representante!"},
        {"DBEdit5", "20", "Essa Tabela de Preço não pertence a este Representante!"},
        {"DBEdit6", "999", "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"DBEdit11", "999", "Essa Espécie de Pagamento não é desse Representante!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.edit);
        entrada([&](TF_DevolucaoDigitacaoPedido& e) {
            cabecalho(e);
            e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(99);
            auto* edit = e.findChild<QLineEdit*>(QString::fromLatin1(caso.edit));
            ASSERT_TRUE(edit);
            dialogs->ClearShown();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(caso.texto));
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
            QStringList vistas;
            for (const auto& d : dialogs->Shown())
                vistas << d.text;
            EXPECT_EQ(vistas.join(QLatin1Char('|')).toStdString(), caso.mensagem);
            EXPECT_EQ(QApplication::focusWidget(), edit)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        });
    }
}

// The discounts page shows what the agent may grant, the special discount only when his
// client allows it too, and zeroes a discount it hides.
TEST_F(OrderEntryScreenTest, DiscountsPageFollowsTheAgentAndTheClient) {
    struct Caso {
        int promocional, concedido, especialAgente, especialCliente;
        bool pagina, linhaPromocional, linhaFinanceiro, linhaEspecial;
    };
    const Caso casos[] = {
        {0, 0, 0, 0, false, false, false, false},
        {1, 0, 0, 0, true, true, false, false},
        {0, 1, 1, 0, true, false, true, false},
        {0, 0, 1, 1, true, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.promocional * 1000 + c.concedido * 100 + c.especialAgente * 10 + c.especialCliente);
        session.Execute(QStringLiteral("UPDATE praxo_fin.representante SET desconto_promocional = :p, desconto_concedido = :c, "
                                       "desconto_especial = :e WHERE codigo_representante = 1"),
                        {{QStringLiteral("p"), c.promocional}, {QStringLiteral("c"), c.concedido},
                         {QStringLiteral("e"), c.especialAgente}});
        session.Execute(QStringLiteral("UPDATE praxo_fin.cliente SET permitir_desconto_especial = :e WHERE codigo_cliente = 1"),
                        {{QStringLiteral("e"), c.especialCliente}});
        session.Execute(QStringLiteral("UPDATE praxo_ven.pedido SET desconto_promocional = 3, desconto_duplicata = 2, "
                                       "desconto_especial = 1 WHERE sequencial_pedido = 300"));
        entrada(
            [&](TF_DevolucaoDigitacaoPedido& e) {
                const int pagina = e.PageControl1->indexOf(e.TabDescontos);
                EXPECT_EQ(e.PageControl1->isTabVisible(pagina), c.pagina);
                if (!c.pagina)
                    return;
                EXPECT_EQ(e.edDescontoPromocional->isVisibleTo(e.TabDescontos), c.linhaPromocional);
                EXPECT_EQ(e.edDescontoDuplicata->isVisibleTo(e.TabDescontos), c.linhaFinanceiro);
                EXPECT_EQ(e.edDescontoEspecial->isVisibleTo(e.TabDescontos), c.linhaEspecial);
                EXPECT_EQ(e.edDescontoPromocional->text(), c.linhaPromocional ? QStringLiteral("3,00") : QStringLiteral("0,00"));
                EXPECT_EQ(e.edDescontoEspecial->text(), c.linhaEspecial ? QStringLiteral("1,00") : QStringLiteral("0,00"));
            },
            300);
    }
}

// A new re-invoicing order shows the company and the issue date its row holds as it opens,
// and the order's weight as soon as "&Adiciona Itens" has written the returned goods.
TEST_F(OrderEntryScreenTest, ANewOrderShowsItsDefaultsAndTheWeightOfTheItemsAdded) {
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        ASSERT_EQ(e.Q_Pedido.State(), DatasetState::Insert);
        EXPECT_EQ(e.DBEdit2->text(), e.Q_Pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString());
        EXPECT_FALSE(e.DBEdit2->text().isEmpty());
        EXPECT_TRUE(descricao(e, "DATA_EMISSAO").contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
            << descricao(e, "DATA_EMISSAO").toStdString();
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        ASSERT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
        EXPECT_EQ(rotulo(e, "lblPesoTotalPedido"), QStringLiteral("5,00"));  // 2 KG and 3 KG
    });
}

// The unit column takes only its letters; the item is written with the unit it stands for,
// and the order's total and weight below the grid follow.
TEST_F(OrderEntryScreenTest, UnitKeysAndTotalsUnderTheGrid) {
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        cabecalho(e);
        QTest::mouseClick(e.b_adiciona, Qt::LeftButton);
        ASSERT_EQ(e.Q_Item_Pedido.RecordCount(), 2);
        const int und = e.Q_Item_Pedido.FieldIndex(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
        const int unitario = e.Q_Item_Pedido.FieldIndex(QStringLiteral("VALOR_UNITARIO"));
        const QVariant item = e.Q_Item_Pedido.ValueAt(0, e.Q_Item_Pedido.FieldIndex(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")));
        auto unidadeGravada = [&] {
            return stored(QStringLiteral("SELECT tipo_unidade_medida FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = :i"),
                          {{QStringLiteral("i"), item}}).toString();
        };
        // Prices first (the table's minimum is 4), each written through the item check.
        EXPECT_TRUE(e.Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
        e.Q_Item_Pedido.SetValueAt(0, unitario, 12.5);
        e.Q_Item_Pedido.SetValueAt(1, unitario, 10);
        // Product 1: 2 KG at 12,50; product 2: 3 KG at 10,00.
        EXPECT_EQ(rotulo(e, "lblValorTotalPedido"), QStringLiteral("55,00"));
        EXPECT_EQ(rotulo(e, "lblPesoTotalPedido"), QStringLiteral("5,00"));

        e.DBGrid1->setFocus();
        e.DBGrid1->setCurrentIndex(e.DBGrid1->model()->index(0, und));
        QTest::keyClick(e.DBGrid1, Qt::Key_U);
        EXPECT_EQ(unidadeGravada(), QStringLiteral("U"));
        EXPECT_EQ(e.Q_Item_Pedido.ValueAt(0, und).toString(), QStringLiteral("UN"));
        e.DBGrid1->setCurrentIndex(e.DBGrid1->model()->index(0, und));
        QTest::keyClick(e.DBGrid1, Qt::Key_X);  // no unit: nothing changes
        EXPECT_EQ(unidadeGravada(), QStringLiteral("U"));
        QTest::keyClick(e.DBGrid1, Qt::Key_K);
        EXPECT_EQ(unidadeGravada(), QStringLiteral("P"));
        // Sold by the unit, the weight counts each unit's net weight (2 × 1 kg, then 3 kg).
        EXPECT_EQ(rotulo(e, "lblPesoTotalPedido"), QStringLiteral("5,00"));

        // A title click sorts the items; a second click turns the order round.
        const int descricaoCol = e.Q_Item_Pedido.FieldIndex(QStringLiteral("NOME"));
        e.DBGrid1->horizontalHeader()->sectionClicked(descricaoCol);
        EXPECT_EQ(e.Q_Item_Pedido.ValueAt(0, descricaoCol).toString(), QStringLiteral("LINGUIÇA"));
        e.DBGrid1->horizontalHeader()->sectionClicked(descricaoCol);
        EXPECT_EQ(e.Q_Item_Pedido.ValueAt(0, descricaoCol).toString(), QStringLiteral("SALSICHA"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
}

// The client's credit box: his open titles are his debt; the order is not blocked by it.
TEST_F(OrderEntryScreenTest, CreditBoxShowsTheClientsLimitsAndDebt) {
    entrada(
        [&](TF_DevolucaoDigitacaoPedido& e) {
            EXPECT_EQ(e.gbSituacaoCliente->title(), QStringLiteral("Situação do Cliente"));
            EXPECT_EQ(rotulo(*e.gbSituacaoCliente, "lblSituacaoCliente"), QStringLiteral("NORMAL"));
            EXPECT_EQ(rotulo(*e.gbSituacaoCliente, "lblLimiteCredito"), QStringLiteral("5.000,00"));
            EXPECT_EQ(rotulo(*e.gbSituacaoCliente, "lblLimitePedido"), QStringLiteral("1.500,00"));
            EXPECT_EQ(rotulo(*e.gbSituacaoCliente, "lblDebito"), QStringLiteral("100,00"));
            EXPECT_TRUE(rotulo(e, "lblPedido").contains(QStringLiteral("300")));
        },
        300);
}

// Region, sales team and section exits: a user who may not see every region keeps to his
// own, a team must be one of the user's, and nothing is said when a code is not found.
TEST_F(OrderEntryScreenTest, RegionTeamAndSectionExits) {
    session.Execute(QStringLiteral("UPDATE praxo_rh.funcionario SET visualizar_pedidos = 0"));
    session.Execute(QStringLiteral("UPDATE praxo_ven.parametros SET filtro_digitacao_pedido = 'E'"));
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        EXPECT_FALSE(e.Panel_EquipeVenda->isHidden());
        EXPECT_TRUE(e.Panel_RegiaoVenda->isHidden());
        // Without the right to see every order, the payment condition of an order being
        // inserted stays free; the price table too while the client has none.
        EXPECT_TRUE(e.B_CondicaoPagamento->isEnabled());
e.DBEdit7->setFocus();
        e.DBEdit7->selectAll();
        QTest::keyClick(e.DBEdit7, Qt::Key_Delete);
        QTest::keyClicks(e.DBEdit7, QStringLiteral("2"));
        QTest::keyClick(e.DBEdit7, Qt::Key_Tab);
        EXPECT_EQ(descricao(e, "REGIAO_VENDA"), QString());
e.DBEdit7->setFocus();
        e.DBEdit7->selectAll();
        QTest::keyClick(e.DBEdit7, Qt::Key_Delete);
        QTest::keyClicks(e.DBEdit7, QStringLiteral("1"));
        QTest::keyClick(e.DBEdit7, Qt::Key_Tab);
        EXPECT_EQ(descricao(e, "REGIAO_VENDA"), QStringLiteral("SUL"));

e.dbEquipeVenda->setFocus();
        e.dbEquipeVenda->selectAll();
        QTest::keyClick(e.dbEquipeVenda, Qt::Key_Delete);
        QTest::keyClicks(e.dbEquipeVenda, QStringLiteral("88"));
        QTest::keyClick(e.dbEquipeVenda, Qt::Key_Tab);
        EXPECT_EQ(descricao(e, "DESCRICAO_EQUIPE_VENDA"), QString());
        escolhe(QStringLiteral("Código"), 77);
        QTest::mouseClick(e.b_EquipeVenda, Qt::LeftButton);
        EXPECT_EQ(oferecidas.back(), 1);  // only the user's team
        EXPECT_EQ(descricao(e, "DESCRICAO_EQUIPE_VENDA"), QStringLiteral("EQUIPE SUL"));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join(QLatin1Char('|')));
    });
}

} // namespace

namespace {

// The show steps: the billing columns follow the company's criterion, "&Devolução" is only
// for a history caller, a stored delivery date ticks "Data Entrega" and clearing the box
// clears the date, the notes are the order's own columns, and a representative keying his
// own orders per sales team gets himself on a new order, locked unless he is a supervisor.
TEST_F(OrderEntryScreenTest, TheShowStepsFollowTheCompanyTheOrderAndTheUser) {
    sql(QStringLiteral("UPDATE praxo_ven.parametros SET habilita_criterio_faturamento = 1; "
                       "UPDATE praxo_ven.pedido SET data_entrega = DATE '2026-01-20' WHERE sequencial_pedido = 300"));
    entrada(
        [&](TF_DevolucaoDigitacaoPedido& e) {
            const int faturamento = e.Q_Item_Pedido.FieldIndex(QStringLiteral("QUANTIDADE_FATURAMENTO"));
            ASSERT_GE(faturamento, 0);
            EXPECT_FALSE(e.DBGrid1->isColumnHidden(faturamento));
            EXPECT_TRUE(e.b_devolucao->isHidden());
            EXPECT_TRUE(e.cbDataEntrega->isChecked());
            EXPECT_TRUE(e.dtDataEntrega->isEnabled());
            EXPECT_EQ(e.dtDataEntrega->text(), QStringLiteral("20/01/2026"));
            QTest::mouseClick(e.cbDataEntrega, Qt::LeftButton);
            EXPECT_FALSE(e.dtDataEntrega->isEnabled());
            EXPECT_TRUE(e.Q_Pedido.FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull());
            e.memoObsFaturamento->setFocus();
            QTest::keyClicks(e.memoObsFaturamento, QStringLiteral("entregar pela manha"));
            e.DBEdit2->setFocus();
            EXPECT_EQ(e.Q_Pedido.FieldByName(QStringLiteral("OBSERVACAO_NOTA")).AsString(), QStringLiteral("entregar pela manha"));
        },
        300);

    sql(QStringLiteral("UPDATE praxo_ven.parametros SET habilita_criterio_faturamento = 0, filtro_digitacao_pedido = 'E'; "
                       "UPDATE praxo_rh.funcionario SET id_entidade = 2; "
                       "UPDATE praxo_fin.representante SET tipo_agente = 'V' WHERE codigo_representante = 1"));
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        const int faturamento = e.Q_Item_Pedido.FieldIndex(QStringLiteral("QUANTIDADE_FATURAMENTO"));
        EXPECT_TRUE(faturamento < 0 || e.DBGrid1->isColumnHidden(faturamento));
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("601"));
        EXPECT_EQ(descricao(e, "NOME_FANTASIA_REPRESENTANTE"), QStringLiteral("AGENTE UM"));
        EXPECT_TRUE(e.DBEdit1->isReadOnly());
        EXPECT_FALSE(e.b_representante->isEnabled());
    });
    sql(QStringLiteral("UPDATE praxo_fin.representante SET tipo_agente = 'S' WHERE codigo_representante = 1"));
    entrada([&](TF_DevolucaoDigitacaoPedido& e) {
        EXPECT_EQ(e.DBEdit1->text(), QStringLiteral("601"));
        EXPECT_FALSE(e.DBEdit1->isReadOnly());
        EXPECT_TRUE(e.b_representante->isEnabled());
    });
}

} // namespace
