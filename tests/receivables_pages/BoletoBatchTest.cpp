// The title list's batch "&Boleto" as a clerk runs it: titles searched and all marked, the
// button pressed, the boleto dialog answered once. Titles of an account without
// homologation or whose homologated settings changed are refused with their messages and
// the divergence report follows; a "PA" account's title is registered at the stand-in of
// the boleto web service; the first title's choices issue the others; stored boletos are
// printed again; a dialog left without a choice issues nothing.
#include "PagesFixture.h"

#include "forms/base/DataControls.h"

#include "receivables/DivergenciaHomologacaoReport.h"
#include "receivables/TF_Rel_DivergenciaHomologacao.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/ClausulaIn.h"
#include "host/standin/PlugBoletoStandIn.h"
#include "platform/DateFormat.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "support/ClickMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

constexpr const char* kCnpj = "12345678000195";
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
// The order matters: SetUp pairs these names by index with its array of values, and TearDown walks
// the same list to undo them.
const char* const kAjustes[] = {"WS_URL", "WS_CNPJ_SH", "WS_TOKEN_SH", "WS_ESPERA_IMPRESSAO", "WS_ESPERA_PDF"};

class BoletoBatchTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The directory's path is used for TMPDIR and for the program directory below, so a
        // directory that could not be created ends the setup here.
        ASSERT_TRUE(temporario.isValid());
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporario.path().toLocal8Bit());
        // The test keeps its own reference to the shell, so it can read the requests recorded by
        // the backend it installs.
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        SetHostProgramDir(temporario.path());
        servico = std::make_unique<standin::PlugBoletoStandIn>(kCnpj, kToken);
        // The service is started before its address is read for WS_URL.
        servico->Inicia();
        // One value for each name in kAjustes, in the same order; the two zeros go to the
        // WS_ESPERA settings.
        const QString valores[] = {QString::fromStdString(servico->Endereco()), QLatin1String(kCnpj), QLatin1String(kToken),
                                   QStringLiteral("0"), QStringLiteral("0")};
        for (int i = 0; i < 5; ++i)
            OverrideSetting(QLatin1String(kAjustes[i]), valores[i]);
        // Account 10 issues through the engine, 11 through the web service, 12 has no
        // homologation; the species fines 2 % and its portfolio protests after 5 days.
        db->AdminExec(R"SQL(
UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_A';
UPDATE praxo_fin.agencia SET nome = 'CENTRO' WHERE sequencial_agencia = 1;
UPDATE praxo_fin.conta_corrente SET utiliza_observacao_boleto = 1, observacao_boleto = 'Texto homologado.',
       numero_boleto = 500, nosso_numero_fim = 99999, tipo_remessa = 'SM'
 WHERE sequencial_conta_corrente = 10;
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito, nome,
    tipo_remessa, aceite_cobranca) VALUES
  (11, 1, 1, 444, '5', 'BRADESCO PLUGBOLETO', 'PA', 'N'),
  (12, 1, 1, 333, '1', 'SEM HOMOLOGAÇÃO', 'SM', 'N');
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto)
  VALUES (1, 'SIMPLES', '09', 'DM', 5);
