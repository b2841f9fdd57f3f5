#pragma once
// Data files that come from memory instead of a path: one that reads as a file would, and one
// that fails where it is told to.
#include "data/database.h"
#include "data/file_source.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {
/// A data file held in memory; it reports its own size and gives its bytes in order, at most
/// `piece` of them a read (a file may give fewer bytes than asked for).
class MemorySource : public mdlJorv::FileSource
{
public:
    explicit MemorySource(std::string bytes,
                          std::size_t piece = std::numeric_limits<std::size_t>::max())
        : m_bytes(std::move(bytes)), m_piece(piece)
    {
    }

    std::uint64_t Size() const override { return m_bytes.size(); }

    mdlJorv::ReadResult Read(char* into, std::size_t count) override
    {
        const std::size_t n = std::min({count, m_piece, m_bytes.size() - m_at});
        std::copy_n(m_bytes.data() + m_at, n, into);
        m_at += n;
        return {n, false};
    }

protected:
    /// Bytes given so far.
    std::size_t given() const { return m_at; }

private:
    std::string m_bytes;
    std::size_t m_piece;
    std::size_t m_at = 0;
};

/// Where a FailingSource fails; what is left out does not fail.
struct FailOn
{
    /// Every read fails once this many bytes have been given.
    std::size_t readAfter = std::numeric_limits<std::size_t>::max();
    /// No memory can be had for the file's bytes.
    bool buffer = false;
};

/// A data file in memory that fails on demand, as a device or a short memory does.
class FailingSource final : public MemorySource
{
public:
    FailingSource(std::string bytes, FailOn failOn)
        : MemorySource(std::move(bytes)), m_failOn(failOn)
    {
    }

    mdlJorv::ReadResult Read(char* into, std::size_t count) override
    {
        if (given() >= m_failOn.readAfter) {
            return {0, true};
        }
        return MemorySource::Read(into, std::min(count, m_failOn.readAfter - given()));
    }

    mdlJorv::ByteBuffer Buffer(std::size_t capacity) const override
    {
        return m_failOn.buffer ? mdlJorv::ByteBuffer() : MemorySource::Buffer(capacity);
    }

private:
    FailOn m_failOn;
};

/// A file that never ends: `chunk` again and again, under a size too large to read whole.
class EndlessSource final : public mdlJorv::FileSource
{
public:
    explicit EndlessSource(std::string chunk) : m_chunk(std::move(chunk)) {}

    std::uint64_t Size() const override { return std::uint64_t{mdlJorv::kMaxFileBytes} + 1; }

    mdlJorv::ReadResult Read(char* into, std::size_t count) override
    {
        for (std::size_t done = 0; done < count;) {
            const std::size_t n = std::min(count - done, m_chunk.size() - m_at);
            std::copy_n(m_chunk.data() + m_at, n, into + done);
            done += n;
            m_at = (m_at + n) % m_chunk.size();
        }
        return {count, false};
    }

private:
    std::string m_chunk;
    std::size_t m_at = 0;
};

/// Opens `bytes` in `db` as its data file and reads it, as a start-up reads the file it found.
inline mdlJorv::SelectionLists ReadBytes(mdlJorv::Database& db, std::string bytes)
{
    mdlJorv::OpenSource(db, std::make_unique<MemorySource>(std::move(bytes)));
    return mdlJorv::ReadDatabase(db);
}

/// Like ReadBytes, from bytes of another container.
inline mdlJorv::SelectionLists ReadBytes(mdlJorv::Database& db, const std::vector<char>& bytes)
{
    return ReadBytes(db, std::string(bytes.begin(), bytes.end()));
}
} // namespace testsupport
