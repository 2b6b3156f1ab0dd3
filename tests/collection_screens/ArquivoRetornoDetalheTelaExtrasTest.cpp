// The return's own screen offscreen: the file check before anything is replaced, the import
// of an account registered at the boleto web service (the file goes to the service), the
// account search, the correction of Itaú's "título não registrado", the lines' colours and
// the export of the lines grid.
#include "collection/returns/screens/CorLinhaRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetornoDetalheTela.h"
#include "forms/base/CachedQuery.h"
#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal7.h"
#include "forms/base/TF_PesquisaGlobal_kv.h"
#include "forms/base/kvPesquisa.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Settings.h"
#include "TextosNosTestes.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace praxo {
namespace {

// Base for the tests of the return's screen. It seeds a small bank, account and title set around
// return 900, opens the list's query on that return and hands both session and query to each
// screen. Dialogs are answered from a queue the test fills beforehand, and results are read back
// by SQL rather than from the screen alone.
class TelaRetornoExtras : public ::testing::Test {
protected:
    // The order matters: the data must exist before the query is opened, and the query needs the
    // session. The dialog backend is in place before a test builds its first screen.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        // The rows are chosen for contrast. Account 5 belongs to the return's company, 6 to its
        // branch company 2, 7 to an unrelated company, 8 is inactive and 9 is at the other bank.
        // Title 1001 is open with 1500.00, while 1002 is already settled through data_baixa. For
        // bank 341, codes 16 and 12 lead to instructions 24 and 25.
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno) VALUES
  (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET'), (341, 'ITAU', NULL, NULL, NULL);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES
  (1, 237, '01234', '0'), (2, 341, '0500', '1');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, ativa) VALUES
  (5, 1, 1, 12345, '6', 'BRADESCO MOVIMENTO', 'S'), (6, 2, 1, 22222, '2', 'BRADESCO FILIAL', 'S'),
  (7, 3, 1, 33333, '3', 'BRADESCO OUTRA EMPRESA', 'S'), (8, 1, 1, 44444, '4', 'BRADESCO INATIVA', 'N'),
  (9, 1, 2, 55555, '5', 'ITAU MOVIMENTO', 'S');
INSERT INTO praxo_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (2, 1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, imprime_boleto, carteira_impressao) VALUES (1, 'EMPRESA', 1, '09');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES (1, 'BRADESCO 09', 237, 1);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco, data_baixa) VALUES
  (1001, 1, 1, '1001', 1, '2025-12-10', '2026-01-10', 1500.00, 1, 237, 5, '12345', NULL),
  (1002, 1, 1, '1002', 1, '2025-12-10', '2026-01-10', 800.00, 1, 237, 5, '54321', '2026-01-12');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES
  (24, 'ENTRADA REJEITADA', 0), (25, 'ENTRADA CONFIRMADA APOS CORRECAO', 0);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo) VALUES
  (8, 24, 341, 16, 0), (9, 25, 341, 12, 0);
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
  VALUES (900, 237, 1, TIMESTAMP '2026-01-20 10:00', 5);
)SQL");
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        abreCabecalho();
    }
    // Backend and modal runner are set through free functions and outlive the fixture object. The
    // runners capture locals of the test body by reference, so they must be gone before another
    // test opens a dialog.
    void TearDown() override {
        SetDialogBackend(nullptr);
        SetModalRunner({});
    }

    // The list's returns at the bank of return 900, on that return.
    void abreCabecalho() {
        // A test that changes the row of return 900 by SQL calls this again before it builds a
        // screen, so that the screen starts from the new values.
        cabecalho = std::make_unique<TCachedQuery>(session);
        PreparaRetornos(*cabecalho);
        // The bank is read from the table, not fixed, so that return 900 is still found after a
        // test moves it from 237 to 341. No WHERE is needed while it is the only return. The wide
        // date range keeps its date of January 2026 inside the filter.
        cabecalho->ParamByName(QStringLiteral("EMPRESA"), 1)
            .ParamByName(QStringLiteral("BANCO"), valor("SELECT codigo_banco FROM praxo_fin.retorno").toInt())
            .ParamByName(QStringLiteral("DATA_INICIAL"), QDate(2000, 1, 1))
            .ParamByName(QStringLiteral("DATA_FINAL"), QDate(2100, 1, 1));
        cabecalho->Open();
        ASSERT_TRUE(cabecalho->Locate(QStringLiteral("SEQUENCIAL_RETORNO"), 900));
    }
    // The screen shown as the list shows it.
    static void mostra(TF_ArquivoRetornoDetalheTela& tela) {
        // Focus and key events need an active window, so the helper waits for activation before
        // the test sends any.
        tela.show();
        tela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
    }
    // F3 typed in a column of the current line.
    static void teclaF3(TF_ArquivoRetornoDetalheTela& tela, const char* campo) {
        // The column is looked up by field name, which keeps the tests independent of the column
        // order. RecNo counts from 1 and model rows from 0, so record 1 is row 0.
        TDBGrid& grade = *tela.grdRetorno;
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (grade.FieldNameOfColumn(c) == QLatin1String(campo))
                grade.setCurrentIndex(grade.model()->index(grade.DataSet().RecNo() - 1, c));
        grade.setFocus();
        QTest::keyClick(&grade, Qt::Key_F3);
    }
    // A line of the return: its number, title, occurrence, reason of rejection, excluded flag
    // and situation.
    void linha(int n, qint64 titulo, int ocorrencia = 6, const char* motivo = "", int excluido = 0,
               const char* situacao = nullptr) {
        // Title 0 stands for a line without a title. A null situacao is stored as SQL NULL, not as
        // an empty text, and seleciona starts at 0 so that a later tick can be seen.
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno,"
                                       " linha, sequencial_titulo_receber, codigo_ocorrencia, motivo_rejeicao, excluido,"
                                       " situacao, seleciona) VALUES (nextval('praxo_fin.sq_arquivo_retorno'), 900, :n,"
                                       " :t, :o, :m, :e, :s, 0)"),
                        {{QStringLiteral("n"), n},
                         {QStringLiteral("t"), titulo},
                         {QStringLiteral("o"), ocorrencia},
                         {QStringLiteral("m"), QString::fromUtf8(motivo)},
                         {QStringLiteral("e"), excluido},
                         {QStringLiteral("s"), situacao ? QVariant(QString::fromLatin1(situacao)) : QVariant()}});
    }
    // A NULL result comes back as an empty text. Where a test has to tell NULL from empty, it uses
    // coalesce in the SQL.
    QString valor(const char* sql) { return session.SelectValue(QString::fromUtf8(sql)).toString(); }
    // The messages shown (the file dialogs' empty entries left out).
    QStringList mensagens() const {
        // Questions and plain messages are both kept, in the order shown, so comparing the whole
        // list also proves that nothing else was asked.
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            if (!d.text.isEmpty())
                m << d.text;
        return m;
    }

    // Members are destroyed in reverse order: the query goes before the session it was built on,
    // and the session before the database it is connected to.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TCachedQuery> cabecalho;
};

