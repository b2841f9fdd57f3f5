// List rows laid out by the face's Windows line metrics.
#include "ui/lists/row_delegate.h"

#include "ui/lists/entry_model.h"
#include "ui/look/caption_style.h"
#include "ui/look/line_metrics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace tessaline {
void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // Rows without check box or icon give the text the whole row; asking the style would lay the
    // text out once more for every row painted.
    const bool textOnly = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator |
                                            QStyleOptionViewItem::HasDecoration));
    const QRect textRect =
        textOnly ? opt.rect : style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString text = opt.text;
    // The style draws the row's background, selection and focus; the text goes on the baseline.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = textRect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics fm(opt.font);
    const QString shown = fm.elidedText(text, opt.textElideMode, room.width());
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const LineMetrics line = RowMetrics(opt.font);
    // Qt's line placed so that its baseline is the Windows line's.
    const int top =
        opt.rect.top() + (opt.rect.height() - line.height()) / 2 + line.ascent - fm.ascent();
    QPalette palette = opt.palette;
    palette.setCurrentColorGroup(group);
    painter->save();
    painter->setFont(opt.font);
    painter->setClipRect(opt.rect);
    // Drawn as the captions are, so that a scaled screen keeps the rows bold too.
    CaptionStyle()->drawItemText(painter, QRect(room.left(), top, room.width(), fm.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette,
                                 group != QPalette::Disabled, shown, role);
    painter->restore();
}

void RowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The record number or auxiliary tail is data, not something to show.
    if (const QVariant label = index.data(kLabelRole); label.isValid()) {
        option->text = label.toString();
    }
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont font = option.font;
    if (const QVariant value = index.data(Qt::FontRole); value.canConvert<QFont>()) {
        font = qvariant_cast<QFont>(value).resolve(font);
    }
    size.setHeight(RowMetrics(font).height());
    return size;
}
} // namespace tessaline
