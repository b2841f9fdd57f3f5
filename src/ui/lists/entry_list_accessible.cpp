// The entry lists' accessible interface.
#include "ui/lists/entry_list_accessible.h"

#include "ui/lists/entry_model.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace tessaline {
namespace {
// Set on the brand lists only: whether the list holds matches.
constexpr const char* kMatchesProperty = "tessalineMatches";

class EntryListAccessible : public QAccessibleWidget
{
public:
    explicit EntryListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    // The name is the field's own (its accessible name or buddy label); the value is the label
    // of what is shown, or the text as it stands when it is no entry (a bare model name).
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value) {
            return QAccessibleWidget::text(t);
        }
        return ShownLabel(combo());
    }

    // The drop-down's list, then the edit field where there is one: the value gives the label
    // of an entry, the edit field the whole text, a model name over 80 characters included.
    int childCount() const override { return combo()->lineEdit() != nullptr ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        QLineEdit* edit = combo()->lineEdit();
        return index == 1 && edit != nullptr ? QAccessible::queryAccessibleInterface(edit)
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == combo()->view()) {
            return 0;
        }
        return child->object() != nullptr && child->object() == combo()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        const QVariant matches = combo()->property(kMatchesProperty);
        if (matches.isValid()) {
            state.checkable = true;
            state.checked = matches.toBool();
        }
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            return;
        }
        if (combo()->view()->isVisible()) {
            combo()->hidePopup();
        } else {
            combo()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};
} // namespace

QAccessibleInterface* MakeEntryListAccessible(QComboBox* list)
{
    return new EntryListAccessible(list);
}

QString ShownLabel(const QComboBox* list)
{
    const QString shown = list->isEditable() ? list->lineEdit()->text() : list->currentText();
    const int entry =
        list->isEditable() ? list->findText(shown, Qt::MatchExactly) : list->currentIndex();
    return entry >= 0 ? ItemLabel(list, entry) : shown;
}

void SetMatchState(QComboBox* list, bool matches)
{
    const QVariant before = list->property(kMatchesProperty);
    list->setProperty(kMatchesProperty, matches);
    // Setting the description sends its own change event.
    list->setAccessibleDescription(matches ? QStringLiteral("green, matches")
                                           : QStringLiteral("white, no matches"));
    if (before.isValid() && before.toBool() == matches) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(list, changed);
    QAccessible::updateAccessibility(&event);
}
} // namespace tessaline
