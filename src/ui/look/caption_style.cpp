// Bold text laid out at the screen's own pixel size.
#include "ui/look/caption_style.h"

#include "ui/event_filter.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

namespace tessaline {
namespace {
class SharpBoldStyle : public QProxyStyle
{
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override
    {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1;
        const QFont logical = painter->font();
        if (ratio == 1 || !logical.bold() || text.isEmpty() ||
            painter->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        // The same text in a font as large in device pixels as the logical one is scaled:
        // one font engine at that size, with its own emboldening.
        QFont device = logical;
        if (logical.pointSizeF() > 0) {
            device.setPointSizeF(logical.pointSizeF() * ratio);
        } else {
            device.setPixelSize(static_cast<int>(std::lround(logical.pixelSize() * ratio)));
        }
        if (logical.letterSpacingType() == QFont::AbsoluteSpacing) {
            device.setLetterSpacing(QFont::AbsoluteSpacing, logical.letterSpacing() * ratio);
        }
        // Text set at the top keeps the baseline the logical font gives it, as on an unscaled
        // screen: the larger font's ascent is not exactly that ascent scaled.
        int lower = 0;
        if (flags & Qt::AlignTop) {
            lower = static_cast<int>(std::lround(QFontMetricsF(logical).ascent() * ratio -
                                                 QFontMetricsF(device).ascent()));
        }
        const QTransform moved = painter->transform();
        painter->save();
        painter->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter->translate(moved.dx() * ratio, moved.dy() * ratio);
        painter->setFont(device);
        const QRect deviceRect(QPoint(static_cast<int>(std::lround(rect.x() * ratio)),
                                      static_cast<int>(std::lround(rect.y() * ratio)) + lower),
                               QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                     static_cast<int>(std::lround(rect.height() * ratio))));
        QProxyStyle::drawItemText(painter, deviceRect, flags, palette, enabled, text, textRole);
        painter->restore();
    }
};
class BoldEditText : public EventFilterOn<QLineEdit>
{
public:
    using EventFilterOn::EventFilterOn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target() || event->type() != QEvent::Paint) {
            return false;
        }
        QLineEdit* const edit = target();
        const qreal ratio = edit->devicePixelRatioF();
        const QString text = edit->displayText();
        if (ratio <= 1 || !edit->font().bold() || text.isEmpty() || edit->hasSelectedText() ||
            edit->echoMode() != QLineEdit::Normal) {
            return false;
        }
        static_cast<QObject*>(edit)->event(event); // the edit's own paint, frame and all
        // The text as the edit lays it out; its cursor rectangle (the one it gives input methods)
        // starts 5 pixels before the cursor's place in that layout, rounded, on the line's top.
        QTextLayout layout(text, edit->font(), edit);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) {
            return true;
        }
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal x = cursor.x() + 5 - qRound(line.cursorToX(edit->cursorPosition()));
        QPainter painter(edit);
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->hasFrame() ? 1 : 0;
        painter.setClipRect(edit->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                                .marginsRemoved(edit->textMargins()));
        const QPalette& palette = edit->palette();
        DrawDarker(painter, edit, palette.color(QPalette::Base), [&](QPainter& into) {
            into.setPen(palette.color(QPalette::Text));
            layout.draw(&into, QPointF(x + 1 / ratio, cursor.y()));
        });
        return true;
    }
};
} // namespace

void DrawDarker(QPainter& painter, const QWidget* widget, const QColor& base,
                const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return;
    }
    image.setDevicePixelRatio(ratio);
    image.fill(base);
    {
        QPainter into(&image);
        into.setFont(widget->font());
        draw(into);
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void KeepTextBold(QLineEdit* edit)
{
    new BoldEditText(edit);
}

QStyle* CaptionStyle()
{
    // Made on first use and owned by the application, so that it goes before the application
    // does; a later application gets its own.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new SharpBoldStyle;
        style->setParent(QApplication::instance());
    }
    return style;
}
} // namespace tessaline
