#pragma once
// The one road between the data's Windows-1252 bytes and the windows' text, both ways.
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdlJorv {
struct RecordRef;
} // namespace mdlJorv

namespace tessaline {
/// Where a codec's conversions come from.
enum class CodePageSource {
    Platform, ///< Qt's own windows-1252 converters, where the platform's Qt has them
    BuiltIn,  ///< the code page's own mapping of 0x80 to 0x9F, and Latin-1 for every other byte
};

/// One Windows-1252 decoder and one encoder. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same numbers, both
/// ways, so that every byte of the data reads back.
class Codec
{
public:
    /// The converters of `source`; with Platform they may be missing (see Works).
    explicit Codec(CodePageSource source);
    // Qt's ICU converters count invalid characters through a pointer to their own state, which
    // a moved converter leaves behind.
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    /// Where the conversions come from.
    CodePageSource source() const { return m_source; }

    /// True when every byte decodes as the code page says and the text encodes back to it.
    bool Works();

    /// The characters of `bytes`.
    QString Decode(std::string_view bytes);

    /// `text` in the code page; nothing when it holds a character the code page lacks.
    std::optional<std::string> Encode(QStringView text);

    /// `text` in the code page, each character the code page lacks turned into a byte no record
    /// line holds: a search for it then matches nothing, as no name can hold the character.
    std::string EncodeSearch(QStringView text);

private:
    // Qt 6.4 resets an ICU converter without its count of invalid characters, so hasError()
    // stays true after the first failure: the count's growth tells each call's own failures.
    class Encoder : public QStringEncoder
    {
    public:
        using QStringEncoder::QStringEncoder;
        std::optional<QByteArray> EncodeAll(QStringView text);
    };

    CodePageSource m_source;
    QStringDecoder m_decoder;
    Encoder m_encoder;
};

/// The codec the program uses, chosen on its first use: the platform's where it works, else
/// the built-in one.
Codec& ProgramCodec();

/// The characters of Windows-1252 bytes.
QString FromBytes(std::string_view bytes);

/// The texts of record entries, in their order; one byte buffer serves them all.
QStringList RecordEntryTexts(const std::vector<mdlJorv::RecordRef>& entries);

/// `text` encoded in Windows-1252; nothing when it holds a character the code page lacks.
std::optional<std::string> ToBytes(const QString& text);

/// Typed search text in Windows-1252; a character the code page lacks matches nothing.
std::string SearchBytes(const QString& text);
} // namespace tessaline
