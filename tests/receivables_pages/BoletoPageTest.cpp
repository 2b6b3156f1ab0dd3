// The editor's boleto page: which actions a title with receipts keeps, the invoice that
// must be authorised first, and the batch over the list's marked titles that logs each
// refusal and goes on.
#include "PagesFixture.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "forms/base/DataControls.h"
#include "forms/base/TF_Notify.h"
#include "platform/DateFormat.h"
#include "platform/Shell.h"
#include "support/ClickMark.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Clicks the buttons of the editor's boleto page and checks which of them refuse, what they say
// and what they store. The base fixture supplies the database, the list, the editor and visit,
// which runs a lambda on the opened editor; a function placed in handlers under a dialog's name
// plays the user when that dialog opens. SetUp gives title 101 one stored boleto, and the helpers
// add the receipt or the invoice that makes a button refuse. Rows have to be in place before visit
// or Pesquisa loads them.
class BoletoPageTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so without
        // this check the seeding would go on with a database that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Boleto 1 has origin 'M', which the page shows as "Manual". Instruction 9 is the code
        // quoted in the complementary boleto's refusal.
        db->AdminExec(R"SQL(
UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_A';
UPDATE praxo_ven.parametros SET codigo_instrucao_cancelamento = 9;
INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem, valor_boleto,
    usuario_criacao, justificativa) VALUES (1, 101, 'M', 1000, 'praxo_app', 'PRIMEIRA VIA');
)SQL");
    }
    // A receipt of 100 is enough to give title 101 a receipt history.
    void recebimento() {
        db->AdminExec("INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, "
                      "valor_bruto, valor_liquido) VALUES (1, 101, current_date, 100, 100)");
    }
    // The title's key also serves as the key of the invoice, its electronic record and the link
    // between them, so different titles do not clash. The number stays 4455 and the status 'P',
    // which the page does not take as authorised.
    void notaNaoAutorizada(int titulo) {
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (%1, 1, 4455);"
            "INSERT INTO praxo_nfe.nota_fiscal VALUES (%1, %1, '4455', 'P');"
            "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, "
            "sequencial_nota_saida) VALUES (%1, %1, %1)").arg(titulo));
    }
};

TEST_F(BoletoPageTest, ATitleWithReceiptsOnlyGoesOnToTheComplementaryBoleto) {
    recebimento();
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_EQ(e.qryTituloReceberBoleto->RecordCount(), 1);
        EXPECT_EQ(e.qryTituloReceberBoleto->FieldByName("DESCRICAO_ORIGEM").AsString(), "Manual");
        bool abriu = false;
        // The handler would run if the dialog opened, so abriu staying false shows that both
        // refusals come before it.
        handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = [&](QDialog&) { abriu = true; };
        const QString historico = "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                                  "utilize a opção Complementar!";
        for (QToolButton* b : {e.b_atualizar_boleto, e.b_substituir_boleto}) {
            dialogs->ClearShown();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), historico) << qPrintable(b->objectName());
        }
        EXPECT_FALSE(abriu);
        dialogs->ClearShown();
        QTest::mouseClick(e.b_complementar_boleto, Qt::LeftButton);  // past the history check, stopped by the missing withdrawal
        EXPECT_EQ(lastMessage(), "Operação não permitida! O título não possui a instrução (9) de retirada do banco, ou já "
                                 "está baixado. Por favor verifique!");
    });
}

