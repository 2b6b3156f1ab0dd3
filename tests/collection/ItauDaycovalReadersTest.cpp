// The readers of Itaú, Votorantim, Kobold, Credit Partners and the Daycoval, Fibra and Sofisa
// group over small return files built from their layouts: what each line becomes, the codes
// each passes to the lookups, the reason texts with their separators, the settlement rules,
// the Itaú error-log rows and each reader's own refusals.
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderTablesItauDaycoval.h"

using namespace praxo;
using namespace praxo::test;

// Failures show texts, not their bytes.

namespace {

// Banks of these readers, each with an account keyed by its code (number 12345) and a
// title keyed code*10+1 (nosso número 12345678, open 100.00); occurrence 06 settles at each.
const int kBanks[] = {341, 655, 246, 707, 224, 637, 633, 653, 237};

// Fills the in-memory form with the accounts, titles and bank instructions the readers look up,
// and turns lists of detail lines into files for them to read. Tests build a line with one of the
// functions below, pass it to ReadLines, and check the resulting row with At or the lookups with
// CallsOf.
class ItauDaycovalReader : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Keys are derived from the bank so that expected values can be told at sight: bank 341
        // has account 341 and title 3411, bank 707 has account 707 and title 7071. The account
        // number and the nosso número are the same at all banks, so a lookup under the wrong bank
        // shows in the key it returns.
        for (int bank : kBanks) {
            ContaMemoria c;
            c.chave = bank;
            c.codigoBanco = bank;
            c.numeroConta = 12345;
            c.digito = QStringLiteral("1");
            c.codigoAgencia = QStringLiteral("0001");
            if (bank == 653)   // Indusval's lines carry no account key
                c.identificacaoEmpresa = QStringLiteral("00000000000000123450");
            form->AdicionaConta(c);
            TituloMemoria t;
            t.chave = bank * 10 + 1;
            t.numeroTitulo = QStringLiteral("T%1").arg(bank);
            t.nossoNumero = QStringLiteral("12345678");
            t.codigoBanco = bank;
            t.conta = bank;
            t.valorAberto = 100.00;
            t.dataVencimento = QDate(2026, 1, 10);
            form->AdicionaTitulo(t);
            // The last value says whether the occurrence settles: 0 for 02, 1 for 06. Readers that
            // ask for the bank's instruction pass it on as EXECUTA_MOV_BANCARIO; those with a list
            // of their own do not use it.
            form->AdicionaInstrucao(bank, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
            form->AdicionaInstrucao(bank, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
        }
        // A pledged Votorantim account.
        ContaMemoria pledged;
        // Its key differs from the bank's code, so a line reaches this account only by carrying
        // key 656. Its title need not exist: the test that uses it looks at the credit date.
        pledged.chave = 656;
        pledged.codigoBanco = 655;
        pledged.numeroConta = 54321;
        pledged.cobrancaCaucionada = 1;
        form->AdicionaConta(pledged);
        // A second Itaú title, known by a nosso número only (Credit Partners' second lookup).
        TituloMemoria cp;
        // It has no numeroTitulo and a key outside the code*10+1 pattern, so 3412 in a result can
        // come only from this title.
        cp.chave = 3412;
        cp.nossoNumero = QStringLiteral("CP000000000000012");
        cp.codigoBanco = 341;
        cp.valorAberto = 50.00;
        cp.dataVencimento = QDate(2026, 1, 5);
        form->AdicionaTitulo(cp);
    }

    // Reads one file of the given lines with the reader; the rows of earlier reads go.
    void ReadLines(const char* exportName, const QList<QByteArray>& lines, int layout = 1) {
        // Without this, a test that reads several files would find the rows of earlier cases at
        // index 0.
        form->cdsRetorno.EmptyDataSet();
        QByteArray bytes = Record({{1, "0"}}) + "\r\n";
        for (const QByteArray& l : lines)
            bytes += l + "\r\n";
        bytes += Record({{1, "9"}}) + "\r\n";
        // The counter gives each read in a test its own file name. Layout 1 is the one these
        // readers import; the tests at the end of the group and of the file pass 0, 2 and 3 to see
        // the others turned away.
        Read(exportName, WriteTempFile(QStringLiteral("W3%1.RET").arg(++files_), bytes), layout);
    }

    // Recorded calls look like "Name(arg, arg)". They are matched by prefix and returned in the
    // order they were made, so a test can compare the arguments and the number of calls at once.
    // The form records them only once RegistraChamadas is set.
    QStringList CallsOf(const char* name) const {
        QStringList calls;
        for (const QString& c : form->Chamadas)
            if (c.startsWith(QLatin1String(name)))
                calls << c;
        return calls;
    }

    int files_ = 0;
};

// ---- Itaú -----------------------------------------------------------------------------

QByteArray itauLine(const QByteArray& occurrence, const QByteArray& reasons, const QByteArray& expense = "0000000000250") {
    // The 25 characters at column 38 are the account's key in 10 digits, 341, followed by the
    // title's in 15, 3411. Amounts carry two implied decimals: "0000000000250" is 2.50 and
    // "0000000010000" is 100.00.
    return Record({{1, "1"}, {18, "000000123450"}, {38, "0000000341000000000003411"}, {63, "12345678"},
                   {109, occurrence}, {111, "140126"}, {117, "DOC0000001"}, {176, expense},
                   {241, "0000000000100"}, {254, "0000000010000"}, {296, "150126"}, {378, reasons}, {395, "000002"}});
}

// Three reads of nearly the same line: a payment with charges, a payment without, and an entry
// confirmed with a fee and no amount.
TEST_F(ItauDaycovalReader, ItauReadsItsLayoutAndPaysTheChargesOnTop) {
    form->RegistraChamadas = true;
    ReadLines("ex_importa_retorno_cobranca_itau_jan00", {itauLine("06", "")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // VALOR_PAGO is the line's 100.00 plus the 2.50 of charges. The dates come from columns 111
    // and 296, and the movement date also serves as the operation date.
    const std::pair<const char*, const char*> expected[] = {
        {"SEQUENCIAL_TITULO_RECEBER", "3411"}, {"SEQUENCIAL_CONTA_CORRENTE", "341"},
        {"SEQUENCIAL_CONTA_ORIGINAL", "341"}, {"SEU_NUMERO", "DOC0000001"},
        {"NOSSO_NUMERO", "12345678"},          {"CODIGO_OCORRENCIA", "6"},
        {"DATA_MOVIMENTO", "14/01/2026"},      {"DATA_OPERACAO", "14/01/2026"},
        {"DATA_CREDITO", "15/01/2026"},        {"VALOR_DESPESA", "2.5"},
        {"VALOR_PAGO", "102.5"},               {"MOTIVO_REJEICAO", ""},
        {"CODIGO_EMPRESA_BANCO", ""},          {"LINHA", "2"},
        {"EXECUTA_RET_INSTRUCAO", "1"},        {"EXECUTA_MOV_BANCARIO", "1"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(At(0, field), QString::fromUtf8(value)) << field;
    // The title is asked for with both its key and its nosso número, under the reader's bank.
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo"), QStringList{"LocalizaSequencialTitulo(341, 3411, 12345678, 0)"});
    // The account is asked for with all that the line offers: the number 12345, the identification
    // 000000123450 it is part of, the title found and the account key.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(341, 12345, 000000123450, 3411, 341, 0)"});
    EXPECT_EQ(CallsOf("BuscaInstrucaoBancoLiquida"), QStringList{"BuscaInstrucaoBancoLiquida(6, 341)"});

    // Without charges the amount paid is the line's.
    ReadLines("ex_importa_retorno_cobranca_itau_jan00", {itauLine("06", "", "0000000000000")});
    EXPECT_EQ(At(0, "VALOR_PAGO"), "100");
    EXPECT_EQ(At(0, "VALOR_DESPESA"), "0");

    // An entry confirmed pays nothing: its fee stays a fee.
    QByteArray entrada = itauLine("02", "");
    // replace counts from 0, so 253 is column 254, the amount paid. Its 13 digits become zeros
    // while the 2.50 at column 176 stays, which shows that a charge is added only where something
    // was paid.
    entrada.replace(253, 13, "0000000000000");
    ReadLines("ex_importa_retorno_cobranca_itau_jan00", {entrada});
    EXPECT_EQ(At(0, "VALOR_PAGO"), "0");
    EXPECT_EQ(At(0, "VALOR_DESPESA"), "2.5");
}

// An occurrence with its reason codes, the text they must give, and whether the return's log must
// also get a row.
struct ItauReason {
    const char* occurrence;
    const char* codes;
    const char* motivo;
    bool errorRow;
};

TEST_F(ItauDaycovalReader, ItauReasonsAndTheErrorRowOfAnUnknownTitle) {
    // Occurrence 16 with code 21 alone, or after a 00 pair, gives the log row; in "1421" another
    // reason stands with it and no row is written. Code 21 under 17 has a different text, because
    // the text depends on the occurrence too, and 06 has none. Pairs of 00 add no text: "0300"
    // gives one reason, "0409" two.
    const ItauReason cases[] = {
        {"16", "21", "TÍTULO NÃO REGISTRADO NO SISTEMA", true},
        {"16", "0021", "TÍTULO NÃO REGISTRADO NO SISTEMA", true},
        {"16", "1421", "REGISTRO EM DUPLICIDADE, TÍTULO NÃO REGISTRADO NO SISTEMA", false},
        {"17", "21", "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO ", false},
        {"06", "0314", "", false},
        {"03", "0300", "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO", false},
        {"03", "0409", "SIGLA DO ESTADO INVÁLIDA, AGÊNCIA/CONTA ENCERRADA ", false},
    };
    for (const ItauReason& c : cases) {
        ReadLines("ex_importa_retorno_cobranca_itau_jan00", {itauLine(c.occurrence, c.codes)});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1) << c.codes;
        // The text is compared whole, trailing spaces included, since some of the reasons end in
        // one.
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(c.motivo))) << c.occurrence << "/" << c.codes;
        // The row stays; the log of the return gets the line and the message.
        ASSERT_EQ(form->LinhasRejeitadas.size(), c.errorRow ? 1u : 0u) << c.codes;
        // The third case follows two that do leave a rejected line and expects none, so each read
        // has to begin with an empty list.
        if (c.errorRow) {
            EXPECT_EQ(form->LinhasRejeitadas[0].Linha, 2);
            EXPECT_EQ(form->LinhasRejeitadas[0].Motivo,
                      "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, corrija "
                      "antes de Processar! ");
        }
    }
}

// ---- Votorantim -----------------------------------------------------------------------

QByteArray votorantimLine(const QByteArray& occurrence, const QByteArray& reasons,
                          const QByteArray& accountKey = "0000000655") {
    // Columns 101 and 109 hold different occurrences on purpose: 109 is fixed at 06, which would
    // settle, so reading it by mistake shows in the result. The account key can be changed to
    // reach the pledged account; the title key stays 6551.
    return Record({{1, "1"}, {38, accountKey + "000000000006551"}, {63, "0000012345"}, {101, occurrence},
                   {109, "06"}, {111, "140126"}, {176, "0000000000100"}, {189, "0000000000050"},
                   {254, "0000000010000"}, {296, "150126"}, {367, reasons}, {395, "000003"}});
}

// An entry at the ordinary account first, then a payment at the pledged one, where the credit date
// follows another rule.
TEST_F(ItauDaycovalReader, VotorantimReadsItsOccurrenceAt101AndAddsBothCharges) {
    form->RegistraChamadas = true;
    ReadLines("ex_importa_retorno_cobranca_votorantim", {votorantimLine("02", "")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "CODIGO_OCORRENCIA"), "2");   // 06 at 109 is not the occurrence
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "6551");
    EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "655");
    // The whole 25-character key field is kept as the line's own number, not just the parts the
    // lookups use.
    EXPECT_EQ(At(0, "SEU_NUMERO"), "0000000655000000000006551");
    EXPECT_EQ(At(0, "NOSSO_NUMERO"), "0000012345");
    // 1.00 at column 176 plus 0.50 at column 189. Unlike Itaú's, the amount paid below stays at
    // 100 without them.
    EXPECT_EQ(At(0, "VALOR_DESPESA"), "1.5");
    EXPECT_EQ(At(0, "VALOR_PAGO"), "100");
    EXPECT_EQ(At(0, "DATA_CREDITO"), "15/01/2026");
    EXPECT_EQ(At(0, "DATA_OPERACAO"), "");
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "0");
    // Number 0 and an empty identification: this reader finds the account through the title and
    // the account key alone.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(655, 0, , 6551, 655, 0)"});

    // Pledged collection is credited on the movement date, whatever 296 holds.
    ReadLines("ex_importa_retorno_cobranca_votorantim", {votorantimLine("06", "", "0000000656")});
    // Column 296 still says 15/01, but account 656 has cobrancaCaucionada set, so the 14/01 of
    // column 111 is used.
    EXPECT_EQ(At(0, "DATA_CREDITO"), "14/01/2026");
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1");
}

