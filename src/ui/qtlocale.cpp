// Reading the date order, month names and decimal separator from a QLocale.
#include "ui/qtlocale.h"

#include "ui/codec.h"

#include <QLocale>
#include <QString>

#include <string>

namespace tessaline {
namespace {
// The order in which day, month and year first appear in a short date format such as "dd.MM.yy".
mdlJorv::DateLocale::Order NumericOrder(const QLocale& locale)
{
    using Order = mdlJorv::DateLocale::Order;
    // Qt's "C" locale writes "d MMM yyyy"; the C library's own C locale reads month, day, year.
    if (locale.language() == QLocale::C)
        return Order::MonthDayYear;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0)
        return Order::MonthDayYear;
    if (year < month && year < day)
        return Order::YearMonthDay;
    if (day < month)
        return Order::DayMonthYear;
    return Order::MonthDayYear;
}

std::string Encoded(const QString& text, const std::string& fallback)
{
    const std::optional<std::string> bytes = ToBytes(text);
    return bytes && !bytes->empty() ? *bytes : fallback;
}
} // namespace

mdlJorv::DateLocale DateLocaleFrom(const QLocale& locale)
{
    const mdlJorv::DateLocale english = mdlJorv::DateLocale::EnglishUnitedStates();
    mdlJorv::DateLocale result;
    result.numericOrder = NumericOrder(locale);
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        result.monthNames[i] =
            Encoded(locale.monthName(m, QLocale::LongFormat), english.monthNames[i]);
        result.shortMonthNames[i] =
            Encoded(locale.monthName(m, QLocale::ShortFormat), english.shortMonthNames[i]);
    }
    const std::string separator = Encoded(locale.decimalPoint(), ".");
    result.decimalSeparator = separator.size() == 1 ? separator.front() : '.';
    return result;
}

mdlJorv::DateLocale SystemDateLocale()
{
    return DateLocaleFrom(QLocale::system());
}
} // namespace tessaline
