// The windows' common look: the grey back colour, the banner, the icon, the pictures' reader
// and Tahoma.
#include "ui/look/font_files.h"
#include "ui/look/fonts.h"
#include "ui/look/ppm.h"
#include "ui/look/window_look.h"

#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QTest>

class tst_look : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowLook();
    void ppmReadAsQtReadsIt_data();
    void ppmReadAsQtReadsIt();
    void tahomaIsFound();
};

void tst_look::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_look::windowLook()
{
    QWidget window;
    tessaline::ApplyWindowLook(&window, QStringLiteral("Tessaline"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessaline"));
    QCOMPARE(window.size(), QSize(278, 340));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(192, 192, 192));
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
             "the icon holds a 16 x 16 and a 32 x 32 image");

    // Qt's own reader of the picture the program reads itself
    const QImage banner(QStringLiteral(":/assets/banner.ppm"));
    QCOMPARE(banner.size(), QSize(278, 21));
    QCOMPARE(banner.depth(), 32); // decoded from 24-bit RGB, no alpha
    QVERIFY(!banner.hasAlphaChannel());
    window.resize(400, 400); // a larger window shows the banner once, unscaled, not tiled
    const QImage shown = window.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 10), QPoint(140, 10), QPoint(277, 20)}) {
        QCOMPARE(QColor(shown.pixel(p)), QColor(banner.pixel(p)));
    }
    QCOMPARE(QColor(shown.pixel(10, 30)), QColor(192, 192, 192));
    QCOMPARE(QColor(shown.pixel(300, 10)), QColor(192, 192, 192));
}

void tst_look::ppmReadAsQtReadsIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    for (const char* name : {"banner", "banner@2x", "window-icon-16", "window-icon-32"}) {
        QResource picture(QStringLiteral(":/assets/%1.ppm").arg(QLatin1String(name)));
        QTest::newRow(name) << picture.uncompressedData() << true;
    }
    const QByteArray twoPixels("\x10\x20\x30\xF0\xE0\xD0", 6);
    QTest::newRow("red, green, blue in that order") << "P6\n2 1\n255\n" + twoPixels << true;
    QTest::newRow("any white space") << "P6 2\t1\r255 " + twoPixels << true;
    QTest::newRow("bytes beyond the rows") << "P6\n2 1\n255\n" + twoPixels + "xx" << true;
    QTest::newRow("cut short") << "P6\n2 1\n255\n" + twoPixels.left(5) << false;
    QTest::newRow("no rows") << QByteArray("P6\n2 1\n255") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("grey kind") << "P5\n2 1\n255\n" + twoPixels << false;
    QTest::newRow("16-bit samples") << "P6\n1 1\n65535\n" + twoPixels << false;
    QTest::newRow("no width") << "P6\n 1\n255\n" + twoPixels << false;
    QTest::newRow("zero wide") << "P6\n0 1\n255\n" + twoPixels << false;
    QTest::newRow("a comment") << "P6\n# made\n2 1\n255\n" + twoPixels << false;
    QTest::newRow("too large") << "P6\n9999999 9999999\n255\n" + twoPixels << false;
    QTest::newRow("larger than its bytes") << "P6\n99999 99999\n255\n" + twoPixels << false;
}

// The windows' pictures are read without Qt's image readers: they must come out as Qt's own
// PPM reader gives them, and anything else must give no picture rather than be read past.
void tst_look::ppmReadAsQtReadsIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const QImage read = tessaline::ImageFromPpm(bytes);
    QCOMPARE(read.isNull(), !valid);
    if (valid) {
        const QImage byQt = QImage::fromData(bytes, "PPM");
        QVERIFY(!byQt.isNull());
        QCOMPARE(read, byQt.convertToFormat(QImage::Format_RGB32));
    }
}

void tst_look::tahomaIsFound()
{
    const QFont font = tessaline::TahomaFont(8.25);
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.bold());
    QVERIFY(!tessaline::TahomaFont(9.75, false).bold());
#if defined(Q_OS_WIN)
    // a system font there: the installed face, read from the system's font folder where the
    // platform's font database lists none (the offscreen platform's)
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    const QStringList files = tessaline::TahomaFiles();
    QVERIFY(!files.isEmpty());
    QVERIFY2(files.front().endsWith(QStringLiteral("/Fonts/tahoma.ttf"), Qt::CaseInsensitive),
             qPrintable(files.front()));
    QVERIFY2(QFile::exists(files.front()), qPrintable(files.front()));
#else
    if (QFontInfo(font).family() != QStringLiteral("Tahoma")) {
        QSKIP("no Tahoma face on this machine (Debian: fonts-wine)");
    }
#endif
}

QTEST_MAIN(tst_look)
#include "tst_look.moc"
