/*
 * Checks what ShowRecord returns and what it leaves in the LookupState for one model record. Each
 * test loads raw record lines into a fresh Database, calls ShowRecord with a zero-based record
 * number and compares the returned view, the state or both. The auxiliary list is driven by a
 * table of cases; the other tests cover the stored fields, reading an entry back with
 * ParseAuxEntry, and record numbers outside the table.
 */
#include "data/entries.h"
#include "data/record.h"
#include "lookup/record_view.h"
#include "support/case_names.h"
#include "support/record_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using mdlJorv::Database;
using mdlJorv::LookupState;
using mdlJorv::RecordView;
using testsupport::Model;
using testsupport::ModelLine;

// Both lines match only brand line A of kModelAC. The cases still expect QUI and ORS entries, so
// an entry follows from the model's supply set and needs no matching row here.
const std::string kSupply = testsupport::SuppliesLine("VEM", "S1", "Ink", "Black");
const std::string kAccessory = testsupport::AccessoriesLine("VEM", "S1", "Tray", "Paper tray");

// Supply sets under brand lines A and C ("S3 " keeps its trailing space), one only of spaces.
const std::string kModelAC = ModelLine({.product = "P-1",
                                        .names = {"A1", "B1", "C1", "D1"},
                                        .supplySets = {"S1", "   ", "S3 ", ""},
                                        .devName = "Dev",
                                        .group = "G",
                                        .introduced = "3/15/1999",
                                        .discontinued = "1/31/2000",
                                        .partsTerminated = "2/1/2007"});
const std::string kModelNone = ModelLine({.product = "P-0", .names = {"A0"}, .group = "G0"});
const std::string kModelB = ModelLine({.product = "P-2", .supplySets = {"", "S2"}});

// Auxiliary entries as the detail window stores them: a 21-character label, 59 spaces, then the
// kind (0 supplies, 1 accessories), the brand code and the supply set as stored.
const std::string kGap(59, ' ');
// kGap must stay defined above these, since strings at namespace scope are built in the order
// written. The kind lands at offset 80 (21 + 59), the brand code at 81 and the supply set at 84.
const std::string kVemSuppliesS1 = "Vemra Supplies       " + kGap + "0VEMS1";
const std::string kVemAccessoriesS1 = "Vemra Accessories    " + kGap + "1VEMS1";
const std::string kQuiSuppliesS3 = "Quindamor Supplies   " + kGap + "0QUIS3 ";
const std::string kQuiAccessoriesS3 = "Quindamor Accessories" + kGap + "1QUIS3 ";
const std::string kOrsAccessoriesS2 = "Orsek Accessories    " + kGap + "1ORSS2";

struct AuxCase
{
    std::string name;
    std::vector<std::string> lines; // the record shown is the first model line
    std::vector<std::string> want;
    int selection;
};

