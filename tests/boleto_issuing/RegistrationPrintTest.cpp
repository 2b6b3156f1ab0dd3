// Registration and printing through the stand-in: per-title refusals, the failure of a
// print batch, the documents recorded on the titles and the PDF of several boletos.
#include "PlugBoletoFixture.h"

#include "boleto/issuing/webservice/LogPlugBoletoMemoria.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QFile>

namespace praxo::test {
namespace {

const QString kWarning400 = QStringLiteral(
    " Boleto 00000001002 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
    "Convenio Número. Campos Obrigatórios.");

class PlugBoletoRegistration : public PlugBoletoTest {};

TEST_F(PlugBoletoRegistration, SecondTitleRefusedWith400TheOthersAreRegistered) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    standin->Forca("POST", "/api/v1/boletos/lote", 2, {400, R"({"_status":"erro","_mensagem":"conta"})"});
    auto rows = TitleRows();
    LogPlugBoletoMemoria log;
    enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, &log);

    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || coalesce(id_integracao_plugboleto, '-')"
                                   " || ':' || coalesce(tipo_remessa, '-'), ',' ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber"))
                  .toString(),
              QStringLiteral("1001:BOL1:PM,1002:-:-,1003:BOL2:PM"));
    const QStringList boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(kWarning400)) << boxes[0].toStdString();
    // Red lines of the refused title first, then the green ones of the others.
    ASSERT_EQ(log.linhas.size(), 2u);
    EXPECT_EQ(log.linhas[0].second, CorLog::Vermelho);
    EXPECT_TRUE(log.linhas[0].first.startsWith(QStringLiteral("Boleto com o título nosso número 00000001002 não foi incluído. ")));
    EXPECT_EQ(log.linhas[1].second, CorLog::Verde);
    EXPECT_EQ(log.linhas[1].first, QStringLiteral("Boleto com título nosso número 00000001001 foi incluído.\n"
                                                  "Boleto com título nosso número 00000001003 foi incluído."));
    // Each title went alone, as a one-element list with the account's data.
    const auto sent = standin->Requisicoes("POST", "/api/v1/boletos/lote");
    ASSERT_EQ(sent.size(), 3u);
    const auto first = nlohmann::json::parse(sent[0].corpo);
    ASSERT_TRUE(first.is_array());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["TituloValor"], "1.500,00");
    EXPECT_EQ(first[0]["SacadoNome"], "JOSÉ ALVARES");
    EXPECT_EQ(first[0]["CedenteContaNumero"], "12345");
}

TEST_F(PlugBoletoRegistration, RefusalsWithoutLogAndFailureAnswers) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    standin->Forca("POST", "/api/v1/boletos/lote", 1, {403, "proibido"});
    standin->Forca("POST", "/api/v1/boletos/lote", 2, {400, "campos"});
    standin->Forca("POST", "/api/v1/boletos/lote", 3, {500, "fora do ar"});
    auto rows = TitleRows();
    enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
    EXPECT_EQ(Boxes(), (QStringList{
        QStringLiteral(".:: Advertência ::.| Boleto 00000001001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "),
        QStringLiteral("|campos"),
        QStringLiteral(".:: Advertência ::.|") + kWarning400}));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE id_integracao_plugboleto IS NOT NULL")).toInt(), 0);

    // An answer without successes names the service's errors in the log.
    standin->Forca("POST", "/api/v1/boletos/lote", 4,
                   {200, R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"SacadoCPFCNPJ":"inválido"}}}]}})"});
    auto one = TitleRows(QStringLiteral("t.sequencial_titulo_receber = 1001"));
    LogPlugBoletoMemoria log;
    enviaBoletosPlugBoleto(Conexoes(), *one, nullptr, &log);
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].first, QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\""));
}

