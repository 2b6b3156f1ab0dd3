// praxo-host fed what a hostile user or a damaged transfer gives it: every line of a return
// is read or reported, a file of another layout is refused by its content, a value longer
// than its field is refused, a nesting bomb is refused, secrets are never repeated, and the
// temporary and runtime folders are the run's own.
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace praxo::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QList<QByteArray> lines(const QString& path) {
    QList<QByteArray> out = FileBytes(path).split('\n');
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

class HostHostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_HOST_BINARY();
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    HostRun offline(const QStringList& arguments, const QByteArray& input = {}) {
        return RunHost(arguments, HostEnvironment(QStringLiteral("praxo_none")), input);
    }
    QTemporaryDir dir;
};

// A return that lost its trailer keeps its last title; a record of another type is reported.
TEST_F(HostHostileInput, EveryLineOfACollectionReturnIsReadOrReported) {
    const QList<QByteArray> original = lines(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/341_retorno.txt"));
    ASSERT_EQ(original.size(), 5);
    QByteArray damaged;
    for (int i = 0; i < 3; ++i)  // header and the two details; the "4" line and the trailer are lost
        damaged += original[i] + '\n';
    QByteArray seven = original[1];
    seven[0] = '7';
    writeFile(path("sem-trailer.ret"), damaged);
    writeFile(path("com-7.ret"), original[0] + '\n' + seven + '\n' + original[1] + '\n' + original[4] + '\n');

    const HostRun semTrailer = offline({"cobranca", "retorno", path("sem-trailer.ret"), "--json"});
    ASSERT_EQ(semTrailer.exitCode, 0) << semTrailer.err.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(semTrailer.out.toUtf8()).object();
    EXPECT_EQ(a["titulos"].toArray().size(), 2);
    EXPECT_TRUE(QJsonDocument(a["avisos"].toArray()).toJson().contains("trailer")) << semTrailer.out.toStdString();

    const HostRun com7 = offline({"cobranca", "retorno", path("com-7.ret"), "--json"});
    ASSERT_EQ(com7.exitCode, 0) << com7.err.toStdString();
    const QJsonObject b = QJsonDocument::fromJson(com7.out.toUtf8()).object();
    EXPECT_EQ(b["titulos"].toArray().size(), 1);
    EXPECT_TRUE(QJsonDocument(b["avisos"].toArray()).toJson().contains("Linha 2")) << com7.out.toStdString();

    // Caixa's CNAB 240 return cut before its trailers keeps its last title and warns.
    const QList<QByteArray> caixa = lines(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/104_retorno_240.txt"));
    ASSERT_EQ(caixa.size(), 7);
    writeFile(path("caixa-sem-trailer.ret"), caixa.mid(0, 5).join('\n') + '\n');
    const HostRun caixaSemTrailer = offline({"cobranca", "retorno", path("caixa-sem-trailer.ret"), "--json"});
    ASSERT_EQ(caixaSemTrailer.exitCode, 0) << caixaSemTrailer.err.toStdString();
    const QJsonObject c = QJsonDocument::fromJson(caixaSemTrailer.out.toUtf8()).object();
    EXPECT_EQ(c["titulos"].toArray().size(), 2) << caixaSemTrailer.out.toStdString();
    EXPECT_TRUE(QJsonDocument(c["avisos"].toArray()).toJson().contains("trailer de lote"))
        << caixaSemTrailer.out.toStdString();

    // A line that starts with a terminal's escape sequence is named, never sent to the terminal.
    QByteArray escape = original[1];
    escape.replace(0, 4, "\x1b[2J");
    writeFile(path("com-esc.ret"), original[0] + '\n' + escape + '\n' + original[4] + '\n');
    const HostRun esc = offline({"cobranca", "retorno", path("com-esc.ret")});
    EXPECT_TRUE(esc.err.contains("\\e")) << esc.err.toStdString();
    EXPECT_FALSE(esc.err.contains(QChar(0x1b))) << esc.err.toStdString();
}

// A nosso número longer than the bank's field is refused naming the field, never cut into
// the number of another title.
TEST_F(HostHostileInput, ANossoNumeroLongerThanItsFieldIsRefused) {
    const struct {
        const char* banco;
        const char* campo;  // the field's width, as the message names it
        const char* barras;
    } cases[] = {{"341", "8", "34191"}, {"237", "11", "2379"}, {"001", "11", "0019"}};
    for (const auto& c : cases) {
        const QByteArray title = QByteArray(R"({"NossoNumero": "1234567890123456789012345678901234567890", "Carteira": "09",
          "DataVencimento": "10/05/2024", "ValorDocumento": 1234.56, "Cedente": {"CodigoCedente": "12345678",
          "CodigoConvenio": "123456", "ContaBancaria": {"Banco": {"Codigo": ")") +
                                 c.banco + R"("}, "CodigoAgencia": "0057", "NumeroConta": "12345"}}})";
        const HostRun run = offline({"boleto", "-"}, title);
        EXPECT_NE(run.exitCode, 0) << c.banco << ": " << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8("campo nosso número do banco %1 tem %2 posições").arg(c.banco, c.campo)))
            << c.banco << ": " << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(c.barras)) << "no barcode of another number: " << run.out.toStdString();
    }
}

