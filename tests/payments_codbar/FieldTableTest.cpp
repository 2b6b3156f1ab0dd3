// Cutting a code by a barcode type's field table: ORDEM joins, the amount in cents, the
// minimum length, and a table that cannot be applied refused before anything is handed out.
#include "payments/codbar/FieldTable.h"

#include <gtest/gtest.h>

using namespace praxo::codbar;

namespace {

const QString kBarcode = QStringLiteral("34198100000000100001234567890123456789012345");

// The column writes into memory the caller provides. The string starts uninitialized, so Write has
// to fill all Length() characters.
QString textOf(const SlicedColumn& column) {
    QString text(column.Length(), Qt::Uninitialized);
    column.Write(text.data());
    return text;
}

// The pointer leads into the result's own array and is good only while that result lives and is
// not cut again. nullptr means no column of that name.
const SlicedColumn* find(const SliceResult& result, QStringView name) {
    for (int i = 0; i < result.columnCount; ++i)
        if (result.columns[std::size_t(i)].nomeCampo == name) return &result.columns[std::size_t(i)];
    return nullptr;
}

TEST(FieldTable, RowsNamingOneColumnJoinInOrdemOrder) {
    // Listed out of order: the second part comes first in the list.
    const FieldRow rows[] = {
        {2, u"CAMPO_LIVRE", u"Campo livre", 25, 20},
        {1, u"CAMPO_LIVRE", u"Campo livre", 20, 5},
        {3, u"CODIGO_BANCO", u"Banco", 1, 3},
    };
    SliceResult result;
    SliceByTable(kBarcode, rows, 3, result);
    ASSERT_EQ(result.fault, SliceFault::None);
    // Three rows make two columns. The count is asserted before the pointers from find are
    // dereferenced.
    ASSERT_EQ(result.columnCount, 2);
    EXPECT_EQ(textOf(*find(result, u"CAMPO_LIVRE")), kBarcode.mid(19, 25));
    EXPECT_EQ(textOf(*find(result, u"CODIGO_BANCO")), QStringLiteral("341"));
}

TEST(FieldTable, AmountInCents) {
    struct { QString slice; double amount; } cases[] = {
        {QStringLiteral("0000000100"), 1.00},
        {QStringLiteral("0000010000"), 100.00},
        {QStringLiteral("0000000001"), 0.01},
        {QStringLiteral("0000000000"), 0},
    };
    for (const auto& c : cases) {
        // This column name makes the slice an amount whose last two digits are cents: 0000010000
        // becomes 100.00.
        const FieldRow row{1, u"VALOR_DOCUMENTO", u"Valor", 1, 10};
        SliceResult result;
        SliceByTable(c.slice, &row, 1, result);
        ASSERT_EQ(result.fault, SliceFault::None);
        EXPECT_DOUBLE_EQ(result.columns[0].amount, c.amount) << c.slice.toStdString();
    }
    // A second row of the amount: the amount so far written "0.##" and the slice after it.
    const FieldRow two[] = {{1, u"VALOR_DOCUMENTO", u"Valor", 1, 3}, {2, u"VALOR_DOCUMENTO", u"Valor", 4, 1}};
    SliceResult result;
    // The first row cuts 125, which is 1.25; the second appends its 5 to that text and 1.255 is
    // read. Reading the joined digits 1255 as cents would give 12.55 instead.
    SliceByTable(u"1255", two, 2, result);
    ASSERT_EQ(result.fault, SliceFault::None);
    EXPECT_DOUBLE_EQ(result.columns[0].amount, 1.255);
}

TEST(FieldTable, RefusedTables) {
    // The second row reaches 40 + 8 - 1 = 47, beyond the 44 digits of the code.
    const FieldRow to47[] = {{1, u"CODIGO_BANCO", u"Banco", 1, 3}, {2, u"NOSSO_NUMERO", u"Nosso", 40, 8}};
    const FieldRow badAmount[] = {{1, u"CODIGO_BANCO", u"Banco", 1, 3}, {2, u"VALOR_DOCUMENTO", u"Valor", 5, 10}};
    const FieldRow noLength[] = {{1, u"CODIGO_BANCO", u"Banco", 1, 0}};
    // What position means depends on the fault: for TooShort it is the farthest position the table
    // asks for, for BadAmount a place in the code, and for the two faults of the table itself it
    // is 0. A count of 0 is NoRows, whatever the pointer holds.
    struct { const FieldRow* rows; int count; QString code; SliceFault fault; int position; } cases[] = {
        {to47, 2, kBarcode, SliceFault::TooShort, 47},
        {badAmount, 2, QStringLiteral("3419X100000000100001234567890123456789012345"), SliceFault::BadAmount, 5},
        {noLength, 1, kBarcode, SliceFault::BadTable, 0},
        {to47, 0, kBarcode, SliceFault::NoRows, 0},
    };
    for (const auto& c : cases) {
        SliceResult result;
        SliceByTable(c.code, c.rows, c.count, result);
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_EQ(result.position, c.position);
    }
    SliceResult result;
    SliceByTable(kBarcode, to47, 2, result);
    // The message needs the code as well as the result: 47 comes from the result, 44 is the length
    // of the code.
    EXPECT_EQ(SliceMessage(result, kBarcode),
              QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                             "desse banco!\rExistem campos parametrizados que vão até a posição 47 e o código de "
                             "barras informado possui apenas 44 posições."));
}

TEST(FieldTable, AmountWrittenWithAtMostTwoDecimals) {
    // The decimal mark is a point, zeros at the end are dropped along with a bare point, and zero
    // is still written as one digit. EXPECT_STREQ relies on the text being terminated within the
    // 24 characters.
    struct { double value; const char* text; } cases[] = {{1.0, "1"}, {1.5, "1.5"}, {123.45, "123.45"}, {0, "0"}};
    for (const auto& c : cases) {
        char out[24];
        FormatAmount(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
}

} // namespace
