// List rows and edit fields laid out by the face's Windows line metrics.
#include "ui/rows.h"

#include "ui/caption_style.h"
#include "ui/entry_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tessaline {
namespace {
// Byte offsets of the fields read from the two tables.
constexpr qsizetype kUnitsPerEmOffset = 18; // head
constexpr qsizetype kWinAscentOffset = 74;  // OS/2
constexpr qsizetype kWinDescentOffset = 76; // OS/2

// Big-endian, byte by byte: with a pointer into the table GCC's bounds analysis takes Qt's
// shared empty array for the table and reports an overrun, sizes checked or not.
quint16 ReadU16(const QByteArray& table, qsizetype offset)
{
    const auto byte = [&table](qsizetype at) {
        return static_cast<quint16>(static_cast<uchar>(table.at(at)));
    };
    return static_cast<quint16>(byte(offset) << 8 | byte(offset + 1));
}

class FirstArrowFilter : public QObject
{
public:
    explicit FirstArrowFilter(QAbstractItemView* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        const QAbstractItemModel* model = m_list->model();
        if (model == nullptr || model->rowCount() == 0 || m_list->selectionModel() == nullptr ||
            m_list->selectionModel()->hasSelection()) {
            return false;
        }
        m_list->setCurrentIndex(model->index(0, 0));
        return true;
    }

private:
    QAbstractItemView* m_list;
};

// QLineEdit centres the text's bounding box (at least Qt's line) in its field, so the baseline
// moves with the text, and a text with a ring and a descender is drawn with its ring cut. A
// negative bottom margin (it moves the text down, it clips nothing) chosen for the field's
// height keeps the baseline, for every text from plain letters to marked capitals over
// descenders, low enough for the marks and high enough for the descenders.
class EditFieldPlacer : public QObject
{
public:
    explicit EditFieldPlacer(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
            Place();
        }
        return false;
    }

private:
    void Place()
    {
        const QFontMetrics fm(m_edit->font());
        const LineMetrics line = RowMetrics(m_edit->font());
        const int height = m_edit->height();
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
        QMargins margins = m_edit->textMargins();
        if (margins.bottom() != -extra) {
            margins.setBottom(-extra);
            m_edit->setTextMargins(margins);
        }
    }

    QLineEdit* m_edit;
};

int Scaled(quint16 units, quint16 unitsPerEm, qreal pixelSize)
{
    return static_cast<int>(std::lround(units * pixelSize / unitsPerEm));
}
} // namespace

std::optional<LineMetrics> WindowsLineMetrics(const QByteArray& os2Table,
                                              const QByteArray& headTable, qreal pixelSize)
{
    if (os2Table.size() < kWinDescentOffset + 2 || headTable.size() < kUnitsPerEmOffset + 2) {
        return std::nullopt;
    }
    const quint16 unitsPerEm = ReadU16(headTable, kUnitsPerEmOffset);
    const quint16 winAscent = ReadU16(os2Table, kWinAscentOffset);
    const quint16 winDescent = ReadU16(os2Table, kWinDescentOffset);
    if (unitsPerEm == 0 || winAscent == 0 || pixelSize <= 0) {
        return std::nullopt;
    }
    return LineMetrics{Scaled(winAscent, unitsPerEm, pixelSize),
                       Scaled(winDescent, unitsPerEm, pixelSize)};
}

static LineMetrics ReadRowMetrics(const QFont& font)
{
    // Never less than Qt's own line: a face whose Windows metrics are short keeps its marks too.
    const QFontMetrics fm(font);
    LineMetrics metrics{fm.ascent(), fm.descent()};
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        if (const std::optional<LineMetrics> windows =
                WindowsLineMetrics(raw.fontTable("OS/2"), raw.fontTable("head"), raw.pixelSize())) {
            metrics.ascent = std::max(metrics.ascent, windows->ascent);
            metrics.descent = std::max(metrics.descent, windows->descent);
        }
    }
    return metrics;
}

LineMetrics RowMetrics(const QFont& font)
{
    // Every row of every list asks; the tables are read once per font.
    static QHash<QString, LineMetrics> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend()) {
        return *found;
    }
    const LineMetrics metrics = ReadRowMetrics(font);
    known.insert(key, metrics);
    return metrics;
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // Rows without check box or icon give the text the whole row; asking the style would lay the
    // text out once more for every row painted.
    const bool textOnly = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator |
                                            QStyleOptionViewItem::HasDecoration));
    const QRect textRect =
        textOnly ? opt.rect : style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString text = opt.text;
    // The style draws the row's background, selection and focus; the text goes on the baseline.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = textRect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics fm(opt.font);
    const QString shown = fm.elidedText(text, opt.textElideMode, room.width());
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const LineMetrics line = RowMetrics(opt.font);
    // Qt's line placed so that its baseline is the Windows line's.
    const int top =
        opt.rect.top() + (opt.rect.height() - line.height()) / 2 + line.ascent - fm.ascent();
    QPalette palette = opt.palette;
    palette.setCurrentColorGroup(group);
    painter->save();
    painter->setFont(opt.font);
    painter->setClipRect(opt.rect);
    // Drawn as the captions are, so that a scaled screen keeps the rows bold too.
    CaptionStyle()->drawItemText(painter, QRect(room.left(), top, room.width(), fm.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette,
                                 group != QPalette::Disabled, shown, role);
    painter->restore();
}

void RowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The record number or auxiliary tail is data, not something to show.
    if (const QVariant label = index.data(kLabelRole); label.isValid()) {
        option->text = label.toString();
    }
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont font = option.font;
    if (const QVariant value = index.data(Qt::FontRole); value.canConvert<QFont>()) {
        font = qvariant_cast<QFont>(value).resolve(font);
    }
    size.setHeight(RowMetrics(font).height());
    return size;
}

void PlaceEditFieldText(QLineEdit* edit)
{
    new EditFieldPlacer(edit);
}
} // namespace tessaline

namespace tessaline {
void SelectFirstOnFirstArrow(QAbstractItemView* list)
{
    new FirstArrowFilter(list);
}
} // namespace tessaline