// A file that can't be opened is reported as a failure and yields empty bytes; the test itself
// goes on.
QByteArray fixture(const char* nome) {
    QFile f(QStringLiteral(PRAXO_TEST_DATA_DIR "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The return starts with two lines. Whatever the reason for the refusal, both must still be there
// and no import may be logged, which shows that the check comes before the deletion.
TEST_F(TelaRetornoExtras, AFileThatIsNotAReturnOfTheReadersLayoutLeavesTheOldLines) {
    linha(1, 1001);
    linha(2, 1001);
    QTemporaryDir pasta;
    QByteArray curta = fixture("bradesco-400-two-titles.ret");
    // indexOf finds the CR before the first line starting with 1, and + 2 steps over CR LF to its
    // first column. Keeping 120 columns and dropping 280 turns a line of 400 into one of 120, with
    // its line end intact.
    curta.replace(curta.indexOf("\r\n1") + 2 + 120, 280, "");   // the first detail line cut to 120 columns
    const struct {
        const char* oQue;
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {
        {"random bytes", QByteArray(2000, 'x'), "a linha 1 não é o registro header de retorno"},
        {"another bank's file", fixture("brasil-400-two-titles.ret"),
         "é um retorno do banco 1 (linha 1, colunas 77 a 79), e a conta do retorno é do banco 237"},
        {"a short line", curta, "a linha 2 tem 120 caracteres, e as linhas do layout têm 400"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        const QString arquivo = pasta.filePath(QStringLiteral("CB0101.RET"));
        // The same path is written for each case; Truncate drops the previous content, and the
        // file is closed before the screen reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        // Forgetting earlier dialogs limits the later check to what this import shows.
        dialogs->ClearShown();
        // The answers must be queued in the order in which the screen asks: first about the loaded
        // lines, then for the file name, then the message box.
        dialogs->QueueButton(mbYes);   // overwrite the loaded lines
        dialogs->QueueText(arquivo);
        dialogs->QueueButton(mbOK);    // the refusal; nothing is asked after it
        QTest::mouseClick(tela.B_ImportarArquivo, Qt::LeftButton);
        const QStringList recusa = mensagens().filter(QString::fromUtf8(c.mensagem));
        // Exactly one message must match, and the assertion stops the test before at(0) would read
        // from an empty list.
        ASSERT_EQ(recusa.size(), 1) << mensagens().join('|').toStdString();
        EXPECT_TRUE(recusa.at(0).contains(QStringLiteral("CB0101.RET")));
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "2");
        EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.log_retorno"), "0");
    }
}

class TelaRetornoServico : public TelaRetornoExtras {
protected:
    void SetUp() override {
        TelaRetornoExtras::SetUp();
        // A skip in the base SetUp leaves only that function. Without this check the code below
        // would go on with a session that was never connected.
        if (IsSkipped())
            return;
        standin = std::make_unique<standin::PlugBoletoStandIn>(kCnpj, kToken);
        standin->Inicia();
        OverrideSetting(QStringLiteral("WS_URL"), QString::fromStdString(standin->Endereco()));
        OverrideSetting(QStringLiteral("WS_CNPJ_SH"), QLatin1String(kCnpj));
        OverrideSetting(QStringLiteral("WS_TOKEN_SH"), QLatin1String(kToken));
        // There is no WHERE, so every account is switched, including account 5 of return 900.
        session.Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'PA', utiliza_cobrebemx = 1"));
        // Two old lines let the tests tell a replaced return, with 0 lines, from an untouched one,
        // with 2.
        linha(1, 1001);
        linha(2, 1001);
    }
    // This runs after a skipped SetUp too, when standin is still null; reset() accepts that. The
    // service's parts are cleared before the base fixture's, the reverse of SetUp.
    void TearDown() override {
        standin.reset();
        for (const char* key : {"WS_URL", "WS_CNPJ_SH", "WS_TOKEN_SH"})
            OverrideSetting(QLatin1String(key), QString());
        TelaRetornoExtras::TearDown();
    }
    static constexpr const char* kCnpj = "12345678000195";
    static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
    std::unique_ptr<standin::PlugBoletoStandIn> standin;
};

TEST_F(TelaRetornoServico, TheFileGoesToTheServiceAndReplacesTheOldLines) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("RETORNO.TXT"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The three lines end in LF, in CR LF and in nothing, so one upload covers each kind of line
    // end that has to become CR LF.
    f.write("02RETORNO\n1 00000001001 pago\r\n9");
    f.close();
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    // Only the file name is queued. The exact message list below shows that this path doesn't ask
    // about overwriting, although two lines are loaded.
    dialogs->QueueText(arquivo);
    QTest::mouseClick(tela.B_ImportarArquivo, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Arquivo de Retorno Importado com sucesso.")});
    const auto envio = standin->Requisicoes("POST", "/api/v1/retornos");
    // Stops here if nothing was sent, since the next check reads the first request.
    ASSERT_EQ(envio.size(), 1u);
    // Every line ends with CR LF, the last one too.
    EXPECT_EQ(nlohmann::json::parse(envio.at(0).corpo)["Arquivo"],
              QByteArray("02RETORNO\r\n1 00000001001 pago\r\n9\r\n").toBase64().toStdString());
    // The upload stores the service's token on the return and clears the old lines. The count
    // stays at 0 because the import itself writes no new ones.
    EXPECT_FALSE(valor("SELECT token_retorno_plugboleto FROM praxo_fin.retorno").isEmpty());
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "0");
}

TEST_F(TelaRetornoServico, AnUploadTheServiceRefusesKeepsTheOldLines) {
    // The forced answer is a 400 with a JSON body. That body has to reach the clerk unchanged
    // inside the error message.
    standin->Forca("POST", "/api/v1/retornos", 0, {400, R"({"_mensagem":"Arquivo inválido"})"});
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("RETORNO.TXT"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    dialogs->QueueText(arquivo);
    QTest::mouseClick(tela.B_ImportarArquivo, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Ocorreu o Erro {\"_mensagem\":\"Arquivo inválido\"}")});
    EXPECT_EQ(valor("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "2");
    // The dash can only come from coalesce, so it proves that the token is still NULL and not
    // merely empty.
    EXPECT_EQ(valor("SELECT coalesce(token_retorno_plugboleto, '-') FROM praxo_fin.retorno"), "-");
}

TEST_F(TelaRetornoExtras, TheAccountSearchOffersTheBanksActiveAccountsOfTheCompanyAndItsBranches) {
    // The account is removed so that the search is available, and the list is reopened so that the
    // screen sees the return without it.
    session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET sequencial_conta_corrente = NULL"));
    abreCabecalho();
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    // A disabled button would ignore the click, and the failure would then show up only as an
    // empty account list.
    ASSERT_TRUE(tela.kvPesquisa1->isEnabled());
    QStringList contas;
    // The runner takes the place of the modal loop: it receives the dialog, acts on it as the
    // clerk would and returns the dialog's result to the caller.
    SetModalRunner([&](QDialog& dialog) {
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal_kv&>(dialog);
        Query& q = pesquisa.DialogQuery();
        for (q.First(); !q.Eof(); q.Next())
            contas << q.Fields(0).AsString();
        // The loop leaves the query at its end, so the record to be chosen has to be located again
        // before OK.
        q.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), 5);
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(tela.kvPesquisa1, Qt::LeftButton);   // what F3 in the edit does
    // Sorted because the order of the search isn't what is being tested.
    contas.sort();
    EXPECT_EQ(mensagens(), QStringList());
    // The branch company's account too; not the other company's, the inactive one, nor another bank's.
    EXPECT_EQ(contas, QStringList({"12345", "22222"}));
    EXPECT_EQ(tela.DBEContaCorrente->text(), "12345");
    EXPECT_EQ(tela.lblNomeConta->text(), "BRADESCO MOVIMENTO");
    // The choice went through the account entry's checks: the return now has that account.
    EXPECT_EQ(valor("SELECT sequencial_conta_corrente FROM praxo_fin.retorno"), "5");
}

// The first row meets every condition and each other row breaks exactly one: bank, reason,
// occurrence or the state of the return. A change that drops one of the conditions therefore fails
// under its own name.
TEST_F(TelaRetornoExtras, OnlyItausUnregisteredTitleRefusalBeforeProcessingCanBeCorrected) {
    const QString motivo = QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA - VERIFIQUE");
    const struct {
        const char* oQue;
        int banco;
        int ocorrencia;
        QString motivo;
        bool processado;
        bool habilitado;
    } casos[] = {
        {"Itaú, 16, the reason", 341, 16, motivo, false, true},
        {"another bank", 237, 16, motivo, false, false},
        {"another reason", 341, 16, QStringLiteral("TÍTULO JÁ BAIXADO"), false, false},
        {"another occurrence", 341, 17, motivo, false, false},
        {"after processing", 341, 16, motivo, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        // All cases share one database. The previous line and log entry have to go, or a processed
        // state would carry over into the next case.
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno"));
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno"));
        session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET codigo_banco = :b"), {{QStringLiteral("b"), c.banco}});
        // A return counts as processed through its log row with processado = 1. The row is written
        // before the list is reopened and the screen built.
        if (c.processado)
            session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data,"
                                           " processado) VALUES (1, 900, now(), 1)"));
        abreCabecalho();
        linha(1, 1001, c.ocorrencia, c.motivo.toUtf8().constData());
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        EXPECT_EQ(tela.B_Corrige->isEnabled(), c.habilitado);
        if (!c.habilitado)
            continue;
        QTest::mouseClick(tela.B_Corrige, Qt::LeftButton);
        // Code 16 becomes 12, and the description is that of instruction 25, which the seed links
        // to code 12 of bank 341.
        EXPECT_EQ(valor("SELECT codigo_ocorrencia || ':' || descricao_ocorrencia FROM praxo_fin.arquivo_retorno"),
                  "12:ENTRADA CONFIRMADA APOS CORRECAO");
        EXPECT_FALSE(tela.B_Corrige->isEnabled()) << "a corrected line is no longer a refusal";
    }
}

// The rows also fix the precedence: the excluded line uses the settled title 1002 and must still
// be grey, not red.
TEST_F(TelaRetornoExtras, LinesArePaintedByExclusionSettlementAndItausRefusal) {
    // Taken from the application's palette, so the expected grey follows the style in use.
    const QColor cinza = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    const struct {
        const char* oQue;
        int banco;
        qint64 titulo;
        int ocorrencia;
        int excluido;
        const char* situacao;
        QColor cor;
    } casos[] = {
        {"open title", 237, 1001, 6, 0, nullptr, Qt::black},
        {"settled title, not processed OK", 237, 1002, 6, 0, "R", Qt::red},
        {"settled title processed OK", 237, 1002, 6, 0, "O", Qt::black},
        {"excluded, even with a settled title", 237, 1002, 6, 1, nullptr, cinza},
        {"Itaú's refusal 16", 341, 1001, 16, 0, nullptr, Qt::red},
        {"16 of another bank", 237, 1001, 16, 0, nullptr, Qt::black},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno"));
        session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET codigo_banco = :b"), {{QStringLiteral("b"), c.banco}});
        abreCabecalho();
        // The line is inserted before the screen is built, because the screen loads its lines when
        // it opens.
        linha(1, c.titulo, c.ocorrencia, "", c.excluido, c.situacao);
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        auto* cores = dynamic_cast<CorLinhaRetorno*>(tela.grdRetorno->itemDelegate());
        // The cast gives null if the grid has another delegate; stopping here avoids calling
        // through it.
        ASSERT_NE(cores, nullptr);
        EXPECT_EQ(cores->CorDaLinha(0), c.cor);
    }
}

TEST_F(TelaRetornoExtras, TheTitleSearchGivesALineWithoutTitleOneOfTheBanksTitlesAndAuditsTheChange) {
    // The path reappears in the audit note. The note's text up to the opening quote takes 40
    // characters, so with a limit of 50 exactly the ten of "/retornos/" still fit.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo)"
                                   " VALUES (1, 900, now(), '/retornos/CB0101.RET')"));
    linha(1, 0);
    int buscas = 0;
    // Captured by reference: each case sets it before pressing F3, and the runner reads it while
    // the search is open.
    qint64 escolha = 0;
    QString valorMostrado;
    SetModalRunner([&](QDialog& dialog) {
        ++buscas;
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal7&>(dialog);
        Query& q = pesquisa.DialogQuery();
        // Both seeded titles are offered, the settled 1002 as well as the open 1001.
        EXPECT_EQ(q.RecordCount(), 2) << "the bank's titles";
        q.Locate(QStringLiteral("Chave Título"), escolha);
        valorMostrado = q.Fields(2).AsString();
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        return dialog.result();
    });
    const struct {
        const char* oQue;
        // The flag is inverted: 0 switches the audit on and 1 switches it off.
        int auditoria;       // ativa_log_auditoria
        qint64 escolha;
        const char* titulo;  // the line's title afterwards
        // The count is cumulative over the cases. The first change writes one row; choosing 1002
        // again changes nothing, and the last change happens with the audit off, so it stays at 1.
        int registros;       // audit rows afterwards
    } casos[] = {
        {"another title, audit on", 0, 1002, "1002", 1},
        {"the same title again", 0, 1002, "1002", 1},
        {"another title, audit off", 1, 1001, "1001", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET ativa_log_auditoria = :a"), {{QStringLiteral("a"), c.auditoria}});
        escolha = c.escolha;
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        teclaF3(tela, "SEQUENCIAL_TITULO_RECEBER");
        EXPECT_EQ(valor("SELECT sequencial_titulo_receber FROM praxo_fin.arquivo_retorno"), c.titulo);
        EXPECT_EQ(valor("SELECT count(*) FROM praxo.log_praxo"), QString::number(c.registros));
    }
    EXPECT_EQ(buscas, 3);
    // Holds the value from the last case, which chose title 1001 with 1500.00.
    EXPECT_EQ(valorMostrado, "R$ 1.500,00");
    // The note is cut to 50 characters.
    EXPECT_EQ(valor("SELECT form || '|' || action || '|' || observacao FROM praxo.log_praxo"),
              "F_ArquivoRetornoDetalhe|update|Alterou registro de retorno do arquivo \"/retornos/");

    // A line whose title was found, or a processed return: no search.
    session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET numero_titulo = '1001'"));
    {
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        teclaF3(tela, "SEQUENCIAL_TITULO_RECEBER");
    }
    // Removes the first obstacle again, so that in the next block only the processed state can be
    // what stops the search.
    session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET numero_titulo = NULL"));
    session.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET processado = 1"));
    {
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        teclaF3(tela, "SEQUENCIAL_TITULO_RECEBER");
    }
    // The runner is still installed and would have counted a search, so an unchanged 3 means that
    // neither key press opened one.
    EXPECT_EQ(buscas, 3);
}

TEST_F(TelaRetornoExtras, TheAccountColumnsSearchGivesALineOneOfTheBanksActiveAccountsAndAuditsIt) {
    // With a one-letter file name the note has room for more: 40 characters up to the quote, 1 for
    // the name and 9 for the text up to "Linha(" make the 50.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo)"
                                   " VALUES (1, 900, now(), 'A')"));
    session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET ativa_log_auditoria = 0"));
    linha(1, 1001);
    QStringList contas;
    SetModalRunner([&](QDialog& dialog) {
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal7&>(dialog);
        Query& q = pesquisa.DialogQuery();
        for (q.First(); !q.Eof(); q.Next())
            contas << q.Fields(0).AsString();
        // Account 6 belongs to company 2 while the return is of company 1, so the choice also
        // shows that the company doesn't limit this search.
        q.Locate(QStringLiteral("Chave Conta Corrente"), 6);
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        return dialog.result();
    });
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    teclaF3(tela, "NUMERO_CONTA_CORRENTE");
    // Every active account of the bank, whatever its company; not the inactive one.
    EXPECT_EQ(contas, QStringList({"12345", "22222", "33333"}));
    // One choice fills five columns of the line: the account's key, number and digit, and its
    // agency's code and digit.
    EXPECT_EQ(valor("SELECT sequencial_conta_corrente || '/' || numero_conta_corrente || '-' || digito_conta_corrente"
                    " || '/' || numero_agencia || '-' || digito_agencia FROM praxo_fin.arquivo_retorno"),
              "6/22222-2/01234-0");
    // The note, cut to 50 characters, names the file and the line.
    EXPECT_EQ(valor("SELECT observacao FROM praxo.log_praxo"), "Alterou registro de retorno do arquivo \"A\": Linha(");
    // The grid's own data must show the new account as well, without the screen being reopened.
    EXPECT_EQ(tela.grdRetorno->DataSet().FieldByName("NUMERO_CONTA_CORRENTE").AsString(), "22222");
}

TEST_F(TelaRetornoExtras, TheLinesGridShowsItsCaptionsAmountsAndATickWrittenAtOnce) {
    linha(1, 1001);
    session.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET valor_pago = 1500, valor_desconto = -2.5"));
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    TDBGrid& grade = *tela.grdRetorno;
    QStringList titulos;
    const QHeaderView& cabecalhos = *grade.horizontalHeader();
    // Columns are walked in the order seen on screen; logicalIndex translates each position into
    // the model's column, and hidden columns are left out.
    for (int visual = 0; visual < cabecalhos.count(); ++visual) {
        const int coluna = cabecalhos.logicalIndex(visual);
        if (!grade.isColumnHidden(coluna))
            titulos << grade.model()->headerData(coluna, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos.mid(0, 4), QStringList({"Excluir", "Linha", "Chave Título", "Nº C/C"}));
    EXPECT_EQ(titulos.size(), 32);
    EXPECT_EQ(titulos.last(), "Identificador Título Factoring");
    // Relies on the grid's model having one column per dataset field, in the same order, hidden
    // ones included.
    auto celula = [&](const char* campo) {
        const int coluna = grade.DataSet().FieldIndex(QLatin1String(campo));
        return grade.model()->index(0, coluna);
    };
    EXPECT_EQ(celula("VALOR_PAGO").data().toString(), "R$ 1.500,00");
    EXPECT_EQ(celula("VALOR_DESCONTO").data().toString(), "R$ - 2,50");
    // The update above doesn't write this amount; 1.500,00 is the value of the open title 1001.
    EXPECT_EQ(celula("VALOR_ABERTO").data().toString(), "R$ 1.500,00");
    EXPECT_EQ(tela.lblBandaRetorno->text(), "Pressione <F3> para pesquisar nas colunas Destacadas");

    // Space on the "Excluir" cell ticks the line: stored at once.
    grade.setFocus();
    grade.setCurrentIndex(celula("SELECIONA"));
    QTest::keyClick(&grade, Qt::Key_Space);
    // Read from the database straight after the key, with no save in between.
    EXPECT_EQ(valor("SELECT seleciona FROM praxo_fin.arquivo_retorno"), "1");
    EXPECT_EQ(celula("SELECIONA").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A column the clerk may correct, typed into.
    grade.setCurrentIndex(celula("MOTIVO_PROTESTO"));
    // The first key goes to the grid, opens the editor and is kept as its first character. The
    // rest is typed into the editor, which is why the stored text is "X" followed by "PROTESTADO".
    QTest::keyClicks(&grade, "X");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != &grade) << "typing opens the cell's editor";
    QTest::keyClicks(editor, "PROTESTADO");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(valor("SELECT motivo_protesto FROM praxo_fin.arquivo_retorno"), "XPROTESTADO");
    // A column the import wrote is not typed into.
    EXPECT_FALSE(grade.model()->flags(celula("VALOR_PAGO")) & Qt::ItemIsEditable);
}

// Walks through the export in sequence: no lines, a new file, an existing file kept, the same file
// replaced, and an unsupported extension. The later steps depend on the workbook written by the
// earlier ones.
TEST_F(TelaRetornoExtras, TheLinesGridIsExportedAsTheGridShowsItWithTheQuestionsOfAnExport) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("linhas"));
    {
        TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
        mostra(tela);
        QTest::mouseClick(tela.btnExportaExcel, Qt::LeftButton);
        EXPECT_TRUE(dialogs->Shown().empty()) << "no lines, no question";
    }
    linha(1, 1001);
    linha(2, 1002);
    // A second screen is built because the first one was opened before the lines existed.
    TF_ArquivoRetornoDetalheTela tela(session, *cabecalho, 1);
    mostra(tela);
    // A name without extension gets the workbook's.
    dialogs->QueueText(arquivo);
    QTest::mouseClick(tela.btnExportaExcel, Qt::LeftButton);
    const QString planilha = arquivo + QStringLiteral(".xlsx");
    EXPECT_EQ(mensagens(), QStringList({"Exportação do grid concluída."}));
    QFile escrita(planilha);
    ASSERT_TRUE(escrita.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(escrita.read(2) == "PK");
    escrita.close();
    // The workbook's texts: its size alone moves with the time stamp it carries.
    const auto textosDe = [](const QString& caminho) {
        // Needs the unzip program on the path; -p writes the archive member to standard output, so
        // nothing is unpacked to disk.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), caminho, QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString textos = textosDe(planilha);
    EXPECT_TRUE(textos.contains(QStringLiteral("Chave Título"))) << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("ID_ARQUIVO_RETORNO"))) << "hidden columns stay out";

    // The file exists now: No keeps it, Yes replaces it.
    const QDateTime escritaEm = QFileInfo(planilha).lastModified();
    dialogs->ClearShown();
    dialogs->QueueText(planilha);
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(tela.btnExportaExcel, Qt::LeftButton);
    // The question stands alone in the list: after No there is no completion message, and the
    // unchanged time stamp confirms that the file wasn't written.
    EXPECT_EQ(mensagens(), QStringList({"Arquivo já existe. Deseja substituí-lo?"}));
    EXPECT_EQ(QFileInfo(planilha).lastModified(), escritaEm);
    dialogs->ClearShown();
    dialogs->QueueText(planilha);
    dialogs->QueueButton(mbYes);
    QTest::mouseClick(tela.btnExportaExcel, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList({"Arquivo já existe. Deseja substituí-lo?", "Exportação do grid concluída."}));
    // The lines haven't changed between the two exports, so the replaced workbook must hold the
    // same texts.
    EXPECT_EQ(textosDe(planilha), textos);

    // Another extension is refused and nothing is written.
    dialogs->ClearShown();
    const QString csv = pasta.filePath(QStringLiteral("linhas.csv"));
    dialogs->QueueText(csv);
    QTest::mouseClick(tela.btnExportaExcel, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList({"Extensão de arquivo não suportada!"}));
    EXPECT_FALSE(QFile::exists(csv));
}

} // namespace
} // namespace praxo
