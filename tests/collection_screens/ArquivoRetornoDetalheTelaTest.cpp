// The return's own screen offscreen over a fresh database: what showing it enables, the
// account entry, selection and exclusion written at once, and a Bradesco file imported and
// processed from its buttons (the old lines stay when a reader cannot be found).
#include "support/CnabRecords.h"
#include "collection/returns/screens/TF_ArquivoRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetornoDetalheTela.h"
#include "database/Query.h"
#include "forms/base/CachedQuery.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "TextosNosTestes.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace praxo {
namespace {

// Every test here starts from its own seeded database, a session on it, scripted dialogs and the
// header dataset standing on return 900. A test first adjusts rows with SQL, then opens the screen
// with abre(), queues the answers the clerk would give, clicks real buttons, and reads the result
// back from the database and the dialogs shown. Rows changed after the header was opened need
// abreCabecalho() again before abre().
class ArquivoRetornoDetalheTelaTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // The rows hang together by number. Return 900 belongs to bank 237 and account 5, which
        // also holds titles 1001 (1500.00) and 1002 (800.00). Accounts 6 and 7 share the number
        // 77777 and differ only in the digit, so that number alone is ambiguous. Bank instruction
        // 6 is the one with liquida_titulo = 1, which is what the "06" in the files refers to. The
        // bank row also names the reader function, and one test below spoils that name.
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno) VALUES
  (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES (1, 237, '01234', '0');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, identificacao_empresa_cobranca, codigo_empresa_banco) VALUES
  (5, 1, 1, 12345, '6', 'BRADESCO MOVIMENTO', '0009-01234-0012345-6', '4781234'),
  (6, 1, 1, 77777, '7', 'BRADESCO OUTRA', NULL, NULL), (7, 1, 1, 77777, '8', 'BRADESCO OUTRA 2', NULL, NULL);
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, imprime_boleto, carteira_impressao) VALUES (1, 'EMPRESA', 1, '09');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES (1, 'BRADESCO 09', 237, 1);
INSERT INTO praxo_fin.historico_bancario VALUES (10, 'RECEBIMENTO DE TITULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa VALUES (1, 'PAGAMENTO', NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, rec_acrescimo1, rec_desconto1,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca) VALUES (1, 10, 1, 3101, 4101, 'D', 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco) VALUES
  (1001, 1, 1, '1001', 1, '2025-12-10', '2026-01-10', 1500.00, 1, 237, 5, '12345'),
  (1002, 1, 1, '1002', 1, '2025-12-10', '2026-01-10', 800.00, 1, 237, 5, '54321');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES
  (20, 'ENTRADA CONFIRMADA', 0), (22, 'LIQUIDACAO', 0);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo) VALUES
  (2, 20, 237, 2, 0), (4, 22, 237, 6, 1);
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
  VALUES (900, 237, 1, TIMESTAMP '2026-01-20 10:00', 5);
)SQL");
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        // Comes after the session has adopted its connection, because the header query is opened
        // through that session.
        abreCabecalho();
    }
    // Takes this test's scripted dialogs out again, so that the next test does not answer from
    // them.
    void TearDown() override { SetDialogBackend(nullptr); }

    // The list's returns of company 1 at Bradesco, on return 900.
    void abreCabecalho() {
        // Replacing the pointer destroys the previous dataset, and a screen is built on a
        // reference to it. Call this only while no screen is open; the loop that calls it lets
        // each screen go at the end of its pass.
        cabecalho = std::make_unique<TCachedQuery>(session);
        PreparaRetornos(*cabecalho);
        // The dates span 2000 to 2100, so the return of 2026-01-20 is inside the range whatever
        // day the tests run.
        cabecalho->ParamByName(QStringLiteral("EMPRESA"), 1)
            .ParamByName(QStringLiteral("BANCO"), 237)
            .ParamByName(QStringLiteral("DATA_INICIAL"), QDate(2000, 1, 1))
            .ParamByName(QStringLiteral("DATA_FINAL"), QDate(2100, 1, 1));
        cabecalho->Open();
        ASSERT_TRUE(cabecalho->Locate(QStringLiteral("SEQUENCIAL_RETORNO"), 900));
    }
    // The return's screen as the list shows it.
    std::unique_ptr<TF_ArquivoRetornoDetalheTela> abre() {
        // The screen works on the fixture's header dataset rather than on one of its own, so a
        // test can look at cabecalho afterwards to see the state the screen left it in.
        auto tela = std::make_unique<TF_ArquivoRetornoDetalheTela>(session, *cabecalho, 1);
        tela->show();
        tela->activateWindow();
        // Waiting for activation matters to the typing tests: Qt gives keyboard focus, and the
        // focus-out on Tab, only to widgets of the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        return tela;
    }
    // The clerk types the number into the account edit and leaves it.
    static void digitaConta(TF_ArquivoRetornoDetalheTela& tela, const QString& numero) {
        QLineEdit* edit = tela.DBEContaCorrente;
        edit->setFocus();
        edit->selectAll();
        // With everything selected, Delete empties the edit, so the typed number replaces the old
        // one instead of being added to it. The Tab that follows makes the edit lose focus, the
        // moment at which the tests expect the account to be looked up and written.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, numero);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Adds one line to return 900 per number given, all for title 1001 and unticked. Call it
    // before abre(), so that the screen finds the lines when it loads.
    void linhas(std::initializer_list<int> numeros) {
        for (int n : numeros)
            session.Execute(QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno,"
                                           " linha, sequencial_titulo_receber, seleciona) VALUES"
                                           " (nextval('praxo_fin.sq_arquivo_retorno'), 900, :n, 1001, 0)"),
                            {{QStringLiteral("n"), n}});
    }
    // Gives the single value of a query as text, so counts are compared as "2" and lists as one
    // string. Queries on columns that may be null wrap them in coalesce to get a definite text.
    QString valor(const char* sql) { return session.SelectValue(QString::fromUtf8(sql)).toString(); }
    // Lists the texts in the order shown, questions as well as notices, since the last
    // ClearShown(). That is why some tests filter on "Deseja" to count only the questions.
    QStringList mensagens() const {
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            m << d.text;
        return m;
    }

    // Members are destroyed in reverse order: the dataset goes first, then the session it reads
    // through, and the database last. Keep this order when adding a member that uses the session.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TCachedQuery> cabecalho;
};

