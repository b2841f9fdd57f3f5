// The first arrow key on a list, filtered.
#include "ui/lists/first_arrow.h"

#include "ui/event_filter.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QObject>

namespace tessaline {
namespace {
class FirstArrowFilter : public EventFilterOn<QAbstractItemView>
{
public:
    using EventFilterOn::EventFilterOn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != target() || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Number pad arrows carry KeypadModifier, so it is masked out and they count as plain
        // arrows; Shift+Down or Ctrl+Up stays with the view.
        if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        const QAbstractItemModel* model = target()->model();
        // The selection is tested, not the current entry, since focus can make an entry current
        // without selecting it.
        if (model == nullptr || model->rowCount() == 0 || target()->selectionModel() == nullptr ||
            target()->selectionModel()->hasSelection()) {
            return false;
        }
        // Setting the current index through the view also selects the row, so the next arrow finds
        // a selection and passes through.
        target()->setCurrentIndex(model->index(0, 0));
        // Consumed, or Down would move on from row 0 to row 1.
        return true;
    }
};
} // namespace

void SelectFirstOnFirstArrow(QAbstractItemView* list)
{
    new FirstArrowFilter(list);
}
} // namespace tessaline
