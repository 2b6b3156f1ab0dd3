// Remittance batches and returns through the stand-in: files saved under safe names, failed
// items recorded, the automatic remittance marked sent only when accepted; the return
// upload, the processed-return query into the return lines, and the return form's panel.
#include "PlugBoletoFixture.h"

#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/plugboleto/PainelRetornoPlugBoleto.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Dataset.h"

#include <QDir>
#include <QFile>

namespace praxo::test {
namespace {

// Row 70 of remessa and the error table are where enviaRemessaPlugBoleto leaves its result. The
// helpers flatten them into one string each, so a single comparison covers a whole outcome.
class PlugBoletoRemittance : public PlugBoletoTest {
protected:
    void RegisterAll() {
        auto rows = TitleRows();
        enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
        dialogs->ClearShown();
    }
    // In SQL a null operand turns the whole concatenation into null, so the two optional columns
    // pass through coalesce. A row with status G, no file name and no message would read "G||".
    QString Remessa() {
        return Value(QStringLiteral("SELECT situacao || '|' || coalesce(nome_arquivo, '') || '|' || coalesce(mensagem, '')"
                                    " FROM praxo_fin.remessa WHERE sequencial_remessa = 70")).toString();
    }
    // There is no filter by remittance: a second batch in the same test also sees the errors of
    // the first. With no error rows string_agg gives null, which toString turns into an empty
    // string.
    QString Erros() {
        return Value(QStringLiteral("SELECT string_agg(erro, ',' ORDER BY id_erros_remessa_plugboleto)"
                                    " FROM praxo_fin.erros_remessa_plugboleto")).toString();
    }
};

TEST_F(PlugBoletoRemittance, ManualBatchSavesTheFileAndRecordsEveryFailure) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    // The trailing slash matters to the expectations: the message box repeats the folder as it was
    // passed, while parametros keeps it without the slash.
    const QString pasta = folder.path() + QLatin1Char('/');
    // One unknown id between two known ones must not stop the batch. BOL1 and BOL3 go into the
    // file and are counted, and NAOEXISTE alone reaches the error table.
    enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("BOL1"), QStringLiteral("NAOEXISTE"), QStringLiteral("BOL3")}, 70, 1,
                           false, pasta);
    QFile file(folder.path() + QStringLiteral("/REM4.rem"));
    // Opened without the Text flag, so the bytes are compared as written, including the CR LF
    // pairs and the empty line at the end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("100000001001;1500,00\r\n100000001003;100,50\r\n\r\n"));
    EXPECT_EQ(Remessa(), QStringLiteral("G|REM4.rem|Remessa gerada com 2 boleto(s)"));
    EXPECT_EQ(Erros(), QStringLiteral("NAOEXISTE Boleto não encontrado"));
    EXPECT_EQ(Value(QStringLiteral("SELECT diretorio_remessa FROM praxo_fin.parametros WHERE codigo_empresa = 1")).toString(),
              folder.path());
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(".:: Informação ::.|Arquivo de Remessa salvo em: ") + pasta});
}

TEST_F(PlugBoletoRemittance, FileNamesFromTheServiceStayInTheFolder) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    // The forced answer reports a file name that climbs two folders. No titles are registered,
    // because the answer does not depend on the ids sent.
    standin->Forca("POST", "/api/v1/remessas/lote", 0,
                   {200, R"({"_dados":{"_sucesso":[{"arquivo":"../../fora.sh","remessa":"MTIz","situacao":"FALHA","mensagem":"m"}],"_falha":[]}})"});
    enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("X")}, 70, 1, false, folder.path() + QLatin1Char('/'));
    // Only the last part of the service's path survives, both on disk and in nome_arquivo. The
    // file is kept even though the service reported FALHA, which the row stores as F.
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/fora.sh")));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/../fora.sh")));
    EXPECT_EQ(Remessa(), QStringLiteral("F|fora.sh|m"));
}

