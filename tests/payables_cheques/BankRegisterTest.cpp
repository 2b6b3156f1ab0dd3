// The bank register: a new bank's values, the first remittance number, the refusal of a
// code still in use, the homologated bank, barcode types (the default, the delete that
// asks about the field rows), the cheque position dialogs and the statement mapping's
// history checks.
#include "ChequeFixture.h"

#include "payables/bank/BankRules.h"
#include "payables/bank/TF_Banco.h"
#include "payables/bank/TF_Banco_Detalhe.h"
#include "payables/bank/TF_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/bank/TF_Detalhe_Banco_Cheque.h"
#include "payables/modality/TF_TipoCodBar.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "support/ClickMark.h"
#include "support/TypeAndLeave.h"

#include <QApplication>

#include <QCheckBox>
#include <QMap>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace praxo::test {
namespace {

// Opens the bank list on the fixture's session with the cursor on bank 341, the row that B_Altera
// edits. Tests drive the editor through a modal runner, which runs while the button click is still
// being handled; results are therefore stored in local variables or read from the database
// afterwards.
class BankRegister : public ChequeFixture {
protected:
    void SetUp() override {
        ChequeFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before the session is used.
        if (IsSkipped())
            return;
        lista = std::make_unique<TF_Banco>(session);
        lista->Bancos().Open();
        ASSERT_TRUE(lista->Bancos().Locate(QStringLiteral("CODIGO_BANCO"), 341));
    }
    void TearDown() override {
        // The list works on the fixture's session, so it must be destroyed before the base class
        // tears that down.
        lista.reset();
        ChequeFixture::TearDown();
    }
    // Comparing a dialog's address with this one is how the runners tell the editor from a child
    // dialog opened from it.
    TF_Banco_Detalhe& Editor() { return *lista->F_Banco_Detalhe; }
    // Replaces the field's content with real key events. The focus stays in the field, so anything
    // that happens on leaving it is not triggered until something else takes the focus.
    static void Digita(QLineEdit* e, const QString& texto) {
e->setFocus();
        e->selectAll();
        // Needed for an empty text: typing nothing would leave the selected content in place.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    std::unique_ptr<TF_Banco> lista;
};

// Input and result are both text. Zero, negative, empty and non-numeric entries all become "1"; a
// valid number such as "7" is kept.
TEST(BankRules, FirstRemittanceNumberIsNeverBelowOne) {
    const std::pair<const char*, const char*> casos[] = {{"0", "1"}, {"-3", "1"}, {"", "1"}, {"x", "1"}, {"7", "7"}};
    for (const auto& [digitado, gravado] : casos)
        EXPECT_EQ(banco::NumeroInicialRemessa(QString::fromUtf8(digitado)), QString::fromUtf8(gravado)) << digitado;
}

// Only code, name and remittance number are typed; the other values in the expected string must
// come from the new row's defaults.
TEST_F(BankRegister, NewBankGetsItsDefaultsAndAZeroRemittanceNumberIsStoredAsOne) {
    // The runner is called again for every dialog that opens, and its return value becomes the
    // dialog's result. It has to be set before the click, which does not return until the runner
    // has finished.
    SetModalRunner([this](QDialog& d) {
        d.show();
        Digita(Editor().DBEdit_Codigo, QStringLiteral("77"));
        Digita(Editor().DBEdit_Nome, QStringLiteral("BANCO NOVO"));
        Digita(Editor().DBEdit_NumeroInicial, QStringLiteral("0"));
        QTest::mouseClick(Editor().findChild<QToolButton*>(QStringLiteral("B_Grava")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    // concat_ws leaves out nulls, so a default that was not filled in would shorten the string and
    // fail the comparison. The blank after "BOM PARA" is part of the stored value.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', nome, leiaute_pagfor, numero_inicial_remessa_pagfor,"
                                    " quantidade_cheques, ano_quantidade_casas, descricao_vencimento, banco_correspondente,"
                                    " tipo_numeracao_boleto) FROM praxo_fin.banco WHERE codigo_banco = 77")),
              QStringLiteral("BANCO NOVO|CNAB 240|1|0|4|BOM PARA |0|B"));
}

// A new bank missing its code or its name is refused by every button that saves it (the
// editor's own and the child lists' that save the bank before their dialog), naming the
// field and taking the clerk to it; no statement reaches the database and no error window
// is shown. A new bank left untouched closes with Sair without a question.
TEST_F(BankRegister, ANewBankWithoutItsCodeOrNameIsRefusedNamingTheField) {
    // One row per saving button and missing field. When both are missing, the code is the one
    // reported, which fixes the order of the checks: code first, then name.
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* botao;
        const char* aviso;
        const char* foco;
    };
    const Caso casos[] = {
        {"", "", "B_Grava", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"", "BANCO NOVO", "B_Novo", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"78", "", "B_Grava", "Campo obrigatório não informado: Nome.", "DBEdit_Nome"},
        {"", "", "bt_AdicionaTpCodBar", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"", "", "bt_ModificaTpCodBar", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"78", "", "bt_AdicionaExtrato", "Campo obrigatório não informado: Nome.", "DBEdit_Nome"},
        {"", "", "bt_ModificaExtrato", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"", "", "bt_ExcluiExtrato", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
        {"", "", "bt_AdicionaProduto", "Campo obrigatório não informado: Banco.", "DBEdit_Codigo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.codigo + "/" + c.nome);
        // Messages accumulate in the scripted backend, so they are cleared to keep one case's
        // warning out of the next.
        dialogs->ClearShown();
        QString foco, mostrado;
        bool aberto = false;
        // Everything about the refusal is recorded in here, before Sair closes the editor;
        // afterwards the focus and visibility would no longer tell anything.
        SetModalRunner([&](QDialog& d) {
            d.show();
            if (&d != &Editor())
                return int(QDialog::Rejected);  // a child dialog: its bank was saved
            // An empty value is not typed at all, so the field remains untouched. Leaving with Tab
            // makes the field hand its text over as it would for a user.
            if (*c.codigo)
                TypeAndLeaveWithTab(Editor().DBEdit_Codigo, c.codigo);
            if (*c.nome)
                TypeAndLeaveWithTab(Editor().DBEdit_Nome, c.nome);
            auto* botao = Editor().findChild<QToolButton*>(QString::fromLatin1(c.botao));
            // Climbs from the button through its parents until it meets a widget that is a page of
            // PageControl1, for which indexOf is not negative. A button outside the pages passes
            // through without changing the current one.
            for (QWidget* w = botao; w; w = w->parentWidget())
                if (Editor().PageControl1->indexOf(w) >= 0)
                    Editor().PageControl1->setCurrentWidget(w);  // the clerk opens the list's page
            QTest::mouseClick(botao, Qt::LeftButton);
            // Lets queued events, such as a focus change, take effect before the state is read.
            QApplication::processEvents();
            aberto = d.isVisible();
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Kind and text of each dialog are joined, so the exact comparison later proves both
            // that the warning came once and that no other window appeared.
            for (const ShownDialog& s : dialogs->Shown())
                mostrado += s.kind + QStringLiteral(": ") + s.text + QLatin1Char('\n');
            // The question on leaving is expected only when something was typed, so only then is
            // an answer queued.
            if (*c.codigo || *c.nome)
                dialogs->QueueButton(mbNo);  // leaving what was typed: nothing saved
            QTest::mouseClick(Editor().findChild<QToolButton*>(QStringLiteral("B_Sair")), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(lista->findChild<QToolButton*>(QStringLiteral("B_Novo")), Qt::LeftButton);
        EXPECT_EQ(mostrado, QStringLiteral("message: ") + QString::fromUtf8(c.aviso) + QLatin1Char('\n'));
        EXPECT_TRUE(aberto);
        EXPECT_EQ(foco, QString::fromLatin1(c.foco));
        // The refusal must also leave no transaction open behind it.
        EXPECT_FALSE(session.InTransaction());
        // Looks for either of the two values the cases type, so a row saved with only one of them
        // would be found as well.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM praxo_fin.banco WHERE codigo_banco = 78 OR nome = 'BANCO NOVO'")),
                  QStringLiteral("0"));
    }

    // Nothing typed: Sair closes at once, asking nothing.
    dialogs->ClearShown();
    bool fechou = false;
    SetModalRunner([&](QDialog& d) {
        d.show();
        QTest::mouseClick(Editor().findChild<QToolButton*>(QStringLiteral("B_Sair")), Qt::LeftButton);
        fechou = !d.isVisible();
        return d.result();
    });
    QTest::mouseClick(lista->findChild<QToolButton*>(QStringLiteral("B_Novo")), Qt::LeftButton);
    EXPECT_TRUE(fechou);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(dialogs->Shown().empty()) << dialogs->Shown().front().text.toStdString();
    // Back in browse state, the pending new row has been discarded and not left half inserted in
    // the list.
    EXPECT_EQ(lista->Bancos().State(), DatasetState::Browse);
}

// The refusal lists each place that uses the bank with a row count. The barcode type inserted here
// accounts for one entry; the branch entry rests on data that was there before this test's own
// insert.
TEST_F(BankRegister, CodeStillInUseCannotChangeAndTheMessageNamesWhere) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (5, 341, 'TIPO', 0)"));
    SetModalRunner([this](QDialog& d) {
        d.show();
        Digita(Editor().DBEdit_Codigo, QStringLiteral("342"));
        // Grava is called directly, not through its button, so that the exception can be caught at
        // this point.
        EXPECT_ANY_THROW(Editor().Grava());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    const QString mensagem = dialogs->Shown().empty() ? QString() : dialogs->Shown().back().text;
    EXPECT_TRUE(mensagem.contains(QStringLiteral("341"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("agência (1)"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("tipo de código de barras (1)"))) << mensagem.toStdString();
    // The bank must still be stored under its old code after the refused change.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM praxo_fin.banco WHERE codigo_banco = 341")), QStringLiteral("1"));
}

// The homologation row carries no bank code itself; it leads to bank 341 through its collection
// kind. The first check shows the answer is false until both rows exist.
TEST_F(BankRegister, HomologatedBankOpensWithCodeAndNameReadOnly) {
    EXPECT_FALSE(banco::ExisteHomologacaoBanco(session, 341));
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco) VALUES (1, 'COB', 341);"
        "INSERT INTO praxo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, homologado)"
        " VALUES (1, 10, 'S')"));
    EXPECT_TRUE(banco::ExisteHomologacaoBanco(session, 341));
    // Starts as false, so the test also fails if the editor never opens and the runner is not
    // called.
    bool somenteLeitura = false;
    SetModalRunner([&](QDialog& d) {
        d.show();
        // The two edits are made read-only, whereas the check box is disabled.
        somenteLeitura = Editor().DBEdit_Codigo->isReadOnly() && Editor().DBEdit_Nome->isReadOnly() &&
                         !Editor().Chk_Correspondente->isEnabled();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(somenteLeitura);
}

// Type 5 already is the default, and type 6 is then marked as default too. The refusal must come
// when saving, not when the box is clicked.
TEST_F(BankRegister, SecondDefaultBarcodeTypeIsRefused) {
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar VALUES (5, 341, 'PADRAO', 1), (6, 341, 'OUTRO', 0)"));
    // Called twice, nested: first for the bank editor, whose button opens the barcode type dialog,
    // then for that dialog.
    SetModalRunner([this](QDialog& d) {
        d.show();
        if (&d == &Editor()) {
            // The modify button works on the current row, so the cursor has to be on type 6 first.
            EXPECT_TRUE(Editor().Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), 6));
            QTest::mouseClick(Editor().bt_ModificaTpCodBar, Qt::LeftButton);
            return int(QDialog::Rejected);
        }
        auto& tipo = *Editor().F_TipoCodBar;
        test::ClickMark(tipo.Chk_Padrao);  // on its box
        EXPECT_ANY_THROW(tipo.Grava());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text,
              QString::fromUtf8("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
    // The mark made in the dialog must not have reached the table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT codigo_barra_padrao FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = 6")),
              QStringLiteral("0"));
}

TEST_F(BankRegister, BarcodeTypeDeleteKeepsTheFieldRowsUnlessBothQuestionsAreYes) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.tipo_codbar VALUES (5, 341, 'TIPO', 0);"
        "INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, ordem, descricao, nome_campo,"
        " posicao, tamanho, tipo) VALUES (1, 5, 1, 'Banco', 'CODIGO_BANCO', 1, 3, 0)"));
    // The answers to "Existem registros de campos..." and then to "Deseja excluir registro?".
    struct Caso { std::vector<DialogButton> respostas; const char* restam; };
    // The expected text is the number of types, then of field rows. A No to the first question
    // ends the matter, so that case queues a single answer. Yes followed by No still removes
    // nothing, so the field rows may not be lost before the second answer. The deleting case comes
    // last because the others need the rows to be there.
    for (const Caso& c : {Caso{{mbNo}, "1|1"}, Caso{{mbYes, mbNo}, "1|1"}, Caso{{mbYes, mbYes}, "0|0"}}) {
        SetModalRunner([&](QDialog& d) {
            d.show();
            for (DialogButton b : c.respostas)
                dialogs->QueueButton(b);
            try {
                // A cancelled delete may leave the click handler through Abort; it is caught here
                // so the editor can still be closed normally.
                QTest::mouseClick(Editor().bt_ExcluirTpCodBar, Qt::LeftButton);
            } catch (const Abort&) {
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT (SELECT count(*) FROM praxo_fin.tipo_codbar) || '|' ||"
                                        " (SELECT count(*) FROM praxo_fin.config_boleto)")),
                  QString::fromLatin1(c.restam))
            << c.respostas.size();
        // Whatever the answers were, no transaction may remain open.
        EXPECT_FALSE(session.InTransaction());
    }
}

// The same dialog type serves every part of the cheque, and the button pressed decides which pair
// of columns it edits. The dialog itself is only closed with Sair; the values sit in the bank row
// until the editor's B_Grava stores them.
TEST_F(BankRegister, ChequeDialogWritesLineAndColumnIntoTheBankRow) {
    SetModalRunner([this](QDialog& d) {
        d.show();
        if (&d == &Editor()) {
            QTest::mouseClick(Editor().b_Nominal, Qt::LeftButton);
            QTest::mouseClick(Editor().b_Ano, Qt::LeftButton);
            QTest::mouseClick(Editor().findChild<QToolButton*>(QStringLiteral("B_Grava")), Qt::LeftButton);
            return int(QDialog::Accepted);
        }
        // The cast holds because the two buttons pressed above open no other kind of dialog.
        auto* dialogo = static_cast<TF_Detalhe_Banco_Cheque*>(&d);
        // The line field should have the focus at the start. No focus at all is accepted too,
        // since a window that is not active may have none.
        EXPECT_EQ(QApplication::focusWidget() == dialogo->DBEdit_Linha || !QApplication::focusWidget(), true);
        Digita(dialogo->DBEdit_Linha, QStringLiteral("11"));
        Digita(dialogo->DBEdit_Coluna, QStringLiteral("22"));
        QTest::mouseClick(dialogo->findChild<QToolButton*>(QStringLiteral("B_Sair")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', linha_nominal, coluna_nominal, linha_ano, coluna_ano)"
                                    " FROM praxo_fin.banco WHERE codigo_banco = 341")),
              QStringLiteral("11|22|11|22"));
}

// The same table supplies the button names to read and the texts to expect, so both lists are in
// the same order by construction.
TEST_F(BankRegister, TheChequeDrawingShowsItsSampleTextsAsTheyStand) {
    const std::pair<const char*, const char*> partes[] = {
        {"b_Valor", "R$ 1.234,78"},
        {"b_Extenso1", "(Hum mil, Duzentos e trinta e quatro reais e Setenta e "},
        {"b_Nominal", "Nome da Empresa"},
        {"b_Data", "Cidade, Dia de Mês "},
        {"b_Ano", "Ano"},
        {"b_Vencimento", "Vencimento"},
    };
    QStringList mostrados;
    SetModalRunner([&](QDialog& d) {
        d.show();
        for (const auto& [nome, texto] : partes) {
            auto* b = d.findChild<QToolButton*>(QLatin1String(nome));
            // The placeholder keeps the positions aligned when a button is missing, so the
            // comparison shows which one it was.
            mostrados << (b ? b->text() : QStringLiteral("(sem botão)"));
        }
        auto* centavos = d.findChild<QToolButton*>(QStringLiteral("b_Extenso2"));
        // Only the part before the first asterisk is compared, which makes the test independent of
        // how many fill characters follow.
        mostrados << (centavos ? centavos->text().section(QLatin1Char('*'), 0, 0) : QString());
        return int(QDialog::Rejected);
    });
    lista->show();
    QTest::mouseClick(lista->findChild<QToolButton*>(QStringLiteral("B_Altera")), Qt::LeftButton);
    QStringList esperados;
    for (const auto& parte : partes)
        esperados << QString::fromUtf8(parte.second);
    esperados << QStringLiteral("Oito Centavos)");
    EXPECT_EQ(mostrados, esperados);  // no letter of a sample is a shortcut
}

// History 1 belongs to a credit kind and history 2 to a debit kind. The argument of HistoricoExit
// selects the side being checked: true for credit, false for debit.
TEST_F(BankRegister, StatementMappingChecksTheHistoryKind) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) VALUES"
        " ('CRE', 'CRÉDITO', 'C'), ('DEB', 'DÉBITO', 'D');"
        "INSERT INTO praxo_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento) VALUES"
        " (1, 'DEPÓSITO', 'CRE'), (2, 'TARIFA', 'DEB');"));
    SetModalRunner([this](QDialog& d) {
        d.show();
        if (&d == &Editor()) {
            QTest::mouseClick(Editor().bt_AdicionaExtrato, Qt::LeftButton);
            return int(QDialog::Rejected);
        }
        auto& m = *Editor().F_Extrato;
        Digita(m.DBEdit_Descricao, QStringLiteral("tar bancaria"));
        Digita(m.DBEdit_HistCredito, QStringLiteral("2"));
        EXPECT_THROW(m.HistoricoExit(true), Abort);
        EXPECT_EQ(dialogs->Shown().back().text, QString::fromUtf8("Histórico Bancário não é do tipo 'Crédito'."));
        // Emptying the field is the way out of the refusal: a credit history is optional, and an
        // empty one passes the check.
        Digita(m.DBEdit_HistCredito, QString());
        EXPECT_TRUE(m.HistoricoExit(true));
        Digita(m.DBEdit_HistDebito, QStringLiteral("2"));
        EXPECT_TRUE(m.HistoricoExit(false));
        // An accepted code also fills in the description shown beside it, read from the history's
        // own record.
        EXPECT_EQ(Editor().Q_Extrato->FieldByName(QStringLiteral("DESC_HIST_DEB")).AsString(), QStringLiteral("TARIFA"));
        m.Grava();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // Five columns are selected but only four values appear: the emptied credit history is null
    // and concat_ws skips it, so the 2 is the debit history. The description was typed in lower
    // case and is stored in upper case.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', historico_correspondente, codigo_historico_bancario,"
                                    " codigo_historico_bancario_deb, atualiza_extrato, forma_busca_hist_bancario)"
                                    " FROM praxo_fin.historico_conciliacao_extrato")),
              QStringLiteral("TAR BANCARIA|2|1|0"));
}

} // namespace
} // namespace praxo::test

