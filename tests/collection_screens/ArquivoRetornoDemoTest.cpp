// The return-file list over the demo data as a clerk uses it: the row clicked or
// double-clicked is the return that opens, "Novo" opens a blank one, a new return for the
// demo account 12345 is typed, imported from a Bradesco file and listed, a number two
// accounts of the bank share is chosen in the search, and the list's grid is exported.
#include "collection/returns/screens/TF_ArquivoRetorno.h"
#include "collection/returns/screens/TF_ArquivoRetornoDetalheTela.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal_kv.h"
#include "forms/base/TNumEdit.h"
#include "forms/base/kvPesquisa.h"
#include "platform/ScriptedDialogs.h"
#include "TextosNosTestes.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QInputDevice>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace praxo {
namespace {

// What the return's screen showed on one visit.
struct Visita {
    QString conta;
    bool contaEditavel = false;
    QString banco;
    QString arquivo;
    int linhas = -1;
};

class ArquivoRetornoDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();
        test::EnsureQtApplication();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        lista = std::make_unique<TF_ArquivoRetorno>(session);
        lista->show();
        ativa(*lista);
        QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);   // company 1 and its default bank (Bradesco), today
    }
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text));
        lista.reset();
        SetModalRunner({});
        SetDialogBackend(nullptr);
    }

    // A double click as the mouse makes it: the press and release of its first click, then
    // the double click (QTest's double click alone is the second half).
    void clicaDuasVezes(qint64 retorno) {
        clica(retorno);
        QTest::mouseDClick(lista->DtvRetorno->viewport(), Qt::LeftButton, {}, celula(retorno).center());
    }
    static void ativa(QWidget& janela) {
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        // The application learns of the new active window from the events that follow.
        QApplication::processEvents();
    }
    QStringList mensagens() const {
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            if (d.kind == QLatin1String("message"))
                m << d.text;
        return m;
    }
    QString valor(const QString& sql) { return session.SelectValue(sql).toString(); }

    // The screen cell of a return in the list's grid.
    QRect celula(qint64 retorno) {
        TDBGrid& grade = *lista->DtvRetorno;
        Dataset& d = grade.DataSet();
        const int chave = d.FieldIndex(QStringLiteral("SEQUENCIAL_RETORNO"));
        for (int r = 0; r < d.RecordCount(); ++r)
            if (d.ValueAt(r, chave).toLongLong() == retorno)
                return grade.visualRect(grade.model()->index(r, d.FieldIndex(QStringLiteral("NOME_ARQUIVO"))));
        ADD_FAILURE() << "return not listed: " << retorno;
        return {};
    }
    void clica(qint64 retorno) {
        QTest::mouseClick(lista->DtvRetorno->viewport(), Qt::LeftButton, {}, celula(retorno).center());
    }

    // Each visit of the return's screen is read, then the screen is left through "Sair".
    void leVisitas(std::vector<Visita>& visitas) {
        SetModalRunner([&visitas](QDialog& dialog) {
            dialog.show();
            auto& tela = dynamic_cast<TF_ArquivoRetornoDetalheTela&>(dialog);
            visitas.push_back({tela.DBEContaCorrente->text(), tela.DBEContaCorrente->isEnabled(),
                               tela.lblBanco->text(), tela.lblArquivo->text(), tela.cdsRetorno().RecordCount()});
            QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
            return dialog.result();
        });
    }
    // The clerk types the account number and leaves the edit.
    static void digitaConta(TF_ArquivoRetornoDetalheTela& tela, const QString& numero) {
        ativa(tela);
        tela.DBEContaCorrente->setFocus();
        QTest::keyClicks(tela.DBEContaCorrente, numero);
        QTest::keyClick(tela.DBEContaCorrente, Qt::Key_Tab);
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_ArquivoRetorno> lista;
};

