// Computing the lifecycle figures step by step.
#include "lookup/lifecycle.h"

#include "data/database.h"
#include "data/record.h"
#include "data/text.h"

#include <optional>

namespace mdlJorv {
namespace {
using std::chrono::year_month_day;

/// Final parts assured availability and final assured field support, after discontinuance.
constexpr int kPartsAvailabilityMonths = 84;
constexpr int kFieldSupportMonths = 24;

// Steps 2, 3 and 5 only show a stored date. An empty text shows nothing and is no failure; any
// other text that cannot be read, spaces only included, fails and ends the sequence, since
// showing it as it stands would pass off an unreadable text as a date.
struct ShownDate
{
    bool ok = true;
    std::optional<year_month_day> date;
    std::string text;
};

ShownDate ShowDate(std::string_view text, const DateLocale& locale, FileDateOrder fileOrder)
{
    ShownDate shown;
    if (text.empty()) {
        return shown;
    }
    shown.date = ReadDate(text, locale, fileOrder);
    shown.ok = shown.date.has_value();
    if (shown.ok) {
        shown.text = FormatMonthYear(*shown.date, locale);
    }
    return shown;
}
} // namespace

FileDateOrder FileDateOrderOf(const Database& db)
{
    DateOrderJudge judge;
    for (const std::string_view line : db.models()) {
        FieldCursor fields(line);
        judge.See(fields.Field(kIntroductionDateField));
        judge.See(fields.Field(kDiscontinuanceDateField));
        judge.See(fields.Field(kPartsTerminationDateField));
    }
    return judge.Result();
}

LifecycleFigures ComputeLifecycle(const LookupState& state, year_month_day today,
                                  const DateLocale& locale, FileDateOrder fileOrder)
{
    LifecycleFigures f;
    // 1. heading
    f.heading = std::string(TrimTrailingSpaces(state.lifecycleHeading));

    // 2. introduction date
    const ShownDate introduced = ShowDate(state.introductionDate, locale, fileOrder);
    if (!introduced.ok) {
        return f;
    }
    f.introductionDate = introduced.text;

    // 3. discontinuance date
    const ShownDate discontinued = ShowDate(state.discontinuanceDate, locale, fileOrder);
    if (!discontinued.ok) {
        return f;
    }
    f.discontinuanceDate = discontinued.text;

    // 4. final parts assured availability: needs the discontinuance date
    if (!discontinued.date) {
        return f;
    }
    const auto finalParts = AddMonths(*discontinued.date, kPartsAvailabilityMonths);
    if (!finalParts) {
        return f;
    }
    f.finalPartsAvailability = FormatMonthYear(*finalParts, locale);

    // 5. termination of parts availability
    const ShownDate terminated = ShowDate(state.partsTerminationDate, locale, fileOrder);
    if (!terminated.ok) {
        return f;
    }
    f.partsTermination = terminated.text;

    // 6. final assured field support
    const auto fieldSupport = AddMonths(*discontinued.date, kFieldSupportMonths);
    if (!fieldSupport) {
        return f;
    }
    f.finalFieldSupport = FormatMonthYear(*fieldSupport, locale);

    // 7. time since discontinued
    if (!today.ok()) {
        return f;
    }
    f.timeSinceDiscontinued =
        FormatYears(SpanInYears(DaysBetween(*discontinued.date, today)), locale.decimalSeparator);

    // 8. age of product: needs the introduction date
    if (!introduced.date) {
        return f;
    }
    f.ageOfProduct =
        FormatYears(SpanInYears(DaysBetween(*introduced.date, today)), locale.decimalSeparator);

    // 9. years supported
    f.yearsSupported = FormatYears(SpanInYears(DaysBetween(*introduced.date, *fieldSupport)),
                                   locale.decimalSeparator);
    return f;
}
} // namespace mdlJorv
