#pragma once
// Where a Tahoma face lies on this system when the platform's font database does not list it.
#include <QList>
#include <QStringList>

namespace tessaline {
/// The places, in the order to try them, of a Tahoma face to register when no Tahoma is known
/// to Qt, each as its files (the regular one first): on Windows the system's own regular and
/// bold files (the offscreen platform's font database lists no system font), then copies beside
/// the program; elsewhere the regular file Debian ships with Wine.
QList<QStringList> TahomaFaces();
} // namespace tessaline
