// Copying a result from the detail and lifecycle windows' own context menus, as plain text,
// and nothing else.
#include "ui/desktop/desktop_lines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using mdlJorv::Edition;
using testsupport::Find;
using testsupport::Program;
using testsupport::SearchFor;

namespace {
// The entry of the menu that a right-click on the window's background opens, or nullptr.
QAction* CopyAction(QWidget* window)
{
    // The event goes straight to the window, so what lies under this point plays no part in who
    // receives it; the point only serves as the position, local and global.
    const QPoint background(140, 24);
    QContextMenuEvent event(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    QApplication::sendEvent(window, &event);
    // sendEvent returns once the window has handled the event, so the menu is found here only if
    // it is still open by then.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return nullptr;
    }
    // Callers use the returned action after this close, so it has to outlive the menu's showing.
    menu->close();
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Copy product details")) {
            return action;
        }
    }
    return nullptr;
}

// Copies with the window's own context menu entry; nothing else may happen on the way.
QString Copied(Program& p, QWidget* window)
{
    QAction* copy = CopyAction(window);
    if (copy == nullptr) {
        // Text that no expected value equals, so the caller's comparison fails and prints the
        // reason.
        return QStringLiteral("(no context menu entry)");
    }
    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    const mdlJorv::SearchMode mode = p.state.searchMode;
    const std::string heading = p.state.lifecycleHeading;
    QWidget* detail = p.detail();
    QWidget* avail = p.avail();
    copy->trigger();
    // The windows are compared by address, so one closed and opened again counts as a change. The
    // list of boxes must be empty outright, which is why callers clear it before they come here.
    if (p.detail() != detail || p.avail() != avail || p.state.searchMode != mode ||
        p.state.lifecycleHeading != heading || !p.boxes.boxes().isEmpty()) {
        return QStringLiteral("(copying did more than copy)");
    }
    return QGuiApplication::clipboard()->text();
}
} // namespace

// Each test row builds its own Program, so windows and state do not carry over between rows. The
// clipboard is shared by all of them and is cleared before each copy.
class tst_copy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void copiesTheDetailWindowsProduct_data();
    void copiesTheDetailWindowsProduct();
    void copiesTheLifecycleFigures_data();
    void copiesTheLifecycleFigures();
    void keyboardMenuOpensOnItsFirstEntry_data();
    void keyboardMenuOpensOnItsFirstEntry();
};

void tst_copy::initTestCase()
{
    // Runs before any window is made, so text formatted with the default locale has English month
    // names on every machine, as in the Mar-99 expected below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_copy::copiesTheDetailWindowsProduct_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("want");
    // P-1 has no Quindamor name, so its line ends right at the colon, without a space.
    const QString names = QStringLiteral("Vemra: A100\nOrsek: B100\nQuindamor:\nFendry: D100\n"
                                         "Prod Code: P-1\nGroup: Laser\n");
    // The %1 is filled in by the test with the supplies the window shows, after a blank line.
    const QString supplies = QStringLiteral("\n") + "%1";
    QTest::newRow("internal") << Edition::Internal << names + "Dev Name: Dev One\n" + supplies;
    QTest::newRow("external") << Edition::External << names + supplies;
}

void tst_copy::copiesTheDetailWindowsProduct()
{
    QFETCH(Edition, edition);
    QFETCH(QString, want);
    Program p(edition, testsupport::DesktopLines());
    // Lower-case a1 has to lead to A100, the Vemra name of P-1.
    SearchFor(p, QStringLiteral("a1"));
    QWidget* w = p.detail();
    QVERIFY(w != nullptr);
    // Keeps the event loop running until the timer has stopped, so it cannot fire between the
    // choice below and the copy.
    QTRY_VERIFY(!Find<QTimer>(w, "Timer1")->isActive());
    auto* aux = Find<QComboBox>(w, "cboAux");
    testsupport::ChooseFromDropDown(aux, 1); // "Vemra Supplies"
    const QString supplies = Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText();
    // The expected text is read from the window itself, so an empty or wrong list would otherwise
    // match its own copy.
    QVERIFY(supplies.contains(QStringLiteral("Toner, black")));
    // Boxes recorded during the search or the choice would be taken by Copied for the copy's
    // doing.
    p.boxes.clear();
    QCOMPARE(Copied(p, w), want.arg(supplies));
    // The text boxes keep their own menus, with their own Copy.
    QCOMPARE(Find<QWidget>(w, "txtDetailProd")->contextMenuPolicy(), Qt::DefaultContextMenu);
}

