// The engine's date: whole days since 30/12/1899 plus the fraction of the day, as the
// boleto model has always counted them; 0 means no date.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>

namespace praxo::boleto {

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : days_(days) {}

    static TDateTime FromDate(const QDate& date);  // invalid date: no date
    static TDateTime FromDateTime(const QDateTime& dateTime);
    // "dd/mm/yyyy"; an empty text is no date; anything else raises praxo::Error.
    static TDateTime Parse(const QString& text);

    constexpr double Days() const { return days_; }
    constexpr bool IsNull() const { return days_ == 0; }
    // The calendar day (the fraction dropped); 30/12/1899 for no date.
    QDate Date() const;
    QDateTime DateTime() const;
    // "dd/mm/yyyy", empty for no date.
    QString ToString() const;

    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    double days_ = 0;
};

// Day number of 07/10/1997, the first day of the due-date factor.
inline constexpr double FatorVencimentoBase = 35710;

} // namespace praxo::boleto
