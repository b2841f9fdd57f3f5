// Placing a window by its native geometry, in device pixels.
#include "ui/placement.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace tessaline {
void PlaceOnDevicePixel(QWidget* window, const QWidget* below)
{
    if (window == nullptr || below == nullptr || window->windowHandle() == nullptr ||
        below->windowHandle() == nullptr) {
        return;
    }
    QPlatformWindow* native = window->windowHandle()->handle();
    const QPlatformWindow* belowNative = below->windowHandle()->handle();
    if (native == nullptr || belowNative == nullptr) {
        return;
    }
    QRect geometry = native->geometry();
    const QPoint target = belowNative->geometry().topLeft();
    if (geometry.topLeft() == target) {
        return;
    }
    // The window is placed by its frame, as a moved window is, and has the same frame as
    // `below`: its frame goes where the frame around `below` begins. Just shown, the window
    // has no frame of its own yet, which the platform would otherwise take off.
    const QMargins belowFrame = belowNative->frameMargins();
    geometry.moveTopLeft(target - QPoint(belowFrame.left(), belowFrame.top()));
    native->setGeometry(geometry);
}
} // namespace tessaline
