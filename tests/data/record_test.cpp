/*
 * Checks how a data line is taken apart: byte 0xFF closes each field, and the first character
 * decides the record kind. GetField finds a field from the line and a number counted from 1, while
 * FieldCursor holds one line and answers a series of requests, so its results are compared with
 * those of GetField. The remaining tests fix the header's version position, the brand table that
 * ties codes to field numbers, and the text helpers for trimming and Windows-1252 case.
 */
#include "data/record.h"
#include "data/text.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using mdlJorv::GetField;
using mdlJorv::RecordKind;

// Fields 1 and 2 closed, field 3 empty, and a last text no delimiter closes.
constexpr std::string_view kLine = "1\xFF"
                                   "A\xFF\xFF"
                                   "C";

struct FieldCase
{
    std::string_view name;
    std::string_view line;
    int n;
    std::string_view want;
};

class GetFieldTest : public ::testing::TestWithParam<FieldCase>
{
};

// Field n is the text between delimiters n-1 and n. In kLine field 2 is "A", but "C" as field 4
// reads empty because nothing closes it.
TEST_P(GetFieldTest, ReturnsOnlyTextClosedByADelimiter)
{
    EXPECT_EQ(GetField(GetParam().line, GetParam().n), GetParam().want);
}

// An empty result can mean an empty field, an unclosed one, one past the end or a number below 1;
// callers cannot tell these apart. The literals are split after \xFF because a hex escape takes in
// every hex digit that follows, so \xFFa would be one escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, GetFieldTest,
    ::testing::Values(FieldCase{"First", kLine, 1, "1"}, FieldCase{"Second", kLine, 2, "A"},
                      FieldCase{"Empty", kLine, 3, ""},
                      FieldCase{"Unclosed", kLine, 4, ""}, // C has no closing delimiter
                      FieldCase{"PastTheEnd", kLine, 5, ""},
                      FieldCase{"NoDelimiterFirst", "no delimiter", 1, ""},
                      FieldCase{"NoDelimiterSecond", "no delimiter", 2, ""},
                      FieldCase{"EmptyLine", "", 1, ""},
                      FieldCase{"SpacesKept", "1\xFF  padded  \xFF", 2, "  padded  "}, // as stored
                      FieldCase{"OnlyDelimitersThird", "\xFF\xFF\xFF", 3, ""},
                      FieldCase{"OnlyDelimitersFourth", "\xFF\xFF\xFF", 4, ""},
                      FieldCase{"Zero",
                                "1\xFF"
                                "a\xFF",
                                0, ""}, // no field 0
                      FieldCase{"Negative",
                                "1\xFF"
                                "a\xFF",
                                -3, ""}),
    testsupport::ByName{});

TEST(GetFieldTest, ReadsAllFifteenFieldsOfAModelLine)
{
    std::string line = "1";
    for (int i = 2; i <= 15; ++i) {
        // Each delimiter closes the field before it, the first one closing the "1" of field 1.
        line += '\xFF';
        line += "f" + std::to_string(i);
    }
    // Without this last delimiter field 15 would be unclosed and read as empty.
    line += '\xFF';
    for (int i = 2; i <= 15; ++i) {
        EXPECT_EQ(GetField(line, i), "f" + std::to_string(i)) << "field " << i;
    }
    EXPECT_EQ(GetField(line, 16), "");
}

struct CursorCase
{
    std::string_view name;
    std::string_view line;
    // The order matters, since one cursor serves all the reads and an earlier request must not
    // change a later answer.
    std::vector<int> reads; // field numbers in the order they are asked for
};

class FieldCursorTest : public ::testing::TestWithParam<CursorCase>
{
};

TEST_P(FieldCursorTest, GivesWhatGetFieldGives)
{
    mdlJorv::FieldCursor cursor(GetParam().line);
    for (const int n : GetParam().reads) {
        EXPECT_EQ(cursor.Field(n), GetField(GetParam().line, n)) << "field " << n;
    }
}

// "BackwardsAfterRunningOut" asks for field 4, which is unclosed, and must still get "A" for field
// 2 afterwards. The long case reads a, c, d, then goes back for " P " with its spaces, and gets
// empty text for field 7.
INSTANTIATE_TEST_SUITE_P(Lines, FieldCursorTest,
                         ::testing::Values(CursorCase{"InOrder", kLine, {1, 2, 3, 4, 5}},
                                           CursorCase{"BackwardsAfterRunningOut", kLine, {4, 2, 5}},
                                           CursorCase{"NoDelimiter", "no delimiter", {0, 1, 2}},
                                           CursorCase{"EmptyLine", "", {1, 15}},
                                           CursorCase{"SkipsGoesBackAndReadsPastTheEnd",
                                                      "1\xFF P \xFF"
                                                      "a\xFF"
                                                      "b\xFF"
                                                      "c\xFF"
                                                      "d\xFF",
                                                      {3, 5, 6, 2, 7}},
                                           CursorCase{"OnlyDelimiters", "\xFF\xFF\xFF", {2, 3, 4}}),
                         testsupport::ByName{});