UPDATE praxo_fin.especie_cobranca SET codigo_carteira = 1, multa = 2 WHERE id_especie_cobranca = 1;
INSERT INTO praxo_fin.homologacao_boleto (homologado, id_especie_cobranca, sequencial_conta_corrente) VALUES ('1', 1, 11);
)SQL");
    }
    // Undoes the process-wide changes, which would otherwise reach the tests that run later in the
    // same program.
    void TearDown() override {
        for (const char* chave : kAjustes)
            OverrideSetting(QLatin1String(chave), QString());
        servico.reset();
        SetHostProgramDir(QString());
        SetShellBackend(nullptr);
        // qgetenv returns an empty array for a variable that is not set, so in that case it is
        // removed instead of being set to an empty text.
        if (tmpdirAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
        PagesTest::TearDown();
    }

    // A title of the batch, numbered "LOTE-..." so that the search lists only them.
    void titulo(int chave, int conta, double valor, int vencimentoDias, const char* extra = "") {
        // Each title carries a 2 % fine and 0.30 of interest per day, from which the updated
        // values in the tests are worked out. A negative vencimentoDias makes it overdue: -10 is
        // due ten days ago. The extra SQL is inserted last, so the earlier arg() calls cannot
        // replace a percent sign inside it, and it runs after the INSERT, so it may refer to the
        // new title.
        db->AdminExec(QStringLiteral(
                          "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                          " numero_titulo, sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao,"
                          " data_vencimento_original, data_vencimento, valor, multa, mora_diaria, origem, codigo_banco,"
                          " sequencial_conta_corrente, id_especie_cobranca) VALUES (%1, 1, 1, 'LOTE-%1', 1, 1, '3101',"
                          " current_date - 40, current_date + %4, current_date + %4, %3, 2, 0.30, 'D', 237, %2, 1); %5")
                          .arg(chave)
                          .arg(conta)
                          .arg(valor, 0, 'f', 2)
                          .arg(vencimentoDias)
                          .arg(QString::fromUtf8(extra)));
    }
    // Account 10 being homologated (every boleto stamps its settings), two overdue titles
    // without a boleto and 403 with one.
    void tresTitulosDaConta10() {
        // The row exists with homologado '0'. Titles of this account are still issued in the tests
        // below, whereas account 12, which has no row at all, is refused.
        db->AdminExec("INSERT INTO praxo_fin.homologacao_boleto (homologado, id_especie_cobranca, sequencial_conta_corrente)"
                      " VALUES ('0', 1, 10)");
        titulo(401, 10, 800, -10);
        titulo(402, 10, 500, -5);
        titulo(403, 10, 300, 10,
               "INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem,"
               " valor_boleto, nome_arquivo, boleto_impresso, justificativa) VALUES (9, 403, 'M', 300, 'Tit403.pdf',"
               " '%PDF-1.4 403', 'PRIMEIRA VIA');");
    }
    // The clerk's search for the batch's titles, every one marked with "Selecionar Todos".
    void marcaLote() {
        // The search needs the overdue mark as well, since 401 and 402 are past their due dates.
        // Marking comes last because it acts on the titles the search has listed.
        test::ChooseWithArrows(list->ComboBox1, QStringLiteral("Numero Titulo"));
        EXPECT_EQ(list->ComboBox2->currentText(), QStringLiteral("Contendo"));
        PagesTest::type(list->Word_Search, QStringLiteral("LOTE"));
        EXPECT_TRUE(test::ClickMarkTo(list->CB_Vencidos, true));
        QTest::mouseClick(list->B_Pesquisa, Qt::LeftButton);
        QTest::mouseClick(list->B_SelecionarTodos, Qt::LeftButton);
    }
    QString inconsistencias(int chave) {
        // string_agg over no rows gives NULL, which reads here as an empty string: a title without
        // messages. Several messages come joined by "|" in the order of their ids.
        return stored(QStringLiteral("SELECT string_agg(mensagem, '|' ORDER BY id_titulo_receb_inconsistencia)"
                                     "  FROM praxo_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = %1")
                          .arg(chave))
            .toString();
    }
    int boletos(int chave) {
        return stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(chave))
            .toInt();
    }
    // The dialog answered as the clerk does: value option, base date, justification, a button.
    std::function<void(QDialog&)> responde(int opcao, const QDate& base, const QString& justificativa, bool imprime) {
        // The parameters are captured by copy because the handler runs long after responde() has
        // returned. The cast relies on the handler being registered only under the boleto dialog's
        // name.
        return [=, this](QDialog& d) {
            // Counted on every opening, so a test can prove that the dialog was shown once for the
            // whole batch.
            ++dialogosBoleto;
            ordem << d.objectName();
            auto& b = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(d);
            // Zero leaves the value option as the dialog proposes it; likewise, an invalid date
            // below leaves the base date untouched.
            if (opcao > 0) {  // on the option's round indicator
                QRadioButton* item = b.ValorDocumentoItens[opcao];
                test::ClickMark(item);
                EXPECT_EQ(b.ValorDocumento(), opcao);
            }
            if (base.isValid())
                PagesTest::type(b.edtDataBase, FormatDate(base));
            QTest::keyClicks(b.mmJustificativa, justificativa);
            QTest::mouseClick(imprime ? b.B_Imprime : b.B_Sair, Qt::LeftButton);
        };
    }
    // Taken from the database because the titles' dates are computed from its current_date, which
    // may differ from the local clock around midnight or in another time zone.
    QDate hoje() { return stored("SELECT current_date").toDate(); }

    QTemporaryDir temporario;
    QByteArray tmpdirAnterior;
    std::shared_ptr<RecordingShell> shell;
    std::unique_ptr<standin::PlugBoletoStandIn> servico;
    int dialogosBoleto = 0;
    QStringList ordem;  // the modal windows, in the order they were shown
};

