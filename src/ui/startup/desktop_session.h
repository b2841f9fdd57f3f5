#pragma once
// The process set-up made once, before the application object, and undone once the start is
// over.
#include <memory>

namespace tessaline {
/// The desktop session as the program starts in it. Made before anything else, it asks Qt for
/// the platform PlatformToPrefer gives and names the desktop entry the windows belong to
/// ("tessaline"), so that a Wayland compositor matches them to it by intent rather than by the
/// program file's name. On X11 and Wayland systems it also keeps a session bus from being
/// launched where none is known, and, until StartIsOver, keeps Qt from making a runtime
/// directory (the program needs none) and drops Qt's notes on that; where the system gives Qt
/// none of the threads it begins while it starts, the program says why and ends at once, since
/// Qt would wait for them for ever.
class DesktopSession
{
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    /// Puts the environment and Qt's message handler back as they were; the windows' lists are
    /// filled by then, so no thread of the start-up still reads the environment.
    void StartIsOver();

private:
    struct Guards;
    std::unique_ptr<Guards> m_guards;
};
} // namespace tessaline
