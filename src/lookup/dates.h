#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mdlJorv {
/// What dates and numbers look like for the user: plain data, filled by the window layer.
/// Names and separators are bytes of the data's code page; a name it lacks is left empty.
struct DateLocale
{
    enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };
    Order numericOrder = Order::MonthDayYear;
    std::array<std::string, 12> monthNames;      // full names, January first; empty: none
    std::array<std::string, 12> shortMonthNames; // abbreviated names, as dates are written
    /// The names "mmm" shows: the stand-alone abbreviated names without a final period.
    std::array<std::string, 12> shownMonthNames;
    char decimalSeparator = '.'; // one byte in the data's code page
    /// The texts between the first and second and between the second and third part of the
    /// locale's numeric short date; read beside the common separators. Empty: none.
    std::array<std::string, 2> shortDateSeparators;

    /// English (United States): the fixed locale of tests.
    static DateLocale EnglishUnitedStates();
};

/// The numeric order a data file writes its dates in, judged once from all of them: the one
/// order that its unambiguous numeric dates admit, or none when they admit two or none.
struct FileDateOrder
{
    std::optional<DateLocale::Order> order;
};

/// Judges a file's numeric date order from its date texts, seen one at a time.
class DateOrderJudge
{
public:
    /// Takes `text` into account: a numeric date (three numbers, one of '/', '-', '.' or ". "
    /// twice) that reads as a valid date in exactly one order counts for that order.
    void See(std::string_view text);
    /// The order the counted dates admit, when they all admit the same one.
    FileDateOrder Result() const;

private:
    std::array<bool, 3> m_onlyIn{}; // month, day, year first: which a date alone has shown
};

/// Earliest and latest years a date may have.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

/// The date a date text stands for, or nothing when it is empty or unreadable. Surrounding
/// spaces are ignored. Accepted, tried in this order: ISO yyyy-mm-dd; three numbers with one
/// separator twice ('/', '-', '.' or ". ") or the locale's own two, a final '.' allowed, and a 4-
/// or 2-digit year (00-29 are 2000-2029, 30-99 are 1930-1999), read in the file's order (else the
/// locale's) and, when that gives no valid date, month/day/year, day/month/year, year/month/day,
/// the first valid one winning; day, month name, year or month name, day, year, with the
/// locale's full or short month names (any number of words) before the English ones, any case,
/// commas optional.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text, const DateLocale& locale,
                                                    FileDateOrder fileOrder = {});

/// `date` moved by `months`, the day cut back to the target month's last day; nothing when the
/// result leaves the years 100 to 9999 or `date` is not a valid date.
std::optional<std::chrono::year_month_day> AddMonths(std::chrono::year_month_day date, int months);

/// Calendar days from `from` to `to`, negative when `to` is earlier.
std::int32_t DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);

/// `days` in years of 365 days, computed in double and kept as float.
float SpanInYears(std::int32_t days);

/// "mmm-yy": the locale's shown month name (the English one where it has none), a hyphen and
/// the year's last two digits.
std::string FormatMonthYear(std::chrono::year_month_day date, const DateLocale& locale);

/// "##0.00": no grouping, at least one digit before `decimalSeparator`, two after it, rounded,
/// a minus sign for negative values (never for a value that rounds to zero).
std::string FormatYears(float years, char decimalSeparator);
} // namespace mdlJorv
