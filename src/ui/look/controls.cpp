// The factories of the windows' controls.
#include "ui/look/controls.h"

#include "ui/look/caption_style.h"
#include "ui/look/edit_field_text.h"
#include "ui/look/fonts.h"
#include "ui/look/labels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

namespace tessaline {
namespace {
// A list text box whose bold text keeps its weight on a scaled screen, as the edit fields'
// does (KeepTextBold): each visible block is drawn once more, a device pixel to the right,
// the darker pixel of the two kept.
class ListTextBox : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // The base class paints the box in full first. The second pass then blends over those pixels
    // through DrawDarker, so it has to come after.
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        const qreal ratio = viewport()->devicePixelRatioF();
        // The second pass draws all text in the plain Text colour and knows nothing of a
        // selection, so it would darken the highlighted letters.
        if (ratio <= 1 || !font().bold() || textCursor().hasSelection()) {
            return;
        }
        QPainter painter(viewport());
        painter.setClipRect(event->rect());
        // One device pixel in logical units: at a ratio of 2 this is 0.5, which the scaled painter
        // turns back into 1.
        const QPointF moved(1 / ratio, 0);
        const QRect area = event->rect();
        DrawDarker(painter, viewport(), palette().color(QPalette::Base), [&](QPainter& into) {
            into.setPen(palette().color(QPalette::Text));
            into.setFont(font());
            DrawBlocks(into, area, moved);
        });
    }

private:
    // Block geometry is in the document's coordinates until contentOffset() moves it to the
    // viewport's. Blocks run downwards, so the first one starting below `area` ends the loop: with
    // a bottom of 99, a block at 100 stops it.
    void DrawBlocks(QPainter& into, const QRect& area, const QPointF& moved)
    {
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
            if (place.top() > area.bottom()) {
                break;
            }
            if (block.isVisible() && block.layout() != nullptr) {
                // The block's own layout already holds the wrapped lines, so the second copy
                // breaks where the first did.
                block.layout()->draw(&into, place.topLeft() + moved);
            }
        }
    }
};

// Names `control`, places it at `geometry` and gives it bold Tahoma at `points`.
template <typename Control>
Control* Placed(Control* control, const char* name, const QRect& geometry, qreal points)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setFont(TahomaFont(points));
    return control;
}
} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                  const LabelLook& look)
{
    auto* label = Placed(new QLabel(caption, parent), name, geometry, kCaptionPoints);
    // The style is shared and stays the application's: setStyle takes no ownership.
    label->setStyle(CaptionStyle());
    label->setAlignment(look.side | Qt::AlignTop);
    // LinkLabels skips a label without an accessible name, so an unnamed one gets no buddy from
    // it.
    if (look.named) {
        label->setAccessibleName(AccessibleCaption(caption));
    }
    if (look.fit == CaptionFit::Wrapped) {
        label->setWordWrap(true);
    } else if (look.fit == CaptionFit::OneLine) {
        // Measures with the font and width set by Placed, so it must follow it. Six characters 4
        // pixels too wide are each tightened by 0.7.
        FitCaption(label);
    }
    return label;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                       const QRect& geometry)
{
    auto* box = Placed(new QLineEdit(parent), name, geometry, kControlPoints);
    box->setAccessibleName(accessibleName);
    KeepTextBold(box);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, qreal points)
{
    auto* button = Placed(new QPushButton(caption, parent), name, geometry, points);
    button->setStyle(CaptionStyle());
    // No default button: Enter presses nothing, and no button takes Enter on its own either.
    button->setAutoDefault(false);
    button->setDefault(false);
    // Works on a copy, as remove() edits in place; "&Save" is read "Save".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

QPlainTextEdit* MakeListTextBox(QWidget* parent, const char* name, const QString& accessibleName,
                                const QRect& geometry)
{
    auto* box = Placed(new ListTextBox(parent), name, geometry, kControlPoints);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the line is broken too; with no horizontal bar its end would be out of
    // sight.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setAccessibleName(accessibleName);
    return box;
}

void SetUpEntryList(EntryCombo* list, const char* name, const QString& accessibleName,
                    const QRect& geometry, EditField editField)
{
    list->setObjectName(QLatin1String(name));
    list->SetEditField(editField);
    list->setGeometry(geometry);
    list->setFont(TahomaFont(kControlPoints));
    list->setAccessibleName(accessibleName);
    // Null for a list without an edit field. The text is placed by the edit's height and font,
    // hence after both are set.
    if (QLineEdit* edit = list->lineEdit()) {
        PlaceEditFieldText(edit);
        edit->setAccessibleName(accessibleName);
        KeepTextBold(edit);
    }
}
} // namespace tessaline
