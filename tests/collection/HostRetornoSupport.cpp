/*
 * Builds the database the tests work on, runs praxo-host against it and reads single values back
 * through libpq; LoadDemo must run first, because the other two methods dereference db.
 */
#include "HostRetornoSupport.h"
#include "HostRunner.h"

#include <QFile>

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
    return RunPraxoHost(db->Name(), QStringList{"retorno"} + args, out, err);
}

QString HostRetornoDatabase::Value(const char* sql) {
    PGconn* c = db->ConnectAsHost(1);
    PGresult* r = PQexec(c, sql);
    // No rows, or a statement that failed, gives an empty string, so comparing the result with "0"
    // cannot pass on a broken query.
    const QString v = PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

} // namespace praxo::test
