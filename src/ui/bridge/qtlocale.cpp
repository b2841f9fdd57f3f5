// Reading the date order, month names and decimal separator from a QLocale.
#include "ui/bridge/qtlocale.h"

#include "ui/bridge/codec.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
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

// The literal texts between the three numbers of a short date format: "/" and " " for
// "dd/MM yyyy", ". " twice for "yyyy. MM. dd.". Empty when the format is not three numbers, one
// each of day, month and year, or when a text does not fit the code page.
std::array<std::string, 2> ShortDateSeparators(const QString& format)
{
    QString fields;           // 'd', 'M' and 'y' in the order they appear
    QStringList literals{{}}; // the text before each field, then the text after the last
    bool numeric = true;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype n = 1;
            while (i + n < format.size() && format[i + n] == c)
                ++n;
            // "MMM" is a month name, "ddd" a weekday
            numeric = numeric && (c == QLatin1Char('y') || n <= 2);
            fields += c;
            literals.append(QString());
            i += n;
        } else if (c == QLatin1Char('\'')) {
            // quoted text is literal; two quotes, inside or outside, stand for one
            const QLatin1Char quote('\'');
            ++i;
            const bool doubled = i < format.size() && format[i] == quote;
            while (!doubled && i < format.size()) {
                if (format[i] == quote && !(i + 1 < format.size() && format[i + 1] == quote))
                    break;
                literals.back() += format[i];
                i += format[i] == quote ? 2 : 1;
            }
            if (doubled)
                literals.back() += quote;
            ++i;
        } else {
            literals.back() += c;
            ++i;
        }
    }
    std::sort(fields.begin(), fields.end());
    if (!numeric || fields != QStringLiteral("Mdy"))
        return {};
    const std::optional<std::string> first = ToBytes(literals[1]);
    const std::optional<std::string> second = ToBytes(literals[2]);
    if (!first || !second)
        return {};
    return {*first, *second};
}

// A month name that stands alone, as in "Mär-00", rather than inside a date ("1. März 2000"),
// and without the period of an abbreviation ("Jan." in German): "mmm" is the name alone.
QString ShownMonthName(const QLocale& locale, int month)
{
    QString name = locale.standaloneMonthName(month, QLocale::ShortFormat);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}
} // namespace

mdlJorv::DateLocale DateLocaleFrom(const QLocale& locale)
{
    mdlJorv::DateLocale result;
    result.numericOrder = NumericOrder(locale);
    // A name the code page lacks stays empty rather than English: an English name among the
    // locale's own could hide an own name that is the same word for another month.
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        result.monthNames[i] = Encoded(locale.monthName(m, QLocale::LongFormat), {});
        result.shortMonthNames[i] = Encoded(locale.monthName(m, QLocale::ShortFormat), {});
        result.shownMonthNames[i] = Encoded(ShownMonthName(locale, m), {});
    }
    result.shortDateSeparators = ShortDateSeparators(locale.dateFormat(QLocale::ShortFormat));
    const std::string separator = Encoded(locale.decimalPoint(), ".");
    result.decimalSeparator = separator.size() == 1 ? separator.front() : '.';
    return result;
}

mdlJorv::DateLocale SystemDateLocale()
{
    return DateLocaleFrom(QLocale::system());
}
} // namespace tessaline
