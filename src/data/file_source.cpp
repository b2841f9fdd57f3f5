// What every platform's file source shares: reading a whole file, its buffer and the reason an
// open failed.
#include "data/file_source.h"

#include <algorithm>

namespace mdlJorv {
namespace {
// Bytes asked of the file at a time: a failing read loses at most this much of the file.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;
} // namespace

ByteBuffer FileSource::Buffer(std::size_t capacity) const
{
    return ByteBuffer::Allocate(capacity);
}

std::string OpenedFile::Reason() const
{
    return error ? error.message() : std::string(kNotARegularFile);
}

// A file that reports no size (as procfs files do) reads as empty: what such a file gives need
// not end, and a data file always has a size.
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
} // namespace mdlJorv
