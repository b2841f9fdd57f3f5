// Finding Tahoma, installed or registered from the system's copy.
#include "ui/look/fonts.h"

#include "ui/look/font_files.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>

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
} // namespace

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
} // namespace tessaline
