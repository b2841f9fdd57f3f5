#pragma once
// Putting a supplies or accessories text into its text box, a long one in parts.
#include <string>

class QPlainTextEdit;

namespace tessaline {
/// Replaces the text of `box` with the list text of `bytes`, as ListText makes it. A short text
/// goes in at once; of a long one the first lines go in at once and the rest is made and
/// appended in the event loop's idle time, in parts that each take less than a frame, until the
/// box holds the whole text. Any other change of the box's text (cleared, set anew) stops what
/// is still to come.
void SetListText(QPlainTextEdit* box, std::string bytes);
} // namespace tessaline
