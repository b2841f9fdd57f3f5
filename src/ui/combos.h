#pragma once
#include <QComboBox>
#include <QStringList>

namespace tessaline {
/// A combo box that reports its drop-down opening and draws record and auxiliary entries by their
/// label only (the text before character 81, trailing spaces removed); the entry text itself
/// stays whole. Its edit field, when it has one, shows a whole entry scrolled to its start.
class EntryCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit EntryCombo(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    /// The drop-down is about to open.
    void dropDown();
};

/// Replaces the entries with `entries` sorted by whole text with the user's collation, in one
/// batch; no entry is selected afterwards and the edit field is empty.
void FillSorted(QComboBox* combo, QStringList entries);

/// Replaces the entries with `entries` in the given order, in one batch; nothing selected.
void FillInOrder(QComboBox* combo, const QStringList& entries);

/// Puts `text` into an editable combo's edit field, scrolled to its start.
void SetEditText(QComboBox* combo, const QString& text);
} // namespace tessaline
