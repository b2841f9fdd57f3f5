// An edit field's text placed by the face's Windows line metrics.
#include "ui/look/edit_field_text.h"

#include "ui/event_filter.h"
#include "ui/look/line_metrics.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QObject>

#include <algorithm>

namespace tessaline {
namespace {
// QLineEdit centres the text's bounding box (at least Qt's line) in its field, so the baseline
// moves with the text, and a text with a ring and a descender is drawn with its ring cut. A
// negative bottom margin (it moves the text down, it clips nothing) chosen for the field's
// height keeps the baseline, for every text from plain letters to marked capitals over
// descenders, low enough for the marks and high enough for the descenders.
class EditFieldPlacer : public EventFilterOn<QLineEdit>
{
public:
    explicit EditFieldPlacer(QLineEdit* edit) : EventFilterOn(edit) { Place(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == target() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
            Place();
        }
        return false;
    }

private:
    void Place()
    {
        const QFontMetrics fm(target()->font());
        const LineMetrics line = RowMetrics(target()->font());
        const int height = target()->height();
        const int lowest = fm.height();
        const int highest =
            std::max(lowest, fm.boundingRect(QStringLiteral("\u00C5\u00C9gj")).height());
        // Qt's centring: the box's top at half the room left, the baseline an ascent below.
        auto baseline = [&](int box, int extra) {
            return (height + extra - box + 1) / 2 + fm.ascent();
        };
        int extra = 0;
        for (int candidate = 0; candidate <= height; ++candidate) {
            if (baseline(highest, candidate) > line.ascent &&
                baseline(lowest, candidate) + line.descent <= height) {
                extra = candidate;
                break;
            }
        }
        QMargins margins = target()->textMargins();
        if (margins.bottom() != -extra) {
            margins.setBottom(-extra);
            target()->setTextMargins(margins);
        }
    }
};
} // namespace

void PlaceEditFieldText(QLineEdit* edit)
{
    new EditFieldPlacer(edit);
}
} // namespace tessaline
