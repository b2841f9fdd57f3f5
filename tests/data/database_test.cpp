/*
 * Checks how a data file is chosen, opened and read into a Database, and which selection lists the
 * read gives back. Tests of opening put real files, directories or links into a temporary
 * directory and look at the result, path and edition. Tests of reading feed bytes through
 * ReadBytes or a source passed to OpenSource, then compare the stored lines, counts and list
 * entries. A file has to be opened before ReadDatabase finds anything to read, and the read closes
 * it again. Model builds the record lines, while Texts and Labels turn results into plain strings
 * for comparison.
 */
#include "data/database.h"
#include "data/entries.h"
#include "data/record.h"
#include "support/sources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {
using mdlJorv::Database;
using mdlJorv::Edition;
using testsupport::ReadBytes;
using testsupport::TempDir;

// Closes each field of a record. In the literals below that spell it out as an escape, the next
// character must not be a hex digit, or it would be taken into the escape.
constexpr char D = '\xFF';

// A model line with all 15 fields closed.
std::string Model(std::string_view product, std::string_view group, std::string_view devName = "")
{
    // The kind digit is itself field 1, so GetField with 2 gives the first value after it.
    std::string line = "1";
    // Fourteen fields follow the kind digit. Counted from one, the product is field 2, the
    // development name field 11 and the group field 12; the letters fill fields that no test here
    // looks at.
    const std::string fields[] = {
        std::string(product), "A", "", "B", "", "C", "", "D", "", std::string(devName),
        std::string(group),   "",  "", ""};
    for (const auto& f : fields) {
        line += D;
        line += f;
    }
    // Closes field 15, so text appended to the line afterwards lies outside the fields.
    line += D;
    return line;
}

// Of a table or a list of views.
template <typename Views> std::vector<std::string> Texts(const Views& views)
{
    // The braces reach the constructor that takes a range, because the iterators are no strings
    // themselves; each view is copied into a string of its own.
    return {views.begin(), views.end()};
}

// Drops the record numbers, so tests that care which model an entry points to check `record`
// separately.
std::vector<std::string> Labels(const std::vector<mdlJorv::RecordRef>& refs)
{
    std::vector<std::string> labels;
    for (const auto& ref : refs) {
        labels.emplace_back(ref.label);
    }
    return labels;
}

TEST(OpenDatabaseTest, PrefersTheInternalFile)
{
    TempDir dir;
    dir.Write("jorvdb_E.dat", "");
    dir.Write("jorvdb_I.dat", "");
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    EXPECT_EQ(db.edition(), Edition::Internal);
    EXPECT_EQ(db.path(), dir.path() / "jorvdb_I.dat");
}

TEST(OpenDatabaseTest, FallsBackToTheExternalFile)
{
    TempDir dir;
    // The version is what follows the first seven characters of a line of kind 0: here 0123456 is
    // passed over and V9 remains.
    dir.Write("jorvdb_E.dat", "0123456V9\r\n");
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    EXPECT_EQ(db.edition(), Edition::External);
    EXPECT_EQ(db.path(), dir.path() / "jorvdb_E.dat");
    mdlJorv::ReadDatabase(db);
    EXPECT_EQ(db.version(), "V9");
}

// The system's own description of a missing file.
std::string MissingFileReason()
{
#ifdef _WIN32
    // The number is looked up in the system category because the generic category may word the
    // same failure differently.
    return std::error_code(2, std::system_category()).message(); // ERROR_FILE_NOT_FOUND
#else
    return std::make_error_code(std::errc::no_such_file_or_directory).message();
#endif
}

// Both failures read alike here, so it is the path that shows the external file was the last one
// tried.
TEST(OpenDatabaseTest, BothMissingDescribesTheSecondFailure)
{
    TempDir dir;
    Database db;
    const auto result = mdlJorv::OpenDatabase(db, dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, MissingFileReason());
    EXPECT_EQ(db.path(), dir.path() / "jorvdb_E.dat");
    EXPECT_FALSE(db.isOpen());
}

TEST(OpenDatabaseTest, DirectoriesNamedLikeTheFilesAreNotOpened)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "jorvdb_I.dat");
    std::filesystem::create_directory(dir.path() / "jorvdb_E.dat");
    Database db;
    const auto result = mdlJorv::OpenDatabase(db, dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::make_error_code(std::errc::is_a_directory).message());

    // The directory is empty, so a plain remove clears the name for a real file.
    std::filesystem::remove(dir.path() / "jorvdb_E.dat");
    dir.Write("jorvdb_E.dat", "");
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok); // internal is a directory: external
    EXPECT_EQ(db.edition(), Edition::External);
}

