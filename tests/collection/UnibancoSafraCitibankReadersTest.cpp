// The Unibanco, Rural, HSBC, Safra, Citibank, Voiter, Pine, Cruzeiro do Sul, UBS Pactual and
// Factoring NA readers over their sample returns: what each line becomes, what each reader
// passes to the lookups, their refusals in their own words, their reason texts, and the
// rules where a reader leaves the common frame (credit date, amounts, title key, settlement).
#include "ReaderTestSupport.h"

#include "collection/readers/ReasonBuilders.h"
#include "collection/readers/ReaderRegistry.h"

using namespace praxo;
using namespace praxo::test;

namespace {

// The accounts and titles the sample returns of these banks speak of (company 1, except
// title 50069, which belongs to company 2).
void addBanks(TF_ArquivoRetornoDetalheMemoria& form) {
    // Local shape of one bank account with its titles, each title being a pair of its key and its
    // nosso número.
    struct Account {
        qint64 key;
        int bank;
        qint64 number;
        const char* companyId;
        std::vector<std::pair<qint64, const char*>> titles;
    };
    // The keys follow a pattern: account 501 owns titles 50011 and 50012, account 511 owns 50111
    // and 50112. Bank 422 appears twice, as 504 and 505, so its two accounts can be told apart
    // only by number, company identification and titles. Accounts 503 and 511 have no company
    // identification. The expected rows and recorded calls below repeat these values, so a change
    // here must be carried over to them.
    const Account accounts[] = {
        {501, 409, 40901, "40901000123", {{50011, "0000040911"}, {50012, "0000040922"}}},
        {502, 453, 45301, "45301000123456", {{50021, "4531001"}, {50022, "4532002"}}},
        {503, 399, 39901, "", {{50031, "39910000001"}, {50032, "39920000002"}}},
        {504, 422, 42201, "42201000123456", {{50041, "42210001"}, {50042, "42220002"}}},
        {505, 422, 42202, "42202000123456", {{50051, "42510001"}, {50052, "42520002"}}},
        {506, 745, 74501, "00000000000745010001", {{50061, "745100000001"}, {50062, "745200000002"}}},
        {507, 653, 65301, "000000653010", {{50071, "65310001"}, {50072, "65320002"}}},
        {508, 643, 64301, "00000000000643010001", {{50081, "64310000000001"}, {50082, "64320000000002"}}},
        {509, 229, 22901, "00000000000229012", {{50091, "229100000001"}, {50092, "229200000002"}}},
        {510, 208, 20801, "208010001234", {{50101, "20810001"}, {50102, "20820002"}}},
        {511, 237, 23700, "", {{50111, "23710000000000001"}, {50112, "23720000000000002"}}},
    };
    // The account goes in before its titles, and each title points back to it through conta. The
    // number built here comes back in the Cruzeiro do Sul sample: title 50091 must show as
    // "NF50091/1".
    for (const Account& a : accounts) {
        ContaMemoria c;
        c.chave = a.key;
        c.codigoBanco = a.bank;
        c.numeroConta = a.number;
        c.digito = QStringLiteral("0");
        c.codigoAgencia = QStringLiteral("0001");
        c.identificacaoEmpresa = QString::fromLatin1(a.companyId);
        form.AdicionaConta(c);
        for (const auto& [key, nosso] : a.titles) {
            TituloMemoria t;
            t.chave = key;
            t.numeroTitulo = QStringLiteral("NF%1/1").arg(key);
            t.nossoNumero = QString::fromLatin1(nosso);
            t.codigoBanco = a.bank;
            t.conta = a.key;
            t.valorAberto = 500;
            t.dataVencimento = QDate(2026, 1, 10);
            form.AdicionaTitulo(t);
        }
        // Bank 237 gets no instructions, so its settlements cannot come from this table; the
        // Factoring NA reader must decide them by itself. For the other banks the last value marks
        // what settles: 1 for occurrence 6, 0 for 2 and 3.
        if (a.bank != 237) {
            form.AdicionaInstrucao(a.bank, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
            form.AdicionaInstrucao(a.bank, 3, {21, QStringLiteral("ENTRADA REJEITADA"), 0});
            form.AdicionaInstrucao(a.bank, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
        }
    }
    // This title has no account and belongs to another company. It exists so that a file can name
    // key 50069 and have it refused, as the last Citibank record and the Cruzeiro do Sul document
    // number do.
    TituloMemoria other;
    other.chave = 50069;
    other.codigoEmpresa = 2;
    other.codigoBanco = 745;
    other.nossoNumero = QStringLiteral("745900000009");
    form.AdicionaTitulo(other);
}

// Common fixture of the tests here: the form of ReaderTest with the accounts, titles and
// instructions of addBanks on top.
class UnibancoSafraCitibankReader : public ReaderTest {
protected:
    // The base runs first because addBanks writes into the form that must exist by then.
    void SetUp() override {
        ReaderTest::SetUp();
        addBanks(*form);
    }
    // Replaces the form with a new one and fills it again. Tests that go through several readers
    // call it at the start of each turn, so that rows, rejected lines and accounts added for one
    // reader do not reach the next. The dialogs are not touched.
    void Reset() {
        form = FixtureForm();
        addBanks(*form);
    }
    // A file of detail lines in a temporary folder.
    QString File(const char* name, std::initializer_list<QByteArray> lines) {
        // Every line is closed by CR LF, the last one too. What comes back is the path to hand to
        // Read.
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l + "\r\n";
        return WriteTempFile(QString::fromLatin1(name), bytes);
    }
};

// Makes the test name from the export name: "ex_importa_retorno_cobranca_pine" gives "pine". The
// prefix is cut by length without being compared, and a name shorter than the prefix makes substr
// throw.
std::string suffixOf(const char* exportName) {
    return std::string(exportName).substr(std::string("ex_importa_retorno_cobranca_").size());
}

// ---- Each reader over its sample file -------------------------------------------------

struct Expected {
    // One cell to check. Rows count from 0, the field is a column of cdsRetorno, and the value is
    // UTF-8 text in the form At returns it: dates as dd/MM/yyyy, amounts without trailing zeros
    // ("1500", "2.1").
    int row;
    const char* field;
    const char* value;
};

// One reader with its file and what must come of it. Only the cells listed in values are compared,
// so a column left out of the list is not checked.
struct Sample {
    const char* exportName;
    const char* file;
    int rows;
    std::vector<Expected> values;
    // The first entry must be the very first call recorded, so the list may not be empty. The
    // others must match a recorded call in full, arguments included, but may stand anywhere in the
    // record.
    std::vector<const char*> calls;      // call-backs made for the first line, as recorded
    // These are looked for as pieces of the joined record, so a bare name is enough to forbid the
    // call with whatever arguments.
    std::vector<const char*> notCalled;  // call-backs a reader must not make
};

// Names the reader in failure output; it must stay beside Sample for GoogleTest to find it.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.exportName; }

// The fixture already descends from a GoogleTest fixture, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class UnibancoSafraCitibankSample : public UnibancoSafraCitibankReader, public ::testing::WithParamInterface<Sample> {};

// Reads one sample from end to end and checks, in turn, that nothing was said or rejected, that
// the progress ran to its end, the number of rows, the listed cells and the look-ups made on the
// way.
TEST_P(UnibancoSafraCitibankSample, ReadsItsSampleReturn) {
    const Sample& s = GetParam();
    // Has to be set before Read, since the calls are recorded while the file is read.
    form->RegistraChamadas = true;
    Read(s.exportName, s.file);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    EXPECT_EQ(form->ProgressaoImportacao.Position(), form->ProgressaoImportacao.Max());
    // Fatal on purpose: the checks after it address rows by index.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), s.rows);
    for (const Expected& e : s.values)
        EXPECT_EQ(Utf8(At(e.row, e.field)), Utf8(QString::fromUtf8(e.value))) << "row " << e.row << " " << e.field;
    // These two hold for each row of each sample. Rows count from 0 and file lines from 1, and the
    // first line of the file gives no row, so row 0 must carry LINHA 2 and the third Citibank row
    // LINHA 4.
    for (int row = 0; row < s.rows; ++row) {
        EXPECT_EQ(At(row, "EXECUTA_RET_INSTRUCAO"), "1") << row;
        EXPECT_EQ(At(row, "LINHA"), QString::number(row + 2)) << row;
    }
    const QString calls = form->Chamadas.join('\n');
    // value(0) gives an empty string when nothing was recorded, so a reader that makes no call
    // fails here without an index error.
    EXPECT_EQ(form->Chamadas.value(0), QString::fromLatin1(s.calls.front()));
    for (const char* c : s.calls)
        EXPECT_TRUE(form->Chamadas.contains(QString::fromLatin1(c))) << c << "\n" << calls.toStdString();
    // Searches the joined text, unlike the loop above, which compares whole entries.
    for (const char* c : s.notCalled)
        EXPECT_FALSE(calls.contains(QString::fromLatin1(c))) << c;
}

// The recorded arguments show how each reader searches. In the Unibanco sample the control field
// "0000000501000000000050011" is account key 501 in ten digits followed by title key 50011 in
// fifteen, and both reach the look-ups. Where the key position of LocalizaChaveConta holds 0, as
// for Rural row 1, the account is still found, so the other arguments had to lead to it. UBS
// Pactual and Factoring NA must not ask for the bank's instruction; Citibank must not search by
// nosso número.
INSTANTIATE_TEST_SUITE_P(
    Readers, UnibancoSafraCitibankSample,
    ::testing::Values(
        Sample{"ex_importa_retorno_cobranca_unibanco", "unibanco-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50011"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "501"},
                {0, "SEQUENCIAL_CONTA_ORIGINAL", "501"}, {0, "SEU_NUMERO", "0000000501000000000050011"},
                {0, "NOSSO_NUMERO", "0000040911"}, {0, "CODIGO_EMPRESA_BANCO", ""}, {0, "CODIGO_OCORRENCIA", "6"},
                {0, "DATA_MOVIMENTO", "14/01/2026"}, {0, "DATA_CREDITO", "14/01/2026"}, {0, "DATA_OPERACAO", ""},
                {0, "VALOR_DESPESA", "1.75"}, {0, "VALOR_PAGO", "1500"}, {0, "MOTIVO_REJEICAO", ""},
                {0, "EXECUTA_MOV_BANCARIO", "1"}, {0, "DESCRICAO_OCORRENCIA", "LIQUIDAÇÃO"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50012"}, {1, "CODIGO_EMPRESA_BANCO", ""},
                {1, "MOTIVO_REJEICAO", "Nosso número duplicado, Carteira inválida"},
                {1, "EXECUTA_MOV_BANCARIO", "0"}},
               {"NomeArquivoPadraoBanco(409)", "LocalizaSequencialTitulo(409, 50011, 0000040911, 0)",
                "LocalizaChaveConta(409, 0, 40901000123, 50011, 501, 0)", "BuscaInstrucaoBancoLiquida(6, 409)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_rural", "rural-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50021"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "502"},
                {0, "NOSSO_NUMERO", "4531001"}, {0, "DATA_MOVIMENTO", "14/01/2026"},
                {0, "DATA_CREDITO", "16/01/2026"}, {0, "VALOR_DESPESA", "2.1"}, {0, "VALOR_PAGO", "980"},
                {0, "MOTIVO_REJEICAO", ""}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50022"}, {1, "SEQUENCIAL_CONTA_CORRENTE", "502"},
                {1, "DATA_CREDITO", ""},
                {1, "MOTIVO_REJEICAO", "CÓDIGO MOEDA INVÁLIDO, DATA VENCIMENTO DESCONTO INVÁLIDA"}},
               {"NomeArquivoPadraoBanco(453)", "LocalizaSequencialTitulo(453, 50021, 4531001, 0)",
                "LocalizaChaveConta(453, 0, 45301000123456, 50021, 502, 0)",
                "LocalizaChaveConta(453, 0, 45301000123456, 50022, 0, 0)", "BuscaInstrucaoBancoLiquida(6, 453)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_hsbc", "hsbc-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50031"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "503"},
                {0, "NOSSO_NUMERO", "39910000001"}, {0, "DATA_CREDITO", "14/01/2026"},
                {0, "VALOR_DESPESA", "1"}, {0, "VALOR_PAGO", "320"},
                {0, "MOTIVO_REJEICAO", "Liquidação Auto Atendimento."}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50032"}, {1, "CODIGO_OCORRENCIA", "3"},
                {1, "MOTIVO_REJEICAO", "Título sem borderô."}},
               {"NomeArquivoPadraoBanco(399)", "LocalizaSequencialTitulo(399, 50031, 39910000001, 0)",
                "LocalizaChaveConta(399, 39901, 0, 50031, 0, 0)", "BuscaInstrucaoBancoLiquida(6, 399)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_safra", "safra-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50041"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "504"},
                {0, "NOSSO_NUMERO", "42210001"}, {0, "CODIGO_EMPRESA_BANCO", ""},
                {0, "DATA_MOVIMENTO", "14/01/2026"}, {0, "DATA_OPERACAO", ""}, {0, "DATA_CREDITO", "16/01/2026"},
                {0, "VALOR_DESPESA", "2.4"}, {0, "VALOR_PAGO", "450"}, {0, "MOTIVO_REJEICAO", ""},
                {0, "EXECUTA_MOV_BANCARIO", "1"}, {1, "SEQUENCIAL_TITULO_RECEBER", "50042"},
                {1, "DATA_MOVIMENTO", ""}, {1, "MOTIVO_REJEICAO", "DO SACADO EM BRANCO"}},
               {"NomeArquivoPadraoBanco(422)", "LocalizaSequencialTitulo(422, 50041, 42210001, 0)",
                "LocalizaChaveConta(422, 0, 42201000123456, 50041, 504, 0)", "BuscaInstrucaoBancoLiquida(6, 422)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_safrav1", "safrav1-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50051"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "505"},
                {0, "DATA_MOVIMENTO", "15/01/2026"}, {0, "DATA_OPERACAO", "15/01/2026"},
                {0, "DATA_CREDITO", "16/01/2026"}, {0, "VALOR_DESPESA", "2"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50052"}, {1, "DATA_OPERACAO", "15/01/2026"},
                {1, "MOTIVO_REJEICAO", "VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO"}},
               {"NomeArquivoPadraoBanco(422)", "LocalizaSequencialTitulo(422, 50051, 42510001, 0)",
                "BuscaInstrucaoBancoLiquida(6, 422)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_citibank", "citibank-400-three-records.ret", 3,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50061"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "506"},
                {0, "CODIGO_EMPRESA_BANCO", "745010001"}, {0, "NOSSO_NUMERO", "745100000001"},
                {0, "DATA_CREDITO", "16/01/2026"}, {0, "VALOR_DESPESA", "1.5"}, {0, "VALOR_PAGO", "610"},
                {0, "MOTIVO_REJEICAO", "Por conta, Por saldo"}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {0, "OBS_IMPORTACAO", ""},
                // Record "7": a rejected entry, its texts with the blanks they are documented with.
                {1, "SEQUENCIAL_TITULO_RECEBER", "50062"},
                {1, "MOTIVO_REJEICAO", "Valor do t tulo inválido (pos.127), Prazo para protesto inválido (t tulo à vencer)"},
                // Record "8": a key of another company's title comes in without a title.
                {2, "SEQUENCIAL_TITULO_RECEBER", "0"}, {2, "SEQUENCIAL_CONTA_CORRENTE", "506"},
                {2, "VALOR_PAGO", "99"}, {2, "EXECUTA_MOV_BANCARIO", "1"}},
               {"NomeArquivoPadraoBanco(745)", "LocalizaChaveConta(745, 0, 00000000000745010001, 50061, 506, 0)",
                "LocalizaChaveConta(745, 0, 00000000000745010001, 0, 506, 0)", "BuscaInstrucaoBancoLiquida(6, 745)"},
               {"LocalizaSequencialTitulo"}},
        Sample{"ex_importa_retorno_cobranca_voiter", "voiter-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50071"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "507"},
                {0, "SEU_NUMERO", "NF6531"}, {0, "NOSSO_NUMERO", "65310001"}, {0, "CODIGO_EMPRESA_BANCO", ""},
                {0, "DATA_MOVIMENTO", "14/01/2026"}, {0, "DATA_OPERACAO", "14/01/2026"}, {0, "DATA_CREDITO", ""},
                {0, "VALOR_DESPESA", "3.5"}, {0, "VALOR_PAGO", "103.5"}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50072"}, {1, "SEQUENCIAL_CONTA_CORRENTE", "507"},
                {1, "MOTIVO_REJEICAO", "CEP irregular, Instrução inválida"}},
               {"NomeArquivoPadraoBanco(653)", "LocalizaSequencialTitulo(653, 50071, 65310001, 0)",
                "LocalizaChaveConta(653, 65301, 000000653010, 50071, 507, 0)", "BuscaInstrucaoBancoLiquida(6, 653)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_pine", "pine-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50081"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "508"},
                {0, "SEU_NUMERO", "NF6431"}, {0, "NOSSO_NUMERO", "64310000000001"},
                {0, "DATA_CREDITO", "16/01/2026"}, {0, "VALOR_DESPESA", "1.8"}, {0, "VALOR_PAGO", "720"},
                {0, "MOTIVO_REJEICAO", "LIQUIDAÇÃO NORMAL"}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50082"}, {1, "CODIGO_OCORRENCIA", "9"},
                {1, "DATA_CREDITO", ""}, {1, "MOTIVO_REJEICAO", "BAIXA AUTOMÁTICA, OUTROS"},
                {1, "EXECUTA_MOV_BANCARIO", "0"}},
               {"NomeArquivoPadraoBanco(643)", "LocalizaSequencialTitulo(643, 50081, 64310000000001, 0)",
                "LocalizaChaveConta(643, 0, 00000000000643010001, 50081, 508, 0)",
                "BuscaInstrucaoBancoLiquida(6, 643)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_cruzeirodosul", "cruzeirodosul-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50091"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "509"},
                {0, "SEU_NUMERO", "0000050091"}, {0, "NOSSO_NUMERO", "229100000001"},
                {0, "DATA_CREDITO", "14/01/2026"}, {0, "VALOR_DESPESA", "0.9"}, {0, "VALOR_PAGO", "275"},
                {0, "NUMERO_TITULO", "NF50091/1"}, {0, "MOTIVO_REJEICAO", ""}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                // An entry (no credit date) whose document number is no number: the title is
                // the one found by the nosso número, its data are not read.
                {1, "SEQUENCIAL_TITULO_RECEBER", "50092"}, {1, "SEU_NUMERO", "DUP-2292"},
                {1, "DATA_CREDITO", ""}, {1, "NUMERO_TITULO", ""}, {1, "EXECUTA_MOV_BANCARIO", "0"}},
               {"NomeArquivoPadraoBanco(229)", "LocalizaSequencialTitulo(229, 50091, 229100000001, 0)",
                "LocalizaChaveConta(229, 22901, 00000000000229012, 50091, 0, 0)",
                "LocalizaChaveConta(229, 22901, 00000000000229012, 0, 0, 0)", "BuscaInstrucaoBancoLiquida(6, 229)"},
               {}},
        Sample{"ex_importa_retorno_cobranca_ubspactual", "ubspactual-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50101"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "510"},
                {0, "SEU_NUMERO", "NF2081"}, {0, "NOSSO_NUMERO", "20810001"}, {0, "CODIGO_EMPRESA_BANCO", ""},
                {0, "DATA_CREDITO", "16/01/2026"}, {0, "VALOR_DESPESA", "1.1"}, {0, "VALOR_PAGO", "540"},
                {0, "EXECUTA_MOV_BANCARIO", "1"}, {1, "SEQUENCIAL_TITULO_RECEBER", "50102"},
                {1, "MOTIVO_REJEICAO", "SIGLA DO ESTADO INVÁLIDA, AGÊNCIA/CONTA ENCERRADA "},
                {1, "EXECUTA_MOV_BANCARIO", "0"}},
               {"NomeArquivoPadraoBanco(208)", "LocalizaSequencialTitulo(208, 50101, 20810001, 0)",
                "LocalizaChaveConta(208, 0, 208010001234, 50101, 510, 0)"},
               {"BuscaInstrucaoBancoLiquida"}},
        Sample{"ex_importa_retorno_cobranca_factoring_na", "factoring-na-400-two-titles.ret", 2,
               {{0, "SEQUENCIAL_TITULO_RECEBER", "50111"}, {0, "SEQUENCIAL_CONTA_CORRENTE", "511"},
                {0, "NOSSO_NUMERO", "23710000000000001"}, {0, "CODIGO_OCORRENCIA", "36"},
                {0, "DATA_OPERACAO", ""}, {0, "DATA_CREDITO", "17/01/2026"},   // the header's
                {0, "VALOR_DESPESA", "2.5"}, {0, "VALOR_PAGO", "860"}, {0, "EXECUTA_MOV_BANCARIO", "1"},
                {1, "SEQUENCIAL_TITULO_RECEBER", "50112"}, {1, "DATA_CREDITO", "14/01/2026"},   // "000000": 111
                {1, "MOTIVO_REJEICAO", "Nosso Número Inválido"}, {1, "EXECUTA_MOV_BANCARIO", "0"}},
               {"NomeArquivoPadraoBanco(237)", "LocalizaSequencialTitulo(237, 50111, 23710000000000001, 0)",
                "LocalizaChaveConta(237, 23700, , 50111, 511, 0)"},
               {"BuscaInstrucaoBancoLiquida"}}),
    [](const ::testing::TestParamInfo<Sample>& info) { return suffixOf(info.param.exportName); });

