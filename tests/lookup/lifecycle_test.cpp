/*
 * Checks the nine lifecycle figures computed from a product's date texts and a fixed today. Each
 * test puts its dates into a LookupState and calls ComputeLifecycle; most lay the figures out in
 * step order, so that trailing empty strings show where the calculation ended. The later cases
 * load whole files of records, let FileDateOrderOf find the order in which those write dates, and
 * pass it to the calculation. The earlier tests pass an empty order, which leaves the reading to
 * the locale.
 */
#include "data/database.h"
#include "lookup/lifecycle.h"
#include "support/record_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
using mdlJorv::DateLocale;
using mdlJorv::LifecycleFigures;
using mdlJorv::LookupState;

const std::chrono::year_month_day kToday{std::chrono::year{2025}, std::chrono::June,
                                         std::chrono::day{30}};

struct LifecycleCase
{
    std::string name;
    std::string heading;
    std::string introduced;
    std::string discontinued;
    std::string terminated;
    // Entries left out of the initialiser are empty strings, so {"H"} also demands that steps 2 to
    // 9 gave nothing.
    std::array<std::string, 9> want; // steps 1 to 9
    char decimalSeparator = '.';
};

void PrintTo(const LifecycleCase& c, std::ostream* os)
{
    *os << c.name;
}

std::array<std::string, 9> Figures(const LifecycleFigures& f)
{
    return {
        f.heading,          f.introductionDate,  f.discontinuanceDate,    f.finalPartsAvailability,
        f.partsTermination, f.finalFieldSupport, f.timeSinceDiscontinued, f.ageOfProduct,
        f.yearsSupported};
}

class ComputeLifecycleTest : public ::testing::TestWithParam<LifecycleCase>
{
};

TEST_P(ComputeLifecycleTest, ComputesStepsInOrderUntilOneFails)
{
    LookupState state;
    state.lifecycleHeading = GetParam().heading;
    state.introductionDate = GetParam().introduced;
    state.discontinuanceDate = GetParam().discontinued;
    state.partsTerminationDate = GetParam().terminated;
    DateLocale locale = DateLocale::EnglishUnitedStates();
    locale.decimalSeparator = GetParam().decimalSeparator;
    EXPECT_EQ(Figures(mdlJorv::ComputeLifecycle(state, kToday, locale, {})), GetParam().want);
}

// In AllDates the final parts date lies seven years after 31 January 2000 and the field support
// two, giving Jan-07 and Jan-02. From 15 March 1999 to 31 January 2002 are 1053 days, and 1053 /
// 365 is the 2.88 years supported. Empty and unreadable dates differ: an empty introduction leaves
// step 2 blank and the steps go on until the age needs it, whereas 2/30/2001 ends them at step 2.
// An empty termination leaves only step 5 blank; an empty discontinuance ends the sequence at step
// 3.
INSTANTIATE_TEST_SUITE_P(
    States, ComputeLifecycleTest,
    ::testing::Values(
        LifecycleCase{"AllDates",
                      "Model: A100    ",
                      "3/15/1999",
                      "1/31/2000",
                      "2/1/2007",
                      {"Model: A100", "Mar-99", "Jan-00", "Jan-07", "Feb-07", "Jan-02", "25.43",
                       "26.31", "2.88"}},
        LifecycleCase{"LocaleDecimalSeparator",
                      "",
                      "3/15/1999",
                      "1/31/2000",
                      "",
                      {"", "Mar-99", "Jan-00", "Jan-07", "", "Jan-02", "25,43", "26,31", "2,88"},
                      ','},
        LifecycleCase{"SurroundingSpaces",
                      "Product: P-1",
                      " 1999-03-15 ",
                      "  January 31, 2000",
                      "2/1/2007  ",
                      {"Product: P-1", "Mar-99", "Jan-00", "Jan-07", "Feb-07", "Jan-02", "25.43",
                       "26.31", "2.88"}},
        LifecycleCase{"NoRecordShownYet", "", "", "", "", {}},
        LifecycleCase{"EmptyDiscontinuanceHidesTheTermination",
                      "H",
                      "3/15/1999",
                      "",
                      "2/1/2007",
                      {"H", "Mar-99"}},
        LifecycleCase{"EmptyIntroductionStopsAtTheAge",
                      "H",
                      "",
                      "1/31/2000",
                      "",
                      {"H", "", "Jan-00", "Jan-07", "", "Jan-02", "25.43"}},
        // spaces are text, not an empty date: they cannot be read and end the sequence
        LifecycleCase{"SpacesOnlyIntroductionStopsAtOnce", "H", "   ", "1/31/2000", "", {"H"}},
        LifecycleCase{"SpacesOnlyTerminationStopsAtStep5",
                      "H",
                      "3/15/1999",
                      "1/31/2000",
                      " ",
                      {"H", "Mar-99", "Jan-00", "Jan-07"}},
        LifecycleCase{
            "UnreadableIntroductionStopsAtOnce", "H", "2/30/2001", "1/31/2000", "2/1/2007", {"H"}},
        LifecycleCase{"UnreadableTerminationStopsAtStep5",
                      "H",
                      "3/15/1999",
                      "1/31/2000",
                      "13/13/13",
                      {"H", "Mar-99", "Jan-00", "Jan-07"}},
        LifecycleCase{"FinalPartsDateBeyondTheCalendar",
                      "H",
                      "3/15/1999",
                      "12/31/9999",
                      "",
                      {"H", "Mar-99", "Dec-99"}},
        LifecycleCase{"DiscontinuedInTheFuture",
                      "H",
                      "2/29/2000",
                      "12/31/2025",
                      "99999",
                      {"H", "Feb-00", "Dec-25", "Dec-32"}},
        LifecycleCase{"LeapDayCutBack",
                      "H",
                      "1/1/2000",
                      "2/29/2000",
                      "",
                      {"H", "Jan-00", "Feb-00", "Feb-07", "", "Feb-02", "25.35", "25.51", "2.16"}},
        LifecycleCase{"FutureDiscontinuanceGivesNegativeSpan",
                      "H",
                      "1/1/2020",
                      "12/31/2025",
                      "",
                      {"H", "Jan-20", "Dec-25", "Dec-32", "", "Dec-27", "-0.50", "5.50", "8.00"}}),
    [](const auto& p) { return p.param.name; });