TEST_F(ItauDaycovalReader, VotorantimReadsItsReasonsAsPairsThenAsGroupsOfFour) {
    // Eight digits can be two groups of four: "13131321" is 1313 and 1321, "11562261" is 1156 and
    // 2261, and each gives two texts. Under 03, 16 and 18 a single pair is enough. Occurrence 02
    // has no table, so its codes leave the reason empty.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // The second pass finds 03 but no table for occurrence 3: nothing more.
        {"03", "03", "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
        {"25", "13131321", "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA:, SOLICITA A DISPENSA DOS JUROS DE MORA"},
        {"16", "26", "INSTRUÇÃO NÃO ACEITA POR JÁ TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
        {"16", "25", "INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
        {"18", "16", "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
        {"57", "11562261", "NÃO PROTESTAR, DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
        {"24", "3111", "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
        {"02", "0304", ""},
    };
    // Codes and occurrence are both shown on failure, since the same code means different things
    // under different occurrences.
    for (const auto& [occurrence, codes, motivo] : cases) {
        ReadLines("ex_importa_retorno_cobranca_votorantim", {votorantimLine(occurrence, codes)});
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << occurrence << "/" << codes;
    }
}

// ---- Kobold and Credit Partners -------------------------------------------------------

QByteArray koboldLine(const QByteArray& occurrence, const QByteArray& code, const QByteArray& titleKey = "000000000003411") {
    // This layout places its fields apart from Itaú's though the bank is the same: the keys start
    // at 31 and 41, the amounts at 227, 240 and 253, and one reason of four digits stands at 302.
    // The nosso número 99999999 belongs to no title, so the title key alone decides whether one is
    // found.
    return Record({{1, "1"}, {23, "87654321"}, {31, "0000000341"}, {41, titleKey}, {63, "99999999"},
                   {109, occurrence}, {111, "140126"}, {139, "DOC0000007"}, {227, "0000000000100"},
                   {240, "0000000000200"}, {253, "0000000010000"}, {279, "150126"}, {302, code}, {395, "000002"}});
}

// Starts with a line whose title cannot be found, then goes through the reasons, the settlement
// list and the absence of error-log rows.
TEST_F(ItauDaycovalReader, KoboldReadsOneFourDigitReasonAndSettlesByItsList) {
    form->RegistraChamadas = true;
    // A title key of zeros together with the unknown nosso número leaves the reader without a
    // title.
    ReadLines("ex_importa_retorno_cobranca_kobold", {koboldLine("06", "0060", "000000000000000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // A title not found keeps both discounts of the line; no charges; the amount as read.
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "0");
    // 1.00 at column 227 plus 2.00 at column 240.
    EXPECT_EQ(At(0, "VALOR_DESCONTO"), "3");
    EXPECT_EQ(At(0, "VALOR_DESPESA"), "0");
    EXPECT_EQ(At(0, "VALOR_PAGO"), "100");
    EXPECT_EQ(At(0, "SEU_NUMERO"), "DOC0000007");
    EXPECT_EQ(At(0, "DATA_CREDITO"), "15/01/2026");
    EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8("\tMovimento para título não cadastrado"));
    // The account is still found without a title: the title argument is 0, and the account key 341
    // is enough.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(341, 0, 87654321, 0, 341, 0)"});
    // The reader decides from its own list of occurrences, so the instructions set up by the
    // fixture are not consulted.
    EXPECT_TRUE(CallsOf("BuscaInstrucaoBancoLiquida").isEmpty());

    // The leading tabs and the trailing space belong to the texts and are compared with them. A
    // code with no text, such as 0001, and a blank field both leave the reason empty.
    const std::pair<const char*, const char*> reasons[] = {
        {"0002", "Código do registro de detalhe inválido"},
        {"0039", " \tPedido de protesto não permitido para o título"},
        {"9011", "\tRegistro inválido * "},
        {"0001", ""},
        {"    ", ""},
    };
    for (const auto& [code, motivo] : reasons) {
        ReadLines("ex_importa_retorno_cobranca_kobold", {koboldLine("03", code)});
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << code;
    }
    // Payment occurrences 06, 10 and 66 settle; 08 and 15 do not. The fixture has no instruction
    // for 10 or 66, so a 1 there shows that the list was used.
    const std::pair<const char*, const char*> settlements[] = {{"06", "1"}, {"10", "1"}, {"66", "1"}, {"08", "0"}, {"15", "0"}};
    for (const auto& [occurrence, settles] : settlements) {
        ReadLines("ex_importa_retorno_cobranca_kobold", {koboldLine(occurrence, "")});
        EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), settles) << occurrence;
        EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "3411");
    }
    // No error-log row, whatever the occurrence.
    ReadLines("ex_importa_retorno_cobranca_kobold", {koboldLine("16", "0060")});
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
}

QByteArray creditPartnersLine(const QByteArray& occurrence, const QByteArray& reasons, const QByteArray& identifier,
                              const QByteArray& nossoNumero = "CP000000000000012") {
    // Two ways to a title on one line: the nine-digit identifier at 189 and the nosso número at
    // 63. By default the latter is that of title 3412, so the key in the result tells which of the
    // two was used.
    return Record({{1, "1"}, {24, "123456"}, {38, "SEU NUMERO CP"}, {63, nossoNumero}, {109, occurrence},
                   {111, "140126"}, {117, "NF00001234"}, {147, "100126"}, {189, identifier},
                   {241, "0000000000100"}, {254, "0000000010000"}, {296, "150126"}, {378, reasons}, {395, "000002"}});
}

// Follows the lookup through its three outcomes: found by identifier, found by nosso número, and
// not found at all. The reason texts and the settling occurrences come after.
TEST_F(ItauDaycovalReader, CreditPartnersFindsTheTitleByItsIdentifierFirstAndKeepsNoAccount) {
    form->RegistraChamadas = true;
    // The identifier's title stands, though the nosso número names another.
    ReadLines("ex_importa_retorno_cobranca_creditpartners", {creditPartnersLine("06", "", "000003411")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "3411");
    EXPECT_EQ(At(0, "IDENTIFICADOR_TITULO_BANCO"), "3411");
    EXPECT_EQ(At(0, "CODIGO_EMPRESA_BANCO"), "123456");
    EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "");
    EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_ORIGINAL"), "");
    // Occurrence 06, which settles at the other readers, does not do so here; 05 does, as the next
    // read shows.
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "0");
    // The file name is checked against bank 237's pattern, although titles are looked up under
    // 341.
    EXPECT_EQ(CallsOf("NomeArquivoPadraoBanco"), QStringList{"NomeArquivoPadraoBanco(237)"});
    EXPECT_TRUE(CallsOf("BuscaInstrucaoBancoLiquida").isEmpty());

    // A blank identifier: the nosso número at 63-79 under 341.
    ReadLines("ex_importa_retorno_cobranca_creditpartners", {creditPartnersLine("05", "62", "         ")});
    // The blank identifier reads as 0, so the lookup goes on to the nosso número and reaches 3412.
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "3412");
    EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8("Baixa por ter sido Recomprado"));
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1");
    // contains is used here because the list may also hold the calls of other lookups.
    EXPECT_TRUE(CallsOf("LocalizaSequencialTitulo").contains("LocalizaSequencialTitulo(341, 0, CP000000000000012, 0)"));

    // Nobody's title: the line's number and due date stay.
    ReadLines("ex_importa_retorno_cobranca_creditpartners", {creditPartnersLine("02", "", "000000000", "NINGUEM")});
    // Neither an identifier of zeros nor "NINGUEM" leads to a title. With no title to supply its
    // own data, the row keeps what the line says: number, due date and the 1.00 of column 241 as
    // discount.
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "0");
    EXPECT_EQ(At(0, "NUMERO_TITULO"), "NF00001234");
    EXPECT_EQ(At(0, "DATA_VENCIMENTO"), "10/01/2026");
    EXPECT_EQ(At(0, "VALOR_DESCONTO"), "1");
    EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "");

    // The occurrence picks the table: 06 has a text under 39 and none under 03, and 12 reads
    // differently under each. Two codes with a text each are joined by a comma and a space, as in
    // "5657"; "0199" gives a single text.
    const std::tuple<const char*, const char*, const char*> reasons[] = {
        {"39", "06", "Nosso Número Inválido"},
        {"03", "06", ""},
        {"03", "0199", "CEP Inválido"},
        {"03", "12", "Código de Ocorrência Inválido"},
        {"39", "12", "Código da Instrução/Ocorrência Inválido"},
        {"42", "5657", "Título Indevido, Título Aceito"},
        {"75", "54", "Título Faturizado"},
    };
    for (const auto& [occurrence, codes, motivo] : reasons) {
        ReadLines("ex_importa_retorno_cobranca_creditpartners", {creditPartnersLine(occurrence, codes, "000003411")});
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << occurrence << "/" << codes;
    }
    // With 05 above, these are occurrences that settle by the reader's own list. None of them is
    // among the fixture's instructions.
    for (const char* occurrence : {"36", "37", "43", "72"}) {
        ReadLines("ex_importa_retorno_cobranca_creditpartners", {creditPartnersLine(occurrence, "", "000003411")});
        EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1") << occurrence;
    }
}

