// The title's boleto dialog over a Bradesco account the issuing form can render: the
// input checks, the base date of "Valor Atualizado", one boleto for two previews, the
// e-mail button, and the web-service road of a "PA" account with a stand-in service.
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/Query.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "database/Session.h"
#include "platform/DateFormat.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"
#include "support/ClickMark.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

// Drives the title's boleto dialog with real mouse clicks over a temporary database and checks the
// messages, flags and rows that follow. SetUp redirects TMPDIR, installs the scripted dialog and
// recording shell backends and seeds four titles: 101 and 102 on account 10, 103 and 104 on the
// "PA" account 11, whose clicks go to the Servico operations. A test opens the dialog with abre,
// types a reason with justifica, clicks, and reads the outcome through lastMessage, boletos or
// getNovoBoletoGerado. The backends and TMPDIR belong to the whole process, so TearDown puts them
// back.
class BoletoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::EnsureQtApplication();
        temporario = std::make_unique<QTemporaryDir>();
        // The old value is kept before it is overwritten, because the environment outlives the
        // fixture and TearDown has to restore it.
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporario->path().toLocal8Bit());
        dialogs = std::make_shared<ScriptedDialogs>();
        // Questions are answered with yes by default, so a confirmation on the way does not stop a
        // click.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        db = std::make_unique<test::TestDatabase>();
        // Due dates are counted from current_date, so on whatever day the test runs 101 is due in
        // 20 days and 102 is 10 days late. Account 11 starts at numero_boleto 700, which makes 701
        // its next number; 104 already carries 88 and must keep it.
        db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, bairro, cidade, uf, cep)
  VALUES (1, 'INDÚSTRIA MODELO LTDA', '11222333000181', 'RUA DAS FLORES', '10', 'CENTRO', 'CAMPINAS', 'SP', '13010000');
INSERT INTO praxo_fin.banco (codigo_banco, nome, local_pagamento, tipo_numeracao_boleto) VALUES
  (237, 'BANCO BRADESCO S.A.', 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO', 'C');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES (1, 237, '1234', '0');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca, numero_boleto, nosso_numero_fim, tipo_remessa) VALUES
  (10, 1, 1, 55501, '7', 'INDÚSTRIA MODELO LTDA', '0045678', '9', '0045678', 'N', 500, 99999, 'SM'),
  (11, 1, 1, 55502, '5', 'CONTA DO SERVIÇO', '0045679', '1', '0045679', 'N', 700, 99999, 'PA');
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto) VALUES
  (1, 'SIMPLES', '09', 'DM', 5);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira, multa,
    percentual_mora_diaria, impressao_vencimento_fat) VALUES (1, 'BRADESCO', 'CO', 237, 1, 2, 0.033, 'V');
