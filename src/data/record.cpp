// Reading record lines.
#include "data/record.h"

namespace mdlJorv {
// Classifies record lines and cuts text out of them; the returned views point into the caller's
// line and must not outlive its bytes.
std::string_view GetField(std::string_view line, int n)
{
    return FieldCursor(line).Field(n);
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
    // substr throws when its start lies past the end, so a header that is too short returns early
    // with an empty version.
    if (headerLine.size() <= kVersionIndex) {
        return {};
    }
    return headerLine.substr(kVersionIndex);
}
} // namespace mdlJorv
