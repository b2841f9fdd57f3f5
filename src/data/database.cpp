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
// Bytes asked of the file at a time: a failing read loses at most this much of the file.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

// How a read of the whole file ended.
enum class ReadEnd { Complete, Failed, NoMemory };

// Reads what the opened file holds, at most the size it reported when it was opened and at most
// kMaxFileBytes; Failed when a read failed or the file was longer than the bound, NoMemory when
// no buffer of its size could be had. A file that reports no size (as procfs files do) reads as
// empty: what such a file gives need not end, and a data file always has a size.
ReadEnd ReadAll(FileSource& in, ByteBuffer& bytes)
{
    const std::uint64_t reported = in.Size();
    const bool overLimit = reported > kMaxFileBytes;
    const std::size_t want = overLimit ? kMaxFileBytes : static_cast<std::size_t>(reported);
    bytes = in.Buffer(want);
    if (bytes.capacity() < want) {
        return ReadEnd::NoMemory;
    }
    std::size_t used = 0;
    while (used < want) {
        const ReadResult got = in.Read(bytes.data() + used, std::min(want - used, kReadChunk));
        if (got.failed) {
            bytes.SetSize(used);
            return ReadEnd::Failed;
        }
        if (got.count == 0) {
            break; // the file ended before its size: it was cut after the open
        }
        used += got.count;
    }
    bytes.SetSize(used);
    return overLimit ? ReadEnd::Failed : ReadEnd::Complete;
}

// A stream handed in by OpenStream, read through the same path as a file. Its size is what
// seeking to its end says, or, where it cannot seek, "as much as it gives up to the bound".
class StreamSource final : public FileSource
{
public:
    explicit StreamSource(std::unique_ptr<std::istream> in) : m_in(std::move(in))
    {
        m_size = std::uint64_t{kMaxFileBytes} + 1;
        const std::istream::pos_type start = m_in->tellg();
        if (start != std::istream::pos_type(-1) && m_in->seekg(0, std::ios::end)) {
            const std::istream::pos_type end = m_in->tellg();
            if (end != std::istream::pos_type(-1) && end >= start) {
                m_size = static_cast<std::uint64_t>(end - start);
            }
        }
        m_in->clear();
        m_in->seekg(start);
        m_in->clear();
    }

    std::uint64_t Size() const override { return m_size; }

    ReadResult Read(char* into, std::size_t count) override
    {
        m_in->read(into, static_cast<std::streamsize>(count));
        const auto got = static_cast<std::size_t>(m_in->gcount());
        return {got, got == 0 && m_in->bad()};
    }

private:
    std::unique_ptr<std::istream> m_in;
    std::uint64_t m_size = 0;
};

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

// Bytes a loaded buffer may hold beyond its stored lines without being copied smaller.
constexpr std::size_t kKeptSlack = std::size_t{64} << 10;

// From this size on a file may fill much of the tables (a full one holds about 16 MB).
constexpr std::size_t kReserveFromBytes = std::size_t{4} << 20;
} // namespace

// Fills the tables from the buffer's lines in one pass; the only code that writes them.
class Database::Loader
{
public:
    explicit Loader(Database& db) : m_db(db) {}

    SelectionLists Load(ByteBuffer fileBytes)
    {
        ResetTables(fileBytes.size());
        // Table rows hold 32-bit offsets; a file read is never longer than this anyway.
        fileBytes.SetSize(std::min(fileBytes.size(), kMaxFileBytes));
        m_db.bytes = std::move(fileBytes);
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
        ReleaseUnstored();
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
        m_db.m_models.push_back(Row(line));
        m_storedBytes += line.size();
    }

    // Where a line of the buffer begins in it.
    LineOffset Row(std::string_view line) const
    {
        return static_cast<LineOffset>(line.data() - m_db.bytes.data());
    }

    void Store(std::string_view line, std::vector<LineOffset>& table, std::int32_t capacity)
    {
        if (table.size() >= static_cast<std::size_t>(capacity)) {
            return;
        }
        table.push_back(Row(line));
        m_storedBytes += line.size();
    }

    // Once the lines are stored, the buffer keeps only them when much of it is something else
    // (lines beyond the tables' capacities, lines of no kind, a file of mostly zeros): their
    // bytes, each with the CR that ends it, are copied into a buffer of their own size, the rows
    // moved there, the rest freed. A file that is mostly stored lines keeps its buffer and is not
    // copied.
    void ReleaseUnstored()
    {
        const std::size_t stored = m_storedBytes;
        if (m_db.bytes.capacity() - stored > stored / 8 + kKeptSlack) {
            const std::size_t lines =
                m_db.m_models.size() + m_db.m_supplies.size() + m_db.m_accessories.size();
            ByteBuffer compact = ByteBuffer::Allocate(stored + lines);
            if (compact.capacity() == stored + lines) {
                MoveStoredInto(compact);
            }
        }
        for (auto* table : {&m_db.m_models, &m_db.m_supplies, &m_db.m_accessories}) {
            if (table->capacity() - table->size() > table->size() / 8 + kKeptSlack / 16) {
                table->shrink_to_fit();
            }
        }
    }