TEST_F(ArquivoRetornoDetalheTelaTest, AReturnWithLinesKeepsItsAccountAndMayBeProcessed) {
    linhas({1, 2});
    auto tela = abre();
    EXPECT_EQ(tela->windowTitle(), "Importação do Arquivo Retorno");
    EXPECT_EQ(tela->DBEContaCorrente->text(), "12345");
    // The lines were loaded for account 5, so the account is locked while they exist, yet the
    // return may still be processed.
    EXPECT_FALSE(tela->DBEContaCorrente->isEnabled());
    EXPECT_TRUE(tela->B_ProcessarRetorno->isEnabled());
    EXPECT_EQ(tela->grdRetorno->DataSet().RecordCount(), 2);
}

TEST_F(ArquivoRetornoDetalheTelaTest, AProcessedReturnWithoutLinesSaysSoAndChangesNothing) {
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, processado)"
                                   " VALUES (1, 900, now(), 1)"));
    auto tela = abre();
    // The whole list is compared, so this must be the only message, and the blank after the
    // exclamation mark is part of the expected text.
    EXPECT_EQ(mensagens(), QStringList({"Esse Retorno não possui Histórico de Importação de Arquivo! "}));
    EXPECT_FALSE(tela->B_ImportarArquivo->isEnabled());
    EXPECT_FALSE(tela->B_ProcessarRetorno->isEnabled());
    EXPECT_FALSE(tela->DBEContaCorrente->isEnabled());
}

// A stored return without lines, opened and left with "&Sair", keeps its log as it was:
// processed (the import counts stay) or still pending.
TEST_F(ArquivoRetornoDetalheTelaTest, LeavingAStoredReturnWithoutLinesKeepsItsLog) {
    // Both states of the log run through the same steps. The log row is deleted and written anew
    // with 2 records, the header is read again, and after "Sair" the row must still read "1/2" or
    // "0/2".
    for (int processado : {1, 0}) {
        SCOPED_TRACE(processado);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno"));
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, processado,"
                                       " registros) VALUES (1, 900, now(), :p, 2)"),
                        {{QStringLiteral("p"), processado}});
        // The header opened in SetUp was read before this log row existed, so it is opened again
        // to see it.
        abreCabecalho();
        auto tela = abre();
        QTest::mouseClick(tela->B_Sair, Qt::LeftButton);
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(valor("SELECT processado || '/' || registros FROM praxo_fin.log_retorno WHERE sequencial_retorno = 900"),
                  QStringLiteral("%1/2").arg(processado));
    }
}

