// The CNAB 240 readers (generic and Sicoob, with Sicoob's CNAB 400 layout), Sicredi, Caixa,
// Santander and Banespa, Banestes, Industrial do Brasil, Paulista, BIC, Banco do Nordeste and
// Trend Bank over small return files built from their layouts: what each line becomes, what
// each passes to the lookups, the T and U segments joined per title, the Sicredi account
// question, the reason texts and each reader's own refusals.
#include "ReaderTestSupport.h"

#include "collection/readers/ReasonBuilders.h"
#include "collection/readers/ReaderTablesCnab240Regional.h"
#include "collection/remittance/WriterRegistry.h"
#include "tests/remittance/RemessaFixture.h"

#include <QTemporaryDir>

using namespace praxo;
using namespace praxo::test;

// Failures show texts, not their bytes.

namespace {

// Banks of these readers, each with an account keyed by its code (number 12345) and a title
// keyed code*10+1 (nosso número 12345678, open 100.00); occurrence 06 settles at each.
const int kBanks[] = {1, 4, 21, 33, 104, 320, 341, 604, 611, 748, 756};

using Fields = std::vector<std::pair<const char*, const char*>>;

// Fixture for the reader tests. A test sets the chosen bank or account on form, sends a small file
// through ReadRaw or Read400, then compares the rows in form->cdsRetorno. Where the way to a row
// matters too, it also compares the lookups recorded in form->Chamadas, the lines in
// form->LinhasRejeitadas or the messages shown.
class Cnab240RegionalReader : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // The keys follow from the bank code, so expected values can be worked out by hand: bank
        // 756 gets account 756 and title 7561 named T756.
        for (int bank : kBanks) {
            ContaMemoria c;
            c.chave = bank;
            c.codigoBanco = bank;
            c.numeroConta = 12345;
            c.digito = QStringLiteral("1");
            c.codigoAgencia = QStringLiteral("0001");
            form->AdicionaConta(c);
            TituloMemoria t;
            t.chave = bank * 10 + 1;
            t.numeroTitulo = QStringLiteral("T%1").arg(bank);
            // All these titles share one nosso número, so a lookup by it must also go by the bank
            // to find the right title.
            t.nossoNumero = QStringLiteral("12345678");
            t.codigoBanco = bank;
            t.conta = bank;
            t.valorAberto = 100.00;
            t.dataVencimento = QDate(2026, 1, 10);
            form->AdicionaTitulo(t);
            // The last value is what EXECUTA_MOV_BANCARIO comes to for readers that ask
            // BuscaInstrucaoBancoLiquida: 0 for occurrence 2, 1 for occurrence 6. Other
            // occurrences are not registered here, so a test that sees 07 or 09 settle shows that
            // the reader decides it by other means.
            form->AdicionaInstrucao(bank, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
            form->AdicionaInstrucao(bank, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
        }
        // A pledged account at the generic CNAB 240 bank and at BIC.
        for (int bank : {1, 320}) {
            // The keys come out as 199 for bank 1 and 32099 for bank 320. No title is added for
            // these accounts; tests put the pledged key in the control field next to an ordinary
            // title such as 11 or 3201.
            ContaMemoria pledged;
            pledged.chave = bank * 100 + 99;
            pledged.codigoBanco = bank;
            pledged.numeroConta = 54321;
            pledged.cobrancaCaucionada = 1;
            form->AdicionaConta(pledged);
        }
    }

    // Reads a file of exactly these lines.
    void ReadRaw(const char* exportName, const QList<QByteArray>& lines, int layout = 1) {
        // Many tests read several files in a row and count rows and messages per read, so both are
        // emptied first. Chamadas is not emptied here: a test that compares the complete call list
        // after a second read must clear it itself.
        form->cdsRetorno.EmptyDataSet();
        dialogs->ClearShown();
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l + "\r\n";
        // The counter gives each read its own file name, W41.RET, then W42.RET and so on. The
        // default layout is item 1, which for the generic CNAB 240 reader means other nosso número
        // positions; the CNAB 240 tests therefore pass 0 explicitly.
        Read(exportName, WriteTempFile(QStringLiteral("W4%1.RET").arg(++files_), bytes), layout);
    }
    // A CNAB 400 file: a header, the lines, a trailer.
    void Read400(const char* exportName, const QList<QByteArray>& lines, int layout = 1) {
        ReadRaw(exportName, QList<QByteArray>{Record({{1, "0"}})} + lines + QList<QByteArray>{Record({{1, "9"}})},
                layout);
    }

    // Compares just the fields listed, so a field left out of the list is not checked at all. Rows
    // count from 0. Values are compared as display text: 2.50 appears as "2.5", 100.00 as "100",
    // and a null date as an empty text.
    void ExpectRow(int row, const Fields& expected) {
        for (const auto& [field, value] : expected)
            EXPECT_EQ(Utf8(At(row, field)), Utf8(QString::fromUtf8(value))) << "row " << row << " " << field;
    }

    // Matches by prefix and keeps the order of the calls, so first() is the earliest lookup.
    // RegistraChamadas has to be switched on before the read; without recorded calls, a check that
    // the list is empty would prove nothing.
    QStringList CallsOf(const char* name) const {
        QStringList calls;
        for (const QString& c : form->Chamadas)
            if (c.startsWith(QLatin1String(name)))
                calls << c;
        return calls;
    }

    // Gives physical line numbers in the file, headers included, unlike the LINHA field of a CNAB
    // 240 row, which counts titles.
    QList<int> RejectedLines() const {
        QList<int> lines;
        for (const LinhaRejeitada& r : form->LinhasRejeitadas)
            lines << r.Linha;
        return lines;
    }

    // Counts on through a test and is never reset, so a later read does not reuse the name of an
    // earlier one.
    int files_ = 0;
};

// Pads with zeros on the left: key(756, 10) is 0000000756. A value longer than the width is not
// cut, so it would push the following digits of the control field to the right.
QByteArray key(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }

// ---- CNAB 240 -------------------------------------------------------------------------

QByteArray fileHeader240() { return Record({{1, "001"}, {4, "0000"}, {8, "0"}}, 240); }
// The credit date is eight digits, day first, at 200-207. It matters for pledged accounts, where
// it can take the place of segment U's own date.
QByteArray batchHeader240(const QByteArray& creditDate) {
    return Record({{1, "001"}, {4, "0001"}, {8, "1"}, {200, creditDate}}, 240);
}
// One line of type 5. The tests put it at the end of a file, and several leave it out, so the
// readers must finish the last title at the end of the file as well.
QByteArray trailers240() { return Record({{1, "001"}, {4, "0001"}, {8, "5"}}, 240); }

// The control field at 106-130 carries both keys, ten digits for the account and fifteen for the
// title: account 1 and title 11 give 0000000001000000000000011. A nosso número shorter than its
// field leaves the rest of it to the record's filler, and tests use longer texts to show which
// positions a reader takes.
QByteArray segmentT(const QByteArray& movement, qint64 account, qint64 title, const QByteArray& nosso = "12345678") {
    return Record({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "T"}, {16, movement}, {18, "01234"},
                   {24, "000000123456"}, {38, nosso}, {106, key(account, 10) + key(title, 15)}},
                  240);
}

QByteArray segmentU(const QByteArray& paid, const QByteArray& movementDate = "14012026",
                    const QByteArray& creditDate = "15012026", const QByteArray& expense = "000000000000250") {
    // Amounts are fifteen digits with two implied decimals, so 000000000010000 is 100.00 and the
    // default expense is 2.50. The movement code stays 06 even when the T before it says 02; the
    // row must take its occurrence from the T.
    return Record({{1, "001"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "U"}, {16, "06"}, {78, paid},
                   {108, expense}, {138, movementDate}, {146, creditDate}},
                  240);
}