// ---- Refusals in each reader's own words; lines the frame must still take ---------------

struct Wording {
    // The two warnings are kept as separate full texts because one cannot be derived from the
    // other: Factoring NA names Bradesco when it refuses the file name and itself when it refuses
    // the layout, and Cruzeiro do Sul keeps the word "Banco" in both.
    const char* exportName;
    const char* fileName;   // first line of the file-name warning
    const char* layout;     // the CNAB240 warning
};

// Shows the reader instead of raw bytes when a case fails.
void PrintTo(const Wording& w, std::ostream* os) { *os << w.exportName; }

// Same pairing of fixture and parameter as the sample suite; two tests share it, so each Wording
// entry runs both.
class UnibancoSafraCitibankWording : public UnibancoSafraCitibankReader, public ::testing::WithParamInterface<Wording> {};

// Goes through the refusals in the order a reader meets them: first the file name, then the
// layout. The Unibanco sample serves every reader here, as none of these reads may produce a row.
TEST_P(UnibancoSafraCitibankWording, RefusesFileNameAndLayoutInItsOwnWords) {
    const Wording& w = GetParam();
    const QString path = FixturePath("unibanco-400-two-titles.ret");

    // Refuses whatever name it is given, so the outcome does not depend on how the sample file is
    // called.
    form->NomeAceito = [](double, const QString&) { return false; };
    // A refused name shows its warning and then leaves by Abort. A refused layout, further down,
    // shows its warning and returns normally.
    EXPECT_THROW(Read(w.exportName, path), Abort);
    // Must be fatal, because the next lines index the list.
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs->Shown()[0].text, QString::fromUtf8(w.fileName) +
                                            "\nVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

    // An empty function takes the refusal away, so the same path now gets past the name check and
    // reaches the layout.
    form->NomeAceito = {};
    // The third argument picks the layout, and 0 is CNAB240. The dialogs pile up through the test,
    // so this warning is the second one, at index 1.
    Read(w.exportName, path, 0);
    ASSERT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_EQ(dialogs->Shown()[1].text, QString::fromUtf8(w.layout));
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

    // CNAB 444 and CNAB240 Autbank: nothing read, nothing said.
    Read(w.exportName, path, 2);
    Read(w.exportName, path, 3);
    // The count is still 2, which shows that the last two reads opened no dialog.
    EXPECT_EQ(dialogs->Shown().size(), 2u);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
}

