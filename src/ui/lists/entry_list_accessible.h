#pragma once
// What assistive tools read of the entry lists.
#include <QString>

class QAccessibleInterface;
class QComboBox;

namespace tessaline {
/// What a combo shows, as an assistive tool reads it: the label of the entry shown, or the text
/// of its edit field as it stands when that is no entry (a bare model name).
QString ShownLabel(const QComboBox* list);

/// What assistive tools read of entry list `list`: its own name, the caption of its field, and
/// its current entry by its label. Qt's own combo box reading takes the current text, record
/// number and padding included, as the name.
QAccessibleInterface* MakeEntryListAccessible(QComboBox* list);

/// Tells assistive tools whether brand list `list` holds matches, beside its colour: its
/// description ("green, matches" or "white, no matches") and its checked state, with the events
/// that announce a change of either.
void SetMatchState(QComboBox* list, bool matches);
} // namespace tessaline