TEST_F(ArquivoRetornoDemoTest, TheRowClickedOrDoubleClickedOpensAndNovoOpensABlankReturn) {
    std::vector<Visita> visitas;
    leVisitas(visitas);
    clica(9003);
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    ativa(*lista);   // the clerk is back on the list
    clicaDuasVezes(9002);
    ativa(*lista);
    clicaDuasVezes(9003);
    ativa(*lista);
    dialogs->QueueButton(mbNo);   // "Novo", left without saving
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    ASSERT_EQ(visitas.size(), 4u);
    // 9003: one line (excluded), its file; 9002: no line, no import yet; both keep the account.
    EXPECT_EQ(visitas[0].arquivo, "CB010103.RET");
    EXPECT_EQ(visitas[0].linhas, 1);
    EXPECT_EQ(visitas[0].conta, "12345");
    EXPECT_FALSE(visitas[0].contaEditavel);
    EXPECT_EQ(visitas[1].arquivo, "");
    EXPECT_EQ(visitas[1].linhas, 0);
    EXPECT_EQ(visitas[2].arquivo, "CB010103.RET");
    EXPECT_EQ(visitas[2].linhas, 1);
    // The new return: the list's bank, nothing else.
    EXPECT_EQ(visitas[3].banco, "BANCO BRADESCO S.A.");
    EXPECT_EQ(visitas[3].conta, "");
    EXPECT_TRUE(visitas[3].contaEditavel);
    EXPECT_EQ(visitas[3].arquivo, "");
    EXPECT_EQ(visitas[3].linhas, 0);
    EXPECT_EQ(mensagens(), QStringList({"Deseja gravar os dados alterados ?"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno")), "5") << "the blank return was not kept";
}

TEST_F(ArquivoRetornoDemoTest, NovoImportsADemoReturnForAccount12345ThroughTheScreen) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB150126.RET"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRAXO_TEST_DATA_DIR "/bradesco-400-two-titles.ret"), arquivo));
    QString nomeConta, layout;
    QStringList linhas;
    QStringList antesDaImportacao;
    bool contaDepois = true;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        auto& tela = dynamic_cast<TF_ArquivoRetornoDetalheTela&>(dialog);
        digitaConta(tela, QStringLiteral("12345"));
        nomeConta = tela.lblNomeConta->text();
        for (QAbstractButton* b : tela.rgLayout->findChildren<QAbstractButton*>())
            if (b->isChecked())
                layout = b->text();
        antesDaImportacao = mensagens();
        dialogs->QueueText(arquivo);
        dialogs->QueueButton(mbOK);   // "Processo de Importação ... concluído!"
        dialogs->QueueButton(mbNo);   // not processed now
        QTest::mouseClick(tela.B_ImportarArquivo, Qt::LeftButton);
        Dataset& d = tela.grdRetorno->DataSet();
        for (d.First(); !d.Eof(); d.Next())
            linhas << d.FieldByName(QStringLiteral("LINHA")).AsString() + QLatin1Char(':') +
                          d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString() + QLatin1Char(':') +
                          d.FieldByName(QStringLiteral("CODIGO_OCORRENCIA")).AsString();
        contaDepois = tela.DBEContaCorrente->isEnabled();
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(antesDaImportacao.isEmpty()) << antesDaImportacao.join('|').toStdString();
    EXPECT_EQ(nomeConta, "PRAXO DEMONSTRAÇÃO LTDA");   // the demo account's name, as its boletos print it
    EXPECT_EQ(layout, "CNAB 400");
    // Two titles of the account paid, and a bank number the demo does not know.
    EXPECT_EQ(linhas, QStringList({"2:1001:6", "3:1002:2", "4:0:3"}));
    EXPECT_FALSE(contaDepois) << "a return with lines keeps its account";
    EXPECT_EQ(mensagens(), QStringList({"Processo de Importação de títulos do Arquivo concluído!\r\rDeseja processar o retorno?"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT codigo_empresa || '/' || codigo_banco || '/' || sequencial_conta_corrente"
                                   " || '/' || nome_arquivo FROM praxo_fin.retorno WHERE sequencial_retorno NOT BETWEEN 9001 AND 9005")),
              "1/237/5/CB150126.RET");
    // The list shows the new return, with its file and account, still to be processed.
    TCachedQuery& d = lista->Main_CDS();
    EXPECT_EQ(d.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(), "CB150126.RET");
    EXPECT_EQ(d.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), "12345");
    EXPECT_EQ(d.FieldByName(QStringLiteral("SITUACAO")).AsString(), "Pendente");
    EXPECT_EQ(d.FieldByName(QStringLiteral("TOTAL_REGISTROS")).AsInteger(), 0);
}

TEST_F(ArquivoRetornoDemoTest, ANumberTwoAccountsOfTheBankShareIsChosenInTheSearch) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia,"
        " numero_conta, digito, nome, ativa, layout_retorno) VALUES (11, 1, 1, 12345, '7', 'BRADESCO SEGUNDA', 'S', 0)"));
    QStringList oferecidas, depoisDoNumero;
    QString nomeConta;
    SetModalRunner([&](QDialog& dialog) {
        if (auto* pesquisa = dynamic_cast<TF_PesquisaGlobal_kv*>(&dialog)) {
            Query& q = pesquisa->DialogQuery();
            for (q.First(); !q.Eof(); q.Next())
                oferecidas << q.Fields(0).AsString() + QLatin1Char('/') + q.Fields(2).AsString();
            q.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), 11);
            QTest::mouseClick(pesquisa->B_OK, Qt::LeftButton);
            return dialog.result();
        }
        dialog.show();
        auto& tela = dynamic_cast<TF_ArquivoRetornoDetalheTela&>(dialog);
        digitaConta(tela, QStringLiteral("12345"));
        depoisDoNumero = mensagens();
        QTest::keyClick(tela.DBEContaCorrente, Qt::Key_F3);   // the search
        nomeConta = tela.lblNomeConta->text();
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(depoisDoNumero, QStringList({"Existe mais de uma conta com esse número, por favor, use a pesquisa."}));
    // Both accounts of the number, each with its key, among the bank's active accounts.
    EXPECT_TRUE(oferecidas.contains("12345/11") && oferecidas.contains("12345/5")) << oferecidas.join(' ').toStdString();
    EXPECT_EQ(nomeConta, "BRADESCO SEGUNDA");
    EXPECT_EQ(valor(QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.retorno WHERE sequencial_retorno NOT BETWEEN 9001 AND 9005")),
              "11");
}

