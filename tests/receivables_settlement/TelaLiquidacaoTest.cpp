// The settlement screen driven offscreen over a fresh database, each road through its
// dialogs as a user would: picks by key, number and bank number with their keys, popups and
// messages, the kind rules, "A Vista" through the line editor, the bank movement, cheques
// and conversion, and the settled list that cancels and takes titles out again.
#include "Fixture.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Conversao.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Liquidados.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "support/ReadOnlyProbe.h"
#include "support/TypeAndLeave.h"
#include "boleto/engine/barcode/BarcodeBuilder.h"
#include "boleto/engine/model/TbqTitulo.h"
#include "payments/codbar/BoletoCode.h"
#include "support/ClickMark.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <map>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

const QDate kBase(2026, 3, 11);

class TelaLiquidacaoTest : public test::LiquidacaoBase {
protected:
    void SetUp() override {
        test::LiquidacaoBase::SetUp();
        if (IsSkipped())
            return;
        tela = std::make_unique<TF_Recebimento_Titulo>(session);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        // The clerk types the base date and leaves the field.
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        tela->DataBase->setFocus();
        tela->DataBase->setCurrentSectionIndex(0);
        QTest::keyClicks(tela->DataBase, kBase.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(tela->DataBase, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(tela->DataBase->date(), kBase);
        test::AtendeDialogos(atos);
    }
    void TearDown() override {
        tela.reset();
        SetModalRunner({});
        test::LiquidacaoBase::TearDown();
        SetDialogBackend(nullptr);
    }
    static void digita(QLineEdit* e, const QString& texto) {
        // The screen is the active window again once a dialog it opened has gone.
        e->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(e->window());
        test::TypeTextAndLeaveWithTab(e, texto);
    }
    // The screen active with the focus in the field, as the user's next key finds it; the
    // field's tab is brought forward first.
    void foco(QWidget* campo) {
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        test::BringPageForward(*tela, campo);
        campo->setFocus();
        QApplication::processEvents();
    }
    // Types into the field and presses the key there.
    void tecla(QLineEdit* campo, const QString& texto, Qt::Key key) {
        foco(campo);
        campo->clear();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, key);
        QApplication::processEvents();
    }
    void criterio(int c) {
        test::ChooseWithArrows(tela->ComboBox1, tela->ComboBox1->itemText(c));
        ASSERT_EQ(tela->ComboBox1->currentIndex(), c);
    }
    QStringList listados() const {
        QStringList chaves;
        if (tela->Q_Titulo_Aberto.Active())
            for (int i = 0; i < tela->Q_Titulo_Aberto.RecordCount(); ++i)
                chaves << tela->Q_Titulo_Aberto.ValueAt(i, tela->Q_Titulo_Aberto.FieldIndex(QStringLiteral("Chave"))).toString();
        return chaves;
    }
    // A new pick list of these titles, each key typed and picked with Insert.
    void escolhe(std::initializer_list<qint64> chaves) {
        criterio(TF_Recebimento_Titulo::Chave);
        for (qint64 c : chaves) {
            tecla(tela->Edit1, QString::number(c), Qt::Key_Insert);
            ASSERT_TRUE(listados().contains(QString::number(c))) << c << " " << qPrintable(ultima());
        }
    }
    void marcaTodos() {
        for (int i = 0; i < tela->Q_Titulo_Aberto.RecordCount(); ++i)
            tela->DBGrid1->selectionModel()->select(tela->DBGrid1->model()->index(i, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The settled tab brought forward, the period typed and the query run by its button.
    void consultaLiquidados(const QDate& de, const QDate& ate) {
        TF_Recebimento_Titulo_Liquidados& l = *tela->Liquidados;
        test::MakeActive(*tela);
        test::BringPageForward(*tela, l.DateEdit_Inicial);
        test::TypeDateInActiveWindow(l.DateEdit_Inicial, de);
        test::TypeDateInActiveWindow(l.DateEdit_Final, ate);
        QTest::mouseClick(l.b_executa, Qt::LeftButton);
    }
    void baixa(int tipo) {
        digita(tela->Edit3, QString::number(tipo));
        QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
    }
    QString ultima() const { return dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text; }
    int vezes(const QString& inicio) const {
        int n = 0;
        for (const ShownDialog& d : dialogs->Shown())
            n += d.text.startsWith(inicio) ? 1 : 0;
        return n;
    }
    // Answers the next searches in turn: the row whose column holds the value, or a cancel
    // for an empty column. Each search's row count is kept.
    void pesquisas(std::vector<std::pair<QString, QVariant>> escolhas) {
        escolhas_ = std::move(escolhas);
        ofertas.clear();
        atos[QStringLiteral("F_PesquisaGlobal")] = [this](QDialog& d) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal&>(d);
            d.show();
            Query& q = pesquisa.DialogQuery();
            ofertas.push_back(q.RecordCount());
            ASSERT_FALSE(escolhas_.empty()) << "unexpected search";
            const auto [coluna, valor] = escolhas_.front();
            escolhas_.erase(escolhas_.begin());
            if (coluna.isEmpty()) {
                QTest::mouseClick(pesquisa.B_Cancela, Qt::LeftButton);
                return;
            }
            ASSERT_TRUE(q.Locate(coluna, valor)) << qPrintable(coluna);
            QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
        };
    }
    static void f3(QWidget* campo) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(campo, &tecla);
    }
    std::vector<int> ofertas;
    std::vector<std::pair<QString, QVariant>> escolhas_;

    std::unique_ptr<TF_Recebimento_Titulo> tela;
    test::AtosDosDialogos atos;
};

// A title is picked by typing its key, number or bank number and pressing Insert, or Enter
// (the field is left), each pick adding to the list and emptying the field for the next;
// one not found keeps the typed text and the focus with the criterion's message.
// The company boxes, filled when the screen shows, are as wide as their texts.
TEST_F(TelaLiquidacaoTest, TheCompanyBoxesShowTheirWholeTexts) {
    QApplication::processEvents();
    for (QComboBox* empresa : {tela->ComboBox_Local, tela->ComboBox_Empresa}) {
        SCOPED_TRACE(empresa->objectName().toStdString());
        ASSERT_GT(empresa->count(), 0);
        const int texto = empresa->fontMetrics().horizontalAdvance(empresa->currentText());
        EXPECT_GT(empresa->width(), texto) << empresa->currentText().toStdString();
    }
}

TEST_F(TelaLiquidacaoTest, PicksByKeysWithTheirMessages) {
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '900', data_baixa = DATE '2026-03-01' "
                                   "WHERE sequencial_titulo_receber = 102"));
    const struct {
        int criterio;
        QString texto;
        Qt::Key tecla;
        QString lista;     // the keys listed afterwards
        QString mensagem;  // empty: picked without a message
    } casos[] = {
        {TF_Recebimento_Titulo::Chave, QStringLiteral("101"), Qt::Key_Insert, QStringLiteral("101"), {}},
        {TF_Recebimento_Titulo::Chave, QStringLiteral("103"), Qt::Key_Return, QStringLiteral("101 103"), {}},
        {TF_Recebimento_Titulo::Chave, QStringLiteral("102"), Qt::Key_Insert, QStringLiteral("101 103"),
         QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !")},
        {TF_Recebimento_Titulo::Chave, QStringLiteral("999"), Qt::Key_Return, QStringLiteral("101 103"),
         QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !")},
        // A new criterion starts a new list.
        {TF_Recebimento_Titulo::NumeroTitulo, QStringLiteral("A-103"), Qt::Key_Return, QStringLiteral("103"), {}},
        {TF_Recebimento_Titulo::NumeroTitulo, QStringLiteral("A-102"), Qt::Key_Insert, QStringLiteral("103"),
         QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!")},
        // The bank's number finds a settled title too (it then is no pending title to list).
        {TF_Recebimento_Titulo::CodigoBarras, QStringLiteral("900"), Qt::Key_Insert, QString(), {}},
        {TF_Recebimento_Titulo::CodigoBarras, QStringLiteral("901"), Qt::Key_Return, QString(),
         QStringLiteral("Título receber inexistente nesta empresa!")},
    };
    int anterior = -1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (c.criterio != anterior)
            criterio(c.criterio);
        anterior = c.criterio;
        dialogs->ClearShown();
        QLineEdit* campo = c.criterio == TF_Recebimento_Titulo::Chave ? tela->Edit1 : tela->Edit4;
        tecla(campo, c.texto, c.tecla);
        EXPECT_EQ(ultima(), c.mensagem);
        EXPECT_EQ(listados().join(QLatin1Char(' ')), c.lista);
        EXPECT_EQ(campo->text(), c.mensagem.isEmpty() ? QString() : c.texto);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
}

// The popups as the user opens them: "Insere Títulos" in the key and number fields, and
// "Executa Consulta" (F9 anywhere in the criteria panel) only where the run button shows.
TEST_F(TelaLiquidacaoTest, PopupsInsertTitlesAndRunTheQuery) {
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET valor = 1234.50 WHERE sequencial_titulo_receber = 201"));
    auto* chave = tela->findChild<QMenu*>(QStringLiteral("PopupMenu_Chave"));
    auto* numero = tela->findChild<QMenu*>(QStringLiteral("PopupMenu_Numero"));
    auto* painel = tela->findChild<QMenu*>(QStringLiteral("PopupMenu_Criterio"));
    ASSERT_TRUE(chave && numero && painel);
    ASSERT_EQ(chave->actions().size(), 1);
    EXPECT_EQ(chave->actions().front()->text(), QStringLiteral("Insere Títulos"));
    EXPECT_EQ(chave->actions().front()->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(painel->actions().front()->text(), QStringLiteral("Executa Consulta"));
    EXPECT_EQ(painel->actions().front()->shortcut(), QKeySequence(Qt::Key_F9));

    criterio(TF_Recebimento_Titulo::Chave);
    foco(tela->Edit1);
    QTest::keyClicks(tela->Edit1, QStringLiteral("102"));
    chave->actions().front()->trigger();
    criterio(TF_Recebimento_Titulo::NumeroTitulo);
    foco(tela->Edit4);
    QTest::keyClicks(tela->Edit4, QStringLiteral("B-201"));
    numero->actions().front()->trigger();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("201")});
    // Amounts in the list's display format, under the list's own titles.
    const int valor = tela->Q_Titulo_Aberto.FieldIndex(QStringLiteral("Valor"));
    EXPECT_EQ(tela->DBGrid1->model()->index(0, valor).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(tela->DBGrid1->model()->headerData(valor, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(tela->Q_Titulo_Aberto.FieldIndex(QStringLiteral("codigo_cliente"))));

    // F9 under "Chave" does nothing: there is no run button.
    criterio(TF_Recebimento_Titulo::Chave);
    foco(tela->Edit1);
    QTest::keyClick(tela->Edit1, Qt::Key_F9);
    EXPECT_FALSE(tela->Q_Titulo_Aberto.Active());
    criterio(TF_Recebimento_Titulo::Periodo);
    test::TypeDateInActiveWindow(tela->DateEdit_Inicial, QDate(2026, 3, 1));
    test::TypeDateInActiveWindow(tela->DateEdit_Final, QDate(2026, 3, 31));
    foco(tela->DateEdit_Final);
    QTest::keyClick(tela->DateEdit_Final, Qt::Key_F9);
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    // Under "Cliente" the month field's exit runs it too.
    criterio(TF_Recebimento_Titulo::Cliente);
    digita(tela->Edit2, QStringLiteral("2"));
    foco(tela->Edit_Mes);
    QTest::keyClick(tela->Edit_Mes, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("201")});
}

TEST_F(TelaLiquidacaoTest, KindRules) {
    escolhe({101});
    digita(tela->Edit3, QStringLiteral("2"));  // a kind that opens "&Baixar"
    ASSERT_TRUE(tela->b_baixar->isEnabled());
    dialogs->ClearShown();
    // The kind emptied to 0 and "&Baixar" pressed before the field's exit ran (the button
    // takes no focus from the field).
    foco(tela->Edit3);
    tela->Edit3->selectAll();
    QTest::keyClicks(tela->Edit3, QStringLiteral("0"));
    QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Tipo de baixa inválida !"));
    EXPECT_FALSE(tela->b_baixar->isEnabled());
    digita(tela->Edit3, QStringLiteral("7"));
    EXPECT_TRUE(ultima().startsWith(QStringLiteral("Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa")));
    EXPECT_FALSE(tela->b_baixar->isEnabled());
    digita(tela->Edit3, QStringLiteral("2"));
    EXPECT_TRUE(tela->b_baixar->isEnabled());
    EXPECT_EQ(tela->L_TipoBaixa->text(), QStringLiteral("BANCO"));
    // No parameters for the company: nothing is settled.
    db->AdminExec(QStringLiteral("DELETE FROM praxo_fin.parametros"));
    QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
}

// The kind field left with a kind of a type the screen does not settle: the message, the
// focus kept however often it is left; a kind it settles lets it go.
TEST_F(TelaLiquidacaoTest, ARefusedKindKeepsTheFocusUntilASettledOneIsTyped) {
    escolhe({101});
    dialogs->ClearShown();
    const QString mensagem = QStringLiteral("Tipo de baixa inválida !\nSó serão permitidas");
    foco(tela->Edit3);
    test::TypeAndLeaveWithTab(tela->Edit3, "7");
    EXPECT_EQ(vezes(mensagem), 1);
    EXPECT_EQ(QApplication::focusWidget(), tela->Edit3);
    QTest::keyClick(tela->Edit3, Qt::Key_Tab);  // left again as it stands
    QApplication::processEvents();
    EXPECT_EQ(vezes(mensagem), 2);
    EXPECT_EQ(QApplication::focusWidget(), tela->Edit3);
    EXPECT_FALSE(tela->b_baixar->isEnabled());
    test::TypeAndLeaveWithTab(tela->Edit3, "2");
    EXPECT_NE(QApplication::focusWidget(), tela->Edit3);
    EXPECT_EQ(tela->L_TipoBaixa->text(), QStringLiteral("BANCO"));
    EXPECT_TRUE(tela->b_baixar->isEnabled());
    EXPECT_EQ(vezes(mensagem), 2);
}

// The bank and cheque dialogs' account field left with an account the kind may not use:
// "Número de Conta Corrente Inválido !", the focus kept however often it is left; an allowed
// account lets it go, and the bank movement is booked on it.
TEST_F(TelaLiquidacaoTest, ARefusedReceivingAccountKeepsTheFocusUntilAnAllowedOneIsTyped) {
    struct Caso {
        int tipo;
        const char* dialogo;
        qint64 titulo;
    };
    for (const Caso c : {Caso{2, "F_Recebimento_Titulo_Banco", 101}, Caso{3, "F_Recebimento_Titulo_Cheque", 102}}) {
        escolhe({c.titulo});
        dialogs->ClearShown();
        const QString mensagem = QStringLiteral("Número de Conta Corrente Inválido !");
        bool visto = false;
        atos[QString::fromLatin1(c.dialogo)] = [&](QDialog& d) {
            visto = true;
            d.show();
            test::MakeActive(d);
            auto* conta = d.findChild<QLineEdit*>(QStringLiteral("Edit3"));
            ASSERT_NE(conta, nullptr);
            test::TypeAndLeaveWithTab(conta, "999");
            EXPECT_EQ(vezes(mensagem), 1) << c.dialogo;
            EXPECT_EQ(QApplication::focusWidget(), conta) << c.dialogo;
            QTest::keyClick(conta, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(vezes(mensagem), 2) << c.dialogo;
            EXPECT_EQ(QApplication::focusWidget(), conta) << c.dialogo << " left twice";
            test::TypeAndLeaveWithTab(conta, "333");
            EXPECT_NE(QApplication::focusWidget(), conta) << c.dialogo;
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("L_Conta"))->text(), QStringLiteral("ITAÚ MOVIMENTO"));
            EXPECT_EQ(vezes(mensagem), 2) << c.dialogo;
            if (c.tipo == 2)
                QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("B_OK")), Qt::LeftButton);
            if (d.isVisible())
                d.done(QDialog::Rejected);
        };
        baixa(c.tipo);
        EXPECT_TRUE(visto) << c.dialogo << " " << qPrintable(ultima());
    }
    EXPECT_EQ(Valor("SELECT string_agg(c.numero_conta::text, ',') FROM praxo_fin.movimento_bancario m "
                    "JOIN praxo_fin.conta_corrente c USING (sequencial_conta_corrente)"),
              QStringLiteral("333"));
}

