#pragma once
// What the user's locale makes of dates, as the lookup layer takes it.
#include "lookup/lifecycle.h"

class QLocale;

namespace tessaline {
/// The numeric date order and separators, month names (those shown: stand-alone, without a final
/// period) and decimal separator of `locale`, in Windows-1252.
/// Names the code page cannot hold are left empty, a decimal separator it cannot hold becomes a
/// point.
mdlJorv::DateLocale DateLocaleFrom(const QLocale& locale);

/// DateLocaleFrom(QLocale::system()): what the user's own settings make of dates.
mdlJorv::DateLocale SystemDateLocale();
} // namespace tessaline
