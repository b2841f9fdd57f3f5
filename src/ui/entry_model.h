#pragma once
// An entry list's model that keeps record entries as their parts and makes a text when asked.
#include "data/entries.h"

#include <QAbstractListModel>

#include <cstddef>
#include <memory>
#include <vector>

class QComboBox;

namespace tessaline {
class SortedEntries;

/// Record entries in a given order; an entry's text (label padded to 80 characters, then the
/// record number) is made, decoded, each time a view or a caller asks for it. A list of 10,000
/// entries then holds 24 bytes an entry instead of a text of 82 characters.
class RecordEntryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// Replaces the entries with `entries`, in that order, in one reset.
    void SetEntries(std::vector<mdlJorv::RecordRef> entries);

    /// Replaces the entries with the `entries->size()` entries of a list that may still be
    /// being sorted, in one reset; they are read from it, which begins the sort if nobody has.
    /// During the reset an entry reads as nothing.
    void SetEntries(std::shared_ptr<SortedEntries> entries);

private:
    const std::vector<mdlJorv::RecordRef>& Entries() const;

    std::size_t m_count = 0;
    bool m_settingPending = false;
    std::vector<mdlJorv::RecordRef> m_entries;
    std::shared_ptr<SortedEntries> m_sorted;
};

/// Replaces the entries of `combo` with `entries` in the given order, in one batch, leaving out
/// any that cannot be written as a record entry; no entry is selected afterwards and the edit
/// field is empty. The entries' labels must outlive the combo's use of them.
void FillRecords(QComboBox* combo, std::vector<mdlJorv::RecordRef> entries);

/// The same with entries whose order may still be being made, which it does not wait for; all
/// of them must be writable.
void FillRecords(QComboBox* combo, std::shared_ptr<SortedEntries> entries);
} // namespace tessaline
