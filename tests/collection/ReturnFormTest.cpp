// The return form's data side in memory: the defaults of a new line, the company rule of a
// posted line, and BuscaDadosTitulo (notes, due date, amounts) — the rules the database form
// shares.
#include "ReaderTestSupport.h"

using namespace praxo;
using namespace praxo::test;

namespace {

class ReturnForm : public ReaderTest {};

TEST_F(ReturnForm, ANewLineStartsWithTheDefaultsAndTheHeadersCompany) {
    Dataset& d = form->cdsRetorno;
    d.Append();
    d.FieldByName("LINHA").SetAsInteger(7);
    d.Post();
    const std::pair<const char*, const char*> expected[] = {
        {"ID_ARQUIVO_RETORNO", "1"}, {"SEQUENCIAL_RETORNO", "900"}, {"CODIGO_EMPRESA", "1"},
        {"EXECUTA_MOV_BANCARIO", "0"}, {"EXECUTA_RET_INSTRUCAO", "0"}, {"ATUALIZA_NOSSO_NUMERO", "0"},
        {"REJEITADO", "0"}, {"PROCESSADO", "0"}, {"SELECIONA", "0"}, {"EXCLUIDO", "0"}, {"CONCILIADO", "S"},
        {"VALOR_PAGO", "0"}, {"VALOR_DESPESA", "0"}, {"VALOR_ENCARGOS", "0"}, {"VALOR_ACRESCIMO", "0"},
        {"VALOR_DESCONTO", "0"}, {"VALOR_BRUTO", "0"}, {"COMPLEMENTO", ""}, {"DATA_OPERACAO", ""},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(d.FieldByName(field).AsString(), value) << field;
    EXPECT_TRUE(d.FieldByName("DATA_OPERACAO").IsNull());

    d.Append();
    d.FieldByName("CODIGO_EMPRESA").SetAsInteger(5);
    d.Post();
    EXPECT_EQ(d.FieldByName("CODIGO_EMPRESA").AsInteger(), 5);
    EXPECT_EQ(d.FieldByName("ID_ARQUIVO_RETORNO").AsInteger(), 2);
}

TEST(ReturnFormAmounts, SurchargeDiscountAndGrossOfAPayment) {
    const QDate movimento(2026, 1, 14);
    const struct {
        double aberto, pago;
        QDate dataDesconto;
        double percentual;
        int recebimentos;
        double acrescimo, desconto, bruto;
    } cases[] = {
        {100, 110, {}, 0, 0, 10, 0, 100},                       // paid more: surcharge
        {100, 95, {}, 0, 0, 0, 5, 100},                         // paid less: discount
        {100, 0, {}, 0, 0, 0, 0, 0},                            // nothing paid
        {100, 100, {}, 0, 0, 0, 0, 100},
        {200, 190, QDate(2026, 1, 15), 5, 0, 0, 10, 200},        // the title's discount, in time
        {200, 190, QDate(2026, 1, 13), 5, 0, 0, 10, 200},        // late: the difference instead
        {200, 190, QDate(2026, 1, 15), 5, 1, 0, 10, 200},        // already partly received
        {1500.10, 1500.2, {}, 0, 0, 0.1, 0, 1500.1},
    };
    for (const auto& c : cases) {
        const ValoresRecebimento v =
            CalculaValoresRecebimento(c.aberto, c.pago, movimento, c.dataDesconto, c.percentual, c.recebimentos);
        EXPECT_DOUBLE_EQ(v.acrescimo, c.acrescimo) << c.aberto << " " << c.pago;
        EXPECT_DOUBLE_EQ(v.desconto, c.desconto) << c.aberto << " " << c.pago;
        EXPECT_DOUBLE_EQ(v.bruto, c.bruto) << c.aberto << " " << c.pago;
    }
    // The title's 5 % discount on 200 while in time gives gross = paid + discount.
    const ValoresRecebimento d = CalculaValoresRecebimento(200, 180, movimento, QDate(2026, 1, 20), 10, 0);
    EXPECT_DOUBLE_EQ(d.desconto, 20);
    EXPECT_DOUBLE_EQ(d.bruto, 200);
}

TEST_F(ReturnForm, BuscaDadosTituloNotesWhatItDidNotFind) {
    Dataset& d = form->cdsRetorno;
    auto linha = [&](int ocorrencia) {
        d.Append();
        d.FieldByName("CODIGO_OCORRENCIA").SetAsInteger(ocorrencia);
        d.FieldByName("DATA_MOVIMENTO").SetAsDate(QDate(2026, 1, 14));
    };
    // Neither title nor account.
    linha(6);
    EXPECT_FALSE(form->BuscaDadosTitulo(44, 44, 123, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "Chave Tít(123) Chave Conta Corrente(44) não encontrados!");
    EXPECT_EQ(d.FieldByName("DATA_VENCIMENTO").AsString(), "30/12/1899");
    d.Post();
    // The account alone.
    linha(6);
    EXPECT_FALSE(form->BuscaDadosTitulo(5, 5, 123, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "Chave Tít(123) não encontrado!");
    EXPECT_EQ(d.FieldByName("NUMERO_CONTA_CORRENTE").AsString(), "12345");
    d.Post();
    // The title without its account.
    linha(6);
    EXPECT_FALSE(form->BuscaDadosTitulo(44, 44, 1001, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "Chave Conta Corrente(44) não encontrados!");
    EXPECT_EQ(d.FieldByName("NUMERO_TITULO").AsString(), "NF1001/1");
    d.Post();
    // An occurrence the bank has no instruction for.
    linha(99);
    EXPECT_TRUE(form->BuscaDadosTitulo(5, 5, 1001, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(),
              "Chave Tít(1001) - Código Instrução (99) Não Cadastrado para esse Banco. Por favor Verifique no cadasro "
              "de Instrução Cobrança, Grade Instrução Banco !");
    EXPECT_EQ(d.FieldByName("NUMERO_TITULO").AsString(), "");   // nothing further is filled
    d.Post();
    // Everything found: amounts from the paid value, overdue against the movement date.
    linha(6);
    d.FieldByName("VALOR_PAGO").SetAsFloat(1510.55);
    EXPECT_TRUE(form->BuscaDadosTitulo(5, 5, 1001, true, true, true, true, true));
    EXPECT_EQ(d.FieldByName("OBS_IMPORTACAO").AsString(), "");
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_ACRESCIMO").AsFloat(), 10.55);
    EXPECT_DOUBLE_EQ(d.FieldByName("VALOR_BRUTO").AsFloat(), 1500);
    EXPECT_EQ(d.FieldByName("VENCIDO").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("DESCRICAO_OCORRENCIA").AsString(), "LIQUIDAÇÃO");
    EXPECT_EQ(d.FieldByName("CARTEIRA_TITULO").AsString(), "9");
    EXPECT_EQ(d.State(), DatasetState::Insert);   // the caller posts
    d.Post();
}

} // namespace
