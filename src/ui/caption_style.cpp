// Bold text laid out at the screen's own pixel size.
#include "ui/caption_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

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
} // namespace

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
