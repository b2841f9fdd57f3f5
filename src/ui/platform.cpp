// The platform choice made before the application object.
#include "ui/platform.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace tessaline {
namespace {
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
} // namespace

QByteArray PlatformToPrefer(const QByteArray& chosen)
{
    // Qt itself treats an empty choice as none.
    if (!chosen.trimmed().isEmpty()) {
        return {};
    }
    return QByteArrayLiteral("xcb;wayland");
}

void PrepareDesktopSession()
{
    const QByteArray platforms = PlatformToPrefer(qgetenv(kPlatformVariable));
    if (!platforms.isEmpty()) {
        qputenv(kPlatformVariable, platforms);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaline"));
}
} // namespace tessaline