// With documents numbered, a document number the account already has for the species is
// refused when left and keeps the focus however often it is left; a free one lets it go and
// is the movement's document.
TEST_F(TelaLiquidacaoTest, ADocumentNumberTheAccountHasKeepsTheFocusUntilAFreeOneIsTyped) {
    session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET gera_doc_sequencial_bancario = 1"));
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, "
                                 "sequencial_conta_corrente, codigo_empresa, codigo_especie_movimento, documento, data, valor) "
                                 "VALUES (9001, 10, 1, 'CR', '4242', DATE '2026-03-01', 1)"));
    escolhe({101});
    dialogs->ClearShown();
    const QString mensagem = QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        d.show();
        test::MakeActive(d);
        test::TypeAndLeaveWithTab(b.Edit7, "4242");
        EXPECT_EQ(vezes(mensagem), 1);
        EXPECT_EQ(QApplication::focusWidget(), b.Edit7);
        QTest::keyClick(b.Edit7, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(vezes(mensagem), 2);
        EXPECT_EQ(QApplication::focusWidget(), b.Edit7) << "left twice";
        test::TypeAndLeaveWithTab(b.Edit7, "4243");
        EXPECT_NE(QApplication::focusWidget(), b.Edit7);
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
        if (d.isVisible())
            d.done(QDialog::Rejected);
    };
    baixa(2);
    EXPECT_EQ(vezes(mensagem), 2);
    EXPECT_EQ(Valor("SELECT string_agg(documento, ',' ORDER BY documento) FROM praxo_fin.movimento_bancario"),
              QStringLiteral("4242,4243"));
}