INSERT INTO praxo_fin.parametros (codigo_empresa, enviar_email_boleto) VALUES (1, 1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep) VALUES
  (1, 'COMERCIAL PAGADORA LTDA', 'J', '44555666000172', 'AVENIDA BRASIL', '200', 'JARDIM', 'SOROCABA', 'SP', '18035000');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, situacao_aprovacao, numero_titulo_banco) VALUES
  (101, 1, 1, '101', 1, 1, current_date - 5, current_date + 20, current_date + 20, 1500.00, 2, 0.50, 1, 237, 10, 'A', NULL),
  (102, 1, 1, '102', 1, 1, current_date - 40, current_date - 10, current_date - 10, 800.00, 2, 0.50, 1, 237, 10, 'A', NULL),
  (103, 1, 1, '103', 1, 1, current_date - 5, current_date + 20, current_date + 20, 300.00, 2, 0, 1, 237, 11, 'A', NULL),
  (104, 1, 1, '104', 1, 1, current_date - 5, current_date + 20, current_date + 20, 300.00, 2, 0, 1, 237, 11, 'A', '88');
)SQL"));
        session = std::make_unique<Session>(QStringLiteral("Data_Base"));
        session->Adopt(db->ConnectAsHost(1));
    }
    void TearDown() override {
        // A failed test prints the dialogs it met, since a refusal is often explained there. The
        // pointer is tested because SetUp can end before the dialogs are created.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
        // The session works on a connection taken from db, so it goes before the database does.
        session.reset();
        db.reset();
        SetDialogBackend(nullptr);
        SetShellBackend(nullptr);
        // qgetenv gives an empty array for a variable that was not set, so an empty saved value is
        // put back by unsetting TMPDIR.
        if (tmpdirAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
    }

    // The title is set before show, so what the dialog does on showing already concerns that
    // title. The caller owns the dialog and has to let it go before TearDown resets the session it
    // refers to, which a local variable in the test does.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> abre(double titulo) {
        auto d = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(*session, nullptr, nullptr);
        d->setSequencialTitulo(titulo);
        d->show();
        return d;
    }
    // Counts the boleto rows stored for the title. Zero after a click means that nothing was
    // recorded, whatever the dialog's own flag says.
    int boletos(int titulo) {
        return session->SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1")
                                        .arg(titulo)).toInt();
    }
    // The justification typed by the clerk in the shown dialog.
    static void justifica(TF_Titulo_Receber_Novo_Detalhe_Boleto& d, const char* text) {
        // The dialog is made the active window first, because the text is then entered through the
        // memo as a user would.
        test::MakeActive(d);
        test::TypeOverMemo(d.mmJustificativa, QString::fromUtf8(text));
    }
    // Gives an empty text when no dialog was shown since the last ClearShown, so a comparison
    // fails cleanly instead of reading the back of an empty list.
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }

    std::unique_ptr<QTemporaryDir> temporario;
    QByteArray tmpdirAnterior;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingShell> shell;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Session> session;
};

