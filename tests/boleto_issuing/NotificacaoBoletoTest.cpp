// The e-mail notice of an issued boleto: written into the notification tables with the
// customer's financial addresses, the company's automatic text and the boleto attached;
// nothing when the company does not send boleto e-mails.
#include "EmissaoFixture.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "platform/Errors.h"

#include <QFileInfo>

namespace praxo::test {
namespace {

using boleto::TF_eDocImpressaoBoleto;

// Adds to the issuing data what a notice needs: a notification process with its sender, an
// automatic text with placeholders, the company's switch turned on, and an entity with e-mail
// addresses tied to customer 1 alone.
class NotificacaoTest : public EmissaoTest {
protected:
    void SetUp() override {
        EmissaoTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be asked for here
        // before Exec goes to the database.
        if (IsSkipped()) return;
        // The CO address sits between the FI ones on purpose: a notice that ignored the address
        // type would show vendas@ among its recipients.
        Exec(QStringLiteral(R"SQL(
INSERT INTO praxo.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
  VALUES (1, 'BOLETOS', 'financeiro@modelo.com.br');
INSERT INTO praxo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
  VALUES (1, 1, 'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue <LISTA_ANEXO> com vencimento <TITULO_DATA_VENCIMENTO>.');
UPDATE praxo_fin.parametros SET enviar_email_boleto = 1, id_auto_texto = 1 WHERE codigo_empresa = 1;
INSERT INTO praxo_ven.entidade (id_entidade, nome) VALUES (1, 'COMERCIAL PAGADORA LTDA');
INSERT INTO praxo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
  (1, 1, 'FI', 'contas@pagadora.com.br'), (2, 1, 'CO', 'vendas@pagadora.com.br'), (3, 1, 'FI', 'tesouraria@pagadora.com.br'),
  (4, 1, 'FI', 'diretoria@pagadora.com.br');
UPDATE praxo_fin.cliente SET id_entidade = 1 WHERE codigo_cliente = 1;
)SQL"));
    }
};

// Issuing title 101 has to leave one notice behind without a separate call. GerarBoleto is
// asserted because the next step reads the first entry of Emitidos.
TEST_F(NotificacaoTest, IssuedBoletoIsQueuedWithItsFileForTheFinancialAddresses) {
    TF_eDocImpressaoBoleto form(*session);
    Titulos({101});
    ASSERT_TRUE(form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), false, true, false));
    const QString arquivo = QFileInfo(form.Emitidos.front().arquivo).fileName();
    // The columns are joined in a single string, and in SQL a null in any of them makes the whole
    // result null, so a missing value fails the comparison too. The three FI addresses come in key
    // order with semicolons, the placeholders are filled in, and table name plus key 101 lead back
    // to the title.
    EXPECT_EQ(Value(QStringLiteral("SELECT destinatario || '|' || remetente || '|' || assunto || '|' || mensagem || '|' || tabela"
                                   "  || '|' || chave FROM praxo.notificacao"))
                  .toString(),
              QStringLiteral("contas@pagadora.com.br;tesouraria@pagadora.com.br;diretoria@pagadora.com.br|financeiro@modelo.com.br"
                             "|Boleto INDÚSTRIA MODELO LTDA|Prezado COMERCIAL PAGADORA LTDA, segue ") +
                  arquivo + QStringLiteral(" com vencimento 15/01/2027.|PRAXO_FIN.TITULO_RECEBER|101"));
    // The attachment carries the same bare file name that replaced the attachment list in the
    // message, without its folder.
    EXPECT_EQ(Value(QStringLiteral("SELECT nome_arquivo FROM praxo.notificacao_anexo")).toString(), arquivo);
}

// Each condition is tried alone: first the caller doesn't ask while the company's switch is on,
// then the caller asks with the switch off. Both calls return true, since having nothing to send
// is no failure.
TEST_F(NotificacaoTest, NothingIsWrittenWhenNotAskedOrTheCompanyDoesNotSend) {
    TF_eDocImpressaoBoleto form(*session);
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(101, false));
    // The switch changes after the form was built and used, so the second call has to go by the
    // current value of the parameter.
    Exec(QStringLiteral("UPDATE praxo_fin.parametros SET enviar_email_boleto = 0"));
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(101, true));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo.notificacao")).toInt(), 0);
}

// No boleto is issued first, so the notice for 101 is written with zero attachment rows. The count
// stays at 1 after title 102, which shows that the second call added nothing.
TEST_F(NotificacaoTest, WithoutStoredBoletoTheNoticeHasNoAttachment) {
    TF_eDocImpressaoBoleto form(*session);
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(101, true));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo.notificacao")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo.notificacao_anexo")).toInt(), 0);
    // The customer without an entity has no address: nothing is written, and that is no failure.
    EXPECT_TRUE(form.GerarNotificacaoEnvioBoleto(102, true));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo.notificacao")).toInt(), 1);
}

} // namespace
} // namespace praxo::test
