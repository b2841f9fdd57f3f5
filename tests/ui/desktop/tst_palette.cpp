// Every caption readable whatever the system's palette: the windows keep their fixed back and
// list colours, so their text colours must be fixed too. Each caption's darkest or lightest
// pixel is measured against the colour around it in a screenshot of the real window, under a
// light, a dark and a high-contrast application palette; WCAG AA asks for 4.5:1.
#include "data/database.h"
#include "support/program.h"
#include "ui/desktop/ink.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

using testsupport::Contrast;
using testsupport::Program;

namespace {
// One record is enough: its first name, A100, is the one that the test's search for "A1" finds,
// and with no second match the detail window opens on it. The supplies line repeats the model's
// own set key, S1.
std::vector<std::string> Lines()
{
    using testsupport::Model;
    return {
        testsupport::HeaderLine("1.0"),
        testsupport::ModelLine(Model{.product = "P-1",
                                     .names = {"A100", "B100", "C100", "D100"},
                                     .supplySets = {"S1", "", "", ""},
                                     .devName = "Dev",
                                     .group = "Laser",
                                     .introduced = "3/15/1999",
                                     .discontinued = "6/30/2004",
                                     .partsTerminated = "6/30/2011"}),
        testsupport::SuppliesLine("VEM", "S1", "T-1", "Toner"),
    };
}

QPalette Dark()
{
    // The constructor derives the remaining roles from these two colours, in the Disabled group
    // too. The loop overrides only Active and Inactive, so disabled text keeps the derived
    // colours.
    QPalette p(QColor(53, 53, 53), QColor(53, 53, 53));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(group, QPalette::Text, QColor(230, 230, 230));
        p.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(group, QPalette::Base, QColor(35, 35, 35));
        p.setColor(group, QPalette::Window, QColor(53, 53, 53));
        p.setColor(group, QPalette::Button, QColor(60, 60, 60));
    }
    return p;
}

QPalette HighContrast()
{
    QPalette p(Qt::black, Qt::black);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, Qt::white);
        p.setColor(group, QPalette::Text, Qt::white);
        p.setColor(group, QPalette::ButtonText, Qt::yellow);
        p.setColor(group, QPalette::Base, Qt::black);
        p.setColor(group, QPalette::Button, Qt::black);
        p.setColor(group, QPalette::Highlight, Qt::cyan);
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return p;
}

// The colour most of `area` has, and the pixel that stands out from it most.
double CaptionContrast(const QImage& image, const QRect& area)
{
    // Counts the pixels of each exact colour inside the area, clipped to the image so that no read
    // falls outside it. The commonest colour is taken as the background, which holds as long as
    // the glyphs cover less of the area than the colour behind them.
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // 1 is the ratio of a colour to itself. A blank area, or one wholly outside the image,
    // therefore returns 1 and fails a 4.5 limit. The maximum is taken because smoothed glyph edges
    // are blends with the background, and only the core of a stroke shows the real text colour.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    }
    return best;
}

// Where a widget's text lies: a label's or button's caption, a text box's or edit field's
// text; the frames and arrows around them are not text.
QRect TextArea(const QWidget* w)
{
    // An editable list is measured through its edit field, whose rectangle starts at its own
    // origin and is moved by its position in the list. Otherwise the right side loses 22 pixels
    // for the arrow: a list of 100 by 21 leaves 75 by 15.
    if (const auto* list = qobject_cast<const QComboBox*>(w)) {
        if (list->lineEdit() != nullptr) {
            return TextArea(list->lineEdit()).translated(list->lineEdit()->pos());
        }
        return w->rect().adjusted(3, 3, -22, -3);
    }
    if (qobject_cast<const QLabel*>(w) != nullptr) {
        return w->rect().adjusted(1, 1, -1, -1);
    }
    return w->rect().adjusted(4, 4, -4, -4);
}