TEST(RecordKindTest, FirstCharacterDecides)
{
    EXPECT_EQ(mdlJorv::KindOf("0123456V1"), RecordKind::Header);
    EXPECT_EQ(mdlJorv::KindOf("1\xFF"), RecordKind::Model);
    EXPECT_EQ(mdlJorv::KindOf("2"), RecordKind::Supplies);
    EXPECT_EQ(mdlJorv::KindOf("3x"), RecordKind::Accessories);
    EXPECT_EQ(mdlJorv::KindOf("4\xFF"
                              "1\xFF"),
              RecordKind::Ignored);
    // A leading space is not skipped, so the 1 behind it does not make this a model line.
    EXPECT_EQ(mdlJorv::KindOf(" 1"), RecordKind::Ignored);
    EXPECT_EQ(mdlJorv::KindOf(""), RecordKind::Ignored);
    EXPECT_EQ(mdlJorv::KindOf("\xFF"), RecordKind::Ignored);
}

TEST(HeaderVersionTest, StartsAtTheEighthCharacter)
{
    // Seven characters, 0 to 6, come before the version; a line that ends within or right after
    // them gives empty text.
    EXPECT_EQ(mdlJorv::HeaderVersion("0123456V1.2"), "V1.2");
    EXPECT_EQ(mdlJorv::HeaderVersion("0abc"), "");
    EXPECT_EQ(mdlJorv::HeaderVersion("0123456"), "");
    EXPECT_EQ(mdlJorv::HeaderVersion("01234567"), "7");
}

TEST(BrandSlotsTest, FixedOrderCodesAndFields)
{
    const auto& slots = mdlJorv::kBrandSlots;
    // The loop runs over the slots, so this list needs a code for each slot, in the same order.
    const std::string_view codes[] = {"VEM", "ORS", "QUI", "FEN"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].code, codes[i]);
        // Each brand takes two neighbouring fields: slot 0 has 3 and 4, slot 3 has 9 and 10.
        EXPECT_EQ(slots[i].modelNameField, 3 + 2 * static_cast<int>(i));
        EXPECT_EQ(slots[i].supplySetField, 4 + 2 * static_cast<int>(i));
        // Labels share one width of 21: "Quindamor Accessories" fills it, and "Fendry Supplies"
        // needs six spaces.
        EXPECT_EQ(slots[i].suppliesLabel.size(), 21u);
        EXPECT_EQ(slots[i].accessoriesLabel.size(), 21u);
    }
    EXPECT_EQ(slots[2].accessoriesLabel, "Quindamor Accessories");
    EXPECT_EQ(slots[3].suppliesLabel, "Fendry Supplies      ");
}

TEST(TextTest, TrimsSpacesOnly)
{
    EXPECT_EQ(mdlJorv::TrimTrailingSpaces("ab  "), "ab");
    EXPECT_EQ(mdlJorv::TrimTrailingSpaces("  ab"), "  ab");
    // The tab ends the trimming, so only the space after it goes.
    EXPECT_EQ(mdlJorv::TrimTrailingSpaces("ab\t "), "ab\t");
    EXPECT_EQ(mdlJorv::TrimTrailingSpaces("   "), "");
    EXPECT_TRUE(mdlJorv::IsBlank(""));
    EXPECT_FALSE(mdlJorv::IsBlank(" \t"));
}

TEST(TextTest, UpperCaseFollowsWindows1252Pairs)
{
    EXPECT_EQ(mdlJorv::ToUpper1252("az AZ 09"), "AZ AZ 09");
    // These letters lie 0x20 above their capitals, E9 to C9 for one. The same step would turn the
    // division sign F7 into the multiplication sign D7, so F7 has to be left out.
    EXPECT_EQ(mdlJorv::ToUpper1252("\xE9\xF6\xFE"), "\xC9\xD6\xDE");
    EXPECT_EQ(mdlJorv::ToUpper1252("\xF7"), "\xF7"); // division sign has no capital
    // The first three lie only 0x10 above their capitals, and FF goes to 9F, outside both steps.
    EXPECT_EQ(mdlJorv::ToUpper1252("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");
    EXPECT_EQ(mdlJorv::ToUpper1252("\xDF\xB5"), "\xDF\xB5"); // sharp s and micro stay
    EXPECT_TRUE(mdlJorv::EqualsIgnoreCase("ab\xE9", "AB\xC9"));
    // Trailing spaces count in the comparison, so texts of different length are not equal.
    EXPECT_FALSE(mdlJorv::EqualsIgnoreCase("ab", "AB "));
}
} // namespace
