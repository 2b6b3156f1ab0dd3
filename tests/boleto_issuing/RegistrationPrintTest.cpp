// Registration and printing through the stand-in: per-title refusals, the failure of a
// print batch, the documents recorded on the titles and the PDF of several boletos.
#include "PlugBoletoFixture.h"

#include "boleto/issuing/emissao/ConsultaTitulosBoleto.h"
#include "boleto/issuing/webservice/LogPlugBoletoMemoria.h"
#include "database/Query.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QDate>

#include <QFile>

namespace praxo::test {
namespace {

// The text starts with a space because it follows other text in the box. One test compares just
// the end of the box with it, another the whole box, caption included.
const QString kWarning400 = QStringLiteral(
    " Boleto 00000001002 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
    "Convenio Número. Campos Obrigatórios.");

class PlugBoletoRegistration : public PlugBoletoTest {};

// A refusal touches its own title only: the loop goes on and 1003 is still registered.
TEST_F(PlugBoletoRegistration, SecondTitleRefusedWith400TheOthersAreRegistered) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    // The number 2 picks the second request to this path. Titles are sent in key order, so the 400
    // falls on title 1002.
    standin->Forca("POST", "/api/v1/boletos/lote", 2, {400, R"({"_status":"erro","_mensagem":"conta"})"});
    auto rows = TitleRows();
    LogPlugBoletoMemoria log;
    enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, &log);

    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || coalesce(id_integracao_plugboleto, '-')"
                                   " || ':' || coalesce(tipo_remessa, '-'), ',' ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber"))
                  .toString(),
              QStringLiteral("1001:BOL1:PM,1002:-:-,1003:BOL2:PM"));
    const QStringList boxes = Boxes();
    // With a log passed in, the 400 shows a single box; the answer's body gets a box of its own
    // when there is no log, as the test of refusals without a log shows.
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
    // Three requests for three titles, although the path is the one for batches. This is what lets
    // a refusal be tied to a single title.
    ASSERT_EQ(sent.size(), 3u);
    const auto first = nlohmann::json::parse(sent[0].corpo);
    ASSERT_TRUE(first.is_array());
    ASSERT_EQ(first.size(), 1u);
    // Amounts travel as text with thousands point and decimal comma, so 1500.00 goes as 1.500,00.
    // The payer's name arrives with the Á of ÁLVARES reduced to A.
    EXPECT_EQ(first[0]["TituloValor"], "1.500,00");
    EXPECT_EQ(first[0]["SacadoNome"], "JOSÉ ALVARES");
    EXPECT_EQ(first[0]["CedenteContaNumero"], "12345");
}

// Runs the boleto dialog's own query instead of the fixture's TitleRows, then follows its columns
// into the JSON the service receives.
TEST_F(PlugBoletoRegistration, TheDialogsRowsCarryDiscountFineProtestAndThePayersCollectionAddress) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    // A collection species with a 2 % fine and a portfolio that protests after 5 days; the
    // title gives 2.5 % off until 05/02/2026 and its bank numbers boletos by invoice; the
    // customer is billed at a collection address.
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'MATRIZ LTDA') ON CONFLICT DO NOTHING;
UPDATE praxo_fin.especie_cobranca SET tipo = 'CO', multa = 2, percentual_mora_diaria = 0.033 WHERE id_especie_cobranca = 1;
UPDATE praxo_fin.carteira SET dias_protesto = 5, especie_boleto = 'DM' WHERE codigo_carteira = 1;
UPDATE praxo_fin.banco SET numero_documento_boleto = 'N' WHERE codigo_banco = 237;
UPDATE praxo_fin.conta_corrente SET aceite_cobranca = 'N', sacador_avalista = 'AVALISTA S.A.', imprime_sacador_avalista = 1
 WHERE sequencial_conta_corrente = 5;
UPDATE praxo_fin.titulo_receber SET desconto = 2.5, data_desconto = '2026-02-05', mora_diaria = 0.50
 WHERE sequencial_titulo_receber = 1001;