TEST_F(PlugBoletoRemittance, CancelledSaveWritesNoFileButUpdatesTheRow) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    // The empty folder argument below makes the remittance ask where to save, and the queued
    // nullopt answers that question as cancelled.
    dialogs->QueueText(std::nullopt);
    enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("BOL1")}, 70, 1, false, QString());
    // The service did generate the batch, so the row records its file name and message although
    // nothing was saved locally.
    EXPECT_EQ(Remessa(), QStringLiteral("G|REM4.rem|Remessa gerada com 1 boleto(s)"));
    // A cancelled choice must not be remembered as the company's remittance folder, so the column
    // stays null.
    EXPECT_TRUE(Value(QStringLiteral("SELECT diretorio_remessa FROM praxo_fin.parametros")).isNull());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PlugBoletoRemittance, AutomaticBatchIsMarkedSentOnlyWhenAccepted) {
    PRAXO_REQUIRE_DATABASE();
    UseDatabase();
    RegisterAll();
    // The fifth argument selects the automatic remittance. With both ids refused nothing was
    // accepted: the row gets F, each id gets its own error, and the text file is not written.
    enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("NAO1"), QStringLiteral("NAO2")}, 70, 1, true, QString());
    EXPECT_EQ(Remessa(), QStringLiteral("F|Remessa Automatica 70|Remessa Automática recusada pelo PlugBoleto"));
    EXPECT_EQ(Erros(), QStringLiteral("NAO1 Boleto não encontrado,NAO2 Boleto não encontrado"));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/QUARLENDRemessaAutomatica.txt")));

    // One accepted id out of two is enough for E. The refused one is still recorded.
    enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("BOL2"), QStringLiteral("NAO3")}, 70, 1, true, QString());
    EXPECT_EQ(Remessa(), QStringLiteral("E|Remessa Automatica 70|Remessa Encaminhada ao Banco"));
    // The errors of the first batch are still in the table, so only the end of the joined list is
    // compared.
    EXPECT_TRUE(Erros().endsWith(QStringLiteral("NAO3 Boleto não encontrado")));
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/QUARLENDRemessaAutomatica.txt")));
    EXPECT_EQ(Boxes().last(), QStringLiteral("PlugBoleto Automático|Remessa Automática enviada ao PlugBoleto com sucesso!"));

    // An answer that cannot be read leaves the row as it was.
    standin->Forca("POST", "/api/v1/remessas/lote", 0, {200, R"({"_dados":{"_falha":[]}})"});
    // The forced answer has _falha but lacks _sucesso, so it cannot be told whether anything was
    // accepted. The call throws, and the row must still show the E of the batch before it.
    EXPECT_THROW(enviaRemessaPlugBoleto(Conexoes(), {QStringLiteral("BOL2")}, 70, 1, true, QString()), Error);
    EXPECT_EQ(Remessa(), QStringLiteral("E|Remessa Automatica 70|Remessa Encaminhada ao Banco"));
}

