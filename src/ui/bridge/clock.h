#pragma once
// Today's date: the system clock, or a date the tests pin.
#include <chrono>
#include <optional>

namespace tessaline {
/// Today's date from the system clock, or the date pinned with PinToday.
std::chrono::year_month_day Today();

/// Makes Today() return `day` (tests); nothing gives the system clock back.
void PinToday(std::optional<std::chrono::year_month_day> day);
} // namespace tessaline
