// A whole homologation over the demonstration data, through the parameter editor's
// homologation page as a clerk takes it (a user who confirms with a password): the own
// engine's Bradesco account from the test boletos to the finish, the remittance and the
// return made outside the page as the ERP makes them; and a web-service account whose
// synchronisation, test titles, remittance and return go to the local stand-in service.
#include "ParametrosFixture.h"

#include "../host/HostProcess.h"

#include "boleto/issuing/emissao/HomologacaoBoleto.h"
#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "collection/parameters/PassosRemessaRetorno.h"
#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/returns/InsercaoLinhaServico.h"
#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace praxo;
using namespace praxo::test;

namespace {

// Takes two accounts through homologation with clicks and keys on the editor's page. naPagina()
// stores a test's steps and opens the editor; the modal runner from SetUp plays them while the
// dialog is shown, so they have finished when naPagina() returns. The first visit creates the test
// boletos and confirms step 2, the test then makes the remittance and the return, and
// terminaHomologacao() opens the page again to finish with their numbers. The own-engine test goes
// on to issue real boletos against the settings recorded on the way.
const QString kOperador = QStringLiteral("praxo_operador");

class HomologationDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        EnsureQtApplication();
        demo = std::make_unique<DemoDatabase>();
        // The session is opened with the same user and password that confirmaLogin() types later,
        // when the finish asks for them.
        session.Adopt(demo->Db().ConnectAsHost(1, kOperador, DemoLoginPassword()));
        dialogs = std::make_shared<ScriptedDialogs>();
        // Questions that a test does not script are answered with yes, so a confirmation does not
        // stop the flow.
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        SetHostProgramDir(programa.path());
        // Takes the place of a dialog's own event loop: it shows the dialog, plays the script for
        // its type and returns the result. Calls nest, since a step in the editor can open the
        // login or a title, which comes back here and takes another branch. A dialog of any other
        // type is just shown and hidden with the result it has.
        SetModalRunner([this](QDialog& dialog) {
            dialog.show();
            MakeActive(dialog);
            if (auto* e = dynamic_cast<TF_ParametrosCobrancaDetalhe*>(&dialog); e && editor)
                editor(*e);
            else if (auto* l = dynamic_cast<TF_LoginBase*>(&dialog))
                confirmaLogin(*l);
            else if (auto* t = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(&dialog)) {
                // An untitled window is noted as "?", so a non-empty value is enough to prove that
                // the title was opened.
                tituloConsultado = t->windowTitle().isEmpty() ? QStringLiteral("?") : t->windowTitle();
                // Consulted only: nothing to create, save or split into instalments.
                for (const char* botao : {"B_Novo", "B_Grava", "B_GerarParcelas"})
                    if (auto* b = t->findChild<QToolButton*>(QLatin1String(botao)); b && b->isVisible())
                        botoesDeGravar << QLatin1String(botao);
            }
            const int r = dialog.result();
            dialog.hide();
            return r;
        });
        // Built after the dialog, shell and modal backends are in place, so whatever the list
        // shows while opening already goes to them.
        lista = std::make_unique<TF_ParametrosCobranca>(session);
        lista->show();
    }
    void TearDown() override {
        // dialogs is still null if SetUp stopped before creating it. On a failure the messages are
        // printed, because a refused step often gives its reason in one.
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s | %s\n", qPrintable(d.kind), qPrintable(d.caption), qPrintable(d.text));
        // The list goes first, while the session and backends it uses are still there. The runner
        // must then be removed because it captures this fixture, which is about to be destroyed.
        lista.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
        SetShellBackend(nullptr);
        SetHostProgramDir(QString());
    }

    // The password the user types when the finish asks for it.
    static void confirmaLogin(TF_LoginBase& l) {
        EXPECT_EQ(l.EDT_User->text(), kOperador);  // proposed
        QTest::keyClicks(l.EDT_PW, DemoLoginPassword());
        QTest::mouseClick(l.B_OK, Qt::LeftButton);
    }
    // Opens the row of the account in the editor and runs the steps on its homologation page.
    void naPagina(qint64 conta, std::function<void(TF_ParametrosCobrancaDetalhe&)> passos) {
        // The accounts are changed by SQL and by the host program between visits, so the row has
        // to be read again before the editor opens on it.
        lista->Reabre();
        ASSERT_TRUE(lista->Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QVariantList{conta}));
        // passos is copied into the stored function. What the callers' lambdas capture by
        // reference stays valid, because the steps run inside the click on B_Altera below, before
        // the caller's locals go away.
        editor = [passos](TF_ParametrosCobrancaDetalhe& e) {
            e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
            passos(e);
            // The steps may have closed the editor themselves; B_Sair is pressed only if it is
            // still open.
            if (e.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        };
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    }
    // keyClicks adds to the text already in the edit, so the field has to be blank beforehand.
    // Return completes the entry, and the callers check the outcome straight after it.
    static void digita(QLineEdit* edit, const QString& texto) {
        edit->setFocus();
        QTest::keyClicks(edit, texto);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The folder chosen with "..." next to "Salvar Em", as the save dialog answers it.
    void escolhePasta(TF_ParametrosCobrancaDetalhe& e) {
        // Queued before the click, since the save dialog is answered during it. Only the folder is
        // kept from the answer: "/tmp/x/boletosHomolog.pdf" leaves "/tmp/x/" in the edit.
        dialogs->QueueText(QDir(pasta.path()).filePath(QStringLiteral("boletosHomolog.pdf")));
        ASSERT_TRUE(e.B_SalvarBoletosEm->isEnabled());
        QTest::mouseClick(e.B_SalvarBoletosEm, Qt::LeftButton);
        EXPECT_EQ(e.EDT_SalvarBoletosEm->text(), pasta.path() + QLatin1Char('/'));
    }
    // Steps 3 to 5 once the remittance and the return exist: both chosen by number, the
    // terms accepted and the finish confirmed with the password.
    void terminaHomologacao(qint64 conta, const QString& remessa, const QString& retorno) {
        naPagina(conta, [&](TF_ParametrosCobrancaDetalhe& e) {
            // This is a new editor, so step 3 can be open only through what the first visit and
            // the remittance left in the database.
            ASSERT_TRUE(e.B_P3->isEnabled());
            digita(e.EDT_NumeroRemessa, remessa);
            // The file name appears when the typed number was found, so this shows that the right
            // remittance is loaded before step 3 is confirmed.
            EXPECT_FALSE(e.DBTArquivoRemessaGerado->text().isEmpty()) << lastMessage().toStdString();
            QTest::mouseClick(e.B_P3, Qt::LeftButton);
            e.PGC_Homolog->setCurrentIndex(1);
            ASSERT_TRUE(e.B_P4->isEnabled());
            digita(e.EDT_SequencialRetorno, retorno);
            EXPECT_GT(e.Q_ProcessaRetorno->RecordCount(), 0) << lastMessage().toStdString();
            QTest::mouseClick(e.B_P4, Qt::LeftButton);
            e.PGC_Homolog->setCurrentIndex(2);
            ASSERT_TRUE(e.CHK_Termo->isEnabled());
            // The finish stays closed until the terms are accepted. Accepting them also records
            // the user and the date, and only then does the button open.
            EXPECT_FALSE(e.B_FinalizarHomolog->isEnabled());
            QTest::mouseClick(e.CHK_Termo, Qt::LeftButton);
            EXPECT_EQ(e.DBT_UsuarioTermo->text(), kOperador);
            EXPECT_FALSE(e.DBT_DataTermo->text().isEmpty());
            ASSERT_TRUE(e.B_FinalizarHomolog->isEnabled());
            // The login dialog opens inside this click and confirmaLogin() answers it, so the
            // finish is complete when the next line runs.
            QTest::mouseClick(e.B_FinalizarHomolog, Qt::LeftButton);
            EXPECT_EQ(e.B_FinalizarHomolog->text(), QStringLiteral("Desfazer Homologação")) << lastMessage().toStdString();
            EXPECT_EQ(e.DBT_UsuarioHomolog->text(), kOperador);
            // After the finish the description can no longer be edited, and the button just
            // checked has turned into the one that undoes it.
            EXPECT_FALSE(e.Controle(QStringLiteral("DESCRICAO"))->isEnabled());
            EXPECT_EQ(e.Q_BoletosHomolog->RecordCount(), 0);  // the test titles went with the finish
        });
    }
    QString lastMessage() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }
    // Counts exact matches over all the dialogs recorded so far, so an expected 1 fails for a
    // repeated message as well as for a missing one.
    int timesShown(const QString& texto) const {
        int n = 0;
        for (const ShownDialog& d : dialogs->Shown())
            n += d.text == texto ? 1 : 0;
        return n;
    }
    QString valor(const QString& sql) { return session.SelectValue(sql).toString(); }

    // Declared before the session so that it is destroyed after it: members go in reverse order,
    // and the connection should end before its database does.
    std::unique_ptr<DemoDatabase> demo;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingShell> shell;
    std::unique_ptr<TF_ParametrosCobranca> lista;
    std::function<void(TF_ParametrosCobrancaDetalhe&)> editor;
    QString tituloConsultado;
    QStringList botoesDeGravar;  // the consulted title's buttons that still show
    // pasta receives the boletos and, in the own-engine test, the remittance and return files;
    // programa serves as the host program's folder. Both are deleted with the fixture.
    QTemporaryDir pasta, programa;
};

