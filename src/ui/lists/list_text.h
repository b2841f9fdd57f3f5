#pragma once
// Supplies and accessories texts as their text boxes show them, a long one put in in parts.
#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace tessaline {
/// A supplies or accessories text as a list text box shows it: decoded, lines broken at bare LF,
/// and a word too long for any line given places to break.
QString ListText(std::string_view bytes);

/// Replaces the text of `box` with the list text of `bytes`, as ListText makes it. A short text
/// goes in at once; of a long one the first lines go in at once and the rest is made and
/// appended in the event loop's idle time, in parts that each take less than a frame, until the
/// box holds the whole text. Any other change of the box's text (cleared, set anew) stops what
/// is still to come.
void SetListText(QPlainTextEdit* box, std::string bytes);
} // namespace tessaline
