/*
 * A request for more lines than the table holds gets the whole table, and a negative count gets
 * none.
 */
#include "lookup/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {
TEST(StoredLines, NeverReachesPastTheTable)
{
    const std::vector<std::string_view> table{"a", "b"};
    EXPECT_EQ(mdlJorv::StoredLines(table, 1).size(), 1u);
    EXPECT_EQ(mdlJorv::StoredLines(table, 5).size(), 2u);
    EXPECT_EQ(mdlJorv::StoredLines(table, -3).size(), 0u);
}
} // namespace
