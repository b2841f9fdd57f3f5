#pragma once
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tessaline {
/// The characters of Windows-1252 bytes, decoded with a real codec.
QString FromBytes(std::string_view bytes);

/// `text` encoded in Windows-1252; nothing when it holds a character the code page lacks.
std::optional<std::string> ToBytes(const QString& text);
} // namespace tessaline
