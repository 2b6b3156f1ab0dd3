// Steps 3 and 4 through the editor over the database: the remittance and the return chosen
// by number (only the account's sent, generated remittances with instructions; only
// returns with a file), the chosen remittance's lines opened as a text file under a safe
// name, the hidden upload's refusals, the test batch's next number, and the test-return
// processing: one line at a time, within the row's account, a re-run passing over what an
// earlier run settled.
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"

#include "collection/parameters/PassosRemessaRetorno.h"
#include "forms/base/FormErrors.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Drives the remittance and return steps of the editor against rows loaded by one SQL script, then
// reads the database back to see what the steps stored. SetUp saves a parameter row through the
// editor, loads the script, and installs a recording shell whose requests hold the paths of the
// files to be opened. Where a test changes the parameter row by SQL, it reopens the list before
// the editor, so that the editor starts from the new values. Editor actions go through onSteps,
// while the test batch is made by calling the parametros functions directly.
const char* kRemessas = R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
  data_emissao, data_vencimento_original, data_vencimento, valor, sequencial_conta_corrente, numero_titulo_banco)
VALUES (9101, 1, 1, 'T-1', current_date, current_date, current_date + 30, 100, 10, '0000101'),
       (9102, 1, 1, 'T-2', current_date, current_date, current_date + 30, 100, 11, '0000102'),
       (9103, 1, 1, 'T-3', current_date, current_date, current_date + 30, 50, 10, '0000103');
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa,
  nome_arquivo, data_envio, situacao, arquivo)
VALUES (71, 1, 237, 10, 7, 'CB1812A.REM', LOCALTIMESTAMP(0) - interval '2 days', 'G', 'LINHA DA REMESSA 7'),
       (72, 1, 237, 10, 8, 'CB1812B.REM', NULL, 'G', 'NAO ENVIADA'),
       (73, 1, 237, 10, 9, 'CB1812C.REM', LOCALTIMESTAMP(0), 'P', 'NAO GERADA'),
       (74, 1, 237, 11, 5, 'CB1812D.REM', LOCALTIMESTAMP(0), 'G', 'OUTRA CONTA'),
       (76, 1, 237, 10, 6, 'CB1812E.REM', LOCALTIMESTAMP(0), 'G', 'SEM INSTRUCOES'),
       (75, 1, 237, 10, 10, '../../tmp/x;1.REM', LOCALTIMESTAMP(0), 'G', 'LINHA DA REMESSA 10');
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
  data, sequencial_remessa)
VALUES (9201, 9101, 1, LOCALTIMESTAMP(0), 71), (9202, 9101, 1, LOCALTIMESTAMP(0), 72), (9203, 9101, 1, LOCALTIMESTAMP(0), 73),
       (9204, 9102, 1, LOCALTIMESTAMP(0), 74), (9205, 9103, 1, LOCALTIMESTAMP(0), 75);
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, nome_arquivo, sequencial_conta_corrente)
VALUES (81, 237, 1, LOCALTIMESTAMP(0), 'CB0101.RET', 10), (82, 237, 1, LOCALTIMESTAMP(0), '.', 10);
INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, codigo_empresa, nosso_numero,
  numero_titulo, sequencial_titulo_receber, sequencial_conta_corrente, codigo_ocorrencia, data_movimento, valor_pago,
  executa_mov_bancario, situacao)
VALUES (9301, 81, 1, 1, '0000101', 'T-1', 9101, 10, 6, current_date, 105, 1, NULL),
       (9302, 81, 2, 1, '0000102', 'T-2', 9102, 11, 6, current_date, 100, 1, NULL),
       (9303, 81, 3, 1, '0000103', 'T-3', 9103, 10, 6, current_date, 50, 1, 'O');
)SQL";

class RemittanceReturnStepsTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this check the
        // seeding below would go on in a test already marked as skipped.
        if (IsSkipped())
            return;
        // Leaves one parameter row, for account 10 (number 4444), so the queries on
        // parametros_cobranca further down can do without a WHERE.
        saveNewRow();
        // Remittances 7 and 10 (keys 71 and 75) meet every condition for account 10. The others
        // each miss one: 72 has no send date, 73 is in state 'P', 74 belongs to account 11 and 76
        // has no row in instrucao_titulo. Return 81 has three lines, the third already at 'O';
        // return 82 has none and '.' for a file name.
        db->AdminExec(QString::fromUtf8(kRemessas));
        lista->Reabre();
        // B_Altera edits the list's current row, so the list must stand on one before onSteps
        // clicks it.
        lista->Q_ParametrosCobranca.First();
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
    }
    void TearDown() override {
        // The backend is set through a free function and outlives the fixture, so it is taken out
        // here; otherwise later tests would go on using this one's shell.
        SetShellBackend(nullptr);
        ParametrosFixture::TearDown();
    }
    // Stores the steps first and clicks B_Altera last, because the click opens the editor modally
    // and runs them inside that call. The TS_Homologacao page is made current before act, so act
    // finds its fields on the page in front. An act may close the editor itself: B_Sair is clicked
    // just when the editor is still visible.
    void onSteps(std::function<void(TF_ParametrosCobrancaDetalhe&)> act) {
        onEditor([act](TF_ParametrosCobrancaDetalhe& e) {
            e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
            act(e);
            if (e.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    }
    static void typeNumber(QLineEdit* edit, const QString& text) { test::TypeTextAndLeaveWithTab(edit, text); }
    // Folds the row's remittance columns into one string. concat_ws drops nulls but keeps empty
    // strings, so key and name vanish when null, while the user and date marks keep their places.
    // Remittance 7 chosen gives "71|CB1812A.REM|u|d"; none chosen gives "|", the separator between
    // two empty marks.
    QString remessaDaLinha() {
        return stored(QStringLiteral("SELECT concat_ws('|', sequencial_remessa, nome_arquivo_remessa, "
                                     "CASE WHEN usuario_remessa IS NULL THEN '' ELSE 'u' END, "
                                     "CASE WHEN data_remessa IS NULL THEN '' ELSE 'd' END) FROM praxo_fin.parametros_cobranca"))
            .toString();
    }
    std::shared_ptr<RecordingShell> shell;
};

TEST_F(RemittanceReturnStepsTest, OnlyTheAccountsSentGeneratedRemittancesWithInstructionsAreAccepted) {
    struct Caso {
        const char* digitado;
        const char* linha;  // the row's remittance columns afterwards
        bool recusada;
    };
    // The cases run in order on the same row, so each starts from what the last one stored. When
    // "8" is tried the row still holds remittance 71, and the "|" expected afterwards shows that
    // clearing the field empties the columns again. The last case does the same to remittance 75,
    // without a message.
    const Caso casos[] = {
        {"7", "71|CB1812A.REM|u|d", false},
        {"8", "|", true},    // not sent
        {"9", "|", true},    // not generated
        {"5", "|", true},    // another account's
        {"6", "|", true},    // no instruction went in it
        {"7x", "|", true},   // no number
        {"10", "75|../../tmp/x;1.REM|u|d", false},
        {"", "|", false},  // cleared
    };
    for (const Caso& c : casos) {
        // timesShown counts what has been shown since this call, so the expected 2 or 0 belongs to
        // one case alone.
        dialogs->ClearShown();
        const QString mensagem = QStringLiteral("Remessa não encontrada para a conta informada! Por favor, verifique!");
        onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
            TypeAndLeaveWithTab(e.EDT_NumeroRemessa, c.digitado);
            EXPECT_EQ(QApplication::focusWidget() == e.EDT_NumeroRemessa, c.recusada) << c.digitado;
            QTest::mouseClick(e.B_Grava, Qt::LeftButton);
            // A refused number is refused again by the save, which it stops; the clerk
            // then clears it and leaves.
            EXPECT_EQ(timesShown(mensagem), c.recusada ? 2 : 0) << c.digitado;
            if (c.recusada) {
                EXPECT_TRUE(e.isVisible()) << c.digitado;
                TypeAndLeaveWithTab(e.EDT_NumeroRemessa, "");
            }
        });
        EXPECT_EQ(remessaDaLinha(), QString::fromUtf8(c.linha)) << c.digitado;
    }
}

