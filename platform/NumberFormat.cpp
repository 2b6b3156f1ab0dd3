#include "NumberFormat.h"

#include <cmath>

namespace praxo {

QString FormatFloat(QStringView mask, double value) {
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (QChar c : mask.mid(point + 1))
            decimals += c == QLatin1Char('0') || c == QLatin1Char('#');
    const bool group = mask.left(point < 0 ? mask.size() : point).contains(QLatin1Char(','));

    // Rounded on the value's first six decimals, in integers: 999.995 is stored a hair
    // below itself and must still round up to 1.000,00.
    double rounded;
    const double magnitude = std::fabs(value);
    if (decimals <= 6 && magnitude < 9e12) {
        const auto micro = static_cast<long long>(std::llround(magnitude * 1e6));
        long long factor = 1;
        for (int i = decimals; i < 6; ++i)
            factor *= 10;
        const long long units = (micro + factor / 2) / factor;
        rounded = static_cast<double>(units) / std::pow(10.0, decimals);
    } else {
        const double scale = std::pow(10.0, decimals);
        rounded = std::round(magnitude * scale) / scale;
    }
    QString digits = QString::number(rounded, 'f', decimals);
    QString whole = decimals > 0 ? digits.left(digits.size() - decimals - 1) : digits;
    const QString fraction = decimals > 0 ? digits.right(decimals) : QString();
    if (group)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    QString text = fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
    if (value < 0 && rounded != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace praxo
