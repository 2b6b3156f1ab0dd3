// The return form's call-backs answered from the database: the file-name check, the title
// and account lookups with their tries, the settling occurrences, BuscaDadosTitulo's
// queries, and the reader's name for an account.
#include "ReturnDatabaseFixture.h"

#include "platform/Errors.h"

using namespace praxo;
using namespace praxo::test;

namespace {

using ReturnCallbacks = ReturnDatabase;

TEST_F(ReturnCallbacks, FileNameMustCarryThePrefixAndExtension) {
    CreateReturnHeader();
    session->Execute("UPDATE praxo_fin.banco SET prefixo_retorno = 'cb', extensao_retorno = 'RET' WHERE codigo_banco = 237");
    EXPECT_TRUE(form->NomeArquivoPadraoBanco(237, "/qualquer/pasta/cb0101.ret"));
    EXPECT_TRUE(form->NomeArquivoPadraoBanco(237, "CB0101.RET"));
    EXPECT_FALSE(form->NomeArquivoPadraoBanco(237, "/qualquer/pasta/xx0101.ret"));
    EXPECT_FALSE(form->NomeArquivoPadraoBanco(237, "cb0101.txt"));
    EXPECT_FALSE(form->NomeArquivoPadraoBanco(237, "cb0101"));
    // A stored extension written with its dot never matches.
    session->Execute("UPDATE praxo_fin.banco SET extensao_retorno = '.RET' WHERE codigo_banco = 237");
    EXPECT_FALSE(form->NomeArquivoPadraoBanco(237, "cb0101.ret"));
    // The account's own prefix and extension count too; a null prefix matches any name.
    session->Execute("UPDATE praxo_fin.conta_corrente SET extensao_retorno = 'ret' WHERE sequencial_conta_corrente = 5");
    EXPECT_TRUE(form->NomeArquivoPadraoBanco(237, "qualquer.RET"));
    // "%" in a file name is only a character; "_" stored in a prefix is a wildcard.
    session->Execute("UPDATE praxo_fin.conta_corrente SET prefixo_retorno = 'C_' WHERE sequencial_conta_corrente = 5");
    EXPECT_TRUE(form->NomeArquivoPadraoBanco(237, "CX1.RET"));
    EXPECT_FALSE(form->NomeArquivoPadraoBanco(237, "X%1.RET"));
    // An account that does not ask for the check accepts any name.
    session->Execute("UPDATE praxo_fin.conta_corrente SET valida_prefixo_ext_retorno = NULL WHERE sequencial_conta_corrente = 5");
    EXPECT_TRUE(form->NomeArquivoPadraoBanco(237, "/tmp/anything.zip"));
    EXPECT_TRUE(form->ValidarPadraoNomeArquivo(999));   // no such account
    EXPECT_FALSE(form->ValidarPadraoNomeArquivo(5));
}

TEST_F(ReturnCallbacks, TitleTriesTheKeyThenTheDigitsThenTheBanksForm) {
    CreateReturnHeader();
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 1002, "00000012345", 0), 1002);   // the key wins
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "000123", 0), 1003);            // 12-3
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "00000023456", 0), 1004);
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "00000023456", 5), 1004);
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "00000023456", 6), 1004);       // not by account: the bank's form
    EXPECT_EQ(form->LocalizaSequencialTitulo(1, 0, "00000023456", 0), 0);            // another bank
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 4242, "99", 0), 0);
    // No digits: tries 2 and 4 match nothing; try 3 compares the number the bank prints.
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "ABC", 0), 1005);
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, ".", 0), 0);
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "", 0), 0);
    // Try 3 with the company printing: Bradesco's 11 digits.
    session->Execute("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = 'NN-777' WHERE sequencial_titulo_receber = 1004");
    EXPECT_EQ(form->LocalizaSequencialTitulo(237, 0, "00000000777", 0), 1004);
    // Factoring: by the identifier alone.
    session->Execute("UPDATE praxo_fin.titulo_receber SET identificador_titulo_banco = 555 WHERE sequencial_titulo_receber = 1002");
    EXPECT_EQ(form->LocalizaTituloFactoring(0, 555), 1002);
    EXPECT_EQ(form->LocalizaTituloFactoring(0, 0), 0);
    // Titles of another company are not the return's.
    EXPECT_TRUE(form->TituloPertenceEmpresa(1001));
    EXPECT_FALSE(form->TituloPertenceEmpresa(1007));
    EXPECT_FALSE(form->TituloPertenceEmpresa(4242));
}

