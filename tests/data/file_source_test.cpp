// The data file is found only where the program lies, opened without waiting, sized by the
// file that was opened, and the memory of what is not stored is given back after the load.
#include "data/database.h"
#include "data/file_source.h"
#include "data/record.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
using fixture::FileBytes;
using fixture::ModelLine;
using fixture::SuppliesLine;
using mdlJorv::Database;
using mdlJorv::Edition;
using testsupport::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Text(const std::vector<char>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The bytes of the lines the tables hold.
std::size_t StoredBytes(const Database& db)
{
    std::size_t bytes = 0;
    for (const auto table : {db.models(), db.supplies(), db.accessories()}) {
        for (const std::string_view line : table) {
            bytes += line.size();
        }
    }
    return bytes;
}

// This process's resident memory now; on Windows it is not measured (0), and the tests that
// use it check only the buffer's size there.
std::size_t ResidentBytes()
{
#ifdef _WIN32
    return 0;
#else
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

constexpr std::size_t kMiB = std::size_t{1} << 20;
const std::uintmax_t kOverTheLimit = std::uintmax_t{1} << 30 | 1; // 1 GiB and 1 byte

// A small database of three models, the last group repeated.
const std::vector<std::string> kSmall = {
    fixture::HeaderLine("V1"),
    ModelLine({.product = "P-1", .devName = "Kestrel", .group = "Laser"}),
    ModelLine({.product = "P-2", .devName = "Merlin", .group = "Ink"}),
    ModelLine({.product = "P-3", .group = "Ink"}),
    SuppliesLine("VEM", "SS-1", "T-1", "Toner"),
};

void ExpectSmallDatabase(const Database& db, const mdlJorv::SelectionLists& lists)
{
    EXPECT_EQ(db.version(), "V1");
    ASSERT_EQ(db.modelCount(), 3);
    EXPECT_EQ(db.models()[2], kSmall[3]);
    ASSERT_EQ(db.suppliesCount(), 1);
    EXPECT_EQ(db.supplies()[0], kSmall[4]);
    EXPECT_EQ(lists.groups, (std::vector<std::string_view>{"Laser", "Ink"}));
    ASSERT_EQ(lists.productEntries.size(), 3u);
    EXPECT_EQ(lists.productEntries[1].label, "P-2");
    ASSERT_EQ(lists.devNameEntries.size(), 2u);
    EXPECT_EQ(lists.devNameEntries[1].label, "Merlin");
    EXPECT_EQ(lists.devNameEntries[1].record, 1);
}

// Writes a file of `bytes` made `size` bytes long with a hole after them.
void WriteSparse(const fs::path& file, const std::vector<char>& bytes, std::uintmax_t size)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::resize_file(file, size);
}

// The directory handed in must be the program's, absolute: a relative one (an empty one
// above all, which is what an unreadable program path gave) would find a file in the current
// directory instead.
TEST(ProgramDirectoryTest, EmptyOrRelativeDirectoryOpensNothing)
{
    TempDir dir;
    dir.Write(mdlJorv::kExternalFileName, Text(FileBytes(kSmall)));
    dir.Write(mdlJorv::kInternalFileName, Text(FileBytes(kSmall)));
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    for (const fs::path& relative : {fs::path(), fs::path("."), fs::path("data")}) {
        SCOPED_TRACE(relative.string());
        Database db;
        const mdlJorv::OpenResult result = mdlJorv::OpenDatabase(db, relative);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, mdlJorv::kNoProgramDirectory);
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(mdlJorv::ReadDatabase(db).groups.empty());
        EXPECT_EQ(db.modelCount(), 0);
    }
    fs::current_path(before);
}

TEST(ProgramDirectoryTest, MessageForAnUnknownDirectoryNamesNoPlace)
{
    EXPECT_EQ(mdlJorv::OpenFailureMessage(mdlJorv::kNoProgramDirectory, fs::path()),
              std::string(mdlJorv::kNoProgramDirectory) +
                  ".\r\nMake sure DAT file is located in the program's directory");
}