// Must stay in AuxCase's namespace, where GoogleTest looks it up; otherwise a failure prints the
// struct's raw bytes.
void PrintTo(const AuxCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShowRecordAuxTest : public ::testing::TestWithParam<AuxCase>
{
};

TEST_P(ShowRecordAuxTest, BuildsTheAuxiliaryList)
{
    Database db;
    testsupport::LoadLines(db, GetParam().lines);
    LookupState state;
    const RecordView view = mdlJorv::ShowRecord(state, db, 0);
    EXPECT_EQ(view.auxEntries, GetParam().want);
    EXPECT_EQ(view.auxSelection, GetParam().selection);
}

const std::string kBoth = "---Supplies and Accessories---";
const std::string kSuppliesOnly = "---Supplies---";

// The heading depends on which tables hold lines: both give kBoth, supplies alone kSuppliesOnly,
// accessories alone none. The selection is 0 where two or more entries are expected and -1 for one
// or none, so a lone heading stays unselected. In BothKinds the blank sets of B and D are skipped,
// leaving the heading plus two kinds each for A and C, five entries.
INSTANTIATE_TEST_SUITE_P(
    Databases, ShowRecordAuxTest,
    ::testing::Values(
        AuxCase{"BothKinds",
                {kModelAC, kSupply, kAccessory},
                {kBoth, kVemSuppliesS1, kVemAccessoriesS1, kQuiSuppliesS3, kQuiAccessoriesS3},
                0},
        AuxCase{"SuppliesOnly",
                {kModelAC, kSupply},
                {kSuppliesOnly, kVemSuppliesS1, kQuiSuppliesS3},
                0},
        AuxCase{
            "AccessoriesOnly", {kModelAC, kAccessory}, {kVemAccessoriesS1, kQuiAccessoriesS3}, 0},
        AuxCase{"OneAccessoriesEntryIsNotSelected", {kModelB, kAccessory}, {kOrsAccessoriesS2}, -1},
        AuxCase{"NeitherKind", {kModelAC}, {}, -1},
        AuxCase{"NoSupplySetLeavesTheHeadingAlone", {kModelNone, kSupply}, {kSuppliesOnly}, -1},
        AuxCase{"NoSupplySetWithoutSupplies", {kModelNone, kAccessory}, {}, -1},
        AuxCase{"ShortRecordLine",
                {"1\xFF"
                 "P\xFF",
                 kSupply, kAccessory},
                {kBoth},
                -1}),
    [](const auto& p) { return p.param.name; });

TEST(ShowRecord, WritesTheRecordIntoTheState)
{
    Database db;
    testsupport::LoadLines(db, {kModelNone, kModelAC});
    LookupState state;
    // Filled beforehand, because clearing these two fields would go unnoticed if they started
    // empty.
    state.modelSearchText = "kept";
    state.lifecycleHeading = "kept too";
    const RecordView view = mdlJorv::ShowRecord(state, db, 1);

    EXPECT_EQ(view.productText, "P-1");
    EXPECT_EQ(view.groupText, "G");
    EXPECT_EQ(view.devNameText, "Dev");
    EXPECT_EQ(state.currentRecord, kModelAC);
    EXPECT_EQ(state.currentProduct, "P-1");
    EXPECT_EQ(state.currentDevName, "Dev");
    EXPECT_EQ(state.currentGroup, "G");
    EXPECT_EQ(state.introductionDate, "3/15/1999");
    EXPECT_EQ(state.discontinuanceDate, "1/31/2000");
    EXPECT_EQ(state.partsTerminationDate, "2/1/2007");
    EXPECT_EQ(state.modelSearchText, "kept");
    EXPECT_EQ(state.lifecycleHeading, "kept too");
}

TEST(ShowRecord, AuxiliaryEntriesCarryKindBrandAndSupplySet)
{
    Database db;
    testsupport::LoadLines(db, {kModelAC, kSupply});
    LookupState state;
    const RecordView view = mdlJorv::ShowRecord(state, db, 0);
    // Ends the test on a wrong count, since the next lines index entry 2. The three are the
    // heading, VEM and QUI.
    ASSERT_EQ(view.auxEntries.size(), 3u);
    EXPECT_EQ(view.auxEntries[2], kQuiSuppliesS3);
    const mdlJorv::AuxEntry parsed = mdlJorv::ParseAuxEntry(view.auxEntries[2]);
    EXPECT_EQ(parsed.kind, '0');
    EXPECT_EQ(parsed.brandCode, "QUI");
    EXPECT_EQ(parsed.supplySet, "S3 ");
}

class ShowRecordOutsideTest : public ::testing::TestWithParam<std::int32_t>
{
};

TEST_P(ShowRecordOutsideTest, GivesAnEmptyViewAndChangesNothing)
{
    Database db;
    testsupport::LoadLines(db, {kModelAC, kSupply});
    LookupState state;
    // Fills the state from record 0 first, so that the checks below can tell an untouched state
    // from a cleared one.
    mdlJorv::ShowRecord(state, db, 0);
    const LookupState before = state;
    const RecordView view = mdlJorv::ShowRecord(state, db, GetParam());
    EXPECT_TRUE(view.productText.empty());
    EXPECT_TRUE(view.auxEntries.empty());
    EXPECT_EQ(view.auxSelection, -1);
    EXPECT_EQ(state.currentRecord, before.currentRecord);
    EXPECT_EQ(state.currentGroup, before.currentGroup);
    EXPECT_EQ(state.discontinuanceDate, before.discontinuanceDate);
}

// With one model loaded only 0 is valid, and 1 is the first number past the end. SignedName spells
// out the sign because a test name cannot hold '-': -1 gives RecordMinus1.
INSTANTIATE_TEST_SUITE_P(Numbers, ShowRecordOutsideTest, ::testing::Values(-1, 1, 32767, INT32_MIN),
                         [](const auto& p) { return "Record" + testsupport::SignedName(p.param); });
} // namespace
