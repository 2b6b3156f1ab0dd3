// The screen sweep: every screen the two libraries export is opened the way praxo-host opens
// it (dlopen, DBSync, the export called modeless) over a database holding the demo data.
// Every visible enabled button is pressed, F3 is typed in every edit, every dialog that
// opens is looked at and answered, and the screen is closed through its own Sair. A finding
// is a control that does nothing, an error that escaped a handler, an internal name or a
// column name on screen, a literal "&", an amount without its format, a window that does
// not fit a 1366x768 screen, or a search that chose a row and left its field empty.
#include "ScreenSweep.h"

#include "host/HostRuntime.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/widgets/GuardedApplication.h"
#include "support/TestDatabase.h"

#include <QInputDevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace praxo;
using namespace praxo::host;
using praxo::test::Finding;
using praxo::test::ScreenSweep;

// The screens the libraries export, each as the window it opens. A screen export missing
// here fails the sweep: a new screen is added to this table, and so swept.
const std::vector<std::pair<QString, QString>> kScreens = {
    {QStringLiteral("Ex_F_Moeda"), QStringLiteral("F_Moeda")},
    {QStringLiteral("Ex_F_ParametrosCobranca"), QStringLiteral("F_ParametrosCobranca")},
    {QStringLiteral("Ex_F_Titulo_Receber_Novo"), QStringLiteral("F_Titulo_Receber_Novo")},
    {QStringLiteral("TF_Titulo_Receber_Novo"), QStringLiteral("F_Titulo_Receber_Novo")},
    {QStringLiteral("TF_Recebimento_Titulo"), QStringLiteral("F_Recebimento_Titulo")},
    {QStringLiteral("TF_Instrucao_Titulo"), QStringLiteral("F_Instrucao_Titulo")},
    {QStringLiteral("PraxoTituloPagar"), QStringLiteral("F_Titulo_Pagar")},
    {QStringLiteral("PraxoBanco"), QStringLiteral("F_Banco")},
    {QStringLiteral("ex_impressao_cheque_fresquin"), QStringLiteral("F_Impressao_Cheque_Fresquin")},
    {QStringLiteral("Ex_F_ArquivoRetorno"), QStringLiteral("F_ArquivoRetorno")},
};

// Every window the sweep may meet besides the screens: the dialogs their controls open.
// A window not named here or in kScreens fails the sweep, so that it is looked at.
const std::set<QString> kDialogs = {
    // Record editors the lists' Novo / Altera (and Insert) open.
    QStringLiteral("F_Moeda_Detalhe"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), QStringLiteral("F_Titulo_Pagar_Detalhe"),
    QStringLiteral("F_Banco_Detalhe"), QStringLiteral("F_ParametrosCobrancaDetalhe"), QStringLiteral("F_Instrucao_Titulo_Detalhe"),
    QStringLiteral("F_Impressao_Cheque_Adiciona_Fresquin"),
    // The return files' detail and attention lists.
    QStringLiteral("F_ArquivoRetornoDetalhe"), QStringLiteral("F_ArquivoRetornoAtencao"),
    // Searches, filters and the print preview the base forms open.
    QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("praxo::TF_PesquisaGlobal5"),
    QStringLiteral("praxo::TF_PesquisaGlobal_kv"), QStringLiteral("praxo::TF_FiltroGlobal"), QStringLiteral("praxo::TF_FiltroGlobal2"),
    QStringLiteral("F_Preview"),
};

// Findings the screens' own pending work clears; each line says where and what. Anything
// not listed fails the sweep, and a listed finding that no longer occurs fails it too, so
// that the list only shrinks.
const std::vector<Finding> kKnownFindings = {
    // The sample currency list's Localiza statement names no captions.
    {QStringLiteral("praxo::TF_PesquisaGlobal5"), QStringLiteral("DBGrid1"), QStringLiteral("column names shown")},
    {QStringLiteral("praxo::TF_PesquisaGlobal5"), QStringLiteral("ComboBox1"), QStringLiteral("column names shown")},
};

