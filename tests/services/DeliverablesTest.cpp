// The registrations as the deliverables show them: libTolvane.so's counts export after
// loading, and praxo-host's "soap" command on good and bad files.
#ifdef PRAXO_BIN_DIR

#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(LoadedTolvane, ReportsItsRegistrationsAfterLoading) {
    // RTLD_NOW resolves the functions at once, so an undefined symbol fails here and not in a
    // later call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded
    // afterwards.
    void* handle = dlopen(PRAXO_BIN_DIR "/libTolvane.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using ReportFn = int (*)(char*, int);
    auto report = reinterpret_cast<ReportFn>(dlsym(handle, "PraxoServicesReport"));
    ASSERT_NE(report, nullptr);
    // The export is called twice: with no buffer it returns the size needed, and with a buffer of
    // that size it fills it and returns the same number.
    const int needed = report(nullptr, 0);
    ASSERT_GT(needed, 0);
    QByteArray buffer(needed, '\0');
    EXPECT_EQ(report(buffer.data(), needed), needed);
    // Reading stops at the first zero byte. QByteArray keeps one behind its data, so the read
    // stays bounded even if the report fills the whole buffer.
    const QString text = QString::fromUtf8(buffer.constData());
    // Whole lines are compared, so methods=189 cannot match inside a longer number. The type
    // counts must agree with each other: 1013 classes and 441 other types make 1454.
    for (const char* line : {"registrations=2319", "types=1454", "classes=1013", "other_types=441", "item_names=230",
                             "interfaces=14", "methods=189", "parameters=409"})
        EXPECT_TRUE(text.split('\n').contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    // The report pointer leads into the library and must not be called after this. The text is
    // already a copy and would stay valid.
    dlclose(handle);
}

// The two output streams are kept apart so that a test can require an error to appear on one while
// the other stays empty.
struct HostRun {
    int exitCode;
    QString out, err;
};

// Runs the host's soap command and waits up to 60 seconds for it. A timeout is recorded as a
// failure but does not stop the test, so the checks that follow may fail as well.
HostRun soap(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), QStringList{"soap"} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(SoapCommand, ReadingBadFilesNamesThePathAndFails) {
    // The directory and the files written into it are removed when the test ends.
    QTemporaryDir dir;
    const QByteArray ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
    // The first file breaks off inside a closing tag, so it is not well-formed XML. The others are
    // well-formed but hold a value their field cannot take: an unknown enumeration name, and
    // 2147483648, one more than a 32-bit signed integer can hold.
    const struct { const char* file; QByteArray xml; const char* expected; } cases[] = {
        {"truncada.xml", "<CargaIntegracao xmlns=\"" + ns + "\"><NumeroCarga>1</Numero", "XML inválido"},
        {"enumeracao.xml", "<CargaIntegracao xmlns=\"" + ns + "\"><TipoPagamento>Prazo</TipoPagamento></CargaIntegracao>",
         "CargaIntegracao/TipoPagamento"},
        {"int.xml", "<CargaIntegracao xmlns=\"" + ns + "\"><CFOP>2147483648</CFOP></CargaIntegracao>", "CargaIntegracao/CFOP"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.xml);
        // Closing writes out the buffered bytes; otherwise the host process could find an
        // incomplete file.
        f.close();
        const HostRun run = soap({"--ler", path, "--contrato", "Dominio.ObjetosDeValor.WebService.Carga:CargaIntegracao"});
        EXPECT_NE(run.exitCode, 0) << c.file;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.expected))) << run.err.toStdString();
        // A failed read must leave standard output empty, so that a caller who redirects it does
        // not end up with half a result.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST(SoapCommand, ListsExamplesAndHelps) {
    const HostRun list = soap({"--listar", "--modulo", "WSMDFe"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.contains(QStringLiteral("ação IMDFe.BuscarMDFes = http://tempuri.org/IMDFe/BuscarMDFes"))) << list.out.toStdString();
    const HostRun example = soap({"--exemplo", "Dominio.ObjetosDeValor.Embarcador.Pessoas:Empresa"});
    EXPECT_EQ(example.exitCode, 0) << example.err.toStdString();
    // The error stream carries text on success too, so only the exit code tells whether the
    // command worked.
    EXPECT_TRUE(example.err.contains(QStringLiteral("iguais")));
    const HostRun request = soap({"--exemplo", "ICargas.AdicionarCarga"});
    EXPECT_EQ(request.exitCode, 0);
    EXPECT_TRUE(request.out.startsWith(QStringLiteral("SOAPAction: \"http://tempuri.org/ICargas/AdicionarCarga\"")));
    const HostRun rpc = soap({"--exemplo", "ATMWebSvrPortType.averbaCTe"});
    // An operation that is listed can still have no example: for this interface the command fails
    // with a message.
    EXPECT_NE(rpc.exitCode, 0);
    EXPECT_TRUE(rpc.err.contains(QStringLiteral("não disponíveis neste sistema")));
    const HostRun help = soap({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--listar", "--modulo", "--exemplo", "--ler", "--contrato"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}

} // namespace

#endif
