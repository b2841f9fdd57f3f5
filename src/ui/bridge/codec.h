#pragma once
// The one road between the data's Windows-1252 bytes and the windows' text, both ways.
#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace tessaline {
/// The characters of Windows-1252 bytes. The five bytes the code page leaves undefined (0x81,
/// 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same numbers, both ways, so
/// that every byte of the data reads back.
QString FromBytes(std::string_view bytes);

/// `text` encoded in Windows-1252; nothing when it holds a character the code page lacks.
std::optional<std::string> ToBytes(QStringView text);

/// Typed search text in Windows-1252, each character the code page lacks turned into a byte no
/// record line holds: a search for it then matches nothing, as no name can hold the character.
std::string SearchBytes(QStringView text);
} // namespace tessaline
