#include "data/record.h"
#include "lookup/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {
using mdlJorv::FieldCursor;
using mdlJorv::GetField;

struct CursorCase
{
    std::string_view line;
    std::vector<int> reads; // field numbers in the order they are asked for
};

class FieldCursorTest : public ::testing::TestWithParam<CursorCase>
{
};

TEST_P(FieldCursorTest, GivesWhatGetFieldGives)
{
    FieldCursor cursor(GetParam().line);
    for (const int n : GetParam().reads) {
        EXPECT_EQ(cursor.Field(n), GetField(GetParam().line, n)) << "field " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldCursorTest,
    ::testing::Values(CursorCase{"1\xFF"
                                 "A\xFF\xFF"
                                 "C",
                                 {1, 2, 3, 4, 5}},
                      CursorCase{"1\xFF"
                                 "A\xFF\xFF"
                                 "C",
                                 {4, 2, 5}}, // backwards after running out
                      CursorCase{"no delimiter", {0, 1, 2}}, CursorCase{"", {1, 15}},
                      CursorCase{"1\xFF P \xFF"
                                 "a\xFF"
                                 "b\xFF"
                                 "c\xFF"
                                 "d\xFF",
                                 {3, 5, 6, 2, 7}}, // skips, goes back, reads past the end
                      CursorCase{"\xFF\xFF\xFF", {2, 3, 4}}));

TEST(StoredLines, NeverReachesPastTheTable)
{
    const std::vector<std::string_view> table{"a", "b"};
    EXPECT_EQ(mdlJorv::StoredLines(table, 1).size(), 1u);
    EXPECT_EQ(mdlJorv::StoredLines(table, 5).size(), 2u);
    EXPECT_EQ(mdlJorv::StoredLines(table, -3).size(), 0u);
}
} // namespace
