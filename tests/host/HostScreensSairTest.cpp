// Every screen "abrir" opens ends as a clerk ends it: once the window is up, Sair is pressed
// and the host leaves with 0, whether the screen was shown modeless (the host waits for its
// window) or modal, and nothing crashes on the way out (libraries let go, application torn
// down). The clerk is a small library loaded into the real praxo-host (see clerk/).
#include "HostProcess.h"

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

// The exports "praxo-host abrir --help" lists, one per line under its "Telas" heading.
QStringList listedScreens(const QString& help) {
    QStringList names;
    const QString section = help.section(QStringLiteral("Telas (exportação, título da janela, para quê):\n"), 1);
    for (const QString& line : section.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("  ")))
            names << line.trimmed().section(u' ', 0, 0);
    return names;
}

TEST(HostScreens, EveryScreenEndsWithSairAndTheHostLeavesWithZero) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    const HostRun help = demo.Run({QStringLiteral("abrir"), QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    const QStringList screens = listedScreens(help.out);
    ASSERT_TRUE(screens.contains(QStringLiteral("Ex_F_Moeda")) && screens.contains(QStringLiteral("Ex_F_ArquivoRetorno")))
        << help.out.toStdString();

    QProcessEnvironment env = demo.Environment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PRAXO_HOST_CLERK));
    for (const QString& screen : screens)
        for (const bool modal : {false, true}) {
            QStringList args = {QStringLiteral("--gui"), QStringLiteral("abrir"), screen};
            if (modal)
                args << QStringLiteral("--modal");
            SCOPED_TRACE(args.join(u' ').toStdString());
            const HostRun run = RunHost(args, env);
            EXPECT_FALSE(run.crashed);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("driver: Sair on "))) << run.err.toStdString();
        }
}

} // namespace