TEST_F(ReturnCallbacks, AccountTriesTheKeyNumberCodeAndCreditAccount) {
    CreateReturnHeader();
    struct Case {
        const char* what;
        int banco;
        double numero;
        QString identificacao;
        double chaveEntrada;
        double conta, original, caucionada;
    };
    const Case cases[] = {
        {"the key, any account", 237, 0, "", 16, 16, 16, 0},
        {"the credit account", 237, 0, "", 15, 6, 15, 1},
        {"the number", 237, 12345, "", 0, 5, 5, 0},
        {"an inactive number", 237, 77777, "", 0, 0, 0, -1},
        {"the code at the bank", 237, 0, "00000004781234", 0, 5, 5, 0},
        {"the digits of the identification", 237, 0, "00090123400123456", 0, 5, 5, 0},
        {"number and digit together", 237, 123456, "", 0, 5, 5, 0},
        {"Sicredi's payee code", 748, 12345678, "", 0, 20, 20, 0},
        {"nothing", 237, 31337, "X", 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        double conta = c.chaveEntrada, original = -5, caucionada = -1;
        form->LocalizaChaveConta(c.banco, c.numero, c.identificacao, 0, conta, original, caucionada, 0);
        EXPECT_EQ(conta, c.conta) << c.what;
        EXPECT_EQ(original, c.original) << c.what;
        EXPECT_EQ(caucionada, c.caucionada) << c.what;
    }
    // A settlement rule for the title's portfolio overrides the credit account.
    session->Execute("INSERT INTO praxo_fin.conta_corrente_retorno (id_conta_corrente_retorno, sequencial_conta_corrente,"
                     " codigo_carteira, codigo_tipo_baixa, sequencial_conta_liquidacao, criterio_carteira)"
                     " VALUES (1, 15, 1, 2, 8, 'T')");
    double conta = 15, original = 0, caucionada = 0;
    form->LocalizaChaveConta(237, 0, "", 1001, conta, original, caucionada, 0);
    EXPECT_EQ(conta, 8);
    EXPECT_EQ(original, 15);
}

TEST_F(ReturnCallbacks, InAReadingLineAfterLineTheAccountTriesAnswerAsAlone) {
    CreateReturnHeader();
    // Lines of a reading that ask the same as the line before, and then something else.
    struct Case {
        int banco;
        double numero;
        QString identificacao;
        double chaveEntrada;
        double conta, original;
    };
    const Case cases[] = {
        {237, 12345, "", 0, 5, 5},  {237, 12345, "", 0, 5, 5},   {237, 12345, "", 15, 6, 15},
        {237, 12345, "X", 0, 5, 5}, {237, 31337, "X", 0, 0, 0},  {237, 12345, "", 0, 5, 5},
        {748, 12345678, "", 0, 20, 20}, {237, 123456, "", 0, 5, 5}, {237, 0, "", 16, 16, 16},
        {237, 0, "00000004781234", 0, 5, 5}, {237, 0, "", 0, 0, 0}, {237, 0, "00000004781234", 0, 5, 5},
    };
    form->ProgressaoImportacao.SetMax(100);
    int linha = 0;
    for (const Case& c : cases) {
        form->ProgressaoImportacao.SetPosition(++linha);
        form->IniciaLinha();
        double conta = c.chaveEntrada, original = -5, caucionada = -1;
        form->LocalizaChaveConta(c.banco, c.numero, c.identificacao, 0, conta, original, caucionada, 0);
        form->ConcluiLinha();
        EXPECT_EQ(conta, c.conta) << linha;
        EXPECT_EQ(original, c.original) << linha;
    }
}

TEST_F(ReturnCallbacks, OnlyReturnedOccurrencesSettle) {
    EXPECT_EQ(form->BuscaInstrucaoBancoLiquida(6, 237), 1);
    EXPECT_EQ(form->BuscaInstrucaoBancoLiquida(2, 237), 0);
    EXPECT_EQ(form->BuscaInstrucaoBancoLiquida(16, 237), 0);   // a remittance command, not an event
    EXPECT_EQ(form->BuscaInstrucaoBancoLiquida(0, 237), 0);
    EXPECT_EQ(form->BuscaInstrucaoBancoLiquida(16, 0), 0);
    EXPECT_EQ(form->BuscaInstrucaoBanco(6, 237), 22);
    EXPECT_EQ(form->BuscaInstrucaoBanco(16, 237), 0);
    EXPECT_EQ(form->BuscaInstrucaoBanco(99, 237), 0);
    // Lookups of the processing: an instruction that sends a title back to the portfolio,
    // for the collection kinds it names.
    EXPECT_EQ(form->RetornaTitCartCobranca(22, 1, 9), 0);
    session->Execute("UPDATE praxo_fin.instrucao_banco SET retorna_tit_carteira_cobranca = 1, tipo_cobranca1 = 1"
                     " WHERE id_instrucao_banco = 4");
    EXPECT_EQ(form->RetornaTitCartCobranca(22, 1, 9), 1);
    EXPECT_EQ(form->RetornaTitCartCobranca(22, 2, 9), 0);
    EXPECT_EQ(form->RetornaTitCartCobranca(99, 1, 9), 0);
    EXPECT_EQ(form->RetornadoCartCobranca(1001), 0);
    EXPECT_EQ(form->RetornadoCartCobranca(4242), 0);
}

TEST_F(ReturnCallbacks, BuscaDadosTituloFromTheDatabase) {
    CreateReturnHeader();
    Dataset& d = form->cdsRetorno;
    auto linha = [&](int ocorrencia, double pago) {
        d.Append();
        d.FieldByName("LINHA").SetAsInteger(1);
        d.FieldByName("CODIGO_OCORRENCIA").SetAsInteger(ocorrencia);
        d.FieldByName("DATA_MOVIMENTO").SetAsDate(QDate(2026, 1, 14));
        d.FieldByName("VALOR_PAGO").SetAsFloat(pago);
    };
    linha(6, 1495.00);
    EXPECT_TRUE(form->BuscaDadosTitulo(5, 5, 1001, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("NUMERO_TITULO").AsString(), "1001");
    EXPECT_EQ(d.FieldByName("DESCRICAO_OCORRENCIA").AsString(), "LIQUIDACAO");
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_DESCONTO").AsFloat(), 5);
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_BRUTO").AsFloat(), 1500);
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_TITULO").AsFloat(), 1500);
    EXPECT_EQ(d.FieldByName("CODIGO_HISTORICO").AsInteger(), 10);
    EXPECT_EQ(d.FieldByName("CODIGO_TIPO_BAIXA").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("CODIGO_ESPECIE_MOVIMENTO").AsString(), "CR");
    EXPECT_EQ(d.FieldByName("CONTA_ACRESCIMO1").AsString(), "3101");
    EXPECT_EQ(d.FieldByName("VALOR_LIQUIDAR_RETORNO").AsString(), "P");
    EXPECT_EQ(d.FieldByName("NUMERO_AGENCIA").AsString(), "01234");
    EXPECT_EQ(d.FieldByName("VENCIDO").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("CARTEIRA_TITULO").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("ATUALIZA_NOSSO_NUMERO").AsInteger(), 0);
    d.Post();

    // The title's 10 % discount up to 31/01 and no bank number yet.
    linha(6, 90.00);
    EXPECT_TRUE(form->BuscaDadosTitulo(5, 5, 1006, true, true, true, true, true));
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_DESCONTO").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_BRUTO").AsFloat(), 100);
    EXPECT_EQ(d.FieldByName("ATUALIZA_NOSSO_NUMERO").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("VENCIDO").AsInteger(), 0);
    d.Post();

    linha(6, 10);
    EXPECT_FALSE(form->BuscaDadosTitulo(5, 5, 4242, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "Chave Tít(4242) não encontrado!");
    EXPECT_EQ(d.FieldByName("NUMERO_CONTA_CORRENTE").AsString(), "12345");
    d.Post();
    linha(6, 10);
    EXPECT_FALSE(form->BuscaDadosTitulo(404, 404, 4242, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "Chave Tít(4242) Chave Conta Corrente(404) não encontrados!");
    d.Post();

    // Company 2 settles discounts by an abatement instruction it never named.
    linha(6, 90);
    EXPECT_THROW(form->BuscaDadosTitulo(5, 5, 1007, true, true, true, true, true), Abort);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Advertência ::.");
    d.Cancel();
}

TEST_F(ReturnCallbacks, ReaderNameComesFromTheAccountOrTheBank) {
    CreateReturnHeader();
    EXPECT_EQ(form->NomeLeitorRetorno(), "ex_importa_retorno_cobranca_bradesco");
    // Once an account of the bank has a name of its own, every account is asked.
    session->Execute("UPDATE praxo_fin.conta_corrente SET retorno_cobranca_eletronica = ' ex_importa_retorno_cobranca_athena '"
                     " WHERE sequencial_conta_corrente = 6");
    EXPECT_EQ(form->NomeLeitorRetorno(), "ex_importa_retorno_cobranca_bradesco");   // account 12345: the bank's
    form->SeqConta = 0;
    Dataset& h = form->Cabecalho();
    h.Edit();
    h.FieldByName("NUMERO_CONTA").SetAsLargeInt(99999);
    h.Post();
    EXPECT_EQ(form->NomeLeitorRetorno(), "ex_importa_retorno_cobranca_athena");
    EXPECT_EQ(form->SeqConta, 6);
    h.Edit();
    h.FieldByName("NUMERO_CONTA").SetAsLargeInt(424242);
    h.Post();
    EXPECT_EQ(form->NomeLeitorRetorno(), "");
    EXPECT_EQ(form->SeqConta, 0);
    h.Edit();
    h.FieldByName("NUMERO_CONTA").Clear();
    h.Post();
    EXPECT_EQ(form->NomeLeitorRetorno(), "");
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].text, "Por favor Informe uma Conta Corrente! ");
    // A bank name with a stray blank is kept as stored (and no export has it).
    CreateReturnHeader(901, 1, 8, 12345);
    EXPECT_EQ(form->NomeLeitorRetorno(), "ex_importa_retorno_cobranca_brasil ");
}

} // namespace