// The bank dialog's history left empty: "Histórico Inexistente !", the focus kept however
// often it is left; a history code lets it go and shows its description.
TEST_F(TelaLiquidacaoTest, AnEmptyHistoryKeepsTheFocusUntilACodeIsTyped) {
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.tipo_baixa SET permite_alterar_historico = 1 WHERE codigo_tipo_baixa = 2"));
    escolhe({101});
    dialogs->ClearShown();
    const QString mensagem = QStringLiteral("Histórico Inexistente !");
    bool visto = false;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        visto = true;
        d.show();
        test::MakeActive(d);
        test::TypeAndLeaveWithTab(b.Edit5, "");
        EXPECT_EQ(vezes(mensagem), 1);
        EXPECT_EQ(QApplication::focusWidget(), b.Edit5);
        EXPECT_EQ(b.L_Historico->text(), QStringLiteral("-"));
        QTest::keyClick(b.Edit5, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(vezes(mensagem), 2);
        EXPECT_EQ(QApplication::focusWidget(), b.Edit5) << "left twice";
        test::TypeAndLeaveWithTab(b.Edit5, "10");
        EXPECT_NE(QApplication::focusWidget(), b.Edit5);
        EXPECT_EQ(b.L_Historico->text(), QStringLiteral("RECEBIMENTO DE TÍTULO"));
        EXPECT_EQ(vezes(mensagem), 2);
        d.done(QDialog::Rejected);
    };
    baixa(2);
    EXPECT_TRUE(visto) << qPrintable(ultima());
}

TEST_F(TelaLiquidacaoTest, ForbiddenSpeciesCoversTheUnmarkedCurrentRow) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'CARTEIRA', 'CA');"
        "UPDATE praxo_fin.titulo_receber SET id_especie_cobranca = 1 WHERE sequencial_titulo_receber = 101;"
        "INSERT INTO praxo_fin.tipo_baixa_especie_cobranca VALUES (2, 1), (1, 1);"));
    bool abriu = false;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) { abriu = true, d.done(0); };
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) { abriu = true, d.done(0); };
    for (int tipo : {2, 1}) {
        escolhe({101});
        dialogs->ClearShown();
        baixa(tipo);
        EXPECT_EQ(ultima(), QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): A-101!"));
    }
    EXPECT_FALSE(abriu);
}

TEST_F(TelaLiquidacaoTest, BankRoadOneTitleDocumentIsItsNumber) {
    escolhe({101});
    QString documento, total;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        documento = b.Edit7->text();
        total = b.L_Total->text();
        EXPECT_EQ(b.Edit3->text(), QStringLiteral("222"));
        EXPECT_EQ(b.Edit6->text(), QStringLiteral("CR"));
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
    };
    baixa(2);
    EXPECT_EQ(documento, QStringLiteral("A-101"));
    EXPECT_EQ(total, QStringLiteral("107,00"));
    EXPECT_EQ(Valor("SELECT documento || ' ' || valor FROM praxo_fin.movimento_bancario"), QStringLiteral("A-101 107.00"));
    EXPECT_EQ(Valor("SELECT acrescimo1 || ' ' || conta_acrescimo1 FROM praxo_fin.recebimento_titulo"), QStringLiteral("7.00 31"));
    // The settled title left the pending list.
    EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 0);
}

TEST_F(TelaLiquidacaoTest, BankRoadSeveralTitlesNumberingAndMissingData) {
    session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET gera_doc_sequencial_bancario = 1"));
    escolhe({102, 103});
    marcaTodos();
    QString documento;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        documento = b.Edit7->text();
        EXPECT_EQ(b.DBGrid1->rowCount(), 2);
        const QString conta = b.Edit3->text();
        test::TypeInDialog(d, b.Edit3, QString());
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
        EXPECT_EQ(ultima(), QStringLiteral("Falta Dados !"));
        EXPECT_EQ(d.result(), QDialog::Rejected);
        test::TypeInDialog(d, b.Edit3, conta);
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
    };
    baixa(2);
    // The document shown is the key the movement got.
    EXPECT_EQ(Valor("SELECT sequencial_movimento_bancario || ' ' || valor FROM praxo_fin.movimento_bancario"),
              documento + QStringLiteral(" 75.50"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.recebimento_titulo"), QStringLiteral("2"));
}

TEST_F(TelaLiquidacaoTest, BankRoadTwoTitlesAreDiversos) {
    escolhe({102, 103});
    marcaTodos();
    QString documento;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        documento = static_cast<TF_Recebimento_Titulo_Banco&>(d).Edit7->text();
        d.done(0);
    };
    baixa(2);
    EXPECT_EQ(documento, QStringLiteral("DIVERSOS"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.movimento_bancario"), QStringLiteral("0"));
}

// Exclui in the bank and cheque dialogs takes out the chosen line and only once the clerk
// has said yes; with no line chosen it asks nothing and takes out nothing.
TEST_F(TelaLiquidacaoTest, ExcluiTakesOutTheChosenLineOnlyWhenConfirmed) {
    struct Caso {
        int tipo;
        const char* dialogo;
        std::function<QToolButton*(QDialog&)> exclui;
    };
    const Caso casos[] = {
        {2, "F_Recebimento_Titulo_Banco", [](QDialog& d) { return static_cast<TF_Recebimento_Titulo_Banco&>(d).B_Exclui; }},
        {3, "F_Recebimento_Titulo_Cheque",
         [](QDialog& d) { return static_cast<TF_Recebimento_Titulo_Cheque&>(d).B_ExcluiTitulo; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dialogo);
        escolhe({102, 103});
        marcaTodos();
        std::vector<int> linhas;
        QStringList perguntas;
        atos[QString::fromLatin1(c.dialogo)] = [&](QDialog& d) {
            auto* grade = d.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
            QToolButton* exclui = c.exclui(d);
            ASSERT_TRUE(grade && exclui && exclui->isEnabled());
            auto pressiona = [&] {
                dialogs->ClearShown();
                QTest::mouseClick(exclui, Qt::LeftButton);
                linhas.push_back(grade->rowCount());
                perguntas << (dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text);
            };
            grade->setCurrentCell(-1, -1);
            pressiona();
            grade->selectRow(0);
            dialogs->QueueButton(mbNo);
            pressiona();
            grade->selectRow(0);
            pressiona();
            d.done(0);
        };
        baixa(c.tipo);
        EXPECT_EQ(linhas, (std::vector<int>{2, 2, 1}));
        EXPECT_EQ(perguntas, (QStringList{QString(), QStringLiteral("Deseja excluir registro?"),
                                          QStringLiteral("Deseja excluir registro?")}));
    }
}

TEST_F(TelaLiquidacaoTest, SingleSettlementNetTypedAndMissingAccount) {
    escolhe({101});
    int visitas = 0;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        ++visitas;
        EXPECT_TRUE(e.DATA->isEnabled());
        EXPECT_EQ(e.VALOR_BRUTO->text(), QStringLiteral("100,00"));
        EXPECT_EQ(e.ACRESCIMO1->text(), QStringLiteral("7,00"));
        // A discount without its account is refused before anything is saved.
        test::TypeInDialog(d, e.DESCONTO1, QStringLiteral("5,00"));
        test::TypeInDialog(d, e.CONTA_CD1, QString());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_EQ(ultima(), QStringLiteral("Falta Conta Desconto 1 !"));
        test::TypeInDialog(d, e.CONTA_CD1, QStringLiteral("4.1.1"));
        // "&Líquido": the net stays as typed, the gross follows.
        EXPECT_TRUE(test::ClickMarkTo(e.RB_Liquido, true));
        test::TypeInDialog(d, e.VALOR_LIQUIDO, QStringLiteral("90,00"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(visitas, 1);
    EXPECT_EQ(Valor("SELECT valor_bruto || ' ' || valor_liquido || ' ' || acrescimo1 || ' ' || desconto1 || ' ' || "
                    "conta_desconto1 || ' ' || data FROM praxo_fin.recebimento_fatura"),
              QStringLiteral("88.00 90.00 7.00 5.00 41 2026-03-11"));
}

TEST_F(TelaLiquidacaoTest, SingleSettlementLeftWritesNothing) {
    escolhe({101});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        d.show();
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_Sair2, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "Sair closes the line editor";
    };
    baixa(1);
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.recebimento_fatura"), QStringLiteral("0"));
}

// A return books 40,00 of title 101 (100,00) while the clerk's settlement waits in its
// dialog: confirming it books nothing, names the 60,00 now open, and a new "&Baixar" settles
// those 60,00. Single settlement ("A Vista", the line editor's "Grava") and bank movement
// (the bank dialog's OK) alike.
TEST_F(TelaLiquidacaoTest, ASettlementAReturnOvertookIsRefusedWithWhatIsOpenNow) {
    struct Caso {
        const char* nome;
        int tipo;
        QString dialogo;
        std::function<void(QDialog&)> confirma;
    };
    const Caso casos[] = {
        {"a vista", 1, QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"),
         [](QDialog& d) { QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_Grava, Qt::LeftButton); }},
        {"banco", 2, QStringLiteral("F_Recebimento_Titulo_Banco"),
         [](QDialog& d) {
             auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
             QTest::mouseClick(b.B_OK, Qt::LeftButton);
             // Refused, the dialog stays open until the clerk leaves it.
             EXPECT_NE(d.result(), QDialog::Accepted);
             if (d.result() != QDialog::Accepted)
                 QTest::mouseClick(b.B_Cancela, Qt::LeftButton);
         }},
    };
    const QString retorno = QStringLiteral(
        "INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, origem, codigo_historico, valor, "
        "  sequencial_conta_corrente, data, documento, codigo_especie_movimento, codigo_empresa) "
        "VALUES (nextval('praxo_fin.sq_movimento_bancario'), 'R', 10, 40, 10, DATE '2026-03-10', 'A-101', 'CR', 1); "
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, "
        "  sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, valor_liquido, usuario) "
        "VALUES (nextval('praxo_fin.sq_recebimento_titulo'), 101, currval('praxo_fin.sq_movimento_bancario'), 2, "
        "  DATE '2026-03-10', 40, 40, 'RETORNO');");
    const QString estado = QStringLiteral(
        "SELECT (SELECT count(*) FROM praxo_fin.movimento_bancario) || ' ' || "
        "(SELECT count(*) || ' ' || coalesce(sum(valor_bruto), 0) FROM praxo_fin.recebimento_titulo) || ' ' || "
        "(SELECT count(*) FROM praxo_fin.recebimento_fatura) || ' ' || "
        "(SELECT coalesce(data_baixa::text, 'aberto') FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->AdminExec(QStringLiteral("DELETE FROM praxo_fin.recebimento_titulo; DELETE FROM praxo_fin.movimento_bancario; "
                                     "DELETE FROM praxo_fin.recebimento_fatura;"));
        dialogs->ClearShown();
        escolhe({101});
        tecla(tela->Edit3, QString::number(c.tipo), Qt::Key_Return);
        QString bruto;
        atos[c.dialogo] = [&](QDialog& d) {
            d.show();
            if (c.tipo == 1)
                bruto = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).VALOR_BRUTO->text();
            db->AdminExec(retorno);
            c.confirma(d);
        };
        QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
        if (c.tipo == 1)
            EXPECT_EQ(bruto, QStringLiteral("100,00"));
        EXPECT_TRUE(Mensagens().join(u'\n').contains(
            QStringLiteral("O título A-101 (chave 101) tem agora 60,00 em aberto, e esta baixa liquidaria 100,00")))
            << qPrintable(Mensagens().join(u'\n'));
        // Only the return's receipt: the clerk's settlement wrote nothing.
        EXPECT_EQ(Valor(estado), QStringLiteral("1 1 40.00 0 aberto"));

        // Pressed again, the settlement takes what is open now and settles the title.
        atos[c.dialogo] = [&](QDialog& d) {
            d.show();
            if (c.tipo == 1) {
                auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
                EXPECT_EQ(e.VALOR_BRUTO->text(), QStringLiteral("60,00"));
                QTest::mouseClick(e.B_Grava, Qt::LeftButton);
            } else {
                QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK, Qt::LeftButton);
            }
        };
        escolhe({101});
        tecla(tela->Edit3, QString::number(c.tipo), Qt::Key_Return);
        QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
        EXPECT_NE(Valor("SELECT coalesce(data_baixa::text, 'aberto') FROM praxo_fin.titulo_receber "
                        "WHERE sequencial_titulo_receber = 101"),
                  QStringLiteral("aberto"));
        atos.erase(c.dialogo);
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = NULL, valor_recebido = 0, "
                                     "codigo_tipo_baixa = NULL WHERE sequencial_titulo_receber = 101"));
    }
}

