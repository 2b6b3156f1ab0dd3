// The screen sweep: every screen the two libraries export is opened the way praxo-host opens
// it (dlopen, DBSync, the export called modeless) over a database holding the demo data;
// so is every screen the host's own commands open (run as the host runs them) and every
// screen the return wizard opens.
// Every tab page of a screen is opened; on each, every visible enabled button is pressed
// and F3 typed in every edit. A dialog a press opens (an editor, and the companion dialogs
// its own buttons open: cost lines, attachments, occurrences, instalments, instructions) is
// swept the same way, its pages too, then closed; searches and Qt's own dialogs are answered.
// The screen is closed through its own Sair. A finding is a control that does nothing, an
// error that escaped a handler or an error window, an internal name or a column name on
// screen (a caption, a list, a criterion shown as the statement it is built into), a caption
// whose field is hidden, a literal "&", an amount without its format, a key or a count shown
// as money, a window that does not fit a 1366x768 screen, or a search that chose a row and
// left its field empty. Every window met is named in the tables below.
#include "ScreenSweep.h"

#include "host/Commands.h"
#include "host/HostRuntime.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "merchandise_returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise_returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "merchandise_returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise_returns/TF_MotivoDevolucao.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/widgets/GuardedApplication.h"
#include "support/TestDatabase.h"

