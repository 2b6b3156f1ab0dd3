// The inconsistency report of a refused payment file as the report viewer shows it: the
// payment's header, one line per problem naming the title and supplier, long observations
// wrapped under their column, and as many pages as the problems need.
#include "frame/tolvane/LogRemessaPagforReport.h"

#include "database/Session.h"
#include "forms/base/TF_Preview.h"
#include "forms/base/ModalPresenter.h"
#include "support/QtTestEnvironment.h"
#include "support/CompanyLogo.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>

using namespace praxo;

namespace {

// The fields are positional and already text, so the tests can look for them verbatim: company,
// payment date and payment number return as the "Empresa:", "Data Pagamento:" and "Número
// Pagamento:" lines.
pagamento::LogReportHeader cabecalho() {
    return {QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA"), QStringLiteral("21/12/2026"), QStringLiteral("6201"),
            QStringLiteral("18/12/2026 10:20:30")};
}

TEST(LogRemessaPagforReport, NamesThePaymentAndEveryProblemsTitle) {
    test::EnsureQtApplication();
    const LogRemessaPagforReport report(
        cabecalho(), {{620101, QStringLiteral("7101"), 6001, QStringLiteral("PAPELARIA CONCEIÇÃO LTDA"),
                       QStringLiteral("Dados bancários do favorecido não preenchidos (conta corrente)!")}});
    // Pages are counted from 1, so the last page is Textos(report.Paginas()).
    const QStringList t = report.Textos(1);
    EXPECT_EQ(report.Paginas(), 1);
    EXPECT_EQ(t.value(0), QStringLiteral("Inconsistências Arquivo Remessa Pag-For"));
    EXPECT_TRUE(t.contains(QStringLiteral("Empresa: PRAXO DEMONSTRAÇÃO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data Pagamento: 21/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Número Pagamento: 6201")));
    // The problem's line names the title and supplier; its observation may wrap under its column.
    const int linha = t.indexOf(QRegularExpression(QStringLiteral("^620101 \\| 7101 \\| 6001 - PAPELARIA CONCEIÇÃO LTDA \\| .*")));
    // The test must stop here when no line matched: indexOf gives -1 and the loop below would
    // index the list with it. The failure message prints the whole page.
    ASSERT_GE(linha, 0) << qPrintable(t.join(QLatin1Char('\n')));
    QStringList observacao;
    // A continuation line leaves the first three columns empty, so it starts with " |  |  | ", and
    // the loop ends at the first line that doesn't. Cutting at " | " and taking from the fourth
    // field on yields the observation alone, from the first line and from its continuations alike.
    for (int i = linha; i < t.size() && (i == linha || t[i].startsWith(QStringLiteral(" |  |  | "))); ++i)
        observacao << t[i].section(QStringLiteral(" | "), 3);
    // Joining with one space restores the blank lost at each wrap, so the check holds wherever the
    // column's width breaks the text.
    EXPECT_EQ(observacao.join(QLatin1Char(' ')), QStringLiteral("Dados bancários do favorecido não preenchidos (conta corrente)!"));
    EXPECT_EQ(t.value(t.size() - 1), QStringLiteral("Página 1 de 1"));
}

TEST(LogRemessaPagforReport, LongObservationsWrapAndManyProblemsTakeMorePages) {
    test::EnsureQtApplication();
    std::vector<pagamento::LogRow> rows;
    // 120 short rows are there only to overflow the first page; their empty supplier name is
    // allowed.
    for (int i = 0; i < 120; ++i)
        rows.push_back({double(i + 1), QString::number(i + 1), 6001, QString(), QStringLiteral("Título já está liquidado!")});
    // The first paragraph is 122 characters, three runs of 40 and two blanks, so it can wrap only
    // between runs. The newline inside the text must start a printed line of its own.
    rows.push_back({999, QStringLiteral("999"), 6001, QString(), QString(40, u'x') + u' ' + QString(40, u'y') + u' ' +
                                                                     QString(40, u'z') + QStringLiteral("\nsegunda linha")});
    const LogRemessaPagforReport report(cabecalho(), rows);
    EXPECT_GT(report.Paginas(), 1);
    const QStringList ultima = report.Textos(report.Paginas());
    // The key and title are printed once, however many lines the observation takes, and this last
    // row has to land on the last page.
    EXPECT_TRUE(ultima.filter(QStringLiteral("999 | 999")).size() == 1);
    EXPECT_EQ(ultima.filter(QStringLiteral("segunda linha")), QStringList{QStringLiteral(" |  |  | segunda linha")});
    // The viewer shows it page by page.
    int paginas = 0;
    // The runner stands in for the modal loop and receives the dialog while it is still alive. The
    // cast relies on TF_Preview being the only dialog opened before the runner is reset.
    SetModalRunner([&](QDialog& d) {
        paginas = static_cast<TF_Preview&>(d).PageCount();
        return 0;
    });
    TF_Preview viewer;
    viewer.Execute(report);
    // The runner captures locals by reference, so it must be removed before the test returns.
    SetModalRunner({});
    EXPECT_EQ(paginas, report.Paginas());
}

// The viewer's report carries the company's logo at the left of its title, read through the
// session the payment run works on; a company without a logo still gets its report.
TEST(LogRemessaPagforReport, TheCompanyLogoHeadsTheReportAndNoLogoStillPrints) {
    PRAXO_REQUIRE_DATABASE();
    test::EnsureQtApplication();
    test::TestDatabase db;
    db.AdminExec("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'PRAXO DEMONSTRAÇÃO LTDA')");
    Session session;
    // The session belongs to company 1, the row inserted above, which is where the logo is stored.
    session.Adopt(db.ConnectAsHost(1));
    const QByteArray png = test::LogoPng(QSize(96, 32), Qt::red);
    const struct {
        const char* oQue;
        QByteArray logotipo;  // empty: none
        QSize figura;
        QColor canto;
    } casos[] = {
        {"a company with a logo", png, QSize(96, 32), QColor(Qt::red)},
        {"a company without one", {}, QSize(0, 0), QColor(Qt::white)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oQue);
        // Both passes rewrite the same column, so the second one has to clear the logo that the
        // first one left.
        db.AdminExec(c.logotipo.isEmpty() ? QByteArray("UPDATE praxo_fis.empresa SET logotipo = NULL")
                                          : "UPDATE praxo_fis.empresa SET logotipo = " + test::LogoLiteral(c.logotipo));
        // The start value matches neither case: if the runner were never called, the size check
        // would fail instead of passing by accident. The invalid colour below does the same for
        // the corner.
        QSize figura(-2, -2);
        QColor canto;
        QStringList textos;
        int paginas = 0;
        SetModalRunner([&](QDialog& d) {
            auto& viewer = static_cast<TF_Preview&>(d);
            paginas = viewer.PageCount();
            const auto* report = static_cast<const LogRemessaPagforReport*>(viewer.Report());
            QImage pagina(report->TamanhoPagina(), QImage::Format_RGB32);
            // A new QImage has undefined pixels. The white fill is what the case without a logo
            // finds at the corner.
            pagina.fill(Qt::white);
            QPainter painter(&pagina);
            report->PintaPagina(painter, 1);
            painter.end();
            figura = report->QRImage1.Picture.size();
            // With the logo, this point falls inside the 96 by 32 red picture at the left of the
            // title; without it, the page's white shows through.
            canto = pagina.pixel(10, 10);
            textos = report->Textos(1);
            return 0;
        });
        // The viewer and its report are made inside this call, so everything checked below is
        // copied out by the runner.
        MostraLogRemessaPagfor(session, cabecalho(),
                               {{620101, QStringLiteral("7101"), 6001, QStringLiteral("PAPELARIA"),
                                 QStringLiteral("Título já está liquidado!")}});
        SetModalRunner({});
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(figura, c.figura);
        EXPECT_EQ(canto, c.canto);
        EXPECT_EQ(textos.value(0), QStringLiteral("Inconsistências Arquivo Remessa Pag-For"));
        EXPECT_TRUE(textos.contains(QStringLiteral("Empresa: PRAXO DEMONSTRAÇÃO LTDA")));
    }
}

} // namespace
