// The credit account of the "Retorno" page as the clerk enters it: a save that does not
// touch it keeps it (in the row and in the account the returns read), a typed number is
// looked up with its name, a number two accounts share is chosen in the search, another
// company's account is refused, and an emptied field clears it. The header account takes
// a shared number through the same search.
#include "ParametrosFixture.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Adds three accounts to the ones the base fixture brings: 12 repeats the number 5555 of account
// 11, 13 belongs to company 2, and 14 has the number 6666 to itself. Each case drives the editor
// by keyboard and mouse, then reads the result back from the database, so both the screen and the
// stored rows are checked.
class CreditAccountTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip raised in the base SetUp only ends that function, so this one has to stop by
        // itself before it uses db.
        if (IsSkipped())
            return;
        // The search counts below depend on these rows: with them two accounts answer to 5555 and
        // five exist in total, so another account here changes the expected 2 and 5.
        db->AdminExec(QStringLiteral(
            "INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'OUTRA LTDA');"
            "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, "
            "digito, nome) VALUES (12, 1, 1, 5555, '2', 'BRADESCO TRES'), (13, 2, 1, 7777, '0', 'CONTA DA OUTRA'), "
            "(14, 1, 1, 6666, '0', 'BRADESCO CREDITO')"));
    }
    static QLineEdit* credito(TF_ParametrosCobrancaDetalhe& e) {
        return qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("NUMERO_CONTA_CREDITO")));
    }
    static QString nomeCredito(TF_ParametrosCobrancaDetalhe& e) {
        return e.findChild<QLineEdit*>(QStringLiteral("DBEdit_NOME_CONTA_CREDITO"))->text();
    }
    // The page has to be in front before its fields are used, because a widget on a hidden tab
    // cannot take the keyboard focus.
    static void naPaginaRetorno(TF_ParametrosCobrancaDetalhe& e) {
        e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Retorno")));
    }
    // The credit account of the row and of its account, as the returns read it.
    QString creditos() {
        // A null shows as "-"; without the coalesce one null would turn the whole string null. An
        // account set in the row but not in its account would read "14/-", so one comparison
        // covers both places.
        return stored(QStringLiteral("SELECT coalesce(p.seq_conta_credito::text, '-') || '/' || "
                                     "coalesce(c.seq_conta_credito::text, '-') FROM praxo_fin.parametros_cobranca p JOIN "
                                     "praxo_fin.conta_corrente c USING (sequencial_conta_corrente)"))
            .toString();
    }
    // The action is registered before the click because the click is what opens the editor. The
    // tests read the locals their action captured by reference once this returns.
    void altera(std::function<void(TF_ParametrosCobrancaDetalhe&)> act) {
        lista->Q_ParametrosCobranca.First();
        onEditor(std::move(act));
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    }
};

// Account 14 is put in both tables by SQL, so the editor finds a credit account it did not set
// itself. Only INSTRUCAO_1 is then changed, and the save must write "06" and leave "14/14" alone.
TEST_F(CreditAccountTest, ASaveThatDoesNotTouchTheCreditAccountKeepsIt) {
    saveNewRow();
    session.Execute(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET seq_conta_credito = 14"));
    session.Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET seq_conta_credito = 14 WHERE sequencial_conta_corrente = 10"));
    // The two updates went past the list's dataset, which has to be reopened to see them.
    lista->Reabre();
    QString mostrado, nome;
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        key(qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("INSTRUCAO_1"))), QStringLiteral("06"));
        naPaginaRetorno(e);
        // Number and name are copied out before the save is clicked, while the editor still shows
        // the row.
        mostrado = credito(e)->text();
        nome = nomeCredito(e);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(mostrado, QStringLiteral("6666"));
    EXPECT_EQ(nome, QStringLiteral("BRADESCO CREDITO"));
    // Shows that the save really wrote the row; otherwise the unchanged credit account would prove
    // nothing.
    EXPECT_EQ(stored(QStringLiteral("SELECT instrucao_1 FROM praxo_fin.parametros_cobranca")).toString(), QStringLiteral("06"));
    EXPECT_EQ(creditos(), QStringLiteral("14/14"));
}

// Three edits of the same row follow on from each other: 6666 stores 14 in both places, a refused
// 7777 is abandoned and leaves 14, and an emptied field stores null in both.
TEST_F(CreditAccountTest, ATypedNumberIsLookedUpSavedAndClearedWhenEmptied) {
    saveNewRow();
    QString nome;
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        key(credito(e), QStringLiteral("6666"));
        nome = nomeCredito(e);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(nome, QStringLiteral("BRADESCO CREDITO"));
    EXPECT_EQ(creditos(), QStringLiteral("14/14"));

    // A number no account of the company has is refused and the field emptied.
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        key(credito(e), QStringLiteral("7777"));  // the other company's
        EXPECT_EQ(lastMessage(), QStringLiteral("Conta não encontrada! Por favor, verifique!"));
        EXPECT_EQ(QApplication::focusWidget(), credito(e));
        EXPECT_TRUE(credito(e)->text().isEmpty());
        // The answer is queued before B_Sair is clicked, since that click raises the question
        // about changed data.
        dialogs->QueueButton(mbNo);  // leave without saving
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(timesShown(QStringLiteral("Dados alterados.")), 1) << "the refused number is a change";
    EXPECT_EQ(creditos(), QStringLiteral("14/14")) << "leaving without saving keeps it";

    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        key(credito(e), QString());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    // Null in the row and in its account, where the previous edits had left 14.
    EXPECT_EQ(creditos(), QStringLiteral("-/-"));
}

