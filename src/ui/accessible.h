#pragma once
// What assistive tools read of the entry lists and the labels.
#include <QString>

class QAccessibleInterface;
class QComboBox;
class QWidget;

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

/// The accessible name a caption gives: the caption without its accelerator mark or a closing
/// colon ("Group:" is read "Group").
QString AccessibleCaption(const QString& caption);

/// Makes every label of `window` the buddy label of the field that carries its caption as its
/// accessible name, so that a reader announces the field with its caption.
void LinkLabels(QWidget* window);
} // namespace tessaline