UPDATE praxo_fin.cliente SET endereco = 'RUA PRINCIPAL', numero = '1', complemento = 'SALA 2', fone = '(11) 3333-4444',
       email = 'contas@cliente.example', endereco_cobranca = 'AVENIDA DA COBRANCA', numero_cobranca = '900',
       bairro_cobranca = 'CENTRO', cidade_cobranca = 'CAMPINAS', uf_cobranca = 'SP', cep_cobranca = '13010-000'
 WHERE codigo_cliente = 1;
INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (77, 1, 5566);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
  VALUES (1, 1001, 77);
)SQL"));
    // The base date equals the fixed clock's day. The parameters stay bound, so the same query can
    // be reopened further down after the data has changed.
    Query dados(*session);
    dados.SQL = boleto::SqlParametrosPlugBoleto();
    dados.ParamByName(QStringLiteral("OPCAO_VALOR"), 0);
    dados.ParamByName(QStringLiteral("DATA_BASE"), QDate(2026, 1, 20));
    dados.ParamByName(QStringLiteral("TITULO_RECEBER"), 1001);
    dados.Open();
    ASSERT_EQ(dados.RecordCount(), 1);
    EXPECT_EQ(dados.FieldByName(QStringLiteral("SACADOR_AVALISTA")).AsString(), QStringLiteral("AVALISTA S.A."));
    // The observation text comes from a query of its own and is split at its periods. The first
    // sentence becomes message 01; the placeholder followed by a period becomes message 02, with
    // the 5 taken from the portfolio's dias_protesto.
    Query observacao(*session);
    observacao.SQL = QStringLiteral("SELECT 'Pagavel em qualquer banco. <dias protesto>.' AS observacao_boleto");
    enviaBoletosPlugBoleto(Conexoes(), dados, ObservacaoDaQuery(observacao), nullptr);
    const auto registrados = standin->Boletos();
    // Asserted before begin() is dereferenced; on failure the boxes shown are printed, as they
    // hold the reason for a refusal.
    ASSERT_EQ(registrados.size(), 1u) << Boxes().join(u'\n').toStdString();
    const standin::Json& b = registrados.begin()->second;
    // Some values are derived. The document number is invoice 5566, found through the title's
    // relationship row, not 1001. The fine date 11/02/2026 is the day after the due date
    // 10/02/2026. The postal code and telephone keep their digits only. The complement is empty
    // because the collection address has none, and SALA 2 of the main address must not be mixed
    // into it.
    const std::pair<const char*, const char*> esperados[] = {
        {"TituloNumeroDocumento", "5566"},
        {"TituloValor", "1.500,00"},
        {"TituloDataEmissao", "05/01/2026"},
        {"TituloDataVencimento", "10/02/2026"},
        {"TituloDocEspecie", "DM"},
        {"TituloAceite", "N"},
        {"TituloCodDesconto", ""},
        {"TituloDataDesconto", "05/02/2026"},
        {"TituloValorDescontoTaxa", "2,50"},
        {"TituloCodigoMulta", "2"},
        {"TituloDataMulta", "11/02/2026"},
        {"TituloValorMultaTaxa", "2,00"},
        {"TituloCodProtesto", "1"},
        {"TituloPrazoProtesto", "5"},
        {"SacadoEnderecoLogradouro", "AVENIDA DA COBRANCA"},
        {"SacadoEnderecoNumero", "900"},
        {"SacadoEnderecoComplemento", ""},
        {"SacadoEnderecoBairro", "CENTRO"},
        {"SacadoEnderecoCidade", "CAMPINAS"},
        {"SacadoEnderecoUf", "SP"},
        {"SacadoEnderecoCep", "13010000"},
        {"SacadoEnderecoPais", "Brasil"},
        {"SacadoTelefone", "1133334444"},
        {"SacadoEmail", "contas@cliente.example"},
        {"CedenteContaNumero", "12345"},
        {"CedenteConvenioNumero", "1"},
        {"CedenteContaCodigoBanco", "237"},
        {"TituloMensagem01", "Pagavel em qualquer banco."},
        {"TituloMensagem02", "Sujeito a Protesto apos 5 dias do Vencimento."},
    };
    // The default text separates a missing key from one sent empty: TituloCodDesconto must be
    // there with an empty value, and without the key the comparison would see <ausente>.
    for (const auto& [chave, valor] : esperados)
        EXPECT_EQ(b.value(chave, std::string("<ausente>")), valor) << chave;
    EXPECT_EQ(Value(QStringLiteral("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001"))
                  .toString(),
              QStringLiteral("BOL1"));

    // Without a fine or days of protest the codes say so and no fine date goes.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.especie_cobranca SET multa = 0; UPDATE praxo_fin.carteira SET dias_protesto = 0"));
    // An open dataset keeps the rows it has read, so it's closed and reopened to see the two
    // updates.
    dados.Close();
    dados.Open();
    EXPECT_EQ(dados.FieldByName(QStringLiteral("TITULOCODIGOMULTA")).AsString(), QStringLiteral("0"));
    EXPECT_TRUE(dados.FieldByName(QStringLiteral("TITULODATAMULTA")).IsNull());
    EXPECT_EQ(dados.FieldByName(QStringLiteral("TITULOCODPROTESTO")).AsString(), QStringLiteral("3"));
    // A settled title has no row.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = '2026-01-15' WHERE sequencial_titulo_receber = 1001"));
    dados.Close();
    dados.Open();
    EXPECT_TRUE(dados.IsEmpty());
}

