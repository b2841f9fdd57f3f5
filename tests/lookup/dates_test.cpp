/*
 * Checks the reading of date texts, the choice of a number order for a whole file, month and day
 * arithmetic, and the short texts made from dates and spans. ReadDate gets a text, a locale and an
 * optional file order, and returns a date or nothing. The locales are built by small functions
 * that start from the English one and change only what a case needs. DateOrderJudge is tested
 * apart from ReadDate; the file orders passed to ReadDate here are fixed constants.
 */
#include "lookup/dates.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using mdlJorv::DateLocale;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

year_month_day Ymd(int y, unsigned m, unsigned d)
{
    // year_month_day does not check its parts, so this also builds dates that do not exist, such
    // as 30 February 2001, which an AddMonths case passes in on purpose.
    return year_month_day{year{y}, month{m}, day{d}};
}

// Day-month-year order, comma decimal separator and names with bytes above 0x7F ("März").
DateLocale GermanLike()
{
    // Starting from the English locale keeps English names for the other ten months; only January
    // and March get names of their own. The arrays count from 0, so index 2 is March.
    DateLocale l = DateLocale::EnglishUnitedStates();
    l.numericOrder = DateLocale::Order::DayMonthYear;
    l.monthNames[2] = "M\xE4rz";
    l.shortMonthNames[2] = "M\xE4r";
    l.shownMonthNames[2] = "M\xE4r";
    l.monthNames[0] = "Januar";
    l.shortMonthNames[0] = "janv."; // an abbreviation with its dot
    l.decimalSeparator = ',';
    return l;
}

DateLocale YearFirst()
{
    DateLocale l = DateLocale::EnglishUnitedStates();
    // A year needs two or four digits. In this order 01/02/03 is 3 February 2001, but the 1 of
    // 1/2/03 cannot be a year, so the order fails and month first is tried, giving 2 January 2003.
    // Month first also comes before day first here: 4/3/99 is 3 April, not 4 March.
    l.numericOrder = DateLocale::Order::YearMonthDay;
    return l;
}

struct ReadCase
{
    std::string text;
    std::optional<year_month_day> want;
    DateLocale locale = DateLocale::EnglishUnitedStates();
    // Left empty, the file states no order and the locale's decides: 05/09/01 under GermanLike is
    // then 5 September 2001.
    mdlJorv::FileDateOrder fileOrder{};
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ReadDateTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadDateTest, ReadsAcceptedFormsOnly)
{
    EXPECT_EQ(mdlJorv::ReadDate(GetParam().text, GetParam().locale, GetParam().fileOrder),
              GetParam().want);
}

// Two-digit years turn at 30: 29 is 2029 and 30 is 1930. A year of three digits is refused, and so
// is 0099 although it has four. 15/3/1999 cannot be month first, as there is no month 15, so it is
// read day first; 13/13/13 fits no order. The two separators must agree, hence nothing for
// 3/15-1999, and a month name must be the full or the short form, so Marc is refused.
INSTANTIATE_TEST_SUITE_P(
    UnitedStates, ReadDateTest,
    ::testing::Values(
        ReadCase{"1999-03-15", Ymd(1999, 3, 15)}, ReadCase{"1999-3-5", Ymd(1999, 3, 5)},
        ReadCase{"2001-02-30", std::nullopt}, ReadCase{"3/15/1999", Ymd(1999, 3, 15)},
        ReadCase{"  3/15/1999   ", Ymd(1999, 3, 15)}, ReadCase{"3-15-1999", Ymd(1999, 3, 15)},
        ReadCase{"03.15.1999", Ymd(1999, 3, 15)}, ReadCase{"3/15-1999", std::nullopt},
        ReadCase{"3/15/99", Ymd(1999, 3, 15)}, ReadCase{"1/2/29", Ymd(2029, 1, 2)},
        ReadCase{"1/2/30", Ymd(1930, 1, 2)}, ReadCase{"1/2/00", Ymd(2000, 1, 2)},
        ReadCase{"3/15/199", std::nullopt}, ReadCase{"1/1/0099", std::nullopt},
        ReadCase{"2/29/2000", Ymd(2000, 2, 29)}, ReadCase{"2/29/2001", std::nullopt},
        ReadCase{"2/30/2001", std::nullopt}, ReadCase{"13/13/13", std::nullopt},
        ReadCase{"15/3/1999", Ymd(1999, 3, 15)}, ReadCase{"12/31/9999", Ymd(9999, 12, 31)},
        ReadCase{"99999", std::nullopt}, ReadCase{"", std::nullopt}, ReadCase{"   ", std::nullopt},
        ReadCase{"15 March 1999", Ymd(1999, 3, 15)}, ReadCase{"March 15, 1999", Ymd(1999, 3, 15)},
        ReadCase{"mar 15 99", Ymd(1999, 3, 15)}, ReadCase{"15-MAR-1999", Ymd(1999, 3, 15)},
        ReadCase{"15 Marc 1999", std::nullopt}, ReadCase{"March 1999", std::nullopt},
        ReadCase{"Mar-99", std::nullopt}, ReadCase{"February 30, 2000", std::nullopt},
        ReadCase{"3/15/1999 x", std::nullopt}, ReadCase{"\x80\xFE\xC4", std::nullopt},
        ReadCase{"1/\xE9/2000", std::nullopt}),
    testsupport::ByIndexAndText{});

