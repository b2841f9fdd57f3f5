#pragma once
// A table's stored lines, read as views into the database's buffer.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

namespace mdlJorv {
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
} // namespace mdlJorv
