#pragma once
#include "data/record.h"
#include "data/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mdlJorv {
/// True when `a` and `b` hold the same bytes; for the few bytes of a brand code a plain loop is
/// cheaper than a library call.
inline bool SameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

/// The stored lines of a table: its first `count` lines, never more than it holds.
inline std::span<const std::string_view> StoredLines(const std::vector<std::string_view>& table,
                                                     std::int32_t count)
{
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    return {table.data(), std::min(n, table.size())};
}
} // namespace mdlJorv
