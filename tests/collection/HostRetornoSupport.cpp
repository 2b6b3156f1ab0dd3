#include "HostRetornoSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace praxo::test {

void HostRetornoDatabase::LoadDemo(std::initializer_list<const char*> files) {
    db = std::make_unique<TestDatabase>();
    for (const char* name : files) {
        QFile demo(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo/") + QLatin1String(name));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << name;
        db->AdminExec(QString::fromUtf8(demo.readAll()));
    }
}

int HostRetornoDatabase::RunHost(const QStringList& args, QByteArray* out, QByteArray* err) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PRAXO_DB_HOST", qEnvironmentVariable("PRAXO_TEST_PGHOST"));
    env.insert("PRAXO_DB_PORT", qEnvironmentVariable("PRAXO_TEST_PGPORT"));
    env.insert("PRAXO_DB_NAME", db->Name());
    env.insert("PRAXO_DB_USER", "praxo_app");
    env.insert("PRAXO_COMPANY", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), QStringList{"retorno"} + args);
    EXPECT_TRUE(host.waitForFinished(60000));
    *out = host.readAllStandardOutput();
    *err = host.readAllStandardError();
    return host.exitCode();
}

QString HostRetornoDatabase::Value(const char* sql) {
    PGconn* c = db->ConnectAsHost(1);
    PGresult* r = PQexec(c, sql);
    const QString v = PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

} // namespace praxo::test
