// Windows-1252 conversions: Qt's converters where the platform has them, else the code page's
// own table.
#include "ui/codec.h"

#include "data/entries.h"
#include "data/record.h"

#include <algorithm>
#include <array>

namespace tessaline {
namespace {
constexpr const char* kCodePage = "windows-1252";

// The characters of bytes 0x80 to 0x9F; every other byte is the Latin-1 character of its
// number. The five undefined bytes keep the control characters of their own numbers.
constexpr std::array<char16_t, 32> kHighCharacters{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

qsizetype SizeOf(std::string_view bytes)
{
    return static_cast<qsizetype>(bytes.size());
}

char16_t CharacterOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighCharacters[byte - 0x80u] : char16_t{byte};
}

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

// Calls `each` with every character of `text` as a view: a high surrogate with the unit after it.
template <typename Each> void ForEachCharacter(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        each(text.mid(i, width));
        i += width;
    }
}

// The built-in road: one byte for a character of the code page, nothing for any other (a
// surrogate pair included, which `one` holds whole).
std::optional<char> BuiltInByte(QStringView one)
{
    return one.size() == 1 ? ByteOf(one[0].unicode()) : std::nullopt;
}

QStringDecoder PlatformDecoder(CodePageSource source)
{
    return source == CodePageSource::Platform
               ? QStringDecoder(kCodePage, QStringConverter::Flag::Stateless)
               : QStringDecoder();
}
} // namespace

std::optional<QByteArray> Codec::Encoder::EncodeAll(QStringView text)
{
    resetState();
    const qsizetype before = state.invalidChars;
    QByteArray bytes = encode(text);
    if (state.invalidChars != before) {
        return std::nullopt;
    }
    return bytes;
}

Codec::Codec(CodePageSource source)
    : m_source(source), m_decoder(PlatformDecoder(source)),
      m_encoder(source == CodePageSource::Platform
                    ? Encoder(kCodePage, QStringConverter::Flag::Stateless)
                    : Encoder())
{
}

bool Codec::Works()
{
    if (m_source == CodePageSource::BuiltIn) {
        return true;
    }
    if (!m_decoder.isValid() || !m_encoder.isValid()) {
        return false;
    }
    std::string every(256, '\0');
    QString want(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b) {
        every[static_cast<std::size_t>(b)] = static_cast<char>(b);
        want[b] = QChar(CharacterOf(static_cast<unsigned char>(b)));
    }
    return Decode(every) == want && Encode(want) == every;
}

QString Codec::Decode(std::string_view bytes)
{
    // Below 0x80 the code page and Latin-1 agree, and Latin-1 costs a plain widening copy.
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), SizeOf(bytes));
    }
    if (m_source == CodePageSource::Platform) {
        m_decoder.resetState();
        return m_decoder.decode(QByteArrayView(bytes.data(), SizeOf(bytes)));
    }
    QString text(SizeOf(bytes), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(CharacterOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

std::optional<std::string> Codec::Encode(QStringView text)
{
    if (m_source == CodePageSource::Platform) {
        const std::optional<QByteArray> bytes = m_encoder.EncodeAll(text);
        if (!bytes) {
            return std::nullopt;
        }
        return std::string(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const std::optional<char> byte = ByteOf(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes += *byte;
    }
    return bytes;
}

std::string Codec::EncodeSearch(QStringView text)
{
    if (std::optional<std::string> bytes = Encode(text)) {
        return *std::move(bytes);
    }
    // CR, not '?': a '?' would find names with a real question mark there.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    ForEachCharacter(text, [this, &bytes](QStringView one) {
        std::optional<char> byte;
        if (m_source == CodePageSource::BuiltIn) {
            byte = BuiltInByte(one);
        } else if (const std::optional<QByteArray> encoded = m_encoder.EncodeAll(one);
                   encoded && encoded->size() == 1) {
            byte = encoded->front();
        }
        bytes += byte.value_or(mdlJorv::kNeverInALine);
    });
    return bytes;
}

Codec& ProgramCodec()
{
    static Codec codec(Codec(CodePageSource::Platform).Works() ? CodePageSource::Platform
                                                               : CodePageSource::BuiltIn);
    return codec;
}

QString FromBytes(std::string_view bytes)
{
    return ProgramCodec().Decode(bytes);
}

QStringList RecordEntryTexts(const std::vector<mdlJorv::RecordRef>& entries)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    std::string text;
    for (const mdlJorv::RecordRef& entry : entries) {
        if (mdlJorv::WriteRecordEntry(text, entry.label, entry.record)) {
            texts.push_back(FromBytes(text));
        }
    }
    return texts;
}

std::optional<std::string> ToBytes(const QString& text)
{
    return ProgramCodec().Encode(text);
}

std::string SearchBytes(const QString& text)
{
    return ProgramCodec().EncodeSearch(text);
}
} // namespace tessaline
