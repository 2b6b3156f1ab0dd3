// A boleto read into the instruction row: the exit checks of each page, the cut by the
// type's fields (all columns or none), the grid and its copy back.
#include "payables/modality/BoletoReading.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

const QString kBarcode = QStringLiteral("34198100000000100001234567890123456789012345");
const QString kLine = QStringLiteral("34191234546789012345767890123457810000000010000");

// Positions count from 1 and end at 44; 4 and 5, the currency and the check digit, go to no
// column. The free field is split into 20-24 and 25-44 to exercise joining.
const std::vector<StoredField> kBarcodeFields = {
    {1, "CODIGO_BANCO", "Banco", 1, 3},
    {2, "FATOR_VENCIMENTO", "Fator", 6, 4},
    {3, "VALOR_DOCUMENTO", "Valor", 10, 10},
    {4, "CAMPO_LIVRE", "Campo Livre", 20, 5},
    {5, "CAMPO_LIVRE", "Campo Livre", 25, 20},
};

TEST(BoletoReading, ExitChecksOfThePages) {
    const QString lengthBarcode = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    const QString lengthLine = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    const QString dacs = QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
    const QString digit = QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
    QString wrongDigit = kBarcode;
    wrongDigit[4] = u'7';
    QString amountTypo = kLine;
    // Index 46 is position 47, the last digit of the amount, so it is the general digit that no
    // longer fits, not the digit of a field.
    amountTypo[46] = u'1';
    // Layout 0 is a barcode and 1 a typeable line. Whether a code is tested depends on the payment
    // kind: the same wrong digit is refused under "30" and passes under "01". Bank 41 asks for the
    // payee's bank first, so a correct barcode alone is not enough there.
    struct { int bank; QString kind; int layout; QString code; QString payee; QString message; QString focus; bool parse; } cases[] = {
        {1, "31", 0, kBarcode, {}, {}, {}, false},
        {1, "31", 1, kLine, {}, {}, {}, true},
        {1, "31", 1, kLine + u'0', {}, lengthLine, "edtCodBarBB", false},      // 48 refused
        {1, "31", 0, kBarcode + u'0', {}, lengthBarcode, "edtCodBarBB", false}, // 45 refused
        {1, "31", 0, kBarcode.left(43), {}, lengthBarcode, "edtCodBarBB", false},  // short codes too
        {1, "31", 1, amountTypo, {}, dacs, "edtCodBarBB", false},
        {409, "30", 0, wrongDigit, {}, digit, "edtCodBarUnb", false},
        {1, "01", 0, wrongDigit, {}, {}, {}, false},          // not a boleto kind: nothing tested
        {1, "01", 1, amountTypo, {}, {}, {}, true},          // a line is still parsed on leaving
        {41, "31", 0, kBarcode, {}, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
         "edtBanrisulBancoFornecedorTT", false},
        {41, "31", 0, kBarcode, "341", {}, {}, false},
        {422, "COB", 0, wrongDigit, "341", digit, "edtSafraCodBarraTT", false},
    };
    for (const auto& c : cases) {
        Row row{{"CODIGO_BANCO_MODALIDADE", c.bank}, {"MODALIDADE_PAGAMENTO", c.kind}};
        const ExitCheck check = CheckCodeOnExit(BoletoPageOf(c.bank, {}), row, c.layout, c.code, c.payee);
        // An empty expected message stands for a passed check. Text and focus are compared either
        // way, so a passed check must leave both empty.
        EXPECT_EQ(check.ok, c.message.isEmpty()) << c.bank << " " << c.code.toStdString();
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
        // parse is compared only for codes that passed. It is true for the lines and false for the
        // barcodes.
        if (check.ok) {
            EXPECT_EQ(check.parse, c.parse);
        }
    }
}

