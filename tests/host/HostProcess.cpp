/*
 * Runs praxo-host as a child process and turns what it did into values a test can compare.
 * DemoDatabase loads a database, HostEnvironment points the child at it, and start and finish
 * carry one run from launch to collected output; RunHost calls them back to back, RunHostsAtOnce
 * starts all runs before finishing any. A host that does not start or does not end in time gives a
 * default HostRun, with exit code -1, instead of an exception. The remaining helpers read the
 * database, files and help text a run leaves behind.
 */
#include "HostProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <stdexcept>

namespace praxo::test {

QProcessEnvironment HostEnvironment(const QString& database) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Drops the PRAXO_ settings of whoever runs the tests, so they cannot change a result, but
    // keeps the PRAXO_TEST_ ones. keys() answers a list of its own, which makes removing inside
    // the loop valid.
    for (const QString& key : env.keys())
        if (key.startsWith(QLatin1String("PRAXO_")) && !key.startsWith(QLatin1String("PRAXO_TEST_")))
            env.remove(key);
    env.insert(QStringLiteral("PRAXO_DB_HOST"), qEnvironmentVariable("PRAXO_TEST_PGHOST"));
    env.insert(QStringLiteral("PRAXO_DB_PORT"), qEnvironmentVariable("PRAXO_TEST_PGPORT"));
    env.insert(QStringLiteral("PRAXO_DB_NAME"), database);
    env.insert(QStringLiteral("PRAXO_DB_USER"), QStringLiteral("praxo_app"));
    env.insert(QStringLiteral("PRAXO_LIB_DIR"), QStringLiteral(PRAXO_BIN_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

namespace {

bool start(QProcess& host, const QStringList& arguments, const QProcessEnvironment& environment, const QByteArray& input,
           const QString& workingFolder = {}) {
    host.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        host.setWorkingDirectory(workingFolder);
    host.start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), arguments);
    if (!host.waitForStarted(30000))
        return false;
    if (!input.isEmpty())
        host.write(input);
    // The host sees end of input once the pending bytes are written; without this, one that reads
    // stdin to its end would wait until the timeout.
    host.closeWriteChannel();
    return true;
}

HostRun finish(QProcess& host) {
    // Two minutes, counted from this call and not from the launch. A host that overruns is killed
    // and waited for, its output is dropped, and crashed stays false.
    if (!host.waitForFinished(120000)) {
        host.kill();
        host.waitForFinished();
        return {};
    }
    // After a crash the exit code means nothing, so callers look at crashed first.
    return {host.exitCode(), host.exitStatus() == QProcess::CrashExit,
            QString::fromUtf8(host.readAllStandardOutput()), QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

HostRun RunHost(const QStringList& arguments, const QProcessEnvironment& environment, const QByteArray& input,
                const QString& workingFolder) {
    QProcess host;
    if (!start(host, arguments, environment, input, workingFolder))
        return {};
    return finish(host);
}

std::vector<HostRun> RunHostsAtOnce(const std::vector<QStringList>& arguments, const QProcessEnvironment& environment) {
    return RunHostsAtOnce(arguments, environment, {});
}

std::vector<HostRun> RunHostsAtOnce(const std::vector<QStringList>& arguments, const QProcessEnvironment& environment,
                                    const std::function<void()>& whileRunning) {
    // Held by pointer because a QProcess can be neither copied nor moved when the vector grows.
    std::vector<std::unique_ptr<QProcess>> hosts;
    std::vector<bool> started;
    for (const QStringList& a : arguments) {
        hosts.push_back(std::make_unique<QProcess>());
        // Each launch is waited for before the next, so the runs overlap but do not begin at the
        // same instant.
        started.push_back(start(*hosts.back(), a, environment, {}));
    }
    if (whileRunning)
        whileRunning();
    std::vector<HostRun> runs;
    // Results keep the order of the arguments, with a default HostRun in the place of a host that
    // did not start.
    for (std::size_t i = 0; i < hosts.size(); ++i)
        runs.push_back(started[i] ? finish(*hosts[i]) : HostRun{});
    return runs;
}

DemoDatabase::DemoDatabase() : db_(std::make_unique<TestDatabase>()) {
    db_->AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
}

QString DemoDatabase::Value(const QString& sql) {
    PGconn* c = db_->ConnectAsHost(1);
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    // A failed query answers "<erro: ...>", so it shows up in the failed comparison; no rows gives
    // the same form with no message, and a NULL reads as an empty string. The text is copied
    // before PQclear frees it.
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                           : QStringLiteral("<erro: %1>").arg(
                                                                                 QString::fromUtf8(PQerrorMessage(c)));
    PQclear(r);
    return v;
}

QString DemoDatabase::State() {
    // Reads like "1:-:-,2:-:- retornos=0 logs=0" for two unsent remittances. The counts show only
    // if there is a remittance, since string_agg over no rows is NULL and makes the whole text
    // NULL.
    return Value(QStringLiteral(
        "SELECT (SELECT string_agg(sequencial_remessa || ':' || coalesce(data_envio::text, '-') || ':' ||"
        "                          coalesce(nome_arquivo, '-'), ',' ORDER BY sequencial_remessa)"
        "          FROM praxo_fin.remessa)"
        "    || ' retornos=' || (SELECT count(*) FROM praxo_fin.retorno)"
        "    || ' logs=' || (SELECT count(*) FROM praxo_fin.log_retorno)"));
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // The placeholder tells a missing file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QStringList AsideFilesIn(const QString& folder) {
    // The names begin with a dot, so without QDir::Hidden none would be listed.
    return QDir(folder).entryList({".*.parte"}, QDir::Files | QDir::Hidden);
}

QString SendPaymentsInto(DemoDatabase& demo, const QString& folder) {
    QDir().mkpath(folder);
    // No WHERE, so every row gets the folder. The path is pasted between quotes and must hold none
    // itself.
    demo.Db().AdminExec(
        QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'").arg(folder));
    return folder;
}

std::set<QString> ListedOptions(const QString& help) {
    std::set<QString> options;
    // From the heading to the first blank line; help without the heading gives an empty set.
    const QString section = help.section(QStringLiteral("Opções:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    // Exactly two spaces before the dashes, so deeper-indented continuation lines and options
    // named inside a description do not count.
    static const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"), QRegularExpression::MultilineOption);
    for (auto it = option.globalMatch(section); it.hasNext();)
        options.insert(it.next().captured(1));
    options.erase(QStringLiteral("--help"));
    return options;
}

} // namespace praxo::test