// A detail line cut short, one of letters and one of zeros: each becomes a row or a rejected
// line with its number, never nothing.
TEST_P(UnibancoSafraCitibankWording, EveryDetailLineIsRowOrRejectedLine) {
    // Each of the four lines starts with "1", the mark of a detail line, and there is no header,
    // so four is the total to account for. Record counts columns from 1 while QByteArray counts
    // from 0: replace(1, 399, ...) therefore fills columns 2 to 400 with zeros and leaves the "1"
    // in place.
    const Wording& w = GetParam();
    const QString path = File("odd-lines.ret", {"1", QByteArray(400, 'X').replace(0, 1, "1"),
                                                Record({{1, "1"}}).replace(1, 399, QByteArray(399, '0')),
                                                "1 short line 0000000"});
    Read(w.exportName, path);
    // How the four divide between rows and rejected lines is left to each reader; only the sum is
    // fixed. One row and three rejected lines would pass, three in total would not.
    EXPECT_EQ(form->cdsRetorno.RecordCount() + int(form->LinhasRejeitadas.size()), 4);
    // A rejected line must say why, or the user could not tell what to do with it.
    for (const LinhaRejeitada& r : form->LinhasRejeitadas)
        EXPECT_FALSE(r.Motivo.isEmpty()) << r.Linha;
    // The progress moves for rejected lines as well as for rows, so it must end at 4 whatever the
    // division was.
    EXPECT_EQ(form->ProgressaoImportacao.Position(), 4);
}

