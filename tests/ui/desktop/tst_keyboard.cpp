// The keyboard on the group list: the first Up or Down while nothing is selected chooses the
// first group, where Qt would move on from the entry that focus made current.
#include "ui/desktop/desktop_lines.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

using mdlJorv::Edition;
using testsupport::Find;
using testsupport::Program;

class tst_keyboard : public QObject
{
    Q_OBJECT
private slots:
    void firstArrowOnTheGroupListChoosesTheFirstGroup_data();
    void firstArrowOnTheGroupListChoosesTheFirstGroup();
};

void tst_keyboard::firstArrowOnTheGroupListChoosesTheFirstGroup_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
}

void tst_keyboard::firstArrowOnTheGroupListChoosesTheFirstGroup()
{
    QFETCH(int, key);
    Program p(Edition::External, testsupport::DesktopLines());
    QVERIFY(QTest::qWaitForWindowActive(p.main.get()));
    auto* groups = Find<QListWidget>(p.main, "lstGroupSearch");
    // Tabbed into from the last button, as a keyboard user comes to it.
    QWidget* exit = Find<QWidget>(p.main, "cmdExit");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), groups);
    QTest::keyClick(groups, static_cast<Qt::Key>(key));
    QCOMPARE(p.state.searchMode, mdlJorv::SearchMode::ByGroup);
    QCOMPARE(p.state.currentGroup, std::string("Laser"));
    QVERIFY(p.detail() != nullptr);
    QCOMPARE(groups->currentRow(), 0);

    // Once a group is selected the arrows move on from it.
    p.detail()->close();
    QTRY_VERIFY(p.detail() == nullptr);
    QTest::keyClick(groups, Qt::Key_Down);
    QCOMPARE(p.state.currentGroup, std::string("Inkjet"));
}

QTEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