TEST_F(PlugBoletoRegistration, MalformedAnswersStopWithAClearError) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    struct Case {
        std::string body;
        const char* expected;
    } cases[] = {
        {"<html>erro</html>", "não é JSON"},
        {R"({"_status":"sucesso"})", "\"_dados\".\"_sucesso\""},
        {R"({"_dados":{"_sucesso":{}}})", "outra coisa que uma lista"},
        {R"({"_dados":{"_sucesso":[{"situacao":"SALVO"}]}})", "\"idintegracao\""},
    };
    int call = 0;
    for (const Case& c : cases) {
        standin->Forca("POST", "/api/v1/boletos/lote", ++call, {200, c.body});
        auto one = TitleRows(QStringLiteral("t.sequencial_titulo_receber = 1001"));
        try {
            enviaBoletosPlugBoleto(Conexoes(), *one, nullptr, nullptr);
            ADD_FAILURE() << c.body;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(Value(QStringLiteral("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001")).isNull());
}

class PlugBoletoPrint : public PlugBoletoTest {
protected:
    void RegisterAll() {
        auto rows = TitleRows();
        enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
        dialogs->ClearShown();
    }
};

TEST_F(PlugBoletoPrint, FailedBoletoStopsTheBatchWithTheServiceReason) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    // The query still shows the boleto printable; the print request answers with "FALHA".
    standin->MarcaSituacao("BOL2", "EMITIDO", "CEP do sacado inválido");
    standin->Forca("POST", "/api/v1/boletos/impressao/lote", 2, {200, R"({"_dados":{"situacao":"FALHA"}})"});
    auto rows = TitleRows();
    EXPECT_THROW(imprimeBoletosPlugBoleto(Conexoes(), *rows, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                          QStringLiteral("reimpressão pedida")),
                 Abort);
    EXPECT_EQ(Boxes(), (QStringList{
        QStringLiteral(".:: Advertência ::.|Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
        QStringLiteral(".:: Erro ::.|CEP do sacado inválido")}));
    // The first title was printed and recorded; the third was never asked for.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || nome_arquivo || ':' || origem, ',')"
                                   " FROM praxo_fin.titulo_receber_boleto")).toString(),
              QStringLiteral("1001:pb_20-01-2026_BOL1.pdf:M"));
    EXPECT_EQ(standin->Requisicoes("POST", "/api/v1/boletos/impressao/lote").size(), 2u);
    const auto reason = standin->Requisicoes("GET", "/api/v1/boletos");
    EXPECT_EQ(reason.back().consulta, "idIntegracao=BOL2");
}

TEST_F(PlugBoletoPrint, DocumentsAreRecordedOncePerTitleForEDoc) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    auto rows = TitleRows();
    for (int i = 0; i < 2; ++i)
        imprimeBoletosPlugBoleto(Conexoes(), *rows, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"), QStringLiteral("j"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(DISTINCT origem || justificativa, ',') FROM praxo_fin.titulo_receber_boleto")).toString(),
              QStringLiteral("Aj"));
    EXPECT_TRUE(Value(QStringLiteral("SELECT bool_and(substr(boleto_impresso, 1, 5) = '%PDF-'::bytea) FROM praxo_fin.titulo_receber_boleto")).toBool());
    EXPECT_EQ(Value(QStringLiteral("SELECT valor_boleto FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 1003")).toDouble(), 100.5);
    // Any other origin records nothing.
    imprimeBoletosPlugBoleto(Conexoes(), *rows, QStringLiteral("FINANCEIRO"), QStringLiteral("OUTRA"), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 3);
}

TEST_F(PlugBoletoPrint, PdfOfSeveralBoletosIsSavedReplacedAndOpened) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    const QString target = folder.path() + QStringLiteral("/QUARLENDPlugBoleto.pdf");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    standin->MarcaSituacao("BOL1", "REJEITADO", "x");
    auto rows = TitleRows();
    LogPlugBoletoMemoria log;
    EXPECT_EQ(solicitaPdfBoletos(Conexoes(), *rows, QStringLiteral("Open"), QString(), &log), target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray pdf = saved.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("BOL2 BOL3"));
    EXPECT_FALSE(pdf.contains("BOL1"));
    ASSERT_EQ(shell->requests.size(), 1u);
    EXPECT_EQ(shell->requests[0].verb, QStringLiteral("open"));
    EXPECT_TRUE(log.linhas.empty());
    const auto query = standin->Requisicoes("GET", "/api/v1/boletos").back();
    EXPECT_EQ(query.consulta, "IdIntegracao=BOL1,BOL2,BOL3");
}

TEST_F(PlugBoletoPrint, EmptyIdListAsksWithNothingAfterTheParameterAndLogsIt) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    auto rows = TitleRows();  // nothing registered: no ids
    LogPlugBoletoMemoria log;
    solicitaPdfBoletos(Conexoes(), *rows, QStringLiteral("Salvar"), folder.path() + QLatin1Char('/'), &log);
    EXPECT_EQ(standin->Requisicoes("GET", "/api/v1/boletos").at(0).consulta, "IdIntegracao=");
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].first, QStringLiteral("Não foi possível solicitar os Boletos"));
    EXPECT_TRUE(shell->requests.empty());
}

TEST_F(PlugBoletoPrint, ADownloadThatIsNoPdfIsNeverSavedOrOpened) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    standin->Forca("GET", "/api/v1/boletos/impressao/lote/IMP4", 0, {200, "#!/bin/sh\nrm -rf /\n", "application/pdf"});
    auto rows = TitleRows();
    EXPECT_THROW(solicitaPdfBoletos(Conexoes(), *rows, QStringLiteral("Open"), QString(), nullptr), Error);
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/QUARLENDPlugBoleto.pdf")));
    EXPECT_TRUE(shell->requests.empty());
}

} // namespace
} // namespace praxo::test