TEST_F(HomologationDemoTest, TheOwnEngineAccountIsHomologatedThroughThePageAndItsBoletosAreCheckedAgainstTheStampedKey) {
    PRAXO_REQUIRE_HOST_BINARY();
    naPagina(5, [&](TF_ParametrosCobrancaDetalhe& e) {
        EXPECT_FALSE(e.B_Sync->isEnabled());  // own files skip step 1
        EXPECT_FALSE(e.B_P1->isEnabled());
        // With no test boletos yet, viewing must answer with a message.
        QTest::mouseClick(e.B_VisualizaBoleto, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Não existem boletos para serem visualizados."));
        escolhePasta(e);
        QTest::mouseClick(e.B_GerarBoletos, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Boletos salvos em: ") + pasta.path() + QLatin1Char('/'));
        EXPECT_EQ(timesShown(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")), 1) << "once for the three test boletos";
        ASSERT_EQ(e.Q_BoletosHomolog->RecordCount(), 3);
        EXPECT_EQ(e.DBG_BoletosHomolog->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Número"));
        QTest::mouseClick(e.B_VisualizaBoleto, Qt::LeftButton);
        // Protects the back() below, which is undefined on an empty container.
        ASSERT_FALSE(shell->requests.empty());
        EXPECT_EQ(shell->requests.back().verb, QStringLiteral("open"));
        QTest::mouseClick(e.B_DetalhesBoletoGerado, Qt::LeftButton);
        EXPECT_FALSE(tituloConsultado.isEmpty());
        EXPECT_TRUE(botoesDeGravar.isEmpty()) << botoesDeGravar.join(',').toStdString();
        ASSERT_TRUE(e.B_P2->isEnabled());
        QTest::mouseClick(e.B_P2, Qt::LeftButton);
        // Confirming step 2 closes the generation, so the confirmed set of test boletos stays as
        // it is.
        EXPECT_FALSE(e.B_GerarBoletos->isEnabled());
    });
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("boletoHomolog_*-3_*.pdf")}, QDir::Files).size(), 3);
    // Each test boleto stamped the settings it was issued with.
    EXPECT_EQ(valor(QStringLiteral("SELECT homologado || ':' || (chave_boleto <> '') FROM praxo_fin.homologacao_boleto "
                                   "WHERE sequencial_conta_corrente = 5 AND id_especie_cobranca = 1")),
              QStringLiteral("0:true"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_fin.historico_homologacao WHERE sequencial_conta_corrente = 5 "
                                   "AND tipo = 'B'")),
              QStringLiteral("3"));

    // The ERP's remittance screen takes the test titles' instructions; the host writes the
    // file, the bank answers it and the return screens import the answer.
    const qint64 chave = parametros::GeraRemessaHomologacao(session, 1, 237, 5, 1);
    // The call returns the remittance's key, but the host program and the page both ask for its
    // number, so the number is looked up here.
    const QString numero = valor(QStringLiteral("SELECT numero_remessa FROM praxo_fin.remessa WHERE sequencial_remessa = %1").arg(chave));
    const QString rem = pasta.filePath(QStringLiteral("CB2001.REM")), ret = pasta.filePath(QStringLiteral("CB0101.RET"));
    // Three runs form a chain: this one writes the remittance file, the next makes the bank's
    // answer from it and the last imports that answer. Each exit code is asserted because the
    // following run needs the file. The account goes by its number 12345 here, not by its key 5.
    const HostRun remessa = demo->Run({"remessa", "--conta", "12345", "--banco", "237", "--remessa", numero, "--saida", rem});
    ASSERT_EQ(remessa.exitCode, 0) << remessa.err.toStdString() << remessa.out.toStdString();
    const HostRun resposta = demo->Run({"retorno-de-remessa", "--arquivo", rem, "--saida", ret});
    ASSERT_EQ(resposta.exitCode, 0) << resposta.err.toStdString() << resposta.out.toStdString();
    const HostRun importa = demo->Run({"retorno", "--conta", "12345", "--banco", "237", "--arquivo", ret});
    ASSERT_EQ(importa.exitCode, 0) << importa.err.toStdString() << importa.out.toStdString();
    // The import runs in another process and hands back no key, so the newest return whose file
    // name contains CB0101 is taken.
    const QString retorno = valor(QStringLiteral("SELECT max(sequencial_retorno) FROM praxo_fin.retorno WHERE nome_arquivo LIKE "
                                                 "'%CB0101%'"));

    terminaHomologacao(5, numero, retorno);
    // The flags read 0 for step 1, which own files skip, then 1 for steps 2 to 5, for the terms
    // and for homologada.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat(passo1, passo2, passo3, passo4, passo5, termo_responsabilidade, homologada, '/', "
                                   "usuario_homolog) FROM praxo_fin.parametros_cobranca WHERE sequencial_conta_corrente = 5")),
              QStringLiteral("0111111/praxo_operador"));
    EXPECT_EQ(valor(QStringLiteral("SELECT homologado FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = 5 AND "
                                   "id_especie_cobranca = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE homologacao = 1")), QStringLiteral("0"));

    // A real boleto of the homologated account with unchanged settings passes the check;
    // one issued after a setting changed is refused with its divergence recorded.
    const auto emite = [&](double titulo) {
        // GerarBoleto gets no title as an argument; the title is passed through clause list 10.
        // Clearing the list first keeps the title of an earlier call out of the next one.
        LimpaClausulaIn(session, 10);
        InsereClausulaIn(session, 10, titulo);
        boleto::TF_eDocImpressaoBoleto form(session);
        form.ImpressaoBoletoPelaTelaTituloReceber = true;
        form.Faturamento = 1;
        // The outcome is read from the form's divergence flag, whether the issue returns normally
        // or throws.
        try {
            form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate::currentDate(), QString(), true, false, false);
        } catch (const std::exception&) {
        }
        return form.VDivergenciaHomologacao;
    };
    const double real = session.SelectValue(QStringLiteral("SELECT min(sequencial_titulo_receber) FROM praxo_fin.titulo_receber "
                                                           "WHERE sequencial_conta_corrente = 5 AND id_especie_cobranca = 1 AND "
                                                           "data_baixa IS NULL AND COALESCE(homologacao, 0) = 0"))
                             .toDouble();
    ASSERT_GT(real, 0);
    EXPECT_FALSE(emite(real));
    // The same title is issued before and after this change, so the new observation is the only
    // setting that differs between the two results.
    demo->Db().AdminExec(QStringLiteral("UPDATE praxo_fin.banco SET observacao_boleto = 'NOVA OBSERVACAO.' WHERE codigo_banco = 237; "
                                        "UPDATE praxo_fin.conta_corrente SET observacao_boleto = 'NOVA OBSERVACAO.' "
                                        "WHERE sequencial_conta_corrente = 5"));
    EXPECT_TRUE(emite(real));
    // The text was changed on both the bank and the account, yet a single divergence is expected:
    // a second one would add a comma and another name.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(campo_alterado, ',') FROM praxo_fin.divergencia_homologacao_boleto")),
              QStringLiteral("Observação"));
}

