// praxo-host's "remessa" command against a database loaded with the demo data: each open
// remittance of the demo accounts goes through the writer its account names in
// libTolvane_2.so and comes out as a sound file; the remittance is then marked as sent.
#include "RemessaFixture.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#if defined(PRAXO_BIN_DIR) && defined(PRAXO_SCHEMA_DIR)

namespace praxo::remessa {
namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

HostRun runHost(const test::TestDatabase& db, const QStringList& arguments) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PRAXO_DB_HOST"), qEnvironmentVariable("PRAXO_TEST_PGHOST"));
    env.insert(QStringLiteral("PRAXO_DB_PORT"), qEnvironmentVariable("PRAXO_TEST_PGPORT"));
    env.insert(QStringLiteral("PRAXO_DB_NAME"), db.Name());
    env.insert(QStringLiteral("PRAXO_LIB_DIR"), QStringLiteral(PRAXO_BIN_DIR));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"), QStringList{QStringLiteral("remessa")} + arguments);
    if (!host.waitForFinished(60000))
        return {};
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

// The demo data, as scripts/db.sh create --demo loads it.
void loadDemo(test::TestDatabase& db) {
    const QDir demo(QStringLiteral(PRAXO_SCHEMA_DIR "/demo"));
    for (const QString& name : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(demo.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + name.toStdString());
        db.AdminExec(QString::fromUtf8(file.readAll()));
    }
}

#define PRAXO_REQUIRE_HOST()                                                               \
    do {                                                                                   \
        if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host")))                   \
            GTEST_SKIP() << "praxo-host is not built";                                     \
    } while (0)

TEST(HostRemessa, WritesOneSoundFilePerDemoRemittance) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST();
    test::TestDatabase db;
    loadDemo(db);

    const HostRun list = runHost(db, {QStringLiteral("--listar")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList remittances = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(remittances.size(), 2) << "one open remittance per demo account";

    QTemporaryDir dir;
    for (const QString& line : remittances) {
        // The options come first; the bank, titles and total follow in brackets.
        QStringList args = line.section(QStringLiteral("  ("), 0, 0).split(u' ', Qt::SkipEmptyParts);
        const QString path = dir.filePath(args.join(u'_') + QStringLiteral(".rem"));
        args << QStringLiteral("--saida") << path;
        const HostRun run = runHost(db, args);
        ASSERT_EQ(run.exitCode, 0) << line.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(path)) << run.out.toStdString();

        const QString account = args.value(1);
        // Kimbral's account (4415): 43 blanks after the file's last line end.
        if (account == QLatin1String("4415"))
            EXPECT_TRUE(test::TakeOffKimbralBlanks(QStringLiteral("ex_gera_remessa_cobranca_itau_jan00Kimbral"), path));
        // Kobold's, TrendBank's and ZFAC's details (4407, 4408, 4413) number themselves in five
        // digits at 396-400.
        const bool fiveDigits = account == QLatin1String("4407") || account == QLatin1String("4408") ||
                                account == QLatin1String("4413");
        const auto lines = test::RemittanceLines(path);
        ASSERT_GE(lines.size(), 3u) << line.toStdString();
        // CNAB 240 (the generic writer's and Sicoob's demo accounts 4303 and 4304): one lot.
        if (lines.front().size() == 240) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(lines[i].size(), 240) << line.toStdString() << " line " << i + 1;
            EXPECT_EQ(lines.front().mid(7, 1), "0");
            EXPECT_EQ(lines.back().mid(7, 1), "9");
            EXPECT_EQ(lines.back().mid(23, 6), QByteArray::number(qulonglong(lines.size())).rightJustified(6, '0'));
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), 400) << line.toStdString() << " line " << i + 1;
            const bool detail = i > 0 && i + 1 < lines.size();
            if (fiveDigits && detail)
                EXPECT_EQ(lines[i].mid(395, 5), QByteArray::number(qulonglong(i + 1)).rightJustified(5, '0'));
            else
                EXPECT_EQ(lines[i].mid(394, 6), QByteArray::number(qulonglong(i + 1)).rightJustified(6, '0'))
                    << line.toStdString() << " line " << i + 1;
        }
        // The AutBank correspondent's account for Banco Original (4418): the assignment record
        // after each detail.
        if (account == QLatin1String("4418")) {
            QByteArray types;
            for (const QByteArray& l : lines)
                types += l.left(1);
            EXPECT_EQ(types, "012129");
            EXPECT_EQ(lines[2].mid(2, 36), "Credito cedido ao Banco Original S/A");
        }
        // Kobold's account (4407): the title's number followed by the check digit the
        // database worked out on Tolvane_2's own connection.
        if (account == QLatin1String("4407")) {
            EXPECT_EQ(lines[1].mid(62, 10), "0000007019");  // stored number 0000701, digit 9
        }
        EXPECT_EQ(lines.front().left(1), "0");
        EXPECT_EQ(lines.back().left(1), "9");
        // Banco Real's demo account (4012) reads its own dataset: a message record after
        // each of its two titles.
        if (args.value(1) == QLatin1String("4012")) {
            QByteArray types;
            for (const QByteArray& l : lines)
                types += l.left(1);
            EXPECT_EQ(types, "018189");
            EXPECT_EQ(lines[1].mid(139, 3), "356");
        }
        // Banco Paulista's demo account (4105): the first title's latest boleto message, read
        // on Tolvane_2's own connection, in a record 2 after its detail.
        if (args.value(1) == QLatin1String("4105")) {
            QByteArray types;
            for (const QByteArray& l : lines)
                types += l.left(1);
            EXPECT_EQ(types, "01219");
            EXPECT_EQ(lines[2].mid(37, 24), "NAO RECEBER APOS 30 DIAS");
            EXPECT_EQ(lines[2].mid(107, 18), "JUROS DE 1% AO MES");
        }
        // Caixa's demo account (4306): the bank prints both boletos, so each detail is followed by
        // the message of Caixa's template, its invoice, order and customer read on Tolvane_2's
        // own connection.
        if (args.value(1) == QLatin1String("4306")) {
            QByteArray types;
            for (const QByteArray& l : lines)
                types += l.left(1);
            EXPECT_EQ(types, "012129");
            EXPECT_EQ(lines[2].mid(142, 40).trimmed(), "NF 43006 - PEDIDO 7006 - CLIENTE 2.");
            EXPECT_EQ(lines[4].mid(142, 40).trimmed(), "NF  - PEDIDO  - CLIENTE 3.");
        }
    }
    // Sent remittances are no longer listed.
    const HostRun after = runHost(db, {QStringLiteral("--listar")});
    EXPECT_EQ(after.out.trimmed(), QString());
}