// Two T and U pairs give two rows. The second T names title 12 and a nosso número that no title
// has, so its key comes out as 0, yet the row is kept with its occurrence and its own ordinal.
TEST_F(Cnab240RegionalReader, Cnab240JoinsTheSegmentsOfEachTitleIntoOneRow) {
    form->codigo_banco = 1;
    form->RegistraChamadas = true;
    ReadRaw("ex_importa_retorno_cobranca_cnab240",
            {fileHeader240(), batchHeader240("16012026"), segmentT("06", 1, 11), segmentU("000000000010000"),
             segmentT("02", 1, 12, "99999999"), segmentU("000000000000000", "14012026", "00000000"), trailers240()},
            0);
    // An ASSERT, so that the test stops here instead of reading fields of a row that does not
    // exist.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    ExpectRow(0, {{"SEU_NUMERO", "0000000001000000000000011"}, {"NOSSO_NUMERO", "12345678"},
                  {"SEQUENCIAL_TITULO_RECEBER", "11"}, {"SEQUENCIAL_CONTA_CORRENTE", "1"},
                  {"SEQUENCIAL_CONTA_ORIGINAL", "1"}, {"CODIGO_OCORRENCIA", "6"}, {"LINHA", "1"},
                  {"DATA_MOVIMENTO", "14/01/2026"}, {"DATA_CREDITO", "15/01/2026"}, {"VALOR_PAGO", "100"},
                  {"VALOR_DESPESA", "2.5"}, {"MOTIVO_REJEICAO", ""}, {"EXECUTA_RET_INSTRUCAO", "1"},
                  {"EXECUTA_MOV_BANCARIO", "1"}});
    // LINHA is the title's ordinal, not the line; a credit date of zeros stays null.
    ExpectRow(1, {{"SEQUENCIAL_TITULO_RECEBER", "0"}, {"NOSSO_NUMERO", "99999999"}, {"CODIGO_OCORRENCIA", "2"},
                  {"LINHA", "2"}, {"DATA_CREDITO", ""}, {"EXECUTA_MOV_BANCARIO", "0"}});
    // The second argument is the title key cut from the last fifteen digits of the control field,
    // already without its zeros: 000000000000011 becomes 11.
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo").first(), "LocalizaSequencialTitulo(1, 11, 12345678, 0)");
    // The account number comes from the T as 000000123456 and is passed as 123456. The account key
    // 1 from the control field goes along as a further argument, and it is this account that the
    // row ends up with, although its number is 12345.
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(),
              "LocalizaChaveConta(1, 123456, 0000000001000000000000011, 11, 1, 0)");
    // The settlement flags above are reached without this lookup, which Sicoob's CNAB 400 layout
    // does make.
    EXPECT_TRUE(CallsOf("BuscaInstrucaoBancoLiquida").isEmpty());
}

// One nosso número field is read in three ways, depending on the bank and on the layout item. The
// test values put different letters and digits in each range, so a shift by a single position
// shows in the result.
TEST_F(Cnab240RegionalReader, Cnab240PositionsOfItauAndOfTheSecondLayout) {
    form->RegistraChamadas = true;
    // Itaú: nosso número at 41-49 and the account number at 31-35.
    form->codigo_banco = 341;
    // The field starts at 38, so XYZ fills 38-40 and the digits begin at 41, where Itaú's number
    // starts.
    const QByteArray itau = segmentT("06", 341, 3411, "XYZ12345678");
    ReadRaw("ex_importa_retorno_cobranca_cnab240", {fileHeader240(), itau, trailers240()}, 0);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "NOSSO_NUMERO"), "12345678");
    // The account field at 24-35 holds 000000123456. Its last five digits, 31-35, are 23456,
    // whereas the other banks pass 123456.
    EXPECT_EQ(CallsOf("LocalizaChaveConta").last(), "LocalizaChaveConta(341, 23456, 0000000341000000000003411, 3411, 341, 0)");
    // A lone T of Itaú settles on its movement code alone.
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "1");
    // Paid amount and movement date come from segment U, which is absent here, so the row settles
    // with a zero amount and no date.
    EXPECT_EQ(At(0, "VALOR_PAGO"), "0");
    EXPECT_EQ(At(0, "DATA_MOVIMENTO"), "");

    // Layout item 1: 47-57 whatever the bank.
    ReadRaw("ex_importa_retorno_cobranca_cnab240", {fileHeader240(), segmentT("06", 341, 3411, "XYZ456789ABCDEFGH")},
            1);
    // XYZ takes 38-40 and 456789 takes 41-46, so ABCDEFGH starts exactly at 47. Reading Itaú's own
    // range instead would have given text beginning with 456789.
    EXPECT_EQ(At(0, "NOSSO_NUMERO"), "ABCDEFGH");
    // The same field is read again for bank 1 to show that with item 1 the bank no longer matters.
    form->codigo_banco = 1;
    ReadRaw("ex_importa_retorno_cobranca_cnab240", {fileHeader240(), segmentT("06", 1, 11, "XYZ456789ABCDEFGH")}, 1);
    EXPECT_EQ(At(0, "NOSSO_NUMERO"), "ABCDEFGH");
    // Another bank, item 0: 38/20; a lone T does not settle.
    ReadRaw("ex_importa_retorno_cobranca_cnab240", {fileHeader240(), segmentT("06", 1, 11, "XYZ456789ABCDEFGH")}, 0);
    EXPECT_EQ(At(0, "NOSSO_NUMERO"), "XYZ456789ABCDEFGH");
    // Same lone T with movement 06 as for Itaú above, but for bank 1 the flag stays 0, because
    // without a U there is no payment to go by.
    EXPECT_EQ(At(0, "EXECUTA_MOV_BANCARIO"), "0");
}

// Payments must never move from one title to another. A U belongs to the T directly waiting for
// it; a T that meets the next T first is closed without a payment, and a U with no T waiting is
// rejected instead of being added to the last row.
TEST_F(Cnab240RegionalReader, Cnab240NeverGivesATitleAnotherTitlesSegment) {
    form->codigo_banco = 1;
    ReadRaw("ex_importa_retorno_cobranca_cnab240",
            {fileHeader240(),
             segmentU("000000000005000"),                        // 2: a U before any T
             segmentT("06", 1, 11), segmentT("06", 1, 41),       // 3, 4: the first T has no U
             segmentU("000000000010000"),                        // 5: completes title 12
             segmentU("000000000099900"),                        // 6: a second U for it
             Record({{8, "3"}, {14, "Y"}}, 240),                 // 7: a segment these readers do not read
             segmentT("06", 1, 11).left(140),                    // 8: a T trimmed by the bank
             segmentU("000000000007000").left(153),              // 9: its U, trimmed too
             trailers240()},
            0);
    // Three T segments, three rows: the number of U segments has no influence on the count.
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    ExpectRow(0, {{"SEQUENCIAL_TITULO_RECEBER", "11"}, {"VALOR_PAGO", "0"}, {"DATA_MOVIMENTO", ""}, {"LINHA", "1"}});
    ExpectRow(1, {{"SEQUENCIAL_TITULO_RECEBER", "41"}, {"VALOR_PAGO", "100"}, {"LINHA", "2"}});
    // Cut at 140, the T still holds its control field, which ends at 130. Cut at 153, the U still
    // holds its credit date, which ends exactly there. Fields beyond the cut must be taken as
    // empty, not cause the line to be refused.
    ExpectRow(2, {{"SEQUENCIAL_TITULO_RECEBER", "11"}, {"VALOR_PAGO", "70"}, {"DATA_CREDITO", "15/01/2026"},
                  {"LINHA", "3"}});
    // Every line left out is named with its reason.
    EXPECT_EQ(RejectedLines(), (QList<int>{2, 6, 7}));
    EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.startsWith("Segmento U sem o segmento T"));
    EXPECT_TRUE(form->LinhasRejeitadas[2].Motivo.contains("\"Y\""));
}

