#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdlJorv {
struct RecordRef;
} // namespace mdlJorv

namespace tessaline {
/// The characters of Windows-1252 bytes, decoded with a real codec.
QString FromBytes(std::string_view bytes);

/// The texts of record entries, in their order; one byte buffer serves them all.
QStringList RecordEntryTexts(const std::vector<mdlJorv::RecordRef>& entries);

/// `text` encoded in Windows-1252; nothing when it holds a character the code page lacks.
std::optional<std::string> ToBytes(const QString& text);
} // namespace tessaline
