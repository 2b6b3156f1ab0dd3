// The SOAP run time's value objects: date-time, decimal and duration, each an object a
// contract owns. Their text forms are the XML-Schema lexical forms, kept exactly.
#pragma once

#include <QString>

#include <optional>

namespace praxo::services {

// Date, time, fraction of a second and, when given, the offset from UTC.
class TXSDateTime {
public:
    // Parses "YYYY-MM-DDThh:mm:ss[.fff...][Z|±hh:mm]"; nullopt when the text is not one.
    static std::optional<TXSDateTime> Parse(const QString& text);
    QString NativeToXS() const;
    bool operator==(const TXSDateTime& other) const = default;

    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    QString Fraction;            // digits after the point, as given
    bool HasOffset = false;
    int OffsetMinutes = 0;       // east of UTC
};

// An exact decimal number held as its canonical text (no binary rounding).
class TXSDecimal {
public:
    // Accepts an optional sign, digits and an optional point with digits; nullopt otherwise.
    static std::optional<TXSDecimal> Parse(const QString& text);
    const QString& DecimalString() const { return text_; }
    bool operator==(const TXSDecimal& other) const = default;

private:
    QString text_;
};

// An XML-Schema duration ("PnYnMnDTnHnMnS", optionally negative), kept as its parts.
class TXSDuration {
public:
    static std::optional<TXSDuration> Parse(const QString& text);
    QString NativeToXS() const;
    bool operator==(const TXSDuration& other) const = default;

    bool Negative = false;
    int Years = 0, Months = 0, Days = 0, Hours = 0, Minutes = 0;
    QString Seconds;  // as given ("0" when absent), may carry a fraction
};

} // namespace praxo::services