// ---- The Daycoval, Fibra and Sofisa group ---------------------------------------------

// A line every member of the group can read: its own bank's account and title keys.
QByteArray groupLine(int bank, const QByteArray& occurrence = "06") {
    // For bank 246 this is "0000000246" followed by "000000000002461": 25 characters, the
    // account's key and then the title's.
    const QByteArray key = QByteArray::number(bank).rightJustified(10, '0') +
                           QByteArray::number(bank * 10 + 1).rightJustified(15, '0');
    // Rendimento's account number (31-36) lies inside the company's identification (18-37).
    return Record({{1, "1"}, {18, "00000000000000123450"}, {38, key}, {63, "12345678"},
                   {95, "0000012345678"}, {108, "2"}, {109, occurrence}, {111, "140126"},
                   {176, "0000000000150"}, {189, "0000000000025"}, {254, "0000000010000"},
                   {267, "0000000000300"}, {296, "150126"}, {315, "160126"}, {386, "170126"}, {395, "000004"}});
}

// What one reader must make of the common groupLine. Since that line holds a different value in
// each place a reader might look, each expected field also tells which column the reader takes it
// from. An empty text means the row's field stays empty.
struct GroupMember {
    const char* exportName;
    int bank;
    const char* title;
    const char* account;             // LocalizaChaveConta's number, identification and key in
    // The line carries four dates: 14/01 at 111, 15/01 at 296, 16/01 at 315 and 17/01 at 386.
    // Credit on the 14th therefore means the movement date is used.
    const char* credit;
    // True where the reader also writes the movement date as DATA_OPERACAO; false where that field
    // stays empty.
    bool operationDate;
    // 1.5 is column 176 alone; 1.75 adds the 0.25 of column 189, as Rendimento does.
    const char* despesa;
    // 3 where the reader takes the 3.00 at column 267 as charges, 0 where it does not.
    const char* encargos;
    // The portfolio at column 108. A value here also means that a second account lookup is
    // expected, made with it.
    const char* carteira;
    const char* identificacao;
    const char* codigoEmpresa;
    // With leading zeros it is the number at column 95, without them the one at column 63.
    const char* nossoNumero;
    // Readers that take the main number from column 95 may keep the one of column 63 here;
    // Rendimento does not.
    const char* nossoCorrespondente;
};