TEST_F(ArquivoRetornoDetalheTelaTest, TheAccountEntryFindsOneAccountOrSaysWhy) {
    // The account is taken away in the database, and the header is reopened because it had already
    // read the return with account 5. Only without an account is the edit enabled.
    session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET sequencial_conta_corrente = NULL"));
    abreCabecalho();
    auto tela = abre();
    EXPECT_TRUE(tela->DBEContaCorrente->isEnabled());
    // The good number comes last on purpose: the first two cases expect the account to be still
    // empty, and the checks after the loop look at the account that the third one wrote. 55555
    // matches no account, 77777 matches accounts 6 and 7, and 12345 matches account 5 alone.
    const struct {
        const char* numero;
        QStringList mensagens;
        const char* conta;
    } casos[] = {
        // The search's own description lookup speaks first, then the account entry.
        {"55555", {"Conta Não Encontrada", "Não existe uma conta com esse número, por favor, verifique!"}, ""},
        {"77777", {"Existe mais de uma conta com esse número, por favor, use a pesquisa."}, ""},
        {"12345", {}, "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        dialogs->ClearShown();
        digitaConta(*tela, QString::fromLatin1(c.numero));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(valor("SELECT coalesce(sequencial_conta_corrente::text, '') FROM praxo_fin.retorno"),
                  QString::fromLatin1(c.conta));
    }
    EXPECT_EQ(tela->lblNomeConta->text(), "BRADESCO MOVIMENTO");
    // Browse means no edit is left pending: leaving the account edit has already posted the
    // return.
    EXPECT_EQ(cabecalho->State(), DatasetState::Browse) << "the return was written with its account";
}

TEST_F(ArquivoRetornoDetalheTelaTest, SelectionAndExclusionAreWrittenAtOnce) {
    linhas({1, 2, 3, 4, 5});
    session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = 1 WHERE linha IN (1, 3)"));
    auto tela = abre();
    QTest::mouseClick(tela->b_InverterSelecao, Qt::LeftButton);
    EXPECT_EQ(valor("SELECT string_agg(linha::text, ',' ORDER BY linha) FROM praxo_fin.arquivo_retorno WHERE seleciona = 1"),
              "2,4,5");
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(tela->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(valor("SELECT string_agg(linha || ':' || seleciona || excluido, ',' ORDER BY linha) FROM praxo_fin.arquivo_retorno"),
              "1:00,2:01,3:00,4:01,5:01");
    dialogs->ClearShown();
    dialogs->QueueButton(mbYes);
    // The first exclusion took away the ticks, so this second click finds nothing ticked and must
    // say so even though Yes is waiting.
    QTest::mouseClick(tela->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), "Nenhum registro selecionado para ser excluído!");
    QTest::mouseClick(tela->b_SelecionarTodos, Qt::LeftButton);
    // All five are counted, the three already excluded included: selecting all does not pass over
    // excluded lines.
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE seleciona = 1"), "5");
    QTest::mouseClick(tela->b_DesmarcarTodos, Qt::LeftButton);
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE seleciona = 1"), "0");
}

TEST_F(ArquivoRetornoDetalheTelaTest, AFileIsImportedAndProcessedFromTheButtons) {
    QTemporaryDir pasta;
    // The folder lives only for this test and is removed with it, together with anything the
    // import leaves beside the file.
    const QString arquivo = pasta.filePath(QStringLiteral("CB0101.RET"));
    {
        // Bradesco pays titles 1001 and 1002 of account 5 in full.
        QFile f(arquivo);
        // The file is written in a block of its own, so that QFile has flushed and closed it
        // before the screen reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each pair is a column, counted from 1, and the text that starts there. Column 38 holds
        // 25 characters, account 5 in the first ten and the title in the rest. Column 254 holds
        // the amount paid with two implied decimals, so 0000000150000 is 1500.00. Column 395 is
        // the six-digit record number that ends the 400 columns.
        f.write(test::RegistroCnab400({{1, "02RETORNO01COBRANCA"}, {77, "237"}, {380, "150126"}, {395, "000001"}}) +
                test::RegistroCnab400({{1, "1"}, {38, "0000000005000000000001001"}, {109, "06"}, {111, "140126"},
                                       {254, "0000000150000"}, {296, "150126"}, {395, "000002"}}) +
                test::RegistroCnab400({{1, "1"}, {38, "0000000005000000000001002"}, {109, "06"}, {111, "140126"},
                                       {254, "0000000080000"}, {296, "150126"}, {395, "000003"}}) +
                test::RegistroCnab400({{1, "9"}, {395, "000004"}}));
    }
    auto tela = abre();
    // Answers are queued before the click, because the click returns only after the import, its
    // question and the processing have all run.
    dialogs->QueueText(arquivo);
    dialogs->QueueButton(mbYes);   // the import done: process it now (one question)
    QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
    EXPECT_EQ(mensagens().filter(QStringLiteral("Deseja")),
              QStringList({"Processo de Importação de títulos do Arquivo concluído!\r\rDeseja processar o retorno?"}));
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE situacao = 'O'"), "2") << mensagens().join("|").toStdString();
    // One receipt per title, each for the full amount in the file: 0000000080000 became 800.00.
    EXPECT_EQ(valor("SELECT string_agg(sequencial_titulo_receber || '=' || valor_bruto, ',' ORDER BY sequencial_titulo_receber)"
                    " FROM praxo_fin.recebimento_titulo"),
              "1001=1500.00,1002=800.00");
    // After processing, a file of the same name but with the extension BAK is expected in the
    // folder. If it is not there, the logged errors are printed to tell why.
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("CB0101.BAK")))) << valor("SELECT string_agg(mensagem, '|') FROM praxo_fin.log_retorno_erro").toStdString();
    EXPECT_FALSE(tela->B_ProcessarRetorno->isEnabled());
    EXPECT_FALSE(tela->B_ImportarArquivo->isEnabled());
}

