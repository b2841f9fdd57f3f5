#pragma once
// Fitting a one-line caption into its label where the face is wider than Tahoma.

class QLabel;

namespace tessaline {
/// Tightens a single-line label's letter spacing just enough for its caption to fit its width,
/// for faces wider than Tahoma; a caption that fits keeps its font as it is.
void FitCaption(QLabel* label);
} // namespace tessaline
