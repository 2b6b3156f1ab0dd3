// The title editor's read-only history: the currency summary under the receipts, the
// conversions the title took part in and the commission it passed on.
#include "support/TypeAndLeave.h"
#include "PagesFixture.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "support/ClickMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QTabWidget>

using namespace praxo;
using namespace praxo::test;

namespace {

// Checks the editor's history pages against rows written straight to the database. Each test
// stores its data and configuration first, then opens the title with visit, brings the page
// forward and compares labels, datasets and tab visibility; a change made between two steps is
// seen by opening the editor again. The helper celula reads one cell of the currency summary, and
// converte builds the conversion that the conversion and commission tests share. Most amounts are
// compared as the clerk sees them, such as "1.000,00".
class HistoryPagesTest : public PagesTest {
protected:
    QString celula(TF_Titulo_Receber_Novo_Detalhe& e, const char* coluna) {
        return e.ValoresResumo.value(QLatin1String(coluna))->text();
    }
    // Title 101 converted into a new title 102 of the same value.
    void converte(int estornoComissao) {
        // Conversion 7 gets two items: one names just the origin title 101, the other just the new
        // title 102. The argument becomes gerar_estorno_comissao of settlement kind 9, on which
        // the commission panel depends. All keys are fixed, so the rows must be deleted before a
        // second call in the same test.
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
    // The settlement of 300 is stored as an invoice receipt, and the liquidated row has to count
    // it although it is not an ordinary receipt.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DÓLAR', 'US$'), (3, 'EURO', 'EUR');"
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data,"
        "  valor_bruto, valor_liquido) VALUES (1, 101, current_date, 300, 300)"));
    // The order matters: the third update does not touch moeda_estrangeira2, which is still 3 from
    // the second. Both foreign rows are therefore hidden there by conta_moeda_internacional alone,
    // although two currencies are configured.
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
            // The page must be the current one before visibility is asked. A tab control hides its
            // other pages, and isVisibleTo is false for anything inside a hidden page, so the
            // checks for a hidden panel would pass for the wrong reason.
            e.PageControl1->setCurrentWidget(e.TabSheet_HistoricoRecebimento);
            EXPECT_EQ(e.Label_MoedaNacional->text(), "Moeda Nacional (R$) ");
            EXPECT_FALSE(e.Panel_Estrangeira->isVisibleTo(&e));
            EXPECT_EQ(celula(e, "VALOR_LIQUIDO_N"), "300,00");
            EXPECT_EQ(celula(e, "VALOR_CONVERTIDO"), "1.000,00");
            EXPECT_EQ(e.Label_LiquidadoE1->isVisibleTo(&e), c.linhasEstrangeiras) << c.configuracao;
            EXPECT_EQ(e.Label_LiquidadoE2->isVisibleTo(&e), c.linhasEstrangeiras) << c.configuracao;
            // The caption is compared just where the row shows; the other cases leave legendaE1
            // empty.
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
        // The same 300 moves from the national column to the first foreign one unchanged: it is
        // taken as dollars already, and the rate of 5 is not applied to it.
        EXPECT_EQ(celula(e, "VALOR_LIQUIDO_N"), "0,00");
        EXPECT_EQ(celula(e, "VALOR_LIQUIDO_E1"), "300,00");
        EXPECT_EQ(celula(e, "VALOR_TOTAL_CONVERTIDO"), "1.000,00");
    });
}

// The conversions page lists the origin and destination titles of the conversions the
// title belongs to, from either side, with their totals.
TEST_F(HistoryPagesTest, ConversionPageFromEitherSide) {
    // The commission setting has no bearing on this page, so 0 will do.
    converte(0);
    // Settled titles are ticked in the list so that title 101 can still be opened if the
    // conversion has settled it.
    EXPECT_TRUE(test::ClickMarkTo(list->CB_Liquidados, true));
    // Title 101 is found through the item with the origin and 102 through the item with the
    // destination. Both lead to conversion 7, so both editors must show the same two lists.
    for (int chave : {101, 102}) {
        SCOPED_TRACE(chave);
        visit(chave, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_Conversao);
            // Stops here when the count is wrong, since the fields read next need a current
            // record.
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
    // The value 2 passes the commission on and 0 does not. Running 2 first means the second pass
    // also shows that nothing of the earlier panel text remains.
    for (int estorno : {2, 0}) {
        // Items go before the conversion and the title they refer to. Title 101 itself is kept, so
        // its settlement columns are cleared to make it open again for the next conversion.
        db->AdminExec(QStringLiteral("DELETE FROM praxo_fin.item_conversao_receber; DELETE FROM praxo_fin.conversao_titulo_receber;"
                                     "DELETE FROM praxo_fin.recebimento_fatura; DELETE FROM praxo_fin.tipo_baixa;"
                                     "DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 102;"
                                     "UPDATE praxo_fin.titulo_receber SET data_baixa = NULL, valor_recebido = NULL"));
        converte(estorno);
        EXPECT_TRUE(test::ClickMarkTo(list->CB_Liquidados, true));
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet_Comissao);
            auto* painel = e.TabSheet_Comissao->findChild<QGroupBox*>("GroupBox_ComissaoTransferida");
            EXPECT_EQ(painel->isVisibleTo(&e), estorno == 2);
            // Each line ends with a carriage return, so even a single title leaves a trailing one.
            // With 0 the text must be empty as well as hidden.
            EXPECT_EQ(e.Panel_ComissaoTransferida->text(), estorno == 2 ? QStringLiteral("T-102, chave 102\r") : QString());
        });
    }
}