// Shows the reader's name as the parameter in gtest's messages.
void PrintTo(const GroupMember& m, std::ostream* os) { *os << m.exportName; }

// ItauDaycovalReader already brings in gtest's Test class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class GroupReader : public ItauDaycovalReader, public ::testing::WithParamInterface<GroupMember> {};

// One line, read by each member at its own positions, then checked field by field and lookup by
// lookup.
TEST_P(GroupReader, ReadsTheLineAtItsBanksPositions) {
    const GroupMember m = GetParam();
    form->RegistraChamadas = true;
    ReadLines(m.exportName, {groupLine(m.bank)});
    // If no row was made, the message shows why the reader rejected the line, when it said so.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1) << (form->LinhasRejeitadas.empty() ? QString()
                                                                                   : form->LinhasRejeitadas[0].Motivo)
                                                        .toStdString();
    // LINHA is 4 although the line is the second of the file: it is taken from the sequence number
    // at column 395. SEU_NUMERO is the whole key field, columns 38 to 62, which mid takes from
    // offset 37.
    const std::pair<const char*, QString> expected[] = {
        {"SEQUENCIAL_TITULO_RECEBER", QString::fromLatin1(m.title)},
        {"SEQUENCIAL_CONTA_CORRENTE", QString::number(m.bank)},
        {"CODIGO_OCORRENCIA", "6"},
        {"DATA_MOVIMENTO", "14/01/2026"},
        {"DATA_CREDITO", QString::fromLatin1(m.credit)},
        {"DATA_OPERACAO", m.operationDate ? "14/01/2026" : ""},
        {"VALOR_DESPESA", QString::fromLatin1(m.despesa)},
        {"VALOR_PAGO", "100"},
        {"VALOR_ENCARGOS", QString::fromLatin1(m.encargos)},
        {"CARTEIRA_BANCO", QString::fromLatin1(m.carteira)},
        {"IDENTIFICACAO_EMPRESA", QString::fromLatin1(m.identificacao)},
        {"CODIGO_EMPRESA_BANCO", QString::fromLatin1(m.codigoEmpresa)},
        {"NOSSO_NUMERO", QString::fromLatin1(m.nossoNumero)},
        {"NOSSO_NUMERO_CORRESPONDENTE", QString::fromLatin1(m.nossoCorrespondente)},
        {"SEU_NUMERO", QString::fromLatin1(groupLine(m.bank).mid(37, 25))},
        {"LINHA", "4"},
        {"EXECUTA_RET_INSTRUCAO", "1"},
        {"EXECUTA_MOV_BANCARIO", "1"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(At(0, field), value) << field;
    // One check of the file name for each read, made with the reader's own bank.
    EXPECT_EQ(CallsOf("NomeArquivoPadraoBanco"), QStringList{QStringLiteral("NomeArquivoPadraoBanco(%1)").arg(m.bank)});
    // The readers that keep the portfolio ask again from the account found, with it.
    QStringList accountCalls{QStringLiteral("LocalizaChaveConta(%1, %2, 0)").arg(m.bank).arg(QLatin1String(m.account))};
    // The second call gives no number or identification but the title found, the account found and
    // portfolio 2: for ABC Brasil, "LocalizaChaveConta(246, 0, , 2461, 246, 2)". Order matters,
    // since the two lists are compared whole.
    if (*m.carteira)
        accountCalls << QStringLiteral("LocalizaChaveConta(%1, 0, , %2, %1, 2)").arg(m.bank).arg(QLatin1String(m.title));
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), accountCalls);
    // The correspondent bank settles by its list, the others by the bank's instruction.
    const bool correspondent = std::string_view(m.exportName).ends_with("autbank");
    // The flag is 1 for all members with occurrence 06, so the row cannot tell how it was decided;
    // the number of calls does.
    EXPECT_EQ(CallsOf("BuscaInstrucaoBancoLiquida").size(), correspondent ? 0 : 1);

    // Layout items 2 and 3: nothing read, nothing said.
    ReadLines(m.exportName, {groupLine(m.bank)}, 2);
    ReadLines(m.exportName, {groupLine(m.bank)}, 3);
    // ReadLines empties the rows before reading, so the row left by the first read of this test
    // cannot be counted here.
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    EXPECT_TRUE(dialogs->Shown().empty());
}

