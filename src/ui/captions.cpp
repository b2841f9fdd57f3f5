// Fitting captions by their letter spacing.
#include "ui/captions.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace tessaline {
void FitCaption(QLabel* label)
{
    const QString text = label->text();
    QFont font = label->font();
    const qreal excess =
        QFontMetricsF(font).horizontalAdvance(text) - label->contentsRect().width();
    if (excess <= 0 || text.isEmpty()) {
        return;
    }
    // The spacing is added after every character; round it up to a tenth of a pixel.
    const qreal perCharacter = std::ceil(excess * 10 / static_cast<qreal>(text.size())) / 10;
    font.setLetterSpacing(QFont::AbsoluteSpacing, -perCharacter);
    label->setFont(font);
}
} // namespace tessaline