// Three titles get three different failure codes in one run, which shows how each is reported when
// no log is given and that none of them ends the loop early.
TEST_F(PlugBoletoRegistration, RefusalsWithoutLogAndFailureAnswers) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    standin->Forca("POST", "/api/v1/boletos/lote", 1, {403, "proibido"});
    standin->Forca("POST", "/api/v1/boletos/lote", 2, {400, "campos"});
    standin->Forca("POST", "/api/v1/boletos/lote", 3, {500, "fora do ar"});
    auto rows = TitleRows();
    enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
    // The 403 gives one warning with the bank number of 1001. The 400 gives two boxes, first the
    // answer's body without a caption, then the warning for 1002. The 500 adds no box.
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
    // A 200 isn't enough to count as registered. With the success list empty, the errors inside
    // _falha are written to the log as name and text pairs, without the braces around them.
    EXPECT_EQ(log.linhas[0].first, QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\""));
}

// These answers all have status 200, so the error has to come from reading the body. An Error is
// expected here, unlike the refusals, which are reported in boxes or in the log.
TEST_F(PlugBoletoRegistration, MalformedAnswersStopWithAClearError) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    // Each body gets one step further than the one before: no JSON at all, JSON without _dados,
    // _sucesso as an object instead of a list, and a list entry without its id. The expected text
    // is a fragment of the message naming that step.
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
            // Reached only if no exception came. ADD_FAILURE records the body and lets the
            // remaining cases run.
            ADD_FAILURE() << c.body;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
    // Checked after all four rounds: a half-read answer must not leave an id on the title.
    EXPECT_TRUE(Value(QStringLiteral("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 1001")).isNull());
}

// Printing works on registered boletos, so these tests first give 1001, 1002 and 1003 the ids
// BOL1, BOL2 and BOL3, in that order.
class PlugBoletoPrint : public PlugBoletoTest {
protected:
    void RegisterAll() {
        auto rows = TitleRows();
        enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
        // Forgets boxes from registering, so that Boxes() afterwards shows those of printing
        // alone.
        dialogs->ClearShown();
    }
};

