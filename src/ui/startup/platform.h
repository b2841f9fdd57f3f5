#pragma once
// What the program asks of the system it runs on: the platform Qt is asked for, the start-up
// thread's priority, and the C library's free memory given back.
#include <QByteArray>

#include <string_view>
#include <thread>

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

/// Whether a thread of idle priority would still get a processor soon, from the text of
/// /proc/loadavg and the number of processors the program may use: fewer tasks want one now than
/// there are, and the last minute's load left two for the windows' thread and the one to lower.
/// False for text it cannot read.
bool IdlePriorityLeavesRoom(std::string_view loadavg, int processors);

/// On Linux, gives `thread` idle priority where IdlePriorityLeavesRoom holds for this moment's
/// load; elsewhere, and on a busy machine, leaves it as it is.
void GiveWayWhereProcessorsAreFree(std::thread& thread);

/// Gives the C library's freed memory back to the system, where the C library can (glibc).
void ReturnFreeMemory();
} // namespace tessaline