#include <QInputDevice>
#include <QOpenGLContext>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// The screens praxo-host --gui opens by commands of its own (not abrir): the command line,
// run as the host runs it, and the window it shows. Every command the host describes as
// opening something ("abre ...") is here.
const std::vector<std::pair<QStringList, QString>> kHostScreens = {
    {{QStringLiteral("titulos")}, QStringLiteral("F_Titulo_Receber_Novo")},
    // A new instruction of the demo title, and its stored Banrisul PIX instruction, to change
    // and only to look at.
    {{QStringLiteral("modalidade"), QStringLiteral("--titulo"), QStringLiteral("8041")}, QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade")},
    {{QStringLiteral("modalidade"), QStringLiteral("--titulo"), QStringLiteral("8041"), QStringLiteral("--id"), QStringLiteral("8041")},
     QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade")},
    {{QStringLiteral("modalidade"), QStringLiteral("--titulo"), QStringLiteral("8041"), QStringLiteral("--id"), QStringLiteral("8041"),
      QStringLiteral("--consulta")},
     QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade")},
    {{QStringLiteral("devolucao"), QStringLiteral("--pedido"), QStringLiteral("7801")}, QStringLiteral("F_DevolucaoMercadoriaAssistente")},
};

// The screens the return wizard opens, each opened as the wizard (or the order entry) opens
// it, on the host's returns list of the demo order 7801.
struct ReturnScreen {
    QString name;
    QString window;
    std::function<void(Session&, TF_DevolucaoMercadoriaAssistente&)> open;
};
const std::vector<ReturnScreen> kReturnScreens = {
    {QStringLiteral("motivos"), QStringLiteral("F_MotivoDevolucao"),
     [](Session& session, TF_DevolucaoMercadoriaAssistente& wizard) {
         TF_MotivoDevolucao motivos(session, &wizard);
         RunModal(motivos);
     }},
    {QStringLiteral("digitação do pedido"), QStringLiteral("F_DevolucaoDigitacaoPedido"),
     [](Session&, TF_DevolucaoMercadoriaAssistente& wizard) { wizard.NovoPedido(); }},
    {QStringLiteral("exportação das caixas"), QStringLiteral("F_ExportacaoProdutosExpedidos"),
     [](Session&, TF_DevolucaoMercadoriaAssistente& wizard) { wizard.ExportacaoProdutos(); }},
    {QStringLiteral("exportação manual"), QStringLiteral("F_DevolucaoExportacaoProdutosManual"),
     [](Session& session, TF_DevolucaoMercadoriaAssistente& wizard) {
         TF_DevolucaoExportacaoProdutosManual manual(session, &wizard);
         RunModal(manual);
     }},
    {QStringLiteral("detalhes da devolução"), QStringLiteral("F_AprovacaoTituloPagarDetalhe"),
     [](Session& session, TF_DevolucaoMercadoriaAssistente& wizard) {
         // As the order entry's "b_devolucao" opens it on the order's title.
         TF_AprovacaoTituloPagarDetalhe detalhes(session, &wizard);
         detalhes.titulo_historico = true;
         detalhes.Chamador.sequencial_titulo_receber = 7801;
         detalhes.Chamador.sequencial_pedido = 7801;
         RunModal(detalhes);
     }},
};

// Scripted answers that pass for a windowed host while a screen command starts (the
// commands refuse to open a screen without one), then record like any scripted run.
class SweepDialogs : public ScriptedDialogs {
public:
    bool interactive = false;
    bool Interactive() const override { return interactive; }
};

// Every window the sweep may meet besides the screens: the dialogs their controls open.
// A window not named here or in kScreens fails the sweep, so that it is looked at.
const std::set<QString> kDialogs = {
    // Record editors the lists' Novo / Altera (and Insert) open.
    QStringLiteral("F_Moeda_Detalhe"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), QStringLiteral("F_Titulo_Pagar_Detalhe"),
    QStringLiteral("F_Banco_Detalhe"), QStringLiteral("F_ParametrosCobrancaDetalhe"), QStringLiteral("F_Instrucao_Titulo_Detalhe"),
    QStringLiteral("F_Impressao_Cheque_Adiciona_Fresquin"), QStringLiteral("F_MotivoDevolucaoDetalhe"),
    // The return files' detail and attention lists.
    QStringLiteral("F_ArquivoRetornoDetalhe"), QStringLiteral("F_ArquivoRetornoAtencao"),
    // Searches, filters and the print preview the base forms open.
    QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("praxo::TF_PesquisaGlobal2"),
    QStringLiteral("praxo::TF_PesquisaGlobal5"),
    QStringLiteral("praxo::TF_PesquisaGlobal_kv"), QStringLiteral("praxo::TF_FiltroGlobal"), QStringLiteral("praxo::TF_FiltroGlobal2"),
    QStringLiteral("F_Preview"),
    // The companion dialogs the editors' buttons open.
    QStringLiteral("F_Acompanhamento_Titulo_Receber"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"),
    QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"),
    QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), QStringLiteral("F_GerarParcelasContasPagar"),
    QStringLiteral("F_Detalhe_Banco_Cheque_Ano"), QStringLiteral("F_Detalhe_Banco_Cheque_Data"),
    QStringLiteral("F_Detalhe_Banco_Cheque_Extenso"), QStringLiteral("F_Detalhe_Banco_Cheque_Extenso2"),
    QStringLiteral("F_Detalhe_Banco_Cheque_Nominal"), QStringLiteral("F_Detalhe_Banco_Cheque_Valores"),
    QStringLiteral("F_Detalhe_Banco_Cheque_Vencimento"), QStringLiteral("F_Login_ParametrosCobranca"),
    QStringLiteral("ComPortSetup"), QStringLiteral("praxo::TF_PesquisaGlobal"),
};

// Findings the screens' own pending work clears; each line says where and what. Anything
// not listed fails the sweep, and a listed finding that no longer occurs fails it too, so
// that the list only shrinks.
const std::vector<Finding> kKnownFindings = {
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
    // The input devices simulated keys create must outlive the application (see FormsTestSupport.h),
    // and so must the store of the current GL context, which every window asks as it goes.
    QInputDevice::devices();
    QOpenGLContext::currentContext();
    // The print dialog a screen's "Imprime" opens loads Qt's print support with the library;
    // it must stay loaded after the library is unloaded, for the application's end runs its
    // clean-up.
    dlopen("libQt6PrintSupport.so.6", RTLD_NOW | RTLD_NODELETE);
    static int argc = 1;
    static char name[] = "praxo-sweep";
    static char* argv[] = {name, nullptr};
    static praxo::test::SweepApplication app(argc, argv);
}

// The application is made before any suite of the binary runs, so that every window of every
// suite is laid out on the sweep's screen.
class SweepEnvironment : public ::testing::Environment {
public:
    void SetUp() override { startApplication(); }
};
[[maybe_unused]] ::testing::Environment* const kSweepEnvironment =
    ::testing::AddGlobalTestEnvironment(new SweepEnvironment);

TEST(ScreenSweep, EveryExportedScreenOpensActsAndReads) {
    PRAXO_REQUIRE_DATABASE();
    test::TestDatabase db;
    db.AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
    auto dialogs = std::make_shared<SweepDialogs>();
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
    ScreenSweep sweep(*dialogs);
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

        for (const auto& [name, window] : kScreens) {
            LoadedLibrary& library = screenExports(runtime.Tolvane()).contains(name) ? runtime.Tolvane() : runtime.Tolvane2();
            sweep.SweepScreen(name, window, [&] {
                using ScreenExportFn = int (*)(void*, bool);
                return library.Bind<ScreenExportFn>(name)(nullptr, false);
            });
        }
    }  // the libraries let go of their screens and are unloaded here, the application lives on

    // The host's own screen commands, each run as praxo-host runs it, on the same database.
    for (const auto& [name, value] : {std::pair{"PRAXO_DB_HOST", settings.host}, std::pair{"PRAXO_DB_PORT", settings.port},
                                      std::pair{"PRAXO_DB_NAME", settings.database}, std::pair{"PRAXO_DB_USER", settings.user},
                                      std::pair{"PRAXO_LIB_DIR", settings.libraryDir}})
        qputenv(name, value.toUtf8());
    std::set<QString> screenCommands, sweptCommands;
    for (const auto& [name, command] : CommandRegistry())
        if (command.summary.startsWith(QLatin1String("abre ")) && name != QLatin1String("abrir"))
            screenCommands.insert(name);
    for (const auto& [line, window] : kHostScreens) {
        sweptCommands.insert(line.first());
        dialogs->interactive = true;  // until the screen is up
        sweep.OnScreenFound = [&] { dialogs->interactive = false; };
        sweep.SweepScreen(line.join(QLatin1Char(' ')), window, [&, line = line] {
            const int code = CommandRegistry().at(line.first()).run(CommandContext{line.mid(1)});
            // The wizard left without finishing answers 1 ("devolução cancelada").
            return line.first() == QLatin1String("devolucao") && code == ExitFailed ? 0 : code;
        });
        dialogs->interactive = false;
        sweep.OnScreenFound = {};
    }
    EXPECT_EQ(QStringList(screenCommands.begin(), screenCommands.end()).join(' ').toStdString(),
              QStringList(sweptCommands.begin(), sweptCommands.end()).join(' ').toStdString())
        << "a command of the host that opens a screen is missing from the sweep's table";

    // The screens of the return wizard, on the host's returns list of the demo order.
    {
        Session session(QStringLiteral("Data_Base"));
        session.Adopt(db.ConnectAsHost(1));
        TF_DevolucaoMercadoria lista;
        ASSERT_TRUE(lista.DevolveTodoPedido(session, 7801, 0));
        F_DevolucaoMercadoria() = &lista;
        for (const ReturnScreen& screen : kReturnScreens) {
            TF_DevolucaoMercadoriaAssistente wizard(session);
            sweep.SweepScreen(screen.name, screen.window, [&] {
                screen.open(session, wizard);
                return 0;
            });
        }
        F_DevolucaoMercadoria() = nullptr;
    }
    findings = sweep.Findings();
    windows = sweep.Windows();

    std::fprintf(stderr, "sweep: windows met: %s\n", qPrintable(QStringList(windows.begin(), windows.end()).join(QLatin1Char(' '))));
    for (const QString& window : windows) {
        const bool screen = std::any_of(kScreens.begin(), kScreens.end(), [&](const auto& s) { return s.second == window; }) ||
                            std::any_of(kHostScreens.begin(), kHostScreens.end(), [&](const auto& s) { return s.second == window; }) ||
                            std::any_of(kReturnScreens.begin(), kReturnScreens.end(), [&](const auto& s) { return s.window == window; });
        EXPECT_TRUE(screen || kDialogs.count(window)) << "window not in the sweep's tables: " << window.toStdString();
    }
    // A dialog the tables name and the sweep never met was not swept: its name is stale or a
    // press that opened it no longer does.
    for (const QString& dialog : kDialogs)
        EXPECT_TRUE(windows.count(dialog)) << "dialog in the sweep's tables never reached: " << dialog.toStdString();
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
