// Cutting a boleto code into the columns of a payment instruction by its barcode type's
// field table: each row names a column, a 1-based position and a length; rows naming the
// same column are joined in ORDEM order. The whole table is checked before anything is
// handed out, so a caller writes all the columns or none. Nothing here allocates.
#pragma once

#include "CodeCheck.h"

#include <array>

namespace praxo::codbar {

struct FieldRow {
    int ordem = 0;
    QStringView nomeCampo;   // a column of the payment instruction row
    QStringView descricao;
    int posicao = 0;         // 1-based
    int tamanho = 0;
};

// The column that holds an amount in cents (its slice divided by 100).
inline constexpr QStringView AmountColumn = u"VALOR_DOCUMENTO";

constexpr int MaxFieldRows = 64;
constexpr int MaxPartsPerColumn = 8;

struct SlicedColumn {
    QStringView nomeCampo;
    QStringView descricao;   // of the column's first row
    std::array<QStringView, MaxPartsPerColumn> parts{};
    int partCount = 0;
    double amount = 0;       // the value of AmountColumn

    bool IsAmount() const noexcept;
    // The joined parts; `out` holds at least Length() characters.
    qsizetype Length() const noexcept;
    void Write(QChar* out) const noexcept;
};

enum class SliceFault {
    None,
    NoRows,        // the type has no rows for this kind of code: nothing to do
    TooShort,      // `position` = the highest position the table reaches
    BadTable,      // a row without position or length, too many rows or parts
    BadAmount,     // the amount column's slice is not a number; `position` = its first position
};

struct SliceResult {
    SliceFault fault = SliceFault::None;
    int position = 0;
    int columnCount = 0;
    std::array<SlicedColumn, MaxFieldRows> columns{};
};

// Rows in any order (they are taken in ORDEM order, stable for equal ORDEM).
void SliceByTable(QStringView code, const FieldRow* rows, int rowCount, SliceResult& out) noexcept;

// The refusal as the screen shows it.
QString SliceMessage(const SliceResult& result, QStringView code);

// The amount column as the screen writes a number back: at most two decimals ("0.##").
// Answers the characters written into `out` (at least 24).
int FormatAmount(double value, char* out) noexcept;

} // namespace praxo::codbar
