// The editors in each of their read-only modes, opened over the demo data the way the screens
// open them: the receivable-title editor from the settlement screen's "&Detalhes" and from a
// return's details ("Título a Receber") and from the homologation page of the collection
// parameters (a test title consulted), the payable-title editor of an approved title the
// company lets nobody change, and a payment instruction the host's "modalidade --consulta"
// only shows. In each mode no control that writes is enabled on any page,
// and a clerk typing into every field and leaving with "Sim" stores nothing.
#include "host/Commands.h"

#include "collection/parameters/TF_ParametrosCobranca.h"
#include "collection/parameters/TF_ParametrosCobrancaDetalhe.h"
#include "collection/parameters/TitulosHomologacao.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "merchandise_returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "support/QtTestEnvironment.h"
#include "support/ReadOnlyProbe.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QComboBox>
#include <QDateEdit>
#include <QInputDevice>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace praxo;
using praxo::liquidacao::TF_Recebimento_Titulo;

struct ModoSomenteLeitura {
    const char* nome;
    const char* janela;  // the editor's window
    const char* tabela;  // the stored row that must stay as it was, by its key
    const char* chave;
    qint64 titulo;       // the demo title shown
    // Opens the editor the way its screen does; the modal runner is already in place.
    std::function<void(Session&, qint64 titulo)> abre;
    // The window on the way to the editor, and what the clerk does in it to reach the editor.
    const char* caminho = nullptr;
    std::function<void(QDialog&)> noCaminho = {};
    // Stores the row the editor shows, when the demo has none; answers its key.
    std::function<qint64(Session&)> prepara = {};
    // The buttons the mode does not offer at all (absent, not greyed).
    std::vector<const char*> ausentes = {};
};

// The demo's own-engine Bradesco account, whose homologation makes test titles.
constexpr qint64 kContaHomologacao = 5;

// One test title of the account's parameter row, made as its homologation page makes them,
// with the company's homologation defaults.
qint64 TituloDeHomologacao(Session& session) {
    Dataset linha, gerais;
    session.Select(linha, QStringLiteral("SELECT * FROM praxo_fin.parametros_cobranca WHERE sequencial_conta_corrente = :c "
                                         "ORDER BY sequencial_parametro_cobranca LIMIT 1"),
                   {{QStringLiteral("c"), kContaHomologacao}});
    session.Select(gerais, QStringLiteral("SELECT n_prefixo_homolog, codigo_cliente_homolog, codigo_agente_homolog, "
                                          "codigo_moeda_homolog FROM praxo_fin.parametros WHERE codigo_empresa = 1"));
    parametros::PedidoTitulos pedido;
    pedido.empresa = 1;
    pedido.prefixo = gerais.FieldByName(QStringLiteral("N_PREFIXO_HOMOLOG")).AsString().trimmed();
    pedido.quantidade = 1;
    pedido.cliente = gerais.FieldByName(QStringLiteral("CODIGO_CLIENTE_HOMOLOG")).Value();
    pedido.agente = gerais.FieldByName(QStringLiteral("CODIGO_AGENTE_HOMOLOG")).Value();
    pedido.moeda = gerais.FieldByName(QStringLiteral("CODIGO_MOEDA_HOMOLOG")).Value();
    pedido.sorteio = [](int menor, int) { return menor; };
    const QList<qint64> titulos = parametros::GeraTitulosHomologacao(session, linha, pedido);
    return titulos.isEmpty() ? 0 : titulos.front();
}

