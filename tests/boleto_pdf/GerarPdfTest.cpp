// The title's output operations: the PDF file and its name, the instruction lines handed
// back, preview and print through the output service, the images of the page.
#include "BoletoFixtures.h"

#include "boleto/engine/layouts/BoletoOperacoes.h"
#include "boleto/engine/layouts/BoletoOutput.h"
#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/LayoutChoice.h"

#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/HostPaths.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace praxo::boleto::test;

namespace {

// A private temporary folder, a pinned clock and a recording output service.
class Output : public ::testing::Test {
protected:
    // Everything replaced here is global to the process: the environment variable, the clock and
    // the output service. The clock reads the member now on each call, so a test moves time by
    // assigning to it.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        praxo::SetLocalClock([this] { return now; });
        output = std::make_shared<RecordingBoletoOutput>();
        SetSaidaBoleto(output);
    }
    // The clock's lambda holds this fixture's address, so it must be removed before the fixture
    // goes away. TMPDIR is unset rather than set to empty when it had no value before.
    void TearDown() override {
        SetSaidaBoleto(nullptr);
        praxo::SetLocalClock({});
        if (oldTmp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", oldTmp);
    }
    // The run's own private folder inside the test's temporary folder.
    QStringList files() const { return QDir(praxo::TemporaryDir()).entryList(QDir::Files); }

    QTemporaryDir temp;
    QByteArray oldTmp;
    QDateTime now{QDate(2026, 12, 16), QTime(8, 42, 11)};
    std::shared_ptr<RecordingBoletoOutput> output;
};

TEST_F(Output, NomeDoArquivo) {
    TbqTitulo t = TituloExemplo("341");
    t.NossoNumero = "123";
    t.NumeroDocumento = "NF10";
    // The name is Tit, the bank number 123, the document NF10, the date 16122026 and the time
    // 084211. At exact midnight the time part drops out, while one second later it is back as
    // 000001.
    EXPECT_EQ(MontarNomeArquivoPDF(t, now), "Tit123NF1016122026084211.pdf");
    EXPECT_EQ(MontarNomeArquivoPDF(t, QDateTime(QDate(2026, 12, 16), QTime(0, 0))), "Tit123NF1016122026.pdf");
    EXPECT_EQ(MontarNomeArquivoPDF(t, QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1))),
              "Tit123NF1016122026000001.pdf");
    // A document number can never name another folder.
    t.NumeroDocumento = "../10/1";
    // Slashes become underscores and the dots stay: "../10/1" turns into ".._10_1", which is a
    // plain file name.
    EXPECT_EQ(MontarNomeArquivoPDF(t, now), "Tit123.._10_116122026084211.pdf");
}

TEST_F(Output, GerarPDFGravaOArquivoEDevolveAsInstrucoes) {
    TbqTitulo t = TituloExemplo("341");
    t.NossoNumero = "123";
    // This flag and the 41 cents of daily interest produce the first instruction line expected
    // below. It comes before the title's own instruction.
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorMoraJuros = Currency::FromCents(41);
    QStringList mensagem{"linha antiga"};
    const QString path = GerarPDF(t, "X", "M", mensagem);
    EXPECT_EQ(path, QDir(praxo::TemporaryDir()).filePath("Tit123NF1016122026084211.pdf"));
    EXPECT_TRUE(path.startsWith(temp.path() + QStringLiteral("/praxo-")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // The caller's list is replaced, not extended: "linha antiga" is gone.
    EXPECT_EQ(mensagem, (QStringList{"Cobrar juros de R$ 0,41 por dia de atraso", "Não receber após 30 dias do vencimento"}));
    // Operation X is neither preview nor print, so the file is written but the output service
    // receives nothing.
    EXPECT_TRUE(output->pedidos.empty());
    EXPECT_EQ(files(), QStringList{"Tit123NF1016122026084211.pdf"});
}

TEST_F(Output, OperacaoEOrigemDaGeracao) {
    // Two names mention PDF, and the cases with origin M expect the one listed first.
    output->impressoras = {"HP LaserJet 1020", "Microsoft Print to pdf", "Outro PDF"};
    // A null acao means that no request may reach the output service. The lower-case "i" is such a
    // case: operations are matched with their case.
    struct Case { const char* operacao; const char* origem; const char* acao; const char* impressora; };
    const Case cases[] = {
        {"I", "M", "imprimir", "Microsoft Print to pdf"},
        {"Imprimir", "A", "imprimir", ""},
        {"V", "M", "visualizar", "Microsoft Print to pdf"},
        {"V", "A", "visualizar", ""},
        {"", "M", nullptr, nullptr},
        {"X", "A", nullptr, nullptr},
        {"i", "M", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operacao) + "/" + c.origem);
        output->pedidos.clear();
        // The file name carries the time, so moving the clock one second gives each case a file of
        // its own. Otherwise an earlier file could satisfy the exists check.
        now = now.addSecs(1);
        TbqTitulo t = TituloExemplo("237");
        QStringList mensagem;
        const QString path = GerarPDF(t, c.operacao, c.origem, mensagem);
        EXPECT_TRUE(QFile::exists(path));
        if (!c.acao) {
            EXPECT_TRUE(output->pedidos.empty());
            continue;
        }
        ASSERT_EQ(output->pedidos.size(), 1u);
        EXPECT_EQ(output->pedidos[0].acao, c.acao);
        EXPECT_EQ(output->pedidos[0].impressora, c.impressora);
        EXPECT_EQ(output->pedidos[0].linhaDigitavel, t.CodigoBarra().LinhaDigitavel());
    }
    // Without a PDF printer the report keeps its own.
    output->impressoras = {"HP LaserJet 1020"};
    output->pedidos.clear();
    TbqTitulo t = TituloExemplo("237");
    QStringList mensagem;
    GerarPDF(t, "I", "M", mensagem);
    EXPECT_EQ(output->pedidos.at(0).impressora, "");
}

TEST_F(Output, NossoNumeroZeroNaoGravaArquivo) {
    // An empty number and "0" are refused alike, with the value quoted in the message. The refusal
    // comes before any effect: instructions untouched, no file, no request.
    for (const char* numero : {"", "0"}) {
        TbqTitulo t = TituloExemplo("104");
        t.NossoNumero = QLatin1String(numero);
        QStringList mensagem{"intocada"};
        try {
            GerarPDF(t, "V", "M", mensagem);
            ADD_FAILURE();
        } catch (const praxo::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(numero));
        }
        EXPECT_EQ(mensagem, QStringList{"intocada"});
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(output->pedidos.empty());
    }
}

