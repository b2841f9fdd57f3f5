// The platform the program asks Qt for: on systems with the X11 and Wayland plugins, X11 first
// where the user has chosen none, so that on a Wayland session the three windows still open
// over each other through XWayland, and Wayland first where only Wayland's display is named;
// the user's own choice stands. Elsewhere (Windows) Qt's own plugin stays the choice. And the
// desktop entry the windows belong to.
#include "ui/platform.h"

#include <QGuiApplication>
#include <QTest>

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
    tessaline::PrepareDesktopSession();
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
    tessaline::PrepareDesktopSession();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tessaline"));
    QCOMPARE(qgetenv(kPlatformVariable), QByteArray("offscreen"));
}

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
