/*
 * Turns date texts into calendar dates, shifts and compares dates, and writes dates and year spans
 * as display text. ReadDate trims its text, tries the readings made of three numbers, then the
 * ones with a month name, and returns the first valid date. The readers eat a string_view from the
 * front, so the parts they hand on are views into the caller's text, and each reading ends in
 * MakeDate, which decides what is valid. DateOrderJudge reuses the numeric steps: See is called
 * for each date text of a file first, and Result then gives the order that ReadDate takes as its
 * file order.
 */
#include "lookup/dates.h"

#include "data/text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace mdlJorv {
namespace {
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Both tables run from January, because ReadWithNames takes the index plus one as the month number
// and FormatMonthYear indexes by month minus one.
constexpr std::array<std::string_view, 12> kEnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kEnglishShortMonths{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One of these twice between the numbers of a numeric date.
constexpr std::array<std::string_view, 4> kCommonSeparators{"/", "-", ".", ". "};

// A plain range test keeps the result independent of the C locale and works for bytes above 127,
// which are negative where char is signed.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNotDigit(char c)
{
    return !IsDigit(c);
}

// Between the parts of a date with a month name.
bool IsNameFormSeparator(char c)
{
    return c == ' ' || c == ',' || c == '/' || c == '-' || c == '.';
}

// Only the space character is trimmed; a tab or line break stays and makes the later readings
// fail.
std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // The last non-space exists here, since the first one was found above.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Takes the run of characters at the front of `rest` for which `belongs` holds.
std::string_view TakeWhile(std::string_view& rest, bool (*belongs)(char))
{
    std::size_t n = 0;
    while (n < rest.size() && belongs(rest[n])) {
        ++n;
    }
    // The run may be empty, and then `rest` is unchanged; callers test for that where a part is
    // required.
    const std::string_view run = rest.substr(0, n);
    rest.remove_prefix(n);
    return run;
}

// Takes `name` from the front of `rest` when `rest` starts with it, ignoring case.
bool TakeName(std::string_view& rest, std::string_view name)
{
    if (name.empty() || rest.size() < name.size() ||
        !EqualsIgnoreCase(rest.substr(0, name.size()), name)) {
        return false;
    }
    rest.remove_prefix(name.size());
    return true;
}

// Digit runs are at most four long where they are used, so this cannot overflow.
int ValueOf(std::string_view digits)
{
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// Accepts one or two digits, so "5" and "05" are the same; the range is left to MakeDate.
std::optional<int> DayOrMonthPart(std::string_view digits)
{
    if (digits.empty() || digits.size() > 2) {
        return std::nullopt;
    }
    return ValueOf(digits);
}

// Four digits as they are; two digits 00-29 are 2000-2029 and 30-99 are 1930-1999.
std::optional<int> YearPart(std::string_view digits)
{
    if (digits.size() == 4) {
        return ValueOf(digits);
    }
    if (digits.size() == 2) {
        const int yy = ValueOf(digits);
        return yy < 30 ? 2000 + yy : 1900 + yy;
    }
    return std::nullopt;
}

// Takes optionals so that the part readers' results can be passed in unchecked: one unreadable
// part makes the whole date unreadable.
std::optional<year_month_day> MakeDate(std::optional<int> y, std::optional<int> m,
                                       std::optional<int> d)
{
    if (!y || !m || !d || *y < kFirstYear || *y > kLastYear || *m < 1 || *m > 12 || *d < 1 ||
        *d > 31) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    // The checks above let through days that the month lacks, such as 31 April or 29 February
    // 2023; ok() rejects those.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

// Three runs of digits, what stands between them, and what follows the last.
struct NumericParts
{
    std::array<std::string_view, 3> numbers;
    std::array<std::string_view, 2> separators;
    std::string_view end;
};

// Cuts "31. 12. 2020." into 31, 12 and 2020, with ". " twice between them and "." as the end. The
// text must start with a digit, otherwise the first run is empty and there is no result.
// Separators are not judged here: any non-digits are taken, letters too.
std::optional<NumericParts> SplitNumeric(std::string_view text)
{
    NumericParts p;
    p.numbers[0] = TakeWhile(text, IsDigit);
    p.separators[0] = TakeWhile(text, IsNotDigit);
    p.numbers[1] = TakeWhile(text, IsDigit);
    p.separators[1] = TakeWhile(text, IsNotDigit);
    p.numbers[2] = TakeWhile(text, IsDigit);
    p.end = text;
    if (p.numbers[0].empty() || p.numbers[1].empty() || p.numbers[2].empty()) {
        return std::nullopt;
    }
    return p;
}

// The four-digit first number is what marks the form, so neither the locale nor the file's order
// plays a part. Month and day may have one digit, as in 2020-1-5.
std::optional<year_month_day> ReadIso(const NumericParts& p)
{
    if (p.numbers[0].size() != 4 || p.separators[0] != "-" || p.separators[1] != "-" ||
        !p.end.empty()) {
        return std::nullopt;
    }
    return MakeDate(ValueOf(p.numbers[0]), DayOrMonthPart(p.numbers[1]),
                    DayOrMonthPart(p.numbers[2]));
}

// Both separators must be the same text, so "1/2-2020" is refused.
bool AreCommonSeparators(const NumericParts& p)
{
    if (p.separators[0] != p.separators[1]) {
        return false;
    }
    for (const std::string_view common : kCommonSeparators) {
        if (p.separators[0] == common) {
            return true;
        }
    }
    return false;
}

bool AreNumericSeparators(const NumericParts& p, const DateLocale& locale)
{
    const auto& own = locale.shortDateSeparators;
    // The locale's two separators may differ from each other, but both must be set and match in
    // their own place; an empty one means the locale has none.
    if (!own[0].empty() && !own[1].empty() && p.separators[0] == own[0] &&
        p.separators[1] == own[1]) {
        return true;
    }
    return AreCommonSeparators(p);
}

bool HasNumericEnd(const NumericParts& p)
{
    return p.end.empty() || p.end == ".";
}

// The same numbers can be valid in several orders: "03/04/21" is 4 March 2021, 3 April 2021 or 21
// April 2003. A four-digit number fits only the year's place, since DayOrMonthPart refuses more
// than two digits.
std::optional<year_month_day> ReadInOrder(const NumericParts& p, DateLocale::Order order)
{
    const auto& n = p.numbers;
    switch (order) {
    case DateLocale::Order::MonthDayYear:
        return MakeDate(YearPart(n[2]), DayOrMonthPart(n[0]), DayOrMonthPart(n[1]));
    case DateLocale::Order::DayMonthYear:
        return MakeDate(YearPart(n[2]), DayOrMonthPart(n[1]), DayOrMonthPart(n[0]));
    case DateLocale::Order::YearMonthDay:
        return MakeDate(YearPart(n[0]), DayOrMonthPart(n[1]), DayOrMonthPart(n[2]));
    }
    return std::nullopt;
}

// The positions matter twice: they are the order of the fallback in ReadNumeric and the indices of
// DateOrderJudge's m_onlyIn.
constexpr std::array<DateLocale::Order, 3> kOrders{DateLocale::Order::MonthDayYear,
                                                   DateLocale::Order::DayMonthYear,
                                                   DateLocale::Order::YearMonthDay};

// The file's order first, else the locale's, so that an ambiguous date is read as the file's
// other dates show, or where the file shows nothing, as the user reads it.
std::optional<year_month_day> ReadNumeric(const NumericParts& p, const DateLocale& locale,
                                          FileDateOrder fileOrder)
{
    if (!HasNumericEnd(p) || !AreNumericSeparators(p, locale)) {
        return std::nullopt;
    }
    const DateLocale::Order first = fileOrder.order.value_or(locale.numericOrder);
    if (auto date = ReadInOrder(p, first)) {
        return date;
    }
    // With month first, "13/02/2020" fails on month 13 and is then read here as 13 February 2020.
    for (const auto order : kOrders) {
        if (order == first) {
            continue;
        }
        if (auto date = ReadInOrder(p, order)) {
            return date;
        }
    }
    return std::nullopt;
}

// Day, `name`, year or `name`, day, year, with separators between the parts; the name is
// matched as a whole, so it may hold spaces, digits or other separators.
std::optional<year_month_day> ReadWithName(std::string_view text, std::string_view name,
                                           int monthNumber)
{
    std::string_view dayDigits;
    // front() needs a non-empty text; ReadDate has already returned for an empty one.
    if (IsDigit(text.front())) {
        dayDigits = TakeWhile(text, IsDigit);
        if (TakeWhile(text, IsNameFormSeparator).empty() || !TakeName(text, name)) {
            return std::nullopt;
        }
    } else {
        // The separator demanded after the name stops a short name from matching part of a longer
        // one: in "March 5, 2020" the name "Mar" leaves "ch" and fails.
        if (!TakeName(text, name) || TakeWhile(text, IsNameFormSeparator).empty()) {
            return std::nullopt;
        }
        dayDigits = TakeWhile(text, IsDigit);
    }
    if (TakeWhile(text, IsNameFormSeparator).empty()) {
        return std::nullopt;
    }
    const std::string_view yearDigits = TakeWhile(text, IsDigit);
    // Nothing may follow the year, not even the final period that the numeric form allows.
    if (!text.empty()) {
        return std::nullopt;
    }
    return MakeDate(YearPart(yearDigits), monthNumber, DayOrMonthPart(dayDigits));
}

// The first of `names` that reads; a name written with an abbreviation dot ("janv.") also
// matches without it.
template <typename Names>
std::optional<year_month_day> ReadWithNames(std::string_view text, const Names& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view name = names[i];
        const int monthNumber = static_cast<int>(i) + 1;
        if (auto date = ReadWithName(text, name, monthNumber)) {
            return date;
        }
        if (!name.empty() && name.back() == '.') {
            name.remove_suffix(1);
            if (auto date = ReadWithName(text, name, monthNumber)) {
                return date;
            }
        }
    }
    return std::nullopt;
}

// The locale's own names first: the same word can be another month in English ("Mar" is May
// in Teso).
std::optional<year_month_day> ReadNamed(std::string_view text, const DateLocale& locale)
{
    if (auto date = ReadWithNames(text, locale.monthNames)) {
        return date;
    }
    if (auto date = ReadWithNames(text, locale.shortMonthNames)) {
        return date;
    }
    // English names come last as a fallback, so English dates are still read under any locale
    // whose own names do not match.
    if (auto date = ReadWithNames(text, kEnglishMonths)) {
        return date;
    }
    return ReadWithNames(text, kEnglishShortMonths);
}
} // namespace

DateLocale DateLocale::EnglishUnitedStates()
{
    DateLocale locale;
    locale.numericOrder = Order::MonthDayYear;
    for (std::size_t i = 0; i < 12; ++i) {
        locale.monthNames[i] = std::string(kEnglishMonths[i]);
        locale.shortMonthNames[i] = std::string(kEnglishShortMonths[i]);
        locale.shownMonthNames[i] = std::string(kEnglishShortMonths[i]);
    }
    locale.decimalSeparator = '.';
    locale.shortDateSeparators = {"/", "/"};
    return locale;
}

void DateOrderJudge::See(std::string_view text)
{
    // Only the common separators count: the judgement must not depend on the user's locale.
    const auto parts = SplitNumeric(TrimSpaces(text));
    if (!parts || !HasNumericEnd(*parts) || !AreCommonSeparators(*parts)) {
        return;
    }
    // A date counts only if one order alone admits it. "25/12/2020" fits day first only, while
    // "03/04/2020" fits two orders and says nothing. "2020-12-25" counts for year first.
    std::size_t admitting = 0;
    std::size_t only = 0;
    for (std::size_t i = 0; i < kOrders.size(); ++i) {
        if (ReadInOrder(*parts, kOrders[i])) {
            ++admitting;
            // Holds the last order that admitted the date, so it is meaningful only when
            // `admitting` is 1.
            only = i;
        }
    }
    if (admitting == 1) {
        m_onlyIn[only] = true;
    }
}

FileDateOrder DateOrderJudge::Result() const
{
    // No flag means no evidence and two or more mean the file's dates contradict each other;
    // either way the order stays unset and ReadNumeric uses the locale's.
    if (std::count(m_onlyIn.begin(), m_onlyIn.end(), true) != 1) {
        return {};
    }
    const auto i = static_cast<std::size_t>(std::find(m_onlyIn.begin(), m_onlyIn.end(), true) -
                                            m_onlyIn.begin());
    return {kOrders[i]};
}

std::optional<year_month_day> ReadDate(std::string_view text, const DateLocale& locale,
                                       FileDateOrder fileOrder)
{
    text = TrimSpaces(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // A failed reading is not final: an invalid ISO date still goes on to the numeric orders and
    // then to the names.
    if (const auto parts = SplitNumeric(text)) {
        if (auto date = ReadIso(*parts)) {
            return date;
        }
        if (auto date = ReadNumeric(*parts, locale, fileOrder)) {
            return date;
        }
    }
    // a month name may hold digits ("M10"), so three numbers do not rule it out
    return ReadNamed(text, locale);
}

std::optional<year_month_day> AddMonths(year_month_day date, int months)
{
    if (!date.ok()) {
        return std::nullopt;
    }
    // The sum is done on year and month alone, which carries into the year and cannot stumble over
    // a day the target month lacks.
    const std::chrono::year_month target =
        std::chrono::year_month{date.year(), date.month()} + std::chrono::months{months};
    const int y = static_cast<int>(target.year());
    if (y < kFirstYear || y > kLastYear) {
        return std::nullopt;
    }
    const day last =
        std::chrono::year_month_day_last{target.year(), std::chrono::month_day_last{target.month()}}
            .day();
    // 29 February 2020 plus 84 months lands in February 2027, whose last day is 28, so the result
    // is 28 February 2027.
    return year_month_day{target.year(), target.month(), std::min(date.day(), last)};
}

// Counts real days, leap days included: 28 February to 1 March 2020 is 2. Both dates must be
// valid, as the conversion to sys_days is unspecified for an invalid month; ComputeLifecycle
// checks `today` before calling.
std::int32_t DaysBetween(year_month_day from, year_month_day to)
{
    return static_cast<std::int32_t>(
        (std::chrono::sys_days{to} - std::chrono::sys_days{from}).count());
}

// Leap days are not evened out, so eight calendar years of 2922 days give about 8.005, which
// FormatYears shows as 8.01.
float SpanInYears(std::int32_t days)
{
    return static_cast<float>(static_cast<double>(days) / 365.0);
}

std::string FormatMonthYear(year_month_day date, const DateLocale& locale)
{
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year());
    // The remainder of a negative year is negative in C++; adding 100 and reducing again keeps yy
    // within 0 to 99, so both digits below are valid characters.
    const int yy = ((y % 100) + 100) % 100;
    std::string text;
    // Guards the array index; for a month out of range only the hyphen and year are written.
    if (m >= 1 && m <= 12) {
        text = locale.shownMonthNames[m - 1];
        if (text.empty()) {
            text = kEnglishShortMonths[m - 1];
        }
    }
    text += '-';
    text += static_cast<char>('0' + yy / 10);
    text += static_cast<char>('0' + yy % 10);
    return text;
}

std::string FormatYears(float years, char decimalSeparator)
{
    // The largest float has 39 digits before the point; with sign, point and two decimals that is
    // 43 characters, so 64 are enough.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), years,
                                         std::chars_format::fixed, 2);
    if (ec != std::errc{}) {
        return {};
    }
    std::string text(buffer.data(), end);
    // a tiny negative value rounds to zero, and zero has no sign
    if (text == "-0.00") {
        text.erase(0, 1);
    }
    // to_chars writes '.' whatever the locale, so the separator is swapped in last, after the
    // comparison with "-0.00".
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = decimalSeparator;
    }
    return text;
}
} // namespace mdlJorv
