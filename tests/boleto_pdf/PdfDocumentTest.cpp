// The PDF as written by the engine itself: the fixed part of a layout stored once per
// document, the font embedded as a subset, texts measured as the painter measures them
// on paper, and a batch cut into parts for several cores.
#include "BoletoFixtures.h"

#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/BoletoPdfLote.h"
#include "boleto/engine/layouts/LayoutChoice.h"
#include "boleto/engine/pdf/PdfCanvas.h"
#include "boleto/engine/pdf/PdfObjectWriter.h"

#include "platform/Errors.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace praxo::boleto;
using namespace praxo::boleto::test;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The object dictionaries are written uncompressed: forms can be counted in the bytes.
qsizetype formsIn(const QByteArray& pdf) { return pdf.count("/Subtype/Form"); }

// The embedded font files (each stream whose dictionary gives the file's own length), in
// the order written.
QList<QByteArray> fontFilesIn(const QByteArray& pdf) {
    QList<QByteArray> files;
    static const QRegularExpression stream(QStringLiteral("/Length1 \\d+/Filter/FlateDecode/Length (\\d+)>>\nstream\n"));
    for (auto it = stream.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        files << pdf.mid(m.capturedEnd(), m.captured(1).toLongLong());
    }
    return files;
}

void writeBatch(const QString& path, const QStringList& bancos) {
    BoletoPdfWriter writer(path);
    for (const QString& banco : bancos) {
        TbqTitulo titulo = TituloExemplo(banco);
        writer.Adicionar(*PrepararRelatorio(titulo));
    }
    writer.Concluir();
}

} // namespace

// The payer's receipt and the compensation form of a layout are stored once and called by
// every page; a second layout adds its own two, and a third boleto of a known layout none.
TEST(PdfDocumento, ParteFixaUmaVezPorLayoutNoDocumento) {
    QTemporaryDir dir;
    const QString um = dir.filePath("um.pdf"), seis = dir.filePath("seis.pdf"), misto = dir.filePath("misto.pdf");
    writeBatch(um, {"341"});
    writeBatch(seis, {"341", "237", "001", "341", "748", "033"});  // all on the general layout
    writeBatch(misto, {"341", "104", "237", "104"});  // the general layout and Caixa's
    EXPECT_EQ(formsIn(bytesOf(um)), 2);
    EXPECT_EQ(formsIn(bytesOf(seis)), 2);
    EXPECT_EQ(formsIn(bytesOf(misto)), 4);
    // Five more boletos of the same layout cost far less than the first one did.
    EXPECT_LT(bytesOf(seis).size(), 3 * bytesOf(um).size());

    if (!HasTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed (Debian package poppler-utils)";
    const QString texto = QString::fromUtf8(RunTool("pdftotext", {misto, "-"}).output);
    // Fixed captions and filled values both come out, accents included, in both parts of
    // every page.
    EXPECT_EQ(texto.count(QStringLiteral("Local de Pagamento")), 8);
    EXPECT_EQ(texto.count(QStringLiteral("José da Conceição"), Qt::CaseInsensitive), 8);
    qsizetype from = 0;
    for (const char* banco : {"341", "104", "237", "104"}) {
        const QString linha = TituloExemplo(banco).CodigoBarra().LinhaDigitavel();
        const qsizetype at = texto.indexOf(linha, from);
        EXPECT_GE(at, from) << banco;
        from = std::max(from, at);
    }
}

// Only the glyphs the document shows are embedded, so a one-page boleto stays small
// whatever the size of the system's font file.
TEST(PdfDocumento, FonteEmbutidaSoComOsGlifosUsados) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("boleto.pdf");
    writeBatch(pdf, {"341"});
    EXPECT_LT(bytesOf(pdf).size(), 120 * 1024);
    if (!HasTool("pdffonts")) GTEST_SKIP() << "pdffonts not installed (Debian package poppler-utils)";
    const QStringList linhas = QString::fromUtf8(RunTool("pdffonts", {pdf}).output).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << linhas.join(u'\n').toStdString();  // header, rule, regular, bold
    for (const QString& fonte : linhas.mid(2)) {
        EXPECT_TRUE(fonte.startsWith(QStringLiteral("PRXAA"))) << fonte.toStdString();
        EXPECT_TRUE(fonte.contains(QStringLiteral("CID TrueType"))) << fonte.toStdString();
        EXPECT_TRUE(fonte.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << fonte.toStdString();
    }
}

// A font's file made ahead, from the glyphs other drawers reported, is the file written at
// the end when no other glyph came after; a glyph first used after it was made (past the
// first 256 characters too) still gets into the file written.
TEST(PdfDocumento, FonteFeitaAdiantadaSegueOsGlifosUsadosNoFim) {
    const auto escrita = [](pdf::PdfFont& fonte) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        pdf::PdfObjectWriter out(buffer);
        const int numero = out.Reserve();
        fonte.Write(out, numero, "PRXAAA");
        EXPECT_TRUE(out.Finish(numero, numero));
        return buffer.data();
    };
    pdf::PdfFont referencia(false);
    referencia.Width(u"Boleto de Peças Ávila");
    referencia.Width(u"Obras € Reformas");
    const QByteArray esperada = escrita(referencia);
    ASSERT_EQ(fontFilesIn(esperada).size(), 1);

    struct Caso {
        const char* nome;
        bool tardioPrevisto;  // the late glyphs reported before the file is made again
    };
    for (const Caso c : {Caso{"glifo depois do arquivo feito", false}, Caso{"todos previstos", true}}) {
        pdf::PdfFont documento(false);
        pdf::PdfFont outra = pdf::PdfFont::SameFace(documento);
        outra.Width(u"Boleto de Peças Ávila");
        EXPECT_TRUE(documento.Foresee(outra.TakeNewGlyphs())) << c.nome;
        documento.PrepareFile();
        outra.Width(u"Boleto de Peças Ávila");
        EXPECT_TRUE(outra.TakeNewGlyphs().empty()) << c.nome;  // each glyph told once
        outra.Width(u"Obras € Reformas");
        if (c.tardioPrevisto) {
            EXPECT_TRUE(documento.Foresee(outra.TakeNewGlyphs())) << c.nome;
            documento.PrepareFile();
        }
        documento.UseGlyphsOf(outra);
        EXPECT_EQ(escrita(documento), esperada) << c.nome;
    }
}