// A title received in part "A Vista" before: the screen offers only the rest, and settling
// it settles the title, with what both receipts settled adding up to its value.
TEST_F(TelaLiquidacaoTest, AnEarlierCashReceiptLeavesOnlyTheRestToSettle) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, "
        "  codigo_tipo_baixa, data, valor_bruto, valor_liquido) "
        "VALUES (nextval('praxo_fin.sq_recebimento_fatura'), 101, 1, DATE '2026-03-10', 40, 40)"));
    escolhe({101});
    tecla(tela->Edit3, QStringLiteral("1"), Qt::Key_Return);
    QString bruto;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        d.show();
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        bruto = e.VALOR_BRUTO->text();
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    QTest::mouseClick(tela->b_baixar, Qt::LeftButton);
    EXPECT_EQ(bruto, QStringLiteral("60,00"));
    EXPECT_EQ(Valor("SELECT (SELECT count(*) || ' ' || sum(valor_bruto) FROM praxo_fin.recebimento_fatura) || ' ' || "
                    "CASE WHEN data_baixa IS NULL THEN 'aberto' ELSE 'baixado' END "
                    "FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101"),
              QStringLiteral("2 100.00 baixado"));
}

// Return mode: a full return settles the title alone with nothing in its line; a partial
// one keeps what the line editor changed.
TEST_F(TelaLiquidacaoTest, ReturnModeFullReturnCarriesNoValuesPartialKeepsTheEdits) {
    tela->devolucao = true;
    tela->devolucao_integral = true;
    escolhe({101});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.VALOR_BRUTO->text(), QStringLiteral("0,00"));
        EXPECT_EQ(e.ACRESCIMO1->text(), QStringLiteral("0,00"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(Valor("SELECT valor_bruto || ' ' || valor_liquido || ' ' || coalesce(acrescimo1, 0) || ' ' || "
                    "coalesce(conta_acrescimo1::text, '-') FROM praxo_fin.recebimento_fatura"),
              QStringLiteral("0.00 0.00 0.00 -"));

    tela->devolucao_integral = false;
    escolhe({102});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.VALOR_BRUTO->text(), QStringLiteral("50,00"));
        test::TypeInDialog(d, e.DESCONTO1, QStringLiteral("2,00"));
        test::TypeInDialog(d, e.CONTA_CD1, QStringLiteral("4.1.1"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(Valor("SELECT valor_liquido || ' ' || desconto1 FROM praxo_fin.recebimento_fatura "
                    "WHERE sequencial_titulo_receber = 102"),
              QStringLiteral("48.00 2.00"));
}

// "&Detalhes": the current open title in the receivables editor, every field locked and
// only "&Sair" active; nothing changes in the database.
TEST_F(TelaLiquidacaoTest, DetailsShowTheTitleReadOnly) {
    // The title list shows titles of a budget item to a user who sees every title.
    db->AdminExec(QStringLiteral("UPDATE praxo_rh.funcionario SET visualizar_titulo_receber = 1; "
                                 "INSERT INTO praxo_ger.empenho (codigo_empenho, descricao) VALUES ('4101', 'VENDAS'); "
                                 "UPDATE praxo_fin.titulo_receber SET codigo_empenho = '4101'"));
    escolhe({102});
    bool visto = false;
    atos[QStringLiteral("F_Titulo_Receber_Novo_Detalhe")] = [&](QDialog& d) {
        auto& editor = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
        visto = true;
        d.show();
        EXPECT_EQ(editor.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("A-102"));
        for (const char* campo : {"DBEdit_CODIGO_CLIENTE", "DBEdit_CODIGO_BANCO"})
            if (auto* e = d.findChild<QLineEdit*>(QLatin1String(campo)))
                EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe::Locked(e)) << campo;
        EXPECT_TRUE(editor.B_Sair->isEnabled());
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        d.hide();
        d.done(QDialog::Rejected);
    };
    ASSERT_TRUE(tela->b_detalhes->isEnabled());
    QTest::mouseClick(tela->b_detalhes, Qt::LeftButton);
    EXPECT_TRUE(visto) << ultima().toStdString();
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("0"));
}

