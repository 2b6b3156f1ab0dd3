// The print run through the cheque screen: the face on the bank's form (golden grid), the
// number range and the rows it takes, the numbering in the database, and the refusals:
// zero numbers, a number already used, a failure in the middle of the run.
#include "ChequeBankEntry.h"
#include "ChequeFixture.h"

#include "payables/cheques/ChequeWorkList.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"

#include "platform/Errors.h"

#include <QApplication>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <type_traits>

namespace praxo::test {
namespace {

const QDate kDia(2026, 3, 5);

// Each test seeds movements with AddCheque, opens the screen through Abre, queues the answers to
// the dialogs and then clicks B_Print. The answers must be queued before the click, because the
// click runs the whole print run and its questions before it returns.
class ChequePrinting : public ChequeFixture {
protected:
    // Opens the screen on bank 341, agency 0500, account 4455 and loads the list.
    std::unique_ptr<TF_Impressao_Cheque_Fresquin> Abre(int inicial = 0, int final_ = 999999) {
        auto tela = std::make_unique<TF_Impressao_Cheque_Fresquin>(session);
        EscolheBanco(*tela, *dialogs);
        // Zero means "leave the box alone", so a test can see the number the screen proposes by
        // itself. The bank is chosen first, so a typed number replaces the proposal and not the
        // other way round.
        if (inicial)
            TypeTextIntoBoxAndLeaveWithTab(tela->LumbraSpinEdit3, QString::number(inicial));
        // The default upper end is far larger than the lists the tests build, so the number of
        // rows limits the run unless a test passes a smaller end, such as 104.
        TypeTextIntoBoxAndLeaveWithTab(tela->LumbraSpinEdit4, QString::number(final_));
        QTest::mouseClick(tela->b_executa, Qt::LeftButton);
        return tela;
    }
    // A typed value the screen refuses: its message, the focus kept in the field.
    template <typename Campo>
    void Recusa(Campo* campo, const char* texto, const QString& mensagem) {
        // Without this, messages from earlier steps would break the count of exactly one below.
        dialogs->ClearShown();
        // The branch is picked at compile time from the widget's type: spin boxes go through one
        // typing helper, line edits through the other, and the discarded call is not instantiated
        // for that Campo.
        if constexpr (std::is_base_of_v<QAbstractSpinBox, Campo>)
            TypeIntoBoxAndLeaveWithTab(campo, texto);
        else
            TypeAndLeaveWithTab(campo, texto);
        // This has to be fatal, since back() on an empty list is undefined. It returns from Recusa
        // only; the calling test goes on.
        ASSERT_EQ(dialogs->Shown().size(), 1u) << texto;
        EXPECT_EQ(dialogs->Shown().back().text, mensagem);
        EXPECT_EQ(QApplication::focusWidget(), campo) << texto;
    }
    // Answers the print run's questions: print the faces (and the print dialog), then No.
    void SoImprimeFaces() {
        // The five answers follow the order in which the run asks its questions. A question added,
        // dropped or moved in the run shifts the later answers, so this list has to change with
        // it.
        dialogs->QueueButton(mbYes);  // "Deseja imprimir o(s) cheque(s) ?"
        dialogs->QueueButton(mbYes);  // print dialog
        dialogs->QueueButton(mbNo);   // backs
        dialogs->QueueButton(mbNo);   // copies
        dialogs->QueueButton(mbNo);   // listing
    }
};

TEST_F(ChequePrinting, BankDefaultAccountFillsAgencyAndAccountAndProposesNextNumber) {
    AddCheque(1, QStringLiteral("A"), 10, kDia, QStringLiteral("9"));
    AddCheque(2, QStringLiteral("B"), 10, kDia, QStringLiteral("10"));
    AddCheque(3, QStringLiteral("C"), 10, kDia, QStringLiteral("ABC"));  // not a number: skipped
    AddCheque(4, QStringLiteral("D"), 10, kDia);
    auto tela = Abre();
    EXPECT_EQ(tela->Edit2->text(), QStringLiteral("BANCO ITAU S.A."));
    EXPECT_EQ(tela->Edit1->text(), QStringLiteral("0500"));
    EXPECT_EQ(tela->Edit3->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(tela->LumbraSpinEdit2->value(), 4455);
    EXPECT_EQ(tela->seq_conta, kConta);
    // Text order would put "9" above "10" and propose 10 again.
    EXPECT_EQ(tela->LumbraSpinEdit3->value(), 11);
    // Only D has no number and enters the list, so the total is one cheque of 10, not the 40 of
    // all four.
    EXPECT_EQ(tela->L_ValorTotal->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(tela->B_Print->isEnabled());
}

TEST_F(ChequePrinting, AccountWithoutNumberedChequesLeavesInicialAtZeroAndPrintingIsRefused) {
    AddCheque(1, QStringLiteral("A"), 10, kDia);
    auto tela = Abre();
    // Abre() typed nothing here, so the zero is the screen's own value, and it is what makes the
    // print click below refuse.
    EXPECT_EQ(tela->LumbraSpinEdit3->value(), 0);
    dialogs->ClearShown();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
    // "-" is how a movement without a cheque number reads, so the refused run wrote nothing to it.
    EXPECT_EQ(Documento(1), QStringLiteral("-"));
}

TEST_F(ChequePrinting, UnknownBankAgencyAndAccountAreRefused) {
    TF_Impressao_Cheque_Fresquin tela(session);
    tela.show();
    // QApplication::focusWidget() returns null while no window of the application is active, so
    // the focus check in Recusa needs the screen shown and active.
    MakeActive(tela);
    Recusa(tela.LumbraSpinEdit1, "999", QStringLiteral("Banco Inexistente !"));
    // A valid bank has to stand before the agency is tried, and a valid agency before the account,
    // so that each refusal comes from the field under test.
    EscolheBanco(tela, *dialogs);
    Recusa(tela.Edit1, "9999", QStringLiteral("Agência Inexistente !"));
    dialogs->ClearShown();
    TypeAndLeaveWithTab(tela.Edit1, "0500");
    // The streamed text is evaluated only when the assertion fails, that is when a message exists,
    // so back() is not called on an empty list.
    ASSERT_TRUE(dialogs->Shown().empty()) << qPrintable(dialogs->Shown().back().text);
    EXPECT_EQ(tela.Edit3->text(), QStringLiteral("CENTRO"));
    Recusa(tela.LumbraSpinEdit2, "1", QStringLiteral("Conta Inexistente !"));
    EXPECT_EQ(tela.seq_conta, 0);
}

TEST_F(ChequePrinting, ThreeChequesFillOneFormAsTheGoldenGrid) {
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 1500.00, kDia);
    AddCheque(2, QStringLiteral("FORNECEDOR DOIS LTDA"), 87.35, kDia);
    AddCheque(3, QString::fromUtf8("JOSÉ DA SILVA"), 12345.67, kDia.addDays(1));
    // The run takes the rows by document ("-" for all), then payee: DOIS, UM, JOSÉ.
    auto tela = Abre(500);
    SoImprimeFaces();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    ASSERT_EQ(printer->trabalhos.size(), 1u);
    const TrabalhoTexto& job = LastJob();
    // 240 columns are three cheques side by side, 80 columns each.
    EXPECT_EQ(job.colunas, 240);
    EXPECT_EQ(job.linhas, 12);
    ASSERT_EQ(job.paginas.size(), 1u);
    QFile golden(QStringLiteral(PRAXO_CHEQUES_DATA "/form-three-cheques.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The file is opened without text translation and both sides are read as Latin-1, so blanks,
    // line ends and the accented É must match byte for byte.
    EXPECT_EQ(QString::fromLatin1(GradeTexto(job)), QString::fromLatin1(golden.readAll()));
    // Numbers follow the printing order, not the order of insertion: DOIS is movement 2 and takes
    // 500, UM takes 501 and JOSÉ 502.
    EXPECT_EQ(Documento(2), QStringLiteral("500"));
    EXPECT_EQ(Documento(1), QStringLiteral("501"));
    EXPECT_EQ(Documento(3), QStringLiteral("502"));
}

TEST_F(ChequePrinting, CompanyThatPrintsTheAmountPutsItBeforeTheWords) {
    // The parameter is changed before the screen is built, so the screen and the print run both
    // meet the new value.
    session.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET imprimir_valor_extenso = 1"));
    AddCheque(1, QStringLiteral("A"), 100, kDia);
    auto tela = Abre(1);
    SoImprimeFaces();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    // Grade counts pages from 1, while the lines inside it count from 0. In the line checked next,
    // positions 12 to 46, both ends included, give the 35 asterisks after CEM REAIS.
    const QStringList g = Grade(1);
    // Words end at 9, the blank at 10, "*" from 12 to 52 - 6, ")"; line 2 "*" from 48 to 110 - 6.
    EXPECT_EQ(g.at(3), QString(11, QLatin1Char(' ')) + QStringLiteral("(100,00)(CEM REAIS") + QString(35, QLatin1Char('*')) +
                           QLatin1Char(')'));
    // Positions 48 to 104, both ends included, give the 57 asterisks. No words are left over, so
    // the second line is filler only.
    EXPECT_EQ(g.at(4), QStringLiteral("  (") + QString(57, QLatin1Char('*')) + QLatin1Char(')'));
}

TEST_F(ChequePrinting, FourthChequeStartsANewFormAtOffsetZero) {
    for (int i = 1; i <= 4; ++i)
        AddCheque(i, QStringLiteral("PAGADOR %1").arg(i), 10.0 * i, kDia);
    auto tela = Abre(1);
    SoImprimeFaces();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    const TrabalhoTexto& job = LastJob();
    ASSERT_EQ(job.paginas.size(), 2u);
    const QStringList p2 = Grade(2);
    // Guards the index 6 used below; reading past the end of the list would be undefined.
    ASSERT_GE(p2.size(), 7);
    // Whole-line equality also proves that nothing is printed to the right: the fourth cheque is
    // alone on its form.
    EXPECT_EQ(p2[1], QString(59, QLatin1Char(' ')) + QStringLiteral("(40,00)"));
    EXPECT_TRUE(p2[6].startsWith(QStringLiteral("    PAGADOR 4*")));
    // The second and third of the first form lie 80 and 160 columns to the right.
    const QStringList p1 = Grade(1);
    // Column 59 moves to 139 for the second cheque and to 219 for the third. The amounts 20 and 30
    // also show that the rows run from left to right in payee order.
    EXPECT_EQ(p1[1].mid(59 + 80, 7), QStringLiteral("(20,00)"));
    EXPECT_EQ(p1[1].mid(59 + 160, 7), QStringLiteral("(30,00)"));
}

TEST_F(ChequePrinting, RangeTakesAsManyRowsAsNumbersAndTheRestStayInTheList) {
    for (int i = 1; i <= 8; ++i)
        AddCheque(i, QStringLiteral("PAGADOR %1").arg(i), 10, kDia);
    // 100 to 104 holds five numbers for eight rows, so PAGADOR 1 to 5 take them, row i getting 99
    // + i.
    auto tela = Abre(100, 104);
    SoImprimeFaces();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Documento(i), QString::number(99 + i)) << i;
    for (int i = 6; i <= 8; ++i)
        EXPECT_EQ(Documento(i), QStringLiteral("-")) << i;
    EXPECT_EQ(tela->Lista().Lista(kConta).size(), 3u);
    // The clause lists the movements this run numbered, in the order it took them; the three that
    // stay in the list are absent.
    EXPECT_EQ(tela->clausula_in_movimento, QStringLiteral("1,2,3,4,5"));
    // The total is refreshed after the run: three rows of 10 remain.
    EXPECT_EQ(tela->L_ValorTotal->text(), QStringLiteral("30,00"));
}

TEST_F(ChequePrinting, NoToPrintingNumbersOnlyTheListAndTakesTheRowsOff) {
    AddCheque(1, QStringLiteral("A"), 10, kDia);
    AddCheque(2, QStringLiteral("B"), 10, kDia);
    auto tela = Abre(7);
    // A No to the first question skips the print dialog, so four answers are needed here instead
    // of five: this one, then backs, copies and listing.
    dialogs->QueueButton(mbNo);
    for (int i = 0; i < 3; ++i)
        dialogs->QueueButton(mbNo);
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    EXPECT_TRUE(printer->trabalhos.empty());
    EXPECT_EQ(Documento(1), QStringLiteral("-"));
    // The numbers 7 and 8 live only in the work list, with imprime at 0, while the movement itself
    // still reads "-". Nothing is left to print, which is why the button ends up disabled.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(documento || ':' || imprime, ',' ORDER BY documento)"
                                    " FROM praxo_fin.work_cheque WHERE sequencial_conta_corrente = 10")),
              QStringLiteral("7:0,8:0"));
    EXPECT_FALSE(tela->B_Print->isEnabled());
}

TEST_F(ChequePrinting, NumberAnotherChequeCarriesIsRefusedBeforePrinting) {
    AddCheque(1, QStringLiteral("A"), 10, kDia, QStringLiteral("301"));
    AddCheque(2, QStringLiteral("B"), 10, kDia);
    AddCheque(3, QStringLiteral("C"), 10, kDia);
    // Movement 1 already has its number and is not in the list, so B would take 300 and C the used
    // 301. One clash refuses the whole run: B does not keep 300 either.
    auto tela = Abre(300);
    SoImprimeFaces();
    dialogs->ClearShown();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    ASSERT_FALSE(dialogs->Shown().empty()) << "a used number was accepted";
    EXPECT_EQ(dialogs->Shown().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->Shown().back().text.contains(QStringLiteral("301"))) << dialogs->Shown().back().text.toStdString();
    EXPECT_TRUE(printer->trabalhos.empty());
    EXPECT_EQ(Documento(2), QStringLiteral("-"));
    EXPECT_EQ(Documento(3), QStringLiteral("-"));
    EXPECT_EQ(tela->Lista().Lista(kConta).size(), 2u);
}

TEST_F(ChequePrinting, FailureAtTheThirdChequeNumbersNothingAndWritesNoFile) {
    for (int i = 1; i <= 4; ++i)
        AddCheque(i, QStringLiteral("PAGADOR %1").arg(i), 10, kDia);
    // The trigger lets the updates of movements 1 and 2 through and raises on 3, so the run fails
    // with work already done in its transaction. Those two must read "-" again afterwards.
    db->AdminExec(QStringLiteral(
        "CREATE FUNCTION public.recusa_terceiro() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN IF NEW.sequencial_movimento_bancario = 3 THEN RAISE EXCEPTION 'movimento bloqueado'; END IF;"
        " RETURN NEW; END $$;"
        "CREATE TRIGGER recusa_terceiro BEFORE UPDATE ON praxo_fin.movimento_bancario"
        " FOR EACH ROW EXECUTE FUNCTION public.recusa_terceiro();"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cheques.txt"));
    // Replaces the fixture's printer with one that writes a real file, so the test can see whether
    // a failed run leaves output behind. It must be in place before the print click.
    SetTextPrinterTarget(std::make_shared<TextFileTextPrinterTarget>(arquivo));
    auto tela = Abre(1);
    SoImprimeFaces();
    dialogs->ClearShown();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().kind, QStringLiteral("error"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Documento(i), QStringLiteral("-")) << i;
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(tela->Lista().Lista(kConta).size(), 4u);
    // An open transaction left behind would make later work on this session part of the failed
    // run.
    EXPECT_FALSE(session.InTransaction());
}

TEST_F(ChequePrinting, TwoScreensOpenAtOnceKeepTheirOwnLists) {
    AddCheque(1, QStringLiteral("A"), 10, kDia);
    AddCheque(2, QStringLiteral("B"), 20, kDia);
    Session outra;
    // The second screen works on its own database connection, as a second user would, so the lists
    // are kept apart across sessions too.
    outra.Adopt(db->ConnectAsHost(1));
    auto primeira = Abre(1);
    {
        TF_Impressao_Cheque_Fresquin segunda(outra);
        EscolheBanco(segunda, *dialogs);
        QTest::mouseClick(segunda.b_executa, Qt::LeftButton);
        EXPECT_EQ(segunda.Lista().Lista(kConta).size(), 2u);
        // The first screen takes a row off its own list; the second still has both.
        primeira->Lista().Exclui(1);
        EXPECT_EQ(segunda.Lista().Lista(kConta).size(), 2u);
        EXPECT_EQ(primeira->Lista().Lista(kConta).size(), 1u);
    }
    // Closing the second screen leaves the first one's list alone.
    EXPECT_EQ(primeira->Lista().Lista(kConta).size(), 1u);
    // The id has to be read before reset() destroys the screen; it is the only way to find the
    // list's rows afterwards. Destroying the screen must delete them.
    const qint64 lista = primeira->Lista().Id();
    primeira.reset();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM praxo_fin.work_cheque WHERE id_lista = %1").arg(lista)),
              QStringLiteral("0"));
}

TEST_F(ChequePrinting, PayeeChangedInTheListIsPrintedAndStored) {
    AddCheque(1, QStringLiteral("NOME ANTIGO"), 10, kDia);
    auto tela = Abre(40);
    // The runner takes the place of the modal loop: it fills in the dialog, presses B_OK and hands
    // back the result. It must be set before b_modifica is clicked, because that click opens the
    // dialog.
    SetModalRunner([](QDialog& d) {
        d.show();
        auto* nominal = d.findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
nominal->setFocus();
        nominal->selectAll();
        QTest::keyClick(nominal, Qt::Key_Delete);
        QTest::keyClicks(nominal, QStringLiteral("NOME NOVO"));
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("B_OK")), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(tela->b_modifica, Qt::LeftButton);
    EXPECT_EQ(tela->Lista().Lista(kConta).at(0).nominal, QStringLiteral("NOME NOVO"));
    SoImprimeFaces();
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nominal FROM praxo_fin.movimento_bancario WHERE sequencial_movimento_bancario = 1")),
              QStringLiteral("NOME NOVO"));
    // The asterisk directly after the new name shows that nothing of the longer old name is left
    // on the face.
    EXPECT_TRUE(Grade(1).at(6).startsWith(QStringLiteral("    NOME NOVO*")));
}

// Two print runs of one account that chose the same payments before either numbered them
// (two screens, or two `cheques` runs started together): the first numbers them, the second
// finds them numbered under the account's lock and prints and numbers nothing.
TEST_F(ChequePrinting, TheSecondRunNumbersNoPaymentTheFirstNumbered) {
    for (int i = 1; i <= 4; ++i)
        AddCheque(i, QStringLiteral("PAGADOR %1").arg(i), 10, kDia);
    auto primeira = Abre(121);
    // Both lists are loaded before either run prints, so both hold the same four payments. The
    // ranges 121 to 124 and 125 to 128 do not overlap, so a used number cannot be the reason for
    // the refusal.
    auto segunda = Abre(125);
    SoImprimeFaces();
    QTest::mouseClick(primeira->B_Print, Qt::LeftButton);
    ASSERT_EQ(printer->trabalhos.size(), 1u);
    SoImprimeFaces();
    dialogs->ClearShown();
    QTest::mouseClick(segunda->B_Print, Qt::LeftButton);
    // The empty list is tested first so that back() is never reached without a message. The
    // failure is not fatal, so the checks on the printer and the database still run.
    if (dialogs->Shown().empty() || dialogs->Shown().back().kind != QStringLiteral("error"))
        ADD_FAILURE() << "the second run printed the same payments";
    else
        EXPECT_TRUE(dialogs->Shown().back().text.contains(QStringLiteral("por outra impressão")))
            << dialogs->Shown().back().text.toStdString();
    EXPECT_EQ(printer->trabalhos.size(), 1u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Documento(i), QString::number(120 + i)) << i;
    // The pattern covers 125 to 128, the numbers the second run would have given to the four
    // payments.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM praxo_fin.movimento_bancario WHERE documento ~ '^12[5-8]$'")),
              QStringLiteral("0"));
}

} // namespace
} // namespace praxo::test
