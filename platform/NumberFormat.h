// Numbers shown through a display mask as the screens, reports and printouts write them:
// "##,##0.00" or ",0.00" group thousands, each "0" of the whole part is a digit always
// written, the digits after "." give the decimals. The result is Brazilian: "." between
// thousands, "," before the decimals ("1.234,56"). Text around the digits is written as
// it stands ("R$ ,0.00" writes "R$ 1.234,56"); a mask of "positive;negative;zero"
// sections writes a negative number through the second without its minus sign.
#pragma once

#include <QString>
#include <QStringView>

namespace praxo {

// Rounds half away from zero to the mask's decimals.
QString FormatFloat(QStringView mask, double value);

} // namespace praxo
