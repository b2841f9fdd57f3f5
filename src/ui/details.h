#pragma once
// A window's details as plain text.
#include <QString>

class QWidget;

namespace tessaline {
/// The caption and shown text of every field of `window` that has a shown buddy label, one
/// "Caption: text" line each, top to bottom; entry lists give the label of their entry.
QString FieldLines(const QWidget* window);
} // namespace tessaline
