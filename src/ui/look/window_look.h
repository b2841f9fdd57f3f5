#pragma once
// The windows' common look: caption, the grey back colour, the banner, the icon and the size.
#include <QString>

class QWidget;

namespace tessaline {
/// Client size of all three windows.
inline constexpr int kClientWidth = 278;
inline constexpr int kClientHeight = 340;

/// Gives a window the common look: caption, grey back colour, the banner drawn unscaled at the
/// top left, the program icon and the client size 278 x 340.
void ApplyWindowLook(QWidget* window, const QString& caption);

/// Names a window that another one opens, gives it the common look, and has it delete itself
/// when it closes.
void SetUpOpenedWindow(QWidget* window, const char* name, const QString& caption);
} // namespace tessaline
