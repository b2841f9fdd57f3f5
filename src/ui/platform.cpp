// The platform choice made before the application object.
#include "ui/platform.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace tessaline {
namespace {
// Chooses a plugin list from three environment values and hands it to Qt by writing it back to
// this variable, which Qt reads when the application object is constructed; a later write would
// have no effect.
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
} // namespace

QByteArray PlatformToPrefer(const QByteArray& chosen, const QByteArray& display,
                            const QByteArray& waylandDisplay)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt itself treats an empty choice as none.
    if (!chosen.trimmed().isEmpty()) {
        return {};
    }
    // With both displays named, or neither, X11 stays first.
    if (display.isEmpty() && !waylandDisplay.isEmpty()) {
        return QByteArrayLiteral("wayland;xcb");
    }
    return QByteArrayLiteral("xcb;wayland");
#else
    Q_UNUSED(chosen);
    Q_UNUSED(display);
    Q_UNUSED(waylandDisplay);
    return {};
#endif
}

void PrepareDesktopSession()
{
    const QByteArray platforms = PlatformToPrefer(qgetenv(kPlatformVariable), qgetenv("DISPLAY"),
                                                  qgetenv("WAYLAND_DISPLAY"));
    // An empty answer leaves the variable as it was, so the user's choice survives.
    if (!platforms.isEmpty()) {
        qputenv(kPlatformVariable, platforms);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaline"));
}
} // namespace tessaline