// A file whose every detail is refused is no import: neither its lines, nor its log, nor its
// name are kept, the lines the return had stay, and the clerk reads why each line was refused.
TEST_F(ArquivoRetornoDetalheTelaTest, AFileWhoseEveryLineIsRefusedKeepsNothing) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB0103.RET"));
    {
        // Both amounts paid hold letters.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::RegistroCnab400({{1, "02RETORNO01COBRANCA"}, {77, "237"}, {380, "150126"}, {395, "000001"}}) +
                test::RegistroCnab400({{1, "1"}, {38, "0000000005000000000001001"}, {109, "06"}, {111, "140126"},
                                       {254, "00000000015AB"}, {296, "150126"}, {395, "000002"}}) +
                test::RegistroCnab400({{1, "1"}, {38, "0000000005000000000001002"}, {109, "06"}, {111, "140126"},
                                       {254, "00000000008AB"}, {296, "150126"}, {395, "000003"}}) +
                test::RegistroCnab400({{1, "9"}, {395, "000004"}}));
    }
    // The same file is read in both passes, so a refused import must also leave it in place under
    // its own name. The first pass starts from no lines, the second from two old ones.
    for (const bool antigas : {false, true}) {
        SCOPED_TRACE(antigas ? "a return with lines" : "an empty return");
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno"));
        if (antigas)
            linhas({1, 2});
        auto tela = abre();
        // Clears whatever opening the screen has shown, so that the checks below see only the
        // messages of the import.
        dialogs->ClearShown();
        if (antigas)
            dialogs->QueueButton(mbYes);   // overwrite the loaded lines
        dialogs->QueueText(arquivo);       // the refusal is read; the old lines are not processed
        // The file name stored so far is read before the click, to be compared with what is stored
        // after the refusal.
        const QString nome = valor("SELECT coalesce(nome_arquivo, '') FROM praxo_fin.retorno");
        QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
        const QStringList recusa = mensagens().filter(
            QString::fromUtf8("Nenhuma linha do arquivo CB0103.RET foi importada (2 linha(s) recusada(s)); nada foi gravado."));
        ASSERT_EQ(recusa.size(), 1) << mensagens().join('|').toStdString();
        // The message has a heading and then one text line per refused record, so two refusals
        // give three parts. The size is asserted before at() is used, since at() must not go past
        // the end.
        const QStringList porLinha = recusa.at(0).split(u'\n');
        ASSERT_EQ(porLinha.size(), 3) << recusa.at(0).toStdString();
        EXPECT_TRUE(porLinha.at(1).startsWith(QStringLiteral("Linha 2: "))) << porLinha.at(1).toStdString();
        EXPECT_TRUE(porLinha.at(2).startsWith(QStringLiteral("Linha 3: "))) << porLinha.at(2).toStdString();
        EXPECT_TRUE(porLinha.at(1).contains(QString::fromUtf8("não é um valor em dígitos"))) << porLinha.at(1).toStdString();
        EXPECT_FALSE(mensagens().contains(QString::fromUtf8("Processo de Importação de títulos do Arquivo concluído!")));
        // The clerk had agreed to overwrite in the second pass, yet the two old lines must still
        // be there: agreeing alone removes nothing.
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), antigas ? "2" : "0");
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.log_retorno"), "0");
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.log_retorno_erro"), "0");
        EXPECT_EQ(valor("SELECT coalesce(nome_arquivo, '') FROM praxo_fin.retorno"), nome);
        // The open screen must agree with the database, showing the old lines again or none.
        EXPECT_EQ(tela->cdsRetorno().RecordCount(), antigas ? 2 : 0);
    }
}

