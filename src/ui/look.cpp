// The windows' fonts, colours, banner and icon.
#include "ui/look.h"

#include "ui/font_files.h"
#include "ui/palette.h"

#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

// The pictures are compiled into this static library; nothing would pull them into the program.
static void InitAssets()
{
    Q_INIT_RESOURCE(assets);
}

namespace tessaline {
namespace {
const QString kFamily = QStringLiteral("Tahoma");

enum class Tahoma { Installed, RegisteredHere, Missing };

// The installed face where Qt knows one; else the first file of TahomaFiles that registers.
// Only a regular face is registered: Wine's bold face (Debian's copy) has regular-weight
// strokes on wider spacing and reads as not bold on screen, while the regular face emboldened
// by the font engine does.
Tahoma RegisterTahoma()
{
    static const Tahoma found = [] {
        if (QFontDatabase::hasFamily(kFamily)) {
            return Tahoma::Installed;
        }
        for (const QString& file : TahomaFiles()) {
            if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0 &&
                QFontDatabase::hasFamily(kFamily)) {
                return Tahoma::RegisteredHere;
            }
        }
        return Tahoma::Missing;
    }();
    return found;
}

#if defined(Q_OS_WIN)
// Whether Qt scales any screen: Qt's fontconfig font database, on Linux, then turns hinting off.
bool ScreensScaled()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return !qFuzzyCompare(screen->devicePixelRatio(), 1.0);
    });
}
#endif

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

// The window icon's two images.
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

// A window that deletes itself on close goes through a deferred delete, and one posted inside an
// event loop run by one of its own controls (a scroll bar's context menu, say, when Alt+B's click
// lands while it is open) is delivered inside that same loop: the window, and the menu on the
// stack with it, went under the loop. The delete waits instead until the loops entered since the
// window last took an event at its outermost level have returned.
class DeleteOutsideNestedLoops : public QObject
{
public:
    explicit DeleteOutsideNestedLoops(QWidget* window) : QObject(window), m_level(Level())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int level = Level();
        if (event->type() != QEvent::DeferredDelete) {
            m_level = std::min(m_level, level);
            return false;
        }
        if (level <= m_level) {
            return false;
        }
        // Tried again until the loops have returned; a deleted window takes no call. Deleted then
        // by hand, not through deleteLater() again: newer Qt releases take only the first
        // deleteLater() of an object and would drop the second.
        QTimer::singleShot(kRetryMs, watched, [this, watched] { DeleteOnceOut(watched); });
        return true;
    }

private:
    void DeleteOnceOut(QObject* watched)
    {
        if (Level() <= m_level) {
            delete watched;
            return;
        }
        QTimer::singleShot(kRetryMs, watched, [this, watched] { DeleteOnceOut(watched); });
    }

    static constexpr int kRetryMs = 20;
    static int Level() { return QThread::currentThread()->loopLevel(); }
    int m_level;
};
} // namespace

QImage ImageFromPpm(QByteArrayView bytes)
{
    // "P6", the width, the height and the largest sample, 255, each after one white space; one
    // more, then the rows, three bytes a pixel.
    qsizetype at = 0;
    const auto space = [&] {
        if (at >= bytes.size() || !QChar::isSpace(static_cast<uchar>(bytes[at]))) {
            return false;
        }
        ++at;
        return true;
    };
    const auto number = [&](int& value) {
        if (!space()) {
            return false;
        }
        value = 0;
        int digits = 0;
        for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < 6; ++at) {
            value = value * 10 + (bytes[at] - '0');
            ++digits;
        }
        return digits > 0;
    };
    if (!bytes.startsWith("P6")) {
        return {};
    }
    at = 2;
    int width = 0;
    int height = 0;
    int largest = 0;
    if (!number(width) || !number(height) || !number(largest) || !space() || largest != 255 ||
        width == 0 || height == 0) {
        return {};
    }
    const qsizetype rowBytes = qsizetype{width} * 3;
    if (bytes.size() - at < rowBytes * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(bytes.data() + at + rowBytes * y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3) {
            out[x] = qRgb(in[0], in[1], in[2]);
        }
    }
    return image;
}

QFont TahomaFont(qreal pointSize, bool bold)
{
    QFont font(kFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    switch (RegisterTahoma()) {
    case Tahoma::Installed:
        break;
    case Tahoma::RegisteredHere:
#if defined(Q_OS_WIN)
        // Drawn by FreeType there (the system draws the faces it lists itself), whose full
        // hinting, its default on Windows, widens the emboldened face: "Group:" would not fit
        // its 46 pixels. Hinted as on Linux it draws as there: vertically, and not at all once
        // Qt scales a screen, where snapping the outlines to device pixels put the marks above
        // capitals a pixel higher, over a row's top.
        font.setHintingPreference(ScreensScaled() ? QFont::PreferNoHinting
                                                  : QFont::PreferVerticalHinting);
#endif
        break;
    case Tahoma::Missing:
        // The usual stand-in (DejaVu Sans) is wider: "Group:" would not fit its 46 pixels. Its
        // condensed cut, or the font engine's narrowing, keeps every caption inside its box.
        font.setStretch(QFont::Condensed);
        break;
    }
    return font;
}

void SetUpOpenedWindow(QWidget* window, const char* name, const QString& caption)
{
    window->setObjectName(QLatin1String(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    new DeleteOutsideNestedLoops(window);
    ApplyWindowLook(window, caption);
}

void ApplyWindowLook(QWidget* window, const QString& caption)
{
    window->setWindowTitle(caption);
    // Fixed colours need fixed text colours: the whole palette, not the system's.
    window->setPalette(FixedPalette());
    window->setAutoFillBackground(true);
    new BannerPainter(window);
    window->setWindowIcon(WindowIcon());
    window->resize(kClientWidth, kClientHeight);
}
} // namespace tessaline