void tst_copy::copiesTheLifecycleFigures_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QStringList>("captions");
    // The order counts: the expected text is put together caption by caption.
    const QStringList common{QStringLiteral("Introduction Date"),
                             QStringLiteral("Discontinuance Date"),
                             QStringLiteral("Final Parts Assured Availability Date"),
                             QStringLiteral("Termination of Parts Availability Date"),
                             QStringLiteral("Final Assured Field Support Date")};
    QTest::newRow("internal") << Edition::Internal
                              << common +
                                     QStringList{QStringLiteral("Time since Discontinued (Years)"),
                                                 QStringLiteral("Age of Product (Years)"),
                                                 QStringLiteral("Years Supported")};
    QTest::newRow("external") << Edition::External
                              << common + QStringList{QStringLiteral("Years Supported")};
}

void tst_copy::copiesTheLifecycleFigures()
{
    QFETCH(Edition, edition);
    QFETCH(QStringList, captions);
    Program p(edition, testsupport::DesktopLines());
    SearchFor(p, QStringLiteral("a1"));
    QVERIFY(p.detail() != nullptr);
    QTest::mouseClick(Find<QWidget>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    QWidget* a = p.avail();
    QVERIFY(a != nullptr);
    QString want = QStringLiteral("Product: P-1\n");
    for (const QString& caption : captions) {
        QLineEdit* figure = nullptr;
        // A figure is found through its caption's buddy, so a label without a line edit as buddy
        // fails the check below.
        for (QLabel* label : a->findChildren<QLabel*>()) {
            if (label->text() == caption) {
                figure = qobject_cast<QLineEdit*>(label->buddy());
            }
        }
        QVERIFY2(figure != nullptr, qPrintable(caption));
        QVERIFY(!figure->text().isEmpty());
        want += caption + ": " + figure->text() + "\n";
    }
    // The figures come from the window, so this line ties one to the data: 3/15/1999 in the record
    // must show as Mar-99.
    QVERIFY(want.contains(QStringLiteral("Introduction Date: Mar-99\n")));
    p.boxes.clear();
    QCOMPARE(Copied(p, a), want);
}

void tst_copy::keyboardMenuOpensOnItsFirstEntry_data()
{
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("Menu") << true;
    QTest::newRow("Shift+F10") << false;
}

// Opened from the keyboard, on Back where the lifecycle window's focus starts, the menu has its
// first entry highlighted: Return copies at once.
void tst_copy::keyboardMenuOpensOnItsFirstEntry()
{
    QFETCH(bool, menuKey);
    Program p(Edition::External, testsupport::DesktopLines());
    SearchFor(p, QStringLiteral("a1"));
    QVERIFY(p.detail() != nullptr);
    QTest::mouseClick(Find<QWidget>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    QWidget* a = p.avail();
    QVERIFY(a != nullptr);
    // Focus is only given within an active window, so the check on Back has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(a));
    QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(a, "cmdABack"));
    QGuiApplication::clipboard()->clear();
    QWidget* back = QApplication::focusWidget();
    // Looked at once the menu is up, whether it runs a loop of its own or not; closed in any
    // case, so that a menu without a highlighted entry cannot hang the test.
    bool opened = false;
    QAction* highlighted = nullptr;
    // If the test returns early, guard is destroyed and the pending call is dropped with it,
    // before it can touch locals that are gone.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu.isNull()) {
            return;
        }
        opened = true;
        // Read before Return is sent, since that key may close the menu and delete it; the
        // QPointer then turns null.
        highlighted = menu->activeAction();
        QTest::keyClick(menu, Qt::Key_Return);
        if (!menu.isNull() && menu->isVisible()) {
            menu->close();
        }
    });
    if (menuKey) {
        // What the window system makes of the Menu key: a keyboard context menu event for the
        // focus widget.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, back->rect().center(),
                                back->mapToGlobal(back->rect().center()));
        QApplication::sendEvent(back, &event);
    } else {
        // Only the key press is sent here; the menu has to come from it.
        QTest::keyClick(back, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(opened);
    // CopyAction opens the menu a second time, by mouse, and must find the very same action. It
    // does not trigger it, so the text checked next can only come from Return.
    QCOMPARE(highlighted, CopyAction(a));
    QTRY_VERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Product: P-1\n")));
    // Return reached the menu without closing or replacing the lifecycle window.
    QCOMPARE(p.avail(), a);
}

QTEST_MAIN(tst_copy)
#include "tst_copy.moc"
