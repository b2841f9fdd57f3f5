// The entry lists' drawing, choosing and filling.
#include "ui/combos.h"

#include "data/entries.h"
#include "ui/accessible.h"
#include "ui/codec.h"
#include "ui/entry_model.h"
#include "ui/rows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <optional>
#include <string>

namespace tessaline {
namespace {
// Draws an entry by its label; the record number or auxiliary tail is data, not something to show.
class LabelDelegate : public RowDelegate
{
public:
    using RowDelegate::RowDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return EntryLabel(value.toString());
    }
};

QStringListModel* ListModelOf(QComboBox* combo)
{
    auto* model = qobject_cast<QStringListModel*>(combo->model());
    if (model == nullptr) {
        model = new EntryListModel(combo);
        combo->setModel(model);
    }
    return model;
}

// One batch: a model reset instead of one insertion (and one re-layout) per entry.
void SetEntries(QComboBox* combo, const QStringList& entries)
{
    ListModelOf(combo)->setStringList(entries);
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) {
        SetEditText(combo, QString());
    }
}
} // namespace

EntryCombo::EntryCombo(QWidget* parent, Entries entries) : QComboBox(parent)
{
    if (entries == Entries::Records) {
        setModel(new RecordEntryModel(this));
    } else {
        setModel(new EntryListModel(this));
    }
    InstallEntryListAccessibility();
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Typing into an edit field requests nothing, so it inserts nothing either.
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new LabelDelegate(this));
    if (auto* list = qobject_cast<QListView*>(view())) {
        list->setUniformItemSizes(true);
    }
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (QLineEdit* edit = lineEdit()) {
            edit->setCursorPosition(0);
        }
        if (!m_finishingEdit) {
            emit entryChosen(index);
        }
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (QLineEdit* edit = lineEdit()) {
            edit->setCursorPosition(0);
        }
    });
}

void EntryCombo::showPopup()
{
    // A list without edit field takes its drop-down's colours from the system's menus; the
    // list's own belong to its fixed colours.
    if (QWidget* popup = view()->window(); popup != window()) {
        popup->setPalette(palette());
    }
    emit dropDown();
    QComboBox::showPopup();
}

void EntryCombo::SetEditField(EditField editField)
{
    setEditable(editField == EditField::Shown);
    DropCompleter();
}

void AuxCombo::showPopup()
{
    EntryCombo::showPopup();
    QWidget* popup = view()->window();
    if (popup == window() || !popup->isVisible()) {
        return;
    }
    const QRect shown = popup->geometry();
    popup->setGeometry(mapToGlobal(QPoint(0, 0)).x(), shown.y(), width(), shown.height());
}

void EntryCombo::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (!isEditable()) {
        option->currentText = EntryLabel(option->currentText);
    }
}

// Enter in the edit field, and leaving it, make QComboBox pick the entry whose text equals the
// typed text and report it as activated; that is typing, not choosing.
void EntryCombo::keyPressEvent(QKeyEvent* event)
{
    DropCompleter();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QScopedValueRollback finishing(m_finishingEdit, enter && isEditable());
    QComboBox::keyPressEvent(event);
}

void EntryCombo::focusInEvent(QFocusEvent* event)
{
    DropCompleter();
    QComboBox::focusInEvent(event);
}

void EntryCombo::focusOutEvent(QFocusEvent* event)
{
    const QScopedValueRollback finishing(m_finishingEdit, isEditable());
    QComboBox::focusOutEvent(event);
}

// An editable QComboBox completes typed text inline to a whole entry; the entries carry record
// numbers after their labels, so completion would fill the field with padding and digits. Each
// new edit field brings a completer: it is dropped when the field is made and again before the
// field takes the focus or a key.
void EntryCombo::DropCompleter()
{
    if (QLineEdit* edit = lineEdit(); edit != nullptr && edit->completer() != nullptr) {
        setCompleter(nullptr);
    }
}

QString EntryLabel(const QString& entryText)
{
    // Entry texts are decoded from the data's bytes, and the code page gives every one back.
    const std::optional<std::string> bytes = ToBytes(entryText);
    return bytes ? FromBytes(mdlJorv::LabelOf(*bytes)) : entryText;
}

void FillInOrder(QComboBox* combo, const QStringList& entries)
{
    SetEntries(combo, entries);
}

void SetEditText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->setCursorPosition(0);
    }
}
} // namespace tessaline
