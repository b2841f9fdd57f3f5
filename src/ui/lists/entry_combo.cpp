// The entry lists' drawing, choosing and filling.
#include "ui/lists/entry_combo.h"

#include "ui/lists/entry_list_accessible.h"
#include "ui/lists/row_delegate.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>

#include <utility>

namespace tessaline {
namespace {
QAccessibleInterface* EntryListFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(EntryCombo::staticMetaObject.className())) {
        return nullptr;
    }
    auto* list = qobject_cast<EntryCombo*>(object);
    return list != nullptr ? MakeEntryListAccessible(list) : nullptr;
}

// Installs the entry lists' accessible interface once.
void InstallEntryListAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(EntryListFactory);
        return true;
    }();
    (void)installed;
}

// One batch: a model reset instead of one insertion (and one re-layout) per entry.
template <typename Model, typename Entries> void Fill(QComboBox* combo, Entries entries)
{
    auto* model = qobject_cast<Model*>(combo->model());
    if (model == nullptr) {
        model = new Model(combo);
        combo->setModel(model);
    }
    model->SetEntries(std::move(entries));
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
        setModel(new AuxEntryModel(this));
    }
    InstallEntryListAccessibility();
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Typing into an edit field requests nothing, so it inserts nothing either.
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new RowDelegate(this));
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
        option->currentText = ItemLabel(this, currentIndex());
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

void FillInOrder(QComboBox* combo, std::vector<std::string> entries)
{
    Fill<AuxEntryModel>(combo, std::move(entries));
}

void FillRecords(QComboBox* combo, std::vector<mdlJorv::RecordRef> entries)
{
    mdlJorv::KeepWritable(entries);
    Fill<RecordEntryModel>(combo, std::move(entries));
}

void FillRecords(QComboBox* combo, std::shared_ptr<SortedEntries> entries)
{
    Fill<RecordEntryModel>(combo, std::move(entries));
}

std::optional<mdlJorv::RecordRef> ChosenRecord(const QComboBox* combo, int index)
{
    const auto* model = qobject_cast<const RecordEntryModel*>(combo->model());
    return model != nullptr ? model->Entry(index) : std::nullopt;
}

std::optional<std::string> ChosenAuxEntry(const QComboBox* combo, int index)
{
    const auto* model = qobject_cast<const AuxEntryModel*>(combo->model());
    return model != nullptr ? model->Entry(index) : std::nullopt;
}

void SetEditText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->setCursorPosition(0);
    }
}
} // namespace tessaline