// The negotiation page shows only for a title in a bordereau, with the kind of buyer
// ticked and the amounts formatted.
TEST_F(HistoryPagesTest, NegotiationPageOnlyWithABordereau) {
    // A page missing from the control would have index -1, which also counts as not visible, so
    // this check accepts either way of leaving the page out.
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_Negociacao)));
    });
    // The bordereau names factoring company 5 and no bank, which is what ticks RB_Factoring. The
    // portfolio is reached through the title's charge species, hence the update of
    // especie_cobranca. The amounts agree with each other: 1000 less 49.5 is 950.5.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.carteira (codigo_carteira, descricao) VALUES (9, 'DESCONTADA');"
        "UPDATE praxo_fin.especie_cobranca SET codigo_carteira = 9;"
        "INSERT INTO praxo_fin.factoring VALUES (5, 'FOMENTO SUL');"
        "INSERT INTO praxo_fin.bordero (sequencial_bordero, codigo_empresa, codigo_factoring, data, valor_bruto, valor_juros,"
        "  valor_liquido) VALUES (10, 1, 5, current_date, 1000, 49.5, 950.5);"
        "UPDATE praxo_fin.titulo_receber SET sequencial_bordero = 10, retornado_carteira_cobranca = 1"));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_Negociacao)));
        e.PageControl1->setCurrentWidget(e.TabSheet_Negociacao);
        EXPECT_TRUE(e.RB_Factoring->isChecked());
        EXPECT_FALSE(e.RB_Banco->isChecked());
        EXPECT_TRUE(e.CB_RetornadoCarteira->isChecked());
        EXPECT_EQ(e.CamposBordero.value("VALOR_LIQUIDO")->text(), "950,50");
        EXPECT_EQ(e.CamposBordero.value("VALOR_JUROS")->text(), "49,50");
        EXPECT_EQ(e.CamposBordero.value("FACTORING")->text(), "5 FOMENTO SUL");
        EXPECT_EQ(e.CamposBordero.value("CARTEIRA")->text(), "9 DESCONTADA");
        // The update above has no condition and puts every stored title in the bordereau, so a
        // second title in the fixture would change this count.
        EXPECT_EQ(e.CamposBordero.value("QTD_TITULOS")->text(), "1");
    });
}

// Every undone settlement leaves a line in the title's cancellation history.
TEST_F(HistoryPagesTest, UndoneSettlementsAreListed) {
    // The settlement is deleted directly in the database, with no page involved, so the history
    // line does not depend on the editor. Settlement 2 stays and must not be listed.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data,"
        "  valor_bruto, valor_liquido) VALUES (1, 101, DATE '2026-03-02', 300, 298.5), (2, 101, DATE '2026-03-05', 10, 10);"
        "DELETE FROM praxo_fin.recebimento_fatura WHERE sequencial_recebimento_fatura = 1"));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_EQ(e.Q_HistCancelamentoBaixa->RecordCount(), 1);
        EXPECT_EQ(e.Q_HistCancelamentoBaixa->FieldByName("Baixa").AsString(), "02/03/2026");
        // The history keeps the net value, 298.5, and not the gross 300.
        EXPECT_EQ(e.Q_HistCancelamentoBaixa->FieldByName("Valor").AsFloat(), 298.5);
        EXPECT_FALSE(e.Q_HistCancelamentoBaixa->FieldByName("Usuário").AsString().isEmpty());
        // The dataset still has this first column; the grid just does not show it to the clerk.
        EXPECT_TRUE(e.Grid_HistCancelamento->isColumnHidden(0));
    });
}

// The profit-and-loss page follows the configuration; choosing its currency prices the
// open value at the due date's rate.
TEST_F(HistoryPagesTest, ProfitAndLossPricesTheOpenValue) {
    // This visit comes before the setting is turned on and shows the page hidden by default.
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_LucrosPerdas)));
    });
    db->AdminExec(QStringLiteral("UPDATE praxo.config_praxo SET controla_lucro_perda = 1;"
                                 "INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DÓLAR', 'US$');"
                                 "INSERT INTO praxo_fin.indice_cotacao VALUES (2, current_date, 5.25)"));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheet_LucrosPerdas)));
        QComboBox* combo = e.DBLookupCombo_IndiceLucroPerda;
        ASSERT_TRUE(combo->isEnabled());
        const int dolar = combo->findText(QStringLiteral("DÓLAR"));
        // findText gives -1 for a missing entry, and there would then be no text to choose.
        ASSERT_GE(dolar, 0);
        // The entry is reached with the arrow keys, as a clerk would, so the combo's own reaction
        // has to store the currency and price the value.
        test::ChooseWithArrows(combo, combo->itemText(dolar));
        EXPECT_EQ(q().FieldByName("CODIGO_INDICE_LUCRO_PERDA").AsInteger(), 2);
        // The open value of 1000 at the rate of 5.25 gives 5250. Both the rate and the result are
        // exact in binary, so plain equality is enough.
        EXPECT_EQ(q().FieldByName("VALOR_LUCRO_PERDA").AsFloat(), 5250.0);
    });
}

} // namespace
