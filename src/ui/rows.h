#pragma once
// List rows laid out by the face's Windows line, edit fields kept clear of their edges, and
// the first arrow key on a list.
#include <QByteArray>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;
class QFont;
class QLineEdit;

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

/// Draws each row as tall as the font's Windows line height, its text on the baseline that the
/// Windows ascent gives, so that the marks above capitals stay inside their row. An entry list's
/// row shows the entry's label, where its model answers one.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

/// Keeps the text of an editable combo's edit field low enough for the marks above capitals and
/// high enough for descenders, whatever the text; Qt's own centring cuts the ring of "Å".
void PlaceEditFieldText(QLineEdit* edit);
} // namespace tessaline

namespace tessaline {
/// Makes the first Up or Down on `list` while nothing is selected select its first entry; Qt
/// moves from the entry that focus made current, so Down would choose the second.
void SelectFirstOnFirstArrow(QAbstractItemView* list);
} // namespace tessaline