// Holds the return form with one header row and the PlugBoleto panel built on it. Tests call
// SetUpForm themselves, after PRAXO_REQUIRE_DATABASE, because it already works on the database.
class PlugBoletoReturn : public PlugBoletoTest {
protected:
    // Titles are sent first so that the service has something to reconcile. The header row for
    // return 900 is then posted and read by the form before the panel is built on that form.
    void SetUpForm() {
        PlugBoletoTest::UseDatabase();
        auto rows = TitleRows();
        enviaBoletosPlugBoleto(Conexoes(), *rows, nullptr, nullptr);
        dialogs->ClearShown();
        form = std::make_unique<TF_ArquivoRetornoDetalhe>(session.get(), nullptr);
        Dataset& h = form->Cabecalho();
        h.Append();
        h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(900);
        h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(237);
        h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
        h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(5);
        h.Post();
        form->LeCabecalho();
        painel = std::make_unique<PainelRetornoPlugBoleto>(*form);
        // No waiting between steps of a consult, so the tests do not spend real time on it.
        painel->EsperaConsultaMs = 0;
    }
    // The panel was built on a reference to the form, and the form on the session, so they are
    // destroyed in that order before the base class takes its own members down.
    void TearDown() override {
        painel.reset();
        form.reset();
        PlugBoletoTest::TearDown();
    }
    // The stored token copied into the header row, as the list form's dataset shows it.
    void RefreshToken() {
        // The upload leaves the token in the table, and the dataset is not read again by itself.
        // Call this after a successful upload and before the consult.
        Dataset& h = form->Cabecalho();
        h.Edit();
        h.FieldByName(QStringLiteral("TOKEN_RETORNO_PLUGBOLETO"))
            .SetAsString(Value(QStringLiteral("SELECT token_retorno_plugboleto FROM praxo_fin.retorno WHERE sequencial_retorno = 900")).toString());
        h.Post();
    }
    // A line reads number, title, occurrence, reconciled, bank movement, amount paid:
    // "00000001001:1001:22:S:1:1500.00". A null in one column would drop that line from the
    // result, since string_agg skips nulls. No lines at all give an empty string.
    QString Lines() {
        return Value(QStringLiteral(
                         "SELECT string_agg(nosso_numero || ':' || sequencial_titulo_receber || ':' || codigo_ocorrencia || ':' ||"
                         " conciliado || ':' || executa_mov_bancario || ':' || valor_pago, ',' ORDER BY id_arquivo_retorno)"
                         " FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 900"))
            .toString();
    }
    std::unique_ptr<TF_ArquivoRetornoDetalhe> form;
    std::unique_ptr<PainelRetornoPlugBoleto> painel;
};

TEST_F(PlugBoletoReturn, UploadAndConsultFillTheReturnLinesAndTheSecondConsultReplacesThem) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    // The consult is refused while the return was never uploaded.
    painel->B_ConsultaRetornoPlugBoletoClick();
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(".:: Advertência ::.|Arquivo de Retorno não foi Importado, Verifique!")});
    dialogs->ClearShown();

    // The first title appears with its eleven digits, the second with ten and in another form. The
    // service reconciles the first and hands the second back as unknown, which leads to S and N in
    // the lines below.
    const QByteArray arquivo = "02RETORNO\r\n1 00000001001 pago\r\nNC;0000001002;800,00;19/01/2026\r\n";
    enviaArquivoRetorno(Conexoes(), form->Cabecalho(), arquivo);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("PlugBoleto|Arquivo de Retorno Importado com sucesso.")});
    const auto upload = standin->Requisicoes("POST", "/api/v1/retornos").at(0);
    // The file travels as base64 inside the JSON body, so its line breaks arrive unchanged.
    EXPECT_EQ(nlohmann::json::parse(upload.corpo)["Arquivo"], arquivo.toBase64().toStdString());
    RefreshToken();

    // The second round starts with the lines of the first already stored. Expecting the same two
    // lines again shows that they are replaced and not added to.
    for (int round = 0; round < 2; ++round) {
        dialogs->ClearShown();
        dialogs->QueueButton(mbYes);
        painel->B_ConsultaRetornoPlugBoletoClick();
        // Reconciled line first (paid and settled), then the one the service did not know,
        // found by its digits.
        EXPECT_EQ(Lines(), QStringLiteral("00000001001:1001:22:S:1:1500.00,0000001002:1002:22:N:1:800.00")) << round;
        EXPECT_EQ(painel->CDS_RetornoPlugBoleto.RecordCount(), 2);
        EXPECT_EQ(Boxes().last(), QStringLiteral(".:: Informação ::.|Processo de Consulta de títulos no Plug Boleto concluído!"));
    }
    // The four columns are joined without a separator: structure OK, then 2 records, 0 imported
    // and 0 rejected make "OK200".
    EXPECT_EQ(Value(QStringLiteral("SELECT estrutura || registros || importados || rejeitados FROM praxo_fin.log_retorno"
                                   " WHERE sequencial_retorno = 900")).toString(),
              QStringLiteral("OK200"));
    // The finished consult must hand the panel back usable: buttons enabled and the progress label
    // hidden.
    EXPECT_TRUE(painel->B_ProcessarRetorno.Enabled);
    EXPECT_TRUE(painel->B_ConsultaRetornoPlugBoleto.Enabled);
    EXPECT_FALSE(painel->LBL_SituacaoProcessamento.Visible);
    EXPECT_EQ(painel->CDS_RetornoPlugBoleto.FieldByName(QStringLiteral("DESC_CONCILIADO")).AsString(), QStringLiteral("Sim"));
}

