// Record entries whose texts are made on demand.
#include "ui/entry_model.h"

#include "ui/accessible.h"
#include "ui/codec.h"
#include "ui/combos.h"
#include "ui/record_order.h"

#include <QComboBox>

#include <string>
#include <utility>

namespace tessaline {

int RecordEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_count);
}

const std::vector<mdlJorv::RecordRef>& RecordEntryModel::Entries() const
{
    if (!m_sorted) {
        return m_entries;
    }
    // The one wait on the windows' thread: a read that comes before the sorted entries' queued
    // call (a drop-down opened at once, a screen reader) waits for the sort. That is safe: the
    // model holds the list, whose destructor waits for its sort, and the sort's thread reads
    // only its own entries and locale, takes no lock the windows' thread holds, and posts to
    // the list alone.
    return m_sorted->Get();
}

QVariant RecordEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    // The box reads its first entry when the model is reset, to select it, and is then set to
    // no entry: entries still being ordered are not waited for for that.
    if (m_settingPending) {
        return {};
    }
    const std::vector<mdlJorv::RecordRef>& entries = Entries();
    if (static_cast<std::size_t>(index.row()) >= entries.size()) {
        return {};
    }
    const mdlJorv::RecordRef& entry = entries[static_cast<std::size_t>(index.row())];
    std::string text;
    mdlJorv::WriteRecordEntry(text, entry.label, entry.record);
    if (role == Qt::AccessibleTextRole) {
        return AccessibleEntryText(FromBytes(text));
    }
    return FromBytes(text);
}

void RecordEntryModel::SetEntries(std::vector<mdlJorv::RecordRef> entries)
{
    beginResetModel();
    m_sorted.reset();
    m_entries = std::move(entries);
    m_entries.shrink_to_fit();
    m_count = m_entries.size();
    endResetModel();
}

void RecordEntryModel::SetEntries(std::shared_ptr<SortedEntries> entries)
{
    beginResetModel();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_count = entries->size();
    m_sorted = std::move(entries);
    m_settingPending = true;
    endResetModel();
    m_settingPending = false;
}

namespace {
template <typename Entries> void Fill(QComboBox* combo, Entries entries)
{
    auto* model = qobject_cast<RecordEntryModel*>(combo->model());
    if (model == nullptr) {
        model = new RecordEntryModel(combo);
        combo->setModel(model);
    }
    model->SetEntries(std::move(entries));
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) {
        SetEditText(combo, QString());
    }
}
} // namespace

void FillRecords(QComboBox* combo, std::vector<mdlJorv::RecordRef> entries)
{
    KeepWritable(entries);
    Fill(combo, std::move(entries));
}

void FillRecords(QComboBox* combo, std::shared_ptr<SortedEntries> entries)
{
    Fill(combo, std::move(entries));
}
} // namespace tessaline