TEST(OpenDatabaseTest, OnlyRegularFilesAreOpened)
{
    // A device (or a pipe) named like the data file would never end or never start.
    TempDir dir;
    std::error_code ec;
    // This device opens like a file and gives zeros without end, so the kind of file has to be
    // judged before any read.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "jorvdb_E.dat", ec);
    if (ec) {
        GTEST_SKIP() << "no /dev/zero to link to";
    }
    Database db;
    const auto result = mdlJorv::OpenDatabase(db, dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, mdlJorv::kNotARegularFile);
    EXPECT_FALSE(db.isOpen());
}

// The file beside the program may be a link into the configuration directory: what is named is
// the file an administrator replaces, while a path that is no link stays as it is.
TEST(LinkedFileTest, FollowsTheFilesOwnLinks)
{
    TempDir dir;
    const auto etc = dir.path() / "etc";
    const auto program = dir.path() / "program";
    std::filesystem::create_directory(etc);
    std::filesystem::create_directory(program);
    // The temporary directory may itself lie behind a link. The expected path is made canonical so
    // that it equals what following the links arrives at.
    const auto real = std::filesystem::canonical(dir.Write("etc/jorvdb_E.dat", "0"));
    std::error_code ec;
    // Only the first link reports through an error code, to skip where links are not permitted.
    // The later ones throw, which fails the test.
    std::filesystem::create_symlink(real, program / "absolute", ec);
    if (ec) {
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }
    // A relative target counts from the directory holding the link, not from the working
    // directory: program/../etc/jorvdb_E.dat is the real file.
    std::filesystem::create_symlink(std::filesystem::path("..") / "etc" / "jorvdb_E.dat",
                                    program / "relative");
    std::filesystem::create_symlink(program / "absolute", program / "chained");
    // The internal file is never written, so this link leads nowhere and its own path is expected
    // back.
    std::filesystem::create_symlink(etc / "jorvdb_I.dat", program / "dangling");
    struct Case
    {
        std::filesystem::path path;
        std::filesystem::path shown;
    };
    const Case cases[] = {
        {real, real},
        {program / "absolute", real},
        {program / "relative", real},
        {program / "chained", real},
        {program / "dangling", program / "dangling"},
        {program / "missing", program / "missing"},
        {etc, etc},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mdlJorv::LinkedFile(c.path), c.shown) << c.path;
    }
}

TEST(OpenDatabaseTest, FailureMessageNamesTheDirectory)
{
    // Made from UTF-8 and closed by the platform's separator, so that it holds on Windows too.
    const std::filesystem::path dir = u8"/opt/t\u00E9ssaline";
    // The separator is a wide character on Windows, hence the cast before it goes into a narrow
    // string.
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    EXPECT_EQ(mdlJorv::OpenFailureMessage("No such file or directory", dir),
              "No such file or directory.\r\nMake sure DAT file is located in "
              "/opt/t\xC3\xA9ssaline" +
                  std::string(1, separator));
}

TEST(ReadDatabaseTest, DispatchesEveryKindInFileOrder)
{
    Database db;
    // The first character alone decides the kind. The line starting with 4 and the one starting
    // with a space are stored nowhere, and the last line counts although nothing ends it; being a
    // second version line, it replaces First.
    const std::string file = "0123456First\r\n" + Model("P-1", "G1", "Dev1") + "\r\n" + "2" + D +
                             "VEM" + D + "S" + D + "i" + D + "d" + D + "\r\n" + "3" + D + "ORS" +
                             D + "\r\n" + "4ignored\r\n" + " 1ignored\r\n\r\n" +
                             Model("P-2", "G1") + "\r\n" + "0123456Last";
    const auto lists = ReadBytes(db, file);
    EXPECT_EQ(db.version(), "Last");
    ASSERT_EQ(db.modelCount(), 2);
    EXPECT_EQ(db.models().size(), 2u);
    EXPECT_EQ(db.models()[0], Model("P-1", "G1", "Dev1"));
    EXPECT_EQ(db.suppliesCount(), 1);
    EXPECT_EQ(mdlJorv::GetField(db.supplies()[0], 2), "VEM");
    EXPECT_EQ(db.accessoriesCount(), 1);
    EXPECT_EQ(Texts(lists.groups), std::vector<std::string>{"G1"});
    EXPECT_EQ(Labels(lists.productEntries), (std::vector<std::string>{"P-1", "P-2"}));
    // Records count from zero among the models only, so P-2 is record 1 however many other lines
    // stand before it.
    EXPECT_EQ(lists.productEntries[1].record, 1);
    // P-2 has no development name and so adds no entry to this list.
    ASSERT_EQ(lists.devNameEntries.size(), 1u);
    EXPECT_EQ(lists.devNameEntries[0].record, 0);
}