TEST(HostRemessa, RefusedLayoutLeavesTheEarlierFileAndTheRemittanceOpen) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST();
    test::TestDatabase db;
    loadDemo(db);
    const HostRun list = runHost(db, {QStringLiteral("--listar")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    QStringList args =
        list.out.split(u'\n', Qt::SkipEmptyParts).value(0).section(QStringLiteral("  ("), 0, 0).split(u' ', Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("remessa.rem"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    const HostRun run = runHost(db, args + QStringList{QStringLiteral("--saida"), path, QStringLiteral("--layout"),
                                                     QStringLiteral("0")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Layout \"CNAB240\" não disponível"))) << run.err.toStdString();
    EXPECT_EQ(test::ReadBytes(path), "earlier\r\n");
    EXPECT_EQ(runHost(db, {QStringLiteral("--listar")}).out, list.out);
}

// Caixa's demo account with titles the company prints, numbered by their portfolio and 15
// digits: a title whose number cannot go in its portfolio stops the run, named, and leaves
// no file and the remittance open; numbered right, both go out whole at 57-73.
TEST(HostRemessa, CaixaSendsSeventeenDigitNumbersWholeOrNamesTheTitle) {
    PRAXO_REQUIRE_DATABASE();
    PRAXO_REQUIRE_HOST();
    test::TestDatabase db;
    loadDemo(db);
    db.AdminExec(QStringLiteral(
        "UPDATE praxo_fin.carteira SET imprime_boleto = 1 WHERE codigo_carteira = 4306;"
        "UPDATE praxo_fin.especie_cobranca SET cobranca_registrada = 1 WHERE id_especie_cobranca = 4306;"
        "UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '14000000000043061'"
        " WHERE sequencial_titulo_receber = 43061;"
        "UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '24000000000043062'"
        " WHERE sequencial_titulo_receber = 43062;"));
    const QStringList caixa{QStringLiteral("--conta"), QStringLiteral("4306"), QStringLiteral("--banco"),
                            QStringLiteral("104"), QStringLiteral("--remessa"), QStringLiteral("1"),
                            QStringLiteral("--saida")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caixa.rem"));
    const HostRun refused = runHost(db, caixa + QStringList{path});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("9062")) && refused.err.contains(QStringLiteral("24000000000043062")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    db.AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '14000000000043062'"
                                " WHERE sequencial_titulo_receber = 43062;"));
    const HostRun sent = runHost(db, caixa + QStringList{path});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    QList<QByteArray> numbers;
    for (const QByteArray& line : test::RemittanceLines(path))
        if (line.startsWith('1'))
            numbers << line.mid(56, 17);
    EXPECT_EQ(numbers, (QList<QByteArray>{"14000000000043061", "14000000000043062"}));
}

} // namespace
} // namespace praxo::remessa

#endif