// For a pledged account the credit date is chosen in a fixed order: the movement date, then the
// batch header's credit date, then the U's own. A date of zeros or blanks counts as missing and
// passes the choice on to the next one.
TEST_F(Cnab240RegionalReader, Cnab240CreditDateOfPledgedCollection) {
    form->codigo_banco = 1;
    struct Case {
        QList<QByteArray> before;   // lines between the file header and the title
        QByteArray movement, credit;
        const char* expected;
    };
    // Three different days keep the sources apart: 14/01 is the movement, 15/01 the U's credit
    // date and 16/01 the batch. The fourth case has none of them left, so the date stays null.
    const Case cases[] = {
        {{batchHeader240("16012026")}, "14012026", "15012026", "14/01/2026"},   // the movement date
        {{batchHeader240("16012026")}, "00000000", "15012026", "16/01/2026"},   // the batch's credit date
        {{batchHeader240("00000000")}, "00000000", "15012026", "15/01/2026"},   // zeros: the U's own
        {{batchHeader240("")}, "00000000", "00000000", ""},                     // a blank batch date
        {{}, "", "15012026", "15/01/2026"},                                     // no batch header
    };
    for (const Case& c : cases) {
        // Key 199 in the control field makes the account the pledged one, while title 11 is an
        // ordinary title of the bank.
        ReadRaw("ex_importa_retorno_cobranca_cnab240",
                QList<QByteArray>{fileHeader240()} + c.before +
                    QList<QByteArray>{segmentT("06", 199, 11), segmentU("000000000010000", c.movement, c.credit)},
                0);
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        EXPECT_EQ(At(0, "DATA_CREDITO"), c.expected) << c.movement.constData();
        // Confirms that the pledged account was really the one found; without it the dates above
        // would be tested on the wrong rule.
        EXPECT_EQ(At(0, "SEQUENCIAL_CONTA_CORRENTE"), "199");
    }
    // An account that is not pledged keeps the U's credit date.
    ReadRaw("ex_importa_retorno_cobranca_cnab240",
            {batchHeader240("16012026"), segmentT("06", 1, 11), segmentU("000000000010000", "14012026", "15012026")}, 0);
    // Both the movement date and the batch date are present and would win for a pledged account,
    // so 15/01 shows that neither is considered here.
    EXPECT_EQ(At(0, "DATA_CREDITO"), "15/01/2026");
}

// One reader serves two formats, chosen by the layout item: 0 reads segments T and U, 1 reads one
// CNAB 400 line per title. Both must use bank 756 in their lookups, although the form says bank 1.
TEST_F(Cnab240RegionalReader, SicoobReadsCnab240OrItsOwnCnab400) {
    form->RegistraChamadas = true;
    form->codigo_banco = 1;   // Sicoob's code is its own, whatever the return's
    ReadRaw("ex_importa_retorno_cobranca_sicoob",
            {fileHeader240(), segmentT("09", 756, 7561, "XYZ12345678"), segmentU("000000000010000"), trailers240()},
            0);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // The XYZ is kept because the number is read from 38 on. Occurrence 09 settles with the 100.00
    // of its U, though the setup registers no instruction 9 for the bank.
    ExpectRow(0, {{"NOSSO_NUMERO", "XYZ12345678"}, {"SEQUENCIAL_TITULO_RECEBER", "7561"}, {"VALOR_PAGO", "100"},
                  {"EXECUTA_MOV_BANCARIO", "1"}});
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo").first(), "LocalizaSequencialTitulo(756, 7561, XYZ12345678, 0)");

    // CNAB 400: the header's date backs the credit date of pledged collection.
    auto sicoob400 = [](const QByteArray& occurrence, const QByteArray& credit) {
        // Dates have six digits in this layout, day first, and amounts have two implied decimals:
        // charges of 1.50 at 189 and a payment of 98.50 at 254. The account number 012345 at 32
        // matches the seeded 12345.
        return Record({{1, "1"}, {32, "012345"}, {38, key(756, 10) + key(7561, 15)}, {63, "12345678901"},
                       {109, occurrence}, {111, "140126"}, {176, credit}, {189, "0000000000150"},
                       {254, "0000000009850"}, {395, "000002"}});
    };
    // Cleared so that the exact lists below contain the calls of the CNAB 400 read alone.
    form->Chamadas.clear();
    ReadRaw("ex_importa_retorno_cobranca_sicoob",
            {Record({{1, "02"}, {95, "160126"}}), sicoob400("06", "150126"), Record({{1, "9"}})}, 1);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // The account is not pledged, so the line's 15/01 stands and not the header's 16/01. The
    // payment stays 98.5: the 1.50 of charges is kept apart and not added, unlike at Sicredi.
    ExpectRow(0, {{"SEU_NUMERO", "0000000756000000000007561"}, {"NOSSO_NUMERO", "12345678901"},
                  {"CODIGO_OCORRENCIA", "6"}, {"DATA_MOVIMENTO", "14/01/2026"}, {"DATA_CREDITO", "15/01/2026"},
                  {"VALOR_DESPESA", "1.5"}, {"VALOR_PAGO", "98.5"}, {"LINHA", "2"}, {"EXECUTA_MOV_BANCARIO", "1"}});
    EXPECT_EQ(CallsOf("LocalizaChaveConta"),
              QStringList{"LocalizaChaveConta(756, 12345, 0000000756000000000007561, 7561, 756, 0)"});
    // Here settlement does depend on the bank's registered instruction: 6 at bank 756 was set up
    // with 1, which becomes the flag in the row.
    EXPECT_EQ(CallsOf("BuscaInstrucaoBancoLiquida"), QStringList{"BuscaInstrucaoBancoLiquida(6, 756)"});
}

// The expense of a line is the bank's fee plus its other charges, and neither is ever a
// payment: CNAB 240 has the fee in segment T (199-213) and the charges in U (108-122); Sicoob's
// CNAB 400 has the fee at 182-188 and the charges at 189-201.
TEST_F(Cnab240RegionalReader, TheBanksFeeAndTheOtherChargesMakeTheExpense) {
    struct Case {
        const char* reader;
        int layout;
        QList<QByteArray> lines;
        const char* despesa;
        const char* pago;
    };
    // Starts from an ordinary T and overwrites fifteen bytes with the fee. The offset counts from
    // 0, so 198 is position 199; the fee must have exactly fifteen digits or the rest of the line
    // would shift.
    auto t = [](const QByteArray& fee) {
        QByteArray line = segmentT("06", 756, 7561);
        return line.replace(198, 15, fee);
    };
    auto u = [](const QByteArray& paid, const QByteArray& charges) { return segmentU(paid, "14012026", "15012026", charges); };
    auto sicoob400 = [](const QByteArray& occurrence, const QByteArray& fee, const QByteArray& charges,
                        const QByteArray& paid) {
        // The fee has seven digits and ends at 188, right against the charges at 189. A reader
        // with one wrong width would mix digits of the two amounts.
        return Record({{1, "1"}, {38, key(756, 10) + key(7561, 15)}, {109, occurrence}, {111, "140126"},
                       {182, fee}, {189, charges}, {254, paid}, {395, "000002"}});
    };
    // In the full cases 1.75 of fee plus 2.50 of charges gives 4.25 while the payment stays at
    // 100. In the others nothing is paid: the 1.75 must still appear as expense, and the payment
    // must be 0.
    const Case cases[] = {
        {"ex_importa_retorno_cobranca_cnab240", 0, {t("000000000000175"), u("000000000010000", "000000000000250")}, "4.25", "100"},
        {"ex_importa_retorno_cobranca_cnab240", 0, {t("000000000000175"), u("000000000000000", "000000000000000")}, "1.75", "0"},
        {"ex_importa_retorno_cobranca_sicoob", 0, {t("000000000000175"), u("000000000010000", "000000000000250")}, "4.25", "100"},
        {"ex_importa_retorno_cobranca_sicoob", 1, {sicoob400("06", "0000175", "0000000000250", "0000000010000")}, "4.25", "100"},
        {"ex_importa_retorno_cobranca_sicoob", 1, {sicoob400("02", "0000175", "0000000000000", "0000000000000")}, "1.75", "0"},
    };
    // The lines name account 756 and title 7561, so the generic reader is given the same bank;
    // Sicoob's uses its own code anyway.
    form->codigo_banco = 756;
    for (const Case& c : cases) {
        // The lines go in without header or trailer, which the readers must accept.
        ReadRaw(c.reader, c.lines, c.layout);
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1) << c.reader << " " << c.layout;
        EXPECT_EQ(At(0, "VALOR_DESPESA"), QLatin1String(c.despesa)) << c.reader << " " << c.layout;
        EXPECT_EQ(At(0, "VALOR_PAGO"), QLatin1String(c.pago)) << c.reader << " " << c.layout;
    }
}

