// The title editor's read-only history: the currency summary under the receipts, the
// conversions the title took part in and the commission it passed on.
#include "PagesFixture.h"

#include "database/Query.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace praxo;
using namespace praxo::test;

namespace {

class HistoryPagesTest : public PagesTest {
protected:
    QString celula(TF_Titulo_Receber_Novo_Detalhe& e, const char* coluna) {
        return e.ValoresResumo.value(QLatin1String(coluna))->text();
    }
    // Title 101 converted into a new title 102 of the same value.
    void converte(int estornoComissao) {
        db->AdminExec(QStringLiteral(
                          "INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, gerar_estorno_comissao)"
                          " VALUES (9, 'CONVERSÃO', 'V', 1, %1);"
                          "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                          "  numero_titulo, sequencial_especie_titulo, codigo_cliente, data_emissao, data_vencimento_original,"
                          "  data_vencimento, valor, origem, codigo_empenho, codigo_banco, sequencial_conta_corrente, id_especie_cobranca)"
                          " VALUES (102, 1, 1, 'T-102', 1, 1, current_date, current_date + 40, current_date + 40, 1000, 'O',"
                          "         '3101', 237, 10, 1);"
                          "INSERT INTO praxo_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)"
                          " VALUES (7, current_date, 1);"
                          "INSERT INTO praxo_fin.item_conversao_receber VALUES (1, 7, 101, NULL), (2, 7, NULL, 102);")
                          .arg(estornoComissao));
    }
};

// A title in the national currency shows only the national panel; the liquidated row
// sums receipts of every kind, and the foreign rows follow the configured currencies.
TEST_F(HistoryPagesTest, CurrencySummaryPanelsAndRows) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DÓLAR', 'US$'), (3, 'EURO', 'EUR');"
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data,"
        "  valor_bruto, valor_liquido) VALUES (1, 101, current_date, 300, 300)"));
    const struct {
        const char* configuracao;
        bool linhasEstrangeiras;
        const char* legendaE1;
    } casos[] = {
        {"UPDATE praxo.config_praxo SET moeda_estrangeira1 = NULL, conta_moeda_internacional = 0", false, ""},
        {"UPDATE praxo.config_praxo SET moeda_estrangeira1 = 2, moeda_estrangeira2 = 3, conta_moeda_internacional = 0", true,
         "Liquidado (US$) "},
        // Foreign receipts booked in their own account: only receipt currencies would show.
        {"UPDATE praxo.config_praxo SET moeda_estrangeira1 = 2, conta_moeda_internacional = 1", false, ""},
    };
    for (const auto& c : casos) {
        db->AdminExec(QString::fromLatin1(c.configuracao));
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_HistoricoRecebimento);
            EXPECT_EQ(e.Label_MoedaNacional->text(), "Moeda Nacional (R$) ");
            EXPECT_FALSE(e.Panel_Estrangeira->isVisibleTo(&e));
            EXPECT_EQ(celula(e, "VALOR_LIQUIDO_N"), "300,00");
            EXPECT_EQ(celula(e, "VALOR_CONVERTIDO"), "1.000,00");
            EXPECT_EQ(e.Label_LiquidadoE1->isVisibleTo(&e), c.linhasEstrangeiras) << c.configuracao;
            EXPECT_EQ(e.Label_LiquidadoE2->isVisibleTo(&e), c.linhasEstrangeiras) << c.configuracao;
            if (c.linhasEstrangeiras)
                EXPECT_EQ(e.Label_LiquidadoE1->text(), QString::fromUtf8(c.legendaE1));
        });
    }
    // The same title in dollars: the foreign and exchange panels show, its invoice
    // settlement counts as a dollar receipt, not a national one.
    db->AdminExec(QStringLiteral("UPDATE praxo.config_praxo SET moeda_estrangeira1 = 2, conta_moeda_internacional = 0;"
                                 "INSERT INTO praxo_fin.indice_cotacao VALUES (2, current_date - 10, 5), (2, current_date, 5);"
                                 "UPDATE praxo_fin.titulo_receber SET codigo_indice = 2 WHERE sequencial_titulo_receber = 101"));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet_HistoricoRecebimento);
        EXPECT_TRUE(e.Panel_Estrangeira->isVisibleTo(&e));
        EXPECT_EQ(e.Label_MoedaEstrangeira->text(), "US$");
        EXPECT_EQ(celula(e, "VALOR_LIQUIDO_N"), "0,00");
        EXPECT_EQ(celula(e, "VALOR_LIQUIDO_E1"), "300,00");
        EXPECT_EQ(celula(e, "VALOR_TOTAL_CONVERTIDO"), "1.000,00");
    });
}

// The conversions page lists the origin and destination titles of the conversions the
// title belongs to, from either side, with their totals.
TEST_F(HistoryPagesTest, ConversionPageFromEitherSide) {
    converte(0);
    list->CB_Liquidados->setChecked(true);
    for (int chave : {101, 102}) {
        SCOPED_TRACE(chave);
        visit(chave, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_Conversao);
            ASSERT_EQ(e.Q_Origem->RecordCount(), 1) << chave;
            EXPECT_EQ(e.Q_Origem->FieldByName("Chave").AsInteger(), 101);
            ASSERT_EQ(e.Q_Destino->RecordCount(), 1);
            EXPECT_EQ(e.Q_Destino->FieldByName("Número Título").AsString(), "T-102");
            EXPECT_EQ(e.Label_TotalOrigem->text(), "1.000,00");
            EXPECT_EQ(e.Label_TotalDestino->text(), "1.000,00");
        });
    }
}

// The commission panel shows only when the conversion's settlement kind passes the
// commission on, one line per new title.
TEST_F(HistoryPagesTest, TransferredCommissionPanel) {
    for (int estorno : {2, 0}) {
        db->AdminExec(QStringLiteral("DELETE FROM praxo_fin.item_conversao_receber; DELETE FROM praxo_fin.conversao_titulo_receber;"
                                     "DELETE FROM praxo_fin.recebimento_fatura; DELETE FROM praxo_fin.tipo_baixa;"
                                     "DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 102;"
                                     "UPDATE praxo_fin.titulo_receber SET data_baixa = NULL, valor_recebido = NULL"));
        converte(estorno);
        list->CB_Liquidados->setChecked(true);
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_Comissao);
            auto* painel = e.TabSheet_Comissao->findChild<QGroupBox*>("GroupBox_ComissaoTransferida");
            EXPECT_EQ(painel->isVisibleTo(&e), estorno == 2);
            EXPECT_EQ(e.Panel_ComissaoTransferida->text(), estorno == 2 ? QStringLiteral("T-102, chave 102\r") : QString());
        });
    }
}

} // namespace