// "&Detalhes" of a saved manual "Diversos" title, whose restricted set opens the company
// field in a change visit: here every field stays locked, and a clerk typing into each one
// and leaving with "Sim" to the close question stores nothing.
TEST_F(TelaLiquidacaoTest, DetailsOfARestrictedTitleStoreNothing) {
    db->AdminExec(QStringLiteral("UPDATE praxo_rh.funcionario SET visualizar_titulo_receber = 1; "
                                 "INSERT INTO praxo_ger.empenho (codigo_empenho, descricao) VALUES ('4101', 'VENDAS'); "
                                 "UPDATE praxo_fin.titulo_receber SET codigo_empenho = '4101', manual = 1, origem = 'D', situacao_aprovacao = 'A' "
                                 "WHERE sequencial_titulo_receber = 102"));
    const QString linha = QStringLiteral("SELECT row_to_json(t)::text FROM praxo_fin.titulo_receber t "
                                         "WHERE sequencial_titulo_receber = 102");
    const QString antes = Valor(linha);
    escolhe({102});
    bool visto = false;
    atos[QStringLiteral("F_Titulo_Receber_Novo_Detalhe")] = [&](QDialog& d) {
        auto& editor = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
        visto = true;
        d.show();
        EXPECT_EQ(test::ControlesQueEscrevem(d, {editor.B_Sair}), "");
        test::DigitaEmTudo(d, QStringLiteral("2"));
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
        if (d.isVisible())
            d.done(QDialog::Rejected);
    };
    QTest::mouseClick(tela->b_detalhes, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(Valor(linha), antes);
    EXPECT_EQ(Valor("SELECT codigo_empresa FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 102"),
              QStringLiteral("1"));
}

// A title the receivables list cannot show: "&Detalhes" says what the title lacks.
TEST_F(TelaLiquidacaoTest, DetailsSayWhyATitleCannotOpen) {
    db->AdminExec(QStringLiteral("UPDATE praxo_rh.funcionario SET visualizar_titulo_receber = 1; "
                                 "UPDATE praxo_fin.titulo_receber SET codigo_empenho = NULL"));
    escolhe({102});
    bool aberto = false;
    atos[QStringLiteral("F_Titulo_Receber_Novo_Detalhe")] = [&](QDialog& d) {
        aberto = true;
        d.done(QDialog::Rejected);
    };
    ASSERT_TRUE(tela->b_detalhes->isEnabled());
    QTest::mouseClick(tela->b_detalhes, Qt::LeftButton);
    EXPECT_FALSE(aberto);
    EXPECT_EQ(ultima(), QStringLiteral("O título 102 não pode ser aberto nos Títulos a Receber: falta o empenho no "
                                       "cadastro do título."));
}

// The kinds' search offers the usable kinds with their letters spelled out; a chosen one
// goes through the field's exit.
TEST_F(TelaLiquidacaoTest, KindSearchPutsTheChosenKindInTheField) {
    escolhe({101});
    atos[QStringLiteral("F_PesquisaGlobal")] = [&](QDialog& d) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal&>(d);
        d.show();  // the search runs when the dialog shows
        Query& q = pesquisa.DialogQuery();
        EXPECT_EQ(q.RecordCount(), 6);  // kind 7 ("X") is no settlement kind
        ASSERT_TRUE(q.Locate(QStringLiteral("Código"), 3));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Tipo")).AsString(), QStringLiteral("Cheque Pré-Datado"));
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
    };
    QTest::mouseClick(tela->SB_TipoBaixa, Qt::LeftButton);
    EXPECT_EQ(tela->Edit3->text(), QStringLiteral("3"));
    EXPECT_EQ(tela->L_TipoBaixa->text(), QStringLiteral("CHEQUE PRÉ"));
    EXPECT_TRUE(tela->b_baixar->isEnabled());
}

// The client search puts the chosen code in the field and shows the name beside it.
TEST_F(TelaLiquidacaoTest, ClientSearchFillsTheCodeAndName) {
    criterio(TF_Recebimento_Titulo::Cliente);
    atos[QStringLiteral("F_PesquisaGlobal2")] = [&](QDialog& d) {
        auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(d);
        d.show();
        Query& q = pesquisa.DialogQuery();
        EXPECT_EQ(q.RecordCount(), 2);
        ASSERT_TRUE(q.Locate(QStringLiteral("Código"), 2));
        QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
    };
    QTest::mouseClick(tela->b_cliente, Qt::LeftButton);
    EXPECT_EQ(tela->Edit2->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->L_Nome->text(), QStringLiteral("CLIENTE DOIS LTDA"));
    digita(tela->Edit2, QStringLiteral("1"));
    EXPECT_EQ(tela->L_Nome->text(), QStringLiteral("CLIENTE UM LTDA"));
}

// The bank dialog's searches fill the account, history and species with what their exits
// show; F3 in a field opens its search only while the button beside it is enabled.
TEST_F(TelaLiquidacaoTest, BankDialogSearchesAndF3) {
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.tipo_baixa SET permite_alterar_historico = 1 WHERE codigo_tipo_baixa = 2; "
                                 "UPDATE praxo_fin.historico_bancario SET permite_alterar_especie = 1; "
                                 "UPDATE praxo_fin.conta_corrente SET ativa = 'N' WHERE sequencial_conta_corrente = 12"));
    escolhe({101});
    pesquisas({{QStringLiteral("Conta"), 333}, {}, {QStringLiteral("Código"), 10}, {QStringLiteral("Espécie"), QStringLiteral("CR")}});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        ASSERT_TRUE(b.SB_Conta->isEnabled());
        QTest::mouseClick(b.SB_Conta, Qt::LeftButton);
        EXPECT_EQ(b.Edit3->text(), QStringLiteral("333"));
        EXPECT_EQ(b.L_Conta->text(), QStringLiteral("ITAÚ MOVIMENTO"));
        f3(b.Edit3);  // cancelled: the account stays
        EXPECT_EQ(b.Edit3->text(), QStringLiteral("333"));
        b.Edit5->clear();
        f3(b.Edit5);
        EXPECT_EQ(b.Edit5->text(), QStringLiteral("10"));
        EXPECT_EQ(b.L_Historico->text(), QStringLiteral("RECEBIMENTO DE TÍTULO"));
        b.Edit6->clear();
        QTest::mouseClick(b.SB_Especie, Qt::LeftButton);
        EXPECT_EQ(b.Edit6->text(), QStringLiteral("CR"));
        // A kind whose account is fixed: no account search, F3 does nothing.
        b.SB_Conta->setEnabled(false);
        f3(b.Edit3);
        d.done(0);
    };
    baixa(2);
    // The inactive account is not offered; the species search has no word.
    EXPECT_EQ(ofertas, (std::vector<int>{2, 2, 1, 1}));
}

// The line editor's ledger-account searches, within the local company, on the fields the
// company lets the user change.
TEST_F(TelaLiquidacaoTest, LineEditorAccountSearch) {
    session.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET rec_desconto2_permite_conta = 0"));
    escolhe({101});
    pesquisas({{QStringLiteral("Conta Contábil"), QStringLiteral("4.1.2")}});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        EXPECT_EQ(e.SB_CD1->isEnabled(), e.CONTA_CD1->isEnabled());
        EXPECT_FALSE(e.SB_CD2->isEnabled());
        QTest::mouseClick(e.SB_CD1, Qt::LeftButton);
        EXPECT_EQ(e.CONTA_CD1->text(), QStringLiteral("4.1.2"));
        EXPECT_EQ(e.L_CD1->text(), QStringLiteral("ABATIMENTOS"));
        d.show();
        QTest::mouseClick(e.B_Sair2, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "Sair closes the line editor";
    };
    baixa(1);
    EXPECT_EQ(ofertas, (std::vector<int>{4}));
}

// Leaving an amount of the line editor with a text that is no amount keeps the focus there
// with its message shown once; an amount lets the focus go on and the net follows.
TEST_F(TelaLiquidacaoTest, LineEditorRefusesATextThatIsNoAmountWhereItIsLeft) {
    escolhe({101});
    int visitas = 0;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        ++visitas;
        d.show();
        d.windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.windowHandle()));
        QApplication::processEvents();
        const QString liquido = e.VALOR_LIQUIDO->text();
        auto digitaESai = [](QLineEdit* campo, const QString& texto) {
            campo->setFocus();
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Delete);
            QTest::keyClicks(campo, texto);
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
        };
        const std::pair<QLineEdit*, const char*> casos[] = {{e.VALOR_BRUTO, "Bruto"},
                                                            {e.ACRESCIMO1, "Acréscimo 1"},
                                                            {e.ACRESCIMO2, "Acréscimo 2"},
                                                            {e.DESCONTO1, "Desconto 1"},
                                                            {e.DESCONTO2, "Desconto 2"}};
        for (const auto& [campo, nome] : casos) {
            SCOPED_TRACE(campo->objectName().toStdString());
            const QString aceito = campo->text();
            dialogs->ClearShown();
            digitaESai(campo, QStringLiteral("12x"));
            ASSERT_EQ(dialogs->Shown().size(), 1u);
            EXPECT_EQ(ultima(), QStringLiteral("Valor inválido em %1: \"12x\"").arg(QString::fromUtf8(nome)));
            EXPECT_EQ(QApplication::focusWidget(), campo);
            dialogs->ClearShown();
            digitaESai(campo, aceito);
            EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(ultima());
            EXPECT_NE(QApplication::focusWidget(), campo);
            EXPECT_EQ(e.VALOR_LIQUIDO->text(), liquido);
        }
        d.show();
        QTest::mouseClick(e.B_Sair2, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "Sair closes the line editor";
    };
    baixa(1);
    EXPECT_EQ(visitas, 1);
}

// The month and the base date take any value they can hold: leaving either with Tab lets
// the focus go on and lists the titles again under it.
TEST_F(TelaLiquidacaoTest, MonthAndBaseDateLetTheFocusGoOn) {
    criterio(TF_Recebimento_Titulo::Cliente);
    digita(tela->Edit2, QStringLiteral("2"));
    const std::pair<QAbstractSpinBox*, QString> casos[] = {
        {tela->Edit_Mes, QStringLiteral("0")},
        {tela->DataBase, kBase.addDays(1).toString(tela->DataBase->displayFormat())},
    };
    for (const auto& [campo, texto] : casos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        tela->Q_Titulo_Aberto.Close();
        foco(campo);
        dialogs->ClearShown();
        test::TypeTextIntoBoxAndLeaveWithTab(campo, texto);
        EXPECT_EQ(campo->text(), texto);
        EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(ultima());
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_EQ(listados(), QStringList{QStringLiteral("201")});
    }
    EXPECT_EQ(tela->Contexto().dataBase, kBase.addDays(1));
}

