// The deliverables as the host sees them: exported names, and the exports called through
// dlopen/dlsym with bad and good input.
#include "host/HostRuntime.h"
#include "host/LoadedLibrary.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace praxo;
using namespace praxo::host;

namespace {

// Runs nm on a library in the build's binary folder and returns the symbol names it defines; those
// it merely imports are left out. The options choose the table: "-D" reads the dynamic one, no
// option the full one. If nm cannot start or takes over 30 seconds, the calling test fails here.
QStringList definedSymbols(const QString& library, QStringList options) {
    QProcess nm;
    nm.start("nm", options << "--defined-only" << QStringLiteral(PRAXO_BIN_DIR) + "/" + library);
    EXPECT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    // A line of nm reads like "0000000000001139 T DBSync", so the text after the last space is the
    // name.
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', -1);
    return names;
}

// The dynamic table is where dlsym looks names up, so this is what a host can reach from outside.
QStringList dynamicSymbols(const QString& library) { return definedSymbols(library, {"-D"}); }

// Checks both directions: the entry points must be there, and nothing defined inside the praxo
// namespace may be. "_ZN5praxo" is how the C++ ABI begins the mangled name of such a function, 5
// being the length of "praxo". The entry points are found by their plain names, so they need C
// linkage.
TEST(ExportTable, OnlyTheEntryPointsAreExported) {
    const QStringList tolvane = dynamicSymbols("libTolvane.so");
    for (const char* name : {"DBSync", "LibExit"})
        EXPECT_TRUE(tolvane.contains(name)) << name;
    const QStringList tolvane2 = dynamicSymbols("libTolvane_2.so");
    for (const char* name : {"DBSyncXE", "SetEmpresa", "LibExit"})
        EXPECT_TRUE(tolvane2.contains(name)) << name;
    // The frame code stays private to each library.
    for (const QStringList& symbols : {tolvane, tolvane2})
        for (const QString& s : symbols)
            EXPECT_FALSE(s.startsWith("_ZN5praxo")) << s.toStdString();
}

// The supplier payment generators the host may name in a bank row, each an export of
// libTolvane.so that the library itself answers for.
TEST(ExportTable, PaymentGeneratorsAreExportedByName) {
    using IsGeneratorFn = int (*)(const char*);
    const char* const generators[] = {
        "ex_gera_pagamento_eletronico_bradesco", "ex_gera_pagamento_eletronico_safra",
        "ex_gera_pagamento_eletronico_brasil",   "ex_gera_pagamento_eletronico_citibank",
        "ex_gera_pagamento_eletronico_hsbc",     "ex_gera_pagamento_eletronico_itau",
        "ex_gera_pagamento_eletronico_real",     "ex_gera_pagamento_eletronico_santander",
        "ex_gera_pagamento_eletronico_bradescocnab240", "ex_gera_pagamento_eletronico_cnab240",
        "ex_gera_pagamento_eletronico_unibanco",
    };
    // The two checks in the loop are independent: FindOwn shows that the symbol is exported, and
    // PraxoIsPaymentGenerator shows that the library recognises the name. A new generator has to
    // satisfy both.
    LoadedLibrary tolvane(PRAXO_BIN_DIR, "Tolvane");
    const auto isGenerator = tolvane.Bind<IsGeneratorFn>("PraxoIsPaymentGenerator");
    for (const char* name : generators) {
        EXPECT_NE(tolvane.FindOwn(name), nullptr) << name;
        EXPECT_EQ(isGenerator(name), 1) << name;
    }
    EXPECT_EQ(isGenerator("ex_gera_pagamento_eletronico_nao_existe"), 0);
    // Being exported is not enough: DBSync is a real entry point of this library, yet it must not
    // pass for a generator.
    EXPECT_EQ(isGenerator("DBSync"), 0);
}

// Every collection remittance writer of Tolvane_2 is an export of its own, found by the host
// under ex_gera_remessa_cobranca_ and its suffix.
TEST(ExportTable, EveryRemittanceWriterIsExportedByTolvane2) {
    const char* const suffixes[] = {
        "brasil", "bradesco", "sifra_bradesco", "athena", "bradesco_sacador_registro7", "qi_quata", "uy3",
        "finaxis", "bradesco_sacador", "bradesco_factoring", "sulinvest", "vale_cred", "sifra_opiniao", "hsbc",
        "citibank", "unibanco", "banespa", "abc_brasil", "abc_brasilv2", "pine", "voiter", "prosper", "safra",
        "rural", "real", "itau", "daycoval", "daycoval_102018", "daycovalv2", "banestes", "paulista", "fibra",
        "sofisa", "cruzeirodosul", "votorantim", "itau_jan00", "ubspactual", "industrial_brasil", "santander",
        "bocombbm", "safrav1", "safrav2", "safrav3", "sofisav2", "sofisav2_sacador", "sofisav3_sacador", "kobold",
        "trend_bank", "daycovalv1", "fibra_v3", "fibra_v4", "fibra_v5", "zfac", "intercap", "itau_jan00Kimbral",
        "santanderV2_0", "banconordeste", "correspondente_autbank", "industrial_brasilv2", "industrial_brasilv3",
        "rendimento", "rendimento_v2", "factoring_na", "creditpartners", "bic", "indusval", "brasil_cbr641_7pos",
        "fidcs_exodus", "cnab240", "sicoob", "caixa", "caixav2", "sicredi", "sicrediv1",
    };
    // Guards the list itself, so that dropping a suffix by accident is noticed here. Adding a
    // writer means changing this number along with the list.
    EXPECT_EQ(std::size(suffixes), 74u);
    LoadedLibrary tolvane2(PRAXO_BIN_DIR, "Tolvane_2");
    const QStringList exported = dynamicSymbols("libTolvane_2.so");
    for (const char* suffix : suffixes) {
        const QByteArray name = QByteArray("ex_gera_remessa_cobranca_") + suffix;
        EXPECT_NE(tolvane2.FindOwn(QString::fromLatin1(name)), nullptr) << name.constData();
        // Looks the name up a second way, in nm's listing, so the answer does not rest on FindOwn
        // alone.
        EXPECT_TRUE(exported.contains(QString::fromLatin1(name))) << name.constData();
    }
    // The loop above proves that each listed writer is exported; this count proves the reverse.
    // With 74 different names found, a 75th export with the prefix can only be one the list lacks.
    int remittanceExports = 0;
    for (const QString& s : exported)
        remittanceExports += s.startsWith(QLatin1String("ex_gera_remessa_cobranca_")) ? 1 : 0;
    EXPECT_EQ(remittanceExports, int(std::size(suffixes))) << "an export missing from the list above";
}

// Reads the full symbol table instead of the dynamic one, because a test class linked in by
// mistake could be hidden from the exports and still be in the library.
TEST(ExportTable, TestSupportStaysOutOfTheLibraries) {
    // The in-memory return form serves the tests and benchmarks only.
    for (const char* library : {"libTolvane.so", "libTolvane_2.so"})
        for (const QString& s : definedSymbols(library, {}))
            EXPECT_FALSE(s.contains("Memoria")) << library << ": " << s.toStdString();
}

TEST(ExportTable, BadInputThroughTheExportsFailsCleanly) {
    // The scripted backend records the dialogs instead of showing them, so the failing calls below
    // neither wait for a user nor go uncounted.
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    {
        LoadedLibrary tolvane(PRAXO_BIN_DIR, "Tolvane");
        EXPECT_EQ(tolvane.Bind<DBSyncFn>("DBSync")(nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(tolvane.Bind<LibExitFn>("LibExit")(), 0);
        // The second call is deliberate: LibExit must also return 0 when the library has already
        // been shut down.
        EXPECT_EQ(tolvane.Bind<LibExitFn>("LibExit")(), 0);
        EXPECT_EQ(tolvane.Find("ex_nao_existe"), nullptr);
        // dlsym on the library also finds what it links; only its own exports count.
        EXPECT_NE(tolvane.Find("abort"), nullptr);
        // Real functions of linked libraries, an empty name, malformed names and an absent one all
        // have to give null, even where Find, as with "abort", would return an address.
        for (const char* name : {"abort", "system", "qFatal", "", "DBSync;", "../x", "ex_nao_existe"})
            EXPECT_EQ(tolvane.FindOwn(name), nullptr) << name;
        EXPECT_NE(tolvane.FindOwn("DBSync"), nullptr);
        // Where Find returns null for a missing name, Bind throws, so a caller never gets a null
        // function pointer to call.
        EXPECT_THROW(tolvane.Bind<LibExitFn>("ex_nao_existe"), Error);
    }
    {
        LoadedLibrary tolvane2(PRAXO_BIN_DIR, "Tolvane_2");
        EXPECT_EQ(tolvane2.Bind<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, "USER NAME=x"), 1);
        EXPECT_EQ(tolvane2.Bind<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(tolvane2.Bind<SetEmpresaFn>("SetEmpresa")(1.0), 1);  // not connected
        EXPECT_EQ(tolvane2.Bind<LibExitFn>("LibExit")(), 0);
    }
    // One dialog for each call that returned 1: one DBSync, two DBSyncXE and one SetEmpresa. The
    // lookups that fail and the LibExit calls add none.
    EXPECT_EQ(dialogs->Shown().size(), 4u);
    // Takes the scripted dialogs out again, so that tests run later in this process do not record
    // into them.
    SetDialogBackend(nullptr);
}

TEST(HostRuntime, BindsBothLibrariesToTheDatabase) {
    PRAXO_REQUIRE_DATABASE();
    // Declared before the runtime, and so destroyed after it: the libraries are let go before the
    // database object is.
    test::TestDatabase db;
    HostSettings settings;
    settings.host = qEnvironmentVariable("PRAXO_TEST_PGHOST");
    settings.port = qEnvironmentVariable("PRAXO_TEST_PGPORT");
    settings.database = db.Name();
    settings.user = "praxo_app";
    // Company 2 is chosen at the start so that the later switch to company 1 shows in the report.
    settings.company = 2;
    settings.language = 3;
    settings.libraryDir = PRAXO_BIN_DIR;
    HostRuntime runtime(settings);
    const QString tolvane = HostRuntime::SessionReport(runtime.Tolvane());
    EXPECT_TRUE(tolvane.contains("user=praxo_app"));
    EXPECT_TRUE(tolvane.contains("company=2"));
    EXPECT_TRUE(tolvane.contains("language=3"));
    EXPECT_TRUE(HostRuntime::SessionReport(runtime.Tolvane2()).contains("company=2"));
    // Both libraries show the host's language.
    EXPECT_TRUE(HostRuntime::SessionReport(runtime.Tolvane2()).contains("language=3"));

    // The same call returned 1 in the test above, where no connection had been made. Here it
    // succeeds, and the session report must show the new company.
    EXPECT_EQ(runtime.Tolvane2().Bind<SetEmpresaFn>("SetEmpresa")(1.0), 0);
    EXPECT_TRUE(HostRuntime::SessionReport(runtime.Tolvane2()).contains("company=1"));
}

} // namespace
