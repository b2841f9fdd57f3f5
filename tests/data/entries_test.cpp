/*
 * Checks the text of list entries, in which a column of 80 characters holds the label and the data
 * follows from character 81. A record entry carries a plain number there; an auxiliary entry
 * carries a kind character, a brand code of three characters and a supply set. Texts built by the
 * writers are compared with literal layouts and then handed to the readers, which go by position
 * alone. Texts too short to reach character 81, such as headings, must read as having no data.
 */
#include "data/entries.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using mdlJorv::MakeAuxEntry;
using mdlJorv::MakeRecordEntry;
using mdlJorv::ParseAuxEntry;
using mdlJorv::RecordNumberOf;

TEST(RecordEntryTest, LabelIsPaddedToEightyAndTheNumberFollows)
{
    // "abc" takes 3 characters, so 77 spaces fill the column, and the two digits of 42 bring the
    // size to 82.
    const auto entry = MakeRecordEntry("abc", 42);
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, "abc" + std::string(77, ' ') + "42");
    EXPECT_EQ(entry->size(), 82u);
}

TEST(RecordEntryTest, EdgesOfLabelAndNumber)
{
    // 80 is the longest label accepted and leaves no space before the number; 81 characters give
    // no entry, and neither does a negative number.
    const std::string label80(80, 'x');
    EXPECT_EQ(MakeRecordEntry(label80, 7), label80 + "7");
    EXPECT_EQ(MakeRecordEntry("", 9999), std::string(80, ' ') + "9999");
    EXPECT_EQ(MakeRecordEntry("a  ", 0), "a" + std::string(79, ' ') + "0"); // not trimmed
    EXPECT_FALSE(MakeRecordEntry(std::string(81, 'x'), 1));
    EXPECT_FALSE(MakeRecordEntry("a", -1));
}

// The lists keep exactly the entries the writer can write, in their order.
TEST(RecordEntryTest, KeepWritableKeepsWhatCanBeWritten)
{
    const std::string label80(80, 'x');
    const std::string label81(81, 'y');
    // Three of the six can be written: label80 with 0, the empty label with 9999, and "b" with 3.
    // The others fail by length, by sign, or by both.
    const std::vector<mdlJorv::RecordRef> entries{{label80, 0}, {label81, 1}, {"a", -1},
                                                  {"", 9999},   {"b", 3},     {label81, -2}};
    std::vector<mdlJorv::RecordRef> kept = entries;
    mdlJorv::KeepWritable(kept);
    std::vector<mdlJorv::RecordRef> written;
    std::string text;
    for (const mdlJorv::RecordRef& entry : entries) {
        EXPECT_EQ(mdlJorv::IsWritable(entry),
                  mdlJorv::WriteRecordEntry(text, entry.label, entry.record));
        if (mdlJorv::WriteRecordEntry(text, entry.label, entry.record)) {
            written.push_back(entry);
        }
    }
    // The fixed count keeps two equally wrong lists from passing, and equal sizes must hold before
    // the loop indexes both.
    ASSERT_EQ(kept.size(), 3u);
    ASSERT_EQ(kept.size(), written.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].label, written[i].label);
        EXPECT_EQ(kept[i].record, written[i].record);
    }
}

TEST(RecordEntryTest, NumberReadsBackFromCharacterEightyOne)
{
    // 32767 is the largest number read back; 32768 gives none in the next test.
    for (const int r : {0, 9, 10, 9999, 32767}) {
        EXPECT_EQ(RecordNumberOf(*MakeRecordEntry("label", r)), r);
    }
    EXPECT_EQ(RecordNumberOf(*MakeRecordEntry(std::string(80, 'z'), 12)), 12);
}

TEST(RecordEntryTest, TextWithoutAPlainNumberGivesNone)
{
    const std::string pad(80, ' ');
    EXPECT_FALSE(RecordNumberOf(""));
    EXPECT_FALSE(RecordNumberOf(pad));
    EXPECT_FALSE(RecordNumberOf("---Supplies---"));
    EXPECT_FALSE(RecordNumberOf(pad + "32768"));
    EXPECT_FALSE(RecordNumberOf(pad + "-1"));
    EXPECT_FALSE(RecordNumberOf(pad + "1 "));
    // An auxiliary entry's data may begin with a digit, so the whole rest must be digits before it
    // counts as a number.
    EXPECT_FALSE(RecordNumberOf(pad + "0VEMab"));
    EXPECT_FALSE(RecordNumberOf(pad + std::string(400, '9')));
}

TEST(AuxEntryTest, LayoutAndRoundTrip)
{
    // The label is 21 characters, so 59 spaces complete the column; the kind is character 81, the
    // code 82 to 84, and the set runs from 85 to the end.
    const std::string entry = MakeAuxEntry("Vemra Supplies       ", '0', "VEM", "SS-1  ");
    EXPECT_EQ(entry, "Vemra Supplies       " + std::string(59, ' ') + "0VEMSS-1  ");
    const auto aux = ParseAuxEntry(entry);
    EXPECT_EQ(aux.kind, '0');
    EXPECT_EQ(aux.brandCode, "VEM");
    EXPECT_EQ(aux.supplySet, "SS-1  "); // trailing spaces stay
}

TEST(AuxEntryTest, ShortTextsParseToSpacesAndEmpty)
{
    for (const std::string_view heading :
         {mdlJorv::kSuppliesHeading, mdlJorv::kSuppliesAndAccessoriesHeading, std::string_view{}}) {
        const auto aux = ParseAuxEntry(heading);
        EXPECT_EQ(aux.kind, ' ');
        EXPECT_EQ(aux.brandCode, "   ");
        EXPECT_EQ(aux.supplySet, "");
    }
    // A code cut to two characters is filled up with one space, so it still has three.
    const auto cut = ParseAuxEntry(std::string(80, ' ') + "1VE");
    EXPECT_EQ(cut.kind, '1');
    EXPECT_EQ(cut.brandCode, "VE ");
    EXPECT_EQ(cut.supplySet, "");
}
struct LabelCase
{
    std::string name;
    std::string entry;
    std::string label;
};

class LabelOfTest : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(LabelOfTest, IsTheTextBeforeCharacter81WithoutTrailingSpaces)
{
    EXPECT_EQ(mdlJorv::LabelOf(GetParam().entry), GetParam().label);
}

// GoogleTest needs each case name to be unique within the suite and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, LabelOfTest,
    ::testing::Values(
        LabelCase{"RecordEntry", *MakeRecordEntry("P-100  ", 17), "P-100"},
        // a label filling the column keeps its last character, digits included
        LabelCase{"FillsTheColumn", *MakeRecordEntry(std::string(79, 'x') + "9", 12),
                  std::string(79, 'x') + "9"},
        LabelCase{"OnlySpacesGo", *MakeRecordEntry("  X\tY ", 4), "  X\tY"}, // only spaces go
        LabelCase{"BlankLabel", *MakeRecordEntry("", 3), ""},
        LabelCase{"AuxiliaryEntry", MakeAuxEntry("Vemra Supplies       ", '0', "VEM", "SS-1"),
                  "Vemra Supplies"},
        LabelCase{"Heading", std::string(mdlJorv::kSuppliesHeading),
                  std::string(mdlJorv::kSuppliesHeading)}),
    testsupport::ByName{});
} // namespace