// The cheque dialogs' searches: the receiving account with its bank, the drawer's bank and
// the cheque's kind; the bank search is off while the reader is in use.
TEST_F(TelaLiquidacaoTest, ChequeDialogSearches) {
    escolhe({101});
    pesquisas({{QStringLiteral("Conta"), 333}, {QStringLiteral("Código"), 341}, {QStringLiteral("Código"), QStringLiteral("CH")}});
    bool chequeVisto = false;
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
        chequeVisto = true;
        ASSERT_TRUE(c.SB_Banco->isEnabled());
        f3(c.CODIGO_BANCO);
        EXPECT_EQ(c.CODIGO_BANCO->text(), QStringLiteral("341"));
        EXPECT_EQ(c.L_Banco->text(), QStringLiteral("ITAÚ"));
        QTest::mouseClick(c.SB_Especie, Qt::LeftButton);
        EXPECT_EQ(c.CODIGO_ESPECIE->text(), QStringLiteral("CH"));
        EXPECT_EQ(c.L_Especie->text(), QStringLiteral("CHEQUE"));
        d.done(QDialog::Rejected);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        ASSERT_TRUE(c.SB_Conta->isEnabled());
        QTest::mouseClick(c.SB_Conta, Qt::LeftButton);
        EXPECT_EQ(c.Edit3->text(), QStringLiteral("333"));
        EXPECT_EQ(c.L_Conta->text(), QStringLiteral("ITAÚ MOVIMENTO"));
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        QTest::mouseClick(c.B_Cancela, Qt::LeftButton);
    };
    baixa(3);
    EXPECT_TRUE(chequeVisto);
    EXPECT_EQ(ofertas, (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.cheque_pre"), QStringLiteral("0"));
}

TEST_F(TelaLiquidacaoTest, ChequesTwoTitlesOneChequeToTheCent) {
    escolhe({102, 103});
    marcaTodos();
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(d);
        // The first cheque is offered the lines' net total.
        EXPECT_EQ(c.VALOR->text(), QStringLiteral("75,50"));
        // Without a cheque reader the line is not typed: bank, branch, account and number are.
        EXPECT_TRUE(c.CODIGO_BARRA->isReadOnly());
        test::TypeInDialog(d, c.CODIGO_BANCO, QStringLiteral("237"));
        test::TypeInDialog(d, c.CODIGO_AGENCIA, QStringLiteral("0123"));
        test::TypeInDialog(d, c.NUMERO_CONTA, QStringLiteral("987654"));
        test::TypeInDialog(d, c.NUMERO_CHEQUE, QStringLiteral("000123"));
        test::TypeInDialog(d, c.VENCIMENTO, QDate::currentDate().addDays(30));
        test::TypeInDialog(d, c.VALOR, QStringLiteral("75,49"));
        QTest::mouseClick(c.B_Grava, Qt::LeftButton);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Cheque")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(d);
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        ASSERT_EQ(c.Cheques.size(), 1u);
        EXPECT_EQ(c.Cheques[0].codigoBanco, QStringLiteral("237"));
        EXPECT_EQ(c.Cheques[0].numeroCheque, QStringLiteral("000123"));
        // Two titles are paid with exactly one cheque.
        EXPECT_FALSE(c.B_Adiciona->isEnabled());
        QTest::mouseClick(c.B_OK, Qt::LeftButton);
        EXPECT_EQ(ultima(), QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                           "Processamento Cancelado."));
        EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.cheque_pre"), QStringLiteral("0"));
        c.Cheques[0].valor = 7550;
        QTest::mouseClick(c.B_OK, Qt::LeftButton);
    };
    baixa(3);
    EXPECT_EQ(Valor("SELECT codigo_banco || ' ' || codigo_agencia || ' ' || numero_cheque || ' ' || numero_conta || ' ' || "
                    "sequencial_conta_corrente FROM praxo_fin.cheque_pre"),
              QStringLiteral("237 0123 000123 987654 10"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.link_recebimento_cheque"), QStringLiteral("2"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("2"));
}

TEST_F(TelaLiquidacaoTest, ConversionOfferedValuesAndTotals) {
    escolhe({101, 102, 103});
    marcaTodos();
    QStringList oferecidos;
    QString vencimento;
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
        oferecidos << e.VALOR->text();
        EXPECT_EQ(e.NUMERO_TITULO->text(), e.CHAVE->text());
        EXPECT_EQ(e.CODIGO_ESPECIE->text(), QStringLiteral("NPR"));
        test::TypeInDialog(d, e.DATA_VENCIMENTO, QDate(2026, 5, 5));
        if (oferecidos.size() == 1)
            test::TypeInDialog(d, e.VALOR, QStringLiteral("100,00"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        EXPECT_EQ(c.L_TotalOrigem->text(), QStringLiteral("175,50"));
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        QTest::mouseClick(c.B_OK, Qt::LeftButton);
        EXPECT_TRUE(ultima().startsWith(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !")));
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        QTest::mouseClick(c.B_OK, Qt::LeftButton);
    };
    baixa(4);
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("175,50"), QStringLiteral("75,50")}));
    EXPECT_EQ(Valor("SELECT string_agg(valor::text, ' ' ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber "
                    "WHERE sequencial_titulo_receber > 1000 AND numero_titulo = sequencial_titulo_receber::text"),
              QStringLiteral("100.00 75.50"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("3"));
}

// The new-title editor's code fields: each search puts its choice in the field and the name
// beside it follows.
TEST_F(TelaLiquidacaoTest, ConversionEditorSearchesShowNames) {
    escolhe({101});
    pesquisas({{QStringLiteral("Código"), 341}, {QStringLiteral("Código"), QStringLiteral("CH")},
               {QStringLiteral("Código"), 1}, {QStringLiteral("Código"), 1}});
    bool visto = false;
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
        visto = true;
        auto nome = [&](QLineEdit* campo) {
            return d.findChild<QLabel*>(QStringLiteral("L_") + campo->objectName())->text();
        };
        EXPECT_EQ(nome(e.CODIGO_EMPRESA_LOCAL), QStringLiteral("MATRIZ LTDA"));
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("SB_Banco")), Qt::LeftButton);
        EXPECT_EQ(e.CODIGO_BANCO->text(), QStringLiteral("341"));
        EXPECT_EQ(nome(e.CODIGO_BANCO), QStringLiteral("ITAÚ"));
        f3(e.CODIGO_ESPECIE);
        EXPECT_EQ(e.CODIGO_ESPECIE->text(), QStringLiteral("CH"));
        EXPECT_EQ(e.L_Especie->text(), QStringLiteral("CHEQUE"));
        e.CODIGO_INDICE->clear();
        f3(e.CODIGO_INDICE);
        EXPECT_EQ(nome(e.CODIGO_INDICE), QStringLiteral("REAL"));
        f3(e.CODIGO_EMPRESA);
        EXPECT_EQ(nome(e.CODIGO_EMPRESA), QStringLiteral("MATRIZ LTDA"));
        d.done(QDialog::Rejected);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [&](QDialog& d) {
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Conversao&>(d).B_Adiciona, Qt::LeftButton);
        d.done(0);
    };
    baixa(4);
    EXPECT_TRUE(visto);
    EXPECT_EQ(ofertas.size(), 4u);
}

TEST_F(TelaLiquidacaoTest, ConversionCancelAndRefusals) {
    escolhe({101, 201});
    marcaTodos();
    bool abriu = false;
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [&](QDialog& d) { abriu = true, d.done(0); };
    baixa(4);
    EXPECT_FALSE(abriu);
    EXPECT_EQ(ultima(), QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));

    escolhe({102});
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(d);
        test::TypeInDialog(d, e.DATA_VENCIMENTO, QDate(2026, 5, 5));
        if (e.VALOR->text() == QStringLiteral("50,00"))
            test::TypeInDialog(d, e.VALOR, QStringLiteral("30,00"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    };
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        QTest::mouseClick(c.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(c.Novos.size(), 2u);
        QTest::mouseClick(c.B_Cancela, Qt::LeftButton);
    };
    baixa(4);
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber > 1000"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.conversao_titulo_receber"), QStringLiteral("0"));

    escolhe({103});
    atos[QStringLiteral("F_Recebimento_Titulo_Conversao")] = [&](QDialog& d) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(d);
        c.DBGrid1->selectRow(0);
        QTest::mouseClick(c.B_ExcluiOrigem, Qt::LeftButton);
        EXPECT_EQ(c.L_TotalOrigem->text(), QStringLiteral("0,00"));
        QTest::mouseClick(c.B_OK, Qt::LeftButton);
        EXPECT_EQ(ultima(), QStringLiteral("Dados inválidos ! Processo Cancelado."));
        d.done(0);
    };
    baixa(4);
}

