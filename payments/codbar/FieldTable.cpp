/*
 * Cuts a code into named columns by a field table and turns the amount column into a number.
 * SliceByTable validates the rows and the code's length first, then walks the rows in ORDEM order,
 * opening a column at the first row that names it and adding a part for each further row. The
 * result keeps views into the code and the rows, so both must outlive it. A refusal can leave
 * columns already gathered in the result, so the fault has to be tested before they are used.
 */
#include "FieldTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace praxo::codbar {
namespace {

bool sameName(QStringView a, QStringView b) noexcept { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A whole number of digits; false for anything else (an empty slice included).
bool cents(QStringView text, double& value) noexcept {
    if (text.isEmpty()) return false;
    // Gathered in a local, so the caller's value is untouched when a later character is refused.
    double v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    value = v;
    return true;
}

// A later slice of the amount column: the amount so far written "0.##" with the slice
// after it, read again as a number.
bool append(double& amount, QStringView part) noexcept {
    // The later slice is joined as text, not added as cents: a first slice "1234" is 12.34, and
    // "5" after it makes "12.345".
    char text[64];
    int n = FormatAmount(amount, text);
    for (QChar c : part) {
        // Keeps one place free for the terminator that strtod needs.
        if (n >= int(sizeof text) - 1) return false;
        // Refused before the narrowing to char, which could turn another character into a digit.
        if (c.unicode() > 127) return false;
        text[n++] = char(c.unicode());
    }
    text[n] = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // The number must use up the whole text; "12.34" followed by "5X" stops at the X and is
    // refused.
    if (end != text + n) return false;
    amount = v;
    return true;
}

} // namespace

bool SlicedColumn::IsAmount() const noexcept { return sameName(nomeCampo, AmountColumn); }

qsizetype SlicedColumn::Length() const noexcept {
    qsizetype n = 0;
    for (int i = 0; i < partCount; ++i) n += parts[std::size_t(i)].size();
    return n;
}

// Writes exactly Length() characters and no terminator.
void SlicedColumn::Write(QChar* out) const noexcept {
    for (int i = 0; i < partCount; ++i)
        for (QChar c : parts[std::size_t(i)]) *out++ = c;
}

// 1234.5 is printed "1234.50" and cut to "1234.5"; 100 is printed "100.00" and cut to "100". The
// zeros of the whole part survive because the trimming stops at the point.
int FormatAmount(double value, char* out) noexcept {
    int n = std::snprintf(out, 24, "%.2f", value);
    // snprintf answers the length it wanted to write, so 24 or more means the text was cut short;
    // 0 tells the caller there is no usable text.
    if (n <= 0 || n >= 24) return 0;
    while (n > 0 && out[n - 1] == '0') --n;
    if (n > 0 && out[n - 1] == '.') --n;
    out[n] = 0;
    return n;
}

void SliceByTable(QStringView code, const FieldRow* rows, int rowCount, SliceResult& out) noexcept {
    out = {};
    if (rowCount <= 0) {
        out.fault = SliceFault::NoRows;
        return;
    }
    // Bounds the order array and also the columns, as a row opens at most one column.
    if (rowCount > MaxFieldRows) {
        out.fault = SliceFault::BadTable;
        return;
    }
    int order[MaxFieldRows];
    int reach = 0;
    for (int i = 0; i < rowCount; ++i) {
        order[i] = i;
        if (rows[i].posicao < 1 || rows[i].tamanho < 1 || rows[i].nomeCampo.isEmpty()) {
            out.fault = SliceFault::BadTable;
            return;
        }
        // The last position a row touches: position 20 with length 25 reaches 44.
        reach = std::max(reach, rows[i].posicao + rows[i].tamanho - 1);
    }
    // With the highest position covered, each mid() below yields its full length instead of a
    // shortened slice.
    if (code.size() < reach) {
        out.fault = SliceFault::TooShort;
        out.position = reach;
        return;
    }
    // Sorts indexes and leaves the caller's rows as they are; equal ORDEM keeps table order, which
    // decides how parts are joined.
    std::stable_sort(order, order + rowCount, [&](int a, int b) { return rows[a].ordem < rows[b].ordem; });

    for (int k = 0; k < rowCount; ++k) {
        const FieldRow& row = rows[order[k]];
        const QStringView part = code.mid(row.posicao - 1, row.tamanho);
        SlicedColumn* column = nullptr;
        for (int c = 0; c < out.columnCount; ++c)
            if (sameName(out.columns[std::size_t(c)].nomeCampo, row.nomeCampo)) column = &out.columns[std::size_t(c)];
        if (!column) {
            column = &out.columns[std::size_t(out.columnCount++)];
            column->nomeCampo = row.nomeCampo;
            column->descricao = row.descricao;
        }
        if (column->partCount == MaxPartsPerColumn) {
            out.fault = SliceFault::BadTable;
            return;
        }
        const bool first = column->partCount == 0;
        column->parts[std::size_t(column->partCount++)] = part;
        if (!column->IsAmount()) continue;
        bool ok = false;
        // Only the first slice is read as cents: "0000012345" gives 123.45.
        if (first) {
            double value = 0;
            ok = cents(part, value);
            column->amount = value / 100;
        } else {
            ok = append(column->amount, part);
        }
        if (!ok) {
            out.fault = SliceFault::BadAmount;
            out.position = row.posicao;
            return;
        }
    }
}

// An empty text also stands for NoRows, so it does not prove that columns were cut.
QString SliceMessage(const SliceResult& result, QStringView code) {
    switch (result.fault) {
    case SliceFault::None:
    case SliceFault::NoRows:
        return {};
    case SliceFault::TooShort:
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                              "desse banco!\rExistem campos parametrizados que vão até a posição %1 e o código de "
                              "barras informado possui apenas %2 posições.")
            .arg(result.position)
            .arg(code.size());
    case SliceFault::BadTable:
        return QStringLiteral("Atenção! A parametrização dos campos desse tipo de código de barras é inválida: "
                              "há campo sem nome, posição ou tamanho, ou campos demais.");
    case SliceFault::BadAmount:
        return QStringLiteral("Atenção! O campo VALOR_DOCUMENTO, a partir da posição %1, não é um número: "
                              "nenhum campo foi alterado.")
            .arg(result.position);
    }
    return {};
}

} // namespace praxo::codbar
