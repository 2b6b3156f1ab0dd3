// praxo-host retorno over the demo accounts at Itaú, Votorantim, the factoring companies,
// and the Daycoval, Fibra and Sofisa group: each sample file is read by the reader its
// account (or bank) names, its lines are stored, and the Itaú reader's rejected instruction
// reaches the return's error log.
#include "ReaderTestSupport.h"
#include "HostRetornoSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

using namespace praxo;
using namespace praxo::test;

namespace {

// One sample file with the account that reads it and the results expected. Each file has two
// detail lines, so encontrados and liquidados count out of 2.
struct DemoFile {
    const char* file;
    const char* conta;
    const char* banco;
    const char* leitor;
    int encontrados;
    int liquidados;   // lines marked to settle a title
};

// gtest finds this overload by the argument's type and uses it to show the parameter, so a failure
// names the sample file instead of dumping the struct's bytes. It has to stay in DemoFile's
// namespace.
void PrintTo(const DemoFile& d, std::ostream* os) { *os << d.file; }

class DemoReturn : public ::testing::TestWithParam<DemoFile>, protected HostRetornoDatabase {
protected:
    // The second script is loaded after the first. The order matters to LoadDemo, which executes
    // the files one by one as they are listed.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql", "510_retornos_itau_grupo.sql"});
    }
};

// Runs once for each sample below. The checks common to all come first; the rejected instruction
// at the end concerns the Itaú reader alone.
TEST_P(DemoReturn, ReadsTheSampleFileWithTheAccountsReader) {
    const DemoFile d = GetParam();
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", d.conta, "--banco", d.banco, "--arquivo", FixturePath(QLatin1String(d.file)), "--json"},
                  &out, &err),
              0)
        << err.toStdString() << out.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(r["leitor"].toString(), QLatin1String(d.leitor));
    // Header, two details and trailer.
    EXPECT_EQ(r["linhasArquivo"].toInt(), 4);
    EXPECT_EQ(r["linhasImportadas"].toInt(), 2);
    EXPECT_EQ(r["titulosEncontrados"].toInt(), d.encontrados);
    // executaMovBancario is 0 or 1 on a line, so the sum is the number of lines that settle a
    // title.
    int liquidados = 0;
    for (const QJsonValue& linha : r["linhas"].toArray()) {
        liquidados += linha.toObject()["executaMovBancario"].toInt();
        // A title found brings its own data onto the line.
        if (linha.toObject()["sequencialTituloReceber"].toInt() > 0)
            EXPECT_TRUE(linha.toObject()["numeroTitulo"].toString().startsWith("NF")) << out.toStdString();
        EXPECT_EQ(linha.toObject()["dataMovimento"].toString(), "2026-01-14");
    }
    EXPECT_EQ(liquidados, d.liquidados);
    // Both details are stored whether or not their title was found: the Itaú sample finds just 1
    // title and still leaves 2 rows.
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "2");

    // The reader is matched by name and not by bank, because Kobold and Credit Partners also read
    // for bank 341 and must report no rejected line.
    const bool itau = QLatin1String(d.leitor).endsWith(QLatin1String("itau_jan00"));
    const QJsonArray rejeitadas = r["linhasRejeitadas"].toArray();
    ASSERT_EQ(rejeitadas.size(), itau ? 1 : 0) << out.toStdString();
    if (itau) {
        EXPECT_EQ(rejeitadas.at(0).toObject()["linha"].toInt(), 3);
        // Value returns one column of one row, so the line number and the message are joined in
        // SQL and compared as one text.
        EXPECT_EQ(Value("SELECT linha || ': ' || mensagem FROM praxo_fin.log_retorno_erro"),
                  QStringLiteral("3: Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso "
                                 "afirmativo, corrija antes de Processar! "));
        EXPECT_EQ(Utf8(Value("SELECT motivo_rejeicao FROM praxo_fin.arquivo_retorno WHERE linha = 3")), Utf8(QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DemoReturn,
    ::testing::Values(
        DemoFile{"itau-400-payment-and-unknown-title.ret", "34101", "341", "ex_importa_retorno_cobranca_itau_jan00", 1, 1},
        DemoFile{"votorantim-400-payment-and-protest-answer.ret", "65501", "655", "ex_importa_retorno_cobranca_votorantim",
                 2, 1},
        DemoFile{"kobold-400-payment-and-rejection.ret", "34102", "341", "ex_importa_retorno_cobranca_kobold", 2, 1},
        DemoFile{"cb-creditpartners-400-two-titles.ret", "34103", "341", "ex_importa_retorno_cobranca_creditpartners", 2, 1},
        DemoFile{"abc-brasil-400-two-titles.ret", "24601", "246", "ex_importa_retorno_cobranca_abc_brasil", 2, 1},
        DemoFile{"correspondente-autbank-400-two-titles.ret", "65401", "654",
                 "ex_importa_retorno_cobranca_correspondente_autbank", 2, 1},
        DemoFile{"daycoval-400-two-titles.ret", "70701", "707", "ex_importa_retorno_cobranca_daycoval", 2, 1},
        DemoFile{"daycoval-102018-400-two-titles.ret", "70702", "707", "ex_importa_retorno_cobranca_daycoval_102018", 2, 1},
        DemoFile{"fibra-400-two-titles.ret", "22401", "224", "ex_importa_retorno_cobranca_fibra", 2, 1},
        DemoFile{"fibrav3-400-two-titles.ret", "22402", "224", "ex_importa_retorno_cobranca_fibrav3", 2, 1},
        DemoFile{"fibrav4-400-two-titles.ret", "22403", "224", "ex_importa_retorno_cobranca_fibrav4", 2, 1},
        DemoFile{"sofisa-400-two-titles.ret", "63701", "637", "ex_importa_retorno_cobranca_sofisa", 2, 1},
        DemoFile{"sofisa-v2-400-two-titles.ret", "63702", "637", "ex_importa_retorno_cobranca_sofisa_v2", 2, 1},
        DemoFile{"rendimento-400-two-titles.ret", "63301", "633", "ex_importa_retorno_cobranca_rendimento", 2, 1},
        DemoFile{"indusval-400-two-titles.ret", "65302", "653", "ex_importa_retorno_cobranca_indusval", 2, 1}),
    [](const ::testing::TestParamInfo<DemoFile>& info) {
        std::string name = info.param.file;
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique. "daycoval-102018-400-two-titles.ret" is cut at "-400" and becomes
        // "daycoval_102018", distinct from "daycoval".
        name = name.substr(0, name.find("-400"));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace

namespace {

class PortfolioRule : public ::testing::Test, protected HostRetornoDatabase {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql", "510_retornos_itau_grupo.sql"});
    }
};

// ABC Brasil's account settles the bank's portfolio 1 into the Itaú account: the lines, which
// return portfolio 1, are credited there and keep their own account as the return file gave it.
TEST_F(PortfolioRule, TheBanksPortfolioPicksTheSettlementAccount) {
    // 5105 is the key of the account being read and 5101 that of the account to settle into. The
    // rule applies to portfolio '1', which the lines of the sample return.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.conta_corrente_retorno (id_conta_corrente_retorno, sequencial_conta_corrente,"
        " sequencial_conta_liquidacao, codigo_carteira_banco, criterio_carteira) VALUES (1, 5105, 5101, '1', 'B')"));
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", "24601", "--banco", "246", "--arquivo", FixturePath("abc-brasil-400-two-titles.ret"),
                   "--json"},
                  &out, &err),
              0)
        << err.toStdString();
    // With DISTINCT, rows that agree collapse into one pair. A single line credited elsewhere
    // would add a second pair after a comma and fail the comparison.
    EXPECT_EQ(Value("SELECT string_agg(DISTINCT sequencial_conta_corrente || '/' || sequencial_conta_original, ',')"
                    "  FROM praxo_fin.arquivo_retorno"),
              "5101/5105");
    // The account's number on the line follows the settlement account: 34101 belongs to 5101,
    // while the command was given 24601.
    EXPECT_EQ(Value("SELECT string_agg(DISTINCT numero_conta_corrente, ',') FROM praxo_fin.arquivo_retorno"), "34101");
}

} // namespace

