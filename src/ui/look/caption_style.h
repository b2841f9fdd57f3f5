#pragma once
// The style that keeps bold captions bold on a scaled screen, and the same for text boxes.
#include <functional>

class QColor;
class QLineEdit;
class QPainter;
class QStyle;
class QWidget;

namespace tessaline {
/// The style the windows' captions (labels and buttons) are drawn with: the application's,
/// except that bold text on a scaled screen is laid out at the screen's own pixel size.
/// Qt embolden a face that has no bold of its own at the unscaled size and then scales the
/// glyphs, so at 1.5 or 2 the bold loses much of its weight; laid out at the device's size it
/// keeps the weight it has at 1. One instance serves the whole program.
QStyle* CaptionStyle();

/// Keeps the bold text of `edit` as heavy on a scaled screen as at 1. A line edit does not draw
/// its text through the style: after each paint its text is laid out as the edit lays it out
/// and drawn once more, a device pixel to the right, which is what the emboldening loses at 2.
void KeepTextBold(QLineEdit* edit);

/// Draws onto `painter` (on `widget`) what `draw` paints over the colour `base`, keeping the
/// darker of each two pixels: dark text drawn again a little to one side widens its strokes,
/// and the soft edges of the letters grow no darker than they are.
void DrawDarker(QPainter& painter, const QWidget* widget, const QColor& base,
                const std::function<void(QPainter&)>& draw);
} // namespace tessaline
