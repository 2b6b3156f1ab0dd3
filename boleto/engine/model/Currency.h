// The engine's amount: signed 64-bit fixed point with four decimals (the amount times
// 10,000), so that money never passes through binary floating point.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace praxo::boleto {

class Currency {
public:
    static constexpr std::int64_t Scale = 10'000;

    constexpr Currency() = default;

    // The amount in ten-thousandths (1.2345 is 12345).
    static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }
    static Currency FromCents(std::int64_t cents);
    // Decimal text with "." as the separator and an optional exponent ("1234.56", "-0.5",
    // "1.5e2"). Refuses anything else, more than four significant decimals and values out
    // of range with praxo::Error naming the text.
    static Currency Parse(const QString& text);

    constexpr std::int64_t Raw() const { return raw_; }
    constexpr bool IsZero() const { return raw_ == 0; }
    // Whole cents, half away from zero (1.2345 gives 123, 1.2350 gives 124).
    std::int64_t RoundedCents() const;

    // "1234.56" style: at least two decimals, trailing zeros beyond them dropped.
    QString ToString() const;
    // "1.234,56" as the screens and messages show amounts.
    QString ToDisplayString() const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

} // namespace praxo::boleto
