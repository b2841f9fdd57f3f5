/*
 * Checks how a lookup request becomes four lists of model names, and how the texts built from
 * those lists look. A few delimited record lines are loaded into one shared database; each request
 * case fills a LookupState, passes it to BuildBrandLists and compares the whole result, flattened
 * by Describe, with one expected string. Adding or moving a line shifts the record numbers written
 * into those strings. The remaining tests cover the layout of entries, a database without records,
 * the message and heading texts, and the names taken from a stored line.
 */
#include "data/entries.h"
#include "data/text.h"
#include "lookup/brand_lists.h"
#include "support/case_names.h"
#include "support/record_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {
using mdlJorv::BrandListsResult;
using mdlJorv::Database;
using mdlJorv::LookupState;
using mdlJorv::SearchMode;
using testsupport::Model;
using testsupport::ModelLine;

// One character more than the label of an entry holds, so name and label differ by the last x
// alone. A search for all 81 characters therefore succeeds only if the full name is compared and
// not its label. The constant must stay above kLongLabel and kModels, which are built from it in
// the order of definition.
const std::string kLongName = "LONG" + std::string(77, 'x'); // 81 characters
const std::string kLongLabel = kLongName.substr(0, 80);      // what its entry is labelled

// Record numbers are the positions here.
const std::vector<std::string> kModels{
    ModelLine({.product = "P-0", .names = {"A100", "", "a200", ""}, .group = "G1"}),
    ModelLine({.product = "P-1", .names = {"B1", "A 7", "", "   "}, .group = "G1"}),
    ModelLine({.product = "P-2", .names = {"", "", "", "Z9"}, .group = "G1 "}),
    ModelLine({.product = "P-3",
               .names = {"\xE9"
                         "clair",
                         "", "", ""},
               .group = "G2"}),
    ModelLine({.product = "P-4", .names = {kLongName, "Lx", "", ""}, .group = "G2"}),
    "1\xFF"
    "P-5\xFF"
    "C55\xFF", // only three fields
};

// The suite derived from this one inherits SetUpTestSuite, so a full run loads the same s_db
// twice. Expectations such as 24 names in all, or record 6 being past the table, hold only if the
// second load replaces the six records and does not append to them.
class BrandListsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { testsupport::LoadLines(s_db, kModels); }
    static Database s_db;
};
Database BrandListsTest::s_db;

std::string Join(const auto& texts)
{
    // A comma is written once the result holds some text, so blank elements after that stay
    // visible: A100, blank, a200, blank gives "A100,,a200,".
    std::string joined;
    for (const auto& t : texts) {
        joined += joined.empty() ? "" : ",";
        joined += t;
    }
    return joined;
}

// The text of a list entry; empty when it could not be made.
std::string Text(const mdlJorv::RecordRef& e)
{
    return mdlJorv::MakeRecordEntry(e.label, e.record).value_or("");
}

// One line for a whole result: each list as code, * when highlighted, and its entries as
// label|record; then whatever else is set.
std::string Describe(const BrandListsResult& r)
{
    std::string d;
    for (std::size_t s = 0; s < mdlJorv::kBrandCount; ++s) {
        std::vector<std::string> entries;
        for (const mdlJorv::RecordRef& e : r.lists[s].entries) {
            // The entry needs a variable of its own because text is only a view into it; a view of
            // the temporary returned by Text would dangle after the statement.
            const std::string entry = Text(e);
            const std::string_view text = entry;
            // The first 80 characters are the label, whose padding is trimmed here, and the rest
            // is the record number: a blank name of record 1 becomes "|1". For an entry under 80
            // characters substr(80) throws std::out_of_range, so one that could not be made fails
            // the test and is not taken for a blank name.
            entries.push_back(std::string(mdlJorv::TrimTrailingSpaces(text.substr(0, 80))) + "|" +
                              std::string(text.substr(80)));
        }
        d += std::string(s == 0 ? "" : " ") + std::string(mdlJorv::kBrandSlots[s].code) +
             (r.lists[s].highlighted ? "*" : "") + "[" + Join(entries) + "]";
    }
    // Each optional part is written only when set, so an expected string without it also demands
    // its absence: "count=2" with no "show=" means that no record was chosen.
    if (r.recordToShow) {
        d += " show=" + std::to_string(*r.recordToShow);
    }
    if (r.editTexts) {
        d += " edit=[" + Join(*r.editTexts) + "]";
    }
    if (r.heading) {
        d += " heading=" + *r.heading;
    }
    if (r.noMatch) {
        d += " noMatch";
    }
    if (r.matchCount != 0) {
        d += " count=" + std::to_string(r.matchCount);
    }
    return d;
}