// Every visible widget of `window` that shows text, with the contrast of its text.
QStringList Unreadable(QWidget* window)
{
    // The areas below are in logical pixels and are used directly as image coordinates, so the two
    // agree at a device pixel ratio of 1.
    const QImage image = window->grab().toImage();
    QStringList failures;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The recursive search also returns widgets of other windows parented to this one, and
        // those are not in the grabbed image.
        if (!w->isVisible() || w->window() != window) {
            continue;
        }
        // Stays empty for a kind of widget not handled here, and for the edit field inside a list,
        // which is measured once, through the list. Empty or blank text is skipped, since its
        // contrast of 1 would count as a failure.
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
        } else if (const auto* box = qobject_cast<QLineEdit*>(w);
                   box && !w->parentWidget()->inherits("QComboBox")) {
            text = box->text();
        } else if (const auto* list = qobject_cast<QComboBox*>(w)) {
            text = list->currentText();
        }
        if (text.trimmed().isEmpty()) {
            continue;
        }
        const QRect area = TextArea(w).translated(w->mapTo(window, QPoint(0, 0)));
        const double contrast = CaptionContrast(image, area);
        if (contrast < 4.5) {
            failures.append(
                QStringLiteral("%1 %2:1").arg(w->objectName()).arg(contrast, 0, 'f', 2));
        }
    }
    return failures;
}
} // namespace

class tst_palette : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyCaptionIsReadable_data();
    void everyCaptionIsReadable();

private:
    // The application palette found before the first row: the "light" row uses it and cleanup()
    // puts it back.
    QPalette m_system;
};

void tst_palette::initTestCase()
{
    m_system = QApplication::palette();
}

void tst_palette::cleanup()
{
    // Runs after each data row, a failed one included. Without it "dark while open" would start
    // with the palette left by "dark", and nothing would change while its windows are open.
    QApplication::setPalette(m_system);
}

void tst_palette::everyCaptionIsReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("whileOpen"); // the palette changes while the windows are open
    QTest::newRow("light") << m_system << false;
    QTest::newRow("dark") << Dark() << false;
    QTest::newRow("dark while open") << Dark() << true;
    QTest::newRow("high contrast") << HighContrast() << false;
}

void tst_palette::everyCaptionIsReadable()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, whileOpen);
    // Set before the program exists, so the windows are built under this palette; the other case
    // sets it only once all three are open.
    if (!whileOpen) {
        QApplication::setPalette(palette);
    }
    Program p(mdlJorv::Edition::Internal, Lines());
    QVERIFY(p.loaded);
    p.main->findChild<QLineEdit*>(QStringLiteral("txtModelSearch"))->setText(QStringLiteral("A1"));
    QTest::mouseClick(p.main->findChild<QWidget*>(QStringLiteral("cmdModelSearch")),
                      Qt::LeftButton);
    QWidget* detail = p.detail();
    QVERIFY(detail != nullptr);
    // Runs the event loop until the timer has stopped, so that the next click and the screenshots
    // do not come while it is still pending.
    QTRY_VERIFY(
        !detail->findChild<QObject*>(QStringLiteral("Timer1"))->property("active").toBool());
    QTest::mouseClick(detail->findChild<QWidget*>(QStringLiteral("cmdPFSA")), Qt::LeftButton);
    QWidget* avail = p.avail();
    QVERIFY(avail != nullptr);
    if (whileOpen) {
        QApplication::setPalette(palette);
    }
    for (QWidget* window : {static_cast<QWidget*>(p.main.get()), detail, avail}) {
        // Children of a hidden window are not visible, so Unreadable() would skip them all and
        // pass with nothing measured.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(Unreadable(window), QStringList());
    }

    // The auxiliary list's drop-down, open over the detail window.
    auto* aux = detail->findChild<QComboBox*>(QStringLiteral("cboAux"));
    // The drop-down is a window of its own, which the loop above leaves out, so its rows are
    // grabbed from the view itself.
    aux->showPopup();
    QAbstractItemView* view = aux->view();
    QTRY_VERIFY(view->isVisible());
    const QImage rows = view->viewport()->grab().toImage();
    for (int row = 0; row < aux->count(); ++row) {
        // The current row can be drawn in the highlight's colours; the plain rows are the ones
        // measured.
        if (row == view->currentIndex().row()) {
            continue;
        }
        // The rectangle is in viewport coordinates, like the image. A row scrolled out of view
        // would meet no pixels, give 1 and fail, so each measured row has to fit in the open list.
        const QRect rect = view->visualRect(aux->model()->index(row, 0)).adjusted(2, 0, -100, 0);
        QVERIFY2(CaptionContrast(rows, rect) >= 4.5, qPrintable(aux->itemText(row).left(21)));
    }
    aux->hidePopup();
}

QTEST_MAIN(tst_palette)
#include "tst_palette.moc"