TEST_F(ArquivoRetornoDemoTest, SaveAndNewKeepsTheReturnAndShowsABlankOne) {
    QStringList contas;
    SetModalRunner([&](QDialog& dialog) {
        dialog.show();
        auto& tela = dynamic_cast<TF_ArquivoRetornoDetalheTela&>(dialog);
        digitaConta(tela, QStringLiteral("12345"));
        QTest::mouseClick(tela.B_Novo, Qt::LeftButton);
        contas << tela.DBEContaCorrente->text() << (tela.DBEContaCorrente->isEnabled() ? "aberta" : "fechada");
        QTest::mouseClick(tela.B_Sair, Qt::LeftButton);
        return dialog.result();
    });
    dialogs->QueueButton(mbNo);   // the second return, left without saving
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(contas, QStringList({"", "aberta"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sequencial_conta_corrente::text, ',') FROM praxo_fin.retorno"
                                   " WHERE sequencial_retorno NOT BETWEEN 9001 AND 9005")),
              "5");
}

TEST_F(ArquivoRetornoDemoTest, TheListsGridIsExportedWithItsCaptions) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retornos.xlsx"));
    dialogs->QueueText(arquivo);
    QTest::mouseClick(lista->btnExportaExcel, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList({"Exportação do grid concluída."}));
    QFile planilha(arquivo);
    ASSERT_TRUE(planilha.open(QIODevice::ReadOnly));
    EXPECT_TRUE(planilha.read(2) == "PK");
}

} // namespace
} // namespace praxo