// Two boletos are stored for 101, the older one dated a day back, so picking the wrong row would
// show in both the name and the content. The newer name carries a folder, of which nothing may
// reach the attachment.
TEST_F(BoletoPageTest, SendingHandsTheNewestBoletoUnderItsBaseNameFromAPrivateFolderToTheComposer) {
    db->AdminExec(R"SQL(
INSERT INTO praxo.processo_notificacao (id_processo_notificacao, descricao) VALUES (1, 'BOLETO') ON CONFLICT DO NOTHING;
INSERT INTO praxo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES (5, 1, 'SEU BOLETO', 'Segue o boleto.');
UPDATE praxo_fin.parametros SET enviar_email_boleto = 1, id_auto_texto = 5;
UPDATE praxo_fin.titulo_receber_boleto SET nome_arquivo = '../../tmp/antigo.txt', data_criacao = localtimestamp - interval '1 day';
INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem, valor_boleto,
    usuario_criacao, justificativa, nome_arquivo, boleto_impresso)
VALUES (2, 101, 'M', 1000, 'praxo_app', 'SEGUNDA VIA', '../segredos/Tit777.pdf', '%PDF-1.4 boleto');
)SQL");
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // isVisibleTo asks whether the button would show if its tab did, so the check holds even
        // when another tab is in front.
        ASSERT_TRUE(e.b_envia_boleto->isVisibleTo(e.TabSheet_Boleto));  // no longer hidden
        bool abriu = false;
        handlers["F_Notify"] = [&](QDialog&) { abriu = true; };
        // With the answer No the composer must stay closed; the second click repeats the path with
        // Yes.
        dialogs->SetDefaultConfirmation(false);  // "Deseja Gerar Notificação ...?" No
        QTest::mouseClick(e.b_envia_boleto, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Deseja Gerar Notificação para o Título Selecionado?");
        EXPECT_FALSE(abriu);
        dialogs->SetDefaultConfirmation(true);
        QString caminho;
        // An ASSERT in here leaves the lambda and not the test. The path is therefore stored
        // outside, and an empty one after the click tells that the composer did not get this far.
        handlers["F_Notify"] = [&](QDialog& d) {
            auto& n = static_cast<TF_Notify&>(d);
            ASSERT_EQ(n.Anexos().size(), 1);
            caminho = n.Anexos().front().caminhoArquivo;
            EXPECT_EQ(n.Anexos().front().nomeArquivo, "Tit777.pdf");
            EXPECT_EQ(QFileInfo(caminho).fileName(), "Tit777.pdf");
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 boleto"));
            // The masked bits must be zero: neither the group nor others may read the folder that
            // holds the boleto.
            EXPECT_EQ(QFileInfo(QFileInfo(caminho).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
            // Subject and text come from auto_texto 5, the one that id_auto_texto in the
            // parameters points to.
            EXPECT_EQ(n.edtAssunto->text(), "SEU BOLETO");
            EXPECT_TRUE(n.meMensagens->toPlainText().contains("Segue o boleto."));
        };
        QTest::mouseClick(e.b_envia_boleto, Qt::LeftButton);
        EXPECT_FALSE(caminho.isEmpty()) << qPrintable(lastMessage());
        EXPECT_FALSE(QFile::exists(caminho));  // gone with the composer
    });
}

// "Visualiza" on a desktop without a program for PDFs says where the boleto's PDF is.
TEST_F(BoletoPageTest, ViewingWithoutAPdfProgramSaysWhereThePdfIs) {
    // Records the request like its base and then reports failure, as a desktop does when no
    // program takes the file.
    struct SemLeitorPdf : RecordingShell {
        bool Open(const QString& path) override {
            RecordingShell::Open(path);
            return false;
        }
    };
    auto shell = std::make_shared<SemLeitorPdf>();
    SetShellBackend(shell);
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        dialogs->ClearShown();
        QTest::mouseClick(e.b_visualiza_boleto, Qt::LeftButton);
        // The path is compared with the last request, so an empty list has to stop here before
        // back() is called on it.
        ASSERT_FALSE(shell->requests.empty()) << qPrintable(lastMessage());
        EXPECT_EQ(lastMessage(), QStringLiteral("Nenhum programa abriu o PDF do boleto do título 101. O arquivo está em:\n") +
                                     shell->requests.back().path);
    });
    // The ASSERT above leaves only the lambda, so this line is reached and the local shell does
    // not stay installed for later tests.
    SetShellBackend(nullptr);
}

