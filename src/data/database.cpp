// Opening the data file and loading its lines into the tables.
#include "data/database.h"

#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

namespace mdlJorv {
namespace fs = std::filesystem;

namespace {
// Bytes asked of the stream at a time: a failing read loses at most this much of the file.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

struct OpenAttempt
{
    std::unique_ptr<std::istream> file;
    std::string reason;
};

OpenAttempt OpenForReading(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A directory opens as a stream on some systems and fails only on the first read; a pipe
    // would hold the start-up until someone writes to it and a device may never end. Only a
    // regular file is a data file.
    if (fs::is_directory(status)) {
        return {nullptr, std::make_error_code(std::errc::is_a_directory).message()};
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return {nullptr, std::string(kNotARegularFile)};
    }
    errno = 0;
    auto file = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    if (!file->is_open()) {
        const int cause = errno;
        const std::error_code error = cause != 0 ? std::error_code(cause, std::generic_category())
                                                 : std::make_error_code(std::errc::io_error);
        return {nullptr, error.message()};
    }
    return {std::move(file), {}};
}

// Reads the stream to its end; false when a read failed before the end, or memory ran out, or
// the stream went on past kMaxFileBytes. `expected` is the file's size where known, so the
// buffer is allocated once and the bytes are never copied.
bool ReadAll(std::istream& in, std::size_t expected, std::vector<char>& bytes)
{
    std::size_t used = 0;
    try {
        bytes.assign(std::min(expected, kMaxFileBytes), '\0');
        for (;;) {
            if (used == bytes.size()) {
                if (in.peek() == std::istream::traits_type::eof()) {
                    break;
                }
                if (used >= kMaxFileBytes) {
                    bytes.resize(used);
                    return false;
                }
                // The file is longer than its size said, or the size was unknown.
                const std::size_t grow = std::max(kReadChunk, bytes.size() / 2);
                bytes.resize(std::min(bytes.size() + grow, kMaxFileBytes));
            }
            const std::size_t want = std::min(bytes.size() - used, kReadChunk);
            in.read(bytes.data() + used, static_cast<std::streamsize>(want));
            used += static_cast<std::size_t>(in.gcount());
            if (!in) {
                break; // the end of the file, or a failed read
            }
        }
    } catch (const std::bad_alloc&) {
        bytes.resize(std::min(used, bytes.size()));
        return false;
    }
    bytes.resize(used);
    return !in.bad();
}

// Fields 2, 11 and 12 of a model line, exactly as GetField reads them, in one walk over its
// delimiters: the loader reads these three of every model line.
struct ModelKeys
{
    std::string_view product;
    std::string_view devName;
    std::string_view group;
};

ModelKeys KeysOf(std::string_view line)
{
    FieldCursor fields(line);
    ModelKeys keys;
    keys.product = fields.Field(kProductCodeField);
    keys.devName = fields.Field(kDevNameField);
    keys.group = fields.Field(kGroupField);
    return keys;
}

// From this size on a file may fill much of the tables (a full one holds about 16 MB).
constexpr std::size_t kReserveFromBytes = std::size_t{4} << 20;
} // namespace

// Fills the tables from the buffer's lines in one pass; the only code that writes them.
class Database::Loader
{
public:
    explicit Loader(Database& db) : m_db(db) {}