TEST_F(ArquivoRetornoDetalheTelaTest, ALongFileImportedFromTheButtonShowsEveryLineStored) {
    // Lines for several batches: the import lets each line go once stored, and the grid shows
    // them all from the database, with the log counting them.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB0102.RET"));
    const int detalhes = 11000;
    {
        QByteArray bytes = test::RegistroCnab400({{1, "02RETORNO01COBRANCA"}, {77, "237"}, {380, "150126"}, {395, "000001"}});
        // Details are numbered from 2, after the header: i = 0 becomes 000002 and i = 10999
        // becomes 011001, leaving 011002 for the trailer. Odd i pays title 1001 and even i title
        // 1002, so many lines repeat the same title and each must still be stored.
        for (int i = 0; i < detalhes; ++i)
            bytes += test::RegistroCnab400({{1, "1"}, {38, i % 2 ? "0000000005000000000001001" : "0000000005000000000001002"},
                                            {109, "06"}, {111, "140126"}, {254, "0000000001000"}, {296, "150126"},
                                            {395, QByteArray::number(i + 2).rightJustified(6, '0')}});
        bytes += test::RegistroCnab400({{1, "9"}, {395, QByteArray::number(detalhes + 2).rightJustified(6, '0')}});
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto tela = abre();
    dialogs->QueueText(arquivo);
    dialogs->QueueButton(mbOK);   // import done
    dialogs->QueueButton(mbNo);   // not processed now
    QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
    const QString n = QString::number(detalhes);
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), n) << mensagens().join("|").toStdString();
    EXPECT_EQ(valor("SELECT registros FROM praxo_fin.log_retorno"), n);
    tela->cdsRetorno().Last();
    EXPECT_EQ(tela->cdsRetorno().RecordCount(), detalhes);
    EXPECT_EQ(tela->cdsRetorno().FieldByName(QStringLiteral("LINHA")).AsInteger(), detalhes + 1);
}

TEST_F(ArquivoRetornoDetalheTelaTest, AReaderThatCannotBeFoundLeavesTheOldLines) {
    linhas({1, 2});
    // The blank added at the end of the name is enough to make it match no known reader.
    session.Execute(QStringLiteral("UPDATE praxo_fin.banco SET retorno_cobranca_eletronica = 'ex_importa_retorno_cobranca_bradesco '"));
    auto tela = abre();
    dialogs->QueueButton(mbYes);   // overwrite the loaded lines
    dialogs->QueueText(QStringLiteral(PRAXO_TEST_DATA_DIR "/bradesco-400-two-titles.ret"));
    dialogs->QueueButton(mbNo);    // do not process
    QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
    // The clerk's Yes to overwriting was already given when the reader turned out to be missing,
    // so the old lines must survive that agreement too.
    EXPECT_TRUE(mensagens().contains("Não foi possível Importar os títulos do arquivo retorno!")) << mensagens().join('|').toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "2");
}

TEST_F(ArquivoRetornoDetalheTelaTest, AccountsReadElsewhereNeverReachAReader) {
    const struct {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'SM', utiliza_cobrebemx = 1",
         "A conta lê seus retornos pelo componente de boletos CobreBemX, que não está disponível neste sistema."},
    };
    // No file and no answer are queued, because the refusal must come before the clerk is asked
    // for anything. The list comparison allows that one message and no other, and no log row may
    // be written.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        session.Execute(QString::fromUtf8(c.ajuste));
        auto tela = abre();
        dialogs->ClearShown();
        QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.log_retorno"), "0");
    }
}

} // namespace
} // namespace praxo

