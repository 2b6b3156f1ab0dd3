// The homologation's test titles: due dates a month ahead and ten days apart, amounts
// between the fine and 50, fine and interest by the calculation methods, the installment
// series, and their creation (with instruction, "nosso número" and the open homologation
// record) in one transaction through the editor's button.
#include "ParametrosFixture.h"

#include "collection/parameters/TitulosHomologacao.h"

#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// The rules for dates, amounts, fine and interest are checked as plain functions, then the
// editor's button is pressed and the rows it leaves are read back. The first due date is 31 days
// on, 1 March to 1 April here, and the others follow at ten-day steps; the time of day has no
// effect. The button test sees the same spacing as 31, 41 and 51 days from the current date.
TEST(TestTitleRules, DueDatesStartAMonthAheadTenDaysApart) {
    const QList<QDate> datas = parametros::VencimentosHomologacao(QDateTime(QDate(2026, 3, 1), QTime(15, 30)), 3);
    EXPECT_EQ(datas, (QList<QDate>{QDate(2026, 4, 1), QDate(2026, 4, 11), QDate(2026, 4, 21)}));
}

// The range runs from the smaller of the fine and 50 to one below the larger, with the fine cut to
// a whole number: 2.9 gives 2 to 49, and 80 gives 50 to 79. A fine of exactly 50 would give 50 to
// 49, so the upper end is raised to 50.
TEST(TestTitleRules, AmountsRunBetweenTheFineAndFifty) {
    const struct {
        double multa;
        int lo, hi;
    } casos[] = {{2, 2, 49}, {0, 0, 49}, {80, 50, 79}, {50, 50, 50}, {2.9, 2, 49}};
    for (const auto& c : casos)
        EXPECT_EQ(parametros::FaixaValorHomologacao(c.multa), std::make_pair(c.lo, c.hi)) << c.multa;
}

TEST(TestTitleRules, MethodCTurnsTheFineIntoAnAmountAndKeepsTheInterestAPercentage) {
    // Under METODO_C a 2 percent fine on 40 becomes 40 * 2 / 100 = 0.8; with no method it stays 2.
    // Interest goes the other way: 1 stays 1 under the method and becomes 0.4 without it.
    EXPECT_DOUBLE_EQ(parametros::MultaHomologacao(2, 40, QStringLiteral("METODO_C")), 0.8);
    EXPECT_DOUBLE_EQ(parametros::MultaHomologacao(2, 40, QString()), 2);
    EXPECT_DOUBLE_EQ(parametros::MultaHomologacao(-1, 40, QStringLiteral("METODO_C")), 0);
    EXPECT_DOUBLE_EQ(parametros::MoraHomologacao(1, 40, QStringLiteral("metodo_c")), 1);
    EXPECT_DOUBLE_EQ(parametros::MoraHomologacao(1, 40, QString()), 0.4);
}

class TestTitlesTest : public ParametrosFixture {};

TEST_F(TestTitlesTest, TheButtonWantsTheDefaultsAndAFolderThenMakesTheTitles) {
    saveNewRow();
    // Both fines are set to 2 so that the amounts must fall between 2 and 49, as the query below
    // checks. The number of titles is left out on purpose, to provoke the first message.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE TESTE'); "
        "UPDATE praxo_fin.parametros_cobranca SET multa = 2; UPDATE praxo_fin.especie_cobranca SET multa = 2; "
        "UPDATE praxo_fin.parametros SET n_prefixo_homolog = 'HML', codigo_cliente_homolog = 1, codigo_agente_homolog = 1, "
        "codigo_moeda_homolog = 1, conta_contabil_homolog = '8401'"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    // Declared outside the callback because the directory is deleted with this object, and the
    // editor saves into it.
    QTemporaryDir pasta;
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
        ASSERT_TRUE(e.B_GerarBoletos->isEnabled());
        QTest::mouseClick(e.B_GerarBoletos, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."));
        // The quantity is changed while the editor stays open, and the next click gets past that
        // check, so the button reads the setting afresh each time. The folder is checked only
        // after the quantity.
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros SET qt_titulos_homolog = 3"));
        QTest::mouseClick(e.B_GerarBoletos, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Caminho para salvar boletos vazio ou não existente. Por Favor, Verifique."));
        // The folder typed in, as the clerk may do beside the folder button.
        test::MakeActive(e);
        // The field is left with Tab so that the editor handles the entry as it would a clerk's
        // typing.
        test::TypeTextAndLeaveWithTab(e.EDT_SalvarBoletosEm, pasta.path());
        QTest::mouseClick(e.B_GerarBoletos, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Boletos salvos em: ") + pasta.path());
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // Each title becomes number:days:amount in range:bank number present, as in
    // HML-01:31:true:true. Ordering by number keeps the joined text stable.
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(numero_titulo || ':' || (data_vencimento - current_date) || ':' || "
                                    "(valor BETWEEN 2 AND 49) || ':' || (nosso_numero_bcocorrespondente IS NOT NULL OR "
                                    "numero_titulo_banco IS NOT NULL), ' ' ORDER BY numero_titulo) FROM praxo_fin.titulo_receber "
                                    "WHERE homologacao = 1"))
                  .toString(),
              QStringLiteral("HML-01:31:true:true HML-02:41:true:true HML-03:51:true:true"));
    // Three titles with one instruction of code 1 each make three joined rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo i JOIN praxo_fin.titulo_receber t USING "
                                   "(sequencial_titulo_receber) WHERE t.homologacao = 1 AND i.codigo_instrucao_cobranca = 1")),
              3);
    EXPECT_EQ(stored(QStringLiteral("SELECT homologado FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = 10")).toString(),
              QStringLiteral("0"));
    // HML-01 to HML-03 now exist, so the series continues at 4.
    EXPECT_EQ(parametros::ProximaParcelaHomologacao(session), 4);
}

} // namespace