TEST_F(TelaLiquidacaoTest, SettledListTakesTitlesOutAndCancels) {
    escolhe({101, 102, 103});
    marcaTodos();
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        test::TypeInDialog(d, b.DateEdit1, kBase);
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
    };
    baixa(2);
    ASSERT_EQ(Valor("SELECT valor::text FROM praxo_fin.movimento_bancario"), QStringLiteral("182.50"));
    consultaLiquidados(kBase, kBase);
    auto& l = *tela->Liquidados;
    ASSERT_EQ(l.Q_Baixa.RecordCount(), 1);
    EXPECT_EQ(l.L_ValorTotal->text(), QStringLiteral("182,50"));
    EXPECT_EQ(l.L_Quantidade->text(), QStringLiteral("1"));
    EXPECT_TRUE(l.b_cancelar->isEnabled());
    EXPECT_TRUE(l.SpeedButton2->isEnabled());
    EXPECT_FALSE(l.b_imprime->isVisible());
    EXPECT_EQ(l.Q_Detalhe.RecordCount(), 3);
    // One title out: the movement keeps the others' net values.
    l.Q_Detalhe.Locate(QStringLiteral("Chave"), 101);
    QTest::mouseClick(l.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(Valor("SELECT valor::text FROM praxo_fin.movimento_bancario"), QStringLiteral("75.50"));
    EXPECT_EQ(Valor("SELECT coalesce(data_baixa::text, 'aberto') FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101"),
              QStringLiteral("aberto"));
    // Cancelling the whole movement reopens its titles.
    l.Seleciona(0);
    QTest::mouseClick(l.b_cancelar, Qt::LeftButton);
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.movimento_bancario"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("0"));
    EXPECT_EQ(l.Q_Baixa.RecordCount(), 0);
    EXPECT_FALSE(l.b_cancelar->isEnabled());
}

TEST_F(TelaLiquidacaoTest, LastTitleOutDeletesTheMovementAndNoRightNoCancel) {
    escolhe({102});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK, Qt::LeftButton);
    };
    baixa(2);
    consultaLiquidados(kBase, kBase);
    auto& l = *tela->Liquidados;
    ASSERT_EQ(l.Q_Baixa.RecordCount(), 1);
    QTest::mouseClick(l.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.movimento_bancario"), QStringLiteral("0"));
    EXPECT_EQ(l.Q_Baixa.RecordCount(), 0);

    escolhe({103});
    baixa(2);
    tela->permite_cancelar = 0;
    l.Executa();
    ASSERT_EQ(l.Q_Baixa.RecordCount(), 1);
    EXPECT_FALSE(l.b_cancelar->isEnabled());
    EXPECT_FALSE(l.SpeedButton2->isEnabled());
}

// A text a search refused is refused once: the clerk's clicks on the criterion box say
// nothing more, and the first click on Sair closes the screen.
TEST_F(TelaLiquidacaoTest, ASearchThatFindsNothingRefusesOnceAndLetsTheClerkMoveOn) {
    criterio(TF_Recebimento_Titulo::NumeroTitulo);
    dialogs->ClearShown();
    tecla(tela->Edit4, QStringLiteral("NADA-1"), Qt::Key_Tab);
    EXPECT_EQ(vezes(QStringLiteral("Título receber inexistente")), 1);
    EXPECT_EQ(QApplication::focusWidget(), tela->Edit4) << "the first refusal keeps the clerk in the field";
    for (int clique = 0; clique < 3; ++clique) {
        QTest::mouseClick(tela->ComboBox1, Qt::LeftButton);
        QApplication::processEvents();
        if (QWidget* lista = QApplication::activePopupWidget())
            QTest::keyClick(lista, Qt::Key_Escape);
        tela->Edit4->setFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(vezes(QStringLiteral("Título receber inexistente")), 1) << qPrintable(ultima());
    // The criterion changes by the keyboard, as the box is left alone at last.
    tela->ComboBox1->setFocus();
    QTest::keyClick(tela->ComboBox1, Qt::Key_Up);
    EXPECT_EQ(tela->ComboBox1->currentIndex(), TF_Recebimento_Titulo::Chave);
    EXPECT_EQ(vezes(QStringLiteral("Título receber inexistente")), 1);
    // Enter in the field asks again: the clerk means it.
    tecla(tela->Edit1, QStringLiteral("999"), Qt::Key_Return);
    EXPECT_EQ(vezes(QStringLiteral("Título receber inexistente")), 2);
    QTest::mouseClick(tela->B_Sair, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(tela->isVisible()) << "the first click on Sair closes the screen";
    EXPECT_EQ(vezes(QStringLiteral("Título receber inexistente")), 2);
}

// "Código Barras" takes what a scanner reads: the barcode of a Bradesco boleto (44 digits) or
// its typeable line (47, as printed), and finds the title by the nosso número inside it.
TEST_F(TelaLiquidacaoTest, TheBarcodeCriterionTakesAScannedBarcodeOrItsTypeableLine) {
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET codigo_banco = 237, numero_titulo_banco = '00000012345'"
                                   " WHERE sequencial_titulo_receber = 103"));
    // Bradesco's free field: agency, portfolio, nosso número, account, zero.
    const QString livre = QStringLiteral("0123") + QStringLiteral("09") + QStringLiteral("00000012345") +
                          QStringLiteral("0000222") + QStringLiteral("0");
    auto barras = [&](const QString& banco) {
        const QString corpo = banco + QStringLiteral("9") + QStringLiteral("9999") + QStringLiteral("0000002550") + livre;
        return corpo.left(4) + boleto::DigitoGeralCodigoBarra(corpo) + corpo.mid(4);
    };
    auto linhaImpressa = [](const QString& codigo) {
        QString l(47, QLatin1Char('0'));
        codbar::BarcodeToLine(codigo, l.data());
        return QStringLiteral("%1.%2 %3.%4 %5.%6 %7 %8")
            .arg(l.mid(0, 5), l.mid(5, 5), l.mid(10, 5), l.mid(15, 6), l.mid(21, 5), l.mid(26, 6), l.mid(32, 1), l.mid(33));
    };
    const QString bradesco = barras(QStringLiteral("237"));
    const QString itau = barras(QStringLiteral("341"));
    ASSERT_EQ(bradesco.size(), 44);
    const struct {
        const char* oQue;
        QString lido;
        QString lista;
        QString mensagem;
    } casos[] = {
        {"the scanned barcode", bradesco, QStringLiteral("103"), {}},
        {"the typeable line, as printed", linhaImpressa(bradesco), QStringLiteral("103"), {}},
        {"another bank's boleto with the same digits", itau, QString(), QStringLiteral("Título receber inexistente nesta empresa!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        criterio(TF_Recebimento_Titulo::CodigoBarras);
        dialogs->ClearShown();
        tecla(tela->Edit4, c.lido, Qt::Key_Return);
        EXPECT_EQ(ultima(), c.mensagem);
        EXPECT_EQ(listados().join(QLatin1Char(' ')), c.lista);
    }
}

// A scanned boleto of each bank names its title by the nosso número its free field carries,
// read by that bank's layout, when the line it was issued with is not stored: Caixa spreads
// its 17 digits over the field between constants, so no stretch of the field is the number,
// while the payee code in it is another title's number. A code with a wrong digit, of a
// bank whose field is not read, or that fits two titles, is refused saying so.
TEST_F(TelaLiquidacaoTest, AScannedBoletoOfEachBankFindsItsTitleByTheNumberInsideIt) {
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (1, 'BB'), (33, 'SANTANDER'),"
                                   " (104, 'CAIXA'), (399, 'HSBC'), (422, 'SAFRA'), (756, 'SICOOB') ON CONFLICT DO NOTHING"));
    // What a bank's rules read of the account and title (the rest stays as a new title has it).
    struct Boleto {
        const char* banco;
        QString agencia{}, conta{}, cedente{}, digitoCedente{}, convenio{}, nossoNumero{}, carteira{}, parcela{};
        QString correspondente{}, dataJuliana{};
        int registrada = 1;
    };
    auto emite = [](const Boleto& b) {
        boleto::TbqTitulo t;
        auto& conta = t.Cedente.ContaBancaria;
        conta.Banco.SetCodigo(QString::fromLatin1(b.banco));
        conta.CodigoAgencia = b.agencia;
        conta.NumeroConta = b.conta;
        t.Cedente.CodigoCedente = b.cedente;
        t.Cedente.DigitoCodigoCedente = b.digitoCedente;
        t.Cedente.CodigoConvenio = b.convenio;
        t.NossoNumero = b.nossoNumero;
        t.Carteira = b.carteira;
        t.Parcela = b.parcela;
        conta.BancoCorrespondente = b.correspondente;
        t.DataJuliana = b.dataJuliana;
        t.CobrancaRegistrada = b.registrada;
        t.DataVencimento = boleto::TDateTime::FromDate(QDate(2026, 3, 1));
        t.ValorDocumento = boleto::Currency::FromCents(2550);
        return t.CodigoBarra();
    };
    const Boleto caixa{.banco = "104", .agencia = "1234", .cedente = "123456", .digitoCedente = "7",
                       .nossoNumero = "14000000000012345", .carteira = "RG"};
    const QString codigoCaixa = emite(caixa).Codigo;
    // The same boleto with its field's own digit (position 44) changed, the general digit redone.
    QString corpo = codigoCaixa.left(4) + codigoCaixa.mid(5);
    corpo[42] = corpo[42] == u'9' ? u'0' : QChar(corpo[42].unicode() + 1);
    const QString campoTrocado = corpo.left(4) + boleto::DigitoGeralCodigoBarra(corpo) + corpo.mid(4);
    QString geralTrocado = codigoCaixa;
    geralTrocado[4] = geralTrocado[4] == u'9' ? u'1' : QChar(geralTrocado[4].unicode() + 1);
    const QString outroBanco = [] {
        const QString c = QStringLiteral("9999") + QStringLiteral("00000000002550") + QString(25, u'7');
        return c.left(4) + boleto::DigitoGeralCodigoBarra(c) + c.mid(4);
    }();
    const struct {
        const char* oQue;
        int banco;
        int correspondente;  // 0: none
        QString numeroGuardado;
        QString lido;
        QString lista;
        QString mensagem;
    } casos[] = {
        {"Caixa, 17 digits spread over the field", 104, 0, QStringLiteral("14000000000012345"), codigoCaixa, QStringLiteral("103"), {}},
        {"Caixa, its typeable line", 104, 0, QStringLiteral("14000000000012345"), emite(caixa).LinhaDigitavel(), QStringLiteral("103"), {}},
        {"Bradesco, the number stored without its zeros", 237, 0, QStringLiteral("2"),
         emite({.banco = "237", .agencia = "1234", .conta = "0012345", .nossoNumero = "00000000002", .carteira = "09"}).Codigo, QStringLiteral("103"), {}},
        {"Itaú", 341, 0, QStringLiteral("12345678"),
         emite({.banco = "341", .agencia = "0057", .conta = "12345", .nossoNumero = "12345678", .carteira = "109"}).Codigo, QStringLiteral("103"), {}},
        {"Banco do Brasil, agreement of 7", 1, 0, QStringLiteral("1234567890123456"),
         emite({.banco = "001", .agencia = "1234", .convenio = "1234567", .nossoNumero = "01234567890123456", .carteira = "18"})
             .Codigo, QStringLiteral("103"), {}},
        {"Santander, number of 12", 33, 0, QStringLiteral("123456789012"),
         emite({.banco = "033", .cedente = "1234567", .nossoNumero = "123456789012", .carteira = "101"}).Codigo, QStringLiteral("103"), {}},
        {"Sicoob", 756, 0, QStringLiteral("1234567"),
         emite({.banco = "756", .agencia = "4327", .cedente = "000123456", .digitoCedente = "7", .nossoNumero = "1234567",
                .carteira = "1", .parcela = "1"})
             .Codigo, QStringLiteral("103"), {}},
        {"Bradesco for its correspondent 422, a number longer than its 8 digits", 237, 422, QStringLiteral("9912345678"),
         emite({.banco = "237", .agencia = "0789", .conta = "7654321", .nossoNumero = "9912345678", .carteira = "09",
                .correspondente = "422"})
             .Codigo, QStringLiteral("103"), {}},
        {"HSBC without registration, the number less its last three", 399, 0, QStringLiteral("1234567890123456"),
         emite({.banco = "399", .cedente = "1234567", .nossoNumero = "1234567890123456", .dataJuliana = "1304", .registrada = 0})
             .Codigo, QStringLiteral("103"), {}},
        {"Caixa, the field's own digit wrong", 104, 0, QStringLiteral("14000000000012345"), campoTrocado, QString(),
         QStringLiteral("Código de barras inválido: o dígito do campo livre da Caixa (posição 44) não confere.")},
        {"the general digit wrong", 104, 0, QStringLiteral("14000000000012345"), geralTrocado, QString(),
         QStringLiteral("Código de barras inválido: o dígito geral (posição 5) de \"%1\" não confere.").arg(geralTrocado)},
        {"a bank whose field is not read", 104, 0, QStringLiteral("14000000000012345"), outroBanco, QString(),
         QStringLiteral("Nenhum título tem a linha digitável deste boleto, e o nosso número dos boletos do banco 999 não é "
                        "lido do código de barras: escolha o título pela Chave ou pelo Número.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET codigo_banco = NULL, banco_correspondente = NULL,"
                                       " numero_titulo_banco = NULL, linha_digitavel_boleto = NULL"));
        session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET codigo_banco = :b, banco_correspondente = NULLIF(:c, 0),"
                                       " numero_titulo_banco = :n WHERE sequencial_titulo_receber = 103"),
                        {{QStringLiteral("b"), c.banco}, {QStringLiteral("c"), c.correspondente}, {QStringLiteral("n"), c.numeroGuardado}});
        // Another title whose number is the payee code the Caixa field begins with.
        session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET codigo_banco = 104, numero_titulo_banco = '1234567'"
                                       " WHERE sequencial_titulo_receber = 102"));
        criterio(TF_Recebimento_Titulo::CodigoBarras);
        dialogs->ClearShown();
        tecla(tela->Edit4, c.lido, Qt::Key_Return);
        EXPECT_EQ(ultima(), c.mensagem);
        EXPECT_EQ(listados().join(QLatin1Char(' ')), c.lista);
    }
    // Two titles of the bank with that number: the code names neither.
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET codigo_banco = 341, numero_titulo_banco = '12345678'"
                                   " WHERE sequencial_titulo_receber IN (102, 103)"));
    criterio(TF_Recebimento_Titulo::CodigoBarras);
    dialogs->ClearShown();
    tecla(tela->Edit4,
          emite({.banco = "341", .agencia = "0057", .conta = "12345", .nossoNumero = "12345678", .carteira = "109"}).Codigo,
          Qt::Key_Return);
    EXPECT_EQ(ultima(), QStringLiteral("O código lido serve a mais de um título (chaves 102, 103): escolha o título pela Chave."));
    EXPECT_EQ(listados(), QStringList());
}