// Each number field of the steps, left with a number the account has not: the message, the
// focus kept however often the clerk leaves it; the right number then lets it go and is stored.
TEST_F(RemittanceReturnStepsTest, ARefusedStepNumberKeepsTheFocusUntilARightOneIsTyped) {
    struct Caso {
        int pagina;
        // A pointer to member lets one loop serve both edits: e.*c.campo finds the field in the
        // editor just opened, which is a new object for each case.
        QLineEdit* TF_ParametrosCobrancaDetalhe::*campo;
        const char* recusado;
        const char* mensagem;
        const char* aceito;
        const char* sql;  // the row's columns the accepted number fills
        const char* linha;
    };
    const Caso casos[] = {
        {0, &TF_ParametrosCobrancaDetalhe::EDT_NumeroRemessa, "8",
         "Remessa não encontrada para a conta informada! Por favor, verifique!", "7",
         "concat_ws('|', sequencial_remessa, nome_arquivo_remessa)", "71|CB1812A.REM"},
        {1, &TF_ParametrosCobrancaDetalhe::EDT_SequencialRetorno, "82",
         "Retorno não encontrado para a conta informada! Por favor, verifique!", "81",
         "concat_ws('|', sequencial_retorno, nome_arquivo_retorno)", "81|CB0101.RET"},
    };
    for (const Caso& c : casos) {
        dialogs->ClearShown();
        onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
            // The field must be on the current page, since a widget on a hidden tab page cannot
            // hold the keyboard focus that the checks below look for.
            e.PGC_Homolog->setCurrentIndex(c.pagina);
            QLineEdit* campo = e.*c.campo;
            TypeAndLeaveWithTab(campo, c.recusado);
            // The first pass checks the exit made just above; the second presses Tab with the text
            // unchanged. The counter is therefore also the number of messages expected so far, 1
            // and then 2.
            for (int vez = 1; vez <= 2; ++vez) {
                if (vez == 2) {  // left again as it stands
                    QTest::keyClick(campo, Qt::Key_Tab);
                    QApplication::processEvents();
                }
                EXPECT_EQ(timesShown(QString::fromUtf8(c.mensagem)), vez) << c.recusado;
                EXPECT_EQ(QApplication::focusWidget(), campo) << c.recusado << " left " << vez << " times";
                EXPECT_EQ(campo->text(), QString::fromLatin1(c.recusado));
            }
            TypeAndLeaveWithTab(campo, c.aceito);
            EXPECT_NE(QApplication::focusWidget(), campo) << c.aceito;
            // Still the two messages from the loop: a third would mean that the right number was
            // refused as well.
            EXPECT_EQ(timesShown(QString::fromUtf8(c.mensagem)), 2) << c.aceito;
        });
        EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM praxo_fin.parametros_cobranca").arg(QLatin1String(c.sql))).toString(),
                  QString::fromLatin1(c.linha));
    }
}

TEST_F(RemittanceReturnStepsTest, TheFileOpenedIsTheChosenRemittancesUnderASafeNameInAPrivateFolder) {
    onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
        typeNumber(e.EDT_NumeroRemessa, QStringLiteral("10"));
        EXPECT_EQ(e.DBTArquivoRemessaGerado->text(), QStringLiteral("../../tmp/x;1.REM"));  // shown as text
        QTest::mouseClick(e.DBTArquivoRemessaGerado, Qt::LeftButton);
        // Choosing 7 after 10 in the same editor shows that the click opens the remittance now in
        // the field, and neither the first one chosen nor the newest.
        typeNumber(e.EDT_NumeroRemessa, QStringLiteral("7"));  // older than remittance 10
        QTest::mouseClick(e.DBTArquivoRemessaGerado, Qt::LeftButton);
    });
    // The loop below indexes requests[0] and requests[1], so a shorter list has to stop the test
    // here.
    ASSERT_EQ(shell->requests.size(), 2u);
    const QString pasta = parametros::PastaPrivada();
    // The directory part of '../../tmp/x;1.REM' is dropped, ';' and '.' become '_' and ".txt" is
    // added, which gives x_1_REM.txt. By the same rule CB1812A.REM becomes CB1812A_REM.txt.
    const std::pair<const char*, const char*> esperados[] = {{"x_1_REM.txt", "LINHA DA REMESSA 10"},
                                                             {"CB1812A_REM.txt", "LINHA DA REMESSA 7"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QFileInfo aberto(shell->requests[i].path);
        EXPECT_EQ(aberto.absolutePath(), pasta);
        EXPECT_EQ(aberto.fileName(), QString::fromLatin1(esperados[i].first));
        QFile f(aberto.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(esperados[i].second));
    }
    // Masks the folder's permissions down to the read bits of group and others and expects none to
    // remain; Permissions() is the empty set of flags.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_F(RemittanceReturnStepsTest, TheAutomaticWebRemittanceHasNoFileToOpen) {
    // Remittance 71 is set along with the type, so the message cannot come from the lack of a
    // chosen remittance.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET tipo_remessa = 'PA', tipo_cobranca_conta = 'P', sequencial_remessa = 71"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    onSteps([](TF_ParametrosCobrancaDetalhe& e) { QTest::mouseClick(e.DBTArquivoRemessaGerado, Qt::LeftButton); });
    EXPECT_EQ(timesShown(QStringLiteral("Arquivo de Remessa para PlugBoleto Automático não está disponível.")), 1);
    EXPECT_TRUE(shell->requests.empty());
}