// The 20 characters groupLine writes at column 18. Fibra keeps just the first 12 of them, which
// are zeros, and others keep the number 123450 without its leading zeros.
const char* const kId20 = "00000000000000123450";

// Versions of one bank's reader can differ in a few fields. Daycoval's 102018 takes its nosso
// número from column 95 and fills the operation date, while Fibra's v3 and v4 credit on the date
// at 386 instead of 296.
INSTANTIATE_TEST_SUITE_P(
    Members, GroupReader,
    ::testing::Values(
        GroupMember{"ex_importa_retorno_cobranca_abc_brasil", 246, "2461", "0, 00000000000000123450, 2461, 246",
                    "17/01/2026", true, "1.5", "3", "2", kId20, "", "0000012345678", "12345678"},
        GroupMember{"ex_importa_retorno_cobranca_correspondente_autbank", 237, "2371",
                    "0, 00000000000000123450, 2371, 237", "17/01/2026", false, "1.5", "3", "", kId20, "", "12345678", ""},
        GroupMember{"ex_importa_retorno_cobranca_daycoval", 707, "7071", "0, 00000000000000123450, 7071, 707",
                    "14/01/2026", false, "1.5", "0", "", "", "123450", "12345678", ""},
        GroupMember{"ex_importa_retorno_cobranca_daycoval_102018", 707, "7071", "0, 00000000000000123450, 7071, 707",
                    "14/01/2026", true, "1.5", "0", "", "", "123450", "0000012345678", "12345678"},
        GroupMember{"ex_importa_retorno_cobranca_fibra", 224, "2241", "0, 000000000000, 2241, 224", "15/01/2026",
                    false, "1.5", "0", "", "000000000000", "", "12345678", ""},
        GroupMember{"ex_importa_retorno_cobranca_fibrav3", 224, "2241", "0, 00000000000000123450, 2241, 224",
                    "17/01/2026", true, "1.5", "0", "2", kId20, "", "12345678", ""},
        GroupMember{"ex_importa_retorno_cobranca_fibrav4", 224, "2241", "0, 00000000000000123450, 2241, 224",
                    "17/01/2026", true, "1.5", "0", "2", kId20, "", "12345678", ""},
        GroupMember{"ex_importa_retorno_cobranca_sofisa", 637, "6371", "0, 00000000000000123450, 6371, 637",
                    "17/01/2026", true, "1.5", "0", "2", "123450", "", "0000012345678", "12345678"},
        GroupMember{"ex_importa_retorno_cobranca_sofisa_v2", 637, "6371", "0, 00000000000000123450, 6371, 637",
                    "17/01/2026", true, "1.5", "0", "2", "123450", "", "0000012345678", "12345678"},
        GroupMember{"ex_importa_retorno_cobranca_rendimento", 633, "6331", "12345, 00000000000000123450, 6331, 633",
                    "17/01/2026", false, "1.75", "0", "", "", "", "0000012345678", ""},
        // Indusval: no account key, its nosso número's number as the account number, and
        // the title by its nosso número (the 24 columns from 39 hold no title key).
        GroupMember{"ex_importa_retorno_cobranca_indusval", 653, "6531", "12345678, 00000000000000123450, 6531, 0",
                    "16/01/2026", false, "1.5", "0", "", kId20, "", "12345678", ""}),
    [](const ::testing::TestParamInfo<GroupMember>& info) {
        // Drops the prefix the names share: "ex_importa_retorno_cobranca_fibrav3" is listed as
        // "fibrav3".
        return std::string(info.param.exportName).substr(std::string("ex_importa_retorno_cobranca_").size());
    });

