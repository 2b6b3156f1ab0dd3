// Step 1 against the loopback stand-in of the boleto web service: a first synchronisation
// registers the account and the agreement (two POSTs, the agreement naming the account's
// new identifier), after which the button is greyed; a refused agreement keeps the account's
// identifier and leaves step 1 open, and a second synchronisation then updates the account
// and registers the agreement.
#include "ParametrosFixture.h"

#include "forms/base/FormErrors.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/Settings.h"
#include "support/TypeAndLeave.h"

#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

class SyncTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before the database is used.
        if (IsSkipped())
            return;
        // These two values must equal the WS_CNPJ_SH and WS_TOKEN_SH overrides below; change them
        // together.
        standin = std::make_unique<standin::PlugBoletoStandIn>("12345678000195", "0123456789abcdef0123456789abcdef");
        standin->Inicia();
        OverrideSetting(QStringLiteral("WS_URL"), QString::fromStdString(standin->Endereco()));
        OverrideSetting(QStringLiteral("WS_CNPJ_SH"), QStringLiteral("12345678000195"));
        OverrideSetting(QStringLiteral("WS_TOKEN_SH"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        // The apostrophe is deliberate input: the first test expects the agreement to be sent as
        // "COBRANÇA DAGUA", without it.
        saveNewRow(QStringLiteral("COBRANÇA D'AGUA"));
        // Account 10 and the parameter row get the same remittance type, collection type and
        // beneficiary code. The code 777 is what the first test later finds in
        // ContaCodigoBeneficiario.
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET tipo_remessa = 'PM', tipo_cobranca_conta = 'P'; UPDATE praxo_fin.conta_corrente "
                                     "SET tipo_remessa = 'PM', tipo_cobranca = 'P', codigo_cedente = '777' WHERE sequencial_conta_corrente = 10; "
                                     "UPDATE praxo_fin.parametros_cobranca SET codigo_cedente = '777'"));
        lista->Reabre();
        lista->Q_ParametrosCobranca.First();
    }
    void TearDown() override {
        if (standin)
            standin->Para();
        ParametrosFixture::TearDown();
    }
    // "Sincronizar" pressed on the homologation page, where `depois` then reads the editor.
    void sync(std::function<void(TF_ParametrosCobrancaDetalhe&)> depois = {}) {
        // The callback is handed over before the click on B_Altera that opens the editor. The
        // checks that follow a sync() call rely on it having run by the time that click returns.
        onEditor([depois](TF_ParametrosCobrancaDetalhe& e) {
            e.show();
            // isVisible() is true only when every ancestor is shown as well, so the editor is
            // shown and the button's tab page brought forward before the check.
            BringPageForward(e, e.B_Sync);
            ASSERT_TRUE(e.B_Sync->isVisible());
            EXPECT_TRUE(e.B_Sync->isEnabled());
            QTest::mouseClick(e.B_Sync, Qt::LeftButton);
            // FBadSync belongs to the editor, so it is read here, after the synchronisation and
            // before B_Sair closes the form.
            if (depois)
                depois(e);
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    }
    std::unique_ptr<standin::PlugBoletoStandIn> standin;
};

TEST_F(SyncTest, AFirstSynchronisationRegistersThenTheButtonIsGreyedAndSendsNothing) {
    sync([](TF_ParametrosCobrancaDetalhe& e) { EXPECT_FALSE(e.FBadSync); });
    // The path is matched whole, not as a prefix: the agreement's POST goes to a longer path under
    // this one, yet a single request is expected here.
    const auto posts = standin->Requisicoes("POST", "/api/v1/cedentes/contas");
    ASSERT_EQ(posts.size(), 1u);
    // The whole body is compared as text, so field order and the quoting of numbers count: a
    // reordered or unquoted field fails the test.
    EXPECT_EQ(posts[0].corpo, R"({"ContaCodigoBanco":"237","ContaNumero":"4444","ContaAgencia":"0123","ContaNumeroDV":"0",)"
                              R"("ContaTipo":"CORRENTE","ContaCodigoBeneficiario":"777","ContaCodigoEmpresa":"1"})");
    const auto convenios = standin->Requisicoes("POST", "/api/v1/cedentes/contas/convenios");
    ASSERT_EQ(convenios.size(), 1u);
    const QString idConta =
        stored(QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toString();
    ASSERT_FALSE(idConta.isEmpty());
    EXPECT_NE(convenios[0].corpo.find("\"ConvenioDescricao\":\"COBRANÇA DAGUA\""), std::string::npos) << convenios[0].corpo;
    // The account identifier is sent as a bare number and as the last field of its object, hence
    // the closing brace in the searched text. It must equal the value stored in conta_corrente,
    // which shows that the account was registered first.
    EXPECT_NE(convenios[0].corpo.find("\"Conta\":" + idConta.toStdString() + "}"), std::string::npos) << convenios[0].corpo;
    EXPECT_FALSE(stored(QStringLiteral("SELECT id_convenio_plugboleto FROM praxo_fin.especie_cobranca")).toString().isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Dados Sincronizados com Sucesso!"));
    // Three facts are checked in one string: step 1 is set, the user is recorded, and the file
    // name ends in the row's own number. A NULL in any of them makes the whole concatenation NULL,
    // which cannot equal the expected text.
    EXPECT_EQ(stored(QStringLiteral("SELECT passo1 || '/' || usuario_sincronizacao || '/' || (nome_arquivo_sync = "
                                    "'arq_json_sincronizacao.txt_' || sequencial_parametro_cobranca) FROM "
                                    "praxo_fin.parametros_cobranca")).toString(),
              QStringLiteral("1/praxo_app/true"));

    // Step 1 done: the button is greyed, as the button that would undo the step, and a click
    // on it sends nothing.
    const std::size_t enviadas = standin->Requisicoes().size();
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        e.show();
        // sync() is not reused because it expects the button to be enabled.
        BringPageForward(e, e.B_Sync);
        EXPECT_FALSE(e.B_Sync->isEnabled());
        EXPECT_FALSE(e.B_P1->isEnabled());
        QTest::mouseClick(e.B_Sync, Qt::LeftButton);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // The unfiltered total is compared with the one taken before the click, so a request of any
    // method or path would show up.
    EXPECT_EQ(standin->Requisicoes().size(), enviadas);
    EXPECT_EQ(stored(QStringLiteral("SELECT passo1 FROM praxo_fin.parametros_cobranca")).toInt(), 1);
}

TEST_F(SyncTest, ARefusedAgreementKeepsStepOneOpenAndASecondSynchronisationUpdatesTheAccount) {
    // The refusal is used up by the first agreement request; the second synchronisation posts to
    // the same path and succeeds.
    standin->Forca("POST", "/api/v1/cedentes/contas/convenios", 1, {400, R"({"_status":"erro","_mensagem":"carteira"})"});
    sync([](TF_ParametrosCobrancaDetalhe& e) { EXPECT_TRUE(e.FBadSync); });
    // The expected text stops partway through the service's JSON, so the message is matched by its
    // beginning and not in full.
    EXPECT_EQ(timesShown(QStringLiteral("Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:{\"_status\":\"erro\"")), 1);
    // The account was accepted before the agreement was refused. Its identifier must survive,
    // since the next synchronisation uses it to choose an update over a second registration.
    EXPECT_FALSE(stored(QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10"))
                     .toString()
                     .isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT passo1 FROM praxo_fin.parametros_cobranca")).toInt(), 0);

    // With step 1 open the clerk synchronises again: the account registered before is
    // updated, the agreement registered now, and the step is done.
    const QString idConta =
        stored(QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toString();
    sync([](TF_ParametrosCobrancaDetalhe& e) { EXPECT_FALSE(e.FBadSync); });
    EXPECT_EQ(standin->Requisicoes("POST", "/api/v1/cedentes/contas").size(), 1u);
    EXPECT_EQ(standin->Requisicoes("PUT", "/api/v1/cedentes/contas/" + idConta.toStdString()).size(), 1u);
    EXPECT_EQ(standin->Requisicoes("POST", "/api/v1/cedentes/contas/convenios").size(), 2u);
    EXPECT_EQ(lastMessage(), QStringLiteral("Dados Sincronizados com Sucesso!"));
    EXPECT_EQ(stored(QStringLiteral("SELECT passo1 FROM praxo_fin.parametros_cobranca")).toInt(), 1);
}

} // namespace
