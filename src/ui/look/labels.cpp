// Fitting captions by their letter spacing, and the names they give their fields.
#include "ui/look/labels.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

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

QString AccessibleCaption(const QString& caption)
{
    QString name = caption;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

void LinkLabels(QWidget* window)
{
    const QList<QWidget*> fields = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString name = label->accessibleName();
        if (name.isEmpty()) {
            continue;
        }
        for (QWidget* field : fields) {
            if (field != label && qobject_cast<QLabel*>(field) == nullptr &&
                field->accessibleName() == name) {
                label->setBuddy(field);
                break;
            }
        }
    }
}
} // namespace tessaline
