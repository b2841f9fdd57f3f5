#pragma once
// Byte text: trailing spaces, and Windows-1252 case folding.
#include <array>
#include <cstddef>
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

namespace detail {
constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        table[c] = static_cast<unsigned char>(c - 0x20);
    }
    // Accented small letters sit 0x20 above their capitals; 0xF7 is the division sign.
    for (unsigned c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {
            table[c] = static_cast<unsigned char>(c - 0x20);
        }
    }
    table[0x9A] = 0x8A; // s caron
    table[0x9C] = 0x8C; // oe
    table[0x9E] = 0x8E; // z caron
    table[0xFF] = 0x9F; // y diaeresis
    return table;
}

// In the header, so that long scans index it inline instead of calling a function per byte.
inline constexpr std::array<unsigned char, 256> kUpper1252 = MakeUpperTable();
} // namespace detail

/// The Windows-1252 upper-case form of one byte; bytes without a case pair stay as they are.
inline char ToUpper1252(char c)
{
    return static_cast<char>(detail::kUpper1252[static_cast<unsigned char>(c)]);
}

/// `text` converted to upper case byte by byte with the Windows-1252 letter pairs.
std::string ToUpper1252(std::string_view text);

/// True when the first upper.size() characters of `text`, upper-cased, equal `upper`, which is
/// upper case already (the caller converts it once for a whole scan).
inline bool StartsWithUpper(std::string_view text, std::string_view upper)
{
    if (text.size() < upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (ToUpper1252(text[i]) != upper[i]) {
            return false;
        }
    }
    return true;
}

/// True when `text` upper-cased equals `upper`, which is upper case already.
inline bool EqualsUpper(std::string_view text, std::string_view upper)
{
    return text.size() == upper.size() && StartsWithUpper(text, upper);
}

/// True when `a` and `b` are equal once both are converted to upper case (Windows-1252).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
} // namespace mdlJorv