TEST(ProgramDirectoryTest, IsTheDirectoryOfThisProgram)
{
    const fs::path dir = mdlJorv::ProgramDirectory();
    ASSERT_TRUE(dir.is_absolute()) << dir;
#ifdef _WIN32
    EXPECT_TRUE(fs::exists(dir / "tst_data.exe")) << dir;
#else
    EXPECT_TRUE(fs::exists(dir / "tst_data")) << dir;
#endif
}

#ifndef _WIN32
// Procfs files call themselves regular and report no size; some (the kernel log) block a
// reader until something happens. A data file linked to one reads as empty, at once.
TEST(FileSourceTest, FileReportingNoSizeReadsAsEmptyWithoutWaiting)
{
    for (const char* target : {"/proc/self/status", "/proc/self/environ", "/proc/version"}) {
        SCOPED_TRACE(target);
        std::error_code ec;
        if (fs::file_size(target, ec) != 0 || ec) {
            continue; // not a procfs of that kind here
        }
        TempDir dir;
        fs::create_symlink(target, dir.path() / mdlJorv::kExternalFileName);
        auto db = std::make_shared<Database>();
        auto done = std::make_shared<std::promise<bool>>();
        std::future<bool> loaded = done->get_future();
        // A thread of its own, so that a read that never returns fails the test, not hangs it.
        std::thread([db, done, path = dir.path()] {
            const bool opened = mdlJorv::OpenDatabase(*db, path).ok;
            mdlJorv::ReadDatabase(*db);
            done->set_value(opened);
        }).detach();
        ASSERT_EQ(loaded.wait_for(10s), std::future_status::ready) << "the load hangs";
        EXPECT_TRUE(loaded.get());
        EXPECT_EQ(db->buffer().size(), 0u);
        EXPECT_TRUE(db->version().empty());
    }
}

TEST(FileSourceTest, OpensOnlyRegularFilesOnTheOpenedDescriptor)
{
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    struct Case
    {
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.path() / "fifo", std::string(mdlJorv::kNotARegularFile)},
        {"/dev/null", std::string(mdlJorv::kNotARegularFile)},
        {dir.path(), std::make_error_code(std::errc::is_a_directory).message()},
        {dir.path() / "missing",
         std::make_error_code(std::errc::no_such_file_or_directory).message()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const mdlJorv::OpenedFile opened = mdlJorv::OpenFileSource(c.path);
        EXPECT_FALSE(opened.file);
        EXPECT_EQ(opened.Reason(), c.reason);
    }
}

#endif

// On Windows the opened file is shared for reading only: while it is open it can be neither
// replaced nor cut, so these two cases are POSIX's.
#ifndef _WIN32
// The file is the one that was opened: replaced at its path while the Notice box is up by a
// file of 1 GiB, the load still reads the opened file, sized by itself, and takes no gigabyte.
TEST(FileSourceTest, ReplacedFileIsReadAsOpenedAndSizedByItself)
{
    TempDir dir;
    dir.Write(mdlJorv::kInternalFileName, Text(FileBytes(kSmall)));
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    const fs::path replacement = dir.path() / "new.dat";
    WriteSparse(replacement, FileBytes({ModelLine({.product = "NEW"})}), kOverTheLimit);
    fs::rename(replacement, dir.path() / mdlJorv::kInternalFileName);

    const std::size_t before = ResidentBytes();
    const mdlJorv::SelectionLists lists = mdlJorv::ReadDatabase(db);
    EXPECT_LT(ResidentBytes(), before + 64 * kMiB);
    ExpectSmallDatabase(db, lists);
    EXPECT_EQ(db.buffer().size(), FileBytes(kSmall).size());
}

