// The Banco do Brasil and FIDCS EXODUS readers (detail "7" and "1", file date of the
// header, pledged collection), and the Prosper reader of the generic CNAB 400 layout.
#include "ReaderTestSupport.h"

using namespace praxo;
using namespace praxo::test;

namespace {

// Shared by the Banco do Brasil and FIDCS EXODUS tests, which differ in the detail type they read
// and in how they decide on settlement.
class BrasilReader : public ReaderTest {};

TEST_F(BrasilReader, ReadsDetailSevenWithReasonsByOccurrence) {
    form->RegistraChamadas = true;
    Read("ex_importa_retorno_cobranca_brasil", "brasil-400-two-titles.ret");
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);   // the line of type "1" is skipped
    const std::pair<const char*, const char*> first[] = {
        {"LINHA", "2"},
        {"SEU_NUMERO", "0000000008000000000003001"},
        {"NOSSO_NUMERO", "12345670000000011"},
        {"SEQUENCIAL_TITULO_RECEBER", "3001"},
        {"SEQUENCIAL_CONTA_CORRENTE", "8"},
        {"TIPO_COBRANCA1", "1"},
        {"TIPO_COBRANCA2", "9"},
        {"CODIGO_OCORRENCIA", "6"},
        {"DATA_MOVIMENTO", "19/01/2026"},
        {"DATA_OPERACAO", "19/01/2026"},
        {"DATA_CREDITO", "21/01/2026"},
        {"VALOR_DESPESA", "1.5"},
        {"VALOR_PAGO", "250"},
        {"MOTIVO_REJEICAO", "Liquidação Normal"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"CODIGO_EMPRESA_BANCO", ""},
    };
    // The control number splits into a 10-digit account key and a 15-digit title key: 0000000008
    // gives account 8 and 000000000003001 gives title 3001.
    for (const auto& [field, value] : first)
        EXPECT_EQ(At(0, field), QString::fromUtf8(value)) << field;
    EXPECT_EQ(At(1, "MOTIVO_REJEICAO"), "Por Alteração de Código do Cedente");
    // Title and account are resolved independently: this line ends with title key 0 and still gets
    // its account.
    EXPECT_EQ(At(1, "SEQUENCIAL_TITULO_RECEBER"), "0");
    EXPECT_EQ(At(1, "SEQUENCIAL_CONTA_CORRENTE"), "8");   // found by the account number at 23
    EXPECT_EQ(At(1, "DATA_CREDITO"), "");
    // The arguments are bank code 1, the account number read from the line, the whole control
    // field, the title found and the account key taken from the control field.
    EXPECT_TRUE(form->Chamadas.contains("LocalizaChaveConta(1, 12345, 0000000008000000000003001, 3001, 8, 0)"))
        << form->Chamadas.join('\n').toStdString();
    EXPECT_TRUE(form->Chamadas.contains("BuscaInstrucaoBancoLiquida(6, 1)"));
}

// The expense is the bank's fee (182-188) plus the other charges (189-201); an entry
// confirmed pays nothing, whatever its fee.
TEST_F(BrasilReader, TheBanksFeeAndTheOtherChargesMakeTheExpense) {
    // Fields go to 1-based columns, and amounts are in cents. The fee must be 7 digits and the
    // charges 13, because they are adjacent: the fee ends at 188 and the charges start at 189.
    auto line = [](const QByteArray& occurrence, const QByteArray& fee, const QByteArray& charges,
                   const QByteArray& paid) {
        return Record({{1, "7"}, {39, "0000000008000000000003001"}, {109, occurrence}, {111, "190126"},
                       {182, fee}, {189, charges}, {254, paid}});
    };
    const QString path = WriteTempFile("brasil-fees.ret", line("06", "0000175", "0000000000250", "0000000025000") +
                                                              "\n" +
                                                              line("02", "0000175", "0000000000000", "0000000000000") +
                                                              "\n");
    Read("ex_importa_retorno_cobranca_brasil", path);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    // 1.75 of fee plus 2.50 of other charges.
    EXPECT_EQ(At(0, "VALOR_DESPESA"), "4.25");
    EXPECT_EQ(At(0, "VALOR_PAGO"), "250");
    // With no other charges the fee stands alone, and it still counts as an expense although
    // nothing was paid.
    EXPECT_EQ(At(1, "VALOR_DESPESA"), "1.75");
    EXPECT_EQ(At(1, "VALOR_PAGO"), "0");
}