TEST_F(RemittanceReturnStepsTest, AReturnIsAcceptedOnlyWithAnImportedFileAndItsLinesAreListed) {
    onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
        // Return 82 is of account 10 as well, so the refusal can only come from its missing file,
        // not from the account.
        typeNumber(e.EDT_SequencialRetorno, QStringLiteral("82"));
        EXPECT_EQ(lastMessage(), QStringLiteral("Retorno não encontrado para a conta informada! Por favor, verifique!"));
        EXPECT_EQ(e.DBG_ProcessaRetorno->model()->rowCount(), 0);
        typeNumber(e.EDT_SequencialRetorno, QStringLiteral("81"));
        EXPECT_EQ(e.LBL_NomeArquivoRetorno->text(), QStringLiteral("CB0101.RET"));
        EXPECT_EQ(e.DBG_ProcessaRetorno->model()->rowCount(), 3);
        EXPECT_EQ(e.DBG_ProcessaRetorno->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Chave Título"));
    });
    // No step clicks B_Grava, yet the number, file name and user are in the row once the editor
    // has closed.
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('|', sequencial_retorno, nome_arquivo_retorno, usuario_retorno) "
                                    "FROM praxo_fin.parametros_cobranca"))
                  .toString(),
              QStringLiteral("81|CB0101.RET|praxo_app"));
}

// The return's import and processing buttons of step 4 are hidden from the clerk: on the
// page the clerk sees, neither is shown (a hidden button takes no click of the clerk's).
TEST_F(RemittanceReturnStepsTest, TheReturnsImportAndProcessingAreHiddenFromTheClerk) {
    onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
        e.show();
        BringPageForward(e, e.SpdB_ProcessarRetorno);
        // isVisible is false for any widget on a page that is not in front, so the two checks
        // below would pass for the wrong reason there. A visible button of the same page is
        // asserted first to rule that out.
        ASSERT_TRUE(e.SpdB_ProcessarRetorno->isVisible()) << "the page of step 4 is the one shown";
        EXPECT_FALSE(e.B_ImportarArquivoRetorno->isVisible());
        EXPECT_FALSE(e.B_ProcessarRetorno->isVisible());
    });
}

TEST_F(RemittanceReturnStepsTest, TheTestReturnSettlesWithinTheAccountAndAReRunPassesOverSettledLines) {
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET sequencial_retorno = 81"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    const QString recebimentos = QStringLiteral(
        "SELECT string_agg(sequencial_titulo_receber || ':' || valor_bruto || '/' || valor_liquido || '/' || acrescimo1, ' ' "
        "ORDER BY sequencial_titulo_receber) FROM praxo_fin.recebimento_titulo");
    const QString inconsistente = QStringLiteral("Existe 1 linha(s) com inconsistência no Retorno.\rAcerte essas "
                                                 "inconsistências e tente processar novamente.");
    for (int execucao = 0; execucao < 2; ++execucao) {
        // The button is hidden from the clerk, so its handler is called by name; RunGuarded wraps
        // the call and the outcome is read from the dialogs shown.
        onSteps([](TF_ParametrosCobrancaDetalhe& e) { RunGuarded([&e] { e.B_ProcessarRetornoClick(); }); });
        // The shown dialogs are not cleared between the runs, so the count grows by one with each.
        EXPECT_EQ(timesShown(inconsistente), execucao + 1);
        // Title 9102 belongs to another account: its line is not settled.
        EXPECT_EQ(stored(recebimentos).toString(), QStringLiteral("9101:100.00/105.00/5.00")) << execucao;
        EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(coalesce(situacao, '-'), '' ORDER BY linha) FROM "
                                        "praxo_fin.arquivo_retorno"))
                      .toString(),
                  QStringLiteral("O-O"));
    }
    // A return with a line still open is not marked as processed; the mark is expected only after
    // the correction below.
    EXPECT_TRUE(stored(QStringLiteral("SELECT situacao_plugboleto FROM praxo_fin.retorno WHERE sequencial_retorno = 81")).isNull());

    db->AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 10 WHERE sequencial_titulo_receber = 9102"));
    onSteps([](TF_ParametrosCobrancaDetalhe& e) { RunGuarded([&e] { e.B_ProcessarRetornoClick(); }); });
    EXPECT_EQ(lastMessage(), QStringLiteral("Processamento concluído!\rForam processadas 1 linhas."));
    EXPECT_EQ(stored(recebimentos).toString(), QStringLiteral("9101:100.00/105.00/5.00 9102:100.00/100.00/0.00"));
    EXPECT_EQ(stored(QStringLiteral("SELECT situacao_plugboleto FROM praxo_fin.retorno WHERE sequencial_retorno = 81")).toString(),
              QStringLiteral("Processado"));
}

