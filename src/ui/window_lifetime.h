#pragma once
// How a window that deletes itself on close goes.
class QWidget;

namespace tessaline {
/// Holds back the deferred delete of `window` (one that deletes itself on close) until the event
/// loops entered since it last took an event at its outermost level have returned.
void DeleteOutsideNestedLoops(QWidget* window);
} // namespace tessaline