// Both Safra readers carry the same texts, so their entries differ in the export name alone. The
// texts are compared to the letter, including accents, quotes and the closing full stop.
INSTANTIATE_TEST_SUITE_P(
    Readers, UnibancoSafraCitibankWording,
    ::testing::Values(
        Wording{"ex_importa_retorno_cobranca_unibanco", "Nome do arquivo fora do padrão para o Banco Unibanco.",
                "Layout \"CNAB240\" não disponível para o Unibanco."},
        Wording{"ex_importa_retorno_cobranca_rural", "Nome do arquivo fora do padrão para o Banco Rural.",
                "Layout \"CNAB240\" não disponível para o Rural."},
        Wording{"ex_importa_retorno_cobranca_hsbc", "Nome do arquivo fora do padrão para o Banco HSBC.",
                "Layout \"CNAB240\" não disponível para o HSBC."},
        Wording{"ex_importa_retorno_cobranca_safra", "Nome do arquivo fora do padrão para o Banco Safra.",
                "Layout \"CNAB240\" não disponível para o Safra."},
        Wording{"ex_importa_retorno_cobranca_safrav1", "Nome do arquivo fora do padrão para o Banco Safra.",
                "Layout \"CNAB240\" não disponível para o Safra."},
        Wording{"ex_importa_retorno_cobranca_citibank", "Nome do arquivo fora do padrão para o Banco CitiBank.",
                "Layout \"CNAB240\" não disponível para o CitiBank."},
        Wording{"ex_importa_retorno_cobranca_voiter", "Nome do arquivo fora do padrão para o Banco Voiter.",
                "Layout \"CNAB240\" não disponível para o Voiter."},
        Wording{"ex_importa_retorno_cobranca_pine", "Nome do arquivo fora do padrão para o Banco Pine S/A.",
                "Layout \"CNAB240\" não disponível para o Pine S/A."},
        Wording{"ex_importa_retorno_cobranca_cruzeirodosul",
                "Nome do arquivo fora do padrão para o Banco Cruzeiro do Sul.",
                "Layout \"CNAB240\" não disponível para o Banco Cruzeiro do Sul."},
        Wording{"ex_importa_retorno_cobranca_ubspactual", "Nome do arquivo fora do padrão para o Banco Ubs Pactual.",
                "Layout \"CNAB240\" não disponível para o Ubs Pactual."},
        Wording{"ex_importa_retorno_cobranca_factoring_na", "Nome do arquivo fora do padrão para o Banco Bradesco.",
                "Layout \"CNAB240\" não disponível para o Factoring NA."}),
    [](const ::testing::TestParamInfo<Wording>& info) { return suffixOf(info.param.exportName); });

