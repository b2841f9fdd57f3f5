#pragma once
#include "lookup/lifecycle.h"

#include <chrono>
#include <optional>

class QLocale;

namespace tessaline {
/// The numeric date order, month names and decimal separator of `locale`, in Windows-1252.
/// Names the code page cannot hold are replaced by the English ones, a separator it cannot hold
/// by a point.
mdlJorv::DateLocale DateLocaleFrom(const QLocale& locale);

/// DateLocaleFrom(QLocale::system()): what the user's own settings make of dates.
mdlJorv::DateLocale SystemDateLocale();

/// Today's date from the system clock, or the date pinned with PinToday.
std::chrono::year_month_day Today();

/// Makes Today() return `day` (tests); nothing gives the system clock back.
void PinToday(std::optional<std::chrono::year_month_day> day);
} // namespace tessaline
