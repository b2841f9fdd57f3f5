// A window's fields as caption and text lines, and copying them.
#include "ui/details.h"

#include "ui/accessible.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace tessaline {
namespace {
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
        if (label->buddy() != nullptr && !label->isHidden() && !label->buddy()->isHidden()) {
            labels.append(label);
        }
    }
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QString lines;
    for (const QLabel* label : labels) {
        const QString text = ShownText(label->buddy());
        lines += AccessibleCaption(label->text()) + QLatin1Char(':') +
                 (text.isEmpty() ? QString() : QLatin1Char(' ') + text) + QLatin1Char('\n');
    }
    return lines;
}
} // namespace tessaline

namespace tessaline {
void AddCopyDetailsAction(QWidget* window, std::function<QString()> details)
{
    auto* copy = new QAction(QString::fromLatin1(kCopyDetailsText), window);
    QObject::connect(copy, &QAction::triggered, window, [details = std::move(details)] {
        QGuiApplication::clipboard()->setText(details());
    });
    window->addAction(copy);
    // Qt's own menu of a window's actions runs on the stack in an event loop of its own: a
    // click of Back landing inside that loop (Alt+B clicks a moment later) closed and deleted
    // the window, and the menu with it, under the loop. This menu lives on the heap as the
    // window's child and opens without a loop of its own, so it simply goes with the window.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, window,
                     [window](const QPoint& pos) {
                         auto* menu = new QMenu(window);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addActions(window->actions());
                         menu->popup(window->mapToGlobal(pos));
                     });
}
} // namespace tessaline
