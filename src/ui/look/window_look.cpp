// Setting up a window in the common look.
#include "ui/look/window_look.h"

#include "ui/look/banner.h"
#include "ui/look/palette.h"
#include "ui/window_lifetime.h"

#include <QIcon>
#include <QPalette>
#include <QWidget>

namespace tessaline {
void SetUpOpenedWindow(QWidget* window, const char* name, const QString& caption)
{
    window->setObjectName(QLatin1String(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    DeleteOutsideNestedLoops(window);
    ApplyWindowLook(window, caption);
}

void ApplyWindowLook(QWidget* window, const QString& caption)
{
    window->setWindowTitle(caption);
    // Fixed colours need fixed text colours: the whole palette, not the system's.
    window->setPalette(FixedPalette());
    window->setAutoFillBackground(true);
    PaintBanner(window);
    window->setWindowIcon(WindowIcon());
    window->resize(kClientWidth, kClientHeight);
}
} // namespace tessaline