namespace praxo {
namespace {

// The column of the lines grid under that caption.
int colunaDe(QTableView& grade, const QString& titulo) {
    // Hidden columns are passed over, since a test should read only what the clerk can see.
    for (int c = 0; c < grade.model()->columnCount(); ++c)
        if (!grade.isColumnHidden(c) && grade.model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    // Callers that need the column should check for this, as marcaEmExcluir does before it moves
    // to the tick.
    return -1;
}

// What the grid shows under that caption on the row of that title.
QString mostrado(QTableView& grade, qint64 titulo, const QString& titulo_coluna) {
    // The row is found by the title in the key column rather than by position, so the tests do not
    // depend on how the grid is sorted.
    const int chave = colunaDe(grade, QStringLiteral("Chave Título"));
    const int coluna = colunaDe(grade, titulo_coluna);
    for (int r = 0; r < grade.model()->rowCount(); ++r)
        if (grade.model()->index(r, chave).data().toString() == QString::number(titulo))
            return grade.model()->index(r, coluna).data().toString();
    // A missing row gives a text that names the title, so a failed comparison says at once that
    // the row was not there instead of showing an empty value.
    return QStringLiteral("<linha do título %1 não mostrada>").arg(titulo);
}

// The clerk clicks the row of that title in the lines grid.
void clicaLinha(QTableView& grade, qint64 titulo) {
    const int chave = colunaDe(grade, QStringLiteral("Chave Título"));
    for (int r = 0; r < grade.model()->rowCount(); ++r) {
        const QModelIndex i = grade.model()->index(r, chave);
        if (i.data().toString() == QString::number(titulo)) {
            // The row is scrolled into view first, because a click needs a point inside the
            // visible part. The click goes to the viewport, the widget that receives an item
            // view's mouse events, and visualRect is measured in its coordinates.
            grade.scrollTo(i);
            QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no row of title " << titulo;
}

// A Bradesco return of a payment (occurrence 06) per title, each of the amount given.
void escreveRetorno(const QString& arquivo, std::initializer_list<std::pair<const char*, const char*>> titulos) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes = test::RegistroCnab400({{1, "02RETORNO01COBRANCA"}, {77, "237"}, {380, "150126"}, {395, "000001"}});
    // The header is record 1, so details start at 2, and after the loop n is the trailer's number.
    // Three titles give details 2 to 4 and trailer 5.
    int n = 2;
    // The fixed part is 21 characters and the title must add exactly four to fill the 25 of the
    // field: "1001" gives 0000000005000000000001001. The amount must be 13 digits in cents,
    // "0000000030000" for 300.00.
    for (const auto& [titulo, valor] : titulos)
        bytes += test::RegistroCnab400({{1, "1"}, {38, QByteArray("000000000500000000000") + titulo}, {109, "06"},
                                        {111, "140126"}, {254, valor}, {296, "150126"},
                                        {395, QByteArray::number(n++).rightJustified(6, '0')}});
    bytes += test::RegistroCnab400({{1, "9"}, {395, QByteArray::number(n).rightJustified(6, '0')}});
    f.write(bytes);
}

// The clerk ticks the line of that title in "Excluir": a click on its row, then the space bar
// in the tick.
void marcaEmExcluir(QTableView& grade, qint64 titulo) {
    clicaLinha(grade, titulo);
    const int excluir = colunaDe(grade, QStringLiteral("Excluir"));
    ASSERT_GE(excluir, 0);
    // The click made the row current on its key column; this moves to the tick in the same row.
    // Space toggles the tick, so calling the helper twice for one title would clear it again.
    grade.setCurrentIndex(grade.model()->index(grade.currentIndex().row(), excluir));
    QTest::keyClick(grade.viewport(), Qt::Key_Space);
}

} // namespace

// Title 1001 pays in full, title 1003 (of another account) is refused by the settlement, and
// the clerk ticks title 1002's line in "Excluir": after the one question, each line says what
// became of it and why, the counts add up to the file's three lines, and the errors of an
// earlier run are gone.
TEST_F(ArquivoRetornoDetalheTelaTest, AProcessedReturnTellsEachLinesOutcomeAndCountsEveryLine) {
    // Title 1003 is booked on account 6, while the return and the file are of account 5. That
    // mismatch is what the settlement refuses, naming account number 77777 in its reason.
    session.Execute(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,"
        " codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,"
        " numero_titulo_banco) VALUES (1003, 1, 1, '1003', 1, '2025-12-10', '2026-01-10', 300.00, 1, 237, 6, '33333')"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB0101.RET"));
    escreveRetorno(arquivo, {{"1001", "0000000150000"}, {"1003", "0000000030000"}, {"1002", "0000000080000"}});
    auto tela = abre();
    EXPECT_EQ(tela->lblRetorno->text(), "900") << "the return's number, as the list shows it";
    dialogs->QueueText(arquivo);
    dialogs->QueueButton(mbNo);  // imported: not processed yet
    QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
    ASSERT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 900"), "3")
        << mensagens().join('|').toStdString();
    // An error an earlier run left on the return's log.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno_erro (id_log_retorno_erro, id_log_retorno, linha, mensagem)"
                                   " SELECT nextval('praxo_fin.sq_log_retorno_erro'), id_log_retorno, 3, 'erro de uma corrida anterior'"
                                   "   FROM praxo_fin.log_retorno WHERE sequencial_retorno = 900"));
    // The error row was inserted behind the screen's back, so the screen is closed and opened
    // again to load it. Without the one row seen here, the later check for none would prove
    // nothing.
    tela.reset();
    tela = abre();
    EXPECT_EQ(tela->grdErros->model()->rowCount(), 1);

    QTableView& grade = *tela->grdRetorno;
    marcaEmExcluir(grade, 1002);
    // The tick is already in the database before the process button is pressed; the run reads it
    // from there.
    ASSERT_EQ(valor("SELECT seleciona FROM praxo_fin.arquivo_retorno WHERE sequencial_titulo_receber = 1002"), "1");
    EXPECT_TRUE(tela->lblExcluir->text().contains(QStringLiteral("não é verificada nem baixada")));

    dialogs->ClearShown();
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(tela->B_ProcessarRetorno, Qt::LeftButton);
    const QStringList caixas = mensagens();
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_EQ(caixas.filter(QStringLiteral("Deseja")).size(), 1) << "one question: " << caixas.join('|').toStdString();
    EXPECT_TRUE(caixas.first().contains(QStringLiteral("1 linha(s) marcada(s) em \"Excluir\""))) << caixas.first().toStdString();
    // The three lines divide without overlap: 1001 settled, 1003 refused, 1002 excluded. The total
    // is that of the file, not only of the lines the settlement looked at.
    EXPECT_TRUE(caixas.last().contains(QStringLiteral("Das 3 linhas do arquivo, 1 recusada(s) e 1 excluída(s)."))) << caixas.last().toStdString();

    EXPECT_EQ(valor("SELECT string_agg(sequencial_titulo_receber::text, ',') FROM praxo_fin.recebimento_titulo"), "1001");
    EXPECT_EQ(mostrado(grade, 1001, QStringLiteral("Situação")), "OK");
    EXPECT_EQ(mostrado(grade, 1003, QStringLiteral("Situação")), "Rejeitado");
    EXPECT_EQ(mostrado(grade, 1003, QStringLiteral("Motivo Rejeição")),
              "Título 1003 não é deste arquivo: é da empresa 1, banco 237, conta 77777.");
    EXPECT_EQ(mostrado(grade, 1002, QStringLiteral("Situação")), "Excluída");
    // Title 1003 was refused in this very run and still adds no row here: its reason is kept on
    // the line itself, under "Motivo Rejeição".
    EXPECT_EQ(tela->grdErros->model()->rowCount(), 0) << "the errors of the earlier run are gone";

    // "Detalhes" on the refused line says why.
    clicaLinha(grade, 1003);
    QString motivoMostrado;
    // Stands in for running the dialog modally, which would wait for a clerk. It reads the reason
    // from the edit found by object name and closes the dialog. If the edit is not found,
    // motivoMostrado stays empty and the comparison below fails.
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtMotivoLinha")))
            motivoMostrado = e->text();
        d.done(QDialog::Rejected);
        return d.result();
    });
    QTest::mouseClick(tela->btnDetalhes, Qt::LeftButton);
    // The runner holds a reference to the local motivoMostrado, so it is taken out before the test
    // ends.
    SetModalRunner({});
    EXPECT_EQ(motivoMostrado, "Título 1003 não é deste arquivo: é da empresa 1, banco 237, conta 77777.");