// Tries both sides of the length limit: nine characters are refused without leaving a row, ten are
// accepted.
TEST_F(BoletoDialogTest, TenCharactersOfJustificationIssueOneBoletoThatASecondPreviewShowsAgain) {
    auto d = abre(101);
    // The base date starts as today although 101 is due in 20 days; the due date comes in when the
    // updated value is chosen, as the next test shows.
    EXPECT_EQ(d->DataBase(), QDate::currentDate());
    justifica(*d, "123456789");
    QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(lastMessage().toStdString(), "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
    EXPECT_EQ(boletos(101), 0);
    EXPECT_FALSE(d->getNovoBoletoGerado());
    justifica(*d, "1234567890");
    QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
    // The remaining checks are about the boleto just issued, so the test stops here when there is
    // none.
    ASSERT_TRUE(d->getNovoBoletoGerado()) << qPrintable(lastMessage());
    EXPECT_EQ(boletos(101), 1);
    // After the issue the value options are locked, so the choice cannot drift away from the
    // boleto that was stored.
    EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(boletos(101), 1);  // the stored boleto is shown again
    // The row count stayed at one, so the requests to the shell are what shows that the second
    // click still opened something.
    EXPECT_GE(shell->requests.size(), 2u);
}

TEST_F(BoletoDialogTest, TheBaseDateRuleHoldsOnlyForTheUpdatedValue) {
    // One row is one click: the title, the index into ValorDocumentoItens, the base date as an
    // offset in days, and the expected refusal.
    struct Case {
        int titulo;
        int opcao;
        int diasBase;  // the base date, from today
        const char* message;  // nullptr: issued
    };
    // 101 is due in 20 days, so a base 19 days ahead falls one day short of the due date. 102 fell
    // due 10 days ago, so yesterday is past the due date yet before today, and the other message
    // applies. Options 0 and 1 issue even with a base 30 days back.
    const Case cases[] = {
        {101, 2, 19, "A Data Base não pode ser menor que a data de vencimento!"},
        {102, 2, -1, "A Data Base não pode ser menor que a data corrente!"},
        {101, 0, -30, nullptr},
        {102, 1, -30, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.titulo << " " << c.opcao);
        auto d = abre(c.titulo);
        QRadioButton* opcao = d->ValorDocumentoItens[c.opcao];
        test::ClickMark(opcao);  // on its round mark
        ASSERT_TRUE(opcao->isChecked());
        if (c.opcao == 2)  // the due date when it is still ahead, else today
            EXPECT_EQ(d->DataBase(), c.titulo == 101 ? QDate::currentDate().addDays(20) : QDate::currentDate());
        // Set after the option is clicked, since choosing option 2 fills in a base date of its
        // own.
        d->SetDataBase(QDate::currentDate().addDays(c.diasBase));
        justifica(*d, "REEMISSÃO A PEDIDO DO CLIENTE");
        // Messages from before the click are dropped, so lastMessage can only come from B_Imprime.
        dialogs->ClearShown();
        QTest::mouseClick(d->B_Imprime, Qt::LeftButton);
        if (c.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
            EXPECT_FALSE(d->getNovoBoletoGerado());
        } else {
            EXPECT_TRUE(d->getNovoBoletoGerado()) << qPrintable(lastMessage());
        }
    }
}

// Replaces the three Servico operations with recorders, so the order of the steps and their
// arguments can be read without a service behind them.
TEST_F(BoletoDialogTest, AServiceAccountTitleGetsItsNossoNumeroBeforeItIsRegistered) {
    for (int titulo : {103, 104}) {
        SCOPED_TRACE(titulo);
        auto d = abre(titulo);
        QStringList passos;
        QString numeroRegistrado;
        // The number is read inside the call, not after the click, which proves that the dataset
        // already held it when the title was registered.
        d->Servico.envia = [&](Dataset& dados, Query&) {
            passos << "envia";
            numeroRegistrado = dados.FieldByName("NUMERO_TITULO_BANCO").AsString();
        };
        d->Servico.imprime = [&](Dataset&, const QString& justificativa) { passos << "imprime:" + justificativa; };
        d->Servico.pdf = [&](Dataset&, const QString& acao) { passos << "pdf:" + acao; };
        justifica(*d, "PRIMEIRA VIA");
        QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
        // One joined text checks the order, the count and the arguments together: a missing,
        // repeated or swapped step changes it.
        EXPECT_EQ(passos.join(","), "envia,imprime:PRIMEIRA VIA,pdf:Open") << qPrintable(lastMessage());
        EXPECT_EQ(numeroRegistrado, titulo == 103 ? "701" : "88");  // the account's next number, or the one it had
        EXPECT_EQ(boletos(titulo), 0);  // the issuing form was not used
    }
    // Making the number for 103 writes to the database, and no transaction may stay open behind
    // it.
    EXPECT_FALSE(session->InTransaction());
}

TEST_F(BoletoDialogTest, WithoutBoundOperationsTheServiceRoadGoesThroughTheBoletoWebServiceClient) {
    const char* cnpj = "12345678000195";
    const char* token = "0123456789abcdef0123456789abcdef";
    standin::PlugBoletoStandIn servico(cnpj, token);
    // The server is started before its address is asked for, because WS_URL is filled from that
    // address below.
    servico.Inicia();
    const std::pair<const char*, QString> ajustes[] = {{"WS_URL", QString::fromStdString(servico.Endereco())},
                                                       {"WS_CNPJ_SH", QLatin1String(cnpj)},
                                                       {"WS_TOKEN_SH", QLatin1String(token)},
                                                       {"WS_ESPERA_IMPRESSAO", QStringLiteral("0")},
                                                       {"WS_ESPERA_PDF", QStringLiteral("0")}};
    for (const auto& [chave, valor] : ajustes)
        OverrideSetting(QLatin1String(chave), valor);
    SetHostProgramDir(temporario->path());
    {
        // The inner scope destroys the dialog before the results are read and the settings are put
        // back.
        auto d = abre(103);  // a "PA" account, no nosso número yet
        justifica(*d, "PRIMEIRA VIA");
        QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
        EXPECT_TRUE(d->getNovoBoletoGerado()) << qPrintable(lastMessage());
    }
    const QString numero =
        session->SelectValue("SELECT numero_titulo_banco FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 103").toString();
    // A lone dot is refused as well, as it is a text that is not empty and yet holds no number.
    EXPECT_FALSE(numero.isEmpty() || numero == ".");
    // The next line dereferences the first entry, so an empty map has to stop the test here.
    ASSERT_EQ(servico.Boletos().size(), 1u);
    // The number registered with the service must be the one stored on the title, or the two sides
    // would speak of different boletos.
    EXPECT_EQ(QString::fromStdString(servico.Boletos().begin()->second.value("TituloNossoNumero", std::string())), numero);
    EXPECT_EQ(boletos(103), 1);  // the print batch is recorded on the title
    EXPECT_FALSE(shell->requests.empty());  // the PDF was opened
    // The overrides are not part of the fixture, so they are cleared by hand with a null text.
    for (const auto& [chave, valor] : ajustes)
        OverrideSetting(QLatin1String(chave), QString());
    SetHostProgramDir(QString());
}

// Account 11 stands at 700, so the number made for 103 is 701, which the added constraint rejects.
// The existing rows pass it: 104 holds 88, and a CHECK accepts NULL.
TEST_F(BoletoDialogTest, ANossoNumeroThatCannotBeMadeStopsTheClickWithItsReason) {
    db->AdminExec("ALTER TABLE praxo_fin.titulo_receber ADD CONSTRAINT sem_numero_701 CHECK (numero_titulo_banco <> '701')");
    auto d = abre(103);
    bool registrado = false;
    d->Servico.envia = [&](Dataset&, Query&) { registrado = true; };
    justifica(*d, "PRIMEIRA VIA");
    session->StartTransaction();  // a caller's transaction is neither committed nor ended
    QTest::mouseClick(d->B_Visualiza, Qt::LeftButton);
    EXPECT_FALSE(registrado);
    // The constraint's name appears in the message, which shows that the database's own reason
    // reaches the user.
    EXPECT_TRUE(lastMessage().contains("sem_numero_701")) << qPrintable(lastMessage());
    EXPECT_TRUE(session->InTransaction());
    // The transaction was opened by the test, so the test also ends it.
    session->Rollback();
}

// The parameter is written before abre, and every round opens a new dialog, so neither round sees
// the other's state.
TEST_F(BoletoDialogTest, TheEmailButtonShowsOnlyWhenTheCompanySendsBoletos) {
    for (int enviar : {1, 0}) {
        session->Execute("UPDATE praxo_fin.parametros SET enviar_email_boleto = :e", {{"e", enviar}});
        auto d = abre(101);
        EXPECT_EQ(d->ToolButtonVisible(d->B_Envia), enviar == 1);
        EXPECT_EQ(d->B_Envia->isEnabled(), enviar == 1);
    }
}

// Covers the dialog as a batch uses it: with its inputs disabled it issues without a base date or
// a justification from the user.
TEST_F(BoletoDialogTest, BatchInputsDisabledSkipTheChecks) {
    auto d = abre(101);
    d->HabilitaDesabilitaComponentes(false);
    EXPECT_TRUE(d->edtDataBase->isReadOnly());
    EXPECT_FALSE(d->mmJustificativa->isEnabled());
    EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    QTest::mouseClick(d->B_Imprime, Qt::LeftButton);  // neither date nor justification asked
    EXPECT_TRUE(d->getNovoBoletoGerado()) << qPrintable(lastMessage());
    // Asking for the value options again does not bring them back in this state: the group stays
    // disabled, the date is empty and the first option is checked.
    d->habilitaOpcaoValorDocumento(true);
    EXPECT_TRUE(d->edtDataBase->text().isEmpty());
    EXPECT_FALSE(d->rdgValorDocumento->isEnabled());
    EXPECT_TRUE(d->ValorDocumentoItens[0]->isChecked());
}

} // namespace