TEST_F(PlugBoletoReturn, UploadRefusedShowsTheServiceAnswerAndStoresNothing) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    standin->Forca("POST", "/api/v1/retornos", 0, {400, R"({"_mensagem":"Arquivo inválido"})"});
    // The box shows the raw body of the answer, not just its _mensagem. As the operator has been
    // told, the call ends with Abort, and no token is stored.
    EXPECT_THROW(enviaArquivoRetorno(Conexoes(), form->Cabecalho(), "x"), Abort);
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(".:: Erro ::.|Ocorreu o Erro {\"_mensagem\":\"Arquivo inválido\"}")});
    EXPECT_TRUE(Value(QStringLiteral("SELECT token_retorno_plugboleto FROM praxo_fin.retorno")).isNull());
}

TEST_F(PlugBoletoReturn, ConsultFailuresLeaveTheLinesThatWereThere) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    enviaArquivoRetorno(Conexoes(), form->Cabecalho(), "00000001001\r\n");
    RefreshToken();
    // This first consult succeeds and provides the lines that the failing ones must leave alone.
    painel->B_ConsultaRetornoPlugBoletoClick();
    const QString before = Lines();
    // With an empty baseline the later comparisons would hold even if a failed consult wiped the
    // lines, so the test stops here.
    ASSERT_FALSE(before.isEmpty());
    // Each case pairs a forced answer with a fragment of the error it must raise. They fail at
    // different depths: unreadable text, a missing field, an unmapped movement code, a negative
    // amount. The third also carries the valid title BOL1, so a good title ahead of the bad one
    // must not be stored either.
    struct Case {
        standin::Resposta answer;
        const char* expected;
    } cases[] = {
        {{200, "not json"}, "não é JSON"},
        {{200, R"({"_dados":{"titulos":[],"titulosNaoConciliados":[{"CodigoMovimento":"6"}],"mensagem":""}})"},
         "\"TituloNossoNumero\""},
        {{200, R"({"_dados":{"titulos":[{"idIntegracao":"BOL1"}],"titulosNaoConciliados":[{"CodigoMovimento":"99",)"
               R"("TituloNossoNumero":"1","PagamentoValorPago":"1,00","PagamentoData":"20/01/2026","PagamentoRealizado":"true",)"
               R"("PagamentoDataCredito":"null","TituloNumeroDocumento":"","PagamentoValorTaxaCobranca":"0,00",)"
               R"("TituloIdentificacaoEmpresa":"","Ocorrencias":[]}],"mensagem":""}})"},
         "Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto"},
        // An unknown title the service says was paid a negative amount: refused as a file's line is.
        {{200, R"({"_dados":{"titulos":[],"titulosNaoConciliados":[{"CodigoMovimento":"6",)"
               R"("TituloNossoNumero":"00000001001","PagamentoValorPago":"-500,00","PagamentoData":"20/01/2026",)"
               R"("PagamentoRealizado":"true","PagamentoDataCredito":"null","TituloNumeroDocumento":"",)"
               R"("PagamentoValorTaxaCobranca":"0,00","TituloIdentificacaoEmpresa":"","Ocorrencias":[]}],"mensagem":""}})"},
         "O boleto 00000001001 do serviço de boletos: O valor pago da linha é negativo (-500.00)"},
    };
    const std::string path = "/api/v1/retornos/" +
                             Value(QStringLiteral("SELECT token_retorno_plugboleto FROM praxo_fin.retorno")).toString().toStdString();
    // The consult above used up the first request to this path. The four cases therefore answer
    // calls 2 to 5, and the empty answer after the loop takes call 6.
    int call = 1;
    for (const Case& c : cases) {
        standin->Forca("GET", path, ++call, c.answer);
        dialogs->QueueButton(mbYes);
        try {
            painel->B_ConsultaRetornoPlugBoletoClick();
            // Reached only when the consult did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.expected;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
        EXPECT_EQ(Lines(), before);
    }
    // Nothing reconciled and nothing unknown: the service's message, the lines unchanged.
    standin->Forca("GET", path, ++call, {200, R"({"_dados":{"titulos":[],"titulosNaoConciliados":[],"mensagem":"Sem títulos"}})"});
    dialogs->ClearShown();
    dialogs->QueueButton(mbYes);
    painel->B_ConsultaRetornoPlugBoletoClick();
    EXPECT_TRUE(Boxes().contains(QStringLiteral(".:: Erro ::.|Ocorreu um Erro ao Tentar Consultar o Arquivo Sem títulos ")));
    EXPECT_EQ(Lines(), before);
    // A refused detail query passes that title over.
    standin->Forca("GET", "/api/v1/boletos", 0, {403, "x"});
    dialogs->QueueButton(mbYes);
    painel->B_ConsultaRetornoPlugBoletoClick();
    // Unlike the failures above, this consult runs to its end and replaces the lines. Its only
    // title was passed over, so none remain.
    EXPECT_EQ(Lines(), QString());
}