TEST(ComputeLifecycle, InvalidTodayStopsBeforeTheSpans)
{
    LookupState state;
    state.introductionDate = "3/15/1999";
    state.discontinuanceDate = "1/31/2000";
    const LifecycleFigures f = mdlJorv::ComputeLifecycle(
        state,
        std::chrono::year_month_day{std::chrono::year{2025}, std::chrono::February,
                                    std::chrono::day{30}},
        DateLocale::EnglishUnitedStates(), {});
    // Steps 2 to 6 need only the product's own dates, so they are still filled in. Step 7 is the
    // first to measure up to today and ends the sequence, because 30 February is no date.
    EXPECT_EQ(f.finalFieldSupport, "Jan-02");
    EXPECT_TRUE(f.timeSinceDiscontinued.empty());
}
// The sample's month/day/year dates under a day-first locale: "6/30/2004" has no 30th month, so
// it reads as 30 June; "9/1/2000" fits the locale's order and reads as 9 January.
TEST(ComputeLifecycle, DayFirstLocaleReadsTheSampleDates)
{
    LookupState state;
    state.introductionDate = "3/15/1999";
    state.discontinuanceDate = "6/30/2004";
    // Read as 9 January 2000, the termination lies before the discontinuance in 2004. It is shown
    // as Jan-00 all the same, and the later steps go on.
    state.partsTerminationDate = "9/1/2000";
    DateLocale locale = DateLocale::EnglishUnitedStates();
    locale.numericOrder = DateLocale::Order::DayMonthYear;
    locale.decimalSeparator = ',';
    EXPECT_EQ(Figures(mdlJorv::ComputeLifecycle(state, kToday, locale, {})),
              (std::array<std::string, 9>{"", "Mar-99", "Jun-04", "Jun-11", "Jan-00", "Jun-06",
                                          "21,01", "26,31", "7,30"}));
}

using Dates = std::array<std::string, 3>; // introduction, discontinuance, termination

struct FileOrderCase
{
    std::string name;
    std::vector<Dates> file; // one model record each; the first is shown
    DateLocale::Order localeOrder;
    std::array<std::string, 8> want; // steps 2 to 9
};

