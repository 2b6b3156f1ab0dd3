// The bank layouts of Itaú, HSBC, Safra, Citibank, Bradesco CNAB 240, Banco Real and
// Santander beyond their golden files: the counts and codes that vary with the items, the
// exact messages, and bad input that must leave no file and no payment marked.
#include "PaymentFixture.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QDir>

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

using S = QString;

// Takes positions as bank layouts give them, counted from 1 with both ends included: 18 to 23
// becomes mid(17, 6). A line that is too short gives a shorter text, so the comparison fails
// instead of reading out of bounds.
QString at(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

// Runs a generator that is expected to succeed and reads its file back as lines. A failure is
// recorded with the shown and logged messages but does not stop the caller, which gets an empty
// list; callers must therefore assert the size before they index.
QStringList run(PaymentFixture& f, const char* generator) {
    const auto result = f.Run(QLatin1String(generator));
    EXPECT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString()
                                        << f.store.Messages().join(QLatin1Char('|')).toStdString();
    return result && result->sent ? ReadBankFile(result->path) : QStringList();
}

// Nothing left in the payment folder and the payment still to be sent.
void expectNothingWritten(PaymentFixture& f) {
    // Hidden files are listed too, so a partly written file under a dot name would also be found.
    EXPECT_TRUE(QDir(f.Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, S("A"));
}

TEST(BradescoCnab240, TwoOneItemBatchesMakeTenLines) {
    PaymentFixture f;
    f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
    f.AddItem();
    // The different purpose code puts this item in a batch of its own. Each batch has a header,
    // two detail lines and a trailer, so with the file's header and trailer the count is 1 + 2 × 4
    // + 1 = 10.
    f.AddItem({{S("FINALIDADE_DOC"), S("10")}});
    const QStringList lines = run(f, "ex_gera_pagamento_eletronico_bradescocnab240");
    ASSERT_EQ(lines.size(), 10);
    // The file trailer counts every line, itself included, in 24 to 29, and the batches in 18 to
    // 23.
    EXPECT_EQ(at(lines[9], 24, 29), S("000010"));
    EXPECT_EQ(at(lines[9], 18, 23), S("000002"));
}

// The file counts what it pays, as every other layout's does: the run reports that total.
TEST(BradescoCnab240, TheFileTotalIsWhatItPays) {
    PaymentFixture f;
    f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
    f.AddItem({{S("VALOR_BRUTO"), 1000.0}});
    // The second item lands in another batch, so 2200 is reached only if the total runs across
    // batches. Whole amounts are exact in a double, so plain equality holds.
    f.AddItem({{S("VALOR_BRUTO"), 1200.0}, {S("FINALIDADE_DOC"), S("10")}});
    ASSERT_EQ(run(f, "ex_gera_pagamento_eletronico_bradescocnab240").size(), 10);
    EXPECT_EQ(f.dialog.ValorTotalArquivo, 2200.0);
    EXPECT_EQ(f.dialog.ValorTotalPagamento, 2200.0);
}

TEST(BradescoCnab240, ClearingHouseByPayeeBankAndBatch) {
    struct Case {
        const char* bank;
        const char* modality;
        const char* expected;
    };
    // Under modality 41 a payee at another bank (341) gives 018, while one at the paying bank
    // (237) gives 000. Modality 45 gives 009 even at the paying bank, so neither the bank nor the
    // modality decides alone.
    const Case cases[] = {
        {"341", "03", "700"}, {"341", "41", "018"}, {"237", "41", "000"}, {"341", "01", "000"}, {"237", "45", "009"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the file to one item, so its first detail line is
        // always lines[2].
        PaymentFixture f;
        f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
        f.AddItem({{S("CODIGO_BANCO_FORNECEDOR"), S(c.bank)}, {S("MODALIDADE_PAGAMENTO"), S(c.modality)}});
        const QStringList lines = run(f, "ex_gera_pagamento_eletronico_bradescocnab240");
        ASSERT_GE(lines.size(), 3) << c.bank << "/" << c.modality;
        EXPECT_EQ(at(lines[2], 18, 20), S(c.expected)) << c.bank << "/" << c.modality;
    }
}

// The name rule upper-cases before it drops the accents; the address rule after.
TEST(BradescoCnab240, NameAndAddressRulesTreatAccentsApart) {
    PaymentFixture f;
    f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("45")}, {S("RAZAO_SOCIAL_FAVORECIDO"), QString::fromUtf8("Ação")}});
    const QStringList lines = run(f, "ex_gera_pagamento_eletronico_bradescocnab240");
    ASSERT_EQ(lines.size(), 8);
    // Upper-casing first changes only the plain letters, giving "AçãO", and dropping the accents
    // then leaves "AcaO". The other order gives "Acao" and then "ACAO", as the J-52 segment shows.
    EXPECT_EQ(at(lines[2], 44, 47), S("AcaO"));  // segment A
    EXPECT_EQ(at(lines[5], 92, 95), S("ACAO"));  // segment J-52
}

