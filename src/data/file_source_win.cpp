#include "data/database.h"
#include "data/file_source.h"

#include <new>
#include <string>
#include <system_error>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace mdlJorv {
namespace {
std::error_code LastError()
{
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

class HandleSource final : public FileSource
{
public:
    HandleSource(HANDLE file, std::uint64_t size) : m_file(file), m_size(size) {}
    ~HandleSource() override { ::CloseHandle(m_file); }

    std::uint64_t Size() const override { return m_size; }

    ReadResult Read(char* into, std::size_t count) override
    {
        const DWORD want =
            count > DWORD{0x40000000} ? DWORD{0x40000000} : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!::ReadFile(m_file, into, want, &got, nullptr)) {
            return {0, true};
        }
        return {static_cast<std::size_t>(got), false};
    }

private:
    HANDLE m_file;
    std::uint64_t m_size;
};
} // namespace

OpenedFile OpenFileSource(const std::filesystem::path& path)
{
    // Others may read the file while it is open, but not write or delete it.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A directory cannot be opened as a file at all; say what it is rather than "Access
        // denied", as the other platforms do.
        const std::error_code cause = LastError();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return {nullptr, std::make_error_code(std::errc::is_a_directory)};
        }
        return {nullptr, cause};
    }
    // Type and size come from the opened file, not from its path.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info)) {
        ::CloseHandle(file);
        return {nullptr, {}};
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(file);
        return {nullptr, std::make_error_code(std::errc::is_a_directory)};
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return {std::make_unique<HandleSource>(file, size), {}};
}

ByteBuffer ByteBuffer::Allocate(std::size_t capacity)
{
    ByteBuffer buffer;
    if (capacity == 0) {
        return buffer;
    }
    // Not filled: the bytes are read over it at once.
    char* block = new (std::nothrow) char[capacity];
    if (block != nullptr) {
        buffer.m_data = std::unique_ptr<char[], Release>(block, Release{capacity});
        buffer.m_capacity = capacity;
    }
    return buffer;
}

void detail::ByteBufferRelease::operator()(char* block) const
{
    delete[] block;
}

std::filesystem::path ProgramDirectory()
{
    // The module path in UTF-16, as the system holds it; grown until it fits, long paths too.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768) {
            return {};
        }
        name.resize(name.size() * 2);
    }
    const std::filesystem::path program(name);
    if (!program.is_absolute()) {
        return {};
    }
    return program.parent_path();
}
} // namespace mdlJorv