namespace praxo::test {
namespace {

// "Novo" of the bank list and "Adiciona" of its barcode types open their editors with the
// new row's defaults shown before any key: the bank's first remittance number and cheque
// counts, the barcode type's code.
TEST_F(BankRegister, ANewBankAndANewBarcodeTypeShowTheirDefaultsBeforeTheFirstKey) {
    // Filled by the runners and checked after the dialogs have closed. A control that is not found
    // leaves no entry, and value() then gives an empty string that fails the comparison.
    QMap<QString, QString> shown;
    auto read = [&shown](QWidget& w, const char* name) {
        if (auto* e = w.findChild<QLineEdit*>(QLatin1String(name)))
            shown[QLatin1String(name)] = e->text();
    };
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (&d == &Editor()) {
            for (const char* n : {"DBEdit_NumeroInicial", "DBEdit_QtdLinhas", "DBEdit_QtdCheques"})
                read(d, n);
        } else {
            read(d, "DBEdit_ID_TIPO_CODBAR");
        }
        // Rejecting without typing leaves nothing to save, so the defaults read here come from the
        // new row alone.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(shown.value("DBEdit_NumeroInicial"), "1");
    EXPECT_EQ(shown.value("DBEdit_QtdLinhas"), "0");
    EXPECT_EQ(shown.value("DBEdit_QtdCheques"), "0");
    // A barcode type of the stored bank 341.
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (&d == &Editor())
            QTest::mouseClick(Editor().bt_AdicionaTpCodBar, Qt::LeftButton);
        else
            read(d, "DBEdit_ID_TIPO_CODBAR");
        return int(QDialog::Rejected);
    });
    // B_Novo moved the list to a new row, so the cursor is put back on a stored bank before its
    // editor is opened.
    ASSERT_TRUE(lista->Bancos().Locate(QStringLiteral("CODIGO_BANCO"), 341));
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // The code's exact value is not fixed, only that it is positive; an empty or non-numeric text
    // converts to 0 and fails.
    EXPECT_GT(shown.value("DBEdit_ID_TIPO_CODBAR").toLongLong(), 0) << qPrintable(shown.value("DBEdit_ID_TIPO_CODBAR"));
}

} // namespace
} // namespace praxo::test