// A file cut short after the open gives what it still holds.
TEST(FileSourceTest, FileCutAfterTheOpenGivesWhatItStillHolds)
{
    TempDir dir;
    const std::vector<char> bytes = FileBytes(kSmall);
    const fs::path file = dir.Write(mdlJorv::kExternalFileName, Text(bytes));
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    fs::resize_file(file, FileBytes({kSmall.begin(), kSmall.end() - 1}).size());
    mdlJorv::ReadDatabase(db);
    EXPECT_EQ(db.modelCount(), 3);
    EXPECT_EQ(db.suppliesCount(), 0);
}
#endif

// A sparse file of 1 GiB and 1 byte that holds a small database: at most 1 GiB is read, and
// once loaded only the stored lines keep memory, not the gigabyte of zeros after them.
TEST(ReleaseTest, SparseGigabyteFileKeepsOnlyItsLines)
{
    TempDir dir;
    WriteSparse(dir.path() / mdlJorv::kExternalFileName, FileBytes(kSmall), kOverTheLimit);
    const std::size_t before = ResidentBytes();
    Database db;
    ASSERT_TRUE(mdlJorv::OpenDatabase(db, dir.path()).ok);
    const mdlJorv::SelectionLists lists = mdlJorv::ReadDatabase(db);
    EXPECT_LT(ResidentBytes(), before + 64 * kMiB);
    ExpectSmallDatabase(db, lists);
    EXPECT_LE(static_cast<double>(db.buffer().size()), 1.3 * static_cast<double>(StoredBytes(db)));
}

struct ReleaseCase
{
    const char* name;
    std::vector<std::string> lines;
};

std::vector<std::string> ModelsWithGroups(int count, int groupRun)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(
            ModelLine({.product = "P-" + std::to_string(i),
                       .devName = i % 3 == 0 ? "" : "D-" + std::to_string(i),
                       .group = i % 7 == 3 ? "" : "G-" + std::to_string(i / groupRun)}));
    }
    return lines;
}

std::vector<ReleaseCase> ReleaseCases()
{
    std::vector<ReleaseCase> cases;
    // twice the models the table holds: the second half is read and dropped
    cases.push_back({"models beyond capacity", ModelsWithGroups(2 * mdlJorv::kModelCapacity, 5)});
    // long lines of no kind between the records
    std::vector<std::string> mixed;
    for (const std::string& model : ModelsWithGroups(300, 4)) {
        mixed.push_back(model);
        mixed.push_back("9" + std::string(2000, 'x'));
    }
    cases.push_back({"lines of no kind", mixed});
    // supplies beyond capacity after a few models
    std::vector<std::string> supplies = ModelsWithGroups(20, 3);
    for (int i = 0; i < mdlJorv::kSuppliesCapacity + 50'000; ++i) {
        supplies.push_back(SuppliesLine("VEM", "SS-" + std::to_string(i % 40), "T", "Toner"));
    }
    cases.push_back({"supplies beyond capacity", supplies});
    // lines holding lone LFs, of every kind, between long lines of no kind: each moved line must
    // still end where it ended in the file
    std::vector<std::string> withLf;
    for (int i = 0; i < 200; ++i) {
        withLf.push_back(ModelLine({.product = "P-\n" + std::to_string(i), .group = "G\n"}));
        withLf.push_back(SuppliesLine("VEM", "SS-\n" + std::to_string(i), "T\n", "Toner"));
        withLf.push_back("3\xFFVEM\xFF\n" + std::to_string(i) + "\n");
        withLf.push_back("9" + std::string(3000, '\n'));
    }
    cases.push_back({"lone LFs in every kind of line", withLf});
    return cases;
}