    void MoveStoredInto(ByteBuffer& compact)
    {
        const std::vector<LineOffset> oldRows = m_db.m_models;
        const char* const oldBase = m_db.bytes.data();
        const char* const oldEnd = oldBase + m_db.bytes.size();
        const char* const newBase = compact.data();
        LineOffset out = 0;
        for (auto* table : {&m_db.m_models, &m_db.m_supplies, &m_db.m_accessories}) {
            for (LineOffset& row : *table) {
                const std::string_view line = LineAt(oldBase, oldEnd, row);
                if (!line.empty()) {
                    std::memcpy(compact.data() + out, line.data(), line.size());
                }
                row = out;
                out += static_cast<LineOffset>(line.size());
                compact.data()[out++] = '\r';
            }
        }
        compact.SetSize(out);
        const auto oldLine = [&](std::size_t record) {
            return LineAt(oldBase, oldEnd, oldRows[record]);
        };
        // Every list view lies in a stored model line: entries name theirs, groups follow the
        // model lines in file order.
        const auto rebase = [&](std::string_view view, std::size_t record) {
            if (view.empty()) {
                return std::string_view();
            }
            const std::size_t offset =
                static_cast<std::size_t>(view.data() - oldLine(record).data());
            return std::string_view(newBase + m_db.m_models[record] + offset, view.size());
        };
        for (auto* entries : {&m_lists.productEntries, &m_lists.devNameEntries}) {
            for (RecordRef& ref : *entries) {
                ref.label = rebase(ref.label, static_cast<std::size_t>(ref.record));
            }
        }
        std::size_t record = 0;
        for (std::string_view& group : m_lists.groups) {
            if (group.empty()) {
                group = std::string_view();
                continue;
            }
            while (record + 1 < oldRows.size() &&
                   (group.data() < oldLine(record).data() ||
                    group.data() > oldLine(record).data() + oldLine(record).size())) {
                ++record;
            }
            group = rebase(group, record);
        }
        m_db.bytes = std::move(compact);
    }

    Database& m_db;
    SelectionLists m_lists;
    std::string_view m_previousGroup;
    std::size_t m_storedBytes = 0;
};

ByteBuffer FileSource::Buffer(std::size_t capacity) const
{
    return ByteBuffer::Allocate(capacity);
}

std::string OpenedFile::Reason() const
{
    return error ? error.message() : std::string(kNotARegularFile);
}

OpenResult OpenDatabase(Database& db, const fs::path& directory)
{
    db.file.reset();
    db.m_readError.clear();
    db.m_edition = Edition::External;
    db.m_path.clear();
    // Joined with an empty or relative directory, the names would be looked up in the current
    // directory, which may hold some other data file.
    if (directory.empty() || !directory.is_absolute()) {
        return {false, std::string(kNoProgramDirectory)};
    }
    db.m_edition = Edition::Internal;
    db.m_path = directory / kInternalFileName;
    OpenedFile attempt = OpenFileSource(db.m_path);
    if (!attempt.file) {
        db.m_edition = Edition::External;
        db.m_path = directory / kExternalFileName;
        attempt = OpenFileSource(db.m_path);
    }
    if (!attempt.file) {
        return {false, attempt.Reason()};
    }
    db.file = std::move(attempt.file);
    return {true, {}};
}

fs::path LinkedFile(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error)) {
        return path;
    }
    fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

std::string OpenFailureMessage(std::string_view reason, const fs::path& directory)
{
    const std::u8string dir8 = directory.u8string();
    std::string dir(dir8.begin(), dir8.end());
    std::string message(reason);
    message += ".\r\nMake sure DAT file is located in ";
    if (dir.empty()) {
        // No directory is known: naming none beats naming the root.
        message += "the program's directory";
        return message;
    }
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
    ByteBuffer bytes;
    const ReadEnd ended = ReadAll(*db.file, bytes);
    db.file.reset();
    // Without memory for its bytes nothing of the file is read: an empty database would pass
    // for an empty file.
    if (ended == ReadEnd::NoMemory) {
        db.m_readError = std::make_error_code(std::errc::not_enough_memory);
        return {};
    }
    if (ended == ReadEnd::Failed) {
        // A read failure ends the pass where it happened: the lines read whole before it are
        // kept, the line it cut is dropped rather than stored half.
        const char* const begin = bytes.data();
        const char* end = begin + bytes.size();
        while (end != begin && end[-1] != '\r') {
            --end;
        }
        bytes.SetSize(static_cast<std::size_t>(end - begin));
    }
    return Database::Loader(db).Load(std::move(bytes));
}

SelectionLists ReadDatabaseBytes(Database& db, std::vector<char> bytes)
{
    ByteBuffer buffer = ByteBuffer::Allocate(bytes.size());
    if (buffer.capacity() == bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), buffer.data());
        buffer.SetSize(bytes.size());
    }
    return Database::Loader(db).Load(std::move(buffer));
}

void OpenStream(Database& db, std::unique_ptr<std::istream> file)
{
    OpenSource(db, std::make_unique<StreamSource>(std::move(file)));
}

void OpenSource(Database& db, std::unique_ptr<FileSource> file)
{
    db.file = std::move(file);
    db.m_readError.clear();
}

std::string ReadFailureMessage(const std::error_code& error, const fs::path& file)
{
    const std::u8string path8 = file.u8string();
    std::string message = error.message();
    message += ".\r\nThe data file could not be read: ";
    message.append(path8.begin(), path8.end());
    return message;
}
} // namespace mdlJorv
