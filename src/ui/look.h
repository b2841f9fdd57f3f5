#pragma once
// The windows' common look: Tahoma, the grey back colour, the banner and the icon.
#include <QByteArrayView>
#include <QFont>
#include <QImage>

class QWidget;

namespace tessaline {
/// Client size of all three windows.
inline constexpr int kClientWidth = 278;
inline constexpr int kClientHeight = 340;

/// Tahoma at `pointSize`, bold unless told otherwise; registers the bundled-with-Debian face once.
QFont TahomaFont(qreal pointSize, bool bold = true);

/// Gives a window the common look: caption, grey back colour, the banner drawn unscaled at the
/// top left, the program icon and the client size 278 x 340.
void ApplyWindowLook(QWidget* window, const QString& caption);

/// The picture a binary PPM (P6, 8 bits a sample) holds, read by the program itself: Qt's image
/// readers, asked for any format, first list every image plugin installed. A null image for
/// bytes of any other kind or cut short.
QImage ImageFromPpm(QByteArrayView bytes);

/// Names a window that another one opens, gives it the common look, and has it delete itself
/// when it closes.
void SetUpOpenedWindow(QWidget* window, const char* name, const QString& caption);
} // namespace tessaline
