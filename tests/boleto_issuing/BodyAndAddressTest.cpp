// What the client sends, checked without a database: the boleto body and its message lines,
// the id lists, the query strings, the identification headers, the code page of the bodies,
// safe file names and the settings.
#include "PlugBoletoFixture.h"

#include "boleto/issuing/webservice/CorpoBoleto.h"
#include "boleto/issuing/webservice/EnderecosPlugBoleto.h"
#include "boleto/issuing/webservice/HttpPlugBoleto.h"
#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "platform/Dataset.h"
#include "platform/Settings.h"
#include "routines/json/FieldMaps.h"

namespace praxo::test {
namespace {

TEST(PlugBoletoBody, MessageLinesAreSentencesCutAndFolded) {
    const QString ninety = QString(89, u'x') + u'.';
    struct Case {
        QString observacao;
        QStringList esperado;  // the non-empty lines, in key order (empty = key left out)
    } cases[] = {
        {QStringLiteral("Primeira.Segunda. Terceira sem ponto"), {QStringLiteral("Primeira."), QStringLiteral("Segunda.")}},
        {ninety, {QString(70, u'x')}},
        {QStringLiteral("Não receber após o vencimento.\r\nJuros de mora."),
         {QStringLiteral("Nao receber apos o vencimento."), QStringLiteral("Juros de mora.")}},
        {QStringLiteral("   \r\n"), {}},
        {QStringLiteral("a.b.c.d.e.f.g.h.i.j."),
         {QStringLiteral("a."), QStringLiteral("b."), QStringLiteral("c."), QStringLiteral("d."), QStringLiteral("e."),
          QStringLiteral("f."), QStringLiteral("g."), QStringLiteral("h.")}},
    };
    for (const Case& c : cases) {
        QStringList got = LinhasMensagem(c.observacao);
        got.removeAll(QString());
        EXPECT_EQ(got, c.esperado) << c.observacao.toStdString();
    }
}

TEST(PlugBoletoBody, TitleWithoutValueSendsIntegerZeroAndOnlyCapitalAWithAcuteIsReplaced) {
    Dataset rows;
    rows.AddField(QStringLiteral("NUMERO_TITULO_BANCO"), FieldType::String, 20);
    rows.AddField(QStringLiteral("NOME_CLIENTE"), FieldType::String, 60);
    rows.AddField(QStringLiteral("DESCONTO_ABATIMENTO"), FieldType::Float);
    rows.AddField(QStringLiteral("DIAS_PROTESTO"), FieldType::Float);
    rows.CreateDataSet();
    rows.AppendRecord({QStringLiteral("123"), QStringLiteral("ÁLVARO JOSÉ"), 0.0, 5.0});
    rows.AppendRecord({QStringLiteral("124"), QStringLiteral("B"), 10.0, 0.0});
    QStringList observacoes = {QStringLiteral("Pagar até o vencimento.<valor abatimento> <dias protesto>."),
                               QStringLiteral("  ")};
    int n = 0;
    const auto body = montaJsonBoletos(rows, MapaBoleto(), [&](const Dataset&) { return observacoes[n++]; }, nullptr);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_TRUE(body[0]["TituloValor"].is_number_integer());
    EXPECT_EQ(body[0]["TituloValor"], 0);
    EXPECT_EQ(body[0]["SacadoNome"], "ALVARO JOSÉ");
    EXPECT_EQ(body[0]["TituloMensagem01"], "Pagar ate o vencimento.");
    EXPECT_EQ(body[0]["TituloMensagem02"], "Sujeito a Protesto apos 5 dias do Vencimento.");
    EXPECT_FALSE(body[1].contains("TituloMensagem01"));
    EXPECT_TRUE(rows.Eof());
}

TEST(PlugBoletoBody, PlaceholdersOfAmounts) {
    EXPECT_EQ(expandeValorAbatimento(QStringLiteral("A<valor abatimento>B"), 0), QStringLiteral("AB"));
    EXPECT_EQ(expandeValorAbatimento(QStringLiteral("<valor abatimento>"), 1234.5),
              QStringLiteral(" Conceder Abatimento de R$1.234,50 sobre o Valor do Título"));
    EXPECT_EQ(expandeValorMulta(QStringLiteral("Multa <valor_multa>"), 12345.678), QStringLiteral("Multa 12345,68"));
    EXPECT_EQ(expandeDiasProtesto(QStringLiteral("<dias protesto>"), 0), QString());
}

TEST(PlugBoletoBody, IdListsReadAsTheServiceReadsThem) {
    const auto ids = ListaIds({QStringLiteral("\"abc\""), QStringLiteral("42"), QStringLiteral("true"), QStringLiteral("x y")});
    EXPECT_EQ(ids.dump(), R"(["abc",42,true,"x y"])");
    EXPECT_EQ(ListaIds({}).dump(), "[]");
}

TEST(PlugBoletoAddress, QueryStringsEncodeIdsAndKeepTheirRules) {
    struct Case {
        QString got, expected;
    } cases[] = {
        {consultaVariosIds({}), QStringLiteral("?IdIntegracao=")},
        {consultaVariosIds({QStringLiteral("\"a1\""), QStringLiteral("b'2")}), QStringLiteral("?IdIntegracao=a1,b%272")},
        {consultaVariosIds({QStringLiteral("x&token-sh=1")}), QStringLiteral("?IdIntegracao=x%26token-sh%3D1")},
        {consultaMotivoFalha(QStringLiteral("a\"b")), QStringLiteral("?idIntegracao=a%22b")},
        {consultaTituloRetorno(QStringLiteral("'id'/../x")), QStringLiteral("?IdIntegracao=id%2F..%2Fx")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
    PlugBoletoConfig config;
    config.baseA = QStringLiteral("https://a.example");
    config.baseB = QStringLiteral("https://b.example");
    EXPECT_EQ(urlImpressaoLoteCobranca(config, QStringLiteral("P/1?x")),
              QStringLiteral("https://b.example/api/v1/boletos/impressao/lote/P%2F1%3Fx"));
    EXPECT_EQ(urlRetornoPorProtocolo(config, QStringLiteral("R1")), QStringLiteral("https://a.example/api/v1/retornos/R1"));
}

TEST(PlugBoletoFiles, NamesFromTheServiceBecomeSafePdfBaseNames) {
    struct Case {
        QString in, out;
    } cases[] = {
        {QStringLiteral("pb_20-01-2026_BOL1.pdf"), QStringLiteral("pb_20-01-2026_BOL1.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd.pdf")},
        {QStringLiteral("C:\\temp\\boleto.exe"), QStringLiteral("boleto_exe.pdf")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden.pdf")},
        {QStringLiteral("a b;rm -rf.PDF"), QStringLiteral("a_b_rm_-rf.pdf")},
        {QStringLiteral("///"), QStringLiteral("arquivo.pdf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NomeArquivoSeguro(c.in), c.out) << c.in.toStdString();
    EXPECT_THROW(ExigePdf("<html>"), Error);
    EXPECT_NO_THROW(ExigePdf("%PDF-1.4\n"));
}

TEST(PlugBoletoValues, NumbersAndDatesAsTheServiceWritesThem) {
    EXPECT_DOUBLE_EQ(NumeroPlugBoleto(QStringLiteral("1500,25"), "x"), 1500.25);
    EXPECT_DOUBLE_EQ(NumeroPlugBoleto(QStringLiteral("0,00"), "x"), 0.0);
    EXPECT_DOUBLE_EQ(NumeroPlugBoleto(QStringLiteral("null"), "x"), 0.0);
    EXPECT_THROW(NumeroPlugBoleto(QStringLiteral("1.500,25"), "x"), Error);
    EXPECT_THROW(NumeroPlugBoleto(QStringLiteral("abc"), "x"), Error);
    EXPECT_EQ(DataPlugBoleto(QStringLiteral("05/02/2026 10:11:12"), "x"), QDate(2026, 2, 5));
    EXPECT_FALSE(DataPlugBoleto(QStringLiteral("null"), "x").isValid());
    EXPECT_THROW(DataPlugBoleto(QStringLiteral("31/02/2026"), "x"), Error);
}

TEST_F(PlugBoletoTest, BodiesGoInTheWorkstationCodePageWithTheIdentificationHeaders) {
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    http.Post(urlContasCedente(http.Config()), QStringLiteral(R"({"ContaNome":"JOSÉ ÇÃO"})"));
    const auto sent = standin->Requisicoes("POST", "/api/v1/cedentes/contas");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].corpo, R"({"ContaNome":"JOSÉ ÇÃO"})");
    EXPECT_EQ(sent[0].cnpjSh, kCnpj);
    EXPECT_EQ(sent[0].tokenSh, kToken);
    EXPECT_EQ(sent[0].cnpjCedente, kCnpj);  // the integration CNPJ when none of its own is set
    EXPECT_EQ(sent[0].contentType, "application/json");
}

TEST_F(PlugBoletoTest, SettingsAreCheckedAndTheTokenNeverShows) {
    OverrideSetting(QStringLiteral("WS_URL"), QStringLiteral("ftp://127.0.0.1/x"));
    EXPECT_THROW(criaHttpPlugBoleto(), Error);
    OverrideSetting(QStringLiteral("WS_URL"), QStringLiteral("http://127.0.0.1:1"));
    try {
        criaHttpPlugBoleto().Get(QStringLiteral("http://127.0.0.1:1/api/v1/boletos"));
        FAIL() << "a closed port must fail";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().contains(QLatin1String(kToken)));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível comunicar")));
    }
    OverrideSetting(QStringLiteral("WS_TOKEN_SH"), QStringLiteral("abc\r\nX-Injected: 1"));
    OverrideSetting(QStringLiteral("WS_URL"), QString::fromStdString(standin->Endereco()));
    try {
        criaHttpPlugBoleto().Get(QString::fromStdString(standin->Endereco()) + QStringLiteral("/api/v1/boletos"));
        FAIL() << "a header value with a line break must be refused";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().contains(QStringLiteral("abc")));
    }
    EXPECT_TRUE(standin->Requisicoes().empty());
    EXPECT_EQ(MaskSecret(QStringLiteral("WS_TOKEN_SH"), QLatin1String(kToken)), QStringLiteral("********"));
    OverrideSetting(QStringLiteral("WS_URL"), QString());
    qunsetenv("PRAXO_WS_URL");
    try {
        criaHttpPlugBoleto();
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRAXO_WS_URL")));
    }
}

// An address with a user and password is refused, and the message shows neither, whatever
// characters the password holds.
TEST_F(PlugBoletoTest, AnAddressWithCredentialsIsRefusedWithoutShowingThem) {
    const char* enderecos[] = {
        "http://usuario:segredo@127.0.0.1",     "https://usuario:seg/redo@127.0.0.1/api",
        "http://usuario:seg?redo@127.0.0.1",    "http://usuario:seg#redo@127.0.0.1",
        "https://usuario:seg@redo@127.0.0.1",   "usuario:segredo@127.0.0.1",
    };
    for (const char* endereco : enderecos) {
        SCOPED_TRACE(endereco);
        OverrideSetting(QStringLiteral("WS_URL"), QString::fromLatin1(endereco));
        try {
            criaHttpPlugBoleto();
            ADD_FAILURE() << "an address with credentials must be refused";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("PRAXO_WS_URL"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("sem usuário e senha"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("seg"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("usuario"))) << e.message().toStdString();
        }
    }
}

TEST_F(PlugBoletoTest, ProtocolErrorsCarryStatusAndBodyAndNonJsonIsAnError) {
    standin->Forca("GET", "/api/v1/retornos/X", 0, {400, "corpo do erro"});
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    try {
        http.Get(urlRetornoPorProtocolo(http.Config(), QStringLiteral("X")));
        FAIL();
    } catch (const ErroProtocoloHttp& e) {
        EXPECT_EQ(e.Status(), 400);
        EXPECT_EQ(e.Corpo(), QStringLiteral("corpo do erro"));
    }
}

} // namespace
} // namespace praxo::test