const ModoSomenteLeitura kModos[] = {
    {"liquidação: Detalhes", "F_Titulo_Receber_Novo_Detalhe", "praxo_fin.titulo_receber", "sequencial_titulo_receber", 8401,
     [](Session& session, qint64 titulo) {
         TF_Recebimento_Titulo tela(session);
         tela.show();
         tela.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
         EXPECT_EQ(tela.ComboBox1->currentIndex(), TF_Recebimento_Titulo::Chave) << "the screen opens searching by key";
         tela.Edit1->setFocus();
         tela.Edit1->clear();
         QTest::keyClicks(tela.Edit1, QString::number(titulo));
         QTest::keyClick(tela.Edit1, Qt::Key_Insert);
         QApplication::processEvents();
         ASSERT_TRUE(tela.b_detalhes->isEnabled());
         QTest::mouseClick(tela.b_detalhes, Qt::LeftButton);
     }},
    {"devolução: Título a Receber", "F_Titulo_Receber_Novo_Detalhe", "praxo_fin.titulo_receber", "sequencial_titulo_receber",
     8401,
     [](Session& session, qint64 titulo) {
         TF_AprovacaoTituloPagarDetalhe detalhes(session);
         detalhes.titulo_historico = true;
         detalhes.Chamador.sequencial_titulo_receber = titulo;
         detalhes.show();
         ASSERT_TRUE(detalhes.b_detalhe->isEnabled());
         QTest::mouseClick(detalhes.b_detalhe, Qt::LeftButton);
     }},
    {"título a pagar aprovado", "F_Titulo_Pagar_Detalhe", "praxo_fin.titulo_pagar", "sequencial_titulo_pagar", 7205,
     [](Session& session, qint64 titulo) {
         TF_Titulo_Pagar lista(session);
         lista.show();
         lista.Abre(0, titulo);
         QTest::mouseClick(lista.B_Altera, Qt::LeftButton);
     },
     nullptr, {},
     // The company lets nobody change an approved title, and the title is approved.
     [](Session& session) -> qint64 {
         session.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET altera_titulo_pagar = 0 WHERE codigo_empresa = 1"));
         session.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao,"
                                        " sequencial_titulo_pagar, tipo, usuario) VALUES"
                                        " (nextval('praxo_fin.sq_titulo_pagar_aprovacao'), 7205, 'A', 'PRAXO_APP')"));
         return 7205;
     }},
    {"parâmetros de cobrança: Detalhes do título de teste", "F_Titulo_Receber_Novo_Detalhe", "praxo_fin.titulo_receber",
     "sequencial_titulo_receber", 0,
     [](Session& session, qint64) {
         TF_ParametrosCobranca lista(session);
         lista.show();
         lista.Reabre();
         ASSERT_TRUE(lista.Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                       QVariantList{kContaHomologacao}));
         QTest::mouseClick(lista.B_Altera, Qt::LeftButton);
     },
     "F_ParametrosCobrancaDetalhe",
     [](QDialog& d) {
         auto& editor = static_cast<TF_ParametrosCobrancaDetalhe&>(d);
         editor.PGC_Main->setCurrentWidget(editor.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
         QApplication::processEvents();
         ASSERT_GT(editor.Q_BoletosHomolog->RecordCount(), 0);
         QTest::mouseClick(editor.B_DetalhesBoletoGerado, Qt::LeftButton);
     },
     TituloDeHomologacao,
     {"B_Novo", "B_Grava", "B_GerarParcelas"}},
    {"modalidade --consulta", "F_Titulo_Pagar_Detalhe_Modalidade", "praxo_fin.titulo_pagar_modalidade",
     "id_titulo_pagar_modalidade", 8041,
     [](Session&, qint64 id) {
         const QString chave = QString::number(id);
         host::CommandRegistry().at(QStringLiteral("modalidade"))
             .run(host::CommandContext{{QStringLiteral("--titulo"), chave, QStringLiteral("--id"), chave, QStringLiteral("--consulta")}});
     }},
};

// Every stored row of the system's schemas, table by table, as one digest each: a mode that
// only shows stores nothing anywhere, not only in the row it shows.
QStringList TudoGravado(Session& session) {
    Dataset tabelas;
    session.Select(tabelas, QStringLiteral("SELECT quote_ident(schemaname) || '.' || quote_ident(tablename) FROM pg_tables"
                                           " WHERE schemaname LIKE 'praxo%' ORDER BY 1"));
    QStringList digestos;
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next()) {
        const QString tabela = tabelas.Fields(0).AsString();
        digestos << tabela + QLatin1Char(' ') +
                        session.SelectValue(QStringLiteral("SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), ''))"
                                                           " FROM %1 t").arg(tabela))
                            .toString();
    }
    return digestos;
}

