// Two clerks issue the boletos of the same titles at one moment: each title ends with one
// stored boleto and one nosso número, whichever run stored it, and the other run reuses it.
#include "HostProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <libpq-fe.h>

#include <gtest/gtest.h>

namespace praxo::test {
namespace {

QString scalar(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                           : QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    return v;
}

TEST(HostBoletosConcurrency, TwoRunsOnTheSameTitlesStoreOneBoletoEach) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // The test holds the first title while both runs start, so that both reach it before
    // either has stored anything; then it lets them go.
    PGconn* trava = demo.Db().ConnectAsHost(1);
    PGconn* olha = demo.Db().ConnectAsHost(1);
    scalar(olha, "RESET ROLE");  // the login sees the activity of its own sessions, the runs'
    ASSERT_EQ(scalar(trava, "BEGIN; SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber"
                            " WHERE sequencial_titulo_receber = 8201 FOR UPDATE")
                  .toStdString(),
              "8201");
    int esperando = 0;
    const QStringList args{QStringLiteral("boletos"), QStringLiteral("--titulos"), QStringLiteral("8201,8202"),
                           QStringLiteral("--json")};
    // The runs wait on the test's lock longer than the test waits for them.
    QProcessEnvironment env = demo.Environment();
    env.insert(QStringLiteral("PRAXO_LOCK_TIMEOUT"), QStringLiteral("120000"));
    const std::vector<HostRun> runs = RunHostsAtOnce({args, args}, env, [&] {
        // Bounded: at most a minute for both runs to be waiting on the title.
        for (int i = 0; i < 1200 && esperando < 2; ++i) {
            QThread::msleep(50);
            esperando = scalar(olha, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                     " AND wait_event_type = 'Lock' AND pid <> pg_backend_pid()")
                            .toInt();
        }
        scalar(trava, "COMMIT");
    });
    EXPECT_EQ(esperando, 2);
    for (const HostRun& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList emitidos;
        for (const auto& e : QJsonDocument::fromJson(run.out.toUtf8()).object()[QStringLiteral("emitidos")].toArray())
            emitidos << e.toObject()[QStringLiteral("titulo")].toString();
        EXPECT_EQ(emitidos.join(u','), QStringLiteral("8201,8202")) << run.out.toStdString();
    }
    EXPECT_EQ(scalar(olha, "SELECT string_agg(t.sequencial_titulo_receber || ':' || "
                           "(SELECT count(*) FROM praxo_fin.titulo_receber_boleto b"
                           "  WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber), ','"
                           "  ORDER BY t.sequencial_titulo_receber)"
                           "  FROM praxo_fin.titulo_receber t WHERE t.sequencial_titulo_receber IN (8201, 8202)")
                  .toStdString(),
              "8201:1,8202:1");
}

} // namespace
} // namespace praxo::test