TEST(ReadDatabaseTest, OnlyConsecutiveRepeatsOfAGroupCollapse)
{
    Database db;
    std::string file;
    // Eight lines give six groups. The empty group at the start adds none, while the one after A
    // does; the second A repeats its neighbour and collapses. The comparison is exact, so "A "
    // with its space stands apart from A.
    for (const char* g : {"", "A", "A", "B", "A", "", "A ", "A"}) {
        file += Model("P", g) + "\r\n";
    }
    const auto lists = ReadBytes(db, file);
    EXPECT_EQ(Texts(lists.groups), (std::vector<std::string>{"A", "B", "A", "", "A ", "A"}));
}

TEST(ReadDatabaseTest, BlankAndOverlongLabelsGetNoEntryButTheRecordIsStored)
{
    Database db;
    // Eighty characters is the longest label listed; one more and the model is stored without an
    // entry.
    const std::string code80(80, 'p');
    const std::string code81(81, 'q');
    const std::string file = Model("   ", "G", "  ") + "\r\n" + Model(code80, "G", code80) +
                             "\r\n" + Model(code81, "G", code81) + "\r\n" +
                             Model("  lead", "G", "tail  ") + "\r\n";
    const auto lists = ReadBytes(db, file);
    EXPECT_EQ(db.modelCount(), 4);
    EXPECT_EQ(Labels(lists.productEntries), (std::vector<std::string>{code80, "  lead"}));
    EXPECT_EQ(Labels(lists.devNameEntries), (std::vector<std::string>{code80, "tail  "}));
    // The entries keep their models' places in the table: the blank model 0 and the overlong model
    // 2 are passed over but still counted, which leaves 1 and 3.
    EXPECT_EQ(lists.productEntries[0].record, 1);
    EXPECT_EQ(lists.productEntries[1].record, 3);
    // Holds the lists to the same limits as MakeRecordEntry: a label it would refuse must not have
    // been listed.
    for (const auto& ref : lists.productEntries) {
        EXPECT_TRUE(mdlJorv::MakeRecordEntry(ref.label, ref.record));
    }
}

struct EndingCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines; // model lines stored, in order
};

class LineEndingTest : public ::testing::TestWithParam<EndingCase>
{
};

// A line feed is swallowed only directly after a carriage return. Anywhere else it is data and
// stays in the stored line.
TEST_P(LineEndingTest, CrLfAndLoneCrEndALineLoneLfDoesNot)
{
    Database db;
    ReadBytes(db, GetParam().bytes);
    EXPECT_EQ(Texts(db.models()), GetParam().lines);
}