TEST_F(BoletoBatchTest, RefusedTitlesGetTheirMessagesAndTheReportWhileTheServiceTitleIsRegistered) {
    // 301 on the account without homologation; 302 on the web-service account, with a
    // discount; 303 on account 10, whose homologated observation has changed since.
    titulo(301, 12, 500, 20);
    // The extra statement gives this title its discount and its bank number, both of which are
    // expected again in the data received by the service.
    titulo(302, 11, 640.40, 20,
           "UPDATE praxo_fin.titulo_receber SET desconto = 2.5, data_desconto = current_date + 10,"
           " numero_titulo_banco = '00000000302' WHERE sequencial_titulo_receber = 302;");
    titulo(303, 10, 800, 20);
    db->AdminExec("INSERT INTO praxo_fin.homologacao_boleto (homologado, id_especie_cobranca, sequencial_conta_corrente)"
                  " VALUES ('0', 1, 10)");
    {
        // The homologation's test boleto stamps account 10's settings; then the bank
        // homologates them and somebody edits the observation.
        boleto::TF_eDocImpressaoBoleto teste(session);
        // The test boleto has to be issued between the homologation row and the update below: it
        // stamps the settings as they are at that moment, with "Texto homologado.". The later edit
        // of the observation is then the one difference that title 303 runs into.
        teste.ImpressaoBoletoPelaTelaTituloReceber = true;
        // The title is handed over through a list kept for the session, not as an argument, so the
        // list is emptied first to leave 101 as its only entry.
        LimpaClausulaIn(session, 10);
        InsereClausulaIn(session, 10, 101.0);
        ASSERT_TRUE(teste.GerarBoleto("M", "I", 0, hoje(), "Boleto p/ Homologação", true, false, false));
        db->AdminExec("UPDATE praxo_fin.homologacao_boleto SET homologado = '1' WHERE sequencial_conta_corrente = 10;"
                      "UPDATE praxo_fin.conta_corrente SET observacao_boleto = 'Texto alterado.' WHERE sequencial_conta_corrente = 10");
    }
    // Drops what the test boleto sent to the shell, so that the requests checked below come from
    // the batch.
    shell->requests.clear();
    // Title 302 is due in 20 days, so a base date 30 days ahead makes it 10 days late.
    const QDate base = hoje().addDays(30);
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = responde(2, base, QStringLiteral("EMISSÃO EM LOTE"), true);
    QStringList relatorio;
    // The report's text is copied while its preview is open. An ASSERT in here leaves only the
    // lambda, so a missing report shows up later as an empty relatorio.
    handlers["F_Preview"] = [&](QDialog& d) {
        ordem << d.objectName();
        ASSERT_NE(F_Rel_DivergenciaHomologacao(), nullptr);
        relatorio = F_Rel_DivergenciaHomologacao()->ppR_DivergenciaHomologacao.Textos(1);
    };
    marcaLote();
    // Three marked titles also prove that the search brought in none of the fixture's others.
    ASSERT_EQ(list->QuantidadeSelecionados(), 3);
    dialogs->ClearShown();
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);

    EXPECT_EQ(dialogs->Shown().front().text, "Confirma a geração dos boletos dos Títulos selecionados?");
    EXPECT_EQ(dialogosBoleto, 1);
    // The report comes once, after the dialog, and not in between the titles.
    EXPECT_EQ(ordem.join(","), "F_Titulo_Receber_Novo_Detalhe_Boleto,F_Preview");
    // The message names the account by its number, 333, not by its key, 12.
    EXPECT_EQ(inconsistencias(301).toStdString(),
              "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 333 \", espécie de cobrança 00001 e não será "
              "possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    EXPECT_EQ(inconsistencias(303).toStdString(),
              "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    // Counts cannot be negative, so a sum of zero means that neither title got a boleto.
    EXPECT_EQ(boletos(301) + boletos(303), 0);

    // 302 at the service updated to the base date (10 days past its due date: 12.81 of fine
    // and 3.00 of interest), with its discount, fine and protest, recorded on the title.
    const auto registrados = servico->Boletos();
    // This has to be an ASSERT, because begin() is dereferenced on the next line.
    ASSERT_EQ(registrados.size(), 1u);
    const standin::Json& b = registrados.begin()->second;
    const QDate desconto = hoje().addDays(10), vencimento = base;
    // The value is 640.40 + 12.81 + 3.00 = 656.21, sent with a decimal comma. The due date sent is
    // the base date rather than the title's own, and the fine starts on the day after it.
    const std::pair<const char*, QString> esperados[] = {
        {"TituloNossoNumero", QStringLiteral("00000000302")},
        {"TituloValor", QStringLiteral("656,21")},
        {"TituloDataVencimento", FormatDate(vencimento)},
        {"TituloValorDescontoTaxa", QStringLiteral("2,50")},
        {"TituloDataDesconto", FormatDate(desconto)},
        {"TituloCodigoMulta", QStringLiteral("2")},
        {"TituloValorMultaTaxa", QStringLiteral("2,00")},
        {"TituloDataMulta", FormatDate(vencimento.addDays(1))},
        {"TituloCodProtesto", QStringLiteral("1")},
        {"TituloPrazoProtesto", QStringLiteral("5")},
        {"TituloDocEspecie", QStringLiteral("DM")},
        {"CedenteContaNumero", QStringLiteral("444")},
    };
    // The default text makes a missing key fail as a readable difference beside its name.
    for (const auto& [chave, valor] : esperados)
        EXPECT_EQ(QString::fromStdString(b.value(chave, std::string("<ausente>"))), valor) << chave;
    EXPECT_FALSE(stored("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 302").isNull());
    // The same amount appears with a decimal point here, since it is the database's own text for
    // the number.
    EXPECT_EQ(stored("SELECT valor_boleto::text || '|' || justificativa FROM praxo_fin.titulo_receber_boleto"
                     " WHERE sequencial_titulo_receber = 302").toString(),
              QStringLiteral("656.21|EMISSÃO EM LOTE"));
    ASSERT_FALSE(shell->requests.empty());
    EXPECT_EQ(shell->requests.back().verb, "print");
    EXPECT_TRUE(shell->requests.back().path.endsWith("QUARLENDPlugBoleto.pdf"));

    // The report names the changed setting with its homologated and new value.
    ASSERT_FALSE(relatorio.isEmpty());
    EXPECT_EQ(relatorio[0], "Divergências Homologação Boleto");
    EXPECT_TRUE(relatorio.contains("Empresa: (01)MATRIZ LTDA")) << relatorio.join('\n').toStdString();
    EXPECT_TRUE(relatorio.contains("Banco: 237 - BRADESCO"));
    EXPECT_TRUE(relatorio.contains("Agência: 0001 - CENTRO"));
    EXPECT_TRUE(relatorio.contains("Conta Corrente: 222- - BRADESCO COBRANÇA"));
    EXPECT_TRUE(relatorio.contains("Espécie Cobrança: 1 - COBRANÇA BRADESCO"));
    // A detail line reads as setting, homologated value, new value.
    EXPECT_TRUE(relatorio.contains("Observação | Texto homologado. | Texto alterado.")) << relatorio.join('\n').toStdString();
    EXPECT_TRUE(relatorio.contains("Usuário: praxo_app"));

    // The list was read again: the refused titles show their log.
    ASSERT_TRUE(q().Locate("CHAVE", 301));
    EXPECT_EQ(q().FieldByName("GERADO").AsString(), "Não");
    EXPECT_EQ(q().FieldByName("QTDE_INCONSISTENCIAS").AsInteger(), 1);
}

