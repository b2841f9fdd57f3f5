#pragma once
// The first arrow key on a list.
class QAbstractItemView;

namespace tessaline {
/// Makes the first Up or Down on `list` while nothing is selected select its first entry; Qt
/// moves from the entry that focus made current, so Down would choose the second.
void SelectFirstOnFirstArrow(QAbstractItemView* list);
} // namespace tessaline