// A paid amount the return's field cannot hold is refused before anything is written, never
// wrapped round into a negative amount.
TEST_F(HostHostileInput, APaidAmountBeyondItsFieldIsRefused) {
    for (const char* pago : {"1=1e308", "1=100000000000", "1=inf", "1=nan"}) {
        const HostRun run = offline({"retorno-de-remessa", "--arquivo", path("nada.rem"), "--saida", path("CB0101.RET"),
                                     "--pago", pago});
        EXPECT_EQ(run.exitCode, 2) << pago << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--pago")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("CB0101.RET"))) << pago;
    }
}

// Elements nested thousands deep are refused before they are read: no stack overflow, no
// memory growing with the square of the depth.
TEST_F(HostHostileInput, ANestingBombIsRefusedByTheDepthLimit) {
    QByteArray xml = "<CargaIntegracao xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">";
    for (int i = 0; i < 7000; ++i)
        xml += "<a>";
    for (int i = 0; i < 7000; ++i)
        xml += "</a>";
    xml += "</CargaIntegracao>";
    writeFile(path("bomba.xml"), xml);
    const HostRun run =
        offline({"soap", "--ler", path("bomba.xml"), "--tipo", "Dominio.ObjetosDeValor.WebService.Carga:CargaIntegracao"});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("SOAP_MAX_DEPTH")) << run.err.toStdString();
}

// A whole-number setting outside what the program can honour stops every command before any
// work with exit code 3, naming the setting: a depth that would bring the stack overflow
// back, zero or negative limits and timeouts.
TEST_F(HostHostileInput, SettingsOutsideTheirLimitsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"PRAXO_SOAP_MAX_DEPTH", "20000"}, {"PRAXO_SOAP_MAX_DEPTH", "0"}, {"PRAXO_SOAP_MAX_DEPTH", "-1"},
        {"PRAXO_LOCK_TIMEOUT", "-5"},      {"PRAXO_STATEMENT_TIMEOUT", "-1"}, {"PRAXO_MAX_INPUT_MB", "0"},
        {"PRAXO_WS_ESPERA_PDF", "-1"},     {"PRAXO_DB_PORT", "70000"},
    };
    for (const auto& [key, value] : cases)
        for (const QStringList& args : {QStringList{"soap", "--listar"}, QStringList{"remessa", "--listar"}}) {
            SCOPED_TRACE((QStringLiteral("%1=%2 ").arg(key, value) + args.join(' ')).toStdString());
            QProcessEnvironment env = HostEnvironment(QStringLiteral("praxo_none"));
            env.insert(QLatin1String(key), QLatin1String(value));
            const HostRun run = RunHost(args, env);
            EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("%1 inválida: %2 fora do intervalo").arg(key, value)))
                << run.err.toStdString();
        }
}

// A user and password inside the service address are never repeated.
TEST_F(HostHostileInput, APasswordInTheServiceAddressIsNeverEchoed) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    for (const char* url : {"http://fulano:segredo123@127.0.0.1:1/api", "https://fulano:segredo123@", "ftp://x:segredo123@h/"}) {
        SCOPED_TRACE(url);
        const HostRun run = demo.Run({"plugboleto", "registrar", "--titulos", "4201", "--ws-url", QLatin1String(url)});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE((run.out + run.err).contains("segredo123")) << run.err.toStdString();
    }
}

// A payment return processor refuses random bytes and a collection return by their content.
TEST_F(HostHostileInput, APaymentReturnOfAnotherLayoutIsRefused) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    QByteArray noise;
    for (int i = 0; i < 4000; ++i)
        noise += char((i * 7919 + 13) % 251 + 1);
    writeFile(path("ruido.ret"), noise);
    for (const QString& file : {path("ruido.ret"), QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret"),
                                QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/104_retorno_240.txt")}) {
        for (const char* processor : {"ex_processar_retorno_bradesco", "ex_processar_retorno_cnab240"}) {
            const HostRun run = demo.Run({"retorno-pagamento", "--banco", "237", "--arquivo", file, "--processador", processor});
            EXPECT_EQ(run.exitCode, 1) << file.toStdString() << " " << processor << ": " << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8("não é um retorno de pagamento"))) << run.err.toStdString();
        }
    }
}

