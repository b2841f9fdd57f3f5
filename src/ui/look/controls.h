#pragma once
// Factories of the windows' labels, text boxes, buttons and entry lists, in the common look.
#include "ui/lists/entry_combo.h"

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessaline {
/// Point size of the windows' captions.
inline constexpr qreal kCaptionPoints = 9.75;
/// Point size of the boxes, lists and most buttons.
inline constexpr qreal kControlPoints = 8.25;

/// How a label's caption meets its box.
enum class CaptionFit {
    AsIs,    ///< drawn in its font as it is
    OneLine, ///< kept on one line, its letter spacing tightened when the face is too wide
    Wrapped, ///< broken into lines at its spaces
};

/// What sets one window's labels apart from another's.
struct LabelLook
{
    Qt::Alignment side = Qt::AlignRight; ///< the horizontal side; captions always sit at the top
    CaptionFit fit = CaptionFit::OneLine;
    bool named = true; ///< the caption is also the accessible name
};

/// A label `name` at `geometry` showing `caption` in bold Tahoma at the caption size.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                  const LabelLook& look = {});

/// A one-line text box `name` at `geometry` in bold Tahoma at the control size.
QLineEdit* MakeTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                       const QRect& geometry);

/// A push button `name` at `geometry` showing `caption` (with its accelerator) in bold Tahoma at
/// `points`; it is never a default button.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, qreal points = kControlPoints);

/// Gives `list` its name, geometry, bold Tahoma at the control size, accessible name and edit
/// field (or none).
void SetUpEntryList(EntryCombo* list, const char* name, const QString& accessibleName,
                    const QRect& geometry, EditField editField);

/// A multi-line text box `name` at `geometry` for a supplies or accessories text: it wraps long
/// lines at its width, has a vertical scroll bar and no horizontal one, and Tab leaves it.
QPlainTextEdit* MakeListTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                                const QRect& geometry);

/// An entry list of type `Combo` (an EntryCombo), set up by SetUpEntryList.
template <typename Combo = EntryCombo>
Combo* MakeEntryList(QWidget* parent, const char* name, const QString& accessibleName,
                     const QRect& geometry, EditField editField = EditField::Shown)
{
    auto* list = new Combo(parent);
    SetUpEntryList(list, name, accessibleName, geometry, editField);
    return list;
}
} // namespace tessaline
