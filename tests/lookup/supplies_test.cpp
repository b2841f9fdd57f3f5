/*
 * Checks the text built for the supplies or accessories of one brand code and supply set, and its
 * reduction to plain item lines. The listing tests load record lines into a Database and compare
 * the whole returned string, separators included. ListedItems needs no Database: its cases pass in
 * listings written out by hand with the same separator.
 */
#include "lookup/supplies.h"
#include "support/record_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using mdlJorv::Database;
using testsupport::AccessoriesLine;
using testsupport::SuppliesLine;

// Stands between blocks only, so a single match has none and the last block ends without one.
const std::string kSeparator = "\r\n" + std::string(48, '-') + "\r\n";

struct ListCase
{
    std::string name;
    std::vector<std::string> lines;
    std::string brandCode;
    std::string supplySet;
    std::string want;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListSuppliesTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListSuppliesTest, ListsTheMatchingItems)
{
    Database db;
    testsupport::LoadLines(db, GetParam().lines);
    EXPECT_EQ(mdlJorv::ListSupplies(db, GetParam().brandCode, GetParam().supplySet),
              GetParam().want);
}

// The brand code must match exactly, while the supply set ignores case, accented letters included,
// but not spaces: "s1" matches "S1", yet "AB " does not match "ab". An empty description still
// leaves the colon and space, as in "Fuser: ". In ShortLines a description without its closing
// 0xFF counts as empty, and the line that stops after the brand code adds no block.
INSTANTIATE_TEST_SUITE_P(
    Tables, ListSuppliesTest,
    ::testing::Values(
        ListCase{"ThreeBlocksInTableOrder",
                 {SuppliesLine("VEM", "S1", "Ink", "Black"), SuppliesLine("ORS", "S1", "X", "x"),
                  SuppliesLine("VEM", "s1", "Drum", "Unit"),
                  SuppliesLine("VEM", "S1", "Fuser", "")},
                 "VEM",
                 "S1",
                 "Ink: Black" + kSeparator + "Drum: Unit" + kSeparator + "Fuser: "},
        ListCase{
            "OneMatchHasNoSeparator", {SuppliesLine("VEM", "ab", "I", "D")}, "VEM", "AB", "I: D"},
        ListCase{"BrandCodeIsExact",
                 {SuppliesLine("VEM ", "S", "a", "b"), SuppliesLine("vem", "S", "a", "b")},
                 "VEM",
                 "S",
                 "No supplies found."},
        ListCase{"SupplySetKeepsSpaces",
                 {SuppliesLine("VEM", "AB ", "a", "b")},
                 "VEM",
                 "ab",
                 "No supplies found."},
        ListCase{"SupplySetFoldsAccentedLetters",
                 {SuppliesLine("QUI", "\xC9t\xE9", "a", "b")},
                 "QUI",
                 "\xE9T\xC9",
                 "a: b"},
        ListCase{"EmptyItemAndDescription", {SuppliesLine("FEN", "S", "", "")}, "FEN", "S", ": "},
        ListCase{"HeadingEntryFindsNothing",
                 {SuppliesLine("VEM", "", "a", "b")},
                 "   ",
                 "",
                 "No supplies found."},
        ListCase{"ShortLines",
                 {"2\xFF"
                  "VEM\xFF"
                  "S\xFF"
                  "Item\xFF"
                  "no closing delimiter",
                  "2\xFF"
                  "VEM"},
                 "VEM",
                 "S",
                 "Item: "},
        ListCase{"EmptyTable", {}, "VEM", "S", "No supplies found."}),
    [](const auto& p) { return p.param.name; });

// Both tables hold the same brand code and supply set, so a lookup reading the wrong one would
// show up in the text.
TEST(ListAccessories, ReadsTheAccessoriesTableOnly)
{
    Database db;
    testsupport::LoadLines(db, {SuppliesLine("VEM", "S", "Ink", "Black"),
                                AccessoriesLine("VEM", "S", "Tray", "A4"),
                                AccessoriesLine("VEM", "S", "Stand", "Floor")});
    EXPECT_EQ(mdlJorv::ListAccessories(db, "VEM", "S"), "Tray: A4" + kSeparator + "Stand: Floor");
    EXPECT_EQ(mdlJorv::ListAccessories(db, "ORS", "S"), "No accessories found.");
    EXPECT_EQ(mdlJorv::ListSupplies(db, "VEM", "S"), "Ink: Black");
}
} // namespace

namespace {
// Has no name member, so GoogleTest numbers these cases by position; inserting one in the middle
// renames those after it.
struct ItemsCase
{
    std::string listing;
    std::string want;
};

class ListedItemsTest : public ::testing::TestWithParam<ItemsCase>
{
};

TEST_P(ListedItemsTest, DropsOnlyTheLinesBetweenBlocks)
{
    EXPECT_EQ(mdlJorv::ListedItems(GetParam().listing), GetParam().want);
}

// Each full separator, line breaks included, becomes one "\n". A CR LF inside an item stays as it
// is, and the not-found message and an empty listing come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Listings, ListedItemsTest,
    ::testing::Values(ItemsCase{"Ink: Black", "Ink: Black"},
                      ItemsCase{"Ink: Black" + kSeparator + "Drum: Long" + kSeparator + "Tray: A4",
                                "Ink: Black\nDrum: Long\nTray: A4"},
                      // a dashed line inside an item is the item's own text
                      ItemsCase{"Ink: ---- a\r\nb", "Ink: ---- a\r\nb"},
                      ItemsCase{"No supplies found.", "No supplies found."}, ItemsCase{"", ""}));
} // namespace
