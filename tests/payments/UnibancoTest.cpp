// Unibanco's payment file beyond its golden file: the net value of an item, the control
// number's operands and slice, the fields that vary with the item, the bank's exact
// messages, and bad input that must leave no file and no payment marked.
#include "PaymentFixture.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QDir>

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

using S = QString;
// The export key handed to `PaymentFixture::Run`. It is a Latin-1 literal, so the tests wrap it in
// `QLatin1String` at each call.
const char* const kUnibanco = "ex_gera_pagamento_eletronico_unibanco";

// Positions are 1-based and inclusive, as in a bank layout: `at(line, 55, 67)` becomes `mid(54,
// 13)`. On a line that is too short, `mid` returns less text or none, so a truncated record shows
// up as a failed comparison, not as an out-of-range access.
QString at(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// Each test that builds a fixture calls this before `AddItem` or `Run`, so items are added with
// bank 409 and the CNAB 320 layout already chosen.
void atUnibanco(PaymentFixture& f) {
    f.ForBank(409, S("UNIBANCO"), S("CNAB 320"));
    f.parametro[S("DIGITO_CONTA")] = S("7");
}

// A DOC credit at Unibanco that passes every check.
Cells credit(const Cells& changes = {}) {
    // These defaults suit modality 02. A case that switches modality still inherits bank 409,
    // clearing code 5 and purpose 1 unless it overrides them, and several expected values below
    // depend on that, such as the multiplier 5 in the control number.
    Cells c{{S("MODALIDADE_PAGAMENTO"), S("02")},
            {S("DESCRICAO_MODALIDADE"), S("Crédito em Conta Corrente do Unibanco")},
            {S("CODIGO_BANCO_FORNECEDOR"), S("409")},
            {S("CODIGO_COMPENSACAO"), S("5")},
            {S("FINALIDADE_DOC"), S("1")}};
    // Assigning through `c[k]` lets a change replace a default as well as add a cell. An empty
    // string is a change too, which is how a case takes away the modality or the favoured bank.
    for (const auto& [k, v] : changes)
        c[k] = v;
    return c;
}

// Runs the export and reads back the lines of the file it wrote. The helper returns a value, so it
// can't use a fatal ASSERT. On failure it records the boxes and messages and returns an empty
// list, and callers must check the line count before indexing.
QStringList run(PaymentFixture& f) {
    const auto result = f.Run(QLatin1String(kUnibanco));
    EXPECT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString()
                                        << f.store.Messages().join(QLatin1Char('|')).toStdString();
    return result && result->sent ? ReadBankFile(result->path) : QStringList();
}

// Two traces are checked: the folder and the payment's status. `QDir::Hidden` is included so that
// a leftover hidden file counts as written, and payment 60002 must still be in status "A", not
// marked as sent.
void expectNothingWritten(PaymentFixture& f) {
    EXPECT_TRUE(QDir(f.Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, S("A"));
}

// Amounts are thirteen digits in cents, and the plain item is 1000.00. Three days late gives
// 1000.00 - 20.00 - 3 x 1.00 = 977.00. With an expense the result is 1000.00 - 5.00 - 20.00 =
// 975.00, so the daily interest no longer counts. A rebate gives 1000.00 + 10.00 = 1010.00.
TEST(Unibanco, NetValueOfAnItem) {
    struct Case {
        const char* what;
        Cells changes;
        const char* net;  // positions 55-67
    };
    const std::vector<Case> cases{
        {"plain", {}, "0000000100000"},
        {"three days late with a fine and interest", {{S("DIAS_ATRASO"), 3.0}, {S("MULTA"), 20.0}, {S("MORA_DIARIA"), 1.0}},
         "0000000097700"},
        {"late with an expense: the fine goes with it",
         {{S("DIAS_ATRASO"), 3.0}, {S("DESPESAS"), 5.0}, {S("MULTA"), 20.0}, {S("MORA_DIARIA"), 1.0}}, "0000000097500"},
        {"a rebate is added back", {{S("ABATIMENTO"), 10.0}}, "0000000101000"},
        {"a transfer keeps its gross value",
         {{S("TIPO"), S("T")}, {S("DIAS_ATRASO"), 3.0}, {S("MULTA"), 20.0}, {S("ABATIMENTO"), 10.0}}, "0000000100000"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps items from piling up: the three lines expected are the
        // header, one detail and the trailer.
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit(c.changes));
        const QStringList lines = run(f);
        ASSERT_EQ(lines.size(), 3) << c.what;
        EXPECT_EQ(at(lines[1], 55, 67), S(c.net)) << c.what;
        // With a single detail, the trailer's sum must equal that item's net value, so this
        // catches a trailer that adds up gross values instead.
        EXPECT_EQ(at(lines[2], 8, 20), S(c.net)) << c.what;  // the trailer's sum
    }
}

// The store computes the control number as the database function does (DatabaseTest runs
// the same table on the function itself).
TEST(Unibanco, ControlNumberKeepsTheFirstEighteenDigits) {
    struct Case {
        const char* dados;
        const char* valor;
        const char* tipo;
        const char* expected;
    };
    // The expected values follow (dados + valor) x tipo, padded with zeros to 18 digits. First
    // row: (40901230000000000 + 15000) x 5 = 204506150000075000. Second row: the product is
    // 8888888889889999974, 19 digits, so its last digit is dropped and not its first. A tipo of 0
    // makes the whole number zero.
    const Case cases[] = {
        {"040901230000000000", "0000000015000", "5", "204506150000075000"},
        {"987654321098765430", "0000000123456", "9", "888888888988999997"},  // 19 digits
        {"000000000000000000", "0000000015000", "5", "000000000000075000"},
        {"040901230000000000", "0000000015000", "0", "000000000000000000"},
    };
    MemoryStore store;
    for (const Case& c : cases)
        EXPECT_EQ(store.ControlePagamentoUnibanco(S(c.dados), S(c.valor), S(c.tipo)), S(c.expected)) << c.dados;
}

// Checks which item fields feed the calculation, through the finished file. Bank 409 and agency
// 123 become 0409 and 0123 followed by ten zeros, then the 150.00 is added as 15000 and the sum is
// multiplied by the clearing digit. Clearing code "700" gives 15000 x 7 = 105000; using the whole
// code would give 10500000.
TEST(Unibanco, ControlNumberOperandsPerModality) {
    struct Case {
        Cells changes;
        const char* control;  // positions 263-280
    };
    const std::vector<Case> cases{
        // Bank 409, agency 123, an order of 150.00 by DOC.
        {{{S("MODALIDADE_PAGAMENTO"), S("04")}, {S("CODIGO_AGENCIA_FORNECEDOR"), S("123")}, {S("VALOR_BRUTO"), 150.0}},
         "204506150000075000"},
        // A GPS: 18 zeros as the favoured party; the DARF Simples the same.
        {{{S("MODALIDADE_PAGAMENTO"), S("07")}, {S("VALOR_BRUTO"), 150.0}}, "000000000000075000"},
        {{{S("MODALIDADE_PAGAMENTO"), S("05")}, {S("VALOR_BRUTO"), 150.0}, {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 1000.0}},
         "000000000000075000"},
        // The clearing operand is the code's first character only.
        {{{S("MODALIDADE_PAGAMENTO"), S("07")}, {S("VALOR_BRUTO"), 150.0}, {S("CODIGO_COMPENSACAO"), S("700")}},
         "000000000000105000"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit(c.changes));
        const QStringList lines = run(f);
        ASSERT_EQ(lines.size(), 3);
        // On a mismatch the first 60 positions of the detail are printed, enough to tell which
        // case failed, since these cases carry no label.
        EXPECT_EQ(at(lines[1], 263, 280), S(c.control)) << at(lines[1], 1, 60).toStdString();
    }
}

// Two items but one query: the modality 30 bill gets no control number, and its positions 263 to
// 280 must be blank, not zeros.
TEST(Unibanco, OneControlQueryPerDetailButTheBanksOwnBill) {
    PaymentFixture f;
    atUnibanco(f);
    f.AddItem(credit());
    // The free field must not begin with 5 here: the checks test below shows such a bill refused
    // under modality 30.
    f.AddItem(credit({{S("MODALIDADE_PAGAMENTO"), S("30")},
                      {S("NOSSO_NUMERO"), S("12345678901")},
                      {S("CAMPO_LIVRE"), S("1091234567890123456789012")},
                      {S("VALOR_DOCUMENTO"), 1000.0}}));
    const QStringList lines = run(f);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(f.store.controles, 1);
    EXPECT_EQ(at(lines[2], 1, 1), S("1"));
    EXPECT_EQ(at(lines[2], 263, 280), S(18, u' '));
    // Header and trailer around the details, sequences 1 to the number of items + 2.
    EXPECT_EQ(at(lines[0], 315, 320), S("000001"));
    EXPECT_EQ(at(lines[1], 315, 320), S("000002"));
    EXPECT_EQ(at(lines[2], 315, 320), S("000003"));
    // The trailer carries two different counts: the 000002 after the record kind matches the two
    // details, while positions 21 to 26 match all four lines, header and trailer included.
    EXPECT_EQ(at(lines[3], 1, 7), S("9000002"));
    EXPECT_EQ(at(lines[3], 21, 26), S("000004"));
    EXPECT_EQ(at(lines[3], 315, 320), S("000004"));
}

// The account is padded to ten digits and the check digit goes to position 314. When the digit
// field has two characters, the first joins the account and the second goes to 314: 98765 with
// "12" becomes 0000987651 and "2". With no digit, 314 stays blank.
TEST(Unibanco, FavouredAccountRulesOfACredit) {
    struct Case {
        const char* digit;
        const char* account;  // positions 41-50 of detail 01
        const char* last;     // position 314
    };
    const Case cases[] = {{"1", "0000098765", "1"}, {"12", "0000987651", "2"}, {"", "0000098765", " "}};
    for (const Case& c : cases) {
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit({{S("MODALIDADE_PAGAMENTO"), S("01")},
                          {S("CODIGO_BANCO_FORNECEDOR"), S("341")},
                          {S("DIGITO_CONTA_CORRENTE"), S(c.digit)}}));
        const QStringList lines = run(f);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(at(lines[1], 41, 50), S(c.account)) << c.digit;
        EXPECT_EQ(at(lines[1], 314, 314), S(c.last)) << c.digit;
    }
}

TEST(Unibanco, FieldsThatFollowTheItem) {
    // `first` and `last` bound the slice, so `expected` must be exactly `last - first + 1`
    // characters long, padding included; a value of the wrong width fails even if its digits are
    // right.
    struct Case {
        const char* what;
        Cells changes;
        int first, last;
        const char* expected;
    };
    // Some widths are worth tracing. The bank name is "AGENCIA " plus twelve characters, cut or
    // blank-filled. The percentage is 450.00 / 10000.00 = 4.50, written 00450 after the
    // thirteen-digit revenue. The bill of bank 341 joins 341, 9, digit 7, factor 9999, the value
    // as 0000123456 and a 25-character free field, 44 in all.
    const std::vector<Case> cases{
        {"credit purpose 3", {{S("FINALIDADE_DOC"), S("3")}}, 307, 311, "00617"},
        {"credit purpose 9", {{S("FINALIDADE_DOC"), S("9")}}, 307, 311, "     "},
        {"order at Unibanco", {{S("MODALIDADE_PAGAMENTO"), S("03")}, {S("NUMERO_TITULO_BANCO"), S("OC 45")}}, 237, 241,
         "77445"},
        {"order number as digits", {{S("MODALIDADE_PAGAMENTO"), S("03")}, {S("NUMERO_TITULO_BANCO"), S("OC 45")}}, 220,
         234, "000000000000045"},
        {"order purpose written 0", {{S("MODALIDADE_PAGAMENTO"), S("03")}, {S("NUMERO_TITULO_BANCO"), S("45")}}, 54, 54,
         "0"},
        {"favoured bank name", {{S("MODALIDADE_PAGAMENTO"), S("01")}, {S("NOME_BANCO_FORNECEDOR"), S("BANCO DO BRASIL S.A.")}},
         197, 216, "AGENCIA BANCO DO BRA"},
        {"short bank name", {{S("MODALIDADE_PAGAMENTO"), S("01")}, {S("NOME_BANCO_FORNECEDOR"), S("ABCD")}}, 197, 216,
         "AGENCIA ABCD        "},
        {"CEP", {{S("MODALIDADE_PAGAMENTO"), S("04")}, {S("CEP_FORNECEDOR"), S("01310-100")}}, 30, 32, "100"},
        {"DARF contributor 1", {{S("MODALIDADE_PAGAMENTO"), S("06")}, {S("TIPO_CONTRIBUINTE"), S("1")}}, 68, 68, "2"},
        {"DARF contributor 2", {{S("MODALIDADE_PAGAMENTO"), S("06")}, {S("TIPO_CONTRIBUINTE"), S("2")}}, 68, 68, "1"},
        {"DARF contributor empty", {{S("MODALIDADE_PAGAMENTO"), S("06")}, {S("TIPO_CONTRIBUINTE"), S("")}}, 68, 68, "0"},
        {"taxpayer of more than 14 digits",
         {{S("MODALIDADE_PAGAMENTO"), S("07")}, {S("ID_CONTRIBUINTE"), S("47.381.629/0001-9212")}}, 69, 82,
         "47381629000192"},
        {"DARF Simples percentage",
         {{S("MODALIDADE_PAGAMENTO"), S("05")}, {S("VALOR_BRUTO"), 450.0}, {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 10000.0}},
         33, 50, "000000100000000450"},
        {"GPS gross, deductions, additions",
         {{S("MODALIDADE_PAGAMENTO"), S("07")}, {S("ABATIMENTO"), 10.0}, {S("DESPESAS"), 5.0}}, 135, 173,
         "0000000100000" "0000000001000" "0000000000500"},
        {"bill of bank 341",
         {{S("MODALIDADE_PAGAMENTO"), S("31")},
          {S("CODIGO_BANCO_FORNECEDOR"), S("341")},
          {S("DIGITO_CODIGO_BARRA"), S("7")},
          {S("FATOR_VENCIMENTO"), S("9999")},
          {S("VALOR_DOCUMENTO"), 1234.56},
          {S("CAMPO_LIVRE"), S("ABC")},
          {S("NOSSO_NUMERO"), S("1")}},
         125, 168, "341979999000012345" "6ABC                      "},
        {"free field blank-filled",
         {{S("MODALIDADE_PAGAMENTO"), S("31")}, {S("DIGITO_CODIGO_BARRA"), S("7")}, {S("FATOR_VENCIMENTO"), S("1000")},
          {S("VALOR_DOCUMENTO"), 1.0}, {S("CAMPO_LIVRE"), S("1")}, {S("NOSSO_NUMERO"), S("1")}},
         33, 36, "0409"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit(c.changes));
        const QStringList lines = run(f);
        ASSERT_EQ(lines.size(), 3) << c.what;
        EXPECT_EQ(at(lines[1], c.first, c.last), S(c.expected)) << c.what;
    }
}

// Each case breaks a passing credit and compares the complete message list, so an extra message, a
// missing one or a changed order fails too. The modality 31 case expects six messages from one
// item: checking goes on after the first problem.
TEST(Unibanco, TheBanksOwnChecksAndTheirMessages) {
    const S credito = S("Crédito em Conta Corrente do Unibanco");
    struct Case {
        Cells changes;
        QStringList messages;
    };
    // Punctuation and blanks don't count as a number: " . " as the order number and "." as Nosso
    // Número are both reported as not filled in. Clearing code "6" breaks only the DOC/TED rule,
    // while "D" breaks that and the numeric rule, hence its two messages.
    const std::vector<Case> cases{
        {{{S("CODIGO_BANCO_FORNECEDOR"), S("237")}},
         {S("Para esta modalidade ") + credito + S(" o banco do favorecido deve ser 409-Unibanco!")}},
        {{{S("CODIGO_COMPENSACAO"), S("6")}},
         {S("Para esta modalidade ") + credito +
          S(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("03")}, {S("NUMERO_TITULO_BANCO"), S(" . ")}},
         {S("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("30")}, {S("NOSSO_NUMERO"), S("1")}, {S("CAMPO_LIVRE"), S("")}},
         {S("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("30")}, {S("NOSSO_NUMERO"), S("1")}, {S("CAMPO_LIVRE"), S("5091234567890123456789012")}},
         {S("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("31")}, {S("NOSSO_NUMERO"), S(".")}, {S("CODIGO_BANCO_FORNECEDOR"), S("")}},
         {S("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"),
          S("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!"),
          S("É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!"),
          S("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!"),
          S("É necessário informar o \"Campo Livre\" na modalidade de pagamento!"),
          S("É necessário informar o \"Valor Documento\" na modalidade de pagamento!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("")}}, {S("Modalidade de pagamento inválida ou não preenchida!")}},
        // Beyond the bank's own checks: what the file could not carry.
        {{{S("MODALIDADE_PAGAMENTO"), S("45")}}, {S("Modalidade de pagamento inválida ou não preenchida!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("05")}, {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 0.0}},
         {S("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 05!")}},
        {{{S("MODALIDADE_PAGAMENTO"), S("04")}, {S("CODIGO_AGENCIA_FORNECEDOR"), S("12-A")}},
         {S("O número de controle exige somente números nos dados do favorecido (banco, agência e conta): "
            "\"040912-A0000000000\"!")}},
        {{{S("CODIGO_COMPENSACAO"), S("D")}},
         {S("Para esta modalidade ") + credito +
              S(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"),
          S("O número de controle exige uma câmara de compensação numérica: \"D\"!")}},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit(c.changes));
        // A refused payment returns no result at all, unlike an empty payment, which returns a
        // result whose `sent` is false.
        EXPECT_FALSE(f.Run(QLatin1String(kUnibanco)));
        EXPECT_EQ(f.store.Messages(), c.messages) << c.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.Shown(), QStringList{S("Envio do arquivo cancelado !")});
        expectNothingWritten(f);
    }
}

// A transfer undergoes only the empty-modality check.
TEST(Unibanco, ATransferIsNotHeldToTheTitleChecks) {
    PaymentFixture f;
    atUnibanco(f);
    // Favoured bank 237 is the value that gets a title refused in the first case of the checks
    // test, so passing here shows that the type "T" lifts that check.
    f.AddItem(credit({{S("TIPO"), S("T")}, {S("SEQUENCIAL_TITULO_PAGAR"), 0.0}, {S("CODIGO_BANCO_FORNECEDOR"), S("237")}}));
    EXPECT_EQ(run(f).size(), 3);
    EXPECT_TRUE(f.store.Messages().isEmpty());
}

TEST(Unibanco, AnEmptyPaymentWritesNothing) {
    PaymentFixture f;
    atUnibanco(f);
    const auto result = f.Run(QLatin1String(kUnibanco));
    // Must be fatal, because the next line dereferences the result. No box is shown and no control
    // number is asked for, so an empty payment ends quietly instead of as a cancelled one.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->sent);
    EXPECT_TRUE(f.Shown().isEmpty());
    EXPECT_EQ(f.store.controles, 0);
    expectNothingWritten(f);
}

// A free field of more than 25 characters, a percentage of more than five digits: the
// engine's error names the field and nothing is left behind.
TEST(Unibanco, AValueThatDoesNotFitItsFieldStopsTheFile) {
    struct Case {
        Cells changes;
        const char* field;
    };
    // Both items get past the checks that only report messages, so the failure comes as an
    // exception. The free field has 26 characters, one too many. The revenue of 0.01 avoids the
    // zero check, yet 1000.00 / 0.01 gives 10000000.00 percent, far beyond five digits.
    const std::vector<Case> cases{
        {{{S("MODALIDADE_PAGAMENTO"), S("31")},
          {S("DIGITO_CODIGO_BARRA"), S("7")},
          {S("FATOR_VENCIMENTO"), S("9999")},
          {S("VALOR_DOCUMENTO"), 10.0},
          {S("NOSSO_NUMERO"), S("1")},
          {S("CAMPO_LIVRE"), QString(26, u'1')}},
         "CAMPO_LIVRE"},
        {{{S("MODALIDADE_PAGAMENTO"), S("05")}, {S("VALOR_BRUTO"), 1000.0}, {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 0.01}},
         "percentual"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        atUnibanco(f);
        f.AddItem(credit(c.changes));
        // A plain try block is used because the message has to be inspected for the field's name.
        // `ADD_FAILURE` covers the run that returns without throwing, which would otherwise pass
        // unnoticed.
        try {
            f.Run(QLatin1String(kUnibanco));
            ADD_FAILURE() << c.field << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field))) << e.message().toStdString();
        }
        // Runs after the exception has been caught, so it also covers what unwinding leaves in the
        // folder.
        expectNothingWritten(f);
    }
}

// A control query that fails in the middle of the file: no file, the payment unsent.
TEST(Unibanco, AFailingControlQueryLeavesNothing) {
    PaymentFixture f;
    atUnibanco(f);
    // Three items put the failing second query between two others: the failure comes neither on
    // the first detail nor on the last.
    for (int i = 0; i < 3; ++i)
        f.AddItem(credit());
    f.store.failControlAt = 2;
    EXPECT_THROW(f.Run(QLatin1String(kUnibanco)), Error);
    expectNothingWritten(f);
}

} // namespace
} // namespace praxo::pagamento::test