TEST_F(BoletoBatchTest, ARefusalWithNothingChangedShowsNoEmptyReportAndItsLogReadsWhole) {
    // 301 on the account without homologation: refused, with no setting to report.
    titulo(301, 12, 500, 20);
    // Option 0 and an invalid date accept what the dialog proposes, and the print button is
    // pressed, so the refusal is not caused by leaving the dialog.
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = responde(0, QDate(), QString(), true);
    handlers["F_Preview"] = [&](QDialog& d) { ordem << d.objectName(); };
    marcaLote();
    ASSERT_EQ(list->QuantidadeSelecionados(), 1);
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);
    EXPECT_FALSE(ordem.contains("F_Preview")) << ordem.join(",").toStdString();
    EXPECT_EQ(boletos(301), 0);

    // The clerk presses the "Não" cell's button: the viewer shows the whole message.
    list->show();
    QApplication::processEvents();
    ASSERT_TRUE(q().Locate("CHAVE", 301));
    QTableView* grade = list->view_TituloReceber;
    // RecNo counts from 1 and model rows from 0, so the first record is row 0.
    const QModelIndex celula = grade->model()->index(q().RecNo() - 1, q().FieldIndex("GERADO"));
    // Brings the cell into the viewport; a click at the position of a cell scrolled out of view
    // would miss it.
    grade->scrollTo(celula);
    QString cabecalho, mensagem;
    bool inteira = false;
    // The viewer exists only while this handler runs, so its texts and measurements are copied out
    // and compared after the click.
    handlers["F_Titulo_Receber_Inconsistencias"] = [&](QDialog& d) {
        QApplication::processEvents();
        auto* log = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(log, nullptr);
        ASSERT_EQ(log->model()->rowCount(), 1);
        int coluna = 0;
        // Looks for the first visible column, since the grid may hold hidden ones before it.
        while (log->isColumnHidden(coluna))
            ++coluna;
        cabecalho = log->model()->headerData(coluna, Qt::Horizontal).toString();
        mensagem = log->model()->index(0, coluna).data().toString();
        // The text wrapped at the column's width fits the row's height.
        const QRect precisa = log->fontMetrics().boundingRect(QRect(0, 0, log->columnWidth(coluna) - 8, 10000),
                                                              Qt::TextWordWrap, mensagem);
        // The width is checked too, because a word longer than the column would stick out even
        // with wrapping on.
        inteira = log->wordWrap() && log->rowHeight(0) >= precisa.height() && precisa.width() <= log->columnWidth(coluna);
    };
    // The click goes to the viewport, the widget inside a table view that receives the mouse, and
    // visualRect uses its coordinates.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    EXPECT_EQ(cabecalho, QStringLiteral("Inconsistência"));
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("por favor, contacte o administrador do sistema!"))) << mensagem.toStdString();
    EXPECT_TRUE(inteira);
}

