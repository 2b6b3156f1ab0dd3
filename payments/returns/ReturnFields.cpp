/*
 * Turns the fixed columns of one return line into numbers, zero tests and calendar days. Read has
 * to come first: it brings the line to the table's width and hands it to the record reader, from
 * which the conversions then take their field by name. Both date calls share one parser and differ
 * only in what a failure becomes, an error or a null date.
 */
#include "ReturnFields.h"

#include "platform/Clock.h"
#include "platform/Errors.h"

#include <QDateTime>

namespace praxo::pagamento {
namespace {

// Only ASCII 0 to 9 pass, and an empty text fails, so a blank field never reads as zero.
bool digits(QStringView v) {
    if (v.isEmpty())
        return false;
    for (QChar c : v)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

// Has no check of its own: parse calls it with two or four characters that digits has already
// passed, so the sum cannot overflow.
int number(QStringView v) {
    int n = 0;
    for (QChar c : v)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

} // namespace

// With 2025 as the current year the window starts at 1975: 75 gives 1975, while 74 gives 1974,
// falls before the start and becomes 2074.
int AnoDeDoisDigitos(int yy, int anoCorrente) {
    const int inicio = anoCorrente - 50;
    int ano = inicio / 100 * 100 + yy;
    if (ano < inicio)
        ano += 100;
    return ano;
}

ReturnFields::ReturnFields(const records::RecordLayout& layout) : reader_(layout) {}

void ReturnFields::Read(const QString& line, int lineNumber) {
    const int width = reader_.Layout().length;
    line_ = line.size() > width ? line.left(width) : line;
    if (line_.size() < width)
        line_.resize(width, QLatin1Char(' '));
    reader_.Read(line_, lineNumber);
}

qint64 ReturnFields::Number(std::string_view name) const {
    const QString t = Text(name);
    bool ok = digits(t);
    // digits refuses signs and inner blanks; toLongLong can then fail only on a value too large
    // for 64 bits.
    const qint64 n = ok ? t.toLongLong(&ok) : 0;
    if (!ok)
        throw Error(Place(name) + QStringLiteral("\"%1\" não é um número.").arg(Raw(name).toString()));
    return n;
}

bool ReturnFields::ZerosOrBlank(std::string_view name) const {
    const QString t = Text(name);
    return t.isEmpty() || std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

bool ReturnFields::Zeros(std::string_view name) const {
    const QString t = Text(name);
    // Comparing with the raw size refuses a field only partly filled with zeros, such as "0000"
    // followed by four blanks.
    return !t.isEmpty() && t.size() == Raw(name).size() &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

std::optional<QDate> ReturnFields::parse(std::string_view name, OrdemData ordem) const {
    const QStringView t = Raw(name);
    const bool longa = ordem == OrdemData::DiaMesAno8 || ordem == OrdemData::AnoMesDia8;
    // The raw text is tested, so a blank anywhere in the field means no date.
    if (t.size() != (longa ? 8 : 6) || !digits(t))
        return std::nullopt;
    int d = 0, m = 0, y = 0;
    switch (ordem) {
    case OrdemData::DiaMesAno8: d = number(t.sliced(0, 2)); m = number(t.sliced(2, 2)); y = number(t.sliced(4, 4)); break;
    case OrdemData::AnoMesDia8: y = number(t.sliced(0, 4)); m = number(t.sliced(4, 2)); d = number(t.sliced(6, 2)); break;
    case OrdemData::DiaMesAno6: d = number(t.sliced(0, 2)); m = number(t.sliced(2, 2)); y = number(t.sliced(4, 2)); break;
    case OrdemData::AnoMesDia6: y = number(t.sliced(0, 2)); m = number(t.sliced(2, 2)); d = number(t.sliced(4, 2)); break;
    }
    if (!longa)
        y = AnoDeDoisDigitos(y, LocalNow().date().year());
    // A field of zeros gets this far and fails here, as there is no day 0 or month 0.
    const QDate date(y, m, d);
    if (!date.isValid() || y < 1)
        return std::nullopt;
    return date;
}

QDate ReturnFields::Date(std::string_view name, OrdemData ordem) const {
    if (const auto date = parse(name, ordem))
        return *date;
    throw Error(Place(name) + QStringLiteral("\"%1\" não é uma data válida.").arg(Raw(name).toString()));
}

QDate ReturnFields::DateOrNull(std::string_view name, OrdemData ordem) const {
    return parse(name, ordem).value_or(QDate());
}

} // namespace praxo::pagamento