    // The list counts every line of the file once.
    cabecalho->Close();
    // The counts were read when the header was opened in SetUp, before any import, so the query
    // has to run again to show them.
    cabecalho->Open();
    ASSERT_TRUE(cabecalho->Locate(QStringLiteral("SEQUENCIAL_RETORNO"), 900));
    // Imported, rejected, excluded and total: the first counts only the line that was neither
    // refused nor excluded, so 1 + 1 + 1 gives the 3.
    EXPECT_EQ(QStringLiteral("%1/%2/%3/%4")
                  .arg(cabecalho->FieldByName(QStringLiteral("REGISTROS_IMPORTADOS")).AsInteger())
                  .arg(cabecalho->FieldByName(QStringLiteral("REGISTROS_REJEITADOS")).AsInteger())
                  .arg(cabecalho->FieldByName(QStringLiteral("REGISTROS_EXCLUIDOS")).AsInteger())
                  .arg(cabecalho->FieldByName(QStringLiteral("TOTAL_REGISTROS")).AsInteger()),
              "1/1/1/3");
}


namespace {

// Whether the line of that title is ticked in "Excluir" on the grid.
bool marcadaNaGrade(QTableView& grade, qint64 titulo) {
    const int chave = colunaDe(grade, QStringLiteral("Chave Título"));
    const int excluir = colunaDe(grade, QStringLiteral("Excluir"));
    for (int r = 0; r < grade.model()->rowCount(); ++r)
        if (grade.model()->index(r, chave).data().toString() == QString::number(titulo))
            return grade.model()->index(r, excluir).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Returning false alone would satisfy a test that expects the line unticked, so a missing row
    // is also reported as a failure.
    ADD_FAILURE() << "no row of title " << titulo;
    return false;
}

} // namespace