TEST_F(PlugBoletoReturn, ReconciledTitleWithoutMovementsIsEntryConfirmedToday) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    // The content of the file is irrelevant here, since the answer to the consult is forced. The
    // upload only serves to obtain a token.
    enviaArquivoRetorno(Conexoes(), form->Cabecalho(), "nada");
    RefreshToken();
    const std::string token = Value(QStringLiteral("SELECT token_retorno_plugboleto FROM praxo_fin.retorno")).toString().toStdString();
    standin->Forca("GET", "/api/v1/retornos/" + token, 0,
                   {200, R"({"_dados":{"titulos":[{"idIntegracao":"'BOL3'"}],"titulosNaoConciliados":[],"mensagem":""}})"});
    painel->B_ConsultaRetornoPlugBoletoClick();
    // A reconciled title with no movements becomes occurrence 20 with nothing paid. It is marked
    // S, yet executa_mov_bancario is 0, so it asks for no bank movement.
    EXPECT_EQ(Lines(), QStringLiteral("00000001003:1003:20:S:0:0.00"));
    EXPECT_EQ(Value(QStringLiteral("SELECT descricao_ocorrencia || data_movimento FROM praxo_fin.arquivo_retorno")).toString(),
              QStringLiteral("Entrada Confirmada2026-01-20"));
    // The service sent the id wrapped in single quotes. They must be gone before the detail query,
    // or it would look for a different id.
    EXPECT_EQ(standin->Requisicoes("GET", "/api/v1/boletos").back().consulta, "IdIntegracao=BOL3");
}

