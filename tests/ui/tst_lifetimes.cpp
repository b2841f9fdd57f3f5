// The detail and lifecycle windows close and go while events still arrive for them: a context
// menu opened just after Back was pressed (the accelerator's click lands a moment later), one
// that is open when Back lands, and the timer and queued calls of a window that has gone.
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/bridge/clock.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <string>
#include <vector>

using mdlJorv::Edition;
using testsupport::Find;
using testsupport::Program;
using testsupport::SampleLines;
using testsupport::StartUpBoxes;
using namespace std::chrono_literals;

namespace {
enum class Which { Detail, Lifecycle };
enum class MenuBy { RightClick, MenuKey, RightClickOnScrollBar };

// The sample with enough supplies for P-100's Vemra model to scroll their box.
std::vector<std::string> LongSuppliesLines()
{
    std::vector<std::string> lines = SampleLines();
    for (int i = 0; i < 40; ++i) {
        lines.push_back(testsupport::SuppliesLine("VEM", "VS-1", "X-" + std::to_string(i), "Part"));
    }
    return lines;
}

// A point on the window's own background, away from every control.
const QPoint kBackground(140, 24);

// Opens the detail window on P-100, and the lifecycle window over it when asked.
QWidget* OpenWindow(Program& p, Which which)
{
    testsupport::Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    if (p.detail() == nullptr) {
        return nullptr;
    }
    if (which == Which::Detail) {
        return p.detail();
    }
    QTest::mouseClick(Find<QPushButton>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    return p.avail();
}

QPushButton* BackButton(QWidget* window)
{
    return window->findChild<QPushButton*>(
        window->objectName() == QLatin1String("frmAvail") ? "cmdABack" : "cmdBack");
}

// What the window system sends: a right-click goes through the window, which turns the press
// into a context menu event; the Menu key arrives as a keyboard context menu event at the
// focus widget.
void OpenContextMenu(QWidget* window, MenuBy by)
{
    QWindow* handle = window->windowHandle();
    if (by == MenuBy::RightClick) {
        QTest::mouseClick(handle, Qt::RightButton, {}, kBackground);
        return;
    }
    // The scroll bar's own menu, which Qt runs in a loop of its own.
    if (by == MenuBy::RightClickOnScrollBar) {
        const QScrollBar* bar = Find<QPlainTextEdit>(window, "txtDetailList")->verticalScrollBar();
        QTest::mouseClick(handle, Qt::RightButton, {}, bar->mapTo(window, bar->rect().center()));
        return;
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, kBackground,
                            window->mapToGlobal(kBackground));
    QApplication::sendEvent(handle, &event);
}

// Closes whatever menu is still open once `after` has passed, so that a menu's own loop ends;
// it goes with the test that made it.
class MenuCloser
{
public:
    explicit MenuCloser(std::chrono::milliseconds after)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            while (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
        });
        m_timer.start(after);
    }

private:
    QTimer m_timer;
};
} // namespace

class tst_lifetimes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void contextMenuRightAfterBack_data();
    void contextMenuRightAfterBack();
    void backLandsWhileTheContextMenuIsOpen_data();
    void backLandsWhileTheContextMenuIsOpen();
    void timerOfAClosedDetailWindow();
};

void tst_lifetimes::initTestCase()
{
    tessaline::PinToday(std::chrono::year_month_day{2024y / 6 / 30});
}

void tst_lifetimes::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_lifetimes::contextMenuRightAfterBack_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<MenuBy>("by");
    QTest::newRow("detail, right-click") << Which::Detail << MenuBy::RightClick;
    QTest::newRow("detail, Menu key") << Which::Detail << MenuBy::MenuKey;
    QTest::newRow("detail, right-click on a scroll bar")
        << Which::Detail << MenuBy::RightClickOnScrollBar;
    QTest::newRow("lifecycle, right-click") << Which::Lifecycle << MenuBy::RightClick;
    QTest::newRow("lifecycle, Menu key") << Which::Lifecycle << MenuBy::MenuKey;
}

// Alt+B clicks Back a moment later: the click lands while the menu is up, and the window closes
// under it. The menu goes with the window; the program goes on.
void tst_lifetimes::contextMenuRightAfterBack()
{
    QFETCH(Which, which);
    QFETCH(MenuBy, by);
    Program p(Edition::Internal, LongSuppliesLines(), StartUpBoxes::PutAside);
    QVERIFY(p.Shown());
    QWidget* window = OpenWindow(p, which);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (by == MenuBy::RightClickOnScrollBar) {
        testsupport::ChooseFromDropDown(Find<tessaline::EntryCombo>(window, "cboAux"), 1);
        QTRY_VERIFY(
            Find<QPlainTextEdit>(window, "txtDetailList")->verticalScrollBar()->isVisible());
    }
    // The Menu key opens the focus widget's menu: on Back, as after Tab, it is the window's.
    BackButton(window)->setFocus();
    QPointer<QWidget> watched = window;

    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    const MenuCloser closer(1s);
    OpenContextMenu(window, by);

    QTRY_VERIFY(watched.isNull());
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    if (which == Which::Detail) {
        QCOMPARE(p.detail(), nullptr);
    } else {
        QCOMPARE(p.avail(), nullptr);
        QVERIFY(p.detail() != nullptr); // Back went to the detail window
    }
    QVERIFY(p.main->isVisible());
}

void tst_lifetimes::backLandsWhileTheContextMenuIsOpen_data()
{
    QTest::addColumn<Which>("which");
    QTest::newRow("detail") << Which::Detail;
    QTest::newRow("lifecycle") << Which::Lifecycle;
}

// The menu is open first; Back is pressed from a timer while it is up, as by a click that had
// been on its way, and the window closes under the menu.
void tst_lifetimes::backLandsWhileTheContextMenuIsOpen()
{
    QFETCH(Which, which);
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    QVERIFY(p.Shown());
    QWidget* window = OpenWindow(p, which);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPointer<QWidget> watched = window;
    QPointer<QPushButton> back = BackButton(window);
    bool menuWasOpen = false;
    QTimer press;
    press.setSingleShot(true);
    QObject::connect(&press, &QTimer::timeout, [&] {
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menuWasOpen = menu != nullptr && !menu->actions().isEmpty() &&
                      menu->actions().front()->text() == QStringLiteral("Copy product details");
        if (back) {
            back->click();
        }
    });
    press.start(200ms);
    const MenuCloser closer(1500ms);
    OpenContextMenu(window, MenuBy::RightClick);

    QTRY_VERIFY(watched.isNull());
    QVERIFY(menuWasOpen);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(p.main->isVisible());
}

// Timer1 armed by the record shown, and the window closed before it fires: nothing fires into
// the window that has gone.
void tst_lifetimes::timerOfAClosedDetailWindow()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    QVERIFY(p.Shown());
    QWidget* window = OpenWindow(p, Which::Detail);
    QVERIFY(window != nullptr);
    QPointer<QWidget> watched = window;
    QVERIFY(Find<QTimer>(window, "Timer1")->isActive());
    QTest::mouseClick(BackButton(window), Qt::LeftButton);
    QTest::qWait(150); // past the timer's 50 ms
    QVERIFY(watched.isNull());
    QCOMPARE(p.detail(), nullptr);
    QVERIFY(p.main->isVisible());
}

QTEST_MAIN(tst_lifetimes)
#include "tst_lifetimes.moc"
