// Opening the data file, reading it into the tables, and the messages of both failures.
#include "data/database.h"

#include "data/loader.h"

#include <system_error>

namespace mdlJorv {
namespace fs = std::filesystem;

OpenResult OpenDatabase(Database& db, const fs::path& directory)
{
    db.m_file.reset();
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
    db.m_file = std::move(attempt.file);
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
    if (!db.m_file) {
        return {};
    }
    ByteBuffer bytes;
    const ReadEnd ended = ReadAll(*db.m_file, bytes);
    db.m_file.reset();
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
    return LoadTables(db, std::move(bytes));
}

void OpenSource(Database& db, std::unique_ptr<FileSource> file)
{
    db.m_file = std::move(file);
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
