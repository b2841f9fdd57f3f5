// Record entries whose texts are made on demand.
#include "ui/entry_model.h"

#include "ui/accessible.h"
#include "ui/codec.h"
#include "ui/combos.h"
#include "ui/record_order.h"

#include <QComboBox>

#include <chrono>
#include <string>
#include <utility>

namespace tessaline {
PendingEntries ReadyEntries(std::vector<mdlJorv::RecordRef> entries)
{
    std::promise<std::vector<mdlJorv::RecordRef>> ready;
    PendingEntries pending{entries.size(), ready.get_future(), {}};
    ready.set_value(std::move(entries));
    return pending;
}

int RecordEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_count);
}

const std::vector<mdlJorv::RecordRef>& RecordEntryModel::Entries() const
{
    if (m_pending.valid()) {
        if (m_begin && m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            m_begin();
        }
        m_entries = m_pending.get();
        m_begin = nullptr;
    }
    return m_entries;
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
    m_pending = {};
    m_begin = nullptr;
    m_entries = std::move(entries);
    m_entries.shrink_to_fit();
    m_count = m_entries.size();
    endResetModel();
}

void RecordEntryModel::SetEntries(PendingEntries entries)
{
    beginResetModel();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_count = entries.count;
    m_pending = std::move(entries.entries);
    m_begin = std::move(entries.begin);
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

void FillRecords(QComboBox* combo, PendingEntries entries)
{
    Fill(combo, std::move(entries));
}
} // namespace tessaline