// Items 2 and 3 end quietly with no row and no message, although the lines themselves would be
// readable with item 0.
TEST_F(Cnab240RegionalReader, Cnab240ReadersReadNothingOnTheOtherLayouts) {
    form->codigo_banco = 1;
    for (const char* reader : {"ex_importa_retorno_cobranca_cnab240", "ex_importa_retorno_cobranca_sicoob"})
        for (int layout : {2, 3}) {
            ReadRaw(reader, {fileHeader240(), segmentT("06", 1, 11), segmentU("000000000010000")}, layout);
            EXPECT_EQ(form->cdsRetorno.RecordCount(), 0) << reader << layout;
            EXPECT_TRUE(Messages().isEmpty()) << reader << layout;
        }
    // A file of headers and trailers only.
    ReadRaw("ex_importa_retorno_cobranca_cnab240", {fileHeader240(), batchHeader240("16012026"), trailers240()}, 0);
    // A file without titles is a valid empty result: no row, and no line reported as rejected.
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
}

// ---- Sicredi --------------------------------------------------------------------------

QByteArray sicrediLine(const QByteArray& occurrence, const QByteArray& reasons, const QByteArray& nosso = "123456780000000",
                       const QByteArray& expense = "0000000000150") {
    // The title key is ten digits at 117, the tariff at 176 is 1.50 and the amount at 254 is
    // 98.50. Reasons have ten characters from 319 on, directly before the credit date at 329,
    // which is written year first, unlike the movement date.
    return Record({{1, "1"}, {48, nosso}, {109, occurrence}, {111, "140126"}, {117, "0000007481"}, {176, expense},
                   {241, "0000000000000"}, {254, "0000000009850"}, {319, reasons}, {329, "20240131"}, {395, "000002"}});
}
// The account number stands in the last record, after all the titles, and still decides whether
// any of them are taken.
QByteArray sicrediTrailer(const QByteArray& account) { return Record({{1, "9"}, {6, account}}); }

TEST_F(Cnab240RegionalReader, SicrediReadsItsLayoutWithinTheFilesAccount) {
    form->RegistraChamadas = true;
    // The account chosen for the return. Its number, 12345, is the one in the trailer, so no
    // question is asked.
    form->SeqConta = 748;
    ReadRaw("ex_importa_retorno_cobranca_sicredi", {Record({{1, "0"}}), sicrediLine("06", ""), sicrediTrailer("12345")});
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // VALOR_PAGO is the line's 98.50 plus the 1.50 tariff, which makes 100, and the tariff is
    // shown again as the expense.
    ExpectRow(0, {{"SEU_NUMERO", "0000007481"}, {"NOSSO_NUMERO", "123456780000000"}, {"SEQUENCIAL_TITULO_RECEBER", "7481"},
                  {"SEQUENCIAL_CONTA_CORRENTE", "748"}, {"CODIGO_OCORRENCIA", "6"}, {"DATA_MOVIMENTO", "14/01/2026"},
                  {"VALOR_DESPESA", "1.5"}, {"VALOR_PAGO", "100"}, {"DATA_CREDITO", "31/01/2024"}, {"LINHA", "2"},
                  {"EXECUTA_MOV_BANCARIO", "1"}});
    // The last argument is the chosen account, so the title is sought within it. A single call
    // shows that the search by eight characters is not made once the title is found.
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo"), QStringList{"LocalizaSequencialTitulo(748, 7481, 123456780000000, 748)"});
    // The line itself carries no account number; the 12345 passed here is the one from the
    // trailer.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(748, 12345, 0, 7481, 0, 0)"});

    // Not found by the whole nosso número: again by its first 8 characters.
    form->Chamadas.clear();
    // Offset 116 is position 117: the title key is overwritten with zeros, so nosso número is all
    // that is left to search by. The full text matches no title, while its first eight characters,
    // 12345678, match title 7481.
    ReadRaw("ex_importa_retorno_cobranca_sicredi",
            {sicrediLine("06", "", "12345678999XXXX").replace(116, 10, "0000000000"), sicrediTrailer("12345")});
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo"),
              (QStringList{"LocalizaSequencialTitulo(748, 0, 12345678999XXXX, 748)",
                           "LocalizaSequencialTitulo(748, 0, 12345678, 748)"}));
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "7481");
    // Without tariff the amount paid is the line's; a credit date of zeros stays null.
    ReadRaw("ex_importa_retorno_cobranca_sicredi",
            {sicrediLine("06", "", "123456780000000", "0000000000000").replace(328, 8, "00000000"),
             sicrediTrailer("12345")});
    // With a tariff of zero the sum is 98.50 plus 0, so the amount stays as the line has it.
    EXPECT_EQ(At(0, "VALOR_PAGO"), "98.5");
    EXPECT_EQ(At(0, "DATA_CREDITO"), "");
}

// The file's account is compared with the one chosen for the return, and the user decides on a
// difference. The question has to name the file's account, so its text is compared in full.
TEST_F(Cnab240RegionalReader, SicrediAsksBeforeReadingAnotherAccountsFile) {
    const QString pergunta = QStringLiteral(".:: Confirmação ::. | Conta Corrente Selecionada na Tela diferente de Conta "
                                            "Corrente do Arquivo que esta: 54321! Deseja Continuar?");
    form->SeqConta = 748;
    // The answer must be queued before the read, because the question comes up while ReadRaw is
    // running.
    dialogs->QueueButton(mbNo);
    ReadRaw("ex_importa_retorno_cobranca_sicredi", {sicrediLine("06", ""), sicrediTrailer("54321")});
    EXPECT_EQ(Messages(), QStringList{pergunta});
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

    dialogs->QueueButton(mbYes);
    ReadRaw("ex_importa_retorno_cobranca_sicredi", {sicrediLine("06", ""), sicrediTrailer("54321")});
    // One entry and not two: ReadRaw drops the messages of the previous read before it starts.
    EXPECT_EQ(Messages(), QStringList{pergunta});
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 1);

    // No account chosen for the return: the file's account differs from it too.
    form->SeqConta = 0;
    // Account 12345 does exist at the bank, but with 0 as the chosen account there is nothing
    // equal to it, so the question comes and No keeps the rows out.
    dialogs->QueueButton(mbNo);
    ReadRaw("ex_importa_retorno_cobranca_sicredi", {sicrediLine("06", ""), sicrediTrailer("12345")});
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
}

// Reasons are read as pairs of characters, and the occurrence picks the table: the same 0103 gives
// two error texts under 02 and a tariff text under 28.
TEST_F(Cnab240RegionalReader, SicrediReasonsAndTariffs) {
    form->SeqConta = 748;
    // In 011103 the middle pair, 11, has no text and is skipped without leaving an empty entry
    // between commas. In "A D X6" the pairs are "A ", "D " and "X6", so blanks must not be removed
    // before splitting, or the pairs would shift. The trailing blank in the text of J5 is part of
    // the table and is compared too.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"02", "0103", "Código do banco inválido, Código da ocorrência inválido"},
        {"28", "0103", "Tarifa de protesto"},
        {"28", "0301", "Tarifa de protesto"},
        {"02", "011103", "Código do banco inválido, Código da ocorrência inválido"},
        {"02", "A D X6", "Aceito, Desprezado, Pago com cheque – bloqueado 24 horas"},
        {"02", "J5", "Data da emissão rasurada "},
        {"28", "F5B1", "Tarifa de entrada na rede Sicredi, Tarifa de baixa da carteira"},
    };
    for (const auto& [occurrence, codes, motivo] : cases) {
        ReadRaw("ex_importa_retorno_cobranca_sicredi", {sicrediLine(occurrence, codes), sicrediTrailer("12345")});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << occurrence << "/" << codes;
    }
    // Fixes the number of entries, so a code added, lost or written twice shows up here even when
    // no case above uses it.
    EXPECT_EQ(readers::SicrediReasonTable().Size(), 150 + 8);
}