// The tables whose digest differs.
std::string Alteradas(const QStringList& antes, const QStringList& depois) {
    QStringList mudaram;
    for (const QString& d : depois)
        if (!antes.contains(d))
            mudaram << d.section(QLatin1Char(' '), 0, 0);
    return mudaram.join(QLatin1String(", ")).toStdString();
}

// The host's screen commands open a window only where a clerk can answer its dialogs.
class DialogosDeTela : public ScriptedDialogs {
public:
    bool Interactive() const override { return true; }
};

TEST(ReadOnlyModesSweep, NoEditorOpenedToBeLookedAtOffersAControlThatWrites) {
    PRAXO_REQUIRE_DATABASE();
    QInputDevice::devices();  // key events then use this device, not one made at exit's expense
    test::EnsureQtApplication();
    test::TestDatabase db;
    db.AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(db.ConnectAsHost(1));
    // The host's commands connect as praxo-host does, to the same database.
    for (const auto& [nome, valor] : {std::pair{"PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST")},
                                      std::pair{"PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT")},
                                      std::pair{"PRAXO_DB_NAME", db.Name()}, std::pair{"PRAXO_DB_USER", QStringLiteral("praxo_app")},
                                      std::pair{"PRAXO_LIB_DIR", QStringLiteral(PRAXO_BIN_DIR)}})
        qputenv(nome, valor.toUtf8());
    auto dialogs = std::make_shared<DialogosDeTela>();
    dialogs->SetDefaultConfirmation(true);  // "Sim" to the close question, were it asked
    SetDialogBackend(dialogs);
    for (const ModoSomenteLeitura& modo : kModos) {
        SCOPED_TRACE(modo.nome);
        const QString linha = QStringLiteral("SELECT row_to_json(t)::text FROM %1 t WHERE %2 = :t")
                                  .arg(QLatin1String(modo.tabela), QLatin1String(modo.chave));
        const qint64 titulo = modo.prepara ? modo.prepara(session) : modo.titulo;
        ASSERT_NE(titulo, 0);
        const Params chave{{QStringLiteral("t"), titulo}};
        const QString antes = session.SelectValue(linha, chave).toString();
        ASSERT_FALSE(antes.isEmpty());
        const QStringList tudoAntes = TudoGravado(session);
        bool visto = false;
        SetModalRunner([&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            if (modo.caminho && d.objectName() == QLatin1String(modo.caminho)) {
                d.show();
                test::MakeActive(d);
                modo.noCaminho(d);
                d.done(QDialog::Rejected);
                return d.result();
            }
            if (d.objectName() != QLatin1String(modo.janela)) {
                d.done(QDialog::Rejected);  // searches and the like: left
                return d.result();
            }
            visto = true;
            d.show();
            auto* sair = d.findChild<QToolButton*>(QStringLiteral("B_Sair"));
            EXPECT_EQ(test::ControlesQueEscrevem(d, {sair}), "");
            for (const char* botao : modo.ausentes) {
                auto* b = d.findChild<QWidget*>(QLatin1String(botao));
                EXPECT_TRUE(b && !b->isVisibleTo(&d)) << botao << " is offered";
            }
            test::DigitaEmTudo(d, QStringLiteral("2"));
            if (sair)
                QTest::mouseClick(sair, Qt::LeftButton);
            if (d.isVisible())
                d.done(QDialog::Rejected);
            return d.result();
        });
        modo.abre(session, titulo);
        SetModalRunner({});
        EXPECT_TRUE(visto) << "the editor did not open";
        EXPECT_EQ(session.SelectValue(linha, chave).toString().toStdString(), antes.toStdString());
        EXPECT_EQ(Alteradas(tudoAntes, TudoGravado(session)), "") << "tables written by a mode that only shows";
    }
    SetDialogBackend(nullptr);
}

} // namespace
