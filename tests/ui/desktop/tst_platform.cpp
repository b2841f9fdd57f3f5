// The platform the program asks Qt for: on systems with the X11 and Wayland plugins, X11 first
// where the user has chosen none, so that on a Wayland session the three windows still open
// over each other through XWayland, and Wayland first where only Wayland's display is named;
// the user's own choice stands. Elsewhere (Windows) Qt's own plugin stays the choice. And the
// desktop entry the windows belong to. And when the start-up's thread may take idle priority.
#include "ui/startup/desktop_session.h"
#include "ui/startup/platform.h"

#include <QGuiApplication>
#include <QTest>

#include <string>

namespace {
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

// What a system with the X11 and Wayland plugins should be asked for; other systems ask for
// nothing.
QByteArray OnX11Systems(const char* platforms)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return QByteArray(platforms);
#else
    Q_UNUSED(platforms);
    return {};
#endif
}
} // namespace

class tst_platform : public QObject
{
    Q_OBJECT
private slots:
    void prefersX11UnlessTheUserChose_data();
    void prefersX11UnlessTheUserChose();
    void asksOnlyWherePluginsAreToChooseFrom();
    void namesTheDesktopEntryAndKeepsTheChosenPlatform();
    void idlePriorityOnlyWithProcessorsToSpare_data();
    void idlePriorityOnlyWithProcessorsToSpare();
};

void tst_platform::prefersX11UnlessTheUserChose_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("want");
    const QByteArray x(":0");
    const QByteArray w("wayland-0");
    const QByteArray none;
    QTest::newRow("none") << none << x << none << OnX11Systems("xcb;wayland");
    QTest::newRow("empty") << QByteArray("") << x << none << OnX11Systems("xcb;wayland");
    QTest::newRow("blank") << QByteArray(" ") << x << none << OnX11Systems("xcb;wayland");
    QTest::newRow("both displays") << none << x << w << OnX11Systems("xcb;wayland");
    QTest::newRow("Wayland's display only") << none << none << w << OnX11Systems("wayland;xcb");
    QTest::newRow("no display") << none << none << none << OnX11Systems("xcb;wayland");
    QTest::newRow("wayland") << QByteArray("wayland") << x << w << none;
    QTest::newRow("xcb") << QByteArray("xcb") << none << w << none;
    QTest::newRow("a list") << QByteArray("wayland;xcb") << x << none << none;
    QTest::newRow("offscreen") << QByteArray("offscreen") << none << none << none;
    QTest::newRow("windows") << QByteArray("windows") << none << none << none;
}

void tst_platform::prefersX11UnlessTheUserChose()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, want);
    QCOMPARE(tessaline::PlatformToPrefer(chosen, display, waylandDisplay), want);
}

// On Windows a choice of "xcb;wayland" leaves Qt no plugin it has: the program would not start.
void tst_platform::asksOnlyWherePluginsAreToChooseFrom()
{
    const QByteArray chosen = qgetenv(kPlatformVariable);
    qunsetenv(kPlatformVariable);
    {
        const tessaline::DesktopSession session;
    }
    const QByteArray asked = qgetenv(kPlatformVariable);
    qputenv(kPlatformVariable, chosen);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    QVERIFY2(asked == "xcb;wayland" || asked == "wayland;xcb", asked.constData());
#else
    QCOMPARE(asked, QByteArray());
#endif
}

void tst_platform::namesTheDesktopEntryAndKeepsTheChosenPlatform()
{
    // Set here too: Wine passes no QT_* variable on to a Windows program.
    qputenv(kPlatformVariable, "offscreen");
    {
        const tessaline::DesktopSession session;
    }
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tessaline"));
    QCOMPARE(qgetenv(kPlatformVariable), QByteArray("offscreen"));
}

void tst_platform::idlePriorityOnlyWithProcessorsToSpare_data()
{
    QTest::addColumn<QString>("loadavg");
    QTest::addColumn<int>("processors");
    QTest::addColumn<bool>("idle");
    QTest::newRow("mostly idle") << "0.52 0.58 0.59 3/412 12345\n" << 8 << true;
    QTest::newRow("busy for the last minute") << "7.10 3.00 1.00 2/412 12345\n" << 8 << false;
    QTest::newRow("busy now") << "0.52 0.58 0.59 8/412 12345\n" << 8 << false;
    QTest::newRow("four processors, two taken") << "2.10 1.50 1.40 1/300 99\n" << 4 << false;
    QTest::newRow("four processors, one taken") << "0.95 0.50 0.40 2/300 99\n" << 4 << true;
    QTest::newRow("two processors") << "0.00 0.00 0.00 1/300 99\n" << 2 << true;
    QTest::newRow("one processor") << "0.00 0.00 0.00 1/100 9\n" << 1 << false;
    QTest::newRow("empty") << "" << 8 << false;
    QTest::newRow("loads only") << "0.52 0.58 0.59" << 8 << false;
    QTest::newRow("no task count") << "0.52 0.58 0.59 x/412 12345" << 8 << false;
    QTest::newRow("no total") << "0.52 0.58 0.59 3" << 8 << false;
    QTest::newRow("words") << "idle idle idle 1/2 3" << 8 << false;
}

// An idle-priority thread gets next to nothing where the processors are busy: the start's file
// work takes it only where one is to spare, and never on text it cannot read.
void tst_platform::idlePriorityOnlyWithProcessorsToSpare()
{
    QFETCH(QString, loadavg);
    QFETCH(int, processors);
    QFETCH(bool, idle);
    const std::string text = loadavg.toStdString();
    QCOMPARE(tessaline::IdlePriorityLeavesRoom(text, processors), idle);
}

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