TEST(BradescoCnab240, ItemsTheFileCannotCarryAreLogged) {
    struct Case {
        Cells changes;
        const char* message;
    };
    const std::vector<Case> cases{
        {{{S("MODALIDADE_PAGAMENTO"), S("05")}}, "Modalidade de pagamento inválida ou não preenchida!"},
        {{{S("FINALIDADE_DOC"), S("")}}, "\"Tipo de Serviço\" inválido ou não preenchido!"},
        {{{S("MODALIDADE_PAGAMENTO"), S("18")}},
         "O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
        f.AddItem(c.changes);
        // A refused run returns no result at all; the reason is found in the store's messages.
        EXPECT_FALSE(f.Run(S("ex_gera_pagamento_eletronico_bradescocnab240")));
        EXPECT_TRUE(f.store.Messages().contains(QString::fromUtf8(c.message))) << c.message;
        expectNothingWritten(f);
    }
}

TEST(Itau, ATitleWithoutModalityIsLoggedTwice) {
    for (const char* generator : {"ex_gera_pagamento_eletronico_itau", "ex_gera_pagamento_eletronico_santander"}) {
        PaymentFixture f;
        f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("")}});
        EXPECT_FALSE(f.Run(QLatin1String(generator)));
        // Comparing the whole list fixes both the order and the number of messages: an empty
        // modality fails two separate checks, and each logs its own text.
        EXPECT_EQ(f.store.Messages(),
                  (QStringList{S("Modalidade/Lançamento de pagamento inválida ou não preenchida!"),
                               S("Modalidade de pagamento inválida ou não preenchida!")}))
            << generator;
    }
}