// ---- Caixa ----------------------------------------------------------------------------

QByteArray caixaLine(const QByteArray& reason, const QByteArray& movement = "140126", const QByteArray& credit = "150126") {
    // The title key is at 117 and the reason has three characters at 80. The digits 1234567 at
    // 21-27 tell the two readers apart: one takes all seven, the other starts one position later.
    return Record({{1, "1"}, {21, "1234567"}, {57, "12345678"}, {80, reason}, {109, "06"}, {111, movement},
                   {117, "0000001041"}, {176, "0000000000250"}, {254, "0000000010000"}, {294, credit},
                   {395, "000002"}});
}
// Places a seven-digit account number at 31. The detail lines carry no account number, so this is
// where the readers get it.
QByteArray caixaHeader(const QByteArray& account) { return Record({{1, "02RETORNO01COBRANCA"}, {31, account}}); }

// When a file has several headers, the account of the last one holds for all titles, even those
// that come before it. Here the title lies between a header for account 1 and one for 12345.
TEST_F(Cnab240RegionalReader, CaixaReadsTheAccountOfItsLastHeader) {
    form->RegistraChamadas = true;
    ReadRaw("ex_importa_retorno_cobranca_caixav2",
            {caixaHeader("0000001"), caixaLine("001"), caixaHeader("0012345"), Record({{1, "9"}})});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    // The text for reason 001 is shown although the occurrence is 06 and the row settles; the
    // reason is not limited to refused entries.
    ExpectRow(0, {{"SEU_NUMERO", "0000001041"}, {"NOSSO_NUMERO", "12345678"}, {"SEQUENCIAL_TITULO_RECEBER", "1041"},
                  {"SEQUENCIAL_CONTA_CORRENTE", "104"}, {"DATA_MOVIMENTO", "14/01/2026"},
                  {"DATA_OPERACAO", "14/01/2026"}, {"DATA_CREDITO", "15/01/2026"}, {"VALOR_PAGO", "100"},
                  {"MOTIVO_REJEICAO", "Movimento sem Beneficiário Correspondente"}, {"EXECUTA_MOV_BANCARIO", "1"}});
    // A single lookup, with 12345 from the second header and not 1 from the first. The title key
    // 1041 comes from 117-126.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(104, 12345, 1234567, 1041, 0, 0)"});

    // Caixa: its company identification at 22-27, no operation date.
    form->Chamadas.clear();
    ReadRaw("ex_importa_retorno_cobranca_caixa", {caixaHeader("0012345"), caixaLine("001")});
    // Starting at 22 drops the leading 1 of 1234567, which leaves 234567.
    EXPECT_EQ(CallsOf("LocalizaChaveConta"), QStringList{"LocalizaChaveConta(104, 12345, 234567, 1041, 0, 0)"});
    EXPECT_EQ(At(0, "DATA_OPERACAO"), "");
}

// The two readers differ in the operation date: caixav2 repeats the movement date there and leaves
// it null when that is zeros, while caixa never fills it in these cases. Credit dates that are
// blank or zeros give null at both.
TEST_F(Cnab240RegionalReader, CaixaReasonCodeAndDates) {
    struct Case {
        const char* reader;
        QByteArray reason, movement, credit;
        const char* motivo;
        const char* dataMovimento;
        const char* dataOperacao;
        const char* dataCredito;
    };
    // A reason without a text, or of blanks only, gives an empty reason and leaves the rest of the
    // row as it was.
    const Case cases[] = {
        {"ex_importa_retorno_cobranca_caixa", "002", "140126", "", "Movimento sem Título Correspondente", "14/01/2026", "", ""},
        // Two characters after trimming: the code is "1", which has no text.
        {"ex_importa_retorno_cobranca_caixa", "01 ", "140126", "000000", "", "14/01/2026", "", ""},
        {"ex_importa_retorno_cobranca_caixav2", "084", "000000", "150126",
         "Protesto inválido para título sem Número do documento (seu número)", "", "", "15/01/2026"},
        {"ex_importa_retorno_cobranca_caixav2", "   ", "140126", "150126", "", "14/01/2026", "14/01/2026", "15/01/2026"},
    };
    for (const Case& c : cases) {
        ReadRaw(c.reader, {caixaHeader("0012345"), caixaLine(c.reason, c.movement, c.credit)});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        ExpectRow(0, {{"MOTIVO_REJEICAO", c.motivo}, {"DATA_MOVIMENTO", c.dataMovimento},
                      {"DATA_OPERACAO", c.dataOperacao}, {"DATA_CREDITO", c.dataCredito}});
    }
}

// What the Caixa writers send, the readers take back: the bank answers with the remittance's
// portfolio and number at 57-73 and its document number at 117-126 (a text here, so no key),
// and the title is found by the whole nosso número.
TEST_F(Cnab240RegionalReader, CaixaReadsBackTheNossoNumeroItsWriterSent) {
    struct Case {
        const char* writer;
        const char* reader;
        const char* numero;
        int registrada;
        qint64 titulo;
    };
    // The seventeen-digit numbers start with 1 for the registered case and 2 for the other. The
    // new titles have keys 1042 and 1043, different from the seeded 1041, so a hit on the wrong
    // title cannot go unnoticed.
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_caixa", "ex_importa_retorno_cobranca_caixa", "14000000000012345", 1, 1042},
        {"ex_gera_remessa_cobranca_caixav2", "ex_importa_retorno_cobranca_caixav2", "24000000000054321", 0, 1043},
    };
    for (const Case& c : cases) {
        TituloMemoria t;
        t.chave = c.titulo;
        t.numeroTitulo = QStringLiteral("NF1001-1");
        // The same number goes into the title here and into the remittance below, so the row can
        // find its title only if writer and reader agree on all seventeen digits.
        t.nossoNumero = QString::fromLatin1(c.numero);
        t.codigoBanco = 104;
        t.conta = 104;
        t.valorAberto = 100.00;
        t.dataVencimento = QDate(2026, 1, 10);
        form->AdicionaTitulo(t);

        RemessaFixture fixture;
        fixture.ForWriter(QString::fromLatin1(c.writer));
        fixture.Set(0, QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(c.numero));
        fixture.Set(0, QStringLiteral("COBRANCA_REGISTRADA"), c.registrada);
        // The directory and the remittance in it are removed at the end of each pass, so the file
        // must be read back within the loop.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("remessa.rem"));
        const auto remessaForm = fixture.Form(path, 1);
        // The result of FindWriter is used without a check, so the names in the table must be
        // registered writers.
        remessa::RunWriter(*remessa::FindWriter(QString::fromLatin1(c.writer)), *remessaForm);
        // Index 0 is the header of the remittance; index 1 is its first detail line.
        const QByteArray detalhe = RemittanceLines(path).at(1);

        // Offsets count from 0, positions from 1: mid(56, 17) is 57-73 and goes back to the same
        // place. The document number moves, from 111-120 in the remittance to 117-126 in the
        // return.
        ReadRaw(c.reader, {caixaHeader("0012345"),
                           Record({{1, "1"}, {21, detalhe.mid(20, 7)}, {57, detalhe.mid(56, 17)}, {80, "   "},
                                   {109, "06"}, {111, "140126"}, {117, detalhe.mid(110, 10)},
                                   {254, "0000000010000"}, {395, "000002"}})});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1) << c.writer;
        ExpectRow(0, {{"NOSSO_NUMERO", c.numero},
                      {"SEQUENCIAL_TITULO_RECEBER", QByteArray::number(c.titulo).constData()}});
    }
}

// ---- Santander and Banespa ------------------------------------------------------------

QByteArray santanderLine(const QByteArray& occurrence, const QByteArray& movement = "140126") {
    // Expense is split into 2.50 at 176 and 1.00 at 189, which together give the expected 3.5. The
    // 20 characters at 18-37 end directly before the control field at 38.
    return Record({{1, "1"}, {18, "00000012345678901234"}, {38, key(33, 10) + key(331, 15)}, {63, "12345678"},
                   {109, occurrence}, {111, movement}, {176, "0000000000250"}, {189, "0000000000100"},
                   {254, "0000000010000"}, {296, "150126"}, {395, "000002"}});
}