TEST_F(HomologationDemoTest, AWebServiceAccountSendsItsTestTitlesToTheServiceAndIsHomologatedThroughThePage) {
    // The identifier and token given here are repeated in the settings below, and the two places
    // have to agree.
    standin::PlugBoletoStandIn servico("12345678000195", "0123456789abcdef0123456789abcdef");
    servico.Inicia();
    // The address is taken from the service after it has started. The two waits are set to 0 so
    // that the test does not pause for printing and the PDF.
    const std::pair<const char*, QString> ajustes[] = {
        {"WS_URL", QString::fromStdString(servico.Endereco())}, {"WS_CNPJ_SH", QStringLiteral("12345678000195")},
        {"WS_TOKEN_SH", QStringLiteral("0123456789abcdef0123456789abcdef")}, {"WS_ESPERA_IMPRESSAO", QStringLiteral("0")},
        {"WS_ESPERA_PDF", QStringLiteral("0")}};
    for (const auto& [chave, v] : ajustes)
        OverrideSetting(QLatin1String(chave), v);
    // The destructor clears the overrides on every way out, including a failed ASSERT, which
    // returns from the test at once. Otherwise later tests in the same process would still see
    // this service's settings. It is declared after servico, so it runs before the service is
    // destroyed.
    struct Limpa {
        ~Limpa() {
            for (const char* k : {"WS_URL", "WS_CNPJ_SH", "WS_TOKEN_SH", "WS_ESPERA_IMPRESSAO", "WS_ESPERA_PDF"})
                OverrideSetting(QLatin1String(k), QString());
        }
    } limpa;
    // The Banco do Brasil account collects through the web service.
    demo->Db().AdminExec(QStringLiteral(
        "UPDATE praxo_fin.parametros_cobranca SET tipo_cobranca_conta = 'P', tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 8; "
        "UPDATE praxo_fin.conta_corrente SET tipo_cobranca = 'P', tipo_remessa = 'PM' WHERE sequencial_conta_corrente = 8"));
    naPagina(8, [&](TF_ParametrosCobrancaDetalhe& e) {
        EXPECT_FALSE(e.B_GerarBoletos->isEnabled());  // step 1 first
        ASSERT_TRUE(e.B_Sync->isEnabled());
        QTest::mouseClick(e.B_Sync, Qt::LeftButton);
        EXPECT_EQ(timesShown(QStringLiteral("Dados Sincronizados com Sucesso!")), 1) << lastMessage().toStdString();
        EXPECT_EQ(e.DBT_UsuarioSync->text(), kOperador);
        EXPECT_EQ(e.DBTArquivoSync->text(), QStringLiteral("arq_json_sincronizacao.txt_8808"));
        QTest::mouseClick(e.DBTArquivoSync, Qt::LeftButton);
        ASSERT_FALSE(shell->requests.empty());
        // Clicking the file name asks the shell to open the file, and the recorded path is used to
        // read it. A leading brace shows that it holds a JSON object and is not empty.
        EXPECT_EQ(FileBytes(shell->requests.back().path).left(1), QByteArray("{"));
        escolhePasta(e);
        QTest::mouseClick(e.B_GerarBoletos, Qt::LeftButton);
        ASSERT_EQ(e.Q_BoletosHomolog->RecordCount(), 3) << lastMessage().toStdString();
        ASSERT_TRUE(e.B_P2->isEnabled());
        QTest::mouseClick(e.B_VisualizaBoleto, Qt::LeftButton);  // the document the service printed, recorded on the title
        EXPECT_EQ(shell->requests.back().verb, QStringLiteral("open")) << lastMessage().toStdString();
        QTest::mouseClick(e.B_P2, Qt::LeftButton);
    });
    // The test titles reached the service: registered, printed one by one and as one PDF.
    EXPECT_EQ(servico.Requisicoes("POST", "/api/v1/boletos/lote").size(), 3u);
    EXPECT_EQ(servico.Boletos().size(), 3u);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber t JOIN praxo_fin.titulo_receber_boleto b USING "
                                   "(sequencial_titulo_receber) WHERE t.homologacao = 1 AND t.id_integracao_plugboleto IS NOT NULL")),
              QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("QUARLENDPlugBoleto.pdf"))));
    EXPECT_FALSE(valor(QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 8"))
                     .isEmpty());

    // The remittance batch of the test titles and the bank's return, through the service as
    // the ERP's remittance and return screens send them.
    const ConexoesPlugBoleto cx{session};
    // The account 8 and the 2 after it are the same in both calls, so the ids sent to the service
    // belong to the titles in this remittance.
    const qint64 remessa = parametros::GeraRemessaHomologacao(session, 1, 1, 8, 2);
    enviaRemessaPlugBoleto(cx, parametros::IdsIntegracaoTitulos(session, 1, 8, 2), remessa, 1, false,
                           pasta.path() + QLatin1Char('/'));
    // The condition on situacao makes the number come back only if the remittance reached state
    // 'G', so the assertion below checks the sending too.
    const QString numero = valor(QStringLiteral("SELECT numero_remessa FROM praxo_fin.remessa WHERE sequencial_remessa = %1 AND "
                                                "situacao = 'G'").arg(remessa));
    ASSERT_FALSE(numero.isEmpty());
    // The key is drawn before the insert because the two reads of the header and the finish need
    // it as well.
    const qint64 retorno = session.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_retorno')")).toLongLong();
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_empresa, codigo_banco, data, "
                                   "sequencial_conta_corrente, nome_arquivo) VALUES (:r, 1, 1, LOCALTIMESTAMP(0), 8, 'BB0101.RET')"),
                    {{QStringLiteral("r"), retorno}});
    Dataset cabecalho;
    session.Select(cabecalho, QStringLiteral("SELECT * FROM praxo_fin.retorno WHERE sequencial_retorno = :r"), {{QStringLiteral("r"), retorno}});
    QByteArray arquivo;
    Dataset nossos;
    session.Select(nossos, QStringLiteral("SELECT numero_titulo_banco FROM praxo_fin.titulo_receber WHERE homologacao = 1"));
    // Builds one line for each test title: a "1", the bank's title number and a line break, so the
    // number 123 would give "1123".
    for (nossos.First(); !nossos.Eof(); nossos.Next())
        arquivo += "1" + nossos.Fields(0).AsString().toLatin1() + "\r\n";
    enviaArquivoRetorno(cx, cabecalho, arquivo);
    // Read again so that the next call works from the row as it stands after the sending, not from
    // the earlier copy.
    session.Select(cabecalho, QStringLiteral("SELECT * FROM praxo_fin.retorno WHERE sequencial_retorno = :r"), {{QStringLiteral("r"), retorno}});
    // The caller supplies the SQL for both kinds of return line, those matched to a title and
    // those not.
    Query conciliado(session), naoConciliado(session);
    conciliado.SQL = SqlInsereLinhaConciliada();
    naoConciliado.SQL = SqlInsereLinhaNaoConciliada();
    consultaRetornoPlugBoleto(cx, cabecalho, conciliado, naoConciliado);

    // The page finds the remittance by its number but the return by its key, which is why the two
    // arguments are obtained differently.
    terminaHomologacao(8, numero, QString::number(retorno));
    // Unlike the own-engine account, this one has step 1 set too, because the synchronisation was
    // done.
    EXPECT_EQ(valor(QStringLiteral("SELECT concat(passo1, passo2, passo3, passo4, passo5, homologada) FROM praxo_fin.parametros_cobranca "
                                   "WHERE sequencial_conta_corrente = 8")),
              QStringLiteral("111111"));
    EXPECT_EQ(valor(QStringLiteral("SELECT homologado FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = 8")),
              QStringLiteral("1"));
}

} // namespace
