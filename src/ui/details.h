#pragma once
// A window's details as plain text, and the context menu entry that copies them.
#include <QString>

#include <functional>

class QWidget;

namespace tessaline {
/// The context menu entry that copies a window's product details.
inline constexpr char kCopyDetailsText[] = "Copy product details";

/// The caption and shown text of every field of `window` that has a shown buddy label, one
/// "Caption: text" line each, top to bottom; entry lists give the label of their entry.
QString FieldLines(const QWidget* window);

/// Adds "Copy product details" to `window`'s own context menu (the one its labels and
/// background open; text boxes keep theirs). It puts what `details` returns on the clipboard
/// as plain text, and does nothing else.
void AddCopyDetailsAction(QWidget* window, std::function<QString()> details);
} // namespace tessaline
