// The bills-and-taxes page with a collection barcode: the barcode or its four blocks read
// into the row (blocks, line, value, due date), the refusals, and which edits may be typed.
#include "payables/modality/TaxDocuments.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Four digits, then eleven for the value (00000012345 is 123.45), four zeros, and the date
// 20240315 at digits 20 to 27, counted from 1. The fourth digit checks the other 43: modulus 10
// gives a sum of 56, so the digit is 4.
const QString kModulus10 = QStringLiteral("83640000001234500002024031500000000000000000");
// The same 44 digits cut in four runs of 11, each followed by its own modulus 10 digit:
// 23450000202 sums to 28, hence the final 2. The blocks joined make 48 digits, so the line is not
// the barcode with spaces in it.
const QStringList kBlocks10 = {"836400000011", "234500002022", "403150000004", "000000000000"};
// Modulus 11 over the other 43 digits, with weights 2 to 9 from the right, sums to 269; the
// remainder is 5 and 11 - 5 gives the 6 in fourth place.
const QString kSegment6 = QStringLiteral("86860000001234500000000202403150000000000000");

TEST(TaxDocumentsTest, BarcodeFillsBlocksValueAndDueDate) {
    // The row starts with an old due date, so the test shows that a date read from the barcode
    // replaces a stored one.
    Row row{{"DATA_VENCIMENTO_BOLETO", QDate(2020, 1, 1)}};
    // The issue date, 10 January, is before the barcode's 15 March, which is what lets that date
    // count as a due date.
    const TaxExit exit = LeaveTaxBarcode(237, kModulus10, QDate(2024, 1, 10), row);
    ASSERT_TRUE(exit.error.isEmpty()) << exit.error.toStdString();
    EXPECT_EQ(exit.blocks, kBlocks10);
    EXPECT_EQ(Text(row, "LINHA_DIGITAVEL_BOLETO"), kBlocks10.join(QString()));
    EXPECT_EQ(Text(row, "LINHA_DIGITAVEL_BLOCO3"), QStringLiteral("403150000004"));
    EXPECT_DOUBLE_EQ(row.value("VALOR").toDouble(), 123.45);
    EXPECT_EQ(row.value("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2024, 3, 15));
    EXPECT_TRUE(exit.dueFound);
    // Bank 237 gets VALOR alone; the extra amount field must not appear in its row.
    EXPECT_FALSE(row.contains("VALOR_DOCUMENTO"));
    // Santander keeps the amount as the document's too.
    Row santander;
    LeaveTaxBarcode(33, kModulus10, QDate(), santander);
    EXPECT_DOUBLE_EQ(santander.value("VALOR_DOCUMENTO").toDouble(), 123.45);

    // Segment 6: the date at 24-31; modulus 11 for value identifier 8.
    Row utility;
    const TaxExit segment6 = LeaveTaxBarcode(756, kSegment6, QDate(2024, 1, 1), utility);
    ASSERT_TRUE(segment6.error.isEmpty()) << segment6.error.toStdString();
    EXPECT_EQ(utility.value("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2024, 3, 15));

    // A date earlier than the title's issue is no due date: the stored one stays.
    Row early{{"DATA_VENCIMENTO_BOLETO", QDate(2024, 5, 5)}};
    // Same barcode, but issued on 1 April, after its date of 15 March. The call reports no due
    // date and 5 May stays in the row.
    const TaxExit late = LeaveTaxBarcode(237, kModulus10, QDate(2024, 4, 1), early);
    EXPECT_FALSE(late.dueFound);
    EXPECT_EQ(early.value("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2024, 5, 5));
}

TEST(TaxDocumentsTest, RefusedBarcodesChangeNothing) {
    // Index 3 is the check digit of the whole code, so changing it from 4 to 5 leaves the length
    // and the other digits right and breaks the check alone.
    QString wrongDigit = kModulus10;
    wrongDigit[3] = u'5';
    QString letters = kModulus10;
    letters[20] = u'X';
    struct Case {
        QString code;
        QString message;
    } cases[] = {
        {kModulus10 + QStringLiteral("0"), QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {kModulus10.left(43), QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")},
        {wrongDigit, QStringLiteral("Atenção! Dígito Verificador não confere!")},
    };
    // The codes have 45, 43 and 44 digits: one too long, one too short, and one of the right
    // length that fails on its check digit.
    for (const Case& c : cases) {
        Row row{{"VALOR", 10.0}};
        const TaxExit exit = LeaveTaxBarcode(237, c.code, QDate(), row);
        EXPECT_EQ(exit.error, c.message) << c.code.toStdString();
        EXPECT_FALSE(exit.changed);
        // Comparing the whole row also catches a key added by a refused code, not just a change to
        // VALOR.
        EXPECT_EQ(row, (Row{{"VALOR", 10.0}}));
    }
    Row row;
    // The letter case asks for some error without fixing its text.
    EXPECT_FALSE(LeaveTaxBarcode(237, letters, QDate(), row).error.isEmpty());
    EXPECT_TRUE(row.isEmpty());
    EXPECT_FALSE(LeaveTaxBarcode(237, QString(), QDate(), row).changed);  // an empty edit: nothing
}

TEST(TaxDocumentsTest, BlocksOfTheLine) {
    // The page depends on the bank and on the layout name together: 237 has one under CNAB 240 and
    // none under an empty name, while 41 has one under the empty name.
    const TaxBarcodePage& bradesco = *TaxBarcodePageOf(237, QStringLiteral("CNAB 240"));
    const TaxBarcodePage& banrisul = *TaxBarcodePageOf(41, QString());
    EXPECT_EQ(TaxBarcodePageOf(237, QString()), nullptr);  // the PAGFOR tab has no such page

    // Blocks 1 and 2 typed: each is checked, nothing is written.
    Row row;
    // The index passed is zero-based, so 1 means that the second block was just left. Two blocks
    // are still empty, and a partial line must not reach the row.
    QStringList typed = {kBlocks10[0], kBlocks10[1], QString(), QString()};
    EXPECT_FALSE(LeaveTaxBlock(bradesco, 237, true, 1, typed, QDate(), row).changed);
    EXPECT_TRUE(row.isEmpty());
    // The fourth block completes the line: barcode, line and value.
    const TaxExit done = LeaveTaxBlock(bradesco, 237, true, 3, kBlocks10, QDate(), row);
    EXPECT_TRUE(done.changed);
    EXPECT_EQ(Text(row, "CODIGO_BARRA_BOLETO"), kModulus10);
    EXPECT_EQ(Text(row, "LINHA_DIGITAVEL_BOLETO"), kBlocks10.join(QString()));
    EXPECT_DOUBLE_EQ(row.value("VALOR").toDouble(), 123.45);
    // Under "Código de Barra" leaving a block does nothing.
    EXPECT_FALSE(LeaveTaxBlock(bradesco, 237, false, 3, kBlocks10, QDate(), row).changed);

    // A block that is too short, or typed before block 1, gives a warning; a wrong check digit
    // gives an error. The 11 digits 83640000001 lack their check digit, and 234500002023 ends in 3
    // where 2 is due.
    struct Case {
        const TaxBarcodePage* page;
        QStringList blocks;
        int index;
        QString warning, error, focus;
    } cases[] = {
        {&bradesco, {"83640000001"}, 0, "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", "",
         "edtLinDig1BradescoCtaTriComCodigoBarra"},
        {&bradesco, {"", kBlocks10[1]}, 1,
         "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.", "",
         "edtLinDig2BradescoCtaTriComCodigoBarra"},
        {&banrisul, {"", kBlocks10[1]}, 1,
         "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.", "",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
        {&bradesco, {kBlocks10[0], "234500002023"}, 1, "", "Atenção! Dígito Verificardo não confere!",
         "edtLinDig2BradescoCtaTriComCodigoBarra"},
        {&banrisul, {kBlocks10[0], "234500002023"}, 1, "", "Atenção! Dígito Verificardo não confere!",
         "EdtLinDig1BanrisulCtaTriComCodigoBarra"},
    };
    for (const Case& c : cases) {
        Row r;
        // Bank 237 is passed for both pages, so the different edits expected to take the focus
        // come from the page and not from the bank code.
        const TaxExit exit = LeaveTaxBlock(*c.page, 237, true, c.index, c.blocks, QDate(), r);
        EXPECT_EQ(exit.warning, c.warning) << c.focus.toStdString();
        EXPECT_EQ(exit.error, c.error) << c.focus.toStdString();
        EXPECT_EQ(exit.focus, c.focus);
        EXPECT_TRUE(r.isEmpty());
    }
}

TEST(TaxDocumentsTest, EditableEditsByLayout) {
    const TaxBarcodePage& sicoob = *TaxBarcodePageOf(756, QString());
    FormState barcode;
    // "B" leaves the barcode edit open and locks the blocks. The value is locked as well, and so
    // is the due date, because 15 March is not before the issue on 1 January.
    AdjustTaxLayout(sicoob, "B", {{"CODIGO_BARRA_BOLETO", kModulus10}}, QDate(2024, 1, 1), barcode);
    EXPECT_FALSE(barcode.readOnly.value("EdtCodBarraSicoobCtaTriComCodigoBarra"));
    EXPECT_TRUE(barcode.readOnly.value("EdtLinDig4SicoobCtaTriComCodigoBarra"));
    EXPECT_TRUE(barcode.readOnly.value("edtValorSicoobCtaTriComCodigoBarra"));
    EXPECT_TRUE(barcode.readOnly.value("EdtDataVencimentoSicoobCtaTriComCodigoBarra"));  // the barcode has its date
    FormState line;
    // "L" turns the locks round: the barcode edit is closed and the blocks are open. With the
    // issue on 1 April the barcode's date does not count, so the user has to be able to type one.
    AdjustTaxLayout(sicoob, "L", {{"CODIGO_BARRA_BOLETO", kModulus10}}, QDate(2024, 4, 1), line);
    EXPECT_TRUE(line.readOnly.value("EdtCodBarraSicoobCtaTriComCodigoBarra"));
    EXPECT_FALSE(line.readOnly.value("EdtLinDig1SicoobCtaTriComCodigoBarra"));
    EXPECT_FALSE(line.readOnly.value("EdtDataVencimentoSicoobCtaTriComCodigoBarra"));  // its date is before the issue
}

} // namespace
