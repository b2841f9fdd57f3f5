#pragma once
// The cross-reference in memory and the functions that open and load it.
#include "data/entries.h"
#include "data/file_source.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <istream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace mdlJorv {
/// Which data file was opened.
enum class Edition { Internal, External };

/// File names of the two editions' data files.
inline constexpr std::string_view kInternalFileName = "jorvdb_I.dat";
inline constexpr std::string_view kExternalFileName = "jorvdb_E.dat";

/// The most of a data file that is read: far more than the tables can use at any sensible line
/// length, and a bound on what an endless or enormous file can take.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

/// Why a path that exists but is neither a file nor a directory is not opened.
inline constexpr std::string_view kNotARegularFile = "Not a regular file";

/// Why nothing is opened when the program's directory is unknown or not an absolute path: a
/// relative one would name a file in whatever the current directory is.
inline constexpr std::string_view kNoProgramDirectory =
    "The program's own directory could not be found";

/// Table capacities; lines beyond them are neither stored nor counted.
inline constexpr std::int32_t kModelCapacity = 10'000;
inline constexpr std::int32_t kSuppliesCapacity = 100'000;
inline constexpr std::int32_t kAccessoriesCapacity = 100'000;

/// The main window's three selection lists, in file order; they point into the database.
/// Every entry's label fits a record entry and names a stored record.
struct SelectionLists
{
    std::vector<std::string_view> groups;
    std::vector<RecordRef> productEntries;
    std::vector<RecordRef> devNameEntries;
};

/// Where a stored line begins in the database's buffer: 4 bytes a line instead of a 16-byte
/// view. The buffer is at most kMaxFileBytes, so an offset fits 32 bits.
using LineOffset = std::uint32_t;

/// A stored line ends where it ended in the file: at its CR or at the end of the buffer. A line
/// holds no CR, so the end is found again whenever the line is read.
inline std::string_view LineAt(const char* base, const char* end, LineOffset offset)
{
    const char* start = base + offset;
    const auto* cr =
        static_cast<const char*>(std::memchr(start, '\r', static_cast<std::size_t>(end - start)));
    return {start, static_cast<std::size_t>((cr != nullptr ? cr : end) - start)};
}

/// A table's lines as views into the buffer, read like a span of std::string_view.
class LineTable
{
public:
    class iterator
    {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        // Lines are made when read, so to older algorithms this is an input iterator.
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;

        iterator() = default;
        iterator(const char* base, const char* end, const LineOffset* at)
            : m_base(base), m_end(end), m_at(at)
        {
        }

        std::string_view operator*() const { return LineAt(m_base, m_end, *m_at); }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            ++m_at;
            return was;
        }
        iterator& operator--()
        {
            --m_at;
            return *this;
        }
        iterator operator--(int)
        {
            iterator was = *this;
            --m_at;
            return was;
        }
        iterator& operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        iterator& operator-=(difference_type n)
        {
            m_at -= n;
            return *this;
        }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b)
        {
            return a.m_at - b.m_at;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.m_at <=> b.m_at; }

    private:
        const char* m_base = nullptr;
        const char* m_end = nullptr;
        const LineOffset* m_at = nullptr;
    };

    LineTable() = default;
    LineTable(std::span<const char> buffer, std::span<const LineOffset> rows)
        : m_base(buffer.data()), m_end(buffer.data() + buffer.size()), m_rows(rows)
    {
    }

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    std::string_view operator[](std::size_t i) const { return LineAt(m_base, m_end, m_rows[i]); }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    iterator begin() const { return {m_base, m_end, m_rows.data()}; }
    iterator end() const { return {m_base, m_end, m_rows.data() + m_rows.size()}; }

private:
    const char* m_base = nullptr;
    const char* m_end = nullptr;
    std::span<const LineOffset> m_rows;
};

/// How an OpenDatabase call ended: ok, or the system's description of why the last try failed.
struct OpenResult
{
    bool ok = false;
    std::string reason;
};