TEST(Itau, PayeeAccountFormsAtItau) {
    struct Case {
        const char* modality;
        const char* digit;
        const char* expected;  // positions 21-43
    };
    // The 23 positions hold bank 341, agency 04321, a blank, twelve account digits, a blank and
    // the check digit. Modality 01 carries the account; 02 and 10 keep bank and agency but write
    // zeros for account and digit.
    const Case cases[] = {
        {"01", "4", "34104321 000000098765 4"},
        {"02", "4", "34104321 000000000000 0"},
        {"10", "4", "34104321 000000000000 0"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.ForBank(341, S("BANCO ITAU"), S("CNAB 240"));
        f.AddItem({{S("MODALIDADE_PAGAMENTO"), S(c.modality)}, {S("DIGITO_CONTA_CORRENTE"), S(c.digit)}});
        const QStringList lines = run(f, "ex_gera_pagamento_eletronico_itau");
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(at(lines[2], 21, 43), S(c.expected)) << c.modality;
    }
}

TEST(Itau, TwoCharacterDigitOfAnotherBankFillsBothPositions) {
    PaymentFixture f;
    f.ForBank(341, S("BANCO ITAU"), S("CNAB 240"));
    f.AddItem({{S("CODIGO_BANCO_FORNECEDOR"), S("237")}, {S("DIGITO_CONTA_CORRENTE"), S("64")}});
    f.AddItem({{S("CODIGO_BANCO_FORNECEDOR"), S("237")}, {S("DIGITO_CONTA_CORRENTE"), S("7")}});
    const QStringList lines = run(f, "ex_gera_pagamento_eletronico_itau");
    // Both items share one batch with two lines each: two headers, four detail lines and two
    // trailers make 8. The items therefore start at lines[2] and lines[4].
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(at(lines[2], 42, 43), S("64"));
    // A single digit goes to the last position with a blank before it, while "64" above takes
    // both.
    EXPECT_EQ(at(lines[4], 42, 43), S(" 7"));
}

// A QR code longer than its 77 positions, an empty barcode digit (HSBC): the engine's error
// names the field; nothing is left behind and the payment stays unsent.
TEST(BadInput, AValueThatDoesNotFitItsFieldStopsTheFile) {
    struct Case {
        const char* generator;
        double bank;
        Cells changes;
        const char* field;
    };
    // The QR code has 78 characters, one more than its field holds; the HSBC case leaves a
    // required digit empty. Neither is shortened or padded to fit.
    const std::vector<Case> cases{
        {"ex_gera_pagamento_eletronico_itau", 341,
         {{S("MODALIDADE_PAGAMENTO"), S("47")}, {S("PIX_QRCODE"), QString(78, u'Q')}}, "PIX_QRCODE"},
        {"ex_gera_pagamento_eletronico_hsbc", 399,
         {{S("MODALIDADE_PAGAMENTO"), S("31")}, {S("DIGITO_CODIGO_BARRA"), S("")}, {S("CODIGO_BANCO_FORNECEDOR"), S("237")}},
         "DIGITO_CODIGO_BARRA"},
    };
    for (const Case& c : cases) {
        PaymentFixture f;
        f.ForBank(c.bank, S("BANCO"), S("CNAB 240"));
        f.AddItem(c.changes);
        // These cases throw instead of logging a message, so reaching the line after Run is itself
        // the failure. An exception of another type is not caught here and fails the test as well.
        try {
            f.Run(QLatin1String(c.generator));
            ADD_FAILURE() << c.generator << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field))) << e.message().toStdString();
        }
        // Checked after the exception, when the file had already been started from the run's point
        // of view: no file may remain and the payment must keep its state.
        expectNothingWritten(f);
    }
}

TEST(BadInput, DarfSimplesWithoutRevenueIsLoggedByEveryTaxLayout) {
    for (const char* generator : {"ex_gera_pagamento_eletronico_itau", "ex_gera_pagamento_eletronico_real",
                                  "ex_gera_pagamento_eletronico_santander"}) {
        PaymentFixture f;
        f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("18")}, {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 0.0}});
        EXPECT_FALSE(f.Run(QLatin1String(generator)));
        // Looks for the message among those logged and does not compare the whole list, so a
        // layout may log others beside it.
        EXPECT_TRUE(f.store.Messages().contains(S("O campo \"Receita Bruta Acumulada\" não pode ser zero, para "
                                                  "títulos com modalidade pagamento 18!")))
            << generator;
        expectNothingWritten(f);
    }
}

TEST(Safra, SequenceNumbersRunFromTwoToTheTrailer) {
    PaymentFixture f;
    f.ForBank(422, S("BANCO SAFRA S.A."), S("CNAB 400"));
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("TED")}});
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("DOC")}});
    const QStringList lines = run(f, "ex_gera_pagamento_eletronico_safra");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(at(lines[1], 395, 400), S("000002"));
    EXPECT_EQ(at(lines[2], 395, 400), S("000003"));
    EXPECT_EQ(at(lines[3], 395, 400), S("000004"));
}