TEST_F(BoletoBatchTest, TheBatchTellsWhichTitlesItRefusedAndWhy) {
    // 301 on the account without homologation, 304 without an account at all; 403 is issued.
    tresTitulosDaConta10();
    titulo(301, 12, 500, 20);
    // The title is created on account 10 like the others and loses its account in the extra
    // statement.
    titulo(304, 10, 200, 20, "UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = NULL WHERE sequencial_titulo_receber = 304;");
    // Removes the two titles without a boleto, so the batch holds 301, 304 and 403, the last one
    // with its stored boleto.
    db->AdminExec("DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber IN (401, 402)");
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = responde(0, QDate(), QString(), true);
    handlers["F_Preview"] = [&](QDialog& d) { ordem << d.objectName(); };
    marcaLote();
    ASSERT_EQ(list->QuantidadeSelecionados(), 3);
    dialogs->ClearShown();
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);

    QStringList avisos;
    // Other dialogs, such as the confirmation, are shown as well, so the warning is picked out by
    // its caption and opening words. Exactly one must remain: the refusals are gathered in a
    // single message, not shown title by title.
    for (const ShownDialog& d : dialogs->Shown())
        if (d.caption == QStringLiteral(".:: Advertência ::.") && d.text.startsWith(QStringLiteral("Não foi gerado o boleto")))
            avisos << d.text;
    ASSERT_EQ(avisos.size(), 1) << dialogs->Shown().size();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Título 301: ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 333 \"")))
        << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Título 304: Não foi informado a Conta Corrente no Título a Receber!")))
        << avisos[0].toStdString();
    EXPECT_FALSE(avisos[0].contains(QStringLiteral("Título 403"))) << avisos[0].toStdString();
    EXPECT_EQ(boletos(301) + boletos(304), 0);
}