TEST(BoletoReading, TypeLookupNeedsThePayeeBankOnEveryPage) {
    // A null bank in the row counts as none. An empty text is the permission to go on.
    EXPECT_EQ(TypeLookupRefusal({{"CODIGO_BANCO_FORNECEDOR", QVariant()}}),
              QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    EXPECT_EQ(TypeLookupRefusal({{"CODIGO_BANCO_FORNECEDOR", 341}}), QString());
}

TEST(BoletoReading, SantanderKeepsTheBarcodeOfALine) {
    Row row{{"CODIGO_BANCO_MODALIDADE", 33}, {"MODALIDADE_PAGAMENTO", "31"}};
    const ExitCheck check = CheckCodeOnExit(BoletoPageOf(33, {}), row, 1, kLine, {});
    ASSERT_TRUE(check.ok);
    // The 47 digits typed come back as the 44 of the barcode, so the caller need not convert the
    // line itself.
    EXPECT_EQ(check.barcode, kBarcode);
}

TEST(BoletoReading, ParseWritesEveryColumnOrNone) {
    // Two columns filled beforehand: CAMPO_LIVRE is in the table and its old text must be
    // replaced, not extended; NOSSO_NUMERO is not in the table and must stay.
    Row row{{"CAMPO_LIVRE", "antes"}, {"NOSSO_NUMERO", "fica"}};
    ParseOutcome outcome = ParseIntoRow(kBarcode, kBarcodeFields, row);
    ASSERT_TRUE(outcome.changed) << outcome.message.toStdString();
    EXPECT_EQ(Text(row, "CODIGO_BANCO"), "341");
    EXPECT_EQ(Text(row, "FATOR_VENCIMENTO"), "1000");
    EXPECT_DOUBLE_EQ(row.value("VALOR_DOCUMENTO").toDouble(), 100.0);
    EXPECT_EQ(Text(row, "CAMPO_LIVRE"), "1234567890123456789012345");
    EXPECT_EQ(Text(row, "NOSSO_NUMERO"), "fica");

    // A letter in the amount: nothing changes (the bank column included).
    Row kept{{"CODIGO_BANCO", "001"}, {"VALOR_DOCUMENTO", 5.0}};
    QString bad = kBarcode;
    // Index 12 is position 13, inside the amount at 10-19. The bank is cut before it and would be
    // a good 341, so the 001 still there afterwards shows that nothing is written until all fields
    // have been cut.
    bad[12] = u'X';
    outcome = ParseIntoRow(bad, kBarcodeFields, kept);
    EXPECT_FALSE(outcome.changed);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_EQ(Text(kept, "CODIGO_BANCO"), "001");
    EXPECT_DOUBLE_EQ(kept.value("VALOR_DOCUMENTO").toDouble(), 5.0);

    // A table reaching 47 on a 44-digit code names both.
    outcome = ParseIntoRow(kBarcode, {{1, "NOSSO_NUMERO", "Nosso", 40, 8}}, kept);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("até a posição 47 e o código de barras informado possui apenas 44")));
    // No fields, "!" or an empty code: nothing.
    EXPECT_FALSE(ParseIntoRow(kBarcode, {}, kept).changed);
    EXPECT_FALSE(ParseIntoRow(QStringLiteral("!"), kBarcodeFields, kept).changed);
}

TEST(BoletoReading, GridShowsAndCopiesBack) {
    Row row{{"CODIGO_BANCO", "341"}, {"VALOR_DOCUMENTO", 1.5}, {"CAMPO_LIVRE", QString()}};
    std::vector<GridField> grid = GridFields(kBarcodeFields, row);
    // Asserted because the lines below index up to 3. Rows keep the table's order: bank, factor,
    // amount, free field.
    ASSERT_EQ(grid.size(), 4u);  // the two CAMPO_LIVRE rows are one grid row
    EXPECT_EQ(grid[0].valor, "341");
    EXPECT_EQ(grid[2].valor, "1,50");  // an amount as a Brazilian reads it
    // An empty value is shown as a single space, not as empty text.
    EXPECT_EQ(grid[3].valor, " ");
    grid[3].valor = QStringLiteral("it's \"quoted\"");
    // With a comma present, the comma is the decimal mark and the point separates thousands, so
    // the row receives 1234.56 as a number. The quotes in the text above must come through
    // unchanged.
    grid[2].valor = QStringLiteral("1.234,56");
    CopyGridToRow(grid, row);
    EXPECT_EQ(Text(row, "CAMPO_LIVRE"), QStringLiteral("it's \"quoted\""));
    EXPECT_DOUBLE_EQ(row.value("VALOR_DOCUMENTO").toDouble(), 1234.56);
    grid[2].valor = QStringLiteral("12.34");  // a point alone is still a decimal point
    CopyGridToRow(grid, row);
    EXPECT_DOUBLE_EQ(row.value("VALOR_DOCUMENTO").toDouble(), 12.34);
}

} // namespace
