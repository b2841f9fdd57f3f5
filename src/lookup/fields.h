#pragma once
#include "data/record.h"
#include "data/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mdlJorv {
/// Upper-cases bytes with the table ToUpper1252 stands for, taken from it once, so that long
/// scans index an array instead of calling a function per byte.
class UpperCaser
{
public:
    UpperCaser() : m_table(Table()) {}

    char operator()(char c) const { return m_table[static_cast<unsigned char>(c)]; }

    /// True when `text` upper-cased equals `upper`, which is upper case already.
    bool Equals(std::string_view text, std::string_view upper) const
    {
        return text.size() == upper.size() && StartsWith(text, upper);
    }

    /// True when the first upper.size() characters of `text` upper-cased equal `upper`.
    bool StartsWith(std::string_view text, std::string_view upper) const
    {
        if (text.size() < upper.size()) {
            return false;
        }
        for (std::size_t i = 0; i < upper.size(); ++i) {
            if ((*this)(text[i]) != upper[i]) {
                return false;
            }
        }
        return true;
    }

private:
    static const std::array<char, 256>& Table()
    {
        static const std::array<char, 256> table = [] {
            std::array<char, 256> t{};
            for (std::size_t i = 0; i < t.size(); ++i) {
                t[i] = ToUpper1252(static_cast<char>(static_cast<unsigned char>(i)));
            }
            return t;
        }();
        return table;
    }

    const std::array<char, 256>& m_table;
};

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
