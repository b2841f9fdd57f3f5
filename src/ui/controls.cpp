/*
 * Makes the plain controls the windows are built from: labels, text boxes, buttons and entry
 * lists, each given its object name, geometry, Tahoma font and accessible name in one call. The
 * Make functions create the control as a child of `parent`, which then owns it, while
 * SetUpEntryList works on a list its caller has made.
 */
#include "ui/controls.h"

#include "ui/captions.h"
#include "ui/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                  const LabelLook& look)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(TahomaFont(kCaptionPoints));
    label->setAlignment(look.side | Qt::AlignTop);
    if (look.named)
        label->setAccessibleName(caption);
    // Fitting comes last, once the label has its text, geometry and font. With any other fit the
    // caption stays as it was given.
    if (look.fit == CaptionFit::Wrapped)
        label->setWordWrap(true);
    else if (look.fit == CaptionFit::OneLine)
        FitCaption(label);
    return label;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                       const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(TahomaFont(kControlPoints));
    box->setAccessibleName(accessibleName);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, qreal points)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(TahomaFont(points));
    // No default button: Enter presses nothing, and no button takes Enter on its own either.
    button->setAutoDefault(false);
    button->setDefault(false);
    // A screen reader would read the mnemonic mark as text: "&Back" is named "Back". Each
    // ampersand goes, so a doubled one leaves none.
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

void SetUpEntryList(EntryCombo* list, const char* name, const QString& accessibleName,
                    const QRect& geometry, EditField editField)
{
    list->setObjectName(QLatin1String(name));
    // This comes before the completer is removed: an editable combo box gets its edit field here,
    // with a completer of its own, and setCompleter has no effect without that field.
    list->setEditable(editField == EditField::Shown);
    if (editField == EditField::Shown) {
        // Otherwise Return in the edit field would add the typed text to the list as a new entry.
        list->setInsertPolicy(QComboBox::NoInsert);
        // Typing into the edit field requests nothing, so it must not complete to an entry either.
        list->setCompleter(nullptr);
    }
    list->setGeometry(geometry);
    list->setFont(TahomaFont(kControlPoints));
    list->setAccessibleName(accessibleName);
}
} // namespace tessaline