TEST_F(BoletoBatchTest, TheFirstTitlesChoicesIssueTheOthersAndStoredBoletosArePrintedAgain) {
    tresTitulosDaConta10();
    const QDate base = hoje().addDays(30);
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = responde(2, base, QStringLiteral("ATUALIZADO A PEDIDO"), true);
    marcaLote();
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);

    EXPECT_EQ(dialogosBoleto, 1);
    // Both new boletos carry the value updated to the base date and the justification.
    struct Caso {
        int chave;
        const char* valor;
    } casos[] = {{401, "828.00"}, {402, "520.50"}};
    // At the base date 401 is 40 days late: 800 + 16.00 of fine + 40 × 0.30 = 828.00. Title 402 is
    // 35 days late: 500 + 10.00 + 10.50 = 520.50. The different delays show that the first title's
    // date is applied to the second, but not its amount.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(stored(QStringLiteral("SELECT valor_boleto::text || '|' || justificativa FROM praxo_fin.titulo_receber_boleto"
                                        " WHERE sequencial_titulo_receber = %1").arg(c.chave))
                      .toString(),
                  QStringLiteral("%1|ATUALIZADO A PEDIDO").arg(QLatin1String(c.valor)));
        // The database function must reach the same figure for the same date, so the boleto and
        // the title's updated value agree to the cent.
        EXPECT_EQ(stored(QStringLiteral("SELECT pkg_titulo_receber.valor_atualizado(%1, current_date + 30)::text").arg(c.chave)).toString(),
                  QLatin1String(c.valor));
        EXPECT_TRUE(inconsistencias(c.chave).isEmpty()) << qPrintable(inconsistencias(c.chave));
    }
    // The stored boleto of 403 was printed again, not made anew.
    EXPECT_EQ(boletos(403), 1);
    QStringList impressos;
    // Only the file name is kept, because the directory is a temporary one that changes with each
    // run.
    for (const auto& r : shell->requests)
        impressos << r.verb + ":" + QFileInfo(r.path).fileName();
    EXPECT_TRUE(impressos.contains("print:Tit403.pdf")) << impressos.join(',').toStdString();
    // One merged file for each of the two new boletos, while 403 went out under its stored name.
    EXPECT_EQ(impressos.count("print:Merge.pdf"), 2);
    // Two entries for two new boletos: the reprint of 403 leaves none.
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.historico_homologacao WHERE tipo = 'B'").toInt(), 2);
}