// ---- Reason texts -----------------------------------------------------------------------

QString reasons(const char* exportName, QByteArrayView field, int occurrence) {
    // Builds the reason text straight from the reader's description, with no file and no form. An
    // unknown export name gives "<no reader>", so a misspelt case fails with a readable text
    // instead of a null pointer.
    const readers::ReaderDescription* r = readers::FindReader(QString::fromLatin1(exportName));
    return r ? readers::BuildReasons(r->reasons, field, occurrence) : QStringLiteral("<no reader>");
}

// Checks the three things that decide a text: how the field is cut into codes, which table the
// occurrence selects, and how the texts are joined. Unibanco "0910  " is cut into 09 and 10, whose
// texts are joined by a comma in field order, and the trailing blanks add nothing. The same UBS
// Pactual field "0409" ends in another text on 17 than on 3, and has none on 6.
TEST(UnibancoSafraCitibankReasons, EachReaderTurnsItsCodesIntoItsTexts) {
    // The Rural field is a row of 61 flags, not a list of codes: a "1" at a position selects the
    // text of that position. Positions count from 1 in the table and from 0 here, so replace(0,
    // ...) and replace(20, ...) raise flags 1 and 21.
    const QByteArray flags1and21 = QByteArray(61, '0').replace(0, 1, "1").replace(20, 1, "1");
    // The reader is given by its short name and the prefix is added in the loop. Blanks at the
    // start or end of an expected text belong to the table's text and must be kept.
    const struct {
        const char* reader;
        QByteArray field;
        int occurrence;
        const char* expected;
    } cases[] = {
        {"unibanco", "0910  ", 2, "Nosso número duplicado, Carteira inválida"},
        {"unibanco", "9901", 3, "Outros Motivos"},   // 01 has no text: nothing joins it
        {"rural", flags1and21, 3, "CÓDIGO MOEDA INVÁLIDO, DATA VENCIMENTO DESCONTO INVÁLIDA"},
        {"rural", QByteArray(61, '0').replace(19, 1, "1"), 3, "FALTA VENCIMENTO DESCONTO"},
        {"rural", QByteArray(61, '0').replace(23, 1, "1"), 3, ""},   // flag 24 has no text
        {"rural", QByteArray(61, '0'), 3, ""},
        {"rural", QByteArray(22, ' ') + "1", 3, "FALTA VALOR DESCONTO"},   // the field is not trimmed
        {"hsbc", "21", 6, "Título sem borderô."},
        {"hsbc", "21", 3, "Título sem borderô."},   // a rejected entry shows why
        {"hsbc", "21", 2, ""},
        {"hsbc", "56", 6, "Outras irregularidades."},
        {"hsbc", "68", 6, "Nosso número (número bancário) inválido."},
        {"hsbc", "45", 6, " Título não aceito para compor a carteira de garantias"},
        {"hsbc", "00", 6, ""},
        {"safra", "000", 3, ""},
        {"safra", "12 ", 3, ""},
        {"safra", "055", 6, "DO SACADO EM BRANCO"},
        {"safra", "054", 2, "DO SACADO EM BRANCO"},
        {"safra", "100", 3, ""},
        {"safra", "024", 3, "VERIFICADOR  C1 INVÁLIDO"},
        {"safrav1", "050", 3, "COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
        {"citibank", "0201", 6, "Por conta, Por saldo"},
        {"citibank", "05", 17, ""},
        {"citibank", "05", 6, "Compensação Convencional"},
        {"citibank", "09", 6, ""},   // the general text of 09 is not a liquidation's
        {"citibank", "09", 3, "Nosso Número duplicado"},
        {"citibank", "1408", 10, "Protestado"},
        {"citibank", "08", 15, "Em cartório"},
        {"citibank", "2838", 3,
         "Valor do t tulo inválido (pos.127), Prazo para protesto inválido (t tulo à vencer)"},
        {"voiter", "5571", 3, "CEP irregular, Instrução inválida"},
        {"voiter", "5571", 2, ""},
        {"pine", "0999", 9, "BAIXA AUTOMÁTICA, OUTROS"},
        {"pine", "32", 9, ""},
        {"ubspactual", "0409", 3, "SIGLA DO ESTADO INVÁLIDA, AGÊNCIA/CONTA ENCERRADA "},
        {"ubspactual", "0409", 17, "SIGLA DO ESTADO INVÁLIDA, AGÊNCIA/CONTA INCORRETA"},
        {"ubspactual", "2627", 16,
         "INSTRUÇÃO NÃO ACEITA POR JÁ TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO, "
         "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO  "},
        {"ubspactual", "0409", 6, ""},   // no table on a liquidation
        {"factoring_na", "06", 39, "Nosso Número Inválido"},
        {"factoring_na", "06", 3, ""},
        {"factoring_na", "12", 39, "Código da Instrução/Ocorrência Inválido"},
        {"factoring_na", "12", 3, "Código de Ocorrência Inválido"},
        {"factoring_na", "01", 6, ""},
    };
    // The message repeats reader, field and occurrence, since the cases share one test and the
    // text alone would not show which of them failed.
    for (const auto& c : cases) {
        const std::string name = std::string("ex_importa_retorno_cobranca_") + c.reader;
        EXPECT_EQ(Utf8(reasons(name.c_str(), c.field, c.occurrence)), Utf8(QString::fromUtf8(c.expected)))
            << c.reader << " " << c.field.toStdString() << " on " << c.occurrence;
    }
}

// The limit is part of the reader's description and is checked there. The text of code 06 is well
// under 500 characters, so it must come back whole.
TEST(UnibancoSafraCitibankReasons, HsbcCutsItsTextAtFiveHundredCharacters) {
    const readers::ReaderDescription& hsbc = *readers::FindReader(u"ex_importa_retorno_cobranca_hsbc");
    EXPECT_EQ(hsbc.reasons.maxLength, 500);
    EXPECT_EQ(reasons("ex_importa_retorno_cobranca_hsbc", "06", 6),
              QStringLiteral("Prazo de protesto indefinido (não informado)/inválido ou prazo de protesto inferior ao "
                             "tempo decorrido da data de vencimento em relação ao envio da instrução de alteração de "
                             "prazo."));
}

// Which codes have a text, per table, as the banks list them.
TEST(UnibancoSafraCitibankReasons, TablesHoldTheCodesTheBanksList) {
    // Lists the codes between from and to, both included, that have a text for an occurrence. It
    // asks the table directly, so the cutting and joining of fields play no part.
    auto described = [](const char* reader, int occurrence, int width, int from, int to) {
        const readers::ReaderDescription* r =
            readers::FindReader(QStringLiteral("ex_importa_retorno_cobranca_%1").arg(QLatin1String(reader)));
        QList<int> codes;
        for (int code = from; code <= to; ++code) {
            // The table is keyed by zero-padded text, so the width has to match the bank's codes:
            // 7 is looked up as "07" with width 2 and as "007" with width 3.
            const QString* text =
                r->reasons.table->Find(occurrence, QStringLiteral("%1").arg(code, width, 10, QLatin1Char('0')));
            // A code that is absent and one that is present with an empty text count alike, as
            // neither would show anything to the user.
            if (text && !text->isEmpty())
                codes << code;
        }
        return codes;
    };
    // Both ends are included: range(9, 14) holds six codes.
    auto range = [](int from, int to) {
        QList<int> r;
        for (int i = from; i <= to; ++i)
            r << i;
        return r;
    };
    // HSBC has the same codes on liquidations and rejected entries and none on a confirmed entry,
    // which is why code 21 gives a text on 6 and 3 but an empty one on 2 in the cases above.
    EXPECT_EQ(described("hsbc", 6, 2, 0, 99), range(1, 99));
    EXPECT_EQ(described("hsbc", 3, 2, 0, 99), range(1, 99));
    EXPECT_TRUE(described("hsbc", 2, 2, 0, 99).isEmpty());
    // Safra codes have three digits. Asking up to 120 shows that the table stops at 99.
    EXPECT_EQ(described("safra", 2, 3, 0, 120), range(1, 99));
    // Nine of the 61 flags have no text, which leaves 52. Asking from 0 to 70 also shows that
    // nothing lies outside 1 to 61.
    QList<int> rural = range(1, 61);
    for (int none : {24, 26, 41, 46, 51, 53, 54, 57, 58})
        rural.removeOne(none);
    EXPECT_EQ(described("rural", 6, 2, 0, 70), rural);
    // Where only the size is compared, the figure has to be changed whenever a text is added to
    // that table or taken out of it.
    EXPECT_EQ(described("unibanco", 2, 2, 0, 99).size(), 38);
    EXPECT_EQ(described("pine", 2, 2, 0, 99).size(), 41);
    EXPECT_EQ(described("citibank", 3, 2, 0, 99).size(), 30);
    // Citibank keeps separate lists by occurrence, and the same number can mean something else in
    // each. Code 05 has a text on 6 but none on 17, and 1408 on occurrence 10 gives one text
    // because 14 is within 9 to 14 and 08 is not.
    EXPECT_EQ(described("citibank", 6, 2, 0, 99), QList<int>({1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(described("citibank", 17, 2, 0, 99), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(described("citibank", 10, 2, 0, 99), range(9, 14));
    // The list must be built in ascending order, because described returns the codes that way and
    // QList compares element by element. It comes to 45 codes.
    QList<int> ubs3 = {3, 4, 5};
    ubs3 << range(7, 15) << 18 << 19 << 21 << 22 << 27 << 29 << range(35, 37) << 42 << range(52, 57)
         << range(60, 68) << range(91, 96) << 98 << 99;
    EXPECT_EQ(described("ubspactual", 3, 2, 0, 99), ubs3);
    EXPECT_EQ(described("ubspactual", 17, 2, 0, 99).size(), 19);
    EXPECT_EQ(described("ubspactual", 16, 2, 0, 99).size(), 23);
    // The two tables are counted together, so a code with a text in both counts twice; 12 is one,
    // with a different wording in each.
    EXPECT_EQ(described("factoring_na", 39, 2, 0, 99).size() + described("factoring_na", 3, 2, 0, 99).size(), 57);
    EXPECT_EQ(described("voiter", 3, 2, 0, 99).size(), 14);
}

// ---- Where a reader leaves the frame -------------------------------------------------------

TEST_F(UnibancoSafraCitibankReader, VoiterAddsChargesToThePaymentAndKeepsTheDiscountOfAnUnknownTitle) {
    // Record takes columns counted from 1. Column 38 carries the control field, account key 507 in
    // ten digits and the title key in fifteen. Amounts are in centavos: "0000000010000" at 254 is
    // 100 and "0000000000500" at 241 is 5. The nosso número 99999999 belongs to no title of
    // addBanks, so the control field has to name the title.
    auto line = [](const QByteArray& charges, const QByteArray& controlTitle) {
        return Record({{1, "1"}, {38, "0000000507" + controlTitle}, {63, "99999999"}, {109, "06"}, {111, "140126"},
                       {176, charges}, {241, "0000000000500"}, {254, "0000000010000"}, {296, "150126"}});
    };
    // The first line has a known title and no charges, so the payment stays at 100. The second has
    // a title key of zeros and charges of "0000000000350", that is 3.5, and must give 100 + 3.5 =
    // 103.5.
    Read("ex_importa_retorno_cobranca_voiter",
         File("voiter-amounts.ret", {line("0000000000000", "000000000050071"),
                                     line("0000000000350", "000000000000000")}));
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    EXPECT_EQ(At(0, "VALOR_PAGO"), "100");
    // The credit date comes from column 296, not from the movement date 14/01 at 111.
    EXPECT_EQ(At(0, "DATA_CREDITO"), "15/01/2026");
    EXPECT_EQ(At(1, "SEQUENCIAL_TITULO_RECEBER"), "0");
    EXPECT_EQ(At(1, "VALOR_PAGO"), "103.5");
    EXPECT_EQ(At(1, "VALOR_DESCONTO"), "5");   // read at 241; only a found title replaces it
}

TEST_F(UnibancoSafraCitibankReader, PledgedCollectionTakesTheMovementDateAsCreditDate) {
    // An account marked as pledged collection. Its bank is filled in for each reader below, since
    // a reader looks for accounts of its own bank.
    ContaMemoria pledged;
    pledged.chave = 599;
    pledged.numeroConta = 59999;
    pledged.cobrancaCaucionada = 1;
    // Pine has its credit date at column 386, the other three at 296. With the wrong column the
    // second line of the file would come in without the date it is checked for.
    const struct {
        const char* reader;
        int bank;
        int creditColumn;
    } cases[] = {{"citibank", 745, 296}, {"pine", 643, 386}, {"ubspactual", 208, 296}, {"factoring_na", 237, 296}};
    for (const auto& c : cases) {
        // Starts from a new form, so that account 599 exists for the current bank alone and the
        // rows counted are those of this reader.
        Reset();
        pledged.codigoBanco = c.bank;
        form->AdicionaConta(pledged);
        // The two lines differ only in the control field: this one names account 599 in its first
        // ten digits, the other is all zeros. Both have the movement on 14/01 and the credit on
        // 19/01, so the date that comes out tells which rule was applied.
        const QByteArray line = Record({{1, "1"}, {38, "0000000599000000000000000"}, {109, "06"}, {111, "140126"},
                                        {c.creditColumn, "190126"}});
        const QByteArray plain = Record({{1, "1"}, {38, "0000000000000000000000000"}, {109, "06"}, {111, "140126"},
                                         {c.creditColumn, "190126"}});
        // Kept in a variable because Read receives a pointer into it.
        const std::string name = std::string("ex_importa_retorno_cobranca_") + c.reader;
        Read(name.c_str(), File("pledged.ret", {line, plain}));
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 2) << c.reader;
        EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "599") << c.reader;
        EXPECT_EQ(At(0, "DATA_CREDITO"), "14/01/2026") << c.reader;
        EXPECT_EQ(At(1, "DATA_CREDITO"), "19/01/2026") << c.reader;   // no account: not pledged
    }
}

TEST_F(UnibancoSafraCitibankReader, FactoringNaCreditDateFallsBackOnTheMovementThenTheHeader) {
    // Only the credit date at column 296 varies; account, title, occurrence and movement date stay
    // the same, so any difference between the rows comes from that field.
    auto line = [](const QByteArray& credit) {
        return Record({{1, "1"}, {38, "0000000511000000000050111"}, {109, "06"}, {111, "140126"}, {296, credit}});
    };
    // A header starts with "0" and gives no row. It carries its own date, 18/01, at the same
    // column 296 that details use for the credit date.
    const QByteArray header = Record({{1, "02RETORNO"}, {296, "180126"}});
    // The order of the lines is the point of the test. The header stands third, so the first two
    // lines are read while no header date is known, and the blank line after it is read with one.
    Read("ex_importa_retorno_cobranca_factoring_na",
         File("factoring-credit.ret", {line("      "), line("000000"), header, line("      "), line("200126")}));
    // Five lines go in and four rows come out, as the header is not a row; row 2 is therefore the
    // fourth line of the file.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 4);
    EXPECT_EQ(At(0, "DATA_CREDITO"), "");   // blank, no header yet: null even with a date at 111
    // Zeros, unlike blanks, lead to the movement date at 111.
    EXPECT_EQ(At(1, "DATA_CREDITO"), "14/01/2026");
    // The same blank field as in row 0, but now the header's date is known and is used.
    EXPECT_EQ(At(2, "DATA_CREDITO"), "18/01/2026");
    EXPECT_EQ(At(3, "DATA_CREDITO"), "20/01/2026");
}

// Checks the two ways by which a line is taken as a settlement: a list held by the reader, or the
// bank's instructions in the form.
TEST_F(UnibancoSafraCitibankReader, SettlementByListOrByTheBanksInstructions) {
    // The line has neither control field nor nosso número, so the occurrence alone decides whether
    // the bank movement is made.
    auto line = [](const QByteArray& occurrence) {
        return Record({{1, "1"}, {109, occurrence}, {111, "140126"}, {254, "0000000010000"}});
    };
    // Occurrence 06 settles for UBS Pactual and not for Factoring NA, which has 05, 36, 37 and 53
    // instead. For Cruzeiro do Sul the answer comes from addBanks: 6 is marked 1, 2 is marked 0,
    // and 8 has no instruction at all, which must count as no settlement.
    const struct {
        const char* reader;
        std::vector<std::pair<QByteArray, const char*>> occurrences;
    } cases[] = {
        {"ubspactual", {{"06", "1"}, {"08", "1"}, {"09", "0"}, {"02", "0"}}},
        {"factoring_na", {{"05", "1"}, {"36", "1"}, {"37", "1"}, {"53", "1"}, {"06", "0"}}},
        {"cruzeirodosul", {{"06", "1"}, {"08", "0"}, {"02", "0"}}},   // the bank's instruction table
    };
    for (const auto& c : cases) {
        Reset();
        // The number of lines varies by case and File takes a fixed list, so the bytes are put
        // together here. The lines end in a bare line feed, which the readers must accept as well
        // as CR LF.
        QByteArray bytes;
        for (const auto& [occurrence, _] : c.occurrences)
            bytes += line(occurrence) + "\n";
        const std::string name = std::string("ex_importa_retorno_cobranca_") + c.reader;
        Read(name.c_str(), WriteTempFile("settles.ret", bytes));
        ASSERT_EQ(form->cdsRetorno.RecordCount(), int(c.occurrences.size())) << c.reader;
        // Rows come in file order, so the row number is also the index of its occurrence.
        for (int row = 0; row < int(c.occurrences.size()); ++row)
            EXPECT_EQ(At(row, "EXECUTA_MOV_BANCARIO"), c.occurrences[row].second)
                << c.reader << " " << c.occurrences[row].first.toStdString();
    }
}

// The lines have nothing at the credit column used by the other readers; the date expected is the
// movement date at 111, and whether it is taken depends on the occurrence.
TEST_F(UnibancoSafraCitibankReader, CruzeiroDoSulCreditDateOnLiquidationsOnly) {
    // The document number at 117 is title 50091 on each line, so the rows differ by occurrence and
    // movement date alone.
    auto line = [](const QByteArray& occurrence, const QByteArray& movement) {
        return Record({{1, "1"}, {109, occurrence}, {111, movement}, {117, "0000050091"}});
    };
    Read("ex_importa_retorno_cobranca_cruzeirodosul",
         File("cruzeiro-credit.ret", {line("02", "140126"), line("06", "140126"), line("07", "150126"),
                                      line("08", "000000"), line("09", "140126")}));
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 5);
    // One entry per line, in file order: 06 and 07 take their movement date, 02 and 09 have one
    // and must not use it, and 08 comes with a movement date of zeros and stays empty.
    const char* expected[] = {"", "14/01/2026", "15/01/2026", "", ""};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(At(row, "DATA_CREDITO"), expected[row]) << row;
}

// A key taken from the file names a title only of the return's company; the line still comes
// in, marked, so that nothing of the file goes unseen.
TEST_F(UnibancoSafraCitibankReader, TitleKeysFromTheFileMustBeTitlesOfTheCompany) {
    // The third record of the sample carries key 50069, the title of company 2. The row must show
    // title 0 and name the refused key in its note.
    Read("ex_importa_retorno_cobranca_citibank", "citibank-400-three-records.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_TRUE(At(2, "OBS_IMPORTACAO").contains("Chave Tít(50069) informada no arquivo")) << At(2, "OBS_IMPORTACAO").toStdString();
    EXPECT_TRUE(At(2, "OBS_IMPORTACAO").startsWith("Chave Tít(0) não encontrado")) << At(2, "OBS_IMPORTACAO").toStdString();

    // Cruzeiro do Sul reads the title data by the document number: another company's title
    // there is not read, and the line keeps the title its nosso número found.
    Reset();
    // Two fields point at different titles: the nosso número at 63 belongs to 50091, while the
    // document number at 117 is 50069 of company 2.
    const QByteArray line = Record({{1, "1"}, {63, "229100000001"}, {109, "06"}, {111, "140126"},
                                    {117, "0000050069"}, {254, "0000000027500"}});
    Read("ex_importa_retorno_cobranca_cruzeirodosul", File("cruzeiro-other.ret", {line}));
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // The title found by nosso número stays, but its NUMERO_TITULO is empty because those data are
    // read by document number. In the sample, where the document is 50091, the same column shows
    // "NF50091/1".
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "50091");
    EXPECT_EQ(At(0, "NUMERO_TITULO"), "");
    EXPECT_TRUE(At(0, "OBS_IMPORTACAO").contains("Documento 50069 informado no arquivo não é título desta empresa"))
        << At(0, "OBS_IMPORTACAO").toStdString();
}

// The company code is read as a number: "00000000000745010001" comes out as "745010001" in the
// sample, and blanks come out as "0" rather than empty. The line must still find title 50061 by
// its control field.
TEST_F(UnibancoSafraCitibankReader, CitibankBlankCompanyCodeReadsZero) {
    Read("ex_importa_retorno_cobranca_citibank",
         File("citibank-blank.ret", {Record({{1, "1"}, {38, "0000000506000000000050061"}, {109, "02"}})}));
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "CODIGO_EMPRESA_BANCO"), "0");
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "50061");
}

} // namespace