// The clerk ticks title 1002's line in "Excluir" and presses the process button: a run that is
// refused before it starts, one that finds nothing to book, and one a database error fails each
// leave the line ticked and not excluded, in the database and on the grid; the good run after
// them excludes it.
TEST_F(ArquivoRetornoDetalheTelaTest, TickedLinesAreExcludedOnlyByARunThatCommits) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB0102.RET"));
    escreveRetorno(arquivo, {{"1001", "0000000150000"}, {"1002", "0000000080000"}});
    auto tela = abre();
    dialogs->QueueText(arquivo);
    dialogs->QueueButton(mbNo);  // imported: not processed yet
    QTest::mouseClick(tela->B_ImportarArquivo, Qt::LeftButton);
    ASSERT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 900"), "2")
        << mensagens().join('|').toStdString();

    QTableView& grade = *tela->grdRetorno;
    marcaEmExcluir(grade, 1002);
    // Reads tick and exclusion together: "1/0" is ticked and not excluded, "0/1" is excluded with
    // its tick cleared. The coalesce turns an exclusion never written into 0.
    const char* linha1002 = "SELECT seleciona || '/' || coalesce(excluido, 0) FROM praxo_fin.arquivo_retorno"
                            " WHERE sequencial_titulo_receber = 1002";
    ASSERT_EQ(valor(linha1002), "1/0");
    // Each case plants one cause, names a part of the message it must bring, and undoes the cause
    // afterwards. The first stops the run on the account's kind. The second moves title 1001 to
    // account 6, so with 1002 ticked no line is left to book. The third lets the run get as far as
    // inserting a receipt, where a trigger raises an error, so the exclusion must be rolled back
    // with it.
    const struct {
        const char* nome;
        const char* planta;
        const char* desfaz;
        const char* mensagem;
    } recusas[] = {
        {"an account of a kind the run refuses", "UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'XX'"
                                                 " WHERE sequencial_conta_corrente = 5",
         "UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'SM' WHERE sequencial_conta_corrente = 5",
         "tipo de remessa \"XX\""},
        {"every other line refused by the settlement",
         "UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 6 WHERE sequencial_titulo_receber = 1001",
         "UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 5 WHERE sequencial_titulo_receber = 1001",
         "Nada foi gravado."},
        {"a database error booking the receipt",
         "CREATE FUNCTION public.recusa_recebimento() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN RAISE EXCEPTION 'recebimento recusado pelo banco de dados'; END $$;"
         " CREATE TRIGGER recusa BEFORE INSERT ON praxo_fin.recebimento_titulo"
         "   FOR EACH ROW EXECUTE FUNCTION public.recusa_recebimento();",
         "DROP TRIGGER recusa ON praxo_fin.recebimento_titulo; DROP FUNCTION public.recusa_recebimento();",
         "inconsistência"},
    };
    // All cases use the same open screen, so the button must still work after each failed run.
    // Were it disabled, the click would show no box and the assertion on caixas would stop the
    // test.
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        // Planted through the administrator's connection, as one of the cases creates a function
        // and a trigger.
        db->AdminExec(QString::fromUtf8(r.planta));
        dialogs->ClearShown();
        dialogs->QueueButton(mbYes);
        QTest::mouseClick(tela->B_ProcessarRetorno, Qt::LeftButton);
        const QStringList caixas = mensagens();
        ASSERT_FALSE(caixas.isEmpty());
        // The question mentions the ticked line in every case, so the clerk has already agreed to
        // the exclusion when the run fails. Agreement must not be enough to write it.
        EXPECT_TRUE(caixas.first().contains(QStringLiteral("1 linha(s) marcada(s) em \"Excluir\"")))
            << caixas.first().toStdString();
        EXPECT_TRUE(caixas.join('|').contains(QString::fromUtf8(r.mensagem))) << caixas.join('|').toStdString();
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.recebimento_titulo"), "0");
        EXPECT_EQ(valor(linha1002), "1/0") << "the tick stays, nothing is excluded";
        EXPECT_NE(mostrado(grade, 1002, QStringLiteral("Situação")), "Excluída");
        // The grid is checked besides the table, because the screen stays open and could otherwise
        // show an exclusion that the database does not hold.
        EXPECT_TRUE(marcadaNaGrade(grade, 1002));
        EXPECT_EQ(valor("SELECT coalesce(sum(excluido), 0) FROM praxo_fin.log_retorno WHERE sequencial_retorno = 900"), "0")
            << "the return's list counts no excluded line";
        // Undone inside the loop, so that the next case fails for its own cause and the last run
        // meets none. The account is left with remittance type 'SM', with which the following runs
        // get past the check on its kind.
        db->AdminExec(QString::fromUtf8(r.desfaz));
    }

    dialogs->ClearShown();
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(tela->B_ProcessarRetorno, Qt::LeftButton);
    // No refusal is counted, although title 1001 was refused in the second case: the counts are
    // those of this run alone.
    EXPECT_TRUE(mensagens().last().contains(QStringLiteral("0 recusada(s) e 1 excluída(s)."))) << mensagens().join('|').toStdString();
    EXPECT_EQ(valor("SELECT string_agg(sequencial_titulo_receber::text, ',') FROM praxo_fin.recebimento_titulo"), "1001");
    // The same end state as the exclude button gives: the line is marked excluded and its tick is
    // gone, so a later run would not find it ticked again.
    EXPECT_EQ(valor(linha1002), "0/1");
    EXPECT_EQ(mostrado(grade, 1002, QStringLiteral("Situação")), "Excluída");
    EXPECT_FALSE(marcadaNaGrade(grade, 1002));
}

} // namespace praxo