namespace {

// The table for people: each stored line a row of its columns under the heading, the dates
// as "dd/mm/yyyy" (none as blanks), the amounts as a clerk reads them.
class DemoReturnTable : public ::testing::Test, protected HostRetornoDatabase {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql", "510_retornos_itau_grupo.sql"});
    }
};

// Compares whole printed rows, blanks included, so a change in a column's width, alignment or
// number format shows up here.
TEST_F(DemoReturnTable, EachStoredLineIsARowOfItsColumns) {
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", "65501", "--banco", "655", "--arquivo",
                       FixturePath(QStringLiteral("votorantim-400-payment-and-protest-answer.ret"))},
                      &out, &err),
              0)
        << err.toStdString() << out.toStdString();
    const QList<QByteArray> linhas = out.split('\n');
    // The heading is looked up as a complete line, and the rows are then taken relative to it, so
    // text printed above the heading does not matter. A heading that differs by one space gives
    // -1.
    const qsizetype cabecalho = linhas.indexOf(QByteArray(
        " LINHA    TÍTULO Nº TÍTULO    NOSSO NÚMERO       OC MOVIMENTO  CRÉDITO        VALOR PAGO    DESPESA LIQ"
        " MOTIVO / OBSERVAÇÃO"));
    ASSERT_GE(cabecalho, 0) << out.toStdString();
    // Guards the two accesses below: both rows must exist before they are indexed.
    ASSERT_GT(linhas.size(), cabecalho + 2) << out.toStdString();
    // The paying line: amounts with a decimal comma, S for a line that settles, and a trailing
    // space where the empty reason would begin.
    EXPECT_EQ(linhas[cabecalho + 1].toStdString(),
              "     2     51041 NF51041      5104100001          6 14/01/2026 15/01/2026         800,00       1,50   S ");
    // The answer that pays nothing: zero amounts, N for not settling, and two reason texts joined
    // by a comma and a space.
    EXPECT_EQ(linhas[cabecalho + 2].toStdString(),
              "     3     51042 NF51042      5104200001         25 14/01/2026 15/01/2026           0,00       0,00   N"
              " SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA:, SOLICITA A DISPENSA DOS JUROS DE MORA");
}

} // namespace
