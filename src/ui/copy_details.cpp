// The context menu entry that copies a window's details, and the menu that shows it.
#include "ui/copy_details.h"

#include "ui/event_filter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

namespace tessaline {
namespace {
// The window's actions as a menu at `globalPos`, shown without a loop of its own, and gone with
// its window.
QMenu* PopUpActions(QWidget* window, const QPoint& globalPos)
{
    auto* menu = new QMenu(window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(window->actions());
    menu->popup(globalPos);
    return menu;
}

// The Menu key and Shift+F10 open the window's menu with its first entry highlighted, so that
// Return chooses it at once, as a menu opened from the keyboard does elsewhere. The mouse's
// menu has nothing highlighted. The window system turns the Menu key into a
// keyboard context menu event for the focus widget; Shift+F10 is made into the same here, so
// that a text box still opens its own menu.
class KeyboardMenuOpener : public EventFilterOn<QWidget>
{
public:
    using EventFilterOn::EventFilterOn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target()) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F10 ||
                (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) {
                return false;
            }
            QWidget* focus = target()->focusWidget();
            if (focus == nullptr) {
                focus = target();
            }
            const QPoint at = focus->rect().center();
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at),
                                        key->modifiers());
            QApplication::sendEvent(focus, &menuEvent);
            return true;
        }
        if (event->type() != QEvent::ContextMenu ||
            static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard ||
            target()->contextMenuPolicy() != Qt::CustomContextMenu ||
            target()->actions().isEmpty()) {
            return false;
        }
        QMenu* menu = PopUpActions(target(), static_cast<QContextMenuEvent*>(event)->globalPos());
        menu->setActiveAction(menu->actions().constFirst());
        event->accept();
        return true;
    }
};
} // namespace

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
    QObject::connect(
        window, &QWidget::customContextMenuRequested, window,
        [window](const QPoint& pos) { PopUpActions(window, window->mapToGlobal(pos)); });
    new KeyboardMenuOpener(window);
}
} // namespace tessaline
