#pragma once
// The data layer's only contact with the operating system: opening the data file, reading it,
// the memory its bytes are read into, and the program's own directory. One implementation per
// platform (file_source_posix.cpp, file_source_win.cpp); everything else stays standard C++.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace mdlJorv {
class ByteBuffer;

/// The most of a data file that is read: far more than the tables can use at any sensible line
/// length, and a bound on what an endless or enormous file can take.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

/// Why a path that exists but is neither a file nor a directory is not opened.
inline constexpr std::string_view kNotARegularFile = "Not a regular file";

/// What one read gave: the bytes that arrived (none at the end of the file), or a failure.
struct ReadResult
{
    std::size_t count = 0;
    bool failed = false;
};

/// A file open for reading from its start, in order.
class FileSource
{
public:
    FileSource() = default;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    virtual ~FileSource() = default;

    /// The size the opened file reported when it was opened (not the size its path has now).
    virtual std::uint64_t Size() const = 0;
    /// Reads at most `count` bytes into `into`, going on where the last read ended.
    virtual ReadResult Read(char* into, std::size_t count) = 0;
    /// Memory of `capacity` bytes for the file's bytes, or an empty buffer when it cannot be
    /// had; ByteBuffer::Allocate unless a source has its own.
    virtual ByteBuffer Buffer(std::size_t capacity) const;
};

/// An opened file, or why it could not be opened: the system's cause, or none for a file that
/// is not a regular one.
struct OpenedFile
{
    std::unique_ptr<FileSource> file;
    std::error_code error;

    /// The reason in words. Made only when asked: the system's text is looked up in the user's
    /// language, under the C library's locale lock, and the first of the two names is missing
    /// on every external start.
    std::string Reason() const;
};

/// Opens `path` read-only without waiting on it (a pipe or device does not hold the caller) and
/// keeps it open only when the opened file is a regular one.
OpenedFile OpenFileSource(const std::filesystem::path& path);

namespace detail {
/// Frees a ByteBuffer's block the way it was obtained.
struct ByteBufferRelease
{
    std::size_t capacity = 0;
    void operator()(char* block) const;
};
} // namespace detail

/// Memory for a file's bytes. It is not filled before it is read into, and a large block comes
/// in huge pages where the system has them, so reading into it faults few pages.
class ByteBuffer
{
public:
    ByteBuffer() = default;
    /// A buffer of `capacity` bytes, or an empty one when the memory cannot be had.
    static ByteBuffer Allocate(std::size_t capacity);

    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    /// The bytes in use, from the start.
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    /// Sets the bytes in use; at most the capacity.
    void SetSize(std::size_t size) { m_size = size < m_capacity ? size : m_capacity; }

private:
    using Release = detail::ByteBufferRelease;
    std::unique_ptr<char[], Release> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

/// How a read of the whole file ended.
enum class ReadEnd { Complete, Failed, NoMemory };

/// Reads what `in` holds into `bytes`, at most the size it reported when it was opened and at
/// most kMaxFileBytes; Failed when a read failed or the file was longer than the bound (`bytes`
/// then holds what came before), NoMemory when no buffer of its size could be had.
ReadEnd ReadAll(FileSource& in, ByteBuffer& bytes);

/// The directory that holds the running program, from the program file's own path (symbolic
/// links resolved), byte for byte; empty when the system cannot tell it.
std::filesystem::path ProgramDirectory();
} // namespace mdlJorv