// Two readers over the same lines, so the differences come from the readers: how they settle,
// whether they fill the operation date and whether they pass on an account number.
TEST_F(Cnab240RegionalReader, SantanderAndBanespa) {
    form->RegistraChamadas = true;
    Read400("ex_importa_retorno_cobranca_santander", {santanderLine("06"), santanderLine("02", "000000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    // The 3.5 of expense is not taken off or added to the payment, which stays at 100.
    ExpectRow(0, {{"IDENTIFICACAO_EMPRESA", "00000012345678901234"}, {"CODIGO_EMPRESA_BANCO", ""},
                  {"SEU_NUMERO", "0000000033000000000000331"}, {"NOSSO_NUMERO", "12345678"},
                  {"SEQUENCIAL_TITULO_RECEBER", "331"}, {"SEQUENCIAL_CONTA_CORRENTE", "33"},
                  {"DATA_OPERACAO", "14/01/2026"}, {"VALOR_DESPESA", "3.5"}, {"VALOR_PAGO", "100"},
                  {"DATA_CREDITO", "15/01/2026"}, {"MOTIVO_REJEICAO", ""}, {"EXECUTA_MOV_BANCARIO", "1"}});
    // No movement date: the zero date as operation date.
    ExpectRow(1, {{"DATA_MOVIMENTO", ""}, {"DATA_OPERACAO", "30/12/1899"}, {"EXECUTA_MOV_BANCARIO", "0"}});
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(),
              "LocalizaChaveConta(33, 123456, 00000012345678901234, 331, 33, 0)");

    // Banespa: no account number, no operation date, a fixed settlement list.
    form->Chamadas.clear();
    // 07 and 15 are not registered in the setup and still settle, while 09 does not, so the list
    // must be the reader's own. The last line has no movement date, to check the operation date.
    Read400("ex_importa_retorno_cobranca_banespa",
            {santanderLine("07"), santanderLine("15"), santanderLine("09"), santanderLine("06", "000000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 4);
    for (int row : {0, 1})
        EXPECT_EQ(At(row, "EXECUTA_MOV_BANCARIO"), "1") << row;
    EXPECT_EQ(At(2, "EXECUTA_MOV_BANCARIO"), "0");
    // Null here, where Santander gives 30/12/1899 for the same zeros.
    EXPECT_EQ(At(3, "DATA_OPERACAO"), "");
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(33, 0, 00000012345678901234, 331, 33, 0)");
    // Holds for the Banespa read alone, because the calls were cleared before it.
    EXPECT_TRUE(CallsOf("BuscaInstrucaoBancoLiquida").isEmpty());
}

// A rejected entry shows why the bank refused it: Santander's and Banespa's three-digit codes
// at 137-145, the FEBRABAN codes of segment T at 214-223 (generic CNAB 240 and Sicoob), which
// segment U leaves in place. Each text is our reading, after its code.
TEST_F(Cnab240RegionalReader, RejectedEntriesShowTheBanksReasons) {
    // The text that follows a code missing from the table. The code itself is still shown, so
    // nobody has to go back to the file to see it.
    const QString semTexto = QStringLiteral(" - recusa sem texto nesta tabela (veja o código no manual do banco)");
    const struct {
        const char* reader;
        const char* occurrence;
        QByteArray codes;
        QString motivo;
    } santander[] = {
        {"santander", "03", "013057000 ", QStringLiteral("013 - Valor do título não numérico, 057 - CEP do pagador incorreto")},
        {"santander", "03", "000000092 ", QStringLiteral("092 - Nosso número já cadastrado")},
        {"santander", "03", "999       ", QStringLiteral("999") + semTexto},
        {"santander", "06", "013       ", QString()},
        {"banespa", "03", "101106    ", QStringLiteral("101 - Nome do pagador não informado, 106 - CNPJ/CPF não informado")},
    };
    for (const auto& c : santander) {
        QByteArray line = santanderLine(c.occurrence);
        // Offset 136 is position 137. The values are ten bytes long, three codes of three digits
        // and one blank, so the line keeps its length. A code of 000 is skipped wherever it
        // stands: 000000092 still yields 092.
        line.replace(136, 10, c.codes);
        Read400((std::string("ex_importa_retorno_cobranca_") + c.reader).c_str(), {line});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(c.motivo)) << c.reader << " " << c.codes.toStdString();
    }

    const struct {
        const char* reader;
        int bank;
        const char* movement;
        QByteArray codes;
        QString motivo;
    } cnab240[] = {
        {"cnab240", 1, "03", "0848000000", QStringLiteral("08 - Nosso número inválido, 48 - CEP inválido")},
        {"cnab240", 1, "26", "9A        ", QStringLiteral("9A") + semTexto},
        {"cnab240", 1, "30", "00000000  ", QString()},
        {"cnab240", 1, "02", "0000000000", QString()},
        {"cnab240", 1, "06", "0400000000", QString()},   // a liquidation's codes are no refusal
        {"sicoob", 756, "03", "16", QStringLiteral("16 - Data de vencimento inválida")},
    };
    for (const auto& c : cnab240) {
        form->codigo_banco = c.bank;
        // The title key is built from the bank, 11 for bank 1 and 7561 for Sicoob, so the T names
        // a title that exists there.
        QByteArray t = segmentT(c.movement, c.bank, c.bank * 10 + 1);
        // Replaces as many bytes as the codes have, starting at position 214, so the short "16"
        // leaves the other eight as they were. Codes are read in pairs: 0848000000 gives 08 and
        // 48, and pairs of zeros or blanks give nothing.
        t.replace(213, c.codes.size(), c.codes);
        // The U follows with a payment of zero, to show that joining it does not erase the reason
        // set from the T.
        ReadRaw((std::string("ex_importa_retorno_cobranca_") + c.reader).c_str(),
                {fileHeader240(), t, segmentU("000000000000000"), trailers240()}, 0);
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(c.motivo)) << c.reader << " " << c.codes.toStdString();
    }
}

// ---- Banestes, Industrial do Brasil and Paulista ------------------------------------------

QByteArray banestesLine(int bank, const QByteArray& occurrence, const QByteArray& reason = "",
                        const QByteArray& movement = "140126", const QByteArray& nosso = "12345678") {
    // Carries two candidates for the nosso número, digits at 127 and letters at 63, and two for
    // the credit date, the movement date at 111 and 16/01 at 386. The readers that share this line
    // choose differently among them.
    return Record({{1, "1"}, {18, "00000000000000012345"}, {38, key(bank, 10) + key(bank * 10 + 1, 15)},
                   {63, "ABCDEFGHIJ"}, {87, reason}, {109, occurrence}, {111, movement}, {127, nosso},
                   {176, "0000000000250"}, {254, "0000000010000"}, {386, "160126"}, {395, "000002"}});
}

TEST_F(Cnab240RegionalReader, BanestesAndIndustrialDoBrasil) {
    form->RegistraChamadas = true;
    // The second line has zeros as movement date, which Banestes also uses as credit date: the row
    // then shows a null movement and 30/12/1899 as credit. The 16/01 at 386 is not used.
    Read400("ex_importa_retorno_cobranca_banestes", {banestesLine(21, "06"), banestesLine(21, "02", "", "000000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    ExpectRow(0, {{"SEU_NUMERO", "0000000021000000000000211"}, {"NOSSO_NUMERO", "12345678"},
                  {"SEQUENCIAL_TITULO_RECEBER", "211"}, {"DATA_CREDITO", "14/01/2026"}, {"EXECUTA_MOV_BANCARIO", "1"},
                  {"IDENTIFICACAO_EMPRESA", ""}, {"CODIGO_EMPRESA_BANCO", ""}});
    ExpectRow(1, {{"DATA_MOVIMENTO", ""}, {"DATA_CREDITO", "30/12/1899"}});
    // The identification at 18-37 is passed to the account lookup, although the row's own
    // identification fields stay empty.
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(21, 0, 00000000000000012345, 211, 21, 0)");

    // Industrial do Brasil: a second nosso número when the first finds nothing; it stays.
    form->Chamadas.clear();
    QByteArray unknown = banestesLine(604, "06", "", "140126", "99999999");
    // Offset 37 is position 38. With title key 0 in the control field, the search depends on the
    // nosso número alone.
    unknown.replace(37, 25, key(604, 10) + key(0, 15));
    Read400("ex_importa_retorno_cobranca_industrial_brasil", {unknown});
    EXPECT_EQ(CallsOf("LocalizaSequencialTitulo"),
              (QStringList{"LocalizaSequencialTitulo(604, 0, 99999999, 0)", "LocalizaSequencialTitulo(604, 0, ABCDEFGHIJ, 0)"}));
    ExpectRow(0, {{"NOSSO_NUMERO", "ABCDEFGHIJ"}, {"SEQUENCIAL_TITULO_RECEBER", "0"}, {"DATA_CREDITO", "16/01/2026"}});
}

TEST_F(Cnab240RegionalReader, BanestesGroupReasons) {
    // Banestes gets its text from the occurrence, with no code in the line. Industrial do Brasil
    // needs both: code 05 has a text under 15, but none under 02 or 16.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"ex_importa_retorno_cobranca_banestes", "03", "", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {"ex_importa_retorno_cobranca_banestes", "15", "", ""},
        {"ex_importa_retorno_cobranca_banestes", "16", "", ""},
        {"ex_importa_retorno_cobranca_industrial_brasil", "15", "05", "Solicitação de baixa para título já baixado ou liquidado"},
        {"ex_importa_retorno_cobranca_industrial_brasil", "02", "05", ""},
        {"ex_importa_retorno_cobranca_industrial_brasil", "03", "42", "Título já existente em nossos registros. Nosso número não aceito "},
        {"ex_importa_retorno_cobranca_industrial_brasil", "03", "DJ", "Estado do sacador/avalista inválido ou n informado"},
        {"ex_importa_retorno_cobranca_industrial_brasil", "16", "99", "Ocorrência desconhecida na remessa"},
        {"ex_importa_retorno_cobranca_industrial_brasil", "16", "05", ""},
    };
    for (const auto& [reader, occurrence, reason, motivo] : cases) {
        Read400(reader, {banestesLine(604, occurrence, reason)});
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << reader << " " << occurrence << "/" << reason;
    }
}

QByteArray paulistaLine(const QByteArray& occurrence, const QByteArray& movement = "140126") {
    // The control field is shorter than the other banks': eight digits for the account and
    // thirteen for the title, 21 in all, at 38-58. The nosso número therefore starts at 59;
    // splitting it as ten and fifteen would take digits of that number into the key.
    return Record({{1, "1"}, {18, "12345678901234"}, {38, key(611, 8) + key(6111, 13)}, {59, "12345678901"},
                   {109, occurrence}, {111, movement}, {176, "0000000000250"}, {254, "0000000010000"},
                   {296, "150126"}, {395, "000002"}});
}

// The expected row shows the 8 and 13 split at work: 00000611 and 0000000006111 become account 611
// and title 6111.
TEST_F(Cnab240RegionalReader, PaulistaReadsItsRemittancesControlField) {
    form->RegistraChamadas = true;
    Read400("ex_importa_retorno_cobranca_paulista", {paulistaLine("06"), paulistaLine("02", "000000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 2);
    ExpectRow(0, {{"SEU_NUMERO", "000006110000000006111"}, {"NOSSO_NUMERO", "12345678901"},
                  {"SEQUENCIAL_TITULO_RECEBER", "6111"}, {"SEQUENCIAL_CONTA_CORRENTE", "611"},
                  {"DATA_OPERACAO", "14/01/2026"}, {"DATA_CREDITO", "15/01/2026"}, {"EXECUTA_MOV_BANCARIO", "1"}});
    // Without a movement date the operation date becomes the zero date, while the credit date is
    // read from its own field and stays 15/01.
    ExpectRow(1, {{"DATA_OPERACAO", "30/12/1899"}, {"DATA_CREDITO", "15/01/2026"}});
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(611, 0, 12345678901234, 6111, 611, 0)");

    // The reason depends on the occurrence alone. 03 and 53 share a text, and occurrences without
    // one give an empty reason.
    const std::pair<const char*, const char*> reasons[] = {
        {"03", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {"53", "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
        {"90", "Abatimento Maior que Valor do Título"},
        {"04", ""}, {"31", ""}, {"81", ""}, {"84", ""},
    };
    for (const auto& [occurrence, motivo] : reasons) {
        Read400("ex_importa_retorno_cobranca_paulista", {paulistaLine(occurrence)});
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << occurrence;
    }
}

// ---- BIC, Banco do Nordeste and Trend Bank --------------------------------------------

QByteArray bicLine(const char* type, const QByteArray& occurrence, qint64 account = 320, const QByteArray& reason = "") {
    // The record type is a parameter, since this reader accepts several. The account is one too,
    // so that a line can name the pledged 32099 with the same title 3201.
    return Record({{1, type}, {18, "0000012345"}, {38, key(account, 10) + key(3201, 15)}, {109, occurrence},
                   {111, "140126"}, {127, "12345678"}, {135, reason}, {176, "0000000000250"}, {189, "0000000000100"},
                   {254, "0000000010000"}, {293, "150126"}, {395, "000002"}});
}

// Types 1, 7 and 8 give rows; the line of type 2 is passed over even though its other fields are
// complete, so four lines make three rows.
TEST_F(Cnab240RegionalReader, BicReadsItsThreeRecordTypes) {
    form->RegistraChamadas = true;
    Read400("ex_importa_retorno_cobranca_bic",
            {bicLine("1", "06"), bicLine("7", "07", 320, "15"), bicLine("8", "09", 32099, "77"), bicLine("2", "06")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    ExpectRow(0, {{"CODIGO_EMPRESA_BANCO", "12345"}, {"NOSSO_NUMERO", "12345678"}, {"SEQUENCIAL_TITULO_RECEBER", "3201"},
                  {"VALOR_DESPESA", "3.5"}, {"DATA_CREDITO", "15/01/2026"}, {"MOTIVO_REJEICAO", ""},
                  {"EXECUTA_MOV_BANCARIO", "1"}});
    // Code 15 has a text under occurrence 07, whereas code 77 under 09 in the next row leaves the
    // reason empty.
    ExpectRow(1, {{"MOTIVO_REJEICAO", "Título duplicado"}, {"EXECUTA_MOV_BANCARIO", "1"}});
    // A pledged account is credited on the movement date; occurrence 09 does not settle.
    ExpectRow(2, {{"SEQUENCIAL_CONTA_CORRENTE", "32099"}, {"DATA_CREDITO", "14/01/2026"}, {"MOTIVO_REJEICAO", ""},
                  {"EXECUTA_MOV_BANCARIO", "0"}});
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(320, 0, 0000012345, 3201, 320, 0)");
    // Occurrence 07 settles above without being registered in the setup, in keeping with this
    // lookup never being made.
    EXPECT_TRUE(CallsOf("BuscaInstrucaoBancoLiquida").isEmpty());
}

QByteArray nordesteLine(const QByteArray& flags) {
    // The flag field starts at 280, one character per reason. The account number 0012345 at 24
    // reaches the lookup as 12345.
    return Record({{1, "1"}, {24, "0012345"}, {38, key(4, 10) + key(41, 15)}, {63, "12345678"}, {109, "03"},
                   {111, "140126"}, {176, "0000000000250"}, {189, "0000000000100"}, {254, "0000000010000"},
                   {280, flags}, {395, "000002"}});
}

// Each 1 in the field stands for one reason, found by its place in the field, and the texts are
// joined with commas. Zeros and blanks mean the reason does not apply.
TEST_F(Cnab240RegionalReader, BancoNordesteFlagsBecomeReasons) {
    QByteArray flags(77, '0');
    QByteArray two = flags, stateFlags = flags, blanks = flags;
    // Indexes count from 0 and reasons from 1, so index 1 gives reason 02 and index 33 gives
    // reason 34.
    two[1] = '1';
    two[33] = '1';
    // Flags 32 and 33 have texts without a number in front, so the number cannot be added to all
    // texts alike.
    stateFlags[31] = '1';
    stateFlags[32] = '1';
    blanks.replace(0, 3, "  1");
    const std::pair<QByteArray, const char*> cases[] = {
        {two, "02 - Não permite desconto/abatimento, 34 - Falta CPF/CGC do sacado"},
        {stateFlags, "Falta estado, Estado inválido"},
        {blanks, "Falta valor do IOC"},
        {QByteArray(77, ' '), ""},
    };
    form->RegistraChamadas = true;
    for (const auto& [field, motivo] : cases) {
        Read400("ex_importa_retorno_cobranca_banconordeste", {nordesteLine(field)});
        ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
        EXPECT_EQ(Utf8(At(0, "MOTIVO_REJEICAO")), Utf8(QString::fromUtf8(motivo))) << field.constData();
    }
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(4, 12345, 0000000004000000000000041, 41, 4, 0)");
    // The credit date is read inside the flag field.
    Read400("ex_importa_retorno_cobranca_banconordeste", {nordesteLine(QByteArray(16, '0') + "150126")});
    EXPECT_EQ(At(0, "DATA_CREDITO"), "15/01/2026");
    EXPECT_EQ(readers::ZerosEsquerda(QStringLiteral("7"), 2), "07");
    // A text already longer than the width comes back whole; the function pads but does not cut.
    EXPECT_EQ(readers::ZerosEsquerda(QStringLiteral("123"), 2), "123");
}

QByteArray trendLine(const QByteArray& occurrence, qint64 title, const QByteArray& reason = "") {
    // The control field starts at 31 here, not at 38, with account 5 and the title key. The amount
    // is at 253, one position earlier than in the other layouts.
    return Record({{1, "1"}, {31, key(5, 10) + key(title, 15)}, {63, "NN12345678"}, {109, occurrence},
                   {111, "140126"}, {253, "0000000010000"}, {279, "150126"}, {302, reason}, {395, "000002"}});
}

TEST_F(Cnab240RegionalReader, TrendBankTakesTheTitleKeyFromTheLineOnlyForItsCompanysTitles) {
    form->RegistraChamadas = true;
    // Keys 1001 and 1002 are not added by this class's setup, nor is account 5. 999999 is the key
    // that belongs to no title of the company.
    Read400("ex_importa_retorno_cobranca_trend_bank",
            {trendLine("06", 1001), trendLine("27", 999999, "0000"), trendLine("02", 1002, "0000")});
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    ExpectRow(0, {{"SEQUENCIAL_TITULO_RECEBER", "1001"}, {"SEU_NUMERO", "0000000005000000000001001"},
                  {"NOSSO_NUMERO", "NN12345678"}, {"SEQUENCIAL_CONTA_CORRENTE", "5"}, {"VALOR_DESPESA", "0"},
                  {"VALOR_PAGO", "100"}, {"DATA_CREDITO", "15/01/2026"}, {"CODIGO_EMPRESA_BANCO", ""},
                  {"EXECUTA_MOV_BANCARIO", "1"}});
    // A key that names no title of the company is not taken, and the line says why.
    ExpectRow(1, {{"SEQUENCIAL_TITULO_RECEBER", "0"}, {"MOTIVO_REJEICAO", "Instrução Aprovada"}});
    EXPECT_TRUE(At(1, "OBS_IMPORTACAO").contains("999999"));
    ExpectRow(2, {{"MOTIVO_REJEICAO", ""}, {"EXECUTA_MOV_BANCARIO", "0"}});
    // The title comes from the key in the line alone. There is no second attempt by nosso número,
    // which is why the unknown key ends as 0.
    EXPECT_TRUE(CallsOf("LocalizaSequencialTitulo").isEmpty());
    // Bank, account number and company code are all passed as 0, so the account is found by its
    // key 5 from the control field.
    EXPECT_EQ(CallsOf("LocalizaChaveConta").first(), "LocalizaChaveConta(0, 0, 0, 1001, 5, 0)");
}

// ---- Refusals -------------------------------------------------------------------------

TEST_F(Cnab240RegionalReader, RefusalsInEachReadersOwnWords) {
    const QString verifique = QStringLiteral("\nVerifique os prefixos e extensões de retorno, cadastrados no Banco.");
    struct Wording {
        const char* reader;
        const char* fileName;   // after "Nome do arquivo fora do padrão para "
        const char* layout;     // the whole layout message; empty: none
    };
    const Wording cases[] = {
        {"ex_importa_retorno_cobranca_cnab240", "o Banco 104.", ""},
        {"ex_importa_retorno_cobranca_sicoob", "o Banco do Sicoob.", ""},
        {"ex_importa_retorno_cobranca_sicredi", "o Banco Sicredi.", "Layout \"CNAB240\" não disponível para o Sicredi."},
        {"ex_importa_retorno_cobranca_caixa", "o Banco Caixa.", "Layout \"CNAB240\" não disponível para o banco Caixa."},
        {"ex_importa_retorno_cobranca_caixav2", "o Banco Caixa.", "Layout \"CNAB240\" não disponível para o banco Caixa."},
        {"ex_importa_retorno_cobranca_santander", "o Banco Santander.",
         "Layout \"CNAB240\" não disponível para o Santander."},
        {"ex_importa_retorno_cobranca_banespa", "o Banco Santander Banespa.",
         "Layout \"CNAB240\" não disponível para o Santander Banespa."},
        {"ex_importa_retorno_cobranca_banestes", "o Banco Banestes.",
         "Layout \"CNAB240\" não disponível para o Banco Banestes."},
        {"ex_importa_retorno_cobranca_industrial_brasil", "o Banco Industrial do Brasil.",
         "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil."},
        {"ex_importa_retorno_cobranca_paulista", "o Banco Paulista.",
         "Layout \"CNAB240\" não disponível para o Banco Paulista."},
        {"ex_importa_retorno_cobranca_bic", "o Banco BIC.", "Layout \"CNAB240\" não disponível para o Bic."},
        {"ex_importa_retorno_cobranca_banconordeste", "o Banco Nordeste.",
         "Layout \"CNAB240\" não disponível para o Banco Nordeste"},
        {"ex_importa_retorno_cobranca_trend_bank", "a Factoring TrendBank.",
         "Layout \"CNAB240\" não disponível para a Factoring TrendBank."},
    };
    // The generic reader puts this code into its message, hence "o Banco 104." in the first case;
    // the others name their bank in fixed words.
    form->codigo_banco = 104;
    form->SeqConta = 748;
    // A plain detail line of type 1 with occurrence 06, so that there is something to read if a
    // reader does not stop.
    const QByteArray line = Record({{1, "1"}, {109, "06"}});
    for (const Wording& c : cases) {
        // Refuses every name, whatever the bank. It must be taken away again before the layout
        // checks, or they would end in this refusal too.
        form->NomeAceito = [](double, const QString&) { return false; };
        // The reader leaves by throwing Abort after it has shown its message, so code that follows
        // the read in a caller does not run.
        EXPECT_THROW(Read400(c.reader, {line}), Abort) << c.reader;
        EXPECT_EQ(Messages(), QStringList{".:: Advertência ::. | Nome do arquivo fora do padrão para " +
                                          QString::fromUtf8(c.fileName) + verifique})
            << c.reader;
        EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);

        // Item 0 is CNAB 240 for the two CNAB 240 readers, a warning for the others.
        form->NomeAceito = {};
        // An empty text marks the two readers that do read item 0; they are left out of this
        // check.
        if (*c.layout) {
            Read400(c.reader, {line}, 0);
            EXPECT_EQ(Messages(), QStringList{".:: Advertência ::. | " + QString::fromUtf8(c.layout)}) << c.reader;
            EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
        }
        for (int layout : {2, 3}) {
            Read400(c.reader, {line}, layout);
            EXPECT_TRUE(Messages().isEmpty()) << c.reader;
            EXPECT_EQ(form->cdsRetorno.RecordCount(), 0) << c.reader;
        }
    }
}

} // namespace
