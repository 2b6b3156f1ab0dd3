// The Bradesco CNAB 400 readers over the fixture return: what each line becomes, which bank
// codes each member passes to each lookup, and the credit-date and settlement rules.
#include "ReaderTestSupport.h"

using namespace praxo;
using namespace praxo::test;

namespace {

class BradescoReader : public ReaderTest {};

TEST_F(BradescoReader, ReadsTheTwoTitlesAndTheRejectedEntry) {
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    EXPECT_EQ(form->ProgressaoImportacao.Max(), 5);
    EXPECT_EQ(form->ProgressaoImportacao.Position(), 5);   // header and trailer count too
    // An ASSERT, because the checks below address rows 0 to 2 by index.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);

    // The payment: title and account by the keys of the control field.
    const std::pair<const char*, const char*> first[] = {
        {"LINHA", "2"},
        {"SEU_NUMERO", "0000000005000000000001001"},
        {"NOSSO_NUMERO", "00000012345"},
        {"SEQUENCIAL_TITULO_RECEBER", "1001"},
        {"SEQUENCIAL_CONTA_CORRENTE", "5"},
        {"SEQUENCIAL_CONTA_ORIGINAL", "5"},
        {"CODIGO_EMPRESA_BANCO", ""},
        {"CODIGO_OCORRENCIA", "6"},
        {"DATA_MOVIMENTO", "14/01/2026"},
        {"DATA_OPERACAO", "14/01/2026"},
        {"DATA_CREDITO", "15/01/2026"},
        {"VALOR_DESPESA", "2.5"},
        {"VALOR_PAGO", "1500"},
        {"VALOR_TITULO", "1500"},
        {"VALOR_BRUTO", "1500"},
        {"VALOR_ACRESCIMO", "0"},
        {"VALOR_DESCONTO", "0"},
        {"MOTIVO_REJEICAO", ""},
        {"EXECUTA_RET_INSTRUCAO", "1"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"NUMERO_TITULO", "NF1001/1"},
        {"DESCRICAO_OCORRENCIA", "LIQUIDAÇÃO"},
        {"DATA_VENCIMENTO", "10/01/2026"},
        {"VENCIDO", "1"},
        {"NUMERO_CONTA_CORRENTE", "12345"},
        {"DIGITO_CONTA_CORRENTE", "6"},
        {"NUMERO_AGENCIA", "01234"},
        {"CODIGO_EMPRESA", "1"},
        {"ATUALIZA_NOSSO_NUMERO", "0"},
        {"CONCILIADO", "S"},
        {"OBS_IMPORTACAO", ""},
        {"SEQUENCIAL_RETORNO", "900"},
    };
    // At gives the fields as text, so amounts are compared without trailing zeros ("2.5", "1500")
    // and dates as day/month/year. fromUtf8 is needed for the accented descriptions.
    for (const auto& [field, value] : first)
        EXPECT_EQ(At(0, field), QString::fromUtf8(value)) << field;

    // Entry confirmed: title by the nosso número, account by the number, credit date of the
    // header since the line's is blank.
    EXPECT_EQ(At(1, "SEQUENCIAL_TITULO_RECEBER"), "1002");
    // The account is found although this line was not matched by the keys that served the payment,
    // so the two ways must end at the same account 5.
    EXPECT_EQ(At(1, "SEQUENCIAL_CONTA_CORRENTE"), "5");
    EXPECT_EQ(At(1, "DATA_CREDITO"), "15/01/2026");
    EXPECT_EQ(At(1, "MOTIVO_REJEICAO"), "Ocorrência aceita");
    EXPECT_EQ(At(1, "EXECUTA_MOV_BANCARIO"), "0");

    // Rejected entry of a title nobody knows: kept with key 0 and the note.
    EXPECT_EQ(At(2, "SEQUENCIAL_TITULO_RECEBER"), "0");
    EXPECT_EQ(At(2, "OBS_IMPORTACAO"), "Chave Tít(0) não encontrado!");
    EXPECT_EQ(At(2, "DATA_CREDITO"), "");   // "000000"
    EXPECT_EQ(At(2, "MOTIVO_REJEICAO"), "Nosso número inválido, 10 - Carteira inválida");
    // A rejected entry still has its return instruction executed, even with no title behind it;
    // EXECUTA_RET_INSTRUCAO does not depend on the title being found.
    EXPECT_EQ(At(2, "EXECUTA_RET_INSTRUCAO"), "1");
}

// One row per reader, with what sets it apart from the others. The bank codes are separate fields
// because a reader may use different ones for the file name, the title lookup and the account
// lookup: bocombbm has 107 for the file and 33 for both lookups.
struct Member {
    const char* exportName;
    int fileCode, titleCode, accountCode;
    int settlementCode;        // 0: decided by a list
    // Tells whether DATA_OPERACAO is filled for the payment line.
    bool operationDate;
    bool reads444;
    // The defaults suit most rows, so those can stop after reads444. Values are given in
    // declaration order, which is why the sifra_opiniao row repeats the default number in order to
    // reach companyId. The bocombbm reader passes one character more, ending in P.
    const char* nossoNumero = "00000012345";
    const char* companyId = "00090123400123456";
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a failing
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const Member& m, std::ostream* os) { *os << m.exportName; }

class BradescoFamily : public ReaderTest, public ::testing::WithParamInterface<Member> {};

TEST_P(BradescoFamily, PassesItsOwnCodesToEachLookup) {
    const Member m = GetParam();
    // Has to be set before Read, since the calls are recorded while the file is being read.
    form->RegistraChamadas = true;
    Read(m.exportName, "bradesco-400-two-titles.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    const QStringList& calls = form->Chamadas;
    // The file name is asked for before any title or account lookup, so it must be the first
    // recorded call.
    EXPECT_EQ(calls.first(), QStringLiteral("NomeArquivoPadraoBanco(%1)").arg(m.fileCode));
    EXPECT_TRUE(calls.contains(
        QStringLiteral("LocalizaSequencialTitulo(%1, 1001, %2, 0)").arg(m.titleCode).arg(QLatin1String(m.nossoNumero))))
        << calls.join('\n').toStdString();
    // The account number read at 31, the company's code, the title found and the key 5.
    EXPECT_TRUE(calls.contains(QStringLiteral("LocalizaChaveConta(%1, 12345, %2, 1001, 5, 0)")
                                   .arg(m.accountCode)
                                   .arg(QLatin1String(m.companyId))))
        << calls.join('\n').toStdString();
    // The payment's occurrence "06" reaches the lookup as the number 6, together with the member's
    // settlement code.
    const bool looksUp = calls.contains(QStringLiteral("BuscaInstrucaoBancoLiquida(6, %1)").arg(m.settlementCode));
    EXPECT_EQ(looksUp, m.settlementCode != 0);
    EXPECT_EQ(At(0, "DATA_OPERACAO").isEmpty(), !m.operationDate);
}

TEST_P(BradescoFamily, ReadsCnab444OnlyWhereTheBankOffersIt) {
    const Member m = GetParam();
    Read(m.exportName, "bradesco-400-two-titles.ret", 2);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), m.reads444 ? 3 : 0);
    // A reader that lacks the layout stays silent: it adds no record and shows no dialog. The
    // check also holds for the readers that do offer it.
    EXPECT_TRUE(dialogs->Shown().empty());
    Read(m.exportName, "bradesco-400-two-titles.ret", 3);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), m.reads444 ? 3 : 0);   // nothing more was added
    EXPECT_TRUE(dialogs->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Members, BradescoFamily,
    ::testing::Values(Member{"ex_importa_retorno_cobranca_bradesco", 237, 237, 237, 237, true, true},
                      Member{"ex_importa_retorno_cobranca_athena", 237, 237, 237, 0, true, true},
                      Member{"ex_importa_retorno_cobranca_bocombbm", 107, 33, 33, 107, true, true, "00000012345P"},
                      Member{"ex_importa_retorno_cobranca_qi_quata", 329, 237, 329, 329, true, true},
                      Member{"ex_importa_retorno_cobranca_uy3", 457, 457, 457, 457, true, true},
                      Member{"ex_importa_retorno_cobranca_finaxis", 94, 94, 94, 94, true, true},
                      Member{"ex_importa_retorno_cobranca_sulinvest", 237, 237, 237, 0, false, false},
                      Member{"ex_importa_retorno_cobranca_vale_cred", 237, 237, 237, 0, false, false},
                      Member{"ex_importa_retorno_RedFactoring", 237, 237, 237, 0, false, false},
                      Member{"ex_importa_retorno_cobranca_sifra_opiniao", 348, 348, 348, 348, false, false, "00000012345",
                             "00000090123"}),
    [](const ::testing::TestParamInfo<Member>& info) {
        // GoogleTest accepts just letters, digits and underscores in these names and wants them
        // unique. Cutting the common prefix turns "ex_importa_retorno_cobranca_uy3" into
        // "cobranca_uy3", and leaves "RedFactoring" for the reader without "cobranca".
        return std::string(info.param.exportName).substr(std::string("ex_importa_retorno_").size());
    });