    SelectionLists Load(std::vector<char> bytes)
    {
        ResetTables(bytes.size());
        m_db.bytes = std::move(bytes);
        const char* p = m_db.bytes.data();
        const char* const end = p + m_db.bytes.size();
        // CR LF and a lone CR end a line; a lone LF is part of the line.
        while (p < end) {
            const void* found = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
            const char* cr = static_cast<const char*>(found);
            const char* lineEnd = cr != nullptr ? cr : end;
            Line(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
            if (cr == nullptr) {
                break;
            }
            p = cr + 1;
            if (p < end && *p == '\n') {
                ++p;
            }
        }
        return std::move(m_lists);
    }

private:
    void ResetTables(std::size_t fileBytes)
    {
        m_db.m_models.clear();
        m_db.m_supplies.clear();
        m_db.m_accessories.clear();
        // For a large file, reserving the fixed-capacity tables whole spares the copies of
        // growing them, and pages never filled are never touched; a small file's tables grow as
        // needed.
        if (fileBytes >= kReserveFromBytes) {
            m_db.m_models.reserve(static_cast<std::size_t>(kModelCapacity));
            m_db.m_supplies.reserve(static_cast<std::size_t>(kSuppliesCapacity));
            m_db.m_accessories.reserve(static_cast<std::size_t>(kAccessoriesCapacity));
        }
    }

    void Line(std::string_view line)
    {
        switch (KindOf(line)) {
        case RecordKind::Header:
            m_db.m_version.assign(HeaderVersion(line));
            break;
        case RecordKind::Model:
            Model(line);
            break;
        case RecordKind::Supplies:
            Store(line, m_db.m_supplies, kSuppliesCapacity);
            break;
        case RecordKind::Accessories:
            Store(line, m_db.m_accessories, kAccessoriesCapacity);
            break;
        case RecordKind::Ignored:
            break;
        }
    }

    void Model(std::string_view line)
    {
        // A model beyond the table adds nothing at all, so that no group or entry of the main
        // window can lead to a record that was not stored.
        if (m_db.modelCount() >= kModelCapacity) {
            return;
        }
        const std::int32_t record = m_db.modelCount();
        const ModelKeys keys = KeysOf(line);
        if (keys.group != m_previousGroup) {
            m_previousGroup = keys.group;
            m_lists.groups.push_back(keys.group);
        }
        // A label over 80 characters cannot become an entry: that entry is skipped, the record
        // is still stored and stays reachable through its other names.
        if (!IsBlank(keys.product) && FitsRecordEntry(keys.product)) {
            m_lists.productEntries.push_back({keys.product, record});
        }
        if (!IsBlank(keys.devName) && FitsRecordEntry(keys.devName)) {
            m_lists.devNameEntries.push_back({keys.devName, record});
        }
        m_db.m_models.push_back(line);
    }

    static void Store(std::string_view line, std::vector<std::string_view>& table,
                      std::int32_t capacity)
    {
        if (table.size() >= static_cast<std::size_t>(capacity)) {
            return;
        }
        table.push_back(line);
    }

    Database& m_db;
    SelectionLists m_lists;
    std::string_view m_previousGroup;
};

OpenResult OpenDatabase(Database& db, const fs::path& directory)
{
    db.file.reset();
    db.m_edition = Edition::Internal;
    db.m_path = directory / kInternalFileName;
    OpenAttempt attempt = OpenForReading(db.m_path);
    if (!attempt.file) {
        db.m_edition = Edition::External;
        db.m_path = directory / kExternalFileName;
        attempt = OpenForReading(db.m_path);
    }
    if (!attempt.file) {
        return {false, attempt.reason};
    }
    db.file = std::move(attempt.file);
    return {true, {}};
}

std::string OpenFailureMessage(std::string_view reason, const fs::path& directory)
{
    const std::u8string dir8 = directory.u8string();
    std::string dir(dir8.begin(), dir8.end());
    std::string message(reason);
    message += ".\r\nMake sure DAT file is located in ";
    message += dir;
    const char separator = static_cast<char>(fs::path::preferred_separator);
    if (dir.empty() || dir.back() != separator) {
        message += separator;
    }
    return message;
}

SelectionLists ReadDatabase(Database& db)
{
    if (!db.file) {
        return {};
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(db.m_path, ec);
    std::vector<char> bytes;
    // The size is only a hint for the buffer; a file that cannot say its size is read in chunks.
    const bool complete = ReadAll(*db.file, ec ? 0 : static_cast<std::size_t>(size), bytes);
    db.file.reset();
    if (!complete) {
        // A read failure ends the pass where it happened: the lines read whole before it are
        // kept, the line it cut is dropped rather than stored half.
        const auto lastEnd = std::find(bytes.rbegin(), bytes.rend(), '\r');
        bytes.resize(static_cast<std::size_t>(bytes.rend() - lastEnd));
    }
    return ReadDatabaseBytes(db, std::move(bytes));
}

SelectionLists ReadDatabaseBytes(Database& db, std::vector<char> bytes)
{
    return Database::Loader(db).Load(std::move(bytes));
}

void OpenStream(Database& db, std::unique_ptr<std::istream> file)
{
    db.file = std::move(file);
}
} // namespace mdlJorv