// The reason field of a group line at the reader's own position.
QByteArray groupReasonLine(const char* exportName, int bank, const QByteArray& occurrence, const QByteArray& codes) {
    const std::string_view name(exportName);
    // The underscore in "_fibra" matters little to the match but shows the intent: fibrav3 and
    // fibrav4 end differently and fall through to 378, like the rest of the group.
    const int at = name.ends_with("_fibra") ? 302 : name.ends_with("indusval") ? 334 : 378;
    const QByteArray key = QByteArray::number(bank).rightJustified(10, '0') +
                           QByteArray::number(bank * 10 + 1).rightJustified(15, '0');
    // Amounts and the credit date are left out, as only the reason text is checked on these lines.
    return Record({{1, "1"}, {38, key}, {63, "12345678"}, {109, occurrence}, {111, "140126"}, {at, codes}});
}

// Reader, bank, occurrence and codes in; the exact reason text out.
struct GroupReason {
    const char* exportName;
    int bank;
    const char* occurrence;
    const char* codes;
    const char* motivo;
};

TEST_F(ItauDaycovalReader, GroupReasonTextsAndTheirSeparators) {
    // Codes are read two characters at a time and can hold letters, as in "AB00G1". Pairs of 00
    // add nothing: "43000000" gives one text. Fibra's twenty digits are ten codes and give ten
    // texts. The same code can differ between readers: 36 ends in a space at ABC Brasil and not at
    // Rendimento, and 20 under 16 has opposite meanings at Daycoval and ABC Brasil.
    const GroupReason cases[] = {
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "03", "0408", "Sigla do Estado inválida, Nome do sacado não informado"},
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "02", "0408", ""},
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "03", "43000000", "Título enviado em duplicidade nesse movimento"},
        {"ex_importa_retorno_cobranca_sofisa", 637, "03", "43000000",
         "Título enviado em duplicidade nesse movimento"},
        {"ex_importa_retorno_cobranca_sofisa_v2", 637, "03", "4243",
         "Título já existente em nossos registros. Nosso número não aceito , Título enviado em duplicidade nesse movimento"},
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "03", "36", "Valor de permanência não numérico "},
        {"ex_importa_retorno_cobranca_rendimento", 633, "03", "36", "Valor de permanência não numérico"},
        {"ex_importa_retorno_cobranca_rendimento", 633, "03", "EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "03", "EB", ""},
        {"ex_importa_retorno_cobranca_correspondente_autbank", 237, "03", "EB60", "CGC/CPF do sacado inválido - título recusado"},
        {"ex_importa_retorno_cobranca_daycoval", 707, "16", "20", "Campo livre informado"},
        {"ex_importa_retorno_cobranca_abc_brasil", 246, "16", "20", "Campo livre não informado"},
        {"ex_importa_retorno_cobranca_daycoval_102018", 707, "15", "05",
         "Solicitação de baixa para título já baixado ou liquidado"},
        {"ex_importa_retorno_cobranca_rendimento", 633, "15", "0500",
         "Solicitação de baixa para título já baixado ou liquidado"},
        {"ex_importa_retorno_cobranca_fibra", 224, "17", "0411", "SIGLA DO ESTADO INVÁLIDA, CEP INVÁLIDO"},
        {"ex_importa_retorno_cobranca_fibra", 224, "15", "07",
         "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
        {"ex_importa_retorno_cobranca_fibrav3", 224, "15", "07", ""},
        {"ex_importa_retorno_cobranca_fibra", 224, "03", "01092456586066758687",
         "CARTEIRA INVÁLIDA, DIGITO NOSSO NUMERO COM ERRO, NOVO VENCIMENTO IQUAL AO DO TITULO, "
         "FALTA NUMERAÇÃO - BLOQUETE EMITIDO, ACEITE INVALIDO PARA ESPECIE  DOCUMENTO, MOEDA  INVALIDA, "
         "SOLITAÇÃO BAIXA PARA TÍTULO DESCONTADO, TARIFA DE PROTESTO, TÍTULO PAGO COM CHEQUE, "
         "PEDIDO DE PROTESTO INVÁLIDO"},
        {"ex_importa_retorno_cobranca_fibrav3", 224, "03", "05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        {"ex_importa_retorno_cobranca_fibrav4", 224, "03", "AB00G1",
         "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros, Endereço do sacador incompleto ( lei 12.039) "},
        {"ex_importa_retorno_cobranca_fibrav3", 224, "16", "57",
         "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido."},
        {"ex_importa_retorno_cobranca_indusval", 653, "06", "51", "Ocorrencia Aceita"},
        {"ex_importa_retorno_cobranca_indusval", 653, "02", "52", "Especie de Titulo Invalido"},
        {"ex_importa_retorno_cobranca_indusval", 653, "03", "63", "Data de Emiss?o Invalida"},
        {"ex_importa_retorno_cobranca_indusval", 653, "03", "00", ""},
    };
    for (const GroupReason& c : cases) {
        // The bank is passed so that the line carries keys the reader's own lookups can find.
        ReadLines(c.exportName, {groupReasonLine(c.exportName, c.bank, c.occurrence, c.codes)});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1) << c.exportName;
        // Spellings and spaces are part of what is compared, so tidying up a text in a reader's
        // table fails here.
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(c.motivo)))
            << c.exportName << " " << c.occurrence << "/" << c.codes;
    }
}

