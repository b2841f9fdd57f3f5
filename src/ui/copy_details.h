#pragma once
// The context menu entry that copies a window's details.
#include <QString>

#include <functional>

class QWidget;

namespace tessaline {
/// The context menu entry that copies a window's product details.
inline constexpr char kCopyDetailsText[] = "Copy product details";

/// Adds "Copy product details" to `window`'s own context menu (the one its labels and
/// background open; text boxes keep theirs). It puts what `details` returns on the clipboard
/// as plain text, and does nothing else.
void AddCopyDetailsAction(QWidget* window, std::function<QString()> details);
} // namespace tessaline
