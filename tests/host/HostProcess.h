// Runs the real praxo-host as a user would, on a database of its own loaded with the demo
// data, and reads back what a run may have changed.
#pragma once

#include "support/TestDatabase.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace praxo::test {

struct HostRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The environment praxo-host gets: the test cluster, the built libraries, headless.
QProcessEnvironment HostEnvironment(const QString& database);
// In the working folder given, else in the test's own.
HostRun RunHost(const QStringList& arguments, const QProcessEnvironment& environment, const QByteArray& input = {},
                const QString& workingFolder = {});
// Every run started before the first is waited for: runs of one moment, as several clerks'.
std::vector<HostRun> RunHostsAtOnce(const std::vector<QStringList>& arguments, const QProcessEnvironment& environment);
// The same, with `whileRunning` called once every run has started and before any is waited
// for (to let them meet at a lock the test holds, then release it).
std::vector<HostRun> RunHostsAtOnce(const std::vector<QStringList>& arguments, const QProcessEnvironment& environment,
                                    const std::function<void()>& whileRunning);

// A database with the demo data.
class DemoDatabase {
public:
    DemoDatabase();
    TestDatabase& Db() { return *db_; }
    QProcessEnvironment Environment() const { return HostEnvironment(db_->Name()); }
    HostRun Run(const QStringList& arguments) const { return RunHost(arguments, Environment()); }
    // First column of the first row, as the cluster's superuser sees it.
    QString Value(const QString& sql);
    // The rows a refused command must leave as they were: remittances and returns.
    QString State();

private:
    std::unique_ptr<TestDatabase> db_;
};

QByteArray FileBytes(const QString& path);

// The aside files (".NAME.TAG.parte") in the folder, by name.
QStringList AsideFilesIn(const QString& folder);
// Every payment of the demo sends into the folder, made if missing; answers it.
QString SendPaymentsInto(DemoDatabase& demo, const QString& folder);

// The options a command's help lists under "Opções:", without the --help every command takes.
std::set<QString> ListedOptions(const QString& help);

} // namespace praxo::test

#define PRAXO_REQUIRE_HOST_BINARY()                                                        \
    do {                                                                                   \
        if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host")))                   \
            GTEST_SKIP() << "praxo-host is not built";                                     \
    } while (0)