TEST_F(CreditAccountTest, ANumberTwoAccountsShareIsChosenInTheSearch) {
    saveNewRow();
    int linhas = 0;
    // The search opens while the number is being typed inside the editor, so the choice has to be
    // registered beforehand. It picks the row whose ID is 12 and puts the number of rows offered
    // in linhas.
    onSearch(choose(QStringLiteral("ID"), 12, &linhas));
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        key(credito(e), QStringLiteral("5555"));
        EXPECT_EQ(nomeCredito(e), QStringLiteral("BRADESCO TRES"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(timesShown(QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa.")), 1);
    // Accounts 11 and 12 carry 5555, so the search is narrowed to the typed number instead of
    // listing all five accounts.
    EXPECT_EQ(linhas, 2) << "the search offers the accounts of that number";
    EXPECT_EQ(creditos(), QStringLiteral("12/12"));

    // No choice: the row keeps the account it had.
    dialogs->ClearShown();
    // With no choice made the field must still show 5555 with the name of account 12. The number
    // alone could also mean account 11, so the name and the saved "12/12" are what tell them
    // apart.
    onSearch({});
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        key(credito(e), QStringLiteral("5555"));
        EXPECT_EQ(credito(e)->text(), QStringLiteral("5555"));
        EXPECT_EQ(nomeCredito(e), QStringLiteral("BRADESCO TRES"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(creditos(), QStringLiteral("12/12"));
}

// Here the search is opened with F3 on an empty field, so it is not narrowed by number and also
// lists account 13 of company 2. The company is checked after the choice: the message appears, the
// field is emptied, and the save that follows stores no credit account.
TEST_F(CreditAccountTest, AnotherCompanysAccountChosenInTheSearchIsRefused) {
    saveNewRow();
    int linhas = 0;
    onSearch(choose(QStringLiteral("ID"), 13, &linhas));
    altera([&](TF_ParametrosCobrancaDetalhe& e) {
        naPaginaRetorno(e);
        credito(e)->setFocus();
        QTest::keyClick(credito(e), Qt::Key_F3);
        EXPECT_EQ(lastMessage(), QStringLiteral("Conta não encontrada! Por favor, verifique!"));
        EXPECT_TRUE(credito(e)->text().isEmpty());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(linhas, 5) << "every account is offered";
    EXPECT_EQ(creditos(), QStringLiteral("-/-"));
}

// B_Novo inside the editor stores the first row, for account 10 with credit account 14, and clears
// the form for a second one. The second is saved without a credit account, so a value left over
// from the first would show as "11:14".
TEST_F(CreditAccountTest, ARowAddedWithNovoDoesNotTakeTheCreditAccountOfTheOneBefore) {
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e);
        naPaginaRetorno(e);
        key(credito(e), QStringLiteral("6666"));
        QTest::mouseClick(e.B_Novo, Qt::LeftButton);
        EXPECT_TRUE(e.EDT_ContaCorrente->text().isEmpty()) << "the header is cleared for the new row";
        EXPECT_TRUE(credito(e)->text().isEmpty());
        fillRequired(e, QStringLiteral("7777"));  // the other company's: refused, the header stays empty
        // 5555 is shared by accounts 11 and 12, so the choice must be in place before fillRequired
        // types it; this one takes 11.
        onSearch(choose(QStringLiteral("ID"), 11));
        fillRequired(e, QStringLiteral("5555"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("SELECT string_agg(sequencial_conta_corrente || ':' || coalesce(seq_conta_credito::text, '-'), "
                                    "' ' ORDER BY sequencial_conta_corrente) FROM praxo_fin.parametros_cobranca"))
                  .toString(),
              QStringLiteral("10:14 11:-"));
}

TEST_F(CreditAccountTest, TheHeaderTakesANumberTwoAccountsShareThroughTheSearch) {
    int linhas = 0;
    onSearch(choose(QStringLiteral("ID"), 12, &linhas));
    QString banco, nome;
    onEditor([&](TF_ParametrosCobrancaDetalhe& e) {
        key(e.EDT_ContaCorrente, QStringLiteral("5555"));
        // The labels are read right after the lookup, before fillRequired types the number again
        // and the save is clicked.
        nome = e.LBL_NomeConta->text();
        banco = e.LBL_Banco->text();
        fillRequired(e, QStringLiteral("5555"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(nome, QStringLiteral("BRADESCO TRES"));
    EXPECT_TRUE(banco.startsWith(QStringLiteral("237"))) << banco.toStdString();
    // The number alone would fit 11 as well; 12 shows that the row chosen in the search is what
    // gets stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.parametros_cobranca")).toInt(), 12);
}

} // namespace
