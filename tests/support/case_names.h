#pragma once
// Names for the cases of value-parameterised tests: GoogleTest would list each case by its
// index, and CTest by the raw bytes of its parameter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {
/// `text` as a case name: ASCII letters and digits kept, a byte above 0x7F written as x and its
/// two hex digits, every run of anything else as one '_'; "Blank" when nothing is kept.
inline std::string CaseName(std::string_view text)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= 'a' && byte <= 'z') || byte >= 0x80;
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        if (byte >= 0x80) {
            name += 'x';
            name += kHex[static_cast<std::size_t>(byte >> 4)];
            name += kHex[static_cast<std::size_t>(byte & 0xF)];
        } else {
            name += c;
        }
    }
    return name.empty() ? "Blank" : name;
}

/// `n` as a case name's part: its digits, after "Minus" when it is negative.
inline std::string SignedName(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    return n < 0 ? "Minus" + digits.substr(1) : digits;
}

/// Names each case by its parameter's `name` member.
struct ByName
{
    template <typename Info> std::string operator()(const Info& info) const
    {
        return std::string(info.param.name);
    }
};

/// Names each case by its index and `CaseName` of its parameter's `text` member: cases may share a
/// text, under different settings.
struct ByIndexAndText
{
    template <typename Info> std::string operator()(const Info& info) const
    {
        return "Case" + std::to_string(info.index) + "_" + CaseName(info.param.text);
    }
};
} // namespace testsupport