// Printing differs from registering in that a failure ends the run: the first title stays printed,
// the second raises Abort and the third isn't reached.
TEST_F(PlugBoletoPrint, FailedBoletoStopsTheBatchWithTheServiceReason) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    // The query still shows the boleto printable; the print request answers with "FALHA".
    standin->MarcaSituacao("BOL2", "EMITIDO", "CEP do sacado inválido");
    // Each title has its own print request, so number 2 belongs to BOL2.
    standin->Forca("POST", "/api/v1/boletos/impressao/lote", 2, {200, R"({"_dados":{"situacao":"FALHA"}})"});
    // The rows are read again because the dataset used for registering was opened before the ids
    // were stored.
    auto rows = TitleRows();
    EXPECT_THROW(imprimeBoletosPlugBoleto(Conexoes(), *rows, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                          QStringLiteral("reimpressão pedida")),
                 Abort);
    // The general warning comes first, then the service's own reason, which is the text given to
    // MarcaSituacao.
    EXPECT_EQ(Boxes(), (QStringList{
        QStringLiteral(".:: Advertência ::.|Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
        QStringLiteral(".:: Erro ::.|CEP do sacado inválido")}));
    // The first title was printed and recorded; the third was never asked for.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || ':' || nome_arquivo || ':' || origem, ',')"
                                   " FROM praxo_fin.titulo_receber_boleto")).toString(),
              QStringLiteral("1001:pb_20-01-2026_BOL1.pdf:M"));
    EXPECT_EQ(standin->Requisicoes("POST", "/api/v1/boletos/impressao/lote").size(), 2u);
    const auto reason = standin->Requisicoes("GET", "/api/v1/boletos");
    // The last lookup asks for BOL2 alone; this is where the reason in the second box comes from.
    EXPECT_EQ(reason.back().consulta, "idIntegracao=BOL2");
}

// Printing again must not pile up documents: two runs over three titles make six prints but leave
// three rows.
TEST_F(PlugBoletoPrint, DocumentsAreRecordedOncePerTitleForEDoc) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    auto rows = TitleRows();
    for (int i = 0; i < 2; ++i)
        imprimeBoletosPlugBoleto(Conexoes(), *rows, QStringLiteral("GESTAO_VENDAS"), QStringLiteral("E-DOC"), QStringLiteral("j"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 3);
    // DISTINCT leaves a single value only if the rows agree, so one comparison covers origin A and
    // justification j on each of them.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(DISTINCT origem || justificativa, ',') FROM praxo_fin.titulo_receber_boleto")).toString(),
              QStringLiteral("Aj"));
    // bool_and is true only when every stored document begins with the PDF signature. substr
    // counts from 1 and is compared as bytes.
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
    // With an empty target argument the file goes to the program folder, here the temporary one,
    // under this fixed name. An old file is put there first, so finding PDF content later proves
    // that it was replaced.
    const QString target = folder.path() + QStringLiteral("/QUARLENDPlugBoleto.pdf");
    {
        // The inner block closes the file before the code under test writes to the same path.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A rejected boleto is left out of the PDF without stopping the others. All three ids are
    // still asked for in one query, joined by commas, and the answer decides which are printed.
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
    // One document was opened for the two boletos, not one each. The verb reaches the shell in
    // lower case although the caller passed Open.
    ASSERT_EQ(shell->requests.size(), 1u);
    EXPECT_EQ(shell->requests[0].verb, QStringLiteral("open"));
    EXPECT_TRUE(log.linhas.empty());
    const auto query = standin->Requisicoes("GET", "/api/v1/boletos").back();
    EXPECT_EQ(query.consulta, "IdIntegracao=BOL1,BOL2,BOL3");
}

// Without registered titles the request is still sent, with an empty id list. No exception is
// expected: the caller learns of it through one log entry.
TEST_F(PlugBoletoPrint, EmptyIdListAsksWithNothingAfterTheParameterAndLogsIt) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    auto rows = TitleRows();  // nothing registered: no ids
    LogPlugBoletoMemoria log;
    // Salvar with a folder is the variant that saves without opening, and here there is nothing to
    // save either.
    solicitaPdfBoletos(Conexoes(), *rows, QStringLiteral("Salvar"), folder.path() + QLatin1Char('/'), &log);
    EXPECT_EQ(standin->Requisicoes("GET", "/api/v1/boletos").at(0).consulta, "IdIntegracao=");
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_EQ(log.linhas[0].first, QStringLiteral("Não foi possível solicitar os Boletos"));
    EXPECT_TRUE(shell->requests.empty());
}

// The forced answer claims to be application/pdf while its body is a script, so the check has to
// look at the content and not at the declared type. It must come before writing, since neither the
// file nor a shell request may exist afterwards.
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
