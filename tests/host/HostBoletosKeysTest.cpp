// The keys given to "boletos" and "imprime boletos": only the session company's open
// collection titles are issued or printed; every other key is named with its reason on
// stderr, nothing is stored for it, and the exit code says whether anything was issued.
#include "HostProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace praxo::test {
namespace {

// One row is one run on its own fresh demo database, so a boleto stored for an earlier row can't
// be reused by a later one. The expected exit code is 0 when nothing is refused, 4 when some keys
// are issued and others refused, and 1 when none is issued.
struct KeysCase {
    const char* keys;
    int exitCode;
    const char* issued;   // the keys issued, in order, comma-separated
    const char* refused;  // key=words its reason must hold; ';'-separated
};

// 50069 is company 2's title; the session is company 1's.
const KeysCase kCases[] = {
    {"8201,123456", 4, "8201", "123456=não encontrado"},
    {"50069", 1, "", "50069=não encontrado"},
    {"8201,50069", 4, "8201", "50069=não encontrado"},
    {"123456,50069", 1, "", "123456=não encontrado;50069=não encontrado"},
    {"8201,8201", 0, "8201", ""},
};

TEST(HostBoletosKeys, UnknownForeignOrRefusedKeysAreNamedAndNotIssued) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    for (const KeysCase& c : kCases) {
        SCOPED_TRACE(c.keys);
        DemoDatabase demo;
        // The keys are plain digits and commas, so Latin-1 is enough here; the refusal words carry
        // accents and are read as UTF-8 below.
        const HostRun run = demo.Run({"boletos", "--titulos", QString::fromLatin1(c.keys), "--json"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const QJsonObject out = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QStringList issued;
        // The keys are collected in the order of the answer, so the comparison checks order and
        // repetition too: "8201,8201" must give "8201" once, with no refusal for the second
        // mention.
        for (const auto& e : out["emitidos"].toArray()) issued << e.toObject()["titulo"].toString();
        EXPECT_EQ(issued.join(u','), QString::fromLatin1(c.issued)) << run.out.toStdString();
        // Skipping empty parts makes an empty refused field an empty list, so the expected count
        // is 0. A plain split would give one empty entry and expect a refusal that never comes.
        const QStringList refused = QString::fromUtf8(c.refused).split(u';', Qt::SkipEmptyParts);
        EXPECT_EQ(out["recusados"].toArray().size(), refused.size()) << run.out.toStdString();
        for (const QString& r : refused) {
            // "123456=não encontrado" splits at the equals sign into the key 123456 and the words
            // "não encontrado"; the key goes into the message prefix.
            const QString key = r.section(u'=', 0, 0), words = r.section(u'=', 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("título %1 não emitido: ").arg(key)) && run.err.contains(words))
                << run.err.toStdString();
        }
        // Both keys that the table expects to be refused are counted after every row, whether or
        // not the row names them; the count must stay 0.
        EXPECT_EQ(demo.Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto"
                                            " WHERE sequencial_titulo_receber IN (50069, 123456)")),
                  QStringLiteral("0"));
    }
}

TEST(HostBoletosKeys, SettledTitleIsNamedWithItsReason) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // The title is settled directly in this test's own database before the run. 8201 is left as it
    // was, so one key can still be issued and the expected exit code is 4, not 1.
    demo.Db().AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = DATE '2026-01-02'"
                                       " WHERE sequencial_titulo_receber = 8202"));
    const HostRun run = demo.Run({"boletos", "--titulos", "8201,8202"});
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("título 8202 não emitido: o título já está baixado"))) << run.err.toStdString();
}

TEST(HostBoletosKeys, ReusedBoletoGivesItsStoredTypeableLine) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    // Both runs must share this one database: the first stores the boleto and the second finds it
    // there.
    const HostRun first = demo.Run({"boletos", "--titulos", "8201", "--json"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString line =
        QJsonDocument::fromJson(first.out.toUtf8()).object()["emitidos"].toArray().at(0).toObject()["linhaDigitavel"].toString();
    // A missing entry or key reads as an empty string through the JSON calls above, so this stops
    // the test before two empty lines could compare as equal.
    ASSERT_FALSE(line.isEmpty()) << first.out.toStdString();
    const HostRun again = demo.Run({"boletos", "--titulos", "8201", "--json"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(again.out.toUtf8()).object()["emitidos"].toArray().at(0).toObject()["linhaDigitavel"]
                  .toString(),
              line)
        << again.out.toStdString();
}

TEST(HostBoletosKeys, ImprimeBoletosPrintsNothingOfAnotherCompany) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST_BINARY();
    DemoDatabase demo;
    QTemporaryDir printer;
    QProcessEnvironment env = demo.Environment();
    // Text printing is pointed at a temporary folder, which is removed when the test ends.
    env.insert(QStringLiteral("PRAXO_TEXT_PRINTER"), printer.path());
    // In SQL, joining NULL to a text gives NULL, so a null column is turned into '-' to keep the
    // other one visible in the snapshot.
    const QString before = demo.Value(QStringLiteral("SELECT coalesce(numero_titulo_banco, '-') || coalesce(situacao, '-')"
                                                     " FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 50069"));
    // One key of another company is enough here for exit code 1, even with 7601 beside it;
    // "boletos" answers a mixed list with 4.
    const HostRun run = RunHost({"--yes", "imprime", "boletos", "--modelo", "brasil", "--titulos", "7601,50069"}, env);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("50069 não encontrado nesta empresa"))) << run.err.toStdString();
    EXPECT_EQ(demo.Value(QStringLiteral("SELECT coalesce(numero_titulo_banco, '-') || coalesce(situacao, '-')"
                                        " FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 50069")),
              before);
}

} // namespace
} // namespace praxo::test
