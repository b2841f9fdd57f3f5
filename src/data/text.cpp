#include "data/text.h"

#include <array>

namespace mdlJorv {
namespace {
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

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();
} // namespace

std::string_view TrimTrailingSpaces(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

char ToUpper1252(char c)
{
    return static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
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