// A database address carrying a password is refused, and the password is never repeated.
TEST_F(HostHostileInput, ADatabaseUrlWithAPasswordIsRefusedSilently) {
    QProcessEnvironment env = HostEnvironment(QStringLiteral("praxo_none"));
    for (const char* url : {"postgresql://praxo_app:S3nhaSecreta@localhost/praxo_dev", "dbname=praxo_dev password=S3nhaSecreta"}) {
        env.insert("PRAXO_DB_NAME", url);
        const HostRun run = RunHost({"session"}, env);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("PRAXO_DB_NAME")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("S3nhaSecreta")) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("S3nhaSecreta")) << run.out.toStdString();
    }
}

// Without XDG_RUNTIME_DIR the run makes a folder of its own, never one it finds by name.
TEST_F(HostHostileInput, TheRuntimeFolderIsMadeFreshAndRemoved) {
    QProcessEnvironment env = HostEnvironment(QStringLiteral("praxo_none"));
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", dir.path());
    QDir().mkdir(path("alheia"));
    ASSERT_TRUE(QFile::link(path("alheia"), path("praxo-runtime-") + QString::number(::getuid())));
    const HostRun run = RunHost({"session"}, env);
    EXPECT_FALSE(run.crashed);
    EXPECT_TRUE(QDir(path("alheia")).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({"praxo-runtime-*"}, QDir::AllEntries | QDir::System).size(), 1)
        << "only the planted link, no folder of the run left";
}

// The boletos of a run go to a folder of the user's own, never to fixed names in the shared
// temporary folder, or to the path --saida names.
TEST_F(HostHostileInput, BoletosGoToAPrivateFolder) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    QProcessEnvironment env = demo.Environment();
    env.insert("TMPDIR", dir.path());
    writeFile(path("vitima"), "vitima\n");
    ASSERT_TRUE(QFile::link(path("vitima"), path("Merge.pdf")));
    const HostRun run = RunHost({"boletos", "--titulos", "8201,8202", "--saida", path("unidos.pdf")}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(FileBytes(path("vitima")), QByteArray("vitima\n"));
    EXPECT_TRUE(FileBytes(path("unidos.pdf")).startsWith("%PDF")) << run.out.toStdString();
    const QStringList own = QDir(dir.path()).entryList({"praxo-*"}, QDir::Dirs);
    ASSERT_EQ(own.size(), 1);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(own[0])).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
    EXPECT_FALSE(QDir(dir.filePath(own[0])).entryList({"Tit*.pdf"}, QDir::Files).isEmpty());
}

// A return sent to a boleto service out of reach, or that the service reads back with a
// negative paid amount, keeps no return; the one the service reads keeps it with its lines.
TEST_F(HostHostileInput, APlugBoletoReturnThatFailsKeepsNothing) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    const QString arquivo = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/plugboleto/demo-retorno.txt");
    const QString antes = demo.Value(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno"));
    const HostRun foraDoAr = demo.Run({"plugboleto", "retorno", "--conta", "42001", "--arquivo", arquivo, "--ws-url",
                                       "http://127.0.0.1:9/api/v1"});
    EXPECT_NE(foraDoAr.exitCode, 0) << foraDoAr.out.toStdString() << foraDoAr.err.toStdString();
    EXPECT_EQ(demo.Value(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno")), antes);
    const HostRun lido = demo.Run({"plugboleto", "registrar", "retorno", "--titulos", "4201,4202", "--conta", "42001",
                                   "--arquivo", arquivo, "--standin"});
    ASSERT_EQ(lido.exitCode, 0) << lido.out.toStdString() << lido.err.toStdString();
    EXPECT_EQ(demo.Value(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno")).toInt(), antes.toInt() + 1);
    EXPECT_NE(demo.Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno a JOIN praxo_fin.retorno r"
                                        " USING (sequencial_retorno) WHERE r.sequencial_conta_corrente = 4200")),
              QStringLiteral("0"));
}

// A return file whose name carries a terminal's escape sequences is named escaped in the
// table, as on stderr: the clerk's terminal is never driven by a file name.
TEST_F(HostHostileInput, AFileNameWithEscapeSequencesIsShownEscapedInTheReturnsTable) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    const QString nome = dir.filePath(QStringLiteral("CB\x1b]0;titulo\x07\x1b[2J.RET"));
    writeFile(nome, FileBytes(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret")));
    const HostRun run = demo.Run({"retorno", "--conta", "12345", "--banco", "237", "--arquivo", nome, "--simular"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("CB\\e]0;titulo\\x07\\e[2J.RET"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QChar(0x1b)));
    EXPECT_FALSE(run.out.contains(QChar(0x07)));
}

} // namespace
