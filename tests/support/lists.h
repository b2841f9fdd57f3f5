#pragma once
// What the entry lists and list boxes hold, as the texts a test compares.
#include "data/entries.h"
#include "ui/bridge/codec.h"

#include <QComboBox>
#include <QLatin1Char>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {
/// Every entry of `combo`, in its order.
inline QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items.append(combo->itemText(i));
    }
    return items;
}

inline QStringList Items(const QComboBox& combo)
{
    return Items(&combo);
}

/// Every item of `list`, in its order.
inline QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items.append(list->item(i)->text());
    }
    return items;
}

/// The texts of record entries, in their order, leaving out any that cannot be written; one
/// byte buffer serves them all.
inline QStringList RecordEntryTexts(const std::vector<mdlJorv::RecordRef>& entries)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    std::string text;
    for (const mdlJorv::RecordRef& entry : entries) {
        if (mdlJorv::WriteRecordEntry(text, entry.label, entry.record)) {
            texts.push_back(tessaline::FromBytes(text));
        }
    }
    return texts;
}

/// A record entry: `label` padded to 80 characters, then the record number.
inline QString Entry(const QString& label, int record)
{
    return label.leftJustified(80, QLatin1Char(' ')) + QString::number(record);
}
} // namespace testsupport
