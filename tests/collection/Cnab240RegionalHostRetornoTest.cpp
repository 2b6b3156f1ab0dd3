// praxo-host retorno over the demo accounts read in CNAB 240 (BRB through the generic reader,
// Sicoob) and at Sicoob in CNAB 400, Sicredi, Caixa, Santander, Banestes, Industrial do
// Brasil, Paulista, BIC, Banco do Nordeste and Trend Bank: each sample file is read by the
// reader its account (or bank) names and its titles and amounts are stored; the Sicredi
// reader asks before reading another account's file.
#include "ReaderTestSupport.h"
#include "HostRetornoSupport.h"
#include "HostRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace praxo;
using namespace praxo::test;

namespace {

struct DemoFile {
    const char* file;
    const char* conta;
    const char* banco;
    const char* leitor;
    int linhasArquivo;
    int sequencial;   // the account's key
};

void PrintTo(const DemoFile& d, std::ostream* os) { *os << d.file; }

class Cnab240RegionalDemoReturn : public ::testing::TestWithParam<DemoFile>, protected HostRetornoDatabase {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql", "520_retornos_ultimos_bancos.sql"});
    }
};

// Each file holds two titles of its account (keys account*10 + 1 and + 2, open 1,000.00): the
// first paid in full on 14/01/2026, the second's entry confirmed.
TEST_P(Cnab240RegionalDemoReturn, ReadsTheSampleFileWithTheAccountsReader) {
    const DemoFile d = GetParam();
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", d.conta, "--banco", d.banco, "--arquivo", FixturePath(QLatin1String(d.file)), "--json"},
                      &out, &err),
              0)
        << err.toStdString() << out.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(r["leitor"].toString(), QLatin1String(d.leitor));
    EXPECT_EQ(r["linhasArquivo"].toInt(), d.linhasArquivo);
    EXPECT_EQ(r["linhasImportadas"].toInt(), 2) << out.toStdString();
    EXPECT_EQ(r["titulosEncontrados"].toInt(), 2) << out.toStdString();
    EXPECT_TRUE(r["linhasRejeitadas"].toArray().isEmpty()) << out.toStdString();
    // The account's titles: keys account*10 + 1 and + 2.
    const qint64 titulo = qint64(d.sequencial) * 10;
    EXPECT_EQ(Value("SELECT string_agg(sequencial_titulo_receber || ':' || codigo_ocorrencia || ':'"
                    "                  || (valor_pago * 100)::bigint || ':' || executa_mov_bancario || ':'"
                    "                  || to_char(data_movimento, 'YYYY-MM-DD'), ' ' ORDER BY sequencial_titulo_receber)"
                    "  FROM praxo_fin.arquivo_retorno"),
              QStringLiteral("%1:6:100000:1:2026-01-14 %2:2:0:0:2026-01-14").arg(titulo + 1).arg(titulo + 2))
        << out.toStdString();
    for (const QJsonValue& linha : r["linhas"].toArray())
        EXPECT_TRUE(linha.toObject()["numeroTitulo"].toString().startsWith("NF")) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Cnab240RegionalDemoReturn,
    ::testing::Values(
        DemoFile{"cnab240-240-two-titles.ret", "7001", "70", "ex_importa_retorno_cobranca_cnab240", 8, 5201},
        DemoFile{"sicoob-240-two-titles.ret", "75601", "756", "ex_importa_retorno_cobranca_sicoob", 8, 5202},
        DemoFile{"sicoob-400-two-titles.ret", "75602", "756", "ex_importa_retorno_cobranca_sicoob", 4, 5203},
        DemoFile{"sicredi-400-two-titles.ret", "74801", "748", "ex_importa_retorno_cobranca_sicredi", 4, 5204},
        DemoFile{"caixa-400-two-titles.ret", "10401", "104", "ex_importa_retorno_cobranca_caixa", 4, 5205},
        DemoFile{"caixav2-400-two-titles.ret", "10402", "104", "ex_importa_retorno_cobranca_caixav2", 4, 5206},
        DemoFile{"santander-400-two-titles.ret", "3301", "33", "ex_importa_retorno_cobranca_santander", 4, 5207},
        DemoFile{"banespa-400-two-titles.ret", "3302", "33", "ex_importa_retorno_cobranca_banespa", 4, 5208},
        DemoFile{"banestes-400-two-titles.ret", "2101", "21", "ex_importa_retorno_cobranca_banestes", 4, 5209},
        DemoFile{"industrial-brasil-400-two-titles.ret", "60401", "604", "ex_importa_retorno_cobranca_industrial_brasil",
                 4, 5210},
        DemoFile{"paulista-400-two-titles.ret", "61101", "611", "ex_importa_retorno_cobranca_paulista", 4, 5211},
        DemoFile{"bic-400-two-titles.ret", "32001", "320", "ex_importa_retorno_cobranca_bic", 4, 5212},
        DemoFile{"banconordeste-400-two-titles.ret", "40001", "4", "ex_importa_retorno_cobranca_banconordeste", 4, 5213},
        DemoFile{"trend-bank-400-two-titles.ret", "23714", "237", "ex_importa_retorno_cobranca_trend_bank", 4, 5214}),
    [](const ::testing::TestParamInfo<DemoFile>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find("-two"));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

class SicrediAccountQuestion : public ::testing::Test, protected HostRetornoDatabase {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql", "520_retornos_ultimos_bancos.sql"});
    }
};

// A file of another account: the question is asked; No reads nothing, Yes reads the file.
TEST_F(SicrediAccountQuestion, NoReadsNothingYesReadsTheFile) {
    QByteArray bytes;
    {
        QFile f(FixturePath("sicredi-400-two-titles.ret"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    bytes.replace("9274874801", "9274899999");   // the trailer names account 99999
    const QString file = WriteTempFile(QStringLiteral("SICREDI-OUTRA-CONTA.RET"), bytes);
    const QString pergunta = QStringLiteral("Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo "
                                            "que esta: 99999! Deseja Continuar?");
    QByteArray out, err;
    // Nothing read: the host says so and keeps nothing.
    EXPECT_EQ(RunHost({"--conta", "74801", "--banco", "748", "--arquivo", file, "--json"}, &out, &err), 1)
        << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains(pergunta)) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains("nada foi gravado")) << err.toStdString();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "0");

    ASSERT_EQ(RunPraxoHost(db->Name(),
                           {"--yes", "retorno", "--conta", "74801", "--banco", "748", "--arquivo", file, "--json"},
                           &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(out).object()["linhasImportadas"].toInt(), 2) << out.toStdString();
}

} // namespace
