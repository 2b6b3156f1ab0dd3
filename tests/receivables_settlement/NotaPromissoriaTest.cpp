// The promissory note's PDF: its own paper size, the month name, the amount in figures and in
// words, the " *" filling, the issuer; the speller's amounts; the wrapping over two lines.
#include "Fixture.h"

#include "receivables/settlement/NotaPromissoria.h"
#include "platform/Errors.h"
#include "routines/text/TExtenso.h"

#include <QDir>
#include <QFile>

#include <QFont>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

// Waits up to 20 seconds for the program and returns its standard output read as UTF-8. A timeout
// or a nonzero exit code gives an empty string, so the text checks of the caller fail.
QString Executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Extenso, AmountsOfTheNote) {
    const struct {
        // In centavos: 250 is two reais and fifty centavos, and 100000000 is one million reais,
        // the case where Portuguese puts "de" before the currency.
        Centavos valor;
        const char* texto;
    } casos[] = {
        {100, "um real"},
        {250, "dois reais e cinquenta centavos"},
        {100000000, "um milhão de reais"},
    };
    for (const auto& c : casos) {
        TExtenso e;
        e.SetValorCentavos(c.valor);
        EXPECT_EQ(e.Texto(), QString::fromUtf8(c.texto));
    }
    // Day and year are spelled out, while the month keeps its name.
    EXPECT_EQ(FraseVencimento(QDate(2026, 3, 5)),
              QStringLiteral("cinco dia(s) do mês de Março do ano de dois mil e vinte e seis"));
}

TEST(DuasLinhas, ShortSentenceFillsBothLinesWithAsterisks) {
    // Font metrics need a running Qt application, and this plain TEST has no fixture to start one.
    test::EnsureQtApplication();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    // The width is in the pixels that QFontMetrics gives for this same font, so the checks below
    // must measure with f too.
    const auto [um, dois] = DuasLinhas(QStringLiteral("um real"), f, 300);
    EXPECT_TRUE(um.startsWith(QStringLiteral("um real * *")));
    EXPECT_TRUE(dois.startsWith(QStringLiteral("* *")));
    // Each line holds at least as much as its width: the painter cuts the rest.
    const QFontMetrics m(f);
    EXPECT_GT(m.horizontalAdvance(um), 300);
    EXPECT_GT(m.horizontalAdvance(dois), 300);
    // A long sentence breaks at a word boundary.
    const auto [a, b] = DuasLinhas(QStringLiteral("novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e "
                                                  "nove centavos"),
                                   f, 200);
    // The first line opens with the sentence and not with filling, and the space at the break is
    // not carried over to the second.
    EXPECT_FALSE(a.startsWith(QStringLiteral("* ")));
    EXPECT_FALSE(b.startsWith(QStringLiteral(" ")));
}

class NotaPromissoriaTest : public test::LiquidacaoBase {};

TEST_F(NotaPromissoriaTest, PdfOfANote) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // These values give the texts sought below: 1234.56 becomes "R$1.234,56" and its words, and
    // 2026-03-05 becomes "05 de Março de 2026".
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET valor = 1234.56, data_vencimento = DATE '2026-03-05' "
                                   "WHERE sequencial_titulo_receber = 101"));
    session.Execute(QStringLiteral("UPDATE praxo_fin.cliente SET inscricao_estadual = '445566' WHERE codigo_cliente = 1"));
    // Key 999 adds no note and raises no error, so two keys give one note.
    const auto notas = CarregaNotas(session, {101, 999});
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_TRUE(notas[0].titulos.empty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    ASSERT_TRUE(NotaPromissoria(notas).ExportaPdf(pdf));
    const QString info = Executa(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("595.6 x 390 pts")) || info.contains(QStringLiteral("595.6 x 390.0 pts")))
        << qPrintable(info);
    // The "-" sends the text to standard output, where Executa reads it; -layout keeps the words
    // placed as on the page.
    const QString texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The amount in words is sought in pieces, since it may be broken over two lines.
    for (const char* esperado : {"NOTA PROMISSÓRIA", "Vencimento 05 de Março de 2026", "R$1.234,56", "reais", "centavos",
                                 "mil duzentos e trinta e quatro", "cinco dia(s) do mês de Março", " * *", "CLIENTE UM LTDA",
                                 "RG: 445566", "MATRIZ LTDA", "SÃO PAULO/SP", "Nota Promissória referente ao(s) Título(s) :"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(texto);
}

// The note is written aside and moved into place: a link at the path is refused, naming the
// path, and the file it points to is left as it was; a folder that does not exist is named
// with its reason; nothing stays beside the path.
TEST_F(NotaPromissoriaTest, PdfIsWrittenAsideAndAFailureSaysWhy) {
    const auto notas = CarregaNotas(session, {101});
    ASSERT_EQ(notas.size(), 1u);
    QTemporaryDir dir;
    const QString vitima = dir.filePath(QStringLiteral("vitima"));
    {
        // The inner scope closes the file, which flushes its text before the export tries the
        // link.
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vitima\n");
    }
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(vitima, link));
    struct Case {
        QString path;
        const char* reason;
    };
    for (const Case& c : {Case{link, "link simbólico"}, Case{dir.filePath(QStringLiteral("falta/nota.pdf")), "No such file"}}) {
        try {
            NotaPromissoria(notas).ExportaPdf(c.path);
            // Reached only when ExportaPdf returns instead of throwing, whatever value it returns.
            ADD_FAILURE() << "written: " << qPrintable(c.path);
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.path)) << qPrintable(e.message());
            // The system's reason follows the locale, so a Portuguese one such as "Arquivo ou
            // diretório inexistente" passes too.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason)) || e.message().contains(QStringLiteral("diretório")))
                << qPrintable(e.message());
        }
    }
    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vitima\n"));

    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    ASSERT_TRUE(NotaPromissoria(notas).ExportaPdf(pdf));
    // Masks out all but the read bits of group and others, which must both be off: mode 0600
    // passes, 0644 does not.
    EXPECT_EQ(QFile::permissions(pdf) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // QDir::Hidden is needed because the names sought start with a dot; without it the list would
    // be empty even with a leftover there. It runs last, so it covers both the refused link and
    // the successful export.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*parte*")}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
