// praxo-host boleto --pdf drawn on several cores: the merged file holds the same pages, in
// title order, as a one-core run; a title that fails leaves no file behind.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

// One title as JSON, made distinct by n: n = 2 gives NossoNumero 12345872, value 102.56 and
// document NF2. Each arg fills the lowest marker left, so the calls must stay in the order %1 to
// %4. In "%2.56" the ".56" is plain text after the marker.
QByteArray title(const char* banco, int n) {
    return QStringLiteral(R"({"NossoNumero": "%1", "Carteira": "09", "DataVencimento": "10/05/2024",
      "ValorDocumento": "%2.56", "NumeroDocumento": "NF%3", "Sacado": {"Nome": "José da Conceição"},
      "Cedente": {"Nome": "Comércio de Peças Ávila Ltda", "CodigoCedente": "1234567", "CodigoConvenio": "1234567",
      "ContaBancaria": {"Banco": {"Codigo": "%4"}, "CodigoAgencia": "1234", "NumeroConta": "1234567"}}})")
        .arg(12345678 + 97 * n)
        .arg(100 + n)
        .arg(n)
        .arg(QLatin1String(banco))
        .toUtf8();
}

// The position serves as n, so a bank that appears twice still gets two different titles.
QByteArray list(const std::vector<const char*>& bancos) {
    QByteArray out = "[";
    for (std::size_t i = 0; i < bancos.size(); ++i) out += (i ? "," : "") + title(bancos[i], int(i));
    return out + "]";
}

// The offscreen platform lets Qt draw without a display, as on a build server.
QProcessEnvironment environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

bool hasTool(const char* tool) { return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(); }

// Returns only the standard output, which is empty when the program cannot start, so callers judge
// a run by what it printed.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}

} // namespace

TEST(HostBoletoPdf, VariosNucleosDaoAsMesmasPaginasNaOrdemDosTitulos) {
    PRAXO_REQUIRE_HOST_BINARY();
    // The order is not sorted and 341 stands at both ends, so pages merged by bank or in the order
    // they were finished would not match.
    const std::vector<const char*> bancos{"341", "104", "237", "021", "001", "748", "341"};
    QTemporaryDir dir;
    const QString um = dir.filePath("um.pdf"), quatro = dir.filePath("quatro.pdf");
    const HostRun serial = RunHost({"boleto", "-", "--pdf", um}, environment(), list(bancos));
    ASSERT_EQ(serial.exitCode, 0) << serial.err.toStdString();
    const HostRun paralelo = RunHost({"boleto", "-", "--pdf", quatro, "--jobs", "4"}, environment(), list(bancos));
    ASSERT_EQ(paralelo.exitCode, 0) << paralelo.err.toStdString();
    // Seven titles, one page each.
    EXPECT_TRUE(paralelo.err.contains(QStringLiteral("(7 página(s))"))) << paralelo.err.toStdString();
    // Only the parts' own files go; nothing is left beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"quatro.pdf", "um.pdf"}));

    // The checks above need no outside tools and have already run; only reading the pages back is
    // skipped.
    if (!hasTool("pdftotext") || !hasTool("pdftoppm") || !hasTool("zbarimg"))
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed to read the pages back";
    const QByteArray textoUm = run("pdftotext", {um, "-"}), textoQuatro = run("pdftotext", {quatro, "-"});
    // pdftotext ends each page with a form feed, so equal output means the same page breaks and
    // order as well as the same words.
    EXPECT_EQ(textoQuatro, textoUm);
    EXPECT_TRUE(QString::fromUtf8(textoQuatro).contains(QStringLiteral("JOSÉ DA CONCEIÇÃO")));
    // The barcodes, page by page, are those of the titles in the list's order.
    run("pdftoppm", {"-r", "150", "-png", quatro, dir.filePath("p")});
    QStringList pages;
    // With seven pages the numbers in the file names have one digit, so sorting by name gives page
    // order.
    for (const QString& name : QDir(dir.path()).entryList({"p*.png"}, QDir::Files, QDir::Name))
        pages << dir.filePath(name);
    ASSERT_EQ(pages.size(), 7);
    QStringList lidos;
    for (const QString& page : pages) lidos << QString::fromLatin1(run("zbarimg", {"--raw", "-q", page})).trimmed();
    QStringList bancosLidos;
    // The first three digits of a boleto's barcode are the bank's code, enough to tell which title
    // a page belongs to.
    for (const QString& codigo : lidos) bancosLidos << codigo.left(3);
    EXPECT_EQ(bancosLidos, (QStringList{"341", "104", "237", "021", "001", "748", "341"}));
}

TEST(HostBoletoPdf, TituloComErroNaoGravaOArquivoDasPartes) {
    PRAXO_REQUIRE_HOST_BINARY();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lote.pdf");
    // The unknown bank 999 is in the middle, with good titles before and after it that are shared
    // among three jobs.
    const HostRun r = RunHost({"boleto", "-", "--pdf", pdf, "--jobs", "3"}, environment(),
                              list({"341", "104", "999", "237", "001"}));
    EXPECT_EQ(r.exitCode, 1);
    // Titles are counted from 1 across the whole list, not within the part a job draws, so the
    // third one is named as 3.
    EXPECT_TRUE(r.err.contains(QStringLiteral("título 3: O banco 999 não está disponível")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("lote.pdf não foi gravado"))) << r.err.toStdString();
    // One bad title is enough to withhold the whole file, even though the other four could be
    // drawn.
    EXPECT_FALSE(QFile::exists(pdf));
}
