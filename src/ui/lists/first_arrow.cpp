// The first arrow key on a list, filtered.
#include "ui/lists/first_arrow.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QObject>

namespace tessaline {
namespace {
class FirstArrowFilter : public QObject
{
public:
    explicit FirstArrowFilter(QAbstractItemView* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        const QAbstractItemModel* model = m_list->model();
        if (model == nullptr || model->rowCount() == 0 || m_list->selectionModel() == nullptr ||
            m_list->selectionModel()->hasSelection()) {
            return false;
        }
        m_list->setCurrentIndex(model->index(0, 0));
        return true;
    }

private:
    QAbstractItemView* m_list;
};
} // namespace

void SelectFirstOnFirstArrow(QAbstractItemView* list)
{
    new FirstArrowFilter(list);
}
} // namespace tessaline