TEST_F(PlugBoletoReturn, SelectionAndDeleteActOnTheTickedLines) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    // Each line's number equals its id, so the strings below show directly which rows were hit.
    for (int i = 1; i <= 5; ++i)
        session->Execute(QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, nosso_numero)"
                                        " VALUES (:i, 900, :n)"),
                         {{QStringLiteral("i"), i}, {QStringLiteral("n"), QString::number(i)}});
    painel->AbreLinhas();
    Dataset& d = painel->CDS_RetornoPlugBoleto;
    // Walks the dataset itself and leaves it at the end, so code that follows has to position it
    // again with SetRecNo.
    auto ticked = [&] {
        QStringList out;
        for (d.First(); !d.Eof(); d.Next())
            if (d.FieldByName(QStringLiteral("SELECIONA_EXCLUI")).AsInteger() == 1)
                out << d.FieldByName(QStringLiteral("NOSSO_NUMERO")).AsString();
        return out.join(QLatin1Char(','));
    };
    for (int row : {1, 3}) {
        d.SetRecNo(row);
        d.Edit();
        d.FieldByName(QStringLiteral("SELECIONA_EXCLUI")).SetAsInteger(1);
        d.Post();
    }
    // Rows 1 and 3 are ticked, so inverting leaves 2, 4 and 5.
    painel->B_InverterSelecaoPlugBoletoClick();
    EXPECT_EQ(ticked(), QStringLiteral("2,4,5"));
    painel->B_MarcarTodosPlugBoletoClick();
    EXPECT_EQ(ticked(), QStringLiteral("1,2,3,4,5"));
    painel->B_DesmarcarTodosPlugBoletoClick();
    EXPECT_EQ(ticked(), QString());
    d.SetRecNo(2);
    d.Edit();
    d.FieldByName(QStringLiteral("SELECIONA_EXCLUI")).SetAsInteger(1);
    d.Post();
    dialogs->QueueButton(mbNo);
    painel->B_ExcluiTituloPlugBoletoClick();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno")).toInt(), 5);
    dialogs->QueueButton(mbYes);
    painel->B_ExcluiTituloPlugBoletoClick();
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(nosso_numero, ',' ORDER BY nosso_numero) FROM praxo_fin.arquivo_retorno")).toString(),
              QStringLiteral("1,3,4,5"));
    // The open dataset must lose the row too, not just the table.
    EXPECT_EQ(d.RecordCount(), 4);
}

TEST_F(PlugBoletoReturn, PanelFollowsTheAccountAndTheProcessedState) {
    PRAXO_REQUIRE_DATABASE();
    SetUpForm();
    QString tipo;
    painel->AlternaPainelTipoRemessa(5, tipo);
    EXPECT_EQ(tipo, QStringLiteral("PM"));
    EXPECT_TRUE(painel->PainelPlugBoletoNaFrente);
    EXPECT_FALSE(painel->BotoesSelecaoVisiveis);
    EXPECT_EQ(painel->BuscaTipoRemessaConta(), QStringLiteral("PM"));
    // Changing the account's type from PM to SM is enough to flip the panel: the PlugBoleto side
    // goes back and the selection buttons appear.
    session->Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'SM'"));
    painel->AlternaPainelTipoRemessa(5, tipo);
    EXPECT_FALSE(painel->PainelPlugBoletoNaFrente);
    EXPECT_TRUE(painel->BotoesSelecaoVisiveis);

    painel->MarcaRetornoProcessadoPlugBoleto(900);
    // The processed mark is written to the table, so it is copied into the header dataset by hand
    // before the buttons are updated.
    Dataset& h = form->Cabecalho();
    h.Edit();
    h.FieldByName(QStringLiteral("SITUACAO_PLUGBOLETO")).SetAsString(
        Value(QStringLiteral("SELECT situacao_plugboleto FROM praxo_fin.retorno")).toString());
    h.Post();
    painel->AtualizaBotoesPlugBoleto(false);
    for (const EstadoControle* b : {&painel->B_ProcessarRetorno, &painel->B_ImportarArquivo, &painel->B_ConsultaRetornoPlugBoleto,
                                    &painel->B_ExcluiTituloPlugBoleto})
        EXPECT_FALSE(b->Enabled);
}

} // namespace
} // namespace praxo::test
