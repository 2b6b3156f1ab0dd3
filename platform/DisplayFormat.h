// The text a grid cell or a bound edit shows for a stored value, under the field's display
// format: one routine for every screen, so that an amount reads "2.500,00" wherever it is.
// Formats: number masks ("##,###,##0.00", ",0.00"), date masks ("dd/mm/yyyy"), digit masks
// where each "9" takes one digit ("99.999.999/9999-99"), and DocumentoMask, which masks
// 11 digits as a CPF and 14 as a CNPJ.
#pragma once

#include "Field.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace praxo {

inline constexpr const char* DocumentoMask = "CPF/CNPJ";
inline constexpr const char* AmountMask = ",0.00";
// A number shown as it is: whole numbers without separators (codes, counts), fractions
// with Brazilian ones.
inline constexpr const char* PlainNumberFormat = "plain";

// Without a format a fractional number shows Brazilian separators with at least two
// decimals and every significant one up to six (0,033 stays 0,033); dates show
// "dd/mm/yyyy"; truth values "Sim"/"Não". A digit mask that the value's digits do not
// fill shows the value as stored.
QString FormatForDisplay(const QVariant& value, FieldType type, const QString& format);

// Reads back what FormatForDisplay wrote for a number field ("2.500,00" is 2500) and a date
// typed without its slashes ("15032026" is 15/03/2026) and a CNPJ or CPF typed with its
// mask (DocumentoMask: "123.456.789-09" is 12345678909); other texts are returned unchanged,
// so that the field's own conversion judges them.
QString UnformatForStorage(const QString& text, FieldType type, const QString& format);

// An amount read the way the screens show it: "1.234,50", "1.500" (one thousand five
// hundred), "3,5", "-12"; a point followed by other than groups of three digits is a decimal
// point ("12.34"). Nothing for a text that is no amount ("abc", "12,3,4") or is empty.
std::optional<double> ReadShownAmount(const QString& text);

// How a column of a dataset is shown: caption, display format, and for a flag column the
// value that shows checked (the column is then a check box). A screen says it once; the
// look is kept by column name across the re-creation of fields each opening does, and
// dropped with the dataset.
struct ColumnLook {
    QString label;
    QString format;
    QString checked;
};
void SetColumnLook(const Dataset& dataset, const QString& column, const ColumnLook& look);
// The format the data itself suggests (a declared scale, say); a screen's own wins.
void SuggestColumnFormat(const Dataset& dataset, const QString& column, const QString& format);
ColumnLook LookOf(const Field& field);
void ForgetColumnLooks(const Dataset& dataset);
// The value's text for the field under its look (FormatForDisplay with its format).
QString DisplayText(const Field& field, const QVariant& value);
// A flag column: shown as a check box.
bool IsFlagColumn(const Field& field);
bool FlagChecked(const Field& field, const QVariant& value);

// The value a flag column stores when unchecked, from the one it stores checked: "1" and
// "0", "S" and "N", "T" and "F".
QString UncheckedValue(const QString& checked);

} // namespace praxo
