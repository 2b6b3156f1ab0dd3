// praxo-host plugboleto as a clerk runs it on the demo's boleto-service account: a PDF the
// service refused is a failed run with no PDF, and the help's example run a second time
// names what is done already instead of doing it again.
#include "HostProcess.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

const QString kRetorno = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/plugboleto/demo-retorno.txt");

class HostPlugBoletoRuns : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        PRAXO_REQUIRE_HOST_BINARY();
        ASSERT_TRUE(dir.isValid());
        demo = std::make_unique<DemoDatabase>();
    }

    QString pdfPath() const { return dir.filePath(QStringLiteral("QUARLENDPlugBoleto.pdf")); }
    int count(const QString& sql) { return demo->Value(sql).toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<DemoDatabase> demo;
};

// Titles the service holds no boleto of: it answers the request with nothing, and the run
// says so and fails; once registered in the same run, the PDF is written and named.
TEST_F(HostPlugBoletoRuns, APdfTheServiceRefusedIsAFailureWithNoPdf) {
    const HostRun recusado = demo->Run({"plugboleto", "pdf", "--titulos", "4201,4202", "--standin", "--saida", dir.path()});
    EXPECT_NE(recusado.exitCode, 0) << recusado.out.toStdString() << recusado.err.toStdString();
    EXPECT_TRUE(recusado.out.contains(QStringLiteral("[erro] Não foi possível solicitar os Boletos"))) << recusado.out.toStdString();
    EXPECT_FALSE(recusado.out.contains(QStringLiteral("PDF:"))) << recusado.out.toStdString();
    EXPECT_TRUE(recusado.err.contains(QStringLiteral("nenhum PDF foi gravado"))) << recusado.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdfPath()));

    const HostRun entregue =
        demo->Run({"plugboleto", "registrar", "pdf", "--titulos", "4201,4202", "--standin", "--saida", dir.path()});
    EXPECT_EQ(entregue.exitCode, 0) << entregue.out.toStdString() << entregue.err.toStdString();
    EXPECT_TRUE(entregue.out.contains(QStringLiteral("PDF: ") + pdfPath())) << entregue.out.toStdString();
    EXPECT_TRUE(FileBytes(pdfPath()).startsWith("%PDF"));
}

// The example of the command's help, run twice: the second run registers nothing, stores no
// second PDF, names each title once as done already, and keeps no second return of the file.
TEST_F(HostPlugBoletoRuns, TheHelpExampleRunAgainNamesEachTitleDoneAlready) {
    const QStringList exemplo{"plugboleto", "registrar", "imprimir", "retorno", "--titulos", "4201,4202",
                              "--conta",    "42001",     "--arquivo", kRetorno,  "--standin"};
    const HostRun primeira = demo->Run(exemplo);
    ASSERT_EQ(primeira.exitCode, 0) << primeira.out.toStdString() << primeira.err.toStdString();
    const QString pdfs = QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto"
                                        " WHERE sequencial_titulo_receber IN (4201, 4202) AND boleto_impresso IS NOT NULL");
    const QString retornos = QStringLiteral("SELECT count(*) FROM praxo_fin.retorno WHERE sequencial_conta_corrente = 4200");
    ASSERT_EQ(count(pdfs), 2);
    const int retornosAntes = count(retornos);
    const QString idIntegracao =
        demo->Value(QStringLiteral("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 4201"));

    const HostRun segunda = demo->Run(exemplo);
    const std::string relato = segunda.out.toStdString() + segunda.err.toStdString();
    EXPECT_FALSE(segunda.out.contains(QStringLiteral("foi incluído"))) << relato;
    EXPECT_TRUE(segunda.out.contains(QStringLiteral("título 4201: já registrado no serviço de boletos (id %1)").arg(idIntegracao)))
        << relato;
    EXPECT_TRUE(segunda.out.contains(QStringLiteral("título 4202: já registrado"))) << relato;
    for (const char* titulo : {"4201", "4202"}) {
        const QRegularExpression linha(QStringLiteral("^título %1: ").arg(QLatin1String(titulo)),
                                       QRegularExpression::MultilineOption);
        // One line under registrar and one under imprimir.
        int linhas = 0;
        for (auto it = linha.globalMatch(segunda.out); it.hasNext(); it.next())
            ++linhas;
        EXPECT_EQ(linhas, 2) << titulo << relato;
    }
    EXPECT_TRUE(segunda.out.contains(QStringLiteral(", já impresso antes"))) << relato;
    EXPECT_EQ(count(pdfs), 2) << relato;
    EXPECT_EQ(segunda.exitCode, 1) << relato;
    EXPECT_TRUE(segunda.err.contains(QStringLiteral("O arquivo demo-retorno.txt já foi lido como o retorno"))) << relato;
    EXPECT_EQ(count(retornos), retornosAntes) << relato;
}

} // namespace
