#include "ui/codec.h"

#include "data/entries.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tessaline {
namespace {
constexpr const char* kCodePage = "windows-1252";

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

qsizetype SizeOf(std::string_view bytes)
{
    return static_cast<qsizetype>(bytes.size());
}
} // namespace

QString FromBytes(std::string_view bytes)
{
    // Below 0x80 the code page and Latin-1 agree, and Latin-1 costs a plain widening copy.
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), SizeOf(bytes));
    }
    static QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes.data(), SizeOf(bytes));
    }
    decoder.resetState();
    return decoder.decode(QByteArrayView(bytes.data(), SizeOf(bytes)));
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
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) {
        return std::nullopt;
    }
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
} // namespace tessaline
