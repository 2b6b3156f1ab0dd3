// The "Serasa/PEFIN" page: the item's titles and its one boleto, issued through a temporary
// title that is gone afterwards, and refused while the item's batch is open.
#include "PagesFixture.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "platform/Shell.h"

#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Checks the Serasa page against one stored item, number 5, which covers title 101 and belongs to
// batch 77. The setup adds the bank, company and client data that a boleto needs, and leaves the
// batch open. Each test then chooses the state of the batch or of the item, clicks the view button
// in the editor, and compares the count of titles before and after with what was written on the
// item. The temporary directory and the shell are replaced for the length of a test and put back
// afterwards.
class SerasaPageTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // A skip in the base setup returns from that function only. Without this check the lines
        // below would go on to use a database that was never created.
        if (IsSkipped())
            return;
        temporario = std::make_unique<QTemporaryDir>();
        // Kept so that TearDown can put it back; the variable belongs to the whole process and
        // would otherwise reach the tests that follow.
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporario->path().toLocal8Bit());
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        // What the boleto of a Bradesco account needs, and a PEFIN item of title 101.
        db->AdminExec(QStringLiteral(R"SQL(
UPDATE praxo_fis.empresa SET cnpj = '11222333000181', endereco = 'RUA DAS FLORES', numero = '10', bairro = 'CENTRO',
       cidade = 'CAMPINAS', uf = 'SP', cep = '13010000';
UPDATE praxo_fin.banco SET local_pagamento = 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO', tipo_numeracao_boleto = 'C';
UPDATE praxo_fin.agencia SET codigo_agencia = '1234', digito = '0';
UPDATE praxo_fin.conta_corrente SET numero_conta = 55501, digito = '7', codigo_cedente = '0045678', digito_cedente = '9',
       codigo_empresa_banco = '0045678', aceite_cobranca = 'N', numero_boleto = 500, nosso_numero_fim = 99999,
       tipo_remessa = 'SM';
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto) VALUES
  (1, 'SIMPLES', '09', 'DM', 5);
UPDATE praxo_fin.especie_cobranca SET codigo_carteira = 1, multa = 2, percentual_mora_diaria = 0.033;
UPDATE praxo_fin.cliente SET tipo_pessoa = 'J', endereco = 'AVENIDA BRASIL', numero = '200', bairro = 'JARDIM',
       cidade = 'SOROCABA', uf = 'SP', cep = '18035000';
UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = 'A';
INSERT INTO praxo_fin.serasa_pefin (id_serasa_pefin, codigo_empresa, numero_remessa) VALUES (1, 1, 77);
INSERT INTO praxo_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, codigo_empresa, codigo_cliente,
    data_emissao, data_vencimento, data_base, valor_boleto, id_especie_cobranca, sequencial_conta_corrente, numero_titulo)
VALUES (5, 1, 1, 1, current_date, current_date + 10, current_date, 1030.00, 1, 10, 'PEFIN-5');
INSERT INTO praxo_fin.serasa_pefin_item_documento VALUES (5, 101);
)SQL"));
    }
    void TearDown() override {
        // The base goes first, so the windows are gone before the shell backend and the temporary
        // directory setting are taken away.
        PagesTest::TearDown();
        SetShellBackend(nullptr);
        // An unset variable reads as empty, so it is removed again and not left behind as an empty
        // one.
        if (tmpdirAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
    }
    // Counts every title, so a temporary one left behind shows up as a difference from the count
    // taken at the start.
    int titulos() { return stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(); }

    // Removes its directory with the files in it when the test object is destroyed, which comes
    // after TearDown has restored TMPDIR.
    std::unique_ptr<QTemporaryDir> temporario;
    QByteArray tmpdirAnterior;
    std::shared_ptr<RecordingShell> shell;
};

TEST_F(SerasaPageTest, TheItemsBoletoOnlyOnceItsBatchIsClosed) {
    const int antes = titulos();
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet_Serasa);
        ASSERT_EQ(e.Q_OrigemSerasa->RecordCount(), 1);
        // The two totals come from different places: 1.000,00 is the value of title 101, and
        // 1.030,00 is the item's own valor_boleto.
        EXPECT_EQ(e.Label_TotalOrigemSerasa->text(), "1.000,00");
        EXPECT_EQ(e.Label_TotalBoletoSerasa->text(), "1.030,00");
        // The button is open even though the batch is not closed; the refusal comes as a message
        // on the click, and it names the batch by numero_remessa, 77.
        ASSERT_TRUE(e.b_visualiza_serasa->isEnabled());
        QTest::mouseClick(e.b_visualiza_serasa, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Atenção! Não é possivel visualizar o boleto pois a remessa 77 ainda não foi fechada. "
                                 "Por favor, verifique!");
    });
    // The refusal must come before any temporary title or boleto is stored.
    EXPECT_EQ(titulos(), antes);
    EXPECT_TRUE(stored("SELECT boleto_impresso FROM praxo_fin.serasa_pefin_item").isNull());

    // Filling data_fechamento is what closes the batch. The editor is then opened anew for the
    // second attempt.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.serasa_pefin SET data_fechamento = localtimestamp, usuario_fechamento = 'FECHOU'"));
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet_Serasa);
        QTest::mouseClick(e.b_visualiza_serasa, Qt::LeftButton);
    });
    // Kept on the item, not as a title's boleto; the temporary title is gone.
    EXPECT_EQ(stored("SELECT concat_ws('|', length(boleto_impresso) > 0, length(linha_digitavel), nome_arquivo IS NOT NULL,"
                     " local_pagamento, sequencial_titulo_gerado) FROM praxo_fin.serasa_pefin_item").toString(),
              QStringLiteral("t|54|t|PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO"))
        << qPrintable(lastMessage());
    // concat_ws drops nulls, so the four parts expected above, with nothing after the payment
    // place, also show that sequencial_titulo_gerado was emptied again.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber_boleto").toInt(), 0);
    EXPECT_EQ(titulos(), antes);
    EXPECT_FALSE(shell->requests.empty());
}

// A boleto the issuing form refuses leaves no temporary title behind and nothing on the item.
TEST_F(SerasaPageTest, ARefusedBoletoLeavesNoTemporaryTitle) {
    // The batch is closed here, so the open-batch refusal is out of the way. The item is moved to
    // a collection kind of type CA that, unlike kind 1, has no codigo_carteira.
    db->AdminExec(QStringLiteral(
        "UPDATE praxo_fin.serasa_pefin SET data_fechamento = localtimestamp, usuario_fechamento = 'FECHOU';"
        "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) VALUES (2, 'CARTEIRA', 'CA', 237);"
        "UPDATE praxo_fin.serasa_pefin_item SET id_especie_cobranca = 2"));
    const int antes = titulos();
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet_Serasa);
        QTest::mouseClick(e.b_visualiza_serasa, Qt::LeftButton);
    });
    // The result is judged by the stored rows alone, so the wording of the refusal can change
    // without touching this test.
    EXPECT_EQ(titulos(), antes);
    // Both parts are true or false and never null, so concat_ws keeps them both.
    EXPECT_EQ(stored("SELECT concat_ws('|', boleto_impresso IS NULL, sequencial_titulo_gerado IS NULL) "
                     "FROM praxo_fin.serasa_pefin_item").toString(),
              QStringLiteral("t|t"));
}

} // namespace