// "15 M\xC4R 1999" differs from the stored short name in case only, and its \xC4 has to match
// \xE4, so folding the case of ASCII letters alone would not be enough. 15 March 1999 reads
// although this locale names the month differently, because English names are accepted too.
INSTANTIATE_TEST_SUITE_P(
    OtherLocales, ReadDateTest,
    ::testing::Values(ReadCase{"15.03.1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"3/15/1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"1999-03-15", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15. M\xE4rz 1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15 M\xC4R 1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15 janv. 1999", Ymd(1999, 1, 15), GermanLike()},
                      ReadCase{"15 March 1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"99/03/15", Ymd(1999, 3, 15), YearFirst()},
                      ReadCase{"1999.3.15", Ymd(1999, 3, 15), YearFirst()},
                      ReadCase{"3/15/1999", Ymd(1999, 3, 15), YearFirst()}),
    testsupport::ByIndexAndText{});

// Month names as Qt gives some locales: two words ("de gener") and an apostrophe (0x92).
DateLocale CatalanLike()
{
    DateLocale l = DateLocale::EnglishUnitedStates();
    l.numericOrder = DateLocale::Order::DayMonthYear;
    l.monthNames[0] = "de gener";
    // The "de" belongs to the name, so 15 gener 1999 is refused. The closing dot of a short name
    // may be left out, as the April case without it shows.
    l.shortMonthNames[0] = "de gen.";
    // The literal is split because a hexadecimal escape takes in all hex digits that follow it:
    // the a and b of abril would otherwise become part of \x92.
    l.monthNames[3] = "d\x92"
                      "abril";
    l.shortMonthNames[3] = "d\x92"
                           "abr.";
    return l;
}

// Own names that are other months in English, and a name with digits.
DateLocale OwnNamesFirst()
{
    DateLocale l = DateLocale::EnglishUnitedStates();
    l.numericOrder = DateLocale::Order::DayMonthYear;
    l.monthNames[2] = "Okwamg";
    // March must lose its English short form here. If Mar stayed, it would name March as well as
    // May, whose short name is set to Mar below. As it is, Mar 15, 1999 is 15 May, and 15 may 1999
    // is 15 November.
    l.shortMonthNames[2] = "Kwa";
    l.monthNames[4] = "Omaruk";
    l.shortMonthNames[4] = "Mar";
    l.monthNames[10] = "Libuy li nyee";
    l.shortMonthNames[10] = "may";
    // A name ending in digits still needs a separator before the year: 15 M10 1999 is 15 October,
    // while 15 M101999 is refused.
    l.monthNames[9] = "M10";
    return l;
}

// A short date form with two different separators, "dd/MM yyyy".
DateLocale MixedSeparators()
{
    DateLocale l = DateLocale::EnglishUnitedStates();
    l.numericOrder = DateLocale::Order::DayMonthYear;
    // The entries belong to positions: the first stands between the first two numbers, the second
    // before the last. 15/03 1999 and 3/15 1999 therefore read, but 15 03/1999 does not. One
    // separator used twice, as in 15/03/1999, is accepted as well.
    l.shortDateSeparators = {"/", " "};
    return l;
}

// The locale's order first; only when it gives no valid date the others, in a fixed order.
INSTANTIATE_TEST_SUITE_P(LenientOrder, ReadDateTest,
                         ::testing::Values(ReadCase{"3/4/1999", Ymd(1999, 3, 4)},
                                           ReadCase{"3/4/1999", Ymd(1999, 4, 3), GermanLike()},
                                           ReadCase{"01/02/03", Ymd(2001, 2, 3), YearFirst()},
                                           ReadCase{"1/2/03", Ymd(2003, 1, 2), YearFirst()},
                                           ReadCase{"4/3/99", Ymd(1999, 4, 3), YearFirst()},
                                           ReadCase{"99/3/15", Ymd(1999, 3, 15)},
                                           ReadCase{"1999/3/4", Ymd(1999, 3, 4), GermanLike()},
                                           ReadCase{"6/30/2004", Ymd(2004, 6, 30), GermanLike()},
                                           ReadCase{"30.6.2004", Ymd(2004, 6, 30), YearFirst()},
                                           ReadCase{"31/31/1999", std::nullopt, GermanLike()},
                                           ReadCase{"13/13/13", std::nullopt, YearFirst()}),
                         testsupport::ByIndexAndText{});

// ". " between the parts and a closing period, as short dates in sk, hr, hu and ko are written.
INSTANTIATE_TEST_SUITE_P(
    Separators, ReadDateTest,
    ::testing::Values(ReadCase{"15. 3. 1999", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15. 03. 99", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15.3.99.", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"15. 3. 1999.", Ymd(1999, 3, 15), GermanLike()},
                      ReadCase{"1999. 03. 15.", Ymd(1999, 3, 15), YearFirst()},
                      ReadCase{"99. 3. 15.", Ymd(1999, 3, 15), YearFirst()},
                      ReadCase{"3/15/1999.", Ymd(1999, 3, 15)},
                      ReadCase{"15. 3.1999", std::nullopt, GermanLike()},
                      ReadCase{"15.  3.  1999", std::nullopt, GermanLike()},
                      ReadCase{"15 3 1999", std::nullopt, GermanLike()},
                      ReadCase{"3/15/1999..", std::nullopt}, ReadCase{"3/15/1999 .", std::nullopt},
                      ReadCase{".3/15/1999", std::nullopt},
                      ReadCase{"15/03 1999", Ymd(1999, 3, 15), MixedSeparators()},
                      ReadCase{"15/03/1999", Ymd(1999, 3, 15), MixedSeparators()},
                      ReadCase{"3/15 1999", Ymd(1999, 3, 15), MixedSeparators()},
                      ReadCase{"15 03/1999", std::nullopt, MixedSeparators()},
                      ReadCase{"15/03 1999", std::nullopt}),
    testsupport::ByIndexAndText{});

// The locale's own names come before the English ones, and may have several words.
INSTANTIATE_TEST_SUITE_P(
    MonthNames, ReadDateTest,
    ::testing::Values(ReadCase{"15 de gener 1999", Ymd(1999, 1, 15), CatalanLike()},
                      ReadCase{"15 DE GEN. 1999", Ymd(1999, 1, 15), CatalanLike()},
                      ReadCase{"de gener 15, 1999", Ymd(1999, 1, 15), CatalanLike()},
                      ReadCase{"1 d\x92"
                               "abril 2000",
                               Ymd(2000, 4, 1), CatalanLike()},
                      ReadCase{"1 d\x92"
                               "abr 2000",
                               Ymd(2000, 4, 1), CatalanLike()},
                      ReadCase{"15 gener 1999", std::nullopt, CatalanLike()},
                      ReadCase{"15 de 1999", std::nullopt, CatalanLike()},
                      ReadCase{"15 April 1999", Ymd(1999, 4, 15), CatalanLike()},
                      ReadCase{"15 may 1999", Ymd(1999, 11, 15), OwnNamesFirst()},
                      ReadCase{"Mar 15, 1999", Ymd(1999, 5, 15), OwnNamesFirst()},
                      ReadCase{"15 March 1999", Ymd(1999, 3, 15), OwnNamesFirst()},
                      ReadCase{"15 M10 1999", Ymd(1999, 10, 15), OwnNamesFirst()},
                      ReadCase{"15 M101999", std::nullopt, OwnNamesFirst()},
                      ReadCase{"15 may 1999", Ymd(1999, 5, 15)},
                      // names the code page lacks are empty: English still reads
                      ReadCase{"15 Mar 1999", Ymd(1999, 3, 15), DateLocale{}}),
    testsupport::ByIndexAndText{});

// With this order 9/1/2000 is 1 September even under a day-first locale. It is a preference and
// not a demand: 15/3/1999 still reads as 15 March.
constexpr mdlJorv::FileDateOrder kMonthFirstFile{DateLocale::Order::MonthDayYear};
constexpr mdlJorv::FileDateOrder kDayFirstFile{DateLocale::Order::DayMonthYear};
// 05/09/01 is a valid date in each of the three orders, so its reading depends wholly on the order
// tried first: with this one it is 1 September 2005.
constexpr mdlJorv::FileDateOrder kYearFirstFile{DateLocale::Order::YearMonthDay};

// The file's order before the locale's; a date it cannot read still reads in another order.
INSTANTIATE_TEST_SUITE_P(
    FileOrder, ReadDateTest,
    ::testing::Values(
        ReadCase{"9/1/2000", Ymd(2000, 9, 1), GermanLike(), kMonthFirstFile},
        ReadCase{"9/1/2000", Ymd(2000, 9, 1), YearFirst(), kMonthFirstFile},
        ReadCase{"9/1/2000", Ymd(2000, 1, 9), DateLocale::EnglishUnitedStates(), kDayFirstFile},
        ReadCase{"05/09/01", Ymd(2005, 9, 1), DateLocale::EnglishUnitedStates(), kYearFirstFile},
        ReadCase{"05/09/01", Ymd(2001, 9, 5), GermanLike(), {}},
        ReadCase{"15/3/1999", Ymd(1999, 3, 15), DateLocale::EnglishUnitedStates(), kMonthFirstFile},
        ReadCase{"1999-03-04", Ymd(1999, 3, 4), GermanLike(), kDayFirstFile},
        ReadCase{"4 March 1999", Ymd(1999, 3, 4), GermanLike(), kMonthFirstFile},
        ReadCase{"13/13/2000", std::nullopt, GermanLike(), kDayFirstFile}),
    testsupport::ByIndexAndText{});

struct JudgeCase
{
    std::string name;
    std::vector<std::string> texts;
    std::optional<DateLocale::Order> want;
};

void PrintTo(const JudgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateOrderJudgeTest : public ::testing::TestWithParam<JudgeCase>
{
};

TEST_P(DateOrderJudgeTest, FindsTheOneOrderTheUnambiguousDatesAdmit)
{
    // One judge sees all texts of a case, because the evidence adds up over the calls, and the
    // result is asked for after the last. See gets no locale, so 15/03 1999, which reads only with
    // a locale's own separators, counts for nothing.
    mdlJorv::DateOrderJudge judge;
    for (const std::string& text : GetParam().texts) {
        judge.See(text);
    }
    EXPECT_EQ(judge.Result().order, GetParam().want);
}

// A date counts when only one order fits it. In 12/31/2005 the 31 cannot be a month, so the month
// comes first, and the ambiguous 9/1/2000 changes nothing. In 99/12/31 the 99 can only be a year.
// Dates pointing to different orders cancel the result: 3/15/1999 and 15/3/1999 together give no
// order, neither the first seen nor the last.
INSTANTIATE_TEST_SUITE_P(
    Files, DateOrderJudgeTest,
    ::testing::Values(
        JudgeCase{"MonthFirst",
                  {"9/1/2000", "12/31/2005", "", "3/15/1999"},
                  DateLocale::Order::MonthDayYear},
        JudgeCase{"DayFirst", {"1.9.2000", "31.12.2005."}, DateLocale::Order::DayMonthYear},
        JudgeCase{"YearFirstFourDigits", {"2000/9/1", "1/2/03"}, DateLocale::Order::YearMonthDay},
        // no month or day is over 31: the year comes first, as a day does over 12
        JudgeCase{"YearFirstTwoDigits", {"99/12/31", "05/09/01"}, DateLocale::Order::YearMonthDay},
        JudgeCase{"YearFirstIso", {"1999-03-15", "1999-04-01"}, DateLocale::Order::YearMonthDay},
        JudgeCase{"OnlyAmbiguous", {"9/1/2000", "1/2/2003", "12/12/2012"}, std::nullopt},
        JudgeCase{"MonthAndDayFirst", {"3/15/1999", "9/1/2000", "15/3/1999"}, std::nullopt},
        JudgeCase{"MonthAndYearFirst", {"3/15/1999", "99/12/31"}, std::nullopt},
        // 13/09/01 is 13 September 2001 or 1 September 2013: it decides nothing
        JudgeCase{"TwoOrdersDecideNothing", {"13/09/01"}, std::nullopt},
        JudgeCase{"NoDates", {}, std::nullopt},
        // names, other separators and unreadable numbers are not numeric dates of any order
        JudgeCase{"NotNumeric",
                  {"15 March 1999", "March 15, 1999", "3 15 1999", "3/15-1999", "3/15/1999 x",
                   "31/31/1999", "15/03 1999", "   "},
                  std::nullopt},
        JudgeCase{"NotNumericBesideMonthFirst",
                  {"15 March 1999", "15/03 1999", "3/15/1999"},
                  DateLocale::Order::MonthDayYear}),
    [](const auto& p) { return p.param.name; });

struct MonthsCase
{
    std::string name;
    year_month_day from;
    int months;
    std::optional<year_month_day> want;
};

class AddMonthsTest : public ::testing::TestWithParam<MonthsCase>
{
};

TEST_P(AddMonthsTest, CutsTheDayBackAtMonthEnds)
{
    EXPECT_EQ(mdlJorv::AddMonths(GetParam().from, GetParam().months), GetParam().want);
}

// The day is cut back only where the target month is shorter: 29 February 2000 plus 24 months is
// 28 February 2002. Results have to stay within the years 100 to 9999: 84 months from the last day
// of 9992 still fit, one month before 1 January 100 does not. A start that is no real date gives
// nothing and is not corrected.
INSTANTIATE_TEST_SUITE_P(
    Dates, AddMonthsTest,
    ::testing::Values(MonthsCase{"SevenYearsFromA31st", Ymd(2000, 1, 31), 84, Ymd(2007, 1, 31)},
                      MonthsCase{"TwoYearsFromA31st", Ymd(2000, 1, 31), 24, Ymd(2002, 1, 31)},
                      MonthsCase{"TwoYearsFromALeapDay", Ymd(2000, 2, 29), 24, Ymd(2002, 2, 28)},
                      MonthsCase{"SevenYearsFromALeapDay", Ymd(2000, 2, 29), 84, Ymd(2007, 2, 28)},
                      MonthsCase{"TwoYearsFromAugust31", Ymd(1999, 8, 31), 24, Ymd(2001, 8, 31)},
                      MonthsCase{"IntoAShorterMonth", Ymd(2000, 3, 31), 1, Ymd(2000, 4, 30)},
                      MonthsCase{"Backwards", Ymd(2000, 5, 15), -3, Ymd(2000, 2, 15)},
                      MonthsCase{"ToTheLastDay", Ymd(9992, 12, 31), 84, Ymd(9999, 12, 31)},
                      MonthsCase{"PastTheLastDay", Ymd(9999, 12, 31), 84, std::nullopt},
                      MonthsCase{"BeforeTheFirstDay", Ymd(100, 1, 1), -1, std::nullopt},
                      MonthsCase{"FromNoDate", Ymd(2001, 2, 30), 1, std::nullopt}),
    testsupport::ByName{});

TEST(DaysBetween, CountsCalendarDaysWithSign)
{
    // 2000 is a leap year of 366 days, and only one of the two end days is counted, which gives
    // 365.
    EXPECT_EQ(mdlJorv::DaysBetween(Ymd(2000, 1, 1), Ymd(2000, 12, 31)), 365);
    EXPECT_EQ(mdlJorv::DaysBetween(Ymd(2000, 12, 31), Ymd(2000, 1, 1)), -365);
    EXPECT_EQ(mdlJorv::DaysBetween(Ymd(2000, 1, 31), Ymd(2002, 1, 31)), 731);
}

struct MonthYearCase
{
    std::string name;
    year_month_day date;
    std::string want;
    DateLocale locale = DateLocale::EnglishUnitedStates();
};

class FormatMonthYearTest : public ::testing::TestWithParam<MonthYearCase>
{
};

TEST_P(FormatMonthYearTest, ShowsShortMonthAndTwoDigitYear)
{
    EXPECT_EQ(mdlJorv::FormatMonthYear(GetParam().date, GetParam().locale), GetParam().want);
}

// Only the last two digits of the year are kept, so the years 100 and 2000 both end in 00. The
// text is for display: ReadDate refuses the form, as its Mar-99 case shows.
INSTANTIATE_TEST_SUITE_P(
    Dates, FormatMonthYearTest,
    ::testing::Values(MonthYearCase{"March1999", Ymd(1999, 3, 15), "Mar-99"},
                      MonthYearCase{"January2005", Ymd(2005, 1, 2), "Jan-05"},
                      MonthYearCase{"December2000", Ymd(2000, 12, 31), "Dec-00"},
                      MonthYearCase{"Year100", Ymd(100, 6, 1), "Jun-00"},
                      MonthYearCase{"LocaleName", Ymd(1999, 3, 1), "M\xE4r-99", GermanLike()},
                      // names the code page lacks are empty: the English one is shown
                      MonthYearCase{"NoLocaleName", Ymd(1999, 3, 1), "Mar-99", DateLocale{}}),
    testsupport::ByName{});

struct YearsCase
{
    std::int32_t days;
    std::string want;
    char separator = '.';
};

class FormatYearsTest : public ::testing::TestWithParam<YearsCase>
{
};

TEST_P(FormatYearsTest, ShowsTwoDecimalsOfTheFloatSpan)
{
    EXPECT_EQ(mdlJorv::FormatYears(mdlJorv::SpanInYears(GetParam().days), GetParam().separator),
              GetParam().want);
}

// A year counts as 365 days, so 1000 days are 2.7397 and shown as 2.74. A value that rounds to
// zero has no minus sign, as -1 day shows. The last span is 7979.8 years exactly, which a float
// holds as about 7979.7998, so the second decimal must be rounded and not cut off.
INSTANTIATE_TEST_SUITE_P(
    Spans, FormatYearsTest,
    ::testing::Values(YearsCase{730, "2.00"}, YearsCase{1000, "2.74"}, YearsCase{0, "0.00"},
                      YearsCase{-183, "-0.50"}, YearsCase{-1, "0.00"}, YearsCase{1, "0.00"},
                      YearsCase{3650000, "10000.00"}, YearsCase{1000, "2,74", ','},
                      // the float rounds down where the double would round up: 2048.115068...
                      YearsCase{747562, "2048.11"}, YearsCase{-2912627, "-7979.80"}),
    [](const auto& p) {
        // 1000 days occur twice, once with a point and once with a comma, and gtest requires
        // unique test names; the suffix keeps them apart.
        return "Days" + testsupport::SignedName(p.param.days) +
               (p.param.separator == '.' ? "" : "WithComma");
    });
} // namespace