void PrintTo(const FileOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileDateOrderTest : public ::testing::TestWithParam<FileOrderCase>
{
};

// The order is judged over every record's dates and the record shown is read in it, whatever
// the locale; where the file shows no one order, each date is read as the locale reads it.
TEST_P(FileDateOrderTest, ReadsTheShownRecordAsItsFileWritesDates)
{
    std::vector<std::string> lines;
    for (const Dates& d : GetParam().file) {
        lines.push_back(testsupport::ModelLine(
            {.product = "P-1", .introduced = d[0], .discontinued = d[1], .partsTerminated = d[2]}));
    }
    // Each case has a database of its own, so the dates of one file cannot influence the order
    // found for another.
    mdlJorv::Database db;
    testsupport::LoadLines(db, lines);
    LookupState state;
    // The state is filled by hand from the first record. The other records reach the calculation
    // only through the order that FileDateOrderOf takes from the database.
    state.introductionDate = GetParam().file.front()[0];
    state.discontinuanceDate = GetParam().file.front()[1];
    state.partsTerminationDate = GetParam().file.front()[2];
    DateLocale locale = DateLocale::EnglishUnitedStates();
    locale.numericOrder = GetParam().localeOrder;
    const std::array<std::string, 9> f =
        Figures(mdlJorv::ComputeLifecycle(state, kToday, locale, mdlJorv::FileDateOrderOf(db)));
    // The heading in f[0] is left out: these cases set none, and the order of the dates has no
    // bearing on it.
    EXPECT_EQ((std::array<std::string, 8>{f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}),
              GetParam().want);
}

// 12/31/2005 can only be month first, since there is no month 31, and that makes 9/1/2000 the
// first of September whatever the locale.
const Dates kV220{"9/1/2000", "12/31/2005", "12/31/2012"};
const Dates kP10110{"3/15/1999", "6/30/2004", "6/30/2011"};
// Apart from the years no number is over 12, so month first and day first fit each date and the
// locale decides: 9/1/2000 is 1 September or 9 January.
const Dates kOnlyAmbiguous{"9/1/2000", "12/1/2005", "12/1/2012"};
const std::array<std::string, 8> kV220Figures{"Sep-00", "Dec-05", "Dec-12", "Dec-12",
                                              "Dec-07", "19.51",  "24.84",  "7.33"};

// In the mixed file 31/1/2001 contradicts the month-first dates, so no order is found: 9/1/2000
// falls to the locale and becomes 9 January, while 12/31/2005 still has only one reading. In the
// year-first file the record shown is ambiguous throughout, and 99/12/31 in the second record
// decides. Without it 05/09/01 would be 9 May 2001 under this locale.
INSTANTIATE_TEST_SUITE_P(
    Files, FileDateOrderTest,
    ::testing::Values(
        FileOrderCase{"MonthFirstUnderDayFirstLocale",
                      {kV220, kP10110},
                      DateLocale::Order::DayMonthYear,
                      kV220Figures},
        FileOrderCase{"MonthFirstUnderYearFirstLocale",
                      {kV220, kP10110},
                      DateLocale::Order::YearMonthDay,
                      kV220Figures},
        FileOrderCase{"MonthFirstUnderMonthFirstLocale",
                      {kV220, kP10110},
                      DateLocale::Order::MonthDayYear,
                      kV220Figures},
        FileOrderCase{"OnlyAmbiguousUnderDayFirstLocale",
                      {kOnlyAmbiguous},
                      DateLocale::Order::DayMonthYear,
                      {"Jan-00", "Jan-05", "Jan-12", "Jan-12", "Jan-07", "20.48", "25.49", "7.01"}},
        FileOrderCase{"OnlyAmbiguousUnderMonthFirstLocale",
                      {kOnlyAmbiguous},
                      DateLocale::Order::MonthDayYear,
                      {"Sep-00", "Dec-05", "Dec-12", "Dec-12", "Dec-07", "19.59", "24.84", "7.25"}},
        // a day-first date beside the month-first ones: each date is read on its own again
        FileOrderCase{"MixedUnderDayFirstLocale",
                      {kV220, kP10110, {"31/1/2001", "", ""}},
                      DateLocale::Order::DayMonthYear,
                      {"Jan-00", "Dec-05", "Dec-12", "Dec-12", "Dec-07", "19.51", "25.49", "7.98"}},
        FileOrderCase{"DayFirstUnderMonthFirstLocale",
                      {{"1/9/2000", "31/12/2005", "31/12/2012"}},
                      DateLocale::Order::MonthDayYear,
                      kV220Figures},
        FileOrderCase{
            "YearFirstUnderMonthFirstLocale",
            {{"05/09/01", "06/03/31", "13/03/31"}, {"99/12/31", "", ""}},
            DateLocale::Order::MonthDayYear,
            {"Sep-05", "Mar-06", "Mar-13", "Mar-13", "Mar-08", "19.26", "19.84", "2.58"}}),
    [](const auto& p) { return p.param.name; });
} // namespace