struct RequestCase
{
    std::string name;
    LookupState state;
    std::string want;
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

LookupState Request(SearchMode mode, std::string group, std::int32_t record, std::string text)
{
    LookupState s;
    s.searchMode = mode;
    s.currentGroup = std::move(group);
    s.selectedRecord = record;
    s.modelSearchText = std::move(text);
    return s;
}

LookupState Prefix(std::string text)
{
    // Group and record are filled in although a prefix search should not look at them. G1 and
    // record 1 both exist, so reading the wrong field would produce other entries and fail the
    // comparison. Group and Record below plant such values too.
    return Request(SearchMode::ByModelPrefix, "G1", 1, std::move(text));
}
LookupState Group(std::string group)
{
    return Request(SearchMode::ByGroup, std::move(group), 1, "A");
}
LookupState Record(std::int32_t r)
{
    return Request(SearchMode::ByRecord, "G1", r, "A");
}

class BrandListsRequestTest : public BrandListsTest,
                              public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(BrandListsRequestTest, BuildsListsForTheRequest)
{
    EXPECT_EQ(Describe(mdlJorv::BuildBrandLists(GetParam().state, s_db)), GetParam().want);
}

// Whether a record is shown depends on the number of matching entries. The prefix "l" finds the
// long name and Lx, two entries of the same record 4, so the count is 2 and nothing is shown; "a1"
// finds only A100, so record 0 is shown with all its names. Group G1 leaves out record 2, whose
// group ends in a space, and the empty group finds record 5, whose line has no group field.
INSTANTIATE_TEST_SUITE_P(
    Requests, BrandListsRequestTest,
    ::testing::Values(
        RequestCase{"NoRequest", Request(SearchMode::None, "G1", 1, "A"),
                    "VEM[] ORS[] QUI[] FEN[]"},
        // prefix: case ignored, spaces kept, entries counted rather than records
        RequestCase{"PrefixOfSeveralNames", Prefix("a"),
                    "VEM*[A100|0] ORS*[A 7|1] QUI*[a200|0] FEN[] count=3"},
        RequestCase{"PrefixWithSpace", Prefix("A "),
                    "VEM[] ORS*[A 7|1] QUI[] FEN[] show=1 edit=[B1,A 7,,   ] heading=Product: P-1 "
                    "count=1"},
        RequestCase{"OneMatchShowsAllNamesOfTheRecord", Prefix("a1"),
                    "VEM*[A100|0] ORS[] QUI[] FEN[] show=0 edit=[A100,,a200,] heading=Product: P-0 "
                    "count=1"},
        RequestCase{"TrailingSpaceOfTheTextCounts", Prefix("A100 "),
                    "VEM[] ORS[] QUI[] FEN[] noMatch"},
        RequestCase{"AccentedLettersIgnoreCase",
                    Prefix("\xC9"
                           "CL"),
                    "VEM*[\xE9"
                    "clair|3] ORS[] QUI[] FEN[] show=3 edit=[\xE9"
                    "clair,,,] heading=Product: P-3 count=1"},
        // a name over 80 characters: found, counted and shown under its first 80
        RequestCase{"OverLongNameCountsWithTheOthers", Prefix("l"),
                    "VEM*[" + kLongLabel + "|4] ORS*[Lx|4] QUI[] FEN[] count=2"},
        RequestCase{"OnlyTheOverLongNameMatches", Prefix("LONG"),
                    "VEM*[" + kLongLabel + "|4] ORS[] QUI[] FEN[] show=4 edit=[" + kLongName +
                        ",Lx,,] heading=Product: P-4 count=1"},
        RequestCase{"OverLongNameMatchesPastCharacter80", Prefix(kLongName),
                    "VEM*[" + kLongLabel + "|4] ORS[] QUI[] FEN[] show=4 edit=[" + kLongName +
                        ",Lx,,] heading=Product: P-4 count=1"},
        RequestCase{"RecordWithFewFields", Prefix("c5"),
                    "VEM*[C55|5] ORS[] QUI[] FEN[] show=5 edit=[C55,,,] heading=Product: P-5 "
                    "count=1"},
        RequestCase{"SpacesMatchNamesStartingWithAsMany", Prefix("   "),
                    "VEM[] ORS[] QUI[] FEN*[|1] show=1 edit=[B1,A 7,,   ] heading=Product: P-1 "
                    "count=1"},
        RequestCase{"NothingMatches", Prefix("zz"), "VEM[] ORS[] QUI[] FEN[] noMatch"},
        // group: exact compare, blank names skipped
        RequestCase{"Group", Group("G1"), "VEM*[A100|0,B1|1] ORS*[A 7|1] QUI*[a200|0] FEN[]"},
        RequestCase{"GroupWithTrailingSpace", Group("G1 "), "VEM[] ORS[] QUI[] FEN*[Z9|2]"},
        RequestCase{"GroupCaseCounts", Group("g1"), "VEM[] ORS[] QUI[] FEN[]"},
        RequestCase{"GroupListsOverLongNameCut", Group("G2"),
                    "VEM*[\xE9"
                    "clair|3," +
                        kLongLabel + "|4] ORS*[Lx|4] QUI[] FEN[]"},
        RequestCase{"EmptyGroup", Group(""), "VEM*[C55|5] ORS[] QUI[] FEN[]"},
        // by record: blank names get entries, nothing is highlighted
        RequestCase{"Record", Record(1),
                    "VEM[B1|1] ORS[A 7|1] QUI[|1] FEN[|1] show=1 edit=[B1,A 7,,   ] "
                    "heading=Product: P-1"},
        RequestCase{"RecordWithOverLongName", Record(4),
                    "VEM[" + kLongLabel + "|4] ORS[Lx|4] QUI[|4] FEN[|4] show=4 edit=[" +
                        kLongName + ",Lx,,] heading=Product: P-4"},
        RequestCase{"ByRecordWithFewFields", Record(5),
                    "VEM[C55|5] ORS[|5] QUI[|5] FEN[|5] show=5 edit=[C55,,,] heading=Product: P-5"},
        RequestCase{"FirstRecord", Record(0),
                    "VEM[A100|0] ORS[|0] QUI[a200|0] FEN[|0] show=0 edit=[A100,,a200,] "
                    "heading=Product: P-0"},
        RequestCase{"RecordPastTheTable", Record(6), "VEM[] ORS[] QUI[] FEN[]"},
        RequestCase{"NegativeRecord", Record(-1), "VEM[] ORS[] QUI[] FEN[]"},
        RequestCase{"LargestRecordNumber", Record(32767), "VEM[] ORS[] QUI[] FEN[]"}),
    [](const auto& p) { return p.param.name; });

TEST_F(BrandListsTest, EntriesCarryTheRecordNumberAtCharacter81)
{
    const BrandListsResult r = mdlJorv::BuildBrandLists(Record(0), s_db);
    // 76 spaces pad the 4 characters of A100 to 80, so the number starts at the same offset as
    // after a blank or a cut label.
    EXPECT_EQ(Text(r.lists[0].entries.at(0)), "A100" + std::string(76, ' ') + "0");
    EXPECT_EQ(Text(r.lists[3].entries.at(0)), std::string(80, ' ') + "0");
    // a name over 80 characters is cut there, so that its number still starts at character 81
    const BrandListsResult cut = mdlJorv::BuildBrandLists(Record(4), s_db);
    EXPECT_EQ(Text(cut.lists[0].entries.at(0)), kLongLabel + "4");
}

TEST_F(BrandListsTest, EmptySearchTextMatchesEveryName)
{
    const BrandListsResult r = mdlJorv::BuildBrandLists(Prefix(""), s_db);
    // Six records with four names each give 24. Blank names match the empty prefix as well, and so
    // do the three names for which record 5 has no field.
    EXPECT_EQ(r.matchCount, 6 * 4); // the name over 80 characters too
    EXPECT_FALSE(r.recordToShow.has_value());
}

TEST_F(BrandListsTest, BuildingChangesNoState)
{
    // "a1" has exactly one match, the case in which the result carries a heading and a record to
    // show. They are handed back in the result only; the state keeps its own values.
    const LookupState before = Prefix("a1");
    LookupState state = before;
    mdlJorv::BuildBrandLists(state, s_db);
    EXPECT_EQ(state.currentGroup, before.currentGroup);
    EXPECT_EQ(state.lifecycleHeading, before.lifecycleHeading);
    EXPECT_EQ(state.currentRecord, before.currentRecord);
}

TEST(BrandListsEmptyDatabase, EveryRequestGivesEmptyLists)
{
    const Database db;
    // The empty prefix matches each name of the loaded table, yet without records it reports
    // noMatch: the flag follows from the number of matches, not from the text.
    EXPECT_TRUE(mdlJorv::BuildBrandLists(Prefix(""), db).noMatch);
    EXPECT_FALSE(mdlJorv::BuildBrandLists(Record(0), db).recordToShow.has_value());
    EXPECT_TRUE(mdlJorv::BuildBrandLists(Group(""), db).lists[0].entries.empty());
}

struct TextCase
{
    std::string name;
    std::string input;
    std::string want;
};

class NoMatchMessageTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(NoMatchMessageTest, QuotesTheSearchText)
{
    EXPECT_EQ(mdlJorv::NoMatchMessage(GetParam().input), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, NoMatchMessageTest,
    ::testing::Values(TextCase{"Letters", "zz", "No models found for search value 'zz'"},
                      TextCase{"TrailingSpace", "a ", "No models found for search value 'a '"},
                      TextCase{"Empty", "", "No models found for search value ''"}),
    testsupport::ByName{});

class ModelHeadingTest : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(ModelHeadingTest, TakesTheFirst40Characters)
{
    EXPECT_EQ(mdlJorv::ModelHeading(GetParam().input), GetParam().want);
}
// The entries made here have 80 characters before their number, so the 40 taken do not reach it.
// Padding counts as part of the heading: A100 is followed by 36 spaces. A text under 40
// characters, as in the last case, is taken whole and not padded.
INSTANTIATE_TEST_SUITE_P(
    Entries, ModelHeadingTest,
    ::testing::Values(TextCase{"ShortLabel", *mdlJorv::MakeRecordEntry("A100", 7),
                               "Model: A100" + std::string(36, ' ')},
                      TextCase{"LongLabel", *mdlJorv::MakeRecordEntry(std::string(45, 'N'), 12),
                               "Model: " + std::string(40, 'N')},
                      TextCase{"BlankLabel", *mdlJorv::MakeRecordEntry("", 3),
                               "Model: " + std::string(40, ' ')},
                      TextCase{"ShortText", "short", "Model: short"}),
    testsupport::ByName{});
// The bare names the detail window puts back into its edit fields, in slot order.
TEST(ModelNames, AreTheFourNameFieldsAsStored)
{
    using Names = std::array<std::string, mdlJorv::kBrandCount>;
    EXPECT_EQ(mdlJorv::ModelNames(kModels[1]), (Names{"B1", "A 7", "", "   "}));
    EXPECT_EQ(mdlJorv::ModelNames(kModels[4]), (Names{kLongName, "Lx", "", ""}));
    // only fields closed by a delimiter exist
    EXPECT_EQ(mdlJorv::ModelNames(kModels[5]), (Names{"C55", "", "", ""}));
    EXPECT_EQ(mdlJorv::ModelNames(""), Names{});
}
} // namespace
