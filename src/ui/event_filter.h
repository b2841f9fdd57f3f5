#pragma once
// An event filter that watches one object and goes with it.
#include <QObject>

namespace tessaline {
/// Filters the events of `target()`, whose child it is: it is made with its target, installs
/// itself there, and is deleted with it.
template <typename Target> class EventFilterOn : public QObject
{
public:
    explicit EventFilterOn(Target* target) : QObject(target), m_target(target)
    {
        target->installEventFilter(this);
    }

protected:
    Target* target() const { return m_target; }

private:
    Target* m_target;
};
} // namespace tessaline
