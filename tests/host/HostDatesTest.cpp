// A date a return line does not carry is no date: null in --json and blank in the table,
// never day zero (30/12/1899).
#include "HostProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

TEST(HostDates, MissingDatesAreNullOrBlank) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    QFile source(QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/returns/bradesco-400-two-titles.ret"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Splitting and joining on the line feed alone keeps any carriage return inside its line, so
    // the copy differs from the source only in the six digits replaced.
    QList<QByteArray> lines = source.readAll().split('\n');
    // The first detail without its credit date (positions 296-301).
    lines[1].replace(295, 6, "000000");
    QTemporaryDir dir;
    const QString path = dir.filePath("CB150126.RET");
    {
        // The inner block closes the file, which writes out its buffered bytes before the host
        // opens it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }
    // Both runs use the same arguments and file; only --json is added for the first, so the two
    // forms of output describe the same lines.
    const QStringList args{"retorno", "--conta", "12345", "--banco", "237", "--arquivo", path, "--simular"};

    const HostRun json = demo.Run(args + QStringList{"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object().value("linhas").toArray();
    ASSERT_GE(rows.size(), 2);
    // A key left out would read as undefined, not null, so "dataCredito" has to be present with an
    // explicit null.
    EXPECT_TRUE(rows[0].toObject().value("dataCredito").isNull()) << json.out.toStdString();
    // The movement date of the same line must still come through, which shows that only the zeroed
    // date is dropped.
    EXPECT_EQ(rows[0].toObject().value("dataMovimento").toString(), "2026-01-14");
    EXPECT_FALSE(json.out.contains("1899")) << json.out.toStdString();

    const HostRun table = demo.Run(args);
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    EXPECT_FALSE(table.out.contains("1899")) << table.out.toStdString();
    // The table writes dates as day/month/year; finding this one shows that dates are printed at
    // all, so the absence of 1899 means something.
    EXPECT_TRUE(table.out.contains("14/01/2026")) << table.out.toStdString();
}

} // namespace
