#include "data/record.h"

namespace mdlJorv {
std::string_view GetField(std::string_view line, int n)
{
    // A field exists only where a delimiter closes it; once a search fails, every later one does.
    std::size_t start = 0;
    for (int i = 1; i <= n; ++i) {
        const std::size_t p = line.find(kFieldDelimiter, start);
        if (p == std::string_view::npos) {
            return {};
        }
        if (i == n) {
            return line.substr(start, p - start);
        }
        start = p + 1;
    }
    return {};
}

RecordKind KindOf(std::string_view line)
{
    if (line.empty()) {
        return RecordKind::Ignored;
    }
    switch (line.front()) {
    case '0':
        return RecordKind::Header;
    case '1':
        return RecordKind::Model;
    case '2':
        return RecordKind::Supplies;
    case '3':
        return RecordKind::Accessories;
    default:
        return RecordKind::Ignored;
    }
}

std::string_view HeaderVersion(std::string_view headerLine)
{
    if (headerLine.size() <= kVersionIndex) {
        return {};
    }
    return headerLine.substr(kVersionIndex);
}
} // namespace mdlJorv