// Lines read but not stored cost no memory once the load is done, and every line and list
// entry still reads as it did (they are moved with the bytes they point into).
TEST(ReleaseTest, UnstoredLinesAreReleasedAndTheListsStillRead)
{
    for (const ReleaseCase& c : ReleaseCases()) {
        SCOPED_TRACE(c.name);
        Database db;
        const mdlJorv::SelectionLists lists = fixture::LoadLines(db, c.lines);
        ASSERT_GT(db.modelCount(), 0);
        EXPECT_LE(static_cast<double>(db.buffer().size()),
                  1.3 * static_cast<double>(StoredBytes(db)));
        const char* const begin = db.buffer().data();
        const char* const end = begin + db.buffer().size();
        std::vector<std::string_view> models;
        for (const std::string& line : c.lines) {
            if (line.front() == '1' && models.size() < std::size_t{mdlJorv::kModelCapacity}) {
                models.push_back(line);
            }
        }
        ASSERT_EQ(db.models().size(), models.size());
        for (std::size_t i = 0; i < db.models().size(); ++i) {
            ASSERT_EQ(db.models()[i], models[i]);
            ASSERT_TRUE(db.models()[i].data() >= begin && db.models()[i].data() < end);
        }
        for (const auto& [kind, table, capacity] :
             {std::tuple('2', db.supplies(), mdlJorv::kSuppliesCapacity),
              std::tuple('3', db.accessories(), mdlJorv::kAccessoriesCapacity)}) {
            std::vector<std::string_view> want;
            for (const std::string& line : c.lines) {
                if (line.front() == kind && want.size() < static_cast<std::size_t>(capacity)) {
                    want.push_back(line);
                }
            }
            ASSERT_EQ(std::vector<std::string_view>(table.begin(), table.end()), want);
        }
        for (const mdlJorv::RecordRef& ref : lists.productEntries) {
            ASSERT_EQ(ref.label,
                      mdlJorv::GetField(db.models()[static_cast<std::size_t>(ref.record)],
                                        mdlJorv::kProductCodeField));
        }
        for (const mdlJorv::RecordRef& ref : lists.devNameEntries) {
            ASSERT_EQ(ref.label,
                      mdlJorv::GetField(db.models()[static_cast<std::size_t>(ref.record)],
                                        mdlJorv::kDevNameField));
        }
        // the groups as the models give them: a new one each time it differs from the last
        std::vector<std::string_view> groups;
        std::string_view previous;
        for (const std::string_view model : db.models()) {
            const std::string_view group = mdlJorv::GetField(model, mdlJorv::kGroupField);
            if (group != previous) {
                groups.push_back(group);
                previous = group;
            }
        }
        EXPECT_EQ(lists.groups, groups);
        for (const std::string_view group : lists.groups) {
            ASSERT_TRUE(group.empty() || (group.data() >= begin && group.data() < end));
        }
    }
}

#ifdef __linux__
// The mapping of this process that holds `address`: its first and its end address, read from
// /proc/self/maps; none when no mapping holds it.
std::optional<std::pair<std::uintptr_t, std::uintptr_t>> MappingHolding(std::uintptr_t address)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::uintptr_t first = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (fields >> std::hex >> first >> dash >> end && first <= address && address < end) {
            return std::pair{first, end};
        }
    }
    return std::nullopt;
}

// A block large enough for huge pages is cut out of a larger mapping; what lies beyond its last
// page is given back, also when its size is no whole number of pages.
TEST(ByteBufferTest, LargeBlockKeepsNoMappingBeyondItsLastPage)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (const std::size_t capacity : {std::size_t{4} << 20, (std::size_t{4} << 20) + 12345}) {
        SCOPED_TRACE(capacity);
        mdlJorv::ByteBuffer buffer = mdlJorv::ByteBuffer::Allocate(capacity);
        ASSERT_EQ(buffer.capacity(), capacity);
        const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
        const std::uintptr_t lastPageEnd = begin + (capacity + page - 1) / page * page;
        const auto block = MappingHolding(begin);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->second, lastPageEnd);
        EXPECT_FALSE(MappingHolding(lastPageEnd).has_value());
    }
}
#endif
} // namespace
