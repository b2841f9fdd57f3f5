// Trailing spaces and Windows-1252 case folding of byte text.
#include "data/text.h"

namespace mdlJorv {
// Trims and folds byte text, folding through the header's one-byte table, so a folded text keeps
// its length.
std::string_view TrimTrailingSpaces(std::string_view text)
{
    // For "AB" followed by two spaces, last is 1 and two characters stay.
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string ToUpper1252(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        c = ToUpper1252(c);
    }
    return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // One byte folds to one byte, so different sizes rule out equality.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToUpper1252(a[i]) != ToUpper1252(b[i])) {
            return false;
        }
    }
    return true;
}
} // namespace mdlJorv
