// What the cheque screen prints around the faces: the backs, the copies file, the
// issued-cheque listing and the receipts; and the add dialog that fills the list.
#include "ChequeBankEntry.h"
#include "ChequeFixture.h"

#include "payables/cheques/ChequeBack.h"
#include "payables/cheques/ChequeCopies.h"
#include "payables/cheques/ChequeListing.h"
#include "payables/cheques/ChequeReceipts.h"
#include "payables/cheques/TF_Impressao_Cheque_Adiciona_Fresquin.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin_Numero.h"
#include "support/CompanyLogo.h"

#include "forms/base/DataControls.h"
#include "platform/Errors.h"
#include "platform/print/PdfTextPrinterTarget.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include "database/Query.h"
#include "support/ClickMark.h"
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace praxo::test {
namespace {

// The listing shows this day as 05/03/2026 and the receipt spells out the month.
const QDate kDia(2026, 3, 5);

// Fifteen titles of 100.00 add up to the cheque's 1500.00. Numbers are padded to 10 characters and
// names to 40, so "NF-01" carries five trailing spaces.
cheque::CopiaCheque copiaDeQuinzeTitulos() {
    cheque::CopiaCheque c{QStringLiteral("1234"), kDia, 1500.00, QStringLiteral("FORNECEDOR UM LTDA"),
                          QStringLiteral("BANCO ITAU S.A."), QStringLiteral("0500"), {}};
    for (int i = 1; i <= 15; ++i)
        c.linhas.push_back({QStringLiteral("DUP"), QStringLiteral("NF-%1").arg(i, 2, 10, QLatin1Char('0')).leftJustified(10),
                            QStringLiteral("FORNECEDOR UM LTDA").leftJustified(40), 100.00});
    return c;
}

// Fifteen is the first count that overflows a page of 14. Both sides are compared as Latin-1 text
// read without newline translation, so line ends and padding count too. The 7 is the number given
// to the first copy.
TEST(ChequeCopies, FifteenTitlesGoOnToAContinuationPageAsTheGoldenFile) {
    QFile golden(QStringLiteral(PRAXO_CHEQUES_DATA "/copy-fifteen-titles.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(cheque::ArquivoCopias({copiaDeQuinzeTitulos()}, 7)), QString::fromLatin1(golden.readAll()));
}

TEST(ChequeCopies, PageLengthsFollowTheTitleCount) {
    // The cases sit on both sides of each page limit. With 29 titles there are three pages: 34 +
    // 35 + 34 = 103 lines.
    struct Caso { int titulos; int linhas; };
    // 34 lines for a copy of up to 14 titles; each further page of 14 adds 35, the last 34.
    for (const Caso c : {Caso{1, 34}, Caso{14, 34}, Caso{15, 68}, Caso{28, 68}, Caso{29, 103}}) {
        cheque::CopiaCheque copia = copiaDeQuinzeTitulos();
        // Cuts the fifteen rows down to 1 or 14, or fills up to 28 or 29 with repeats of the first
        // row.
        copia.linhas.resize(std::size_t(c.titulos), copia.linhas.front());
        EXPECT_EQ(cheque::LinhasCopia(copia, 1).size(), c.linhas) << c.titulos;
    }
}

// Each entry holds the title's own number, the bank's number and the kind. The second one prints
// 778899 in place of NF2, while the other two fall back to their own numbers.
TEST(ChequeBack, TitlesUseTheBankNumberUnlessItIsADotOrADash) {
    EXPECT_EQ(cheque::TextoVerso({{QStringLiteral("NF1"), QStringLiteral("."), QStringLiteral("DUP")},
                                  {QStringLiteral("NF2"), QStringLiteral("778899"), QStringLiteral("DUP")},
                                  {QStringLiteral("NF3"), QStringLiteral("-"), QStringLiteral("TIT")}}),
              QStringLiteral("DUP-NF1, DUP-778899, TIT-NF3"));
}

class ChequeOutputs : public ChequeFixture {
protected:
    // The order matters: the bank brings in the account, and only then does the execute button
    // fill the list. Tests insert their cheques before calling this so that the list finds them.
    std::unique_ptr<TF_Impressao_Cheque_Fresquin> Abre(int inicial = 1) {
        auto tela = std::make_unique<TF_Impressao_Cheque_Fresquin>(session);
        EscolheBanco(*tela, *dialogs);
        test::TypeTextIntoBoxAndLeaveWithTab(tela->LumbraSpinEdit3, QString::number(inicial));
        QTest::mouseClick(tela->b_executa, Qt::LeftButton);
        return tela;
    }
};

// Cheque 1 is in the list but pays nothing, so the back of cheque 2 must take the first place on
// the page. Its text breaks after "DUP-NF-1234567, DUP-", which leaves "NF-9" for the next line.
TEST_F(ChequeOutputs, BackTextOf25CharactersGoesOnTwoLinesAndChequesWithoutTitlesTakeNoPlace) {
    AddCheque(1, QStringLiteral("SEM TITULOS"), 10, kDia);
    AddCheque(2, QStringLiteral("FORNECEDOR UM LTDA"), 10, kDia);
    Pay(2, 1, 1, QStringLiteral("NF-1234567"), QStringLiteral("."), 6);     // "DUP-NF-1234567" (14)
    Pay(2, 2, 1, QStringLiteral("NF-9"), QStringLiteral("-"), 4);           // ", DUP-NF-9" (25 in all)
    auto tela = Abre();
    // The answer has to be queued beforehand, because the question is asked and answered inside
    // the call that follows.
    dialogs->QueueButton(mbYes);  // print dialog
    ASSERT_TRUE(tela->Impressao_Verso());
    const QStringList g = Grade(1);
    ASSERT_GE(g.size(), 5);
    EXPECT_EQ(g[3], QStringLiteral("    Este cheque destina-se ao pagamento de:  DUP-NF-1234567, DUP-"));
    EXPECT_EQ(g[4], QStringLiteral("    NF-9"));
}

TEST_F(ChequeOutputs, CopiesGoToTheTextPrinterAsChequeTxtNumberedFromTheTypedCopy) {
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 100, kDia, QStringLiteral("-"));
    Pay(1, 1, 1, QStringLiteral("NF-1"), QStringLiteral("."), 100);
    AddCheque(2, QStringLiteral("NINGUEM"), 50, kDia);  // pays nothing, no commitment: no copy
    AddCheque(3, QStringLiteral("FORNECEDOR DOIS LTDA"), 70, kDia);
    Pay(3, 2, 2, QStringLiteral("NF-2"), QStringLiteral("."), 70);
    auto tela = Abre();
    // Plays the clerk in the number dialog. The dialog is shown rather than executed, so the
    // runner keeps control to type and click, then hands back the result that the OK button set.
    SetModalRunner([](QDialog& d) {
        d.show();
        test::MakeActive(d);
        test::TypeIntoBoxAndLeaveWithTab(d.findChild<QSpinBox*>(QStringLiteral("Edit_Copia")), "41");
        QTest::mouseClick(static_cast<TF_Impressao_Cheque_Fresquin_Numero&>(d).B_OK, Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(printer->brutos.size(), 1u);
    EXPECT_EQ(printer->brutos[0].nome, QStringLiteral("Cheque.txt"));
    const QStringList linhas = QString::fromLatin1(printer->brutos[0].conteudo).split(QStringLiteral("\r\n"));
    // Two copies of 34 lines, plus the empty piece that split leaves after the final line break. A
    // copy for cheque 2 would add another 34.
    EXPECT_EQ(linhas.size(), 34 * 2 + 1);
    EXPECT_EQ(linhas[0], QString(46, QLatin1Char(' ')) + QStringLiteral("Copia: 41/1"));
    // The number grows by one for each copy made, not for each cheque listed: cheque 2 is skipped
    // without using up 42. The figure after the slash is the page within the copy.
    EXPECT_EQ(linhas[34], QString(46, QLatin1Char(' ')) + QStringLiteral("Copia: 42/1"));
    EXPECT_EQ(linhas[34 + 10], QString(29, QLatin1Char(' ')) + QStringLiteral("FORNECEDOR DOIS LTDA"));

    // Cancela in the number dialog prints nothing.
    SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    // The count stays at the one file from the first click.
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(printer->brutos.size(), 1u);
}

// Cheque 1 pays three titles of the same supplier, so its payments merge into one receipt; cheque
// 2 pays none and still gets its own.
TEST_F(ChequeOutputs, ThreeTitlesOfOneDescriptionGiveOneReceiptWithTheirSums) {
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 600, kDia, QStringLiteral("900"));
    Pay(1, 1, 1, QStringLiteral("NF-1"), QStringLiteral("."), 100);
    Pay(1, 2, 1, QStringLiteral("NF-2"), QStringLiteral("."), 200);
    Pay(1, 3, 1, QStringLiteral("NF-3"), QStringLiteral("."), 300);
    // Every payment gets the same amounts, so the sums over three titles are 3 x 1 = 3 for
    // acrescimo1 and 3 x 2 = 6 for desconto2.
    session.Execute(QStringLiteral("UPDATE praxo_fin.pagamento_titulo SET acrescimo1 = 1, desconto2 = 2"));
    AddCheque(2, QStringLiteral("CONDOMINIO"), 80, kDia, QStringLiteral("901"));
    const std::vector<cheque::Recibo> r = cheque::LeRecibos(session, {1, 2}, kConta, 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].documento, QStringLiteral("900"));
    EXPECT_DOUBLE_EQ(r[0].valorBruto, 600);
    EXPECT_DOUBLE_EQ(r[0].acrescimo1, 3);
    EXPECT_DOUBLE_EQ(r[0].desconto2, 6);
    // The net value is the sum of the stored net amounts, 100 + 200 + 300. It is not worked out
    // again from the accruals and discounts, which would give 597.
    EXPECT_DOUBLE_EQ(r[0].valorLiquido, 600);
    EXPECT_EQ(r[0].razaoSocial, QStringLiteral("FORNECEDOR UM LTDA"));
    EXPECT_EQ(r[0].endereco, QStringLiteral("RUA A 10"));
    EXPECT_EQ(r[0].relacaoTitulos, QStringLiteral("DUP-NF-1, DUP-NF-2, DUP-NF-3"));
    EXPECT_EQ(r[0].nomeBanco, QStringLiteral("341 - BANCO ITAU S.A."));
    EXPECT_EQ(cheque::ImportanciaRecibo(r[0]), QStringLiteral("SEISCENTOS REAIS"));
    EXPECT_EQ(cheque::LocalDataRecibo(r[0]), QString::fromUtf8("LONDRINA, 05 de MARÇO de 2026"));
    // A cheque that pays no title: its payee, its own value, no accruals or discounts.
    EXPECT_EQ(r[1].razaoSocial, QStringLiteral("CONDOMINIO"));
    // With no payment rows to sum, the gross value comes from the movement itself.
    EXPECT_DOUBLE_EQ(r[1].valorBruto, 80);
    EXPECT_DOUBLE_EQ(r[1].acrescimo1 + r[1].acrescimo2 + r[1].desconto1 + r[1].desconto2, 0);
    EXPECT_EQ(r[1].razaoSocialEmpresa, QStringLiteral("EMPRESA TESTE LTDA"));
}

// One cheque paying two suppliers splits into two receipts. Once the configuration demands a bank
// on payables, titles without one are left out, and here that leaves no receipt at all.
TEST_F(ChequeOutputs, ReceiptsFollowTheBankRequirementAndTheTitleDescriptions) {
    AddCheque(1, QStringLiteral("VARIOS"), 300, kDia, QStringLiteral("900"));
    Pay(1, 1, 1, QStringLiteral("NF-1"), QStringLiteral("."), 100);
    Pay(1, 2, 2, QStringLiteral("NF-2"), QStringLiteral("."), 200);
    EXPECT_EQ(cheque::LeRecibos(session, {1}, kConta, 1).size(), 2u);  // two descriptions
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_pagar SET codigo_banco = NULL"));
    // Both changes are needed for the empty result: the titles lose their bank and the requirement
    // is switched on.
    db->AdminExec(QStringLiteral("UPDATE praxo.config_praxo SET obrigatorio_banco_pagar = 1"));
    EXPECT_TRUE(cheque::LeRecibos(session, {1}, kConta, 1).empty());
}

// The first click has no row selected and must end in the warning. The second goes through the
// preview window to the print hook.
TEST_F(ChequeOutputs, ReceiptsNeedASelectionAndPrintTheSelectedCheques) {
    AddCheque(1, QStringLiteral("A"), 10, kDia);
    AddCheque(2, QStringLiteral("B"), 20, kDia);
    auto tela = Abre();
    QTest::mouseClick(tela->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text,
              QString::fromUtf8("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
    std::vector<cheque::Recibo> impressos;
    int dialogosDeImpressao = 0;
    // Takes the place of the real printing. The receipts are copied out because the report is only
    // handed over by reference for this call.
    tela->ImprimeRelatorio = [&](const PagedReport& r) {
        impressos = static_cast<const cheque::TF_Recibo_Cheque&>(r).Recibos();
    };
    // Stands in for the clerk in the preview window, pressing its print button and then closing
    // it.
    SetModalRunner([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("B_Imprime")), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // Rows count from 0, so this is payee B, movement 2.
    tela->DBGrid1->selectRow(1);
    // The print question comes up more than once in this run, so a standing Yes is set instead of
    // queueing single answers.
    dialogs->SetDefaultConfirmation(true);
    QTest::mouseClick(tela->SpeedButton2, Qt::LeftButton);
    for (const ShownDialog& s : dialogs->Shown())
        dialogosDeImpressao += s.text == QStringLiteral("Imprimir \"Recibos\"?");
    // The same question is expected twice for one printing; the total is part of what this test
    // pins down.
    EXPECT_EQ(dialogosDeImpressao, 2);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].movimento, 2);
}

// Cheque 1 covers two titles and so gives two rows, each with the title's amount and not the
// cheque's 300. The report groups by supplier code, while the screen's list sorts by document,
// payee and movement: all documents are "-", so DOIS, UM and SEM TITULO give 3,1,2.
TEST_F(ChequeOutputs, ListingGroupsBySupplierWithSums) {
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 300, kDia);
    Pay(1, 1, 1, QStringLiteral("NF-1"), QStringLiteral("B1"), 100);
    Pay(1, 2, 1, QStringLiteral("NF-2"), QStringLiteral("B2"), 200);
    AddCheque(2, QStringLiteral("SEM TITULO"), 50, kDia);
    AddCheque(3, QStringLiteral("FORNECEDOR DOIS LTDA"), 70, kDia);
    Pay(3, 3, 2, QStringLiteral("NF-3"), QStringLiteral("B3"), 70);
    auto tela = Abre();
    std::vector<std::vector<cheque::TF_Rel_Cheque_Emitido::Linha>> paginas;
    // Keeps the laid-out lines in place of showing the report, so the test can compare them after
    // the click.
    tela->MostraRelatorio = [&](const PagedReport& r) {
        paginas = static_cast<const cheque::TF_Rel_Cheque_Emitido&>(r).Pagina();
    };
    QTest::mouseClick(tela->b_relacao, Qt::LeftButton);
    ASSERT_EQ(paginas.size(), 1u);
    QStringList resumo;
    // Flattens each line to its kind and its texts. Kind 0 opens a supplier, 1 is a title row, 2
    // is the supplier's sum and 3 the grand total, 50 + 300 + 70 = 420.
    for (const auto& l : paginas[0])
        resumo << QString::number(int(l.tipo)) + QLatin1Char(':') + l.textos.join(QLatin1Char('|'));
    // Supplier code 0 (the cheque that pays nothing) first, then 1 and 2.
    EXPECT_EQ(resumo, (QStringList{
                          QStringLiteral("0:Fornecedor|SEM TITULO"),
                          QStringLiteral("1:0|||05/03/2026|-|SEM TITULO|50,00"),
                          QStringLiteral("2:50,00"),
                          QStringLiteral("0:Fornecedor|FORNECEDOR UM LTDA"),
                          QStringLiteral("1:2101|NF-1|B1|05/03/2026|-|FORNECEDOR UM LTDA|100,00"),
                          QStringLiteral("1:2101|NF-2|B2|05/03/2026|-|FORNECEDOR UM LTDA|200,00"),
                          QStringLiteral("2:300,00"),
                          QStringLiteral("0:Fornecedor|FORNECEDOR DOIS LTDA"),
                          QStringLiteral("1:2102|NF-3|B3|05/03/2026|-|FORNECEDOR DOIS LTDA|70,00"),
                          QStringLiteral("2:70,00"),
                          QStringLiteral("3:420,00"),
                      }));
    // The run's rows in the list's print order: document, payee, movement.
    EXPECT_EQ(tela->clausula_in_movimento, QStringLiteral("3,1,2"));
}

// Checks both that the picture was loaded at its own size and that it is really painted on the
// page.
TEST_F(ChequeOutputs, TheListingCarriesTheCompanyLogoInItsHeader) {
    db->AdminExec("UPDATE praxo_fis.empresa SET logotipo = " + test::LogoLiteral(test::LogoPng(QSize(96, 32), Qt::red)) +
                  " WHERE codigo_empresa = 1");
    AddCheque(1, QStringLiteral("SEM TITULO"), 50, kDia);
    auto tela = Abre();
    tela->show();
    // These starting values match neither expectation, so the test also fails if the report is
    // never shown.
    QSize figura;
    QRgb canto = 0;
    tela->MostraRelatorio = [&](const PagedReport& r) {
        // The page starts out white, so a red pixel can only come from what the report paints.
        QImage pagina(r.TamanhoPagina(), QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter painter(&pagina);
        r.PintaPagina(painter, 1);
        // Painting must be finished before the image is read.
        painter.end();
        figura = static_cast<const cheque::TF_Rel_Cheque_Emitido&>(r).QRImage1.Picture.size();
        canto = pagina.pixel(10, 10);
    };
    QTest::mouseClick(tela->b_relacao, Qt::LeftButton);
    EXPECT_EQ(figura, QSize(96, 32));
    EXPECT_EQ(QColor(canto), QColor(Qt::red));
}

// Cheque 1 is unprinted and cheque 2 carries number 77, so each shows up under a different choice
// in the dialog. The steps build on one another: a refused row, two refused periods, then a row
// that is accepted.
TEST_F(ChequeOutputs, AddDialogListsUnprintedOrPrintedChequesAndRefusesARowAlreadyListed) {
    AddCheque(1, QStringLiteral("A"), 10, kDia);
    AddCheque(2, QStringLiteral("IMPRESSO"), 20, kDia, QStringLiteral("77"));
    auto tela = Abre();
    // The screen has already listed cheque 1; taking it out lets the dialog offer it.
    tela->Lista().Exclui(1);
    TF_Impressao_Cheque_Adiciona_Fresquin dialogo(*tela);
    QTest::mouseClick(dialogo.b_executa, Qt::LeftButton);
    ASSERT_EQ(dialogo.Cheques().RecordCount(), 1);
    // Another hand puts the row back first: OK refuses it.
    tela->Lista().Adiciona(1);
    // B_Sair is the button that hands the dialog's rows to the screen's list. Movement 1 is back
    // there by now, so it is refused rather than listed twice.
    QTest::mouseClick(dialogo.B_Sair, Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text, QString::fromUtf8("Este registro já existe !"));

    // The period is typed, in the shown dialog, once the printed cheques are asked for.
    dialogo.show();
    test::MakeActive(dialogo);
    EXPECT_TRUE(test::ClickMarkTo(dialogo.Impressos, true));
    QTest::mouseClick(dialogo.b_executa, Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text, QString::fromUtf8("Período inicial e/ou final não pode ficar em branco !"));
    // Starts the period one day after its end to bring up the order check.
    test::TypeAndLeaveWithTab(dialogo.DateEdit1, "06/03/2026");
    test::TypeAndLeaveWithTab(dialogo.DateEdit2, "05/03/2026");
    QTest::mouseClick(dialogo.b_executa, Qt::LeftButton);
    EXPECT_EQ(dialogs->Shown().back().text, QString::fromUtf8("Período inicial não pode ser maior que o final !"));
    // The period now runs from 1 to 5 March. Cheque 2 is dated on the last day, so the end date
    // has to be included.
    test::TypeAndLeaveWithTab(dialogo.DateEdit1, "01/03/2026");
    QTest::mouseClick(dialogo.b_executa, Qt::LeftButton);
    ASSERT_EQ(dialogo.Cheques().RecordCount(), 1);
    QTest::mouseClick(dialogo.B_Sair, Qt::LeftButton);
    EXPECT_EQ(dialogo.Cheques().RecordCount(), 0);  // the row left the dialog's list
    // Movement 1, put back earlier, and movement 2, just added.
    EXPECT_EQ(tela->Lista().Lista(kConta).size(), 2u);
}

TEST_F(ChequeOutputs, PdfShowsWordsPayeeAndDateInPlace) {
    // A negative result means the program could not be started or crashed; its ordinary exit codes
    // are not negative.
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0)
        GTEST_SKIP() << "pdftotext is not installed";
    AddCheque(1, QStringLiteral("FORNECEDOR UM LTDA"), 1500, kDia);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cheques.pdf"));
    // This replaces the recording printer, so LastJob and Grade have nothing to read in this test.
    SetTextPrinterTarget(std::make_shared<PdfTextPrinterTarget>(pdf));
    auto tela = Abre(10);
    // Answers are used up in the order the questions come, two Yes and then three No. A question
    // added to or removed from the print run shifts them all.
    dialogs->QueueButton(mbYes);
    dialogs->QueueButton(mbYes);
    for (int i = 0; i < 3; ++i)
        dialogs->QueueButton(mbNo);
    QTest::mouseClick(tela->B_Print, Qt::LeftButton);
    QProcess p;
    // The layout option keeps the horizontal spacing that the column checks rely on, and the final
    // dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Gives the first line holding the text, or an empty string. The assertions below stop on an
    // empty one, since indexOf would otherwise return -1 and spoil the differences.
    auto acha = [&](const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto))
                return l;
        return QString();
    };
    const QString palavras = acha(QStringLiteral("(MIL E QUINHENTOS REAIS*"));
    const QString nominal = acha(QStringLiteral("FORNECEDOR UM LTDA*"));
    const QString data = acha(QStringLiteral("LONDRINA, 05    Marco"));
    ASSERT_FALSE(palavras.isEmpty());
    ASSERT_FALSE(nominal.isEmpty());
    ASSERT_FALSE(data.isEmpty());
    // The columns of the form, as the text grid has them (pdftotext keeps the pitch).
    // pdftotext places columns from the glyph positions; one column either way is its rounding.
    EXPECT_NEAR(palavras.indexOf(QLatin1Char('(')) - nominal.indexOf(QLatin1Char('F')), 12 - 5, 1);
    // Only distances between fields are compared, so the page's left margin drops out. The seeded
    // form has the payee at column 5, the words at 12 and the date at 35, which gives 7 and 30.
    EXPECT_NEAR(data.indexOf(QLatin1Char('L')) - nominal.indexOf(QLatin1Char('F')), 35 - 5, 1);
    EXPECT_TRUE(data.contains(QStringLiteral("2026")));
}

} // namespace
} // namespace praxo::test
