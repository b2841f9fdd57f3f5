#pragma once
// The platform Qt is asked for, and the desktop entry the windows belong to.
#include <QByteArray>

namespace tessaline {
/// The platform plugins to ask Qt for, in order, when the user has chosen none (`chosen`, what
/// QT_QPA_PLATFORM holds, is empty), on the systems that have the X11 and Wayland plugins: X11
/// first, where XWayland runs, because a Wayland client cannot place its own windows and the
/// three windows must open over each other; Wayland after it, so that the program still starts
/// on a session without X. Wayland first where only Wayland's display is named (`display` and
/// `waylandDisplay` hold DISPLAY and WAYLAND_DISPLAY), so that no failed X connection is
/// reported. Empty when the user has chosen, and on every other system (Windows has its own
/// single plugin): Qt's own choice stands.
QByteArray PlatformToPrefer(const QByteArray& chosen, const QByteArray& display,
                            const QByteArray& waylandDisplay);

/// Before the application object is made: asks Qt for the platform PlatformToPrefer gives, and
/// names the desktop entry the windows belong to ("tessaline"), so that a Wayland compositor
/// matches them to it by intent rather than by the program file's name.
void PrepareDesktopSession();
} // namespace tessaline
