// A window's fields as caption and text lines.
#include "ui/details.h"

#include "ui/lists/entry_list_accessible.h"
#include "ui/look/labels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tessaline {
namespace {
// A field that is neither a line edit nor a combo box gives an empty text, so its line holds the
// caption alone.
QString ShownText(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(field)) {
        return box->text();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(field)) {
        return ShownLabel(list);
    }
    return {};
}
} // namespace

QString FieldLines(const QWidget* window)
{
    QList<const QLabel*> labels;
    for (const QLabel* label : window->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A label without a buddy names no field. Hiding either the label or its field drops the
        // line, as for the two spans of the lifecycle window in the external edition.
        if (label->buddy() != nullptr && !label->isHidden() && !label->buddy()->isHidden()) {
            labels.append(label);
        }
    }
    // Children come in the order they were added, not as they lie on screen. The label's own top
    // decides, then its left edge: a label at y 141 comes before one at y 180.
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QString lines;
    for (const QLabel* label : labels) {
        const QString text = ShownText(label->buddy());
        // The space belongs to the text, so an empty field gives "Group:" with nothing after the
        // colon.
        lines += AccessibleCaption(label->text()) + QLatin1Char(':') +
                 (text.isEmpty() ? QString() : QLatin1Char(' ') + text) + QLatin1Char('\n');
    }
    return lines;
}
} // namespace tessaline
