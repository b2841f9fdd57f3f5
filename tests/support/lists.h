#pragma once
// What the entry lists and list boxes hold, as the texts a test compares.
#include <QComboBox>
#include <QLatin1Char>
#include <QListWidget>
#include <QString>
#include <QStringList>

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

/// A record entry: `label` padded to 80 characters, then the record number.
inline QString Entry(const QString& label, int record)
{
    return label.leftJustified(80, QLatin1Char(' ')) + QString::number(record);
}
} // namespace testsupport