TEST(Safra, ShapeFollowsTheModalityText) {
    struct Case {
        const char* modality;
        const char* bankBlock;  // positions 143-145
    };
    // Only CHQ writes zeros where the others carry the payee's bank.
    const Case cases[] = {{"TED", "341"}, {"C", "341"}, {"CHQ", "000"}, {"COB", "341"}, {"CAB", "341"}};
    for (const Case& c : cases) {
        PaymentFixture f;
        f.ForBank(422, S("BANCO SAFRA S.A."), S("CNAB 400"));
        f.AddItem({{S("MODALIDADE_PAGAMENTO"), S(c.modality)}});
        const QStringList lines = run(f, "ex_gera_pagamento_eletronico_safra");
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(at(lines[1], 143, 145), S(c.bankBlock)) << c.modality;
        // The transfer shape alone names the payee's kind and the ISPB's place.
        const bool transfer = S("TED C").contains(S(c.modality));
        // "TED" and "C" are found inside "TED C" and the other three are not. A case added to the
        // table has to fit this test as well: an empty modality, for instance, would count as a
        // transfer.
        EXPECT_EQ(at(lines[1], 107, 107), transfer ? S("2") : S(" ")) << c.modality;
    }
}

TEST(Safra, AnEmptyPaymentWritesNothing) {
    PaymentFixture f;
    f.ForBank(422, S("BANCO SAFRA S.A."), S("CNAB 400"));
    const auto result = f.Run(S("ex_gera_pagamento_eletronico_safra"));
    // Having nothing to pay is not a refusal: the run returns a result whose sent is false and
    // shows no message, unlike the refused runs, which return none.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->sent);
    EXPECT_TRUE(f.Shown().isEmpty());
    expectNothingWritten(f);
}

TEST(Citibank, AdministrativeChequeNeedsItsBranch) {
    PaymentFixture f;
    f.ForBank(745, S("CITIBANK"), S("CNAB 600"));
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("073")}});
    EXPECT_FALSE(f.Run(S("ex_gera_pagamento_eletronico_citibank")));
    // The item is otherwise the fixture's default, so the missing branch is the only complaint and
    // the list must hold exactly this message.
    EXPECT_EQ(f.store.Messages(),
              QStringList{S("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!")});
    expectNothingWritten(f);
}

TEST(Santander, TheFileIsATxtAndItsMessageHasNoBlank) {
    PaymentFixture f;
    f.ForBank(33, S("BANCO SANTANDER"), S("CNAB 240"));
    f.AddItem();
    const auto result = f.Run(S("ex_gera_pagamento_eletronico_santander"));
    // Fatal because result is dereferenced below; an empty optional must not get that far.
    ASSERT_TRUE(result && result->sent);
    EXPECT_TRUE(result->path.endsWith(S("PG181200.TXT"))) << result->path.toStdString();
    EXPECT_EQ(f.Shown(), QStringList{S("Arquivo %1 gerado!").arg(result->path)});
}

TEST(Santander, FormsOfPaymentWithoutRecordsAreLogged) {
    for (const char* modality : {"13", "19", "28", "44"}) {
        PaymentFixture f;
        f.ForBank(33, S("BANCO SANTANDER"), S("CNAB 240"));
        f.AddItem({{S("MODALIDADE_PAGAMENTO"), S(modality)}, {S("LINHA_DIGITAVEL_BOLETO"), S("8467")}});
        EXPECT_FALSE(f.Run(S("ex_gera_pagamento_eletronico_santander")));
        // Only one message here, while an empty modality logs two with this same generator: a
        // filled-in modality passes the first check and fails the second.
        EXPECT_EQ(f.store.Messages(), QStringList{S("Modalidade de pagamento inválida ou não preenchida!")}) << modality;
    }
}

TEST(Real, ModalityNineteenIsRefusedAndItsOwnModalityMessageStandsAlone) {
    PaymentFixture f;
    f.ForBank(356, S("BANCO REAL"), S("CNAB 240"));
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("19")}});
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("")}});
    EXPECT_FALSE(f.Run(S("ex_gera_pagamento_eletronico_real")));
    // One message for each item, in item order, so the refusal of 19 does not stop the check of
    // the second item. The empty modality logs a single message here, where Itaú and Santander log
    // two.
    EXPECT_EQ(f.store.Messages(), (QStringList{S("Modalidade de pagamento inválida ou não preenchida!"),
                                               S("Modalidade/Lançamento de pagamento inválida ou não preenchida!")}));
}

} // namespace
} // namespace praxo::pagamento::test
