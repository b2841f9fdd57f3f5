// The windows' fonts, colours, banner and icon.
#include "ui/look.h"

#include "ui/palette.h"

#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The pictures are compiled into this static library; nothing would pull them into the program.
static void InitAssets()
{
    Q_INIT_RESOURCE(assets);
}

namespace tessaline {
namespace {
const QString kFamily = QStringLiteral("Tahoma");

// Debian ships a Tahoma-compatible face with Wine, outside fontconfig's search path. Only its
// regular face is registered: Wine's bold face has regular-weight strokes on wider spacing and
// reads as not bold on screen, while the regular face emboldened by the font engine does.
// True when a face of the family is there, bundled with the system or registered here.
bool RegisterTahoma()
{
    static const bool available = [] {
        if (!QFontDatabase::hasFamily(kFamily)) {
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        }
        return QFontDatabase::hasFamily(kFamily);
    }();
    return available;
}

void EnsureAssets()
{
    static const bool done = [] {
        InitAssets();
        return true;
    }();
    (void)done;
}

// A PNG of the program's resources, read by Qt's own reader: asked to find out what a file is,
// Qt loads every image plugin installed to ask each one, at start-up.
QImage ReadPng(const QString& name)
{
    QImageReader reader(name, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The banner drawn for a device pixel ratio: above 1 the one drawn at twice the size, which
// the painter brings down smoothly where the ratio is less than 2.
const QImage& Banner(qreal devicePixelRatio)
{
    EnsureAssets();
    static const QImage banner = ReadPng(QStringLiteral(":/assets/banner.png"));
    if (devicePixelRatio <= 1) {
        return banner; // the larger one is decoded only where it is drawn
    }
    static const QImage banner2x = [] {
        QImage image = ReadPng(QStringLiteral(":/assets/banner@2x.png"));
        image.setDevicePixelRatio(2);
        return image;
    }();
    return !banner2x.isNull() ? banner2x : banner;
}

// The window icon's two images.
const QIcon& WindowIcon()
{
    static const QIcon icon = [] {
        QIcon images;
        for (const char* name : {":/assets/window-icon-16.png", ":/assets/window-icon-32.png"}) {
            images.addPixmap(QPixmap::fromImage(ReadPng(QString::fromLatin1(name))));
        }
        return images;
    }();
    return icon;
}

// Paints the banner once, unscaled, at the window's top left, under its controls.
class BannerPainter : public QObject
{
public:
    explicit BannerPainter(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter painter(window);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QPointF(0, 0), Banner(window->devicePixelRatioF()));
        }
        return false;
    }
};
} // namespace

QFont TahomaFont(qreal pointSize, bool bold)
{
    QFont font(kFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // The usual stand-in (DejaVu Sans) is wider: "Group:" would not fit its 46 pixels. Its
    // condensed cut, or the font engine's narrowing, keeps every caption inside its box.
    if (!RegisterTahoma()) {
        font.setStretch(QFont::Condensed);
    }
    return font;
}

void SetUpOpenedWindow(QWidget* window, const char* name, const QString& caption)
{
    window->setObjectName(QLatin1String(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(window, caption);
}

void ApplyWindowLook(QWidget* window, const QString& caption)
{
    window->setWindowTitle(caption);
    // Fixed colours need fixed text colours: the whole palette, not the system's.
    window->setPalette(FixedPalette());
    window->setAutoFillBackground(true);
    new BannerPainter(window);
    EnsureAssets();
    window->setWindowIcon(WindowIcon());
    window->resize(kClientWidth, kClientHeight);
}
} // namespace tessaline
