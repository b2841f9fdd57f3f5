#pragma once
// The cross-reference in memory and the functions that open and load it.
#include "data/entries.h"
#include "data/file_source.h"
#include "data/line_table.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
    bool isOpen() const { return m_file != nullptr; }
    /// Why ReadDatabase read nothing of the opened file (no memory for its bytes); empty when
    /// it read the file.
    const std::error_code& readError() const { return m_readError; }
    /// The bytes the record lines are views into.
    std::span<const char> buffer() const { return {m_bytes.data(), m_bytes.size()}; }

private:
    friend OpenResult OpenDatabase(Database& db, const std::filesystem::path& directory);
    friend SelectionLists ReadDatabase(Database& db);
    friend void OpenSource(Database& db, std::unique_ptr<FileSource> file);
    friend class Loader;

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
    std::unique_ptr<FileSource> m_file;
    ByteBuffer m_bytes;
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

/// Makes `file` the open data file, as a good OpenDatabase does with a file it finds, so that
/// ReadDatabase reads it: the way in for data that comes from somewhere other than a path.
void OpenSource(Database& db, std::unique_ptr<FileSource> file);

/// The message shown when the opened file could not be read: the reason, ".", CR LF and the
/// file's path. Text is UTF-8.
std::string ReadFailureMessage(const std::error_code& error, const std::filesystem::path& file);
} // namespace mdlJorv