TEST_F(ItauDaycovalReader, GroupEdgeCases) {
    // Sofisa reads its records "7" and "8" like "1"; nothing else, at any bank of the group.
    QByteArray seven = groupLine(637), eight = groupLine(637), two = groupLine(637);
    seven[0] = '7';
    eight[0] = '8';
    two[0] = '2';
    ReadLines("ex_importa_retorno_cobranca_sofisa", {seven, eight, two});
    // Three lines go in and two rows come out: the record "2" is skipped without stopping the
    // read, and row 1 is the "8".
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    EXPECT_EQ(At(1, "SEQUENCIAL_TITULO_RECEBER"), "6371");
    // The lines carry Sofisa's keys, but it is the record type in the first column that keeps them
    // out: a reader that accepts "1" alone makes no row of them.
    ReadLines("ex_importa_retorno_cobranca_abc_brasil", {seven, eight});
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

    // The correspondent bank settles on 06 and 08 without asking, and takes its bank from
    // the return being imported.
    const std::pair<const char*, const char*> settlements[] = {{"06", "1"}, {"08", "1"}, {"17", "0"}};
    // The fixture knows no instruction 08, so a 1 for it comes from the reader's list.
    for (const auto& [occurrence, settles] : settlements) {
        ReadLines("ex_importa_retorno_cobranca_correspondente_autbank", {groupLine(237, occurrence)});
        EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), settles) << occurrence;
    }
    // A dataset's fields are changed between Edit and Post. The new bank stays in the header for
    // the rest of this test.
    form->Cabecalho().Edit();
    form->Cabecalho().FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(653);
    form->Cabecalho().Post();
    form->RegistraChamadas = true;
    ReadLines("ex_importa_retorno_cobranca_correspondente_autbank", {groupLine(653)});
    // From the same reader that worked with 237 above, both the file name check and the title
    // lookup now use 653.
    EXPECT_TRUE(form->Chamadas.contains("NomeArquivoPadraoBanco(653)")) << form->Chamadas.join('\n').toStdString();
    EXPECT_TRUE(form->Chamadas.contains("LocalizaSequencialTitulo(653, 6531, 12345678, 0)"));
    EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "653");

    // Daycoval: a movement date of zeros leaves both dates empty.
    QByteArray zeros = groupLine(707);
    // Offset 110 is column 111. Columns 296, 315 and 386 still hold dates, yet the credit date
    // ends up empty, because this reader takes it from the movement date.
    zeros.replace(110, 6, "000000");
    ReadLines("ex_importa_retorno_cobranca_daycoval", {zeros});
    EXPECT_EQ(At(0, "DATA_MOVIMENTO"), "");
    EXPECT_EQ(At(0, "DATA_CREDITO"), "");
}