// Widths and line heights on the canvas are the painter's at the 600 dpi the boleto has
// always been drawn at: boxes, alignment and the shrinking of long texts stay where they were.
TEST(PdfDocumento, MedidasDoTextoSaoAsDoPintor) {
    struct Caso {
        const char* texto;
        double pontos;
        bool negrito;
    };
    const Caso casos[] = {
        {"Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)", 6, false},
        {"COMÉRCIO DE PEÇAS ÁVILA LTDA", 8, false},
        {"34191.09123 34567.871234 51234.567890 1 97370000123456", 12, false},
        {"Banco Itaú S.A.", 10, true},
        {"AVAWAY To Ty Yo", 7, false},  // kerned pairs
        {"R$ 1.234,56", 7.3, true},     // a size shrunk to fit its box
    };
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(600);
    pdf::PdfFont regular(false), bold(true);
    pdf::PdfCanvas canvas(regular, bold);
    constexpr double DevicePerReportPixel = 600.0 / 96.0;
    for (const Caso& c : casos) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPointSizeF(c.pontos);
        font.setBold(c.negrito);
        const QFontMetricsF metrics(font, &device);
        const QString texto = QString::fromUtf8(c.texto);
        const double pintor = metrics.horizontalAdvance(texto) / DevicePerReportPixel;
        EXPECT_NEAR(canvas.TextWidth(texto, c.pontos, c.negrito), pintor, pintor * 0.002) << c.texto;
        EXPECT_NEAR(canvas.LineHeight(c.pontos, c.negrito), metrics.height() / DevicePerReportPixel, 0.05) << c.texto;
    }
}

// A batch drawn on several threads is one file with the titles' pages in title order, each
// fixed part once and every glyph any thread used in its fonts (characters past the first
// 256 too, which a thread's drawer looks up on its own); a title that fails is reported by
// its index and no file is written.
TEST(PdfDocumento, LoteEmVariasTarefasNaOrdemDosTitulos) {
    QStringList bancos;
    for (int i = 0; i < 5; ++i) bancos << QStringList{"341", "104", "237", "021", "001", "748", "756"};
    const QString pagadorComAspas = QStringLiteral("Construtora “Ávila” – Obras € Reformas");
    const auto relatorio = [&](int i) -> std::unique_ptr<BoletoReport> {
        TbqTitulo titulo = TituloExemplo(bancos[i]);
        titulo.NossoNumero = QString::number(1000 + i);
        if (i == 30) titulo.Sacado.Nome = pagadorComAspas;
        return PrepararRelatorio(titulo);
    };
    QTemporaryDir dir;
    const QString serial = dir.filePath("serial.pdf"), paralelo = dir.filePath("paralelo.pdf");
    const ResultadoDoLote um = GerarLotePdf(int(bancos.size()), relatorio, serial, 1);
    QList<int> progresso;
    const ResultadoDoLote varios =
        GerarLotePdf(int(bancos.size()), relatorio, paralelo, 4, [&](int feitos) { progresso << feitos; });
    EXPECT_TRUE(um.falhas.empty());
    EXPECT_TRUE(varios.falhas.empty());
    EXPECT_EQ(um.paginas, 35);
    EXPECT_EQ(varios.paginas, 35);
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_EQ(progresso.last(), 35);
    const QByteArray a = bytesOf(serial), b = bytesOf(paralelo);
    EXPECT_EQ(formsIn(a), formsIn(b));
    // The fonts' files, made while the threads still drew, hold the late title's glyphs too.
    EXPECT_EQ(fontFilesIn(a).size(), 2);
    EXPECT_EQ(fontFilesIn(a), fontFilesIn(b));
    if (HasTool("pdftotext")) {
        const QByteArray texto = RunTool("pdftotext", {paralelo, "-"}).output;
        EXPECT_EQ(RunTool("pdftotext", {serial, "-"}).output, texto);
        EXPECT_TRUE(QString::fromUtf8(texto).contains(pagadorComAspas.toUpper())) << texto.toStdString();
    }

    const QString falho = dir.filePath("falho.pdf");
    const auto comErro = [&](int i) -> std::unique_ptr<BoletoReport> {
        TbqTitulo titulo = TituloExemplo(i == 20 ? QStringLiteral("999") : bancos[i]);
        titulo.NossoNumero = QString::number(1000 + i);
        return PrepararRelatorio(titulo);
    };
    const ResultadoDoLote erro = GerarLotePdf(int(bancos.size()), comErro, falho, 4);
    ASSERT_EQ(erro.falhas.size(), 1u);
    EXPECT_EQ(erro.falhas[0].indice, 20);
    EXPECT_EQ(erro.falhas[0].mensagem, QStringLiteral("O banco 999 não está disponível"));
    EXPECT_FALSE(QFile::exists(falho));
}
