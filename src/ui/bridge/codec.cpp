// Windows-1252 conversions through the code page's own table: it holds no state, so every
// thread shares it, and it is the same on every platform.
#include "ui/bridge/codec.h"

#include "data/record.h"

#include <algorithm>
#include <array>

namespace tessaline {
namespace {
// The characters of bytes 0x80 to 0x9F; every other byte is the Latin-1 character of its
// number. The five undefined bytes keep the control characters of their own numbers.
constexpr std::array<char16_t, 32> kHighCharacters{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of every byte.
constexpr std::array<char16_t, 256> kCharacters = [] {
    std::array<char16_t, 256> characters{};
    for (std::size_t b = 0; b < characters.size(); ++b) {
        characters[b] = b >= 0x80 && b < 0xA0 ? kHighCharacters[b - 0x80] : char16_t(b);
    }
    return characters;
}();

// The byte of one UTF-16 unit, or nothing when the code page lacks it.
std::optional<char> ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    const auto* found = std::find(kHighCharacters.begin(), kHighCharacters.end(), c);
    if (found == kHighCharacters.end()) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (found - kHighCharacters.begin()));
}
} // namespace

QString FromBytes(std::string_view bytes)
{
    // Below 0x80 the table holds each byte's own number, which Qt's Latin-1 copy widens many
    // bytes at a time: most names are plain letters and digits.
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) < 0x80;
    });
    if (plain) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        *out++ = kCharacters[static_cast<unsigned char>(byte)];
    }
    return text;
}

std::optional<std::string> ToBytes(QStringView text)
{
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    char* out = bytes.data();
    for (const QChar c : text) {
        const std::optional<char> byte = ByteOf(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        *out++ = *byte;
    }
    return bytes;
}

std::string SearchBytes(QStringView text)
{
    // CR, not '?': a '?' would find names with a real question mark there. A character outside
    // the BMP (a surrogate pair) is one character, so one byte.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            ++i;
            bytes += mdlJorv::kNeverInALine;
            continue;
        }
        bytes += ByteOf(c.unicode()).value_or(mdlJorv::kNeverInALine);
    }
    return bytes;
}
} // namespace tessaline
