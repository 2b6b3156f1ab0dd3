// The main of a benchmark that opens screens: an offscreen application whose dialogs are
// answered by script, then every registered benchmark.
#pragma once

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

inline int runScreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
