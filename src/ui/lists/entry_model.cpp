// Entry lists' entries whose texts are made on demand.
#include "ui/lists/entry_model.h"

#include "ui/bridge/codec.h"
#include "ui/lists/record_order.h"

#include <QComboBox>

#include <string>
#include <string_view>
#include <utility>

namespace tessaline {
namespace {
bool IsTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

bool IsLabelRole(int role)
{
    return role == kLabelRole || role == Qt::AccessibleTextRole;
}

// What the label roles answer with `label`: an assistive tool reads a blank label as a space,
// since an empty text makes a reader fall back on the item's whole text.
QVariant LabelData(std::string_view label, int role)
{
    const QString text = FromBytes(label);
    return role == Qt::AccessibleTextRole && text.isEmpty() ? QStringLiteral(" ") : text;
}

template <typename Entries>
const typename Entries::value_type* EntryAt(const Entries& entries, int row)
{
    return row >= 0 && static_cast<std::size_t>(row) < entries.size()
               ? &entries[static_cast<std::size_t>(row)]
               : nullptr;
}
} // namespace

QString ItemLabel(const QComboBox* combo, int row)
{
    const QVariant label = combo->itemData(row, kLabelRole);
    return label.isValid() ? label.toString() : combo->itemText(row);
}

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
    if (!index.isValid() || (!IsTextRole(role) && !IsLabelRole(role))) {
        return {};
    }
    // The box reads its first entry when the model is reset, to select it, and is then set to
    // no entry: entries still being ordered are not waited for for that.
    if (m_settingPending) {
        return {};
    }
    const mdlJorv::RecordRef* entry = EntryAt(Entries(), index.row());
    if (entry == nullptr) {
        return {};
    }
    if (IsLabelRole(role)) {
        return LabelData(mdlJorv::LabelOf(entry->label), role);
    }
    std::string text;
    mdlJorv::WriteRecordEntry(text, entry->label, entry->record);
    return FromBytes(text);
}

std::optional<mdlJorv::RecordRef> RecordEntryModel::Entry(int row) const
{
    if (m_settingPending) {
        return std::nullopt;
    }
    const mdlJorv::RecordRef* entry = EntryAt(Entries(), row);
    return entry != nullptr ? std::optional<mdlJorv::RecordRef>(*entry) : std::nullopt;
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

int AuxEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant AuxEntryModel::data(const QModelIndex& index, int role) const
{
    const std::string* entry = index.isValid() ? EntryAt(m_entries, index.row()) : nullptr;
    if (entry == nullptr) {
        return {};
    }
    if (IsLabelRole(role)) {
        return LabelData(mdlJorv::LabelOf(*entry), role);
    }
    return IsTextRole(role) ? QVariant(FromBytes(*entry)) : QVariant();
}

void AuxEntryModel::SetEntries(std::vector<std::string> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

std::optional<std::string> AuxEntryModel::Entry(int row) const
{
    const std::string* entry = EntryAt(m_entries, row);
    return entry != nullptr ? std::optional<std::string>(*entry) : std::nullopt;
}
} // namespace tessaline