/// The whole cross-reference, read once at start-up and unchanged afterwards. Only the loading
/// functions change it; everyone else reads it. Record lines lie in one buffer that the database
/// owns, so it is not copyable.
class Database
{
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&&) = default;
    Database& operator=(Database&&) = default;
    ~Database() = default;

    /// The data file last tried; after a good open, the one in use.
    const std::filesystem::path& path() const { return m_path; }
    /// The edition of the file last tried.
    Edition edition() const { return m_edition; }
    /// The version from the last header line; empty when there is none.
    const std::string& version() const { return m_version; }

    /// The stored model record lines, in file order.
    LineTable models() const { return {buffer(), m_models}; }
    /// The stored supplies record lines, in file order.
    LineTable supplies() const { return {buffer(), m_supplies}; }
    /// The stored accessories record lines, in file order.
    LineTable accessories() const { return {buffer(), m_accessories}; }

    /// Number of model records stored.
    std::int32_t modelCount() const { return CountOf(m_models); }
    /// Number of supplies records stored.
    std::int32_t suppliesCount() const { return CountOf(m_supplies); }
    /// Number of accessories records stored.
    std::int32_t accessoriesCount() const { return CountOf(m_accessories); }

    /// True between a good OpenDatabase and ReadDatabase.
    bool isOpen() const { return file != nullptr; }
    /// Why ReadDatabase read nothing of the opened file (no memory for its bytes); empty when
    /// it read the file.
    const std::error_code& readError() const { return m_readError; }
    /// The bytes the record lines are views into.
    std::span<const char> buffer() const { return {bytes.data(), bytes.size()}; }

private:
    friend OpenResult OpenDatabase(Database& db, const std::filesystem::path& directory);
    friend SelectionLists ReadDatabase(Database& db);
    friend SelectionLists ReadDatabaseBytes(Database& db, std::vector<char> bytes);
    friend void OpenStream(Database& db, std::unique_ptr<std::istream> file);

    /// Makes `file` the open data file, as a good OpenDatabase does with a file it finds.
    void OpenSource(Database& db, std::unique_ptr<FileSource> file);

    /// The message shown when the opened file could not be read: the reason, ".", CR LF and the
    /// file's path. Text is UTF-8.
    std::string ReadFailureMessage(const std::error_code& error, const std::filesystem::path& file);
    friend void OpenSource(Database& db, std::unique_ptr<FileSource> file);
    class Loader;

    // The tables never grow past their capacities, which fit the count type.
    static std::int32_t CountOf(const std::vector<LineOffset>& table)
    {
        return static_cast<std::int32_t>(table.size());
    }

    std::filesystem::path m_path;
    Edition m_edition = Edition::External;
    std::string m_version;
    std::vector<LineOffset> m_models;
    std::vector<LineOffset> m_supplies;
    std::vector<LineOffset> m_accessories;

    // The file between a good OpenDatabase and ReadDatabase, then the bytes the lines live in.
    std::unique_ptr<FileSource> file;
    ByteBuffer bytes;
    std::error_code m_readError;
};

/// Opens the internal edition's file in `directory`, else the external one; sets `path` and
/// `edition`. On failure the reason describes the second failure.
OpenResult OpenDatabase(Database& db, const std::filesystem::path& directory);

/// The file `path` names, its links followed: where the bytes lie, and what an administrator
/// replaces when the file beside the program is a link into the configuration directory. `path`
/// itself when it is no link, or the link cannot be followed.
std::filesystem::path LinkedFile(const std::filesystem::path& path);

/// The message shown when neither data file could be opened: the reason, ".", CR LF and where
/// the file belongs. Text is UTF-8 here; the path is the directory with a separator after it.
std::string OpenFailureMessage(std::string_view reason, const std::filesystem::path& directory);

/// Reads the opened file in one pass into the tables, counts and version, closes it and
/// returns the selection lists. Does nothing and returns empty lists when no file is open.
SelectionLists ReadDatabase(Database& db);

/// Like ReadDatabase, over bytes already in memory (the database takes them over).
SelectionLists ReadDatabaseBytes(Database& db, std::vector<char> bytes);

/// Makes `file` the open data file, as a good OpenDatabase does with a file it finds: for data
/// that comes from a stream of another kind.
void OpenStream(Database& db, std::unique_ptr<std::istream> file);

/// Makes `file` the open data file, as a good OpenDatabase does with a file it finds.
void OpenSource(Database& db, std::unique_ptr<FileSource> file);

/// The message shown when the opened file could not be read: the reason, ".", CR LF and the
/// file's path. Text is UTF-8.
std::string ReadFailureMessage(const std::error_code& error, const std::filesystem::path& file);
} // namespace mdlJorv
