#pragma once
// A face's Windows line, by which the list rows and edit fields are laid out.
#include <QByteArray>

#include <optional>

class QFont;

namespace tessaline {
/// A face's Windows line metrics at one pixel size, in whole pixels.
struct LineMetrics
{
    int ascent = 0;  ///< from the top of a line to its baseline
    int descent = 0; ///< from the baseline to the bottom of a line
    int height() const { return ascent + descent; }
};

/// The Windows line metrics (OS/2 winAscent and winDescent over the head table's units per em)
/// at `pixelSize`; nothing when a table is missing or too short.
std::optional<LineMetrics> WindowsLineMetrics(const QByteArray& os2Table,
                                              const QByteArray& headTable, qreal pixelSize);

/// The line metrics rows of `font` are laid out with: the face's Windows metrics where it has
/// them, Qt's own otherwise.
LineMetrics RowMetrics(const QFont& font);
} // namespace tessaline
