// Deleting a closed window only once the loops inside it have returned.
#include "ui/window_lifetime.h"

#include "ui/event_filter.h"

#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tessaline {
namespace {
// A window that deletes itself on close goes through a deferred delete, and one posted inside an
// event loop run by one of its own controls (a scroll bar's context menu, say, when Alt+B's click
// lands while it is open) is delivered inside that same loop: the window, and the menu on the
// stack with it, went under the loop. The delete waits instead until the loops entered since the
// window last took an event at its outermost level have returned.
class NestedLoopDeleteGuard : public EventFilterOn<QWidget>
{
public:
    explicit NestedLoopDeleteGuard(QWidget* window) : EventFilterOn(window), m_level(Level()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int level = Level();
        if (event->type() != QEvent::DeferredDelete) {
            m_level = std::min(m_level, level);
            return false;
        }
        if (level <= m_level) {
            return false;
        }
        // Tried again until the loops have returned; a deleted window takes no call. Deleted then
        // by hand, not through deleteLater() again: newer Qt releases take only the first
        // deleteLater() of an object and would drop the second.
        QTimer::singleShot(kRetryMs, watched, [this, watched] { DeleteOnceOut(watched); });
        return true;
    }

private:
    void DeleteOnceOut(QObject* watched)
    {
        if (Level() <= m_level) {
            delete watched;
            return;
        }
        QTimer::singleShot(kRetryMs, watched, [this, watched] { DeleteOnceOut(watched); });
    }

    static constexpr int kRetryMs = 20;
    static int Level() { return QThread::currentThread()->loopLevel(); }
    int m_level;
};
} // namespace

void DeleteOutsideNestedLoops(QWidget* window)
{
    new NestedLoopDeleteGuard(window);
}
} // namespace tessaline
