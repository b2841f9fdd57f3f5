#pragma once
// Where a Tahoma face lies on this system when the platform's font database does not list it.
#include <QStringList>

namespace tessaline {
/// The files, in the order to try them, of a regular Tahoma face to register when no Tahoma is
/// known to Qt: on Windows the system's own (the offscreen platform's font database lists no
/// system font), then a copy beside the program; elsewhere the copy Debian ships with Wine.
QStringList TahomaFiles();
} // namespace tessaline
