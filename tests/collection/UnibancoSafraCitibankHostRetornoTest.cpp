// praxo-host retorno over the demo registers of the Unibanco, Rural, HSBC, Safra, Citibank,
// Voiter, Pine, Cruzeiro do Sul, UBS Pactual and Factoring NA accounts: each account's reader
// is found in libTolvane_2.so and reads its sample return against the demo titles.
#include "HostRunner.h"
#include "ReaderTestSupport.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace praxo;
using namespace praxo::test;

namespace {

// One row of the suite. The account and bank stay strings because they go straight onto the
// command line. rows is the number of detail lines in the sample, and found is how many of those
// are matched to a title.
struct DemoAccount {
    const char* account;
    const char* bank;
    const char* file;
    const char* reader;
    int rows;
    int found;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DemoAccount. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DemoAccount& a, std::ostream* os) { *os << a.reader; }

class UnibancoSafraCitibankHostRetorno : public ::testing::TestWithParam<DemoAccount> {
protected:
    // The scripts run in list order against a database made for this test alone. A failed ASSERT
    // here leaves SetUp and GoogleTest then skips the test body, so the host never runs on
    // half-loaded data.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<TestDatabase>();
        for (const char* demo : {"200_financeiro.sql", "500_cobranca_outros_bancos.sql"}) {
            QFile f(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo/") + QLatin1String(demo));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << demo;
            db->AdminExec(QString::fromUtf8(f.readAll()));
        }
    }

    // Owned per test: each parameter gets a new database, released when the fixture is destroyed.
    std::unique_ptr<TestDatabase> db;
};

TEST_P(UnibancoSafraCitibankHostRetorno, ReadsTheSampleReturnOfTheDemoAccount) {
    const DemoAccount& a = GetParam();
    QByteArray out, err;
    ASSERT_EQ(RunPraxoHost(db->Name(),
                           {"retorno", "--conta", a.account, "--banco", a.bank, "--arquivo", FixturePath(a.file),
                            "--json"},
                           &out, &err),
              0)
        << err.toStdString();
    // Output that is not JSON gives an empty object, so the check of the reader name fails instead
    // of the test crashing.
    const QJsonObject r = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(r["leitor"].toString(), QString::fromLatin1(a.reader));
    // Two lines of each sample become no row: the Citibank file with 3 rows must report 5 lines.
    EXPECT_EQ(r["linhasArquivo"].toInt(), a.rows + 2);
    EXPECT_EQ(r["linhas"].toArray().size(), a.rows);
    EXPECT_EQ(r["titulosEncontrados"].toInt(), a.found) << out.toStdString();
    // For Citibank this is 3 - 2 = 1; for the other accounts it is 0.
    EXPECT_EQ(r["titulosNaoEncontrados"].toInt(), a.rows - a.found);
    EXPECT_EQ(r["linhasRejeitadas"].toArray().size(), 0) << out.toStdString();
    // The first line of every sample is a liquidation of a demo title of the account's bank.
    const QJsonObject first = r["linhas"].toArray().at(0).toObject();
    // A missing key reads as 0 and fails too. The bounds leave the exact demo keys open.
    EXPECT_GT(first["sequencialTituloReceber"].toInteger(), 50000);
    EXPECT_GT(first["sequencialContaCorrente"].toInteger(), 500);
    EXPECT_EQ(first["executaMovBancario"].toInt(), 1) << out.toStdString();
    EXPECT_GT(first["valorPago"].toDouble(), 0);
    EXPECT_FALSE(first["numeroTitulo"].toString().isEmpty()) << out.toStdString();
    EXPECT_EQ(first["obsImportacao"].toString(), "") << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DemoAccounts, UnibancoSafraCitibankHostRetorno,
    ::testing::Values(
        DemoAccount{"40901", "409", "unibanco-400-two-titles.ret", "ex_importa_retorno_cobranca_unibanco", 2, 2},
        DemoAccount{"45301", "453", "rural-400-two-titles.ret", "ex_importa_retorno_cobranca_rural", 2, 2},
        DemoAccount{"39901", "399", "hsbc-400-two-titles.ret", "ex_importa_retorno_cobranca_hsbc", 2, 2},
        DemoAccount{"42201", "422", "safra-400-two-titles.ret", "ex_importa_retorno_cobranca_safra", 2, 2},
        DemoAccount{"42202", "422", "safrav1-400-two-titles.ret", "ex_importa_retorno_cobranca_safrav1", 2, 2},
        DemoAccount{"74501", "745", "citibank-400-three-records.ret", "ex_importa_retorno_cobranca_citibank", 3, 2},
        DemoAccount{"65301", "653", "voiter-400-two-titles.ret", "ex_importa_retorno_cobranca_voiter", 2, 2},
        DemoAccount{"64301", "643", "pine-400-two-titles.ret", "ex_importa_retorno_cobranca_pine", 2, 2},
        DemoAccount{"22901", "229", "cruzeirodosul-400-two-titles.ret", "ex_importa_retorno_cobranca_cruzeirodosul",
                    2, 2},
        DemoAccount{"20801", "208", "ubspactual-400-two-titles.ret", "ex_importa_retorno_cobranca_ubspactual", 2, 2},
        DemoAccount{"23700", "237", "factoring-na-400-two-titles.ret", "ex_importa_retorno_cobranca_factoring_na", 2,
                    2}),
    [](const ::testing::TestParamInfo<DemoAccount>& info) {
        // The test name is what follows the common prefix, such as "safrav1". Names must be unique
        // and hold only letters, digits and underscores, and a reader without that prefix would be
        // cut in the wrong place.
        return std::string(info.param.reader).substr(std::string("ex_importa_retorno_cobranca_").size());
    });

} // namespace