TEST_F(Output, VisualizarEImprimirEscolhemOLayout) {
    TbqTitulo caixa = TituloExemplo("104");
    Visualizar(caixa);
    TbqTitulo hsbc = TituloExemplo("399", 0);
    Imprimir(hsbc);
    ASSERT_EQ(output->pedidos.size(), 2u);
    EXPECT_EQ(output->pedidos[0].acao, "visualizar");
    // The two captions differ in spacing and dashes because each bank's layout brings its own,
    // which shows which layout was chosen.
    EXPECT_EQ(output->pedidos[0].titulo, " Cobrança - NF10  Caixa Econ. Federal - Sacado: José da Conceição");
    EXPECT_EQ(output->pedidos[1].acao, "imprimir");
    EXPECT_EQ(output->pedidos[1].titulo, "Cobrança - NF10 - HSBC - Sacado: José da Conceição");
    EXPECT_EQ(output->pedidos[1].paginas, 1);
    TbqTitulo zero = TituloExemplo("341");
    zero.NossoNumero = "0";
    EXPECT_THROW(Imprimir(zero), praxo::Error);
    // Still two: the title with number zero was refused before it reached the service.
    EXPECT_EQ(output->pedidos.size(), 2u);
}

// The engine's own service writes a PDF and hands it to the shell.
TEST_F(Output, SaidaPadraoEntregaOPdfAoShell) {
    // Removing the recording service brings back the engine's default one, which is under test
    // here.
    SetSaidaBoleto(nullptr);
    auto shell = std::make_shared<praxo::RecordingShell>();
    praxo::SetShellBackend(shell);
    TbqTitulo t = TituloExemplo("748");
    Visualizar(t);
    Imprimir(t);
    // Put back before the assertions, because a failing ASSERT leaves the test at once and the
    // recorder would stay installed. The local pointer keeps the requests readable.
    praxo::SetShellBackend(nullptr);
    ASSERT_EQ(shell->requests.size(), 2u);
    EXPECT_EQ(shell->requests[0].verb, "open");
    EXPECT_EQ(shell->requests[1].verb, "print");
    for (const auto& request : shell->requests) {
        EXPECT_TRUE(request.path.startsWith(temp.path()));
        EXPECT_TRUE(request.path.endsWith(".pdf"));
        EXPECT_TRUE(QFile::exists(request.path));
    }
}

TEST_F(Output, ArquivoQueNaoPodeSerGravado) {
    TbqTitulo t = TituloExemplo("341");
    const auto relatorio = PrepararRelatorio(t);
    // The folders in this path do not exist, so the file cannot be opened, and the error must name
    // the path.
    const QString path = QDir(temp.path()).filePath("sem/pasta/boleto.pdf");
    try {
        SalvarRelatorioPDF(*relatorio, path);
        ADD_FAILURE();
    } catch (const praxo::Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    // An older file of the name stays whole when a batch fails before the end.
    const QString older = QDir(temp.path()).filePath("lote.pdf");
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // The inner scope destroys the writer with one report added but never concluded. The old
        // content must survive that.
        BoletoPdfWriter writer(older);
        writer.Adicionar(*relatorio);
    }  // abandoned without Concluir
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}

TEST_F(Output, ImagensDaPagina) {
    TbqTitulo t = TituloExemplo("104");  // the general layout whatever the bank
    // The image is monochrome, and the payment slip below has the same width of 794 but only 404
    // of height.
    const QImage boleto = ImagemBoleto(t);
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    EXPECT_EQ(boleto.format(), QImage::Format_Mono);
    const QImage ficha = ImagemFichaCompensacao(t);
    EXPECT_EQ(ficha.size(), QSize(794, 404));
    // Both hold ink: the boleto was drawn.
    const auto inked = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelIndex(x, y) != image.pixelIndex(0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(inked(boleto));
    EXPECT_TRUE(inked(ficha));
}

} // namespace
