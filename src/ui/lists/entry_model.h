#pragma once
// The entry lists' models: record entries kept as their parts and auxiliary entries kept as
// their bytes, each made into a text when asked.
#include "data/entries.h"

#include <QAbstractListModel>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace tessaline {
class SortedEntries;

/// The role an entry list's model answers with the label an entry is drawn with: the text
/// before character 81, trailing spaces removed. The record number or auxiliary tail is data,
/// not something to show.
inline constexpr int kLabelRole = Qt::UserRole + 1;

/// The label of entry `row` of `combo`: its label role where the model answers one, else its
/// text.
QString ItemLabel(const QComboBox* combo, int row);

/// Record entries in a given order; an entry's text (label padded to 80 characters, then the
/// record number) is made, decoded, each time a view or a caller asks for it. A list of 10,000
/// entries then holds 24 bytes an entry instead of a text of 82 characters. An assistive tool
/// reads an entry by its label.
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

    /// Entry `row`; nothing when there is none.
    std::optional<mdlJorv::RecordRef> Entry(int row) const;

private:
    const std::vector<mdlJorv::RecordRef>& Entries() const;

    std::size_t m_count = 0;
    bool m_settingPending = false;
    std::vector<mdlJorv::RecordRef> m_entries;
    std::shared_ptr<SortedEntries> m_sorted;
};

/// Auxiliary entries (and the list's headings) in a given order, kept as their Windows-1252
/// bytes; an assistive tool reads an entry by its label.
class AuxEntryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// Replaces the entries with `entries`, in that order, in one reset.
    void SetEntries(std::vector<std::string> entries);

    /// The bytes of entry `row`; nothing when there is none.
    std::optional<std::string> Entry(int row) const;

private:
    std::vector<std::string> m_entries;
};
} // namespace tessaline
