// The editors in each of their read-only modes, opened over the demo data the way the screens
// open them: the receivable-title editor from the settlement screen's "&Detalhes" and from a
// return's details ("Título a Receber"), the payable-title editor of an approved title the
// company lets nobody change, and a payment instruction the host's "modalidade --consulta"
// only shows. In each mode no control that writes is enabled on any page,
// and a clerk typing into every field and leaving with "Sim" stores nothing.
#include "host/Commands.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "merchandise_returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "support/QtTestEnvironment.h"
#include "support/ReadOnlyProbe.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QInputDevice>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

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
};

const ModoSomenteLeitura kModos[] = {
    {"liquidação: Detalhes", "F_Titulo_Receber_Novo_Detalhe", "praxo_fin.titulo_receber", "sequencial_titulo_receber", 8401,
     [](Session& session, qint64 titulo) {
         TF_Recebimento_Titulo tela(session);
         tela.show();
         tela.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
         tela.ComboBox1->setCurrentIndex(TF_Recebimento_Titulo::Chave);
         tela.ComboBox1Change();
         tela.Edit1->setFocus();
         tela.Edit1->clear();
         QTest::keyClicks(tela.Edit1, QString::number(titulo));
         QTest::keyClick(tela.Edit1, Qt::Key_Insert);
         QApplication::processEvents();
         ASSERT_TRUE(tela.b_detalhes->isEnabled());
         tela.b_detalhes->click();
     }},
    {"devolução: Título a Receber", "F_Titulo_Receber_Novo_Detalhe", "praxo_fin.titulo_receber", "sequencial_titulo_receber",
     8401,
     [](Session& session, qint64 titulo) {
         TF_AprovacaoTituloPagarDetalhe detalhes(session);
         detalhes.titulo_historico = true;
         detalhes.Chamador.sequencial_titulo_receber = titulo;
         detalhes.show();
         ASSERT_TRUE(detalhes.b_detalhe->isEnabled());
         detalhes.b_detalhe->click();
     }},
    {"título a pagar aprovado", "F_Titulo_Pagar_Detalhe", "praxo_fin.titulo_pagar", "sequencial_titulo_pagar", 7205,
     [](Session& session, qint64 titulo) {
         session.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET altera_titulo_pagar = 0 WHERE codigo_empresa = 1"));
         session.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao,"
                                        " sequencial_titulo_pagar, tipo, usuario) VALUES"
                                        " (nextval('praxo_fin.sq_titulo_pagar_aprovacao'), :t, 'A', 'PRAXO_APP')"),
                         {{QStringLiteral("t"), titulo}});
         TF_Titulo_Pagar lista(session);
         lista.show();
         lista.Abre(0, titulo);
         lista.B_Altera->click();
     }},
    {"modalidade --consulta", "F_Titulo_Pagar_Detalhe_Modalidade", "praxo_fin.titulo_pagar_modalidade",
     "id_titulo_pagar_modalidade", 8041,
     [](Session&, qint64 id) {
         const QString chave = QString::number(id);
         host::CommandRegistry().at(QStringLiteral("modalidade"))
             .run(host::CommandContext{{QStringLiteral("--titulo"), chave, QStringLiteral("--id"), chave, QStringLiteral("--consulta")}});
     }},
};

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
        const Params chave{{QStringLiteral("t"), modo.titulo}};
        const QString antes = session.SelectValue(linha, chave).toString();
        ASSERT_FALSE(antes.isEmpty());
        bool visto = false;
        SetModalRunner([&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            if (d.objectName() != QLatin1String(modo.janela)) {
                d.done(QDialog::Rejected);  // searches and the like: left
                return d.result();
            }
            visto = true;
            d.show();
            auto* sair = d.findChild<QToolButton*>(QStringLiteral("B_Sair"));
            EXPECT_EQ(test::ControlesQueEscrevem(d, {sair}), "");
            test::DigitaEmTudo(d, QStringLiteral("2"));
            if (sair)
                sair->click();
            if (d.isVisible())
                d.done(QDialog::Rejected);
            return d.result();
        });
        modo.abre(session, modo.titulo);
        SetModalRunner({});
        EXPECT_TRUE(visto) << "the editor did not open";
        EXPECT_EQ(session.SelectValue(linha, chave).toString().toStdString(), antes.toStdString());
    }
    SetDialogBackend(nullptr);
}

} // namespace