// After "Baixar" the screen names each title settled with its receipt, at the bank and in cash.
TEST_F(TelaLiquidacaoTest, BaixarNamesEachTitleAndItsReceipt) {
    escolhe({101});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco&>(d).B_OK, Qt::LeftButton);
    };
    baixa(2);
    EXPECT_EQ(tela->L_Baixa->text(),
              QStringLiteral("Título 101 (nº A-101) baixado: recebimento %1, valor 107,00.")
                  .arg(Valor("SELECT sequencial_recebimento_titulo FROM praxo_fin.recebimento_titulo"
                             " WHERE sequencial_titulo_receber = 101")));
    escolhe({102});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_Grava, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(tela->L_Baixa->text(),
              QStringLiteral("Título 102 (nº A-102) baixado: recebimento %1, valor 50,00.")
                  .arg(Valor("SELECT sequencial_recebimento_fatura FROM praxo_fin.recebimento_fatura"
                             " WHERE sequencial_titulo_receber = 102")));
    // Left without saving: the line says so.
    escolhe({103});
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        QTest::mouseClick(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d).B_Sair2, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(tela->L_Baixa->text(), QStringLiteral("Nenhum título foi baixado."));
    // The settled tab's two cancels say what each undoes.
    TF_Recebimento_Titulo_Liquidados& l = *tela->Liquidados;
    EXPECT_EQ(l.b_cancelar->text(), QStringLiteral("C&ancelar Baixa"));
    EXPECT_EQ(l.SpeedButton2->text(), QStringLiteral("Ca&ncelar Título"));
    EXPECT_TRUE(l.b_cancelar->toolTip().contains(QStringLiteral("baixa inteira")));
    EXPECT_TRUE(l.SpeedButton2->toolTip().contains(QStringLiteral("só o título selecionado")));
}

} // namespace

namespace {

// In the bank receipt, each amount typed into a line reads as money once left ("3,5" is
// "3,50") and stands to the right, as do the amounts of the grid of titles.
TEST_F(TelaLiquidacaoTest, BankReceiptAmountsReadAsMoneyOnLeavingAndStandToTheRight) {
    escolhe({101});
    QStringList lidos;
    bool direita = true;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe")] = [&](QDialog& d) {
        auto& e = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(d);
        d.show();
        d.windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.windowHandle()));
        for (QLineEdit* campo : {e.ACRESCIMO1, e.DESCONTO1}) {
            campo->setFocus();
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Delete);
            QTest::keyClicks(campo, QStringLiteral("3,5"));
            QTest::keyClick(campo, Qt::Key_Tab);
            QApplication::processEvents();
            direita = direita && (campo->alignment() & Qt::AlignRight);
        }
        lidos << e.ACRESCIMO1->text() << e.DESCONTO1->text();
        QTest::mouseClick(e.B_Sair2, Qt::LeftButton);
    };
    baixa(1);
    EXPECT_EQ(lidos, QStringList({"3,50", "3,50"}));
    EXPECT_TRUE(direita);

    // The grid of titles of the bank receipt: its four amounts stand to the right, the
    // species and number to the left.
    QList<bool> aDireita;
    atos[QStringLiteral("F_Recebimento_Titulo_Banco")] = [&](QDialog& d) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(d);
        for (int c = 0; c < b.DBGrid1->columnCount(); ++c)
            aDireita << bool(b.DBGrid1->item(0, c)->textAlignment() & Qt::AlignRight);
        QTest::mouseClick(b.B_OK, Qt::LeftButton);
    };
    baixa(2);
    EXPECT_EQ(aDireita, QList<bool>({false, false, true, true, true, true}));
}

} // namespace

