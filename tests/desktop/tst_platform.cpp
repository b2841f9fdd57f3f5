// The platform the program asks Qt for: X11 first where the user has chosen none, so that on a
// Wayland session the three windows still open over each other through XWayland; the user's
// own choice stands. And the desktop entry the windows belong to.
#include "ui/platform.h"

#include <QGuiApplication>
#include <QTest>

class tst_platform : public QObject
{
    Q_OBJECT
private slots:
    void prefersX11UnlessTheUserChose_data();
    void prefersX11UnlessTheUserChose();
    void namesTheDesktopEntryAndKeepsTheChosenPlatform();
};

void tst_platform::prefersX11UnlessTheUserChose_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("want");
    QTest::newRow("none") << QByteArray() << QByteArray("xcb;wayland");
    QTest::newRow("empty") << QByteArray("") << QByteArray("xcb;wayland");
    QTest::newRow("blank") << QByteArray(" ") << QByteArray("xcb;wayland");
    QTest::newRow("wayland") << QByteArray("wayland") << QByteArray();
    QTest::newRow("xcb") << QByteArray("xcb") << QByteArray();
    QTest::newRow("a list") << QByteArray("wayland;xcb") << QByteArray();
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray();
}

void tst_platform::prefersX11UnlessTheUserChose()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, want);
    QCOMPARE(tessaline::PlatformToPrefer(chosen), want);
}

void tst_platform::namesTheDesktopEntryAndKeepsTheChosenPlatform()
{
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    tessaline::PrepareDesktopSession();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tessaline"));
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
}

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
