#pragma once
// The program's pictures on its windows: the banner and the window icon.
class QIcon;
class QWidget;

namespace tessaline {
/// Has `window` paint the banner once, unscaled, at its top left, under its controls; drawn at
/// twice the size where the screen's device pixel ratio is above 1.
void PaintBanner(QWidget* window);

/// The window icon, at 16 and 32 pixels.
const QIcon& WindowIcon();
} // namespace tessaline
