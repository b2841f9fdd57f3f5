#pragma once
#include "data/record.h"
#include "data/text.h"

#include <cstddef>
#include <string_view>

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
} // namespace mdlJorv
