#include "NumberFormat.h"

#include <QList>

#include <cmath>

namespace praxo {

namespace {

bool digitPlace(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Text of a mask outside its digit places, written as it stands (quotes dropped).
QString literal(QStringView text) {
    QString out = text.toString();
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\''));
    return out;
}

// One section of a mask without literal text: the number itself.
QString formatNumber(QStringView mask, double value) {
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? mask : mask.left(point);
    int decimals = 0;
    if (point >= 0)
        for (QChar c : mask.mid(point + 1))
            decimals += c == QLatin1Char('0') || c == QLatin1Char('#');
    const bool group = whole.contains(QLatin1Char(','));
    const int minDigits = int(whole.count(QLatin1Char('0')));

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
    const QString digits = QString::number(rounded, 'f', decimals);
    QString integer = decimals > 0 ? digits.left(digits.size() - decimals - 1) : digits;
    const QString fraction = decimals > 0 ? digits.right(decimals) : QString();
    // "0" digits in the mask's whole part are always written; with none a zero whole part
    // is left out ("#.00" writes 0,5 as ",50").
    if (integer == QLatin1String("0") && minDigits == 0)
        integer.clear();
    else if (integer.size() < minDigits)
        integer.prepend(QString(minDigits - integer.size(), QLatin1Char('0')));
    if (group)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, QLatin1Char('.'));
    QString text = fraction.isEmpty() ? integer : integer + QLatin1Char(',') + fraction;
    if (value < 0 && rounded != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

QString FormatFloat(QStringView mask, double value) {
    // "positive;negative;zero": a negative section writes the number without its sign.
    const QList<QStringView> sections = mask.split(QLatin1Char(';'));
    QStringView section = sections.front();
    bool semSinal = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        semSinal = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    qsizetype first = 0;
    while (first < section.size() && !digitPlace(section[first]))
        ++first;
    qsizetype last = section.size();
    while (last > first && !digitPlace(section[last - 1]))
        --last;
    const QString number = formatNumber(section.mid(first, last - first), semSinal ? -value : value);
    return literal(section.left(first)) + number + literal(section.mid(last));
}

} // namespace praxo
