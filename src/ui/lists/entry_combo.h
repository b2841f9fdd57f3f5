#pragma once
// The entry lists: combo boxes that hold record and auxiliary entries, and how they are filled.
#include "data/entries.h"
#include "ui/lists/entry_model.h"

#include <QComboBox>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tessaline {
/// Whether an entry list has an edit field.
enum class EditField { Shown, None };

/// What an entry list holds: record entries (made from the data on demand) or auxiliary entries
/// (kept as their bytes).
enum class Entries { Records, Texts };

/// A combo box that reports its drop-down opening and draws record and auxiliary entries by their
/// label only (the text before character 81, trailing spaces removed); the entry text itself
/// stays whole. Its edit field, when it has one, shows a whole entry scrolled to its start.
class EntryCombo : public QComboBox
{
    Q_OBJECT
public:
    /// The box is made with the model for `entries`, before its drop-down's list exists: a model
    /// set later is handed to that list and its selection made again, each time.
    explicit EntryCombo(QWidget* parent = nullptr, Entries entries = Entries::Records);
    void showPopup() override;

    /// Gives the box an edit field or none; like every edit field of an entry list, it inserts
    /// nothing typed and completes nothing.
    void SetEditField(EditField editField);

signals:
    /// The drop-down is about to open.
    void dropDown();
    /// The user chose entry `index` with the mouse or the keyboard. Unlike activated(), text
    /// typed into the edit field never raises it, not even when Enter or leaving the field makes
    /// the box pick the entry that the typed text spells.
    void entryChosen(int index);

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DropCompleter();
    bool m_finishingEdit = false;
};

/// An entry list without edit field whose drop-down stays as wide as the box: a non-editable
/// combo's drop-down would widen to its longest entry, and auxiliary entries carry 59 spaces and
/// a tail behind their labels.
class AuxCombo : public EntryCombo
{
    Q_OBJECT
public:
    explicit AuxCombo(QWidget* parent = nullptr) : EntryCombo(parent, Entries::Texts) {}
    void showPopup() override;
};

/// Replaces the entries of `combo` with `entries` (Windows-1252 bytes) in the given order, in
/// one batch; no entry is selected afterwards and the edit field is empty.
void FillInOrder(QComboBox* combo, std::vector<std::string> entries);

/// Replaces the entries of `combo` with `entries` in the given order, in one batch, leaving out
/// any that cannot be written as a record entry; no entry is selected afterwards and the edit
/// field is empty. The entries' labels must outlive the combo's use of them.
void FillRecords(QComboBox* combo, std::vector<mdlJorv::RecordRef> entries);

/// The same with entries whose order may still be being made, which it does not wait for; all
/// of them must be writable.
void FillRecords(QComboBox* combo, std::shared_ptr<SortedEntries> entries);

/// The record entry at `index` of a record list, as the user chose it; nothing for no entry.
std::optional<mdlJorv::RecordRef> ChosenRecord(const QComboBox* combo, int index);

/// The bytes of the auxiliary entry at `index`; nothing for no entry.
std::optional<std::string> ChosenAuxEntry(const QComboBox* combo, int index);

/// Puts `text` into an editable combo's edit field, scrolled to its start.
void SetEditText(QComboBox* combo, const QString& text);
} // namespace tessaline
