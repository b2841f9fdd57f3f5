#pragma once
// Opening a window exactly over another, to the device pixel.

class QWidget;

namespace tessaline {
/// Moves the shown window `window` so that its client area starts on the device pixel where
/// that of `below` does. Positions in device-independent pixels are whole numbers: on a scaled
/// screen (1.5, 2) the one nearest to `below`'s may lie a device pixel off. Does nothing where
/// either has no native window.
void PlaceOnDevicePixel(QWidget* window, const QWidget* below);
} // namespace tessaline
