// The date reader on any text, and the calendar and format steps on whatever it reads.
#include "fuzz_check.h"
#include "lookup/dates.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
using namespace std::chrono;

std::string Iso(year_month_day date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

bool InRange(year_month_day date)
{
    return date.ok() && static_cast<int>(date.year()) >= mdlJorv::kFirstYear &&
           static_cast<int>(date.year()) <= mdlJorv::kLastYear;
}

void CheckSpan(std::int32_t days, char separator)
{
    const std::string text = mdlJorv::FormatYears(mdlJorv::SpanInYears(days), separator);
    const std::size_t point = text.find(separator);
    FUZZ_CHECK(point != std::string::npos && point >= 1 && text.size() == point + 3);
    FUZZ_CHECK(text.rfind("-0", 0) != 0 ||
               text.find_first_not_of("-0" + std::string(1, separator)) != std::string::npos);
}

// The date as three numbers in `order`, with a four-digit year.
std::string Numeric(year_month_day date, mdlJorv::DateLocale::Order order)
{
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    char text[32];
    switch (order) {
    case mdlJorv::DateLocale::Order::MonthDayYear:
        std::snprintf(text, sizeof text, "%u/%u/%04d", m, d, y);
        break;
    case mdlJorv::DateLocale::Order::DayMonthYear:
        std::snprintf(text, sizeof text, "%u/%u/%04d", d, m, y);
        break;
    case mdlJorv::DateLocale::Order::YearMonthDay:
        std::snprintf(text, sizeof text, "%04d/%u/%u", y, m, d);
        break;
    }
    return text;
}

// Day first, with two-word names of its own for January and no names for December
// (a code page without them), and a short date of two different separators.
mdlJorv::DateLocale DayFirst()
{
    auto locale = mdlJorv::DateLocale::EnglishUnitedStates();
    locale.numericOrder = mdlJorv::DateLocale::Order::DayMonthYear;
    locale.monthNames[0] = "de gener";
    locale.shortMonthNames[0] = "de gen.";
    locale.monthNames[11].clear();
    locale.shortMonthNames[11].clear();
    locale.shortDateSeparators = {"/", " "};
    locale.decimalSeparator = ',';
    return locale;
}

void CheckDate(year_month_day date, const mdlJorv::DateLocale& locale, int sourceOrder)
{
    FUZZ_CHECK(InRange(date));
    // what was read is a real date that reads back the same from its ISO form, from the
    // locale's own numeric form, and with its full month name
    FUZZ_CHECK(mdlJorv::ReadDate(Iso(date), locale) == date);
    FUZZ_CHECK(mdlJorv::ReadDate(Numeric(date, locale.numericOrder), locale) == date);
    const std::string& fullName = locale.monthNames[static_cast<unsigned>(date.month()) - 1];
    if (!fullName.empty()) {
        char numbers[2][16];
        std::snprintf(numbers[0], sizeof numbers[0], "%u", static_cast<unsigned>(date.day()));
        std::snprintf(numbers[1], sizeof numbers[1], "%04d", static_cast<int>(date.year()));
        FUZZ_CHECK(mdlJorv::ReadDate(std::string(numbers[0]) + ' ' + fullName + ' ' + numbers[1],
                                     locale) == date);
    }
    const std::string shown = mdlJorv::FormatMonthYear(date, locale);
    const auto& name = locale.shownMonthNames[static_cast<unsigned>(date.month()) - 1];
    FUZZ_CHECK(name.empty() ||
               (shown.size() == name.size() + 3 && shown.compare(0, name.size(), name) == 0));
    FUZZ_CHECK(shown.size() > 3 && shown[shown.size() - 3] == '-');
    for (const int months : {24, 84, -sourceOrder}) {
        const auto moved = mdlJorv::AddMonths(date, months);
        const int index = static_cast<int>(date.year()) * 12 +
                          static_cast<int>(static_cast<unsigned>(date.month())) - 1 + months;
        if (!moved) {
            FUZZ_CHECK(index / 12 > mdlJorv::kLastYear || index / 12 < mdlJorv::kFirstYear);
            continue;
        }
        FUZZ_CHECK(InRange(*moved));
        FUZZ_CHECK(static_cast<int>(moved->year()) * 12 +
                       static_cast<int>(static_cast<unsigned>(moved->month())) - 1 ==
                   index);
        FUZZ_CHECK(moved->day() <= date.day());
        const std::int32_t days = mdlJorv::DaysBetween(date, *moved);
        FUZZ_CHECK(days == -mdlJorv::DaysBetween(*moved, date));
        FUZZ_CHECK((months > 0) == (days > 0) || months == 0);
        CheckSpan(days, locale.decimalSeparator);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto locale = mdlJorv::DateLocale::EnglishUnitedStates();
    for (const auto order :
         {mdlJorv::DateLocale::Order::MonthDayYear, mdlJorv::DateLocale::Order::DayMonthYear,
          mdlJorv::DateLocale::Order::YearMonthDay}) {
        locale.numericOrder = order;
        locale.decimalSeparator = order == mdlJorv::DateLocale::Order::DayMonthYear ? ',' : '.';
        if (const auto date = mdlJorv::ReadDate(text, locale)) {
            CheckDate(*date, locale, static_cast<int>(order));
        }
    }
    static const mdlJorv::DateLocale dayFirst = DayFirst();
    if (const auto date = mdlJorv::ReadDate(text, dayFirst)) {
        CheckDate(*date, dayFirst, 1);
    }
    // A date that reads in one order only decides a file of it alone, and it reads the same
    // under every locale and every file order; the locale's own order as the file's changes
    // nothing.
    mdlJorv::DateOrderJudge judge;
    judge.See(text);
    const mdlJorv::FileDateOrder fileOrder = judge.Result();
    const auto read = mdlJorv::ReadDate(text, dayFirst);
    FUZZ_CHECK(mdlJorv::ReadDate(text, dayFirst, {dayFirst.numericOrder}) == read);
    if (fileOrder.order) {
        FUZZ_CHECK(read.has_value());
        for (const auto order :
             {mdlJorv::DateLocale::Order::MonthDayYear, mdlJorv::DateLocale::Order::DayMonthYear,
              mdlJorv::DateLocale::Order::YearMonthDay}) {
            locale.numericOrder = order;
            FUZZ_CHECK(mdlJorv::ReadDate(text, locale) == read);
            FUZZ_CHECK(mdlJorv::ReadDate(text, dayFirst, {order}) == read);
        }
    }
    return 0;
}
