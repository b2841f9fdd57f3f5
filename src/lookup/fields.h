#pragma once
#include "data/record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mdlJorv {
/// Reads the fields of one record line front to back in a single pass. Field(n) returns exactly
/// what GetField(line, n) returns; asking for a field before the last one read rescans the line.
class FieldCursor
{
public:
    explicit FieldCursor(std::string_view line) : m_line(line) {}

    /// Field n (from 1) of the line, or empty when no delimiter closes it.
    std::string_view Field(int n)
    {
        if (n < 1) {
            return {};
        }
        if (n < m_next) {
            return GetField(m_line, n);
        }
        // once a delimiter is missing, every later field is empty
        while (!m_exhausted) {
            const std::size_t p = m_line.find(kFieldDelimiter, m_start);
            if (p == std::string_view::npos) {
                m_exhausted = true;
                break;
            }
            const std::size_t start = m_start;
            m_start = p + 1;
            if (m_next++ == n) {
                return m_line.substr(start, p - start);
            }
        }
        return {};
    }

private:
    std::string_view m_line;
    std::size_t m_start = 0; // where field m_next starts
    int m_next = 1;
    bool m_exhausted = false;
};

/// The stored lines of a table: its first `count` lines, never more than it holds.
inline std::span<const std::string_view> StoredLines(const std::vector<std::string_view>& table,
                                                     std::int32_t count)
{
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    return {table.data(), std::min(n, table.size())};
}
} // namespace mdlJorv