QStringList screenExports(LoadedLibrary& library) {
    using ScreenListFn = int (*)(char*, int);
    auto list = reinterpret_cast<ScreenListFn>(library.Find(QStringLiteral("PraxoScreenExports")));
    if (!list)
        return {};
    QByteArray buffer(list(nullptr, 0), '\0');
    list(buffer.data(), int(buffer.size()));
    return QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void startApplication() {
    if (QCoreApplication::instance())
        return;
    // Offscreen, the screen is the one the fit check is about: a maximised window takes 1366x768.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PRAXO_SOURCE_DIR "/tests/sweep/offscreen-1366x768.json");
    // The input devices simulated keys create must outlive the application (see FormsTestSupport.h).
    QInputDevice::devices();
    static int argc = 1;
    static char name[] = "praxo-sweep";
    static char* argv[] = {name, nullptr};
    static GuardedApplication app(argc, argv);
}

TEST(ScreenSweep, EveryExportedScreenOpensActsAndReads) {
    PRAXO_REQUIRE_DATABASE();
    startApplication();
    test::TestDatabase db;
    db.AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
    auto dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(false);  // nothing deleted, nothing sent
    SetDialogBackend(dialogs);

    HostSettings settings;
    settings.host = qEnvironmentVariable("PRAXO_TEST_PGHOST");
    settings.port = qEnvironmentVariable("PRAXO_TEST_PGPORT");
    settings.database = db.Name();
    settings.user = QStringLiteral("praxo_app");
    settings.libraryDir = QStringLiteral(PRAXO_BIN_DIR);

    std::vector<Finding> findings;
    std::set<QString> windows;
    {
        HostRuntime runtime(settings);
        // The table names every screen export, and only those.
        std::set<QString> exported, listed;
        for (LoadedLibrary* library : {&runtime.Tolvane(), &runtime.Tolvane2()})
            for (const QString& name : screenExports(*library))
                exported.insert(name);
        for (const auto& [name, window] : kScreens)
            listed.insert(name);
        auto text = [](const std::set<QString>& names) { return QStringList(names.begin(), names.end()).join(' ').toStdString(); };
        EXPECT_EQ(text(exported), text(listed)) << "a screen export is missing from the sweep's table (or gone from the libraries)";

        ScreenSweep sweep(*dialogs);
        for (const auto& [name, window] : kScreens) {
            LoadedLibrary& library = screenExports(runtime.Tolvane()).contains(name) ? runtime.Tolvane() : runtime.Tolvane2();
            sweep.SweepScreen(name, window, [&] {
                using ScreenExportFn = int (*)(void*, bool);
                return library.Bind<ScreenExportFn>(name)(nullptr, false);
            });
        }
        findings = sweep.Findings();
        windows = sweep.Windows();
    }  // the libraries let go of their screens and are unloaded here, the application lives on

    for (const QString& window : windows) {
        const bool screen = std::any_of(kScreens.begin(), kScreens.end(), [&](const auto& s) { return s.second == window; });
        EXPECT_TRUE(screen || kDialogs.count(window)) << "window not in the sweep's tables: " << window.toStdString();
    }
    std::vector<Finding> unexpected, cleared = kKnownFindings;
    for (const Finding& f : findings) {
        auto known = std::find(cleared.begin(), cleared.end(), f);
        if (known != cleared.end())
            cleared.erase(known);
        else if (std::find(kKnownFindings.begin(), kKnownFindings.end(), f) == kKnownFindings.end())
            unexpected.push_back(f);
    }
    for (const Finding& f : unexpected)
        ADD_FAILURE() << "{\"" << f.window.toStdString() << "\", \"" << f.control.toStdString() << "\", \""
                      << f.what.toStdString() << "\"},";
    for (const Finding& f : cleared)
        ADD_FAILURE() << "no longer found, take it off the known list: " << f.window.toStdString() << " / "
                      << f.control.toStdString() << " / " << f.what.toStdString();
    EXPECT_EQ(GuardedApplication::EscapedErrors(), 0) << "an error escaped an event handler";
    SetDialogBackend(nullptr);
}

} // namespace