TEST_F(RemittanceReturnStepsTest, ProcessingRefusesAReturnWithoutFileAndStopsAtABadComplement) {
    db->AdminExec(QStringLiteral(
        "UPDATE praxo_fin.parametros_cobranca SET sequencial_retorno = 82; "
        "INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento) VALUES (2, 'PRORROGA', 'D'); "
        "UPDATE praxo_fin.arquivo_retorno SET codigo_ocorrencia = 2, executa_ret_instrucao = 1, complemento = '31/02/2024' "
        "WHERE linha = 1"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    onSteps([](TF_ParametrosCobrancaDetalhe& e) { RunGuarded([&e] { e.B_ProcessarRetornoClick(); }); });
    EXPECT_EQ(lastMessage(), QStringLiteral("É necessário importar o arquivo de retorno para processar. Por Favor, Verifique!"));
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET sequencial_retorno = 81"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    onSteps([](TF_ParametrosCobrancaDetalhe& e) { RunGuarded([&e] { e.B_ProcessarRetornoClick(); }); });
    EXPECT_EQ(lastMessage(), QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código 2! Por favor, "
                                            "verifique o Cadastro! "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")), 0);
}

TEST_F(RemittanceReturnStepsTest, TheHiddenImportStopsOnCancelAndOnALowerCaseExtensionLeavingTheReturnAsItWas) {
    // The directory is given a known value so that the last check can tell whether the import
    // replaced it.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET tipo_cobranca_conta = 'P', sequencial_retorno = 81; "
                                 "UPDATE praxo_fin.parametros SET diretorio_retorno = '/retornos'"));
    lista->Reabre();
    lista->Q_ParametrosCobranca.First();
    QTemporaryDir pasta;
    // The file exists and has content, so the lower-case ".ret" is what the refusal is about, not
    // a missing or empty file.
    QFile minusculo(pasta.filePath(QStringLiteral("cb0101.ret")));
    ASSERT_TRUE(minusculo.open(QIODevice::WriteOnly));
    minusculo.write("02RETORNO\r\n");
    minusculo.close();
    onSteps([&](TF_ParametrosCobrancaDetalhe& e) {
        dialogs->QueueButton(mbYes);        // replace the loaded lines
        dialogs->QueueText(std::nullopt);   // the file choice cancelled
        RunGuarded([&e] { e.B_ImportarArquivoRetornoClick(); });
        // The second attempt meets the same two questions, so its answers are queued in the same
        // order: the confirmation first, then the file.
        dialogs->QueueButton(mbYes);
        dialogs->QueueText(minusculo.fileName());
        RunGuarded([&e] { e.B_ImportarArquivoRetornoClick(); });
        EXPECT_EQ(lastMessage(), QStringLiteral("Extensão de arquivo inválida! Por favor, verifique!"));
    });
    // The replacement was agreed to twice and the three lines are still there: agreeing must not
    // cost the old lines when no acceptable file follows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 81")), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT nome_arquivo FROM praxo_fin.retorno WHERE sequencial_retorno = 81")).toString(),
              QStringLiteral("CB0101.RET"));
    EXPECT_EQ(stored(QStringLiteral("SELECT diretorio_retorno FROM praxo_fin.parametros")).toString(), QStringLiteral("/retornos"));
}

