#pragma once
// The list rows' delegate: rows laid out by the face's Windows line.
#include <QStyledItemDelegate>

namespace tessaline {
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
} // namespace tessaline