TEST_F(BrasilReader, PledgedCollectionTakesTheMovementThenTheFileDate) {
    // The pledged account must be in the form before Read, because the credit-date rule depends on
    // the account found for the line. Its key 18 is the one the lines below carry; key 8 belongs
    // to an account that is not pledged.
    ContaMemoria pledged;
    pledged.chave = 18;
    pledged.codigoBanco = 1;
    pledged.numeroConta = 99;
    pledged.cobrancaCaucionada = 1;
    form->AdicionaConta(pledged);
    // The line has no account number, so the account has to be found through the key at the start
    // of the control field.
    auto line = [](const QByteArray& key, const QByteArray& movement, const QByteArray& credit) {
        return Record({{1, "7"}, {39, key + "000000000003001"}, {109, "06"}, {111, movement}, {176, credit},
                       {254, "0000000025000"}});
    };
    const QByteArray header = Record({{1, "02RETORNO"}, {95, "200126"}});
    // For a pledged account the credit date is the movement date at 111, failing that the file
    // date of the header, failing that the line's own date at 176. Line order matters: the first
    // detail comes before the header, so no file date is known yet and 21/01 stays. The third
    // detail has the same content but follows the header, and gets 20/01.
    const QString path = WriteTempFile(
        "brasil-pledged.ret",
        line("0000000018", "000000", "210126") + "\n" +   // no header read yet: 176 stays
            header + "\n" + line("0000000018", "190126", "210126") + "\n" +   // the movement date
            line("0000000018", "000000", "210126") + "\n" +                   // the file date
            line("0000000008", "000000", "210126") + "\n");                   // not pledged
    Read("ex_importa_retorno_cobranca_brasil", path);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 4);
    EXPECT_EQ(At(0, "DATA_CREDITO"), "21/01/2026");
    EXPECT_EQ(At(1, "DATA_CREDITO"), "19/01/2026");
    EXPECT_EQ(At(2, "DATA_CREDITO"), "20/01/2026");
    // Has no movement date either, but its account is not pledged, so the file date is ignored.
    EXPECT_EQ(At(3, "DATA_CREDITO"), "21/01/2026");
}

TEST_F(BrasilReader, FidcsExodusReadsDetailOneAndSettlesByItsList) {
    form->RegistraChamadas = true;
    Read("ex_importa_retorno_cobranca_fidcs_exodus", "fidcs-exodus-400-three-lines.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);   // the line of type "7" is skipped
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1");  // 06
    EXPECT_EQ(At(1, "EXECUTA_MOV_BANCARIO"), "0");  // 07
    EXPECT_EQ(At(2, "EXECUTA_MOV_BANCARIO"), "1");  // 32
    EXPECT_EQ(At(2, "DATA_MOVIMENTO"), "");
    // Detail type "1" leaves the reason and the operation date empty, whatever the occurrence,
    // where the Banco do Brasil reader fills both.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(At(row, "MOTIVO_REJEICAO"), "") << row;
        EXPECT_EQ(At(row, "DATA_OPERACAO"), "") << row;
        EXPECT_EQ(At(row, "SEQUENCIAL_TITULO_RECEBER"), "3001") << row;
    }
    // Matching the prefix rules out the settlement lookup for any occurrence or bank code, so the
    // results above must come from the reader's own list.
    for (const QString& call : form->Chamadas)
        EXPECT_FALSE(call.startsWith("BuscaInstrucaoBancoLiquida")) << call.toStdString();
    EXPECT_TRUE(form->Chamadas.contains("LocalizaChaveConta(1, 12345, 0000000008000000000003001, 3001, 8, 0)"))
        << form->Chamadas.join('\n').toStdString();
}

TEST_F(BrasilReader, LayoutMessagesNameTheirReader) {
    Read("ex_importa_retorno_cobranca_fidcs_exodus", "fidcs-exodus-400-three-lines.ret", 0);
    Read("ex_importa_retorno_cobranca_brasil", "brasil-400-two-titles.ret", 0);
    // Messages covers both reads, so the comparison checks their order as well as the name in each
    // text.
    EXPECT_EQ(Messages(), QStringList({".:: Advertência ::. | Layout \"CNAB240\" não disponível para a Factoring FIDCS EXODUS.",
                                       ".:: Advertência ::. | Layout \"CNAB240\" não disponível para o Banco do Brasil."}));
    // An unavailable layout is refused without adding a record.
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
}

class ProsperReader : public ReaderTest {};

TEST_F(ProsperReader, ReadsTheGenericLayout) {
    Read("ex_importa_retorno_cobranca_prosper", "prosper-400-rejected-entry.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    const std::pair<const char*, const char*> rejected[] = {
        {"CODIGO_EMPRESA_BANCO", "4781234"},
        {"SEU_NUMERO", "0000000007000000000002001"},
        {"NOSSO_NUMERO", "000000777001"},
        {"SEQUENCIAL_TITULO_RECEBER", "2001"},
        {"SEQUENCIAL_CONTA_CORRENTE", "7"},
        {"CODIGO_OCORRENCIA", "3"},
        {"DATA_MOVIMENTO", "31/12/2025"},
        {"DATA_CREDITO", "31/12/2025"},
        {"DATA_OPERACAO", ""},
        {"MOTIVO_REJEICAO", "-, -"},
        {"EXECUTA_MOV_BANCARIO", "0"},
        {"LINHA", "2"},
    };
    // In this layout the operation date stays empty, and the credit date of this entry equals its
    // movement date. A rejected entry books no bank movement.
    for (const auto& [field, value] : rejected)
        EXPECT_EQ(At(0, field), QString::fromUtf8(value)) << field;
    // CNAB 400 dates have two-digit years, so the century is part of what is checked: 1976 here,
    // 2025 in the entry above.
    EXPECT_EQ(At(1, "DATA_MOVIMENTO"), "01/01/1976");
    EXPECT_EQ(At(1, "VALOR_PAGO"), "123.45");
    EXPECT_EQ(At(1, "VALOR_DESPESA"), "1.5");
    EXPECT_EQ(At(1, "MOTIVO_REJEICAO"), "");
    EXPECT_EQ(At(1, "EXECUTA_MOV_BANCARIO"), "1");
}

} // namespace