// ---- Each reader's own wording ----------------------------------------------------------

struct Wording {
    // The reader with the two pieces of its messages that differ from one reader to the next.
    const char* exportName;
    // Follows "fora do padrão para o ", so it brings no article of its own.
    const char* fileName;
    // Follows "não disponível para " and does bring its article, because one reader says "este
    // banco." without any.
    const char* layout;
};

// Each reader is refused twice, first for the file's name and then for the layout, and must show
// one message each time and leave no rows.
TEST_F(ItauDaycovalReader, RefusalsInEachReadersOwnWords) {
    const QString banco = QStringLiteral("\nVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    const Wording cases[] = {
        {"ex_importa_retorno_cobranca_itau_jan00", "Banco Itaú.", "o Itaú."},
        {"ex_importa_retorno_cobranca_votorantim", "Banco Votorantim.", "o Votorantim."},
        {"ex_importa_retorno_cobranca_kobold", "Banco Itaú .", "o Kobold."},
        {"ex_importa_retorno_cobranca_creditpartners", "Banco Bradesco.", "o Bradesco."},
        {"ex_importa_retorno_cobranca_abc_brasil", "Banco Abc Brasil.", "o Abc Brasil."},
        {"ex_importa_retorno_cobranca_correspondente_autbank", "", "este banco."},
        {"ex_importa_retorno_cobranca_daycoval", "Banco Daycoval.", "o Daycoval."},
        {"ex_importa_retorno_cobranca_daycoval_102018", "Banco Daycoval.", "o Daycoval."},
        {"ex_importa_retorno_cobranca_fibra", "Banco Fibra.", "o Fibra."},
        {"ex_importa_retorno_cobranca_fibrav3", "Banco Fibra.", "o Fibra."},
        {"ex_importa_retorno_cobranca_fibrav4", "Banco Fibra.", "o Fibra."},
        {"ex_importa_retorno_cobranca_sofisa", "Banco Sofisa.", "o Sofisa."},
        {"ex_importa_retorno_cobranca_sofisa_v2", "Banco Sofisa.", "o Sofisa."},
        {"ex_importa_retorno_cobranca_rendimento", "Banco Rendimento.", "o Rendimento."},
        {"ex_importa_retorno_cobranca_indusval", "Indusval.", "o Indusval."},
    };
    for (const Wording& c : cases) {
        // Dialogs pile up across reads, and the checks compare the full list, so it is cleared
        // before each refusal.
        dialogs->ClearShown();
        // Turns down each name it is asked about. The reader then shows its message and throws
        // Abort, which ends the import before the lines count; that is why one line of bank 246
        // will do for all readers.
        form->NomeAceito = [](double, const QString&) { return false; };
        EXPECT_THROW(ReadLines(c.exportName, {groupLine(246)}), Abort) << c.exportName;
        QString expected = QStringLiteral("Nome do arquivo fora do padrão para o ") + QString::fromUtf8(c.fileName) + banco;
        // Kobold's message also mentions the account as a place to check, so the text built above
        // is replaced as a whole.
        if (std::string_view(c.exportName).ends_with("kobold"))
            expected = QStringLiteral("Nome do arquivo fora do padrão para o Banco Itaú .\nVerifique os prefixos e "
                                      "extensões de retorno, cadastrados no Banco ou na Conta.");
        if (std::string_view(c.exportName).ends_with("autbank"))
            expected = QStringLiteral("Nome do arquivo fora do padrão para este Banco.") + banco;
        // The title of the dialog and its text are compared together, joined by " | ".
        EXPECT_EQ(Messages(), QStringList{".:: Advertência ::. | " + expected}) << c.exportName;
        EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

        dialogs->ClearShown();
        // An empty function takes the refusal away again; left in place, the name would stop the
        // next read before the layout is looked at.
        form->NomeAceito = {};
        // Layout 0 stands for CNAB240 here. This refusal ends with a message and no exception,
        // unlike the one for the name.
        ReadLines(c.exportName, {groupLine(246)}, 0);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral(".:: Advertência ::. | Layout \"CNAB240\" não disponível para ") +
                                          QString::fromUtf8(c.layout)})
            << c.exportName;
        EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    }
}

} // namespace