TEST_F(BoletoBatchTest, LeavingTheDialogWithoutAChoiceIssuesNothing) {
    tresTitulosDaConta10();
    // The last argument makes the clerk press B_Sair instead of B_Imprime.
    handlers["F_Titulo_Receber_Novo_Detalhe_Boleto"] = responde(0, {}, QString(), false);
    marcaLote();
    dialogs->ClearShown();
    QTest::mouseClick(list->B_Boleto, Qt::LeftButton);
    EXPECT_EQ(dialogosBoleto, 1);
    EXPECT_EQ(boletos(401) + boletos(402), 0);
    // Title 403 is in the batch too, so this also shows that its stored boleto is not printed when
    // the dialog is left.
    EXPECT_TRUE(shell->requests.empty());
    // Only the confirmation was asked: no warning per title.
    EXPECT_EQ(dialogs->Shown().size(), 1u) << qPrintable(lastMessage());
}

TEST(DivergenciaHomologacaoReportTest, EveryPageNamesTheAccountOfItsFirstRow) {
    // This test has no fixture to prepare Qt, so the application is ensured before the report is
    // built.
    test::EnsureQtApplication();
    DivergenciaHomologacaoReport vazio;
    vazio.SetLinhas({});
    ASSERT_EQ(vazio.Paginas(), 1);  // an empty list prints its frame without detail lines
    EXPECT_EQ(vazio.Textos(1).filter(" | ").size(), 1);  // the column titles alone

    std::vector<LinhaDivergencia> linhas;
    // Rows 0 to 59 belong to the first account and 60 to 119 to the second. The numbers are padded
    // to three digits, as in "Campo 007", which the patterns below depend on.
    for (int i = 0; i < 120; ++i)
        linhas.push_back({"(01)MATRIZ", "237 - BRADESCO", "0001 - CENTRO", i < 60 ? "222-1 - A" : "333-2 - B", "1 - COBRANÇA",
                          QStringLiteral("Campo %1").arg(i, 3, 10, QLatin1Char('0')), "antigo", "novo"});
    // A long value wraps over several lines of its own row.
    linhas[0].valorNovo = QString(400, u'x');
    DivergenciaHomologacaoReport r;
    r.Usuario = "praxo_app";
    r.SetLinhas(linhas);
    // With a single page the first and the last would be the same, and the two account checks
    // would prove nothing.
    ASSERT_GE(r.Paginas(), 2);
    const QStringList primeira = r.Textos(1);
    EXPECT_TRUE(primeira.contains("Conta Corrente: 222-1 - A"));
    // The wrapped row prints its name once; its further lines leave the first two columns blank,
    // which is what the next pattern looks for.
    EXPECT_EQ(primeira.filter("Campo 000").size(), 1);
    EXPECT_GT(primeira.filter(QRegularExpression("^ \\| +\\| x+$")).size(), 0) << primeira.join('\n').toStdString();
    const QStringList ultima = r.Textos(r.Paginas());
    // The last page starts among the later rows, so its heading has to name the second account.
    EXPECT_TRUE(ultima.contains("Conta Corrente: 333-2 - B"));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Página %1 de %1").arg(r.Paginas())));
    int linhasDeCampo = 0;
    for (int p = 1; p <= r.Paginas(); ++p)
        linhasDeCampo += r.Textos(p).filter(QRegularExpression("^Campo \\d{3} \\|")).size();
    EXPECT_EQ(linhasDeCampo, 120);  // every row printed once
}

} // namespace
