// Record entries whose texts are made on demand.
#include "ui/entry_model.h"

#include "ui/accessible.h"
#include "ui/codec.h"
#include "ui/combos.h"

#include <QComboBox>

#include <string>

namespace tessaline {
int RecordEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RecordEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= m_entries.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    const mdlJorv::RecordRef& entry = m_entries[static_cast<std::size_t>(index.row())];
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
    m_entries = std::move(entries);
    m_entries.shrink_to_fit();
    endResetModel();
}

void FillRecords(QComboBox* combo, std::vector<mdlJorv::RecordRef> entries)
{
    std::erase_if(entries, [](const mdlJorv::RecordRef& entry) {
        return !mdlJorv::FitsRecordEntry(entry.label) || entry.record < 0;
    });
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
} // namespace tessaline
