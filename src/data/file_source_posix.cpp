#include "data/database.h"
#include "data/file_source.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace mdlJorv {
namespace {
std::error_code Errno(int cause)
{
    return {cause, std::generic_category()};
}

class DescriptorSource final : public FileSource
{
public:
    DescriptorSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    ~DescriptorSource() override { ::close(m_fd); }

    std::uint64_t Size() const override { return m_size; }

    ReadResult Read(char* into, std::size_t count) override
    {
        for (;;) {
            const ssize_t got = ::read(m_fd, into, count);
            if (got >= 0) {
                return {static_cast<std::size_t>(got), false};
            }
            // A file that would block (opened without waiting) ends the read like a failure.
            if (errno != EINTR) {
                return {0, true};
            }
        }
    }

private:
    int m_fd;
    std::uint64_t m_size;
};

// Huge pages are 2 MiB on the systems that have them; below that the heap serves better.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t PageSize()
{
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
}

// Touches every page of a fresh block from the program's own code, so that its faults are
// taken here and not inside read(). The kernel clears a page in either fault; in one taken
// inside a system call it holds the whole process's memory map lock meanwhile, and the windows'
// thread, mapping Qt's libraries as Qt starts, waited for it (2-18 ms in a full start-up). A
// fault taken by the program's own code locks only the mapping it falls in.

void FaultIn(char* block, std::size_t size)
{
    const std::size_t step = PageSize();
    volatile char* const bytes = block;
    for (std::size_t at = 0; at < size; at += step) {
        bytes[at] = 0;
    }
}
} // namespace

OpenedFile OpenFileSource(const std::filesystem::path& path)
{
    // Without O_NONBLOCK a FIFO would hold the start-up until someone writes to it; without
    // O_NOCTTY a terminal could become the program's controlling one.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return {nullptr, Errno(errno)};
    }
    // Type and size come from the opened file, so a file replaced after the open cannot change
    // what is read, and a link to a device is a device.
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        const int cause = errno;
        ::close(fd);
        return {nullptr, Errno(cause)};
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {nullptr, Errno(EISDIR)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {nullptr, {}};
    }
    const auto size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return {std::make_unique<DescriptorSource>(fd, size), {}};
}

ByteBuffer ByteBuffer::Allocate(std::size_t capacity)
{
    ByteBuffer buffer;
    if (capacity == 0) {
        return buffer;
    }
    char* block = nullptr;
    if (capacity < kHugePage) {
        block = new (std::nothrow) char[capacity];
    } else {
        // An anonymous mapping is zeroed by the system, never by the program; aligned to a huge
        // page and marked for huge pages, it faults once per 2 MiB instead of once per 4 KiB.
        // What lies before the aligned start and after the block's last page is given back;
        // the system takes back whole pages only.
        const std::size_t page = PageSize();
        const std::size_t length = (capacity + page - 1) / page * page;
        const std::size_t span = length + kHugePage;
        void* mapped =
            ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(mapped);
            const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
            const std::size_t head = aligned - start;
            if (head != 0) {
                ::munmap(mapped, head);
            }
            ::munmap(reinterpret_cast<void*>(aligned + length), span - head - length);
            block = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
            ::madvise(block, capacity, MADV_HUGEPAGE);
#endif
        }
    }
    if (block != nullptr) {
        FaultIn(block, capacity);
        buffer.m_data = std::unique_ptr<char[], Release>(block, Release{capacity});
        buffer.m_capacity = capacity;
    }
    return buffer;
}

void detail::ByteBufferRelease::operator()(char* block) const
{
    if (capacity < kHugePage) {
        delete[] block;
    } else {
        ::munmap(block, capacity);
    }
}

std::filesystem::path ProgramDirectory()
{
#ifdef __linux__
    // The link names the program file as the kernel knows it, bytes and all: no conversion can
    // lose a name that is not valid in the user's encoding. A path too long for the link to
    // hold gives an error, and so no directory.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.is_absolute()) {
        return {};
    }
    return program.parent_path();
#else
    return {};
#endif
}
} // namespace mdlJorv
