// The banner and the window icon, read from the program's resources.
#include "ui/look/banner.h"

#include "ui/event_filter.h"
#include "ui/look/ppm.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QWidget>

// The pictures are compiled into this static library; nothing would pull them into the program.
static void InitAssets()
{
    Q_INIT_RESOURCE(assets);
}

namespace tessaline {
namespace {
void EnsureAssets()
{
    static const bool done = [] {
        InitAssets();
        return true;
    }();
    (void)done;
}

// One of the program's pictures, kept as PPM in its resources: reading a PNG, Qt's reader
// first lists the image plugins installed (opening each one), which cost the start-up about
// half a millisecond.
QImage Picture(const char* name)
{
    EnsureAssets();
    const QResource resource(QStringLiteral(":/assets/") + QLatin1String(name) +
                             QStringLiteral(".ppm"));
    return ImageFromPpm(resource.uncompressedData());
}

// The banner drawn for a device pixel ratio: above 1 the one drawn at twice the size, which
// the painter brings down smoothly where the ratio is less than 2.
const QImage& Banner(qreal devicePixelRatio)
{
    static const QImage banner = Picture("banner");
    if (devicePixelRatio <= 1) {
        return banner; // the larger one is made only where it is drawn
    }
    static const QImage banner2x = [] {
        QImage image = Picture("banner@2x");
        image.setDevicePixelRatio(2);
        return image;
    }();
    return !banner2x.isNull() ? banner2x : banner;
}

// Paints the banner once, unscaled, at the window's top left, under its controls.
class BannerPainter : public EventFilterOn<QWidget>
{
public:
    using EventFilterOn::EventFilterOn;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QPainter painter(target());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QPointF(0, 0), Banner(target()->devicePixelRatioF()));
        }
        return false;
    }
};
} // namespace

void PaintBanner(QWidget* window)
{
    new BannerPainter(window);
}

const QIcon& WindowIcon()
{
    static const QIcon icon = [] {
        QIcon images;
        for (const char* name : {"window-icon-16", "window-icon-32"}) {
            images.addPixmap(QPixmap::fromImage(Picture(name)));
        }
        return images;
    }();
    return icon;
}
} // namespace tessaline
