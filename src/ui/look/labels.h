#pragma once
// The labels' captions: fitted into their boxes where the face is wider than Tahoma, and read
// as the names of their fields.
#include <QString>

class QLabel;
class QWidget;

namespace tessaline {
/// Tightens a single-line label's letter spacing just enough for its caption to fit its width,
/// for faces wider than Tahoma; a caption that fits keeps its font as it is.
void FitCaption(QLabel* label);

/// The accessible name a caption gives: the caption without its accelerator mark or a closing
/// colon ("Group:" is read "Group").
QString AccessibleCaption(const QString& caption);

/// Makes every label of `window` the buddy label of the field that carries its caption as its
/// accessible name, so that a reader announces the field with its caption.
void LinkLabels(QWidget* window);
} // namespace tessaline