// In CrCrLf the second return ends an empty line, which stores nothing. In LfCr the feed comes
// before the return and so belongs to the first line, giving "1a\n" and "1b".
INSTANTIATE_TEST_SUITE_P(Endings, LineEndingTest,
                         ::testing::Values(EndingCase{"CrLf", "1a\r\n1b\r\n", {"1a", "1b"}},
                                           EndingCase{"CrOnly", "1a\r1b\r", {"1a", "1b"}},
                                           EndingCase{"LfOnly", "1a\n1b\n", {"1a\n1b\n"}},
                                           EndingCase{"Unterminated", "1a\r\n1b", {"1a", "1b"}},
                                           EndingCase{"CrCrLf", "1a\r\r\n1b", {"1a", "1b"}},
                                           EndingCase{"LfCr", "1a\n\r1b", {"1a\n", "1b"}},
                                           EndingCase{"Empty", "", {}},
                                           EndingCase{"OnlyEndings", "\r\n\r\r\n", {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ReadDatabaseTest, TablesStopAtTheirCapacity)
{
    std::string file;
    // The bound is included, so 10,001 models are written, one more than fit. Each has a group of
    // its own, so that no repeats collapse and the group count can be compared as well.
    for (int i = 0; i <= mdlJorv::kModelCapacity; ++i) {
        file += Model("P" + std::to_string(i), "G" + std::to_string(i), "D") + "\r\n";
    }
    for (int i = 0; i <= mdlJorv::kSuppliesCapacity; ++i) {
        file += "2\xFFVEM\xFF\r\n";
    }
    for (int i = 0; i < mdlJorv::kAccessoriesCapacity + 5; ++i) {
        // A bare kind digit without any field still takes a place in the table.
        file += "3\r\n";
    }
    Database db;
    const auto lists = ReadBytes(db, file);
    // Written as numbers rather than the constants, so that a changed capacity fails here.
    EXPECT_EQ(db.modelCount(), 10'000);
    EXPECT_EQ(db.models().size(), 10'000u);
    EXPECT_EQ(db.suppliesCount(), 100'000);
    EXPECT_EQ(db.accessoriesCount(), 100'000);
    // The model beyond the table lists nothing that could name it.
    EXPECT_EQ(lists.groups.size(), 10'000u);
    EXPECT_EQ(lists.productEntries.size(), 10'000u);
    EXPECT_EQ(lists.productEntries.back().record, 9'999);
    // All models share the development name D, and still each stored one has its entry: unlike
    // groups, repeated names do not collapse.
    EXPECT_EQ(lists.devNameEntries.size(), 10'000u);
}

TEST(ReadDatabaseTest, HostileBytesLoadWithoutHarm)
{
    // A fixed seed gives the same noise on every run and platform, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(1u << 20, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    // The length is given because the text holds a NUL, at which a plain literal would end: 1,
    // separator, P, NUL, Q and separator make six.
    std::string withNul = std::string("1\xFFP\0Q\xFF", 6) + "\r\n" + std::string(10, '\0');
    // One line of separators only, with no kind digit, then a model line with far more fields than
    // the usual 15.
    std::string floods = std::string(5000, '\xFF') + "\r\n" + "1" + std::string(5000, '\xFF');
    for (const std::string* file : {&noise, &withNul, &floods}) { // NOLINT
        Database db;
        const auto lists = ReadBytes(db, *file);
        EXPECT_LE(db.modelCount(), mdlJorv::kModelCapacity);
        for (const auto& ref : lists.productEntries) {
            EXPECT_LT(ref.record, db.modelCount());
            EXPECT_LE(ref.label.size(), 80u);
        }
    }
    Database db;
    ReadBytes(db, withNul);
    ASSERT_EQ(db.modelCount(), 1);
    // The view needs its length too, or the comparison would stop at the NUL and expect just P.
    EXPECT_EQ(mdlJorv::GetField(db.models()[0], 2), std::string_view("P\0Q", 3));
}

TEST(ReadDatabaseTest, FiftyMegabyteLineWithoutTerminator)
{
    TempDir dir;
    std::string line = Model("P-BIG", "G");
    // The 52,428,800 bytes go behind the closed field 15, so the product is still found in field 2
    // while the stored line has to keep its full size.
    line.append(50u << 20, 'x');
    dir.Write("jorvdb_E.dat", line);
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    const auto lists = mdlJorv::ReadDatabase(db);
    ASSERT_EQ(db.modelCount(), 1);
    EXPECT_EQ(db.models()[0].size(), line.size());
    EXPECT_EQ(Labels(lists.productEntries), std::vector<std::string>{"P-BIG"});
}

TEST(ReadDatabaseTest, ReadsTheFileOnceAndClosesIt)
{
    TempDir dir;
    dir.Write("jorvdb_E.dat", Model("P-1", "G") + "\r\n");
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    EXPECT_EQ(mdlJorv::ReadDatabase(db).productEntries.size(), 1u);
    // The read itself closes the file; the caller has no closing call to make.
    EXPECT_FALSE(db.isOpen());
    // A second call finds no open file and leaves the tables as they are.
    EXPECT_TRUE(mdlJorv::ReadDatabase(db).productEntries.empty());
    EXPECT_EQ(db.modelCount(), 1);
    // Nothing was written beside the data file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ReadDatabaseTest, WithoutAnOpenFileNothingHappens)
{
    Database db;
    const auto lists = mdlJorv::ReadDatabase(db);
    EXPECT_TRUE(lists.groups.empty());
    EXPECT_EQ(db.modelCount(), 0);
    EXPECT_EQ(db.version(), "");
}

// A chunk of model lines, repeated by a file that never ends.
std::string ModelLines(std::size_t atLeast)
{
    // Ends on a whole line, so each repetition starts a new one. The text may pass the size asked
    // for by part of a line: 65,536 bytes at 24 a line become 2,731 lines, or 65,544 bytes.
    std::string text;
    while (text.size() < atLeast) {
        text += Model("P", "G") + "\r\n";
    }
    return text;
}

TEST(ReadDatabaseTest, EndlessFileStopsAtTheSizeLimit)
{
    Database db;
    mdlJorv::OpenSource(db, std::make_unique<testsupport::EndlessSource>(ModelLines(1u << 16)));
    mdlJorv::ReadDatabase(db);
    EXPECT_FALSE(db.isOpen());
    EXPECT_LE(db.buffer().size(), mdlJorv::kMaxFileBytes);
    // The table is full after 240,000 bytes, yet the source goes on giving lines, so a full table
    // alone does not show that the read ends.
    EXPECT_EQ(db.modelCount(), mdlJorv::kModelCapacity);
    EXPECT_EQ(db.models().back(), Model("P", "G")); // the line cut at the limit is dropped
}

TEST(ReadDatabaseTest, ReadFailureKeepsTheWholeLinesBeforeIt)
{
    std::vector<std::string> lines;
    std::string text;
    // Kept under the model capacity of 10,000, so that a short count below can only come from the
    // failed read.
    for (int i = 0; i < 9000; ++i) {
        lines.push_back(Model("P-" + std::to_string(i), "G"));
        text += lines.back() + "\r\n";
    }
    Database db;
    // The text has 259,890 bytes, which puts the mark at 129,948, seven bytes into the line of
    // P-4519. The failure thus leaves a piece of a line that must not be stored.
    mdlJorv::OpenSource(db, std::make_unique<testsupport::FailingSource>(
                                text, testsupport::FailOn{.readAfter = text.size() / 2 + 3}));
    const auto lists = mdlJorv::ReadDatabase(db);
    EXPECT_FALSE(db.isOpen());
    // Asserted, since with an empty table the loop below would compare nothing and pass.
    ASSERT_GT(db.modelCount(), 0);
    ASSERT_LT(db.modelCount(), 9000);
    for (std::int32_t i = 0; i < db.modelCount(); ++i) {
        ASSERT_EQ(db.models()[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(lists.productEntries.size(), static_cast<std::size_t>(db.modelCount()));
}

// A file may give fewer bytes than a read asks for; the read goes on until the file ends.
TEST(ReadDatabaseTest, ShortReadsGiveTheWholeFile)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        // Seven models share a group: 3,000 models give the group numbers 0 to 428, the 429
        // expected below.
        text += Model("P-" + std::to_string(i), "G" + std::to_string(i / 7)) + "\r\n";
    }
    Database whole;
    ReadBytes(whole, text);
    // Single bytes part every return from its line feed, and 65,537 keeps the pieces off round
    // block sizes.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{(64u << 10) + 1}}) {
        Database db;
        mdlJorv::OpenSource(db, std::make_unique<testsupport::MemorySource>(text, piece));
        const auto lists = mdlJorv::ReadDatabase(db);
        EXPECT_FALSE(db.readError()) << piece;
        EXPECT_EQ(Texts(db.models()), Texts(whole.models())) << piece;
        EXPECT_EQ(lists.groups.size(), 429u) << piece;
    }
}

// Nothing is read, and the read says why, where an empty database would pass for an empty file.
TEST(ReadDatabaseTest, BufferThatCannotBeHadIsAReadFailure)
{
    Database db;
    mdlJorv::OpenSource(db, std::make_unique<testsupport::FailingSource>(
                                Model("P-1", "G") + "\r\n", testsupport::FailOn{.buffer = true}));
    const auto lists = mdlJorv::ReadDatabase(db);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.readError(), std::make_error_code(std::errc::not_enough_memory));
    EXPECT_EQ(db.modelCount(), 0);
    EXPECT_TRUE(lists.groups.empty());
    EXPECT_TRUE(lists.productEntries.empty());

    // The same file with memory reads whole, and says nothing.
    ReadBytes(db, Model("P-1", "G") + "\r\n");
    // The same object is used again, so this also shows that the earlier error does not linger
    // after a good read.
    EXPECT_FALSE(db.readError());
    EXPECT_EQ(db.modelCount(), 1);
}

TEST(ReadDatabaseTest, ReadFailureMessageNamesTheFile)
{
    // The system's wording differs between platforms, so the expected text is built from the same
    // message and only the words around it are fixed.
    EXPECT_EQ(mdlJorv::ReadFailureMessage(std::make_error_code(std::errc::not_enough_memory),
                                          "/opt/t/jorvdb_E.dat"),
              std::make_error_code(std::errc::not_enough_memory).message() +
                  ".\r\nThe data file could not be read: /opt/t/jorvdb_E.dat");
}
} // namespace