// All four buttons must give the same refusal, viewing included, although 101 has a boleto stored
// that could be shown.
TEST_F(BoletoPageTest, AnUnauthorisedInvoiceStopsViewingAndIssuing) {
    notaNaoAutorizada(101);
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        for (QToolButton* b : {e.b_visualiza_boleto, e.b_atualizar_boleto, e.b_complementar_boleto, e.b_substituir_boleto}) {
            dialogs->ClearShown();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), "Só é possível visualizar o boleto se a Nota Fiscal 4455 estiver Autorizada! Por favor, verifique!")
                << qPrintable(b->objectName());
        }
    });
}

// Each title but the last breaks one rule: 201 has a species of another type, 202 is settled, 203
// has an invoice that is not authorised, 204 has no account, and 205 has an account without
// homologation. 206 breaks none and proves that the batch went on to the end.
TEST_F(BoletoPageTest, TheBatchLogsEveryRefusedTitleAndGoesOn) {
    db->AdminExec(R"SQL(
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (2, 'CARTEIRA', 'CA');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, data_vencimento,
    valor, origem, codigo_banco, sequencial_conta_corrente, id_especie_cobranca, data_baixa) VALUES
  (201, 1, 1, 'CARTEIRA', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', 237, 10, 2, NULL),
  (202, 1, 1, 'PAGO', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', 237, 10, 1, current_date),
  (203, 1, 1, 'NOTA', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', 237, 10, 1, NULL),
  (204, 1, 1, 'SEM CONTA', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', NULL, NULL, 1, NULL),
  (205, 1, 1, 'SEM HOMOLOGAR', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', 237, 10, 1, NULL),
  (206, 1, 1, 'HOMOLOGADO', 1, 1, '3101', current_date, current_date + 5, current_date + 5, 10, 'D', 237, 10, 1, NULL);
)SQL");
    notaNaoAutorizada(203);
    // 202 has a data_baixa, so settled titles must be let into the list or Locate would not find
    // it.
    EXPECT_TRUE(test::ClickMarkTo(list->CB_Liquidados, true));
    int mostrados = 0;
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = [&](QDialog& d) {
        // Counts the openings, because a batch may ask for its inputs once and not for every
        // title.
        ++mostrados;
        EXPECT_TRUE(static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(d).ImpressaoBoletoPelaTelaTituloReceber);
    };
    session.Execute("INSERT INTO praxo_fin.homologacao_boleto (homologado, id_especie_cobranca, sequencial_conta_corrente) "
                    "VALUES ('S', 1, 10)");
    // Account 10 is homologated for species 1; 205 goes to an account that is not.
    db->AdminExec("INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome) "
                  "VALUES (12, 1, 1, 333, 'SEM HOMOLOGAÇÃO');"
                  "UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 12 WHERE sequencial_titulo_receber = 205");
    // The search runs after all rows are written, so the list holds 205 with its changed account.
    list->Pesquisa();
    for (int chave : {201, 202, 203, 204, 205, 206}) {
        // SetMarca works on the current row, so the cursor has to be on the title first.
        ASSERT_TRUE(q().Locate("CHAVE", chave));
        list->SetMarca(true);
    }
    // The editor is not opened through visit here, so its show step is called directly before the
    // click.
    editor().FormShowDetalhe();
    // The flag turns the click into a batch over the marked titles and is handed on to the dialog,
    // where the handler checks it. It is reset right after, so that a later click would concern a
    // single title again.
    editor().ImpressaoBoletoPelaTelaTituloReceber = true;
    QTest::mouseClick(editor().b_atualizar_boleto, Qt::LeftButton);
    editor().ImpressaoBoletoPelaTelaTituloReceber = false;
    EXPECT_EQ(mostrados, 1);  // the first title that passed shows the dialog
    EXPECT_TRUE(editor().vMostrouTelaImpressaoBoleto);
    // The lines are ordered by title, so the comparison does not depend on the order in which they
    // were logged. 206 must have no line at all.
    const QString log = stored("SELECT string_agg(sequencial_titulo_receber || ': ' || mensagem, E'\\n' ORDER BY sequencial_titulo_receber) "
                               "FROM praxo_fin.titulo_receb_inconsistencia").toString();
    EXPECT_EQ(log.toStdString(),
              "201: Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!\n"
              "202: Não é permitido gerar boleto de títulos liquidados!\n"
              "203: Só é possível visualizar o boleto se a Nota Fiscal 4455 estiver Autorizada!\n"
              "204: Não foi informado a Conta Corrente no Título a Receber!\n"
              "205: ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 333 \", espécie de cobrança 00001 e não "
              "será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
}

// The sequence is set to 10, so new boletos get keys from 11 on. That keeps them clear of the
// seeded key 1 and lets the highest key stand for the newest boleto.
TEST_F(BoletoPageTest, ANewBoletoOfTheUpdatedValueCarriesTheValueAtItsBaseDate) {
    // 101 is ten days overdue with a 2 % fine, 0.30 a day and a rebate of 50.
    db->AdminExec(R"SQL(
UPDATE praxo_fin.titulo_receber SET data_vencimento = current_date - 10, data_vencimento_original = current_date - 10,
       multa = 2, mora_diaria = 0.30, abatimento = 50 WHERE sequencial_titulo_receber = 101;
INSERT INTO praxo_fin.homologacao_boleto (homologado, id_especie_cobranca, sequencial_conta_corrente) VALUES ('1', 1, 10);
SELECT setval('praxo_fin.sq_titulo_receber_boleto', 10);
)SQL");
    QTemporaryDir pasta;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    auto shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    // Today is taken from the database, whose clock also set the due date, so the 40 days between
    // due date and base stay exact.
    const QDate base = stored("SELECT current_date + 30").toDate();
    // 101 has just been made overdue, so overdue titles must be let into the list for visit to
    // reach it.
    EXPECT_TRUE(test::ClickMarkTo(list->CB_Vencidos, true));
    // The fine is taken on the open value after the rebate: 2 % of 950 is 19, where 2 % of 1000
    // would be 20. With 40 times 0.30, or 12, the sum is 950 + 19 + 12 = 981. Option 1 leaves out
    // fine and interest despite the same base date.
    struct Caso {
        int opcao;
        const char* valor;
    } casos[] = {
        {2, "981.00"},  // 950 open, 19 of fine, 40 days of 0.30 (today it would be 972.00)
        {1, "950.00"},  // the open value
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = [&](QDialog& d) {
                auto& b = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(d);
                QRadioButton* item = b.ValorDocumentoItens[c.opcao];
                test::ClickMark(item);
                // Typed after the option is chosen, as that choice can write a date of its own
                // into the field.
                type(b.edtDataBase, FormatDate(base));
                // The reason has 19 characters, above the minimum of ten that the dialog asks for.
                QTest::keyClicks(b.mmJustificativa, QStringLiteral("ATUALIZADO A PEDIDO"));
                QTest::mouseClick(b.B_Imprime, Qt::LeftButton);
                EXPECT_TRUE(b.getNovoBoletoGerado()) << qPrintable(lastMessage());
            };
            QTest::mouseClick(e.b_atualizar_boleto, Qt::LeftButton);
        });
        // The amount is compared as text, so both the value and its two decimals have to match.
        EXPECT_EQ(stored("SELECT valor_boleto::text FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 101"
                         " ORDER BY sequencial_titulo_receber_boleto DESC LIMIT 1").toString(),
                  QLatin1String(c.valor));
    }
    // The database function must reach the same amount for the same date as the dialog stored, so
    // the two calculations are held together.
    EXPECT_EQ(stored("SELECT pkg_titulo_receber.valor_atualizado(101, current_date + 30)::text").toString(), "981.00");
    // The shell and TMPDIR are put back before pasta is deleted at the end of the test, so neither
    // points at something that is gone.
    SetShellBackend(nullptr);
    qputenv("TMPDIR", tmpdir);
}

} // namespace
