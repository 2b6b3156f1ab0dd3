// The rendered PDF read back as a person's tools read it: rasterised at 300 dpi and scanned
// by zbar (the bank's reader must get the 44 digits), and its text extracted (the typeable
// line must be there as text).
#include "BoletoFixtures.h"

#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/LayoutChoice.h"
#include "boleto/print/QtBoletoOutput.h"


#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace praxo::boleto::test;

namespace {

bool toolsPresent() { return HasTool("pdftoppm") && HasTool("pdftotext") && HasTool("zbarimg"); }
constexpr const char* MissingTools =
    "pdftoppm, pdftotext or zbarimg not installed (Debian packages poppler-utils and zbar-tools)";

// Every symbol zbar finds on the pages of the PDF, one text per symbol.
QStringList scan(const QString& pdf, const QString& folder) {
    const ToolRun raster = RunTool("pdftoppm", {"-r", "300", "-png", pdf, QDir(folder).filePath("page")});
    EXPECT_EQ(raster.exitCode, 0) << "pdftoppm failed on " << pdf.toStdString();
    QStringList pages;
    for (const QString& name : QDir(folder).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages << QDir(folder).filePath(name);
    EXPECT_FALSE(pages.isEmpty());
    const ToolRun zbar = RunTool("zbarimg", QStringList{"--raw", "-q"} + pages);
    QStringList symbols;
    for (const QString& line : QString::fromUtf8(zbar.output).split(u'\n', Qt::SkipEmptyParts))
        symbols << line.trimmed();
    return symbols;
}

QString text(const QString& pdf) { return QString::fromUtf8(RunTool("pdftotext", {pdf, "-"}).output); }

struct ScanCase {
    const char* nome;
    const char* banco;
    int registrada;
    LayoutBoleto layout;
    bool todasAsPartes;  // delivery receipt and registration form too (two pages)
};

class PdfScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PdfScan, ZbarLeOCodigoDeBarrasEALinhaDigitavelETexto) {
    if (!toolsPresent()) GTEST_SKIP() << MissingTools;
    const ScanCase& c = GetParam();
    TbqTitulo titulo = TituloExemplo(c.banco, c.registrada);
    if (c.todasAsPartes) {
        titulo.ImprimeComprovanteEntrega = aSim;
        titulo.ImprimeFichaRegistro = tSim;
    }
    const TbqCobCodBar codigo = titulo.CodigoBarra();
    auto relatorio = PrepararRelatorio(titulo);
    ASSERT_EQ(relatorio->Layout(), c.layout);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("boleto.pdf");
    SalvarRelatorioPDF(*relatorio, pdf);
    EXPECT_EQ(scan(pdf, dir.path()), QStringList{codigo.Codigo});
    EXPECT_TRUE(text(pdf).contains(codigo.LinhaDigitavel())) << text(pdf).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PdfScan,
    ::testing::Values(ScanCase{"Geral341", "341", 1, LayoutBoleto::Geral, false},
                      ScanCase{"GeralTodasAsPartes237", "237", 1, LayoutBoleto::Geral, true},
                      ScanCase{"Caixa104", "104", 1, LayoutBoleto::Caixa104, false},
                      ScanCase{"Caixa104TodasAsPartes", "104", 0, LayoutBoleto::Caixa104, true},
                      ScanCase{"Banestes021", "021", 1, LayoutBoleto::Banestes021, false},
                      ScanCase{"HsbcSemRegistro", "399", 0, LayoutBoleto::SemRegistro399, false},
                      ScanCase{"HsbcRegistrado", "399", 1, LayoutBoleto::Geral, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// Many boletos in one file: one boleto from each page, in order, every barcode readable.
TEST(PdfScanLote, UmBoletoPorPaginaNaOrdem) {
    if (!toolsPresent()) GTEST_SKIP() << MissingTools;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lote.pdf");
    QStringList esperados;
    {
        BoletoPdfWriter writer(pdf);
        for (const char* banco : {"001", "104", "021", "748"}) {
            TbqTitulo titulo = TituloExemplo(banco);
            esperados << titulo.CodigoBarra().Codigo;
            writer.Adicionar(*PrepararRelatorio(titulo));
        }
        EXPECT_EQ(writer.Paginas(), 4);
        EXPECT_FALSE(QFile::exists(pdf)) << "the file appears only when it is complete";
        writer.Concluir();
    }
    EXPECT_EQ(scan(pdf, dir.path()), esperados);
}

// The printer path draws the same page: a PDF-format QPrinter scanned like the file.
TEST(PdfScanImpressora, QPrinterDesenhaOCodigoLegivel) {
    if (!toolsPresent()) GTEST_SKIP() << MissingTools;
    TbqTitulo titulo = TituloExemplo("033");
    const QString codigo = titulo.CodigoBarra().Codigo;
    auto relatorio = PrepararRelatorio(titulo);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impressora.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrepararImpressora(printer, *relatorio);
    ImprimirRelatorio(printer, *relatorio);
    EXPECT_EQ(scan(pdf, dir.path()), QStringList{codigo});
}

} // namespace
