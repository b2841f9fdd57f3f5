#pragma once
#include <string>
#include <string_view>

namespace mdlJorv {
/// `text` without its trailing spaces (spaces only; tabs and other bytes stay).
std::string_view TrimTrailingSpaces(std::string_view text);

/// True when `text` is empty or holds only spaces.
inline bool IsBlank(std::string_view text)
{
    return TrimTrailingSpaces(text).empty();
}

/// The Windows-1252 upper-case form of one byte; bytes without a case pair stay as they are.
char ToUpper1252(char c);

/// `text` converted to upper case byte by byte with the Windows-1252 letter pairs.
std::string ToUpper1252(std::string_view text);

/// True when `a` and `b` are equal once both are converted to upper case (Windows-1252).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
} // namespace mdlJorv
