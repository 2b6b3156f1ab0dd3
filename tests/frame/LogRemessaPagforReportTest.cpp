// The inconsistency report of a refused payment file as the report viewer shows it: the
// payment's header, one line per problem naming the title and supplier, long observations
// wrapped under their column, and as many pages as the problems need.
#include "frame/tolvane/LogRemessaPagforReport.h"

#include "forms/base/TF_Preview.h"
#include "forms/base/ModalPresenter.h"
#include "support/QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace praxo;

namespace {

pagamento::LogReportHeader cabecalho() {
    return {QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA"), QStringLiteral("21/12/2026"), QStringLiteral("6201"),
            QStringLiteral("18/12/2026 10:20:30")};
}

TEST(LogRemessaPagforReport, NamesThePaymentAndEveryProblemsTitle) {
    test::EnsureQtApplication();
    const LogRemessaPagforReport report(
        cabecalho(), {{620101, QStringLiteral("7101"), 6001, QStringLiteral("PAPELARIA CONCEIÇÃO LTDA"),
                       QStringLiteral("Dados bancários do favorecido não preenchidos (conta corrente)!")}});
    const QStringList t = report.Textos(1);
    EXPECT_EQ(report.Paginas(), 1);
    EXPECT_EQ(t.value(0), QStringLiteral("Inconsistências Arquivo Remessa Pag-For"));
    EXPECT_TRUE(t.contains(QStringLiteral("Empresa: PRAXO DEMONSTRAÇÃO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data Pagamento: 21/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Número Pagamento: 6201")));
    // The problem's line names the title and supplier; its observation may wrap under its column.
    const int linha = t.indexOf(QRegularExpression(QStringLiteral("^620101 \\| 7101 \\| 6001 - PAPELARIA CONCEIÇÃO LTDA \\| .*")));
    ASSERT_GE(linha, 0) << qPrintable(t.join(QLatin1Char('\n')));
    QStringList observacao;
    for (int i = linha; i < t.size() && (i == linha || t[i].startsWith(QStringLiteral(" |  |  | "))); ++i)
        observacao << t[i].section(QStringLiteral(" | "), 3);
    EXPECT_EQ(observacao.join(QLatin1Char(' ')), QStringLiteral("Dados bancários do favorecido não preenchidos (conta corrente)!"));
    EXPECT_EQ(t.value(t.size() - 1), QStringLiteral("Página 1 de 1"));
}

TEST(LogRemessaPagforReport, LongObservationsWrapAndManyProblemsTakeMorePages) {
    test::EnsureQtApplication();
    std::vector<pagamento::LogRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.push_back({double(i + 1), QString::number(i + 1), 6001, QString(), QStringLiteral("Título já está liquidado!")});
    rows.push_back({999, QStringLiteral("999"), 6001, QString(), QString(40, u'x') + u' ' + QString(40, u'y') + u' ' +
                                                                     QString(40, u'z') + QStringLiteral("\nsegunda linha")});
    const LogRemessaPagforReport report(cabecalho(), rows);
    EXPECT_GT(report.Paginas(), 1);
    const QStringList ultima = report.Textos(report.Paginas());
    EXPECT_TRUE(ultima.filter(QStringLiteral("999 | 999")).size() == 1);
    EXPECT_EQ(ultima.filter(QStringLiteral("segunda linha")), QStringList{QStringLiteral(" |  |  | segunda linha")});
    // The viewer shows it page by page.
    int paginas = 0;
    SetModalRunner([&](QDialog& d) {
        paginas = static_cast<TF_Preview&>(d).PageCount();
        return 0;
    });
    TF_Preview viewer;
    viewer.Execute(report);
    SetModalRunner({});
    EXPECT_EQ(paginas, report.Paginas());
}

} // namespace