// Builds one detail line from values at 1-based columns. The control field at 38 is 25 characters
// long: 10 for the account key and 15 for the title key, so the default gives account 5 and title
// 1001. A caller's account key must keep its 10 digits or the title key shifts. Amounts are in
// cents: 0000000150000 is 1500.00.
QByteArray detail(const QByteArray& occurrence, const QByteArray& movement, const QByteArray& credit,
                  const QByteArray& accountKey = "0000000005") {
    return Record({{1, "1"}, {21, "00090123400123456"}, {38, accountKey + "000000000001001"}, {71, "00000012345"},
                   {109, occurrence}, {111, movement}, {176, "0000000000150"}, {189, "0000000000075"},
                   {254, "0000000150000"}, {296, credit}, {395, "000002"}});
}

TEST_F(BradescoReader, CreditDateFollowsThePledgedAccountAndTheHeader) {
    const QByteArray header = Record({{1, "02RETORNO"}, {380, "160126"}});
    // The header sits second on purpose, so that the first detail is read before any header date
    // exists. It makes no record, so five lines give four rows. Row 1 has a blank credit date and
    // takes 16/01 from the header; row 2 has 15/01 of its own, but its pledged account 15 makes it
    // take the movement date, 14/01.
    const QString path = WriteTempFile(
        "bradesco-credit.ret", detail("06", "140126", "      ") + "\r\n" +   // no header yet: null
                                   header + "\r\n" +
                                   detail("06", "140126", "      ") + "\r\n" +     // the header's date
                                   detail("06", "140126", "150126", "0000000015") + "\r\n" +   // pledged: 111
                                   detail("06", "000000", "150126") + "\r\n");
    Read("ex_importa_retorno_cobranca_bradesco", path);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 4);
    EXPECT_EQ(At(0, "DATA_CREDITO"), "");
    EXPECT_EQ(At(1, "DATA_CREDITO"), "16/01/2026");
    EXPECT_EQ(At(2, "SEQUENCIAL_CONTA_CORRENTE"), "15");
    EXPECT_EQ(At(2, "DATA_CREDITO"), "14/01/2026");
    EXPECT_EQ(At(3, "DATA_MOVIMENTO"), "");
    EXPECT_EQ(At(3, "DATA_OPERACAO"), "");
    EXPECT_EQ(At(3, "VALOR_DESPESA"), "2.25");   // 1.50 at 176 and 0.75 at 189

    // Red Factoring always takes the movement date.
    form = FixtureForm();
    // The form was just replaced, so the rows checked below come from this reader and not from the
    // earlier read of the same file.
    Read("ex_importa_retorno_RedFactoring", path);
    EXPECT_EQ(At(0, "DATA_CREDITO"), "14/01/2026");
    EXPECT_EQ(At(1, "DATA_CREDITO"), "14/01/2026");
    EXPECT_EQ(At(3, "DATA_CREDITO"), "");   // "000000" at 111 is no date, and not blank
}

TEST_F(BradescoReader, ListMembersSettleOnTheirOwnOccurrences) {
    // The rows follow the occurrences 06, 90, 92 and 17, and both readers get the same file. The
    // sulinvest reader books a bank movement for all four; the athena reader does so for 06 and 17
    // but not for 90 and 92. Neither list may be merged into the other.
    const QString path = WriteTempFile("bradesco-list.ret", detail("06", "140126", "150126") + "\r\n" +
                                                                detail("90", "140126", "150126") + "\r\n" +
                                                                detail("92", "140126", "150126") + "\r\n" +
                                                                detail("17", "140126", "150126") + "\r\n");
    Read("ex_importa_retorno_cobranca_sulinvest", path);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(At(row, "EXECUTA_MOV_BANCARIO"), "1") << row;
    form = FixtureForm();
    Read("ex_importa_retorno_cobranca_athena", path);
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1");
    EXPECT_EQ(At(1, "EXECUTA_MOV_BANCARIO"), "0");
    EXPECT_EQ(At(2, "EXECUTA_MOV_BANCARIO"), "0");
    EXPECT_EQ(At(3, "EXECUTA_MOV_BANCARIO"), "1");
}

} // namespace