TEST_F(RemittanceReturnStepsTest, TheTestBatchTakesTheAccountsNextNumberAndCarriesTheTestTitlesInstructions) {
    // Title 9103 alone gets the test mark and the row's collection kind, so its instruction 9205
    // is the one expected in the batch. The script had placed 9205 in remittance 75; the call
    // moves it to the new one.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET homologacao = 1, id_especie_cobranca = "
                                 "(SELECT id_especie_cobranca FROM praxo_fin.parametros_cobranca) WHERE sequencial_titulo_receber = 9103"));
    const QVariant especie = stored(QStringLiteral("SELECT id_especie_cobranca FROM praxo_fin.parametros_cobranca"));
    const qint64 chave = parametros::GeraRemessaHomologacao(session, 1, 237, 10, especie);
    // The highest number of account 10 in the script is 10, so the batch becomes 11, in state 'G'.
    EXPECT_EQ(stored(QStringLiteral("SELECT numero_remessa || situacao FROM praxo_fin.remessa WHERE sequencial_remessa = %1").arg(chave))
                  .toString(),
              QStringLiteral("11G"));
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(sequencial_instrucao_receber::text, ' ') FROM praxo_fin.instrucao_titulo "
                                    "WHERE sequencial_remessa = %1")
                         .arg(chave))
                  .toString(),
              QStringLiteral("9205"));
    // Numbers run separately for each account. Account 10 now counts the batch just made and goes
    // on to 12, while account 11, whose one remittance is number 5, goes on to 6.
    EXPECT_EQ(parametros::ProximoNumeroRemessa(session, 10), 12);
    EXPECT_EQ(parametros::ProximoNumeroRemessa(session, 11), 6);
}

// One line of title 9101 (open 100, discount 5% up to tomorrow) under the company's
// surcharge and discount settings: what the receipt holds, or that the line is held back
// (settled as 'O' with no receipt).
TEST_F(RemittanceReturnStepsTest, TheLinesAmountsAndTheCompanySettingsDecideTheReceipt) {
    struct Caso {
        const char* nome;
        const char* acrescimo;  // TIPO_ACRESCIMO_COBRANCA
        const char* desconto;   // TIPO_DESCONTO_COBRANCA
        double pago;
        int diasMovimento;      // movement date from today
        const char* recebimento;  // "bruto/liquido/acrescimo/desconto", empty: held
    };
    // Against an open 100, a payment of 105 leaves 5 over: with 'A' it is booked as surcharge,
    // with 'T' the line is held. A payment of 95 is 5 short, which equals the title's discount.
    // With 'D' the discount is granted even for a movement five days ahead, past its limit of
    // tomorrow; with 'N' that same late line is held.
    const Caso casos[] = {
        {"acrescimo", "A", "D", 105, 0, "100.00/105.00/5.00/0.00"},
        {"acrescimo_retido", "T", "D", 105, 0, ""},
        {"desconto_no_prazo", "A", "D", 95, 0, "100.00/95.00/0.00/5.00"},
        {"desconto_fora_do_prazo", "A", "D", 95, 5, "100.00/95.00/0.00/5.00"},
        {"desconto_retido", "A", "N", 95, 5, ""},
    };
    for (const Caso& c : casos) {
        db->AdminExec(QStringLiteral(
                          "DELETE FROM praxo_fin.recebimento_titulo; DELETE FROM praxo_fin.movimento_bancario; "
                          "UPDATE praxo_fin.titulo_receber SET data_baixa = NULL, desconto = 5, data_desconto = current_date + 1 "
                          "WHERE sequencial_titulo_receber = 9101; "
                          "DELETE FROM praxo_fin.arquivo_retorno WHERE linha <> 1; "
                          "UPDATE praxo_fin.arquivo_retorno SET situacao = NULL, processado = 0, valor_pago = %1, "
                          "data_movimento = current_date + %2; "
                          "UPDATE praxo_fin.parametros SET tipo_acrescimo_cobranca = '%3', tipo_desconto_cobranca = '%4'; "
                          "UPDATE praxo_fin.parametros_cobranca SET sequencial_retorno = 81")
                          .arg(c.pago)
                          .arg(c.diasMovimento)
                          .arg(QLatin1String(c.acrescimo), QLatin1String(c.desconto)));
        lista->Reabre();
        lista->Q_ParametrosCobranca.First();
        onSteps([](TF_ParametrosCobrancaDetalhe& e) { RunGuarded([&e] { e.B_ProcessarRetornoClick(); }); });
        // string_agg over no rows gives null, so coalesce turns a held line into the empty string
        // that its case expects.
        EXPECT_EQ(stored(QStringLiteral("SELECT coalesce(string_agg(valor_bruto || '/' || valor_liquido || '/' || acrescimo1 || '/' || "
                                        "desconto1, ' '), '') FROM praxo_fin.recebimento_titulo"))
                      .toString(),
                  QString::fromLatin1(c.recebimento))
            << c.nome;
        EXPECT_EQ(stored(QStringLiteral("SELECT situacao FROM praxo_fin.arquivo_retorno")).toString(), QStringLiteral("O")) << c.nome;
    }
}

} // namespace
