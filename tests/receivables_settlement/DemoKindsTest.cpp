// The settlement walk-through on the demo data: every settlement kind of the demo settles a
// demo title picked by its key, through the screen and the dialogs of the kind's road, as a
// clerk does it (key typed and Insert, kind typed and Enter, "&Baixar", the dialog's buttons).
#include "Fixture.h"

#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Conversao.h"

#include "forms/base/BaseForms.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "support/TypeAndLeave.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

class DemoKindsTest : public test::LiquidacaoBase {
protected:
    void SetUp() override {
        test::LiquidacaoBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        test::AtendeDialogos(atos);
    }
    void TearDown() override {
        SetModalRunner({});
        test::LiquidacaoBase::TearDown();
        SetDialogBackend(nullptr);
    }
    // The whole demo data, as scripts/db.sh loads it.
    void CarregaDados() override {
        const QDir demo(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
        for (const QString& nome : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile arquivo(demo.filePath(nome));
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
            db->AdminExec(QString::fromUtf8(arquivo.readAll()));
        }
    }
    static QToolButton* botao(QDialog& d, const char* nome) { return d.findChild<QToolButton*>(QLatin1String(nome)); }
    void tecla(TF_Recebimento_Titulo& tela, QLineEdit* campo, const QString& texto, Qt::Key key) {
        tela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, key);
        QApplication::processEvents();
    }

    test::AtosDosDialogos atos;
};

TEST_F(DemoKindsTest, EveryDemoKindSettlesADemoTitle) {
    // Each usable kind of the demo with the open title it settles.
    const std::map<int, qint64> casos = {{2, 7001},    {841, 8401}, {842, 8402}, {843, 8403},
                                         {844, 8404}, {845, 8405}, {846, 8406}, {861, 8407}};
    QStringList usaveis;
    for (const auto& [tipo, titulo] : casos)
        usaveis << QString::number(tipo);
    EXPECT_EQ(Valor("SELECT string_agg(codigo_tipo_baixa::text, ' ' ORDER BY codigo_tipo_baixa) FROM praxo_fin.tipo_baixa "
                    "WHERE receber = 1 AND tipo IN ('C', 'B', 'N', 'D', 'F', 'V')"),
              usaveis.join(QLatin1Char(' ')));

    // Single-title kinds: the line editor as computed, saved.
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [](QDialog& d) { QTest::mouseClick(botao(d, "B_Grava"), Qt::LeftButton); };
    // Bank: the kind's account and history, OK.
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [](QDialog& d) { QTest::mouseClick(botao(d, "B_OK"), Qt::LeftButton); };
    // Cheque: one cheque of the lines' total, typed, OK.
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe")] = [](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
        test::TypeInDialog(d, c.CODIGO_BANCO, QStringLiteral("237"));
        test::TypeInDialog(d, c.CODIGO_AGENCIA, QStringLiteral("0123"));
        test::TypeInDialog(d, c.NUMERO_CONTA, QStringLiteral("98765"));
        test::TypeInDialog(d, c.NUMERO_CHEQUE, QStringLiteral("000123"));
        test::TypeInDialog(d, c.VENCIMENTO, QDate::currentDate().addDays(30));
        QTest::mouseClick(c.B_Grava, Qt::LeftButton);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque")] = [](QDialog& d) {
        QTest::mouseClick(botao(d, "B_Adiciona"), Qt::LeftButton);
        QTest::mouseClick(botao(d, "B_OK"), Qt::LeftButton);
    };
    // Conversion: one promissory note of the open value, due in a month, OK.
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe")] = [](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
        test::TypeInDialog(d, e.DATA_VENCIMENTO, QDate::currentDate().addMonths(1));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [](QDialog& d) {
        QTest::mouseClick(botao(d, "B_Adiciona"), Qt::LeftButton);
        QTest::mouseClick(botao(d, "B_OK"), Qt::LeftButton);
    };

    TF_Recebimento_Titulo tela(session);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    for (const auto& [tipo, titulo] : casos) {
        SCOPED_TRACE(tipo);
        dialogs->ClearShown();
        tecla(tela, tela.Edit1, QString::number(titulo), Qt::Key_Insert);
        ASSERT_EQ(tela.Q_Titulo_Aberto.RecordCount(), 1);
        tela.DBGrid1->selectRow(0);
        tecla(tela, tela.Edit3, QString::number(tipo), Qt::Key_Return);
        ASSERT_TRUE(tela.b_baixar->isEnabled()) << qPrintable(tela.L_TipoBaixa->text());
        QTest::mouseClick(tela.b_baixar, Qt::LeftButton);
        for (const ShownDialog& m : dialogs->Shown())
            ADD_FAILURE() << m.kind.toStdString() << ": " << m.text.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT (data_baixa IS NOT NULL) || ' ' || codigo_tipo_baixa FROM praxo_fin.titulo_receber "
                                       "WHERE sequencial_titulo_receber = %1").arg(titulo)),
                  QStringLiteral("true %1").arg(tipo));
        // The settled title leaves the list.
        EXPECT_EQ(tela.Q_Titulo_Aberto.RecordCount(), 0);
        tela.Edit3->clear();
        test::ChooseWithArrows(tela.ComboBox1, tela.ComboBox1->currentText());  // the criterion chosen again empties the list
    }
}

} // namespace
