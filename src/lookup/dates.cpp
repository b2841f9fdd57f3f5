#include "lookup/dates.h"

#include "data/text.h"

#include <charconv>
#include <cstddef>
#include <span>
#include <vector>

namespace mdlJorv {
namespace {
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::array<std::string_view, 12> kEnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kEnglishShortMonths{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNumericSeparator(char c)
{
    return c == '/' || c == '-' || c == '.';
}

// Between the parts of a date with a month name.
bool IsNameFormSeparator(char c)
{
    return c == ' ' || c == ',' || IsNumericSeparator(c);
}

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct Token
{
    enum class Kind { Number, Word, Separator };
    Kind kind;
    std::string_view text;
};

// Splits into digit runs, runs of separator characters and words (everything else).
std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        Token::Kind kind = Token::Kind::Word;
        if (IsDigit(text[i])) {
            kind = Token::Kind::Number;
            while (i < text.size() && IsDigit(text[i])) {
                ++i;
            }
        } else if (IsNameFormSeparator(text[i])) {
            kind = Token::Kind::Separator;
            while (i < text.size() && IsNameFormSeparator(text[i])) {
                ++i;
            }
        } else {
            while (i < text.size() && !IsDigit(text[i]) && !IsNameFormSeparator(text[i])) {
                ++i;
            }
        }
        tokens.push_back({kind, text.substr(start, i - start)});
    }
    return tokens;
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

std::optional<int> DayOrMonthPart(const Token& t)
{
    if (t.kind != Token::Kind::Number || t.text.empty() || t.text.size() > 2) {
        return std::nullopt;
    }
    return ValueOf(t.text);
}

// Four digits as they are; two digits 00-29 are 2000-2029 and 30-99 are 1930-1999.
std::optional<int> YearPart(const Token& t)
{
    if (t.kind != Token::Kind::Number) {
        return std::nullopt;
    }
    if (t.text.size() == 4) {
        return ValueOf(t.text);
    }
    if (t.text.size() == 2) {
        const int yy = ValueOf(t.text);
        return yy < 30 ? 2000 + yy : 1900 + yy;
    }
    return std::nullopt;
}

std::optional<year_month_day> MakeDate(std::optional<int> y, std::optional<int> m,
                                       std::optional<int> d)
{
    if (!y || !m || !d || *y < kFirstYear || *y > kLastYear || *m < 1 || *m > 12 || *d < 1 ||
        *d > 31) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

bool IsSeparator(const Token& t, char c)
{
    return t.kind == Token::Kind::Separator && t.text.size() == 1 && t.text[0] == c;
}

std::optional<year_month_day> ReadIso(std::span<const Token> t)
{
    if (t.size() != 5 || t[0].kind != Token::Kind::Number || t[0].text.size() != 4 ||
        !IsSeparator(t[1], '-') || !IsSeparator(t[3], '-')) {
        return std::nullopt;
    }
    return MakeDate(ValueOf(t[0].text), DayOrMonthPart(t[2]), DayOrMonthPart(t[4]));
}

std::optional<year_month_day> ReadNumeric(std::span<const Token> t, DateLocale::Order order)
{
    if (t.size() != 5 || t[1].kind != Token::Kind::Separator || t[1].text.size() != 1 ||
        !IsNumericSeparator(t[1].text[0]) || !IsSeparator(t[3], t[1].text[0])) {
        return std::nullopt;
    }
    switch (order) {
    case DateLocale::Order::MonthDayYear:
        return MakeDate(YearPart(t[4]), DayOrMonthPart(t[0]), DayOrMonthPart(t[2]));
    case DateLocale::Order::DayMonthYear:
        return MakeDate(YearPart(t[4]), DayOrMonthPart(t[2]), DayOrMonthPart(t[0]));
    case DateLocale::Order::YearMonthDay:
        return MakeDate(YearPart(t[0]), DayOrMonthPart(t[2]), DayOrMonthPart(t[4]));
    }
    return std::nullopt;
}

// A month name matches ignoring case; a name written with an abbreviation dot ("janv.") also
// matches without it, since the dot is read as a separator.
bool NameMatches(std::string_view word, std::string_view name)
{
    if (!name.empty() && name.back() == '.') {
        name.remove_suffix(1);
    }
    return !name.empty() && EqualsIgnoreCase(word, name);
}

std::optional<int> MonthNamed(const Token& t, const DateLocale& locale)
{
    if (t.kind != Token::Kind::Word) {
        return std::nullopt;
    }
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        if (NameMatches(t.text, locale.monthNames[i]) ||
            NameMatches(t.text, locale.shortMonthNames[i]) ||
            NameMatches(t.text, kEnglishMonths[i]) || NameMatches(t.text, kEnglishShortMonths[i])) {
            return m + 1;
        }
    }
    return std::nullopt;
}

std::optional<year_month_day> ReadNamed(std::span<const Token> t, const DateLocale& locale)
{
    // exactly three parts with separators between them and none around them
    if (t.size() != 5 || t[1].kind != Token::Kind::Separator ||
        t[3].kind != Token::Kind::Separator) {
        return std::nullopt;
    }
    if (t[0].kind == Token::Kind::Word) {
        return MakeDate(YearPart(t[4]), MonthNamed(t[0], locale), DayOrMonthPart(t[2]));
    }
    return MakeDate(YearPart(t[4]), MonthNamed(t[2], locale), DayOrMonthPart(t[0]));
}
} // namespace

DateLocale DateLocale::EnglishUnitedStates()
{
    DateLocale locale;
    locale.numericOrder = Order::MonthDayYear;
    for (std::size_t i = 0; i < 12; ++i) {
        locale.monthNames[i] = std::string(kEnglishMonths[i]);
        locale.shortMonthNames[i] = std::string(kEnglishShortMonths[i]);
    }
    locale.decimalSeparator = '.';
    return locale;
}

std::optional<year_month_day> ReadDate(std::string_view text, const DateLocale& locale)
{
    text = TrimSpaces(text);
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<Token> tokens = Tokenize(text);
    if (auto date = ReadIso(tokens)) {
        return date;
    }
    if (auto date = ReadNumeric(tokens, locale.numericOrder)) {
        return date;
    }
    return ReadNamed(tokens, locale);
}

std::optional<year_month_day> AddMonths(year_month_day date, int months)
{
    if (!date.ok()) {
        return std::nullopt;
    }
    const std::chrono::year_month target =
        std::chrono::year_month{date.year(), date.month()} + std::chrono::months{months};
    const int y = static_cast<int>(target.year());
    if (y < kFirstYear || y > kLastYear) {
        return std::nullopt;
    }
    const day last =
        std::chrono::year_month_day_last{target.year(), std::chrono::month_day_last{target.month()}}
            .day();
    return year_month_day{target.year(), target.month(), std::min(date.day(), last)};
}

std::int32_t DaysBetween(year_month_day from, year_month_day to)
{
    return static_cast<std::int32_t>(
        (std::chrono::sys_days{to} - std::chrono::sys_days{from}).count());
}

float SpanInYears(std::int32_t days)
{
    return static_cast<float>(static_cast<double>(days) / 365.0);
}

std::string FormatMonthYear(year_month_day date, const DateLocale& locale)
{
    const unsigned m = static_cast<unsigned>(date.month());
    const int y = static_cast<int>(date.year());
    const int yy = ((y % 100) + 100) % 100;
    std::string text = m >= 1 && m <= 12 ? locale.shortMonthNames[m - 1] : std::string();
    text += '-';
    text += static_cast<char>('0' + yy / 10);
    text += static_cast<char>('0' + yy % 10);
    return text;
}

std::string FormatYears(float years, char decimalSeparator)
{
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
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = decimalSeparator;
    }
    return text;
}
} // namespace mdlJorv
