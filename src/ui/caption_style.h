#pragma once
// The style that keeps bold captions bold on a scaled screen.

class QStyle;

namespace tessaline {
/// The style the windows' captions (labels and buttons) are drawn with: the application's,
/// except that bold text on a scaled screen is laid out at the screen's own pixel size.
/// Qt embolden a face that has no bold of its own at the unscaled size and then scales the
/// glyphs, so at 1.5 or 2 the bold loses much of its weight; laid out at the device's size it
/// keeps the weight it has at 1. One instance serves the whole program.
QStyle* CaptionStyle();
} // namespace tessaline
