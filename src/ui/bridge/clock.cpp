// Today's date from the system clock, unless a test pinned one.
#include "ui/bridge/clock.h"

#include <QDate>

namespace tessaline {
namespace {
std::optional<std::chrono::year_month_day> g_pinnedToday;
} // namespace

std::chrono::year_month_day Today()
{
    if (g_pinnedToday) {
        return *g_pinnedToday;
    }
    const QDate today = QDate::currentDate();
    return std::chrono::year_month_day{std::chrono::year{today.year()},
                                       std::chrono::month{static_cast<unsigned>(today.month())},
                                       std::chrono::day{static_cast<unsigned>(today.day())}};
}

void PinToday(std::optional<std::chrono::year_month_day> day)
{
    g_pinnedToday = day;
}
} // namespace tessaline
