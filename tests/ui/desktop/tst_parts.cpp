// The pieces the windows are drawn and read with, each on its own: the Windows line metrics
// read from a face's tables, the fixed palette, and the accessible name a caption gives.
#include "ui/desktop/ink.h"
#include "ui/lists/row_delegate.h"
#include "ui/look/controls.h"
#include "ui/look/fonts.h"
#include "ui/look/labels.h"
#include "ui/look/line_metrics.h"
#include "ui/look/palette.h"

#include <QApplication>
#include <QByteArray>
#include <QListWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {
// An OS/2 table of `size` bytes holding winAscent and winDescent, and a head table of
// units per em.
QByteArray Os2(quint16 winAscent, quint16 winDescent, int size = 96)
{
    QByteArray table(size, '\0');
    if (size >= 78) {
        qToBigEndian(winAscent, table.data() + 74);
        qToBigEndian(winDescent, table.data() + 76);
    }
    return table;
}

QByteArray Head(quint16 unitsPerEm, int size = 54)
{
    QByteArray table(size, '\0');
    if (size >= 20) {
        qToBigEndian(unitsPerEm, table.data() + 18);
    }
    return table;
}
} // namespace

class tst_parts : public QObject
{
    Q_OBJECT
private slots:
    void windowsLineMetrics_data();
    void windowsLineMetrics();
    void tahomaRowsAreItsWindowsLine();
    void rowTextWhereQtPutsIt_data();
    void rowTextWhereQtPutsIt();
    void fixedPaletteSetsEveryRoleItself();
    void accessibleCaption_data();
    void accessibleCaption();
};

void tst_parts::windowsLineMetrics_data()
{
    QTest::addColumn<QByteArray>("os2");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qreal>("pixels");
    QTest::addColumn<int>("ascent"); // -1: none
    QTest::addColumn<int>("descent");
    // Wine's Tahoma: 2049 and 423 over 2048 units.
    QTest::newRow("Tahoma at 11") << Os2(2049, 423) << Head(2048) << 11.0 << 11 << 2;
    QTest::newRow("Tahoma at 13") << Os2(2049, 423) << Head(2048) << 13.0 << 13 << 3;
    QTest::newRow("Tahoma at 22") << Os2(2049, 423) << Head(2048) << 22.0 << 22 << 5;
    QTest::newRow("1000 units") << Os2(800, 200) << Head(1000) << 10.0 << 8 << 2;
    QTest::newRow("OS/2 too short") << Os2(2049, 423, 76) << Head(2048) << 11.0 << -1 << -1;
    QTest::newRow("head too short") << Os2(2049, 423) << Head(2048, 19) << 11.0 << -1 << -1;
    QTest::newRow("no units") << Os2(2049, 423) << Head(0) << 11.0 << -1 << -1;
    QTest::newRow("no ascent") << Os2(0, 423) << Head(2048) << 11.0 << -1 << -1;
    QTest::newRow("no size") << Os2(2049, 423) << Head(2048) << 0.0 << -1 << -1;
}

void tst_parts::windowsLineMetrics()
{
    QFETCH(QByteArray, os2);
    QFETCH(QByteArray, head);
    QFETCH(qreal, pixels);
    QFETCH(int, ascent);
    QFETCH(int, descent);
    const std::optional<tessaline::LineMetrics> line =
        tessaline::WindowsLineMetrics(os2, head, pixels);
    QCOMPARE(line.has_value(), ascent >= 0);
    if (line) {
        QCOMPARE(line->ascent, ascent);
        QCOMPARE(line->descent, descent);
    }
}

// The face Debian ships with Wine: its rows are 13 pixels at 8.25 points, where Qt's own line
// is 11 (10 apart in the regular weight).
void tst_parts::tahomaRowsAreItsWindowsLine()
{
    const QFont font = tessaline::TahomaFont(8.25);
    if (QFontInfo(font).family() != QStringLiteral("Tahoma")) {
        QSKIP("no Tahoma on this machine");
    }
    const tessaline::LineMetrics line = tessaline::RowMetrics(font);
    QCOMPARE(line.ascent, 11);
    QCOMPARE(line.height(), 13);
    QVERIFY(QFontMetrics(font).height() < line.height());
}

void tst_parts::rowTextWhereQtPutsIt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    for (const char* style : {"fusion", "windows"}) {
        QTest::addRow("%s, short", style) << style << QStringLiteral("Copiers 12");
        QTest::addRow("%s, too long", style)
            << style << QStringLiteral("Wide format printers and plotters of the 9600 series");
    }
}

// On an unscaled screen a row's text starts and ends where Qt's own delegate draws it, under each
// style Qt brings and however long the text: the rows keep the style's room beside the text.
void tst_parts::rowTextWhereQtPutsIt()
{
    QFETCH(QString, style);
    QFETCH(QString, text);
    const std::unique_ptr<QStyle> look(QStyleFactory::create(style));
    QVERIFY(look != nullptr);
    const auto inkColumns = [&](auto makeDelegate) {
        QListWidget list;
        list.setStyle(look.get());
        list.setFont(tessaline::TahomaFont(tessaline::kControlPoints));
        list.setItemDelegate(makeDelegate(&list));
        list.resize(261, 95);
        list.addItem(text);
        list.show();
        const QImage image = list.viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRectF logical = list.visualItemRect(list.item(0));
        const QRect row =
            QRect(logical.topLeft().toPoint() * ratio, (logical.size() * ratio).toSize())
                .intersected(image.rect());
        // The list's own back colour, below its only row.
        return testsupport::InkColumns(image, row, image.pixel(row.left(), row.bottom() + 4));
    };
    const auto ours = inkColumns([](QWidget* list) { return new tessaline::RowDelegate(list); });
    const auto qts = inkColumns([](QWidget* list) { return new QStyledItemDelegate(list); });
    QVERIFY(ours.has_value() && qts.has_value());
    QCOMPARE(ours->first, qts->first);
    QCOMPARE(ours->second, qts->second);
}

// Every role of every group is the palette's own, so no colour of the system's comes through.
void tst_parts::fixedPaletteSetsEveryRoleItself()
{
    const QPalette fixed = tessaline::FixedPalette();
    QPalette dark(Qt::white, QColor(30, 30, 30));
    const QPalette resolved = fixed.resolve(dark);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole) {
                continue;
            }
            const auto r = static_cast<QPalette::ColorRole>(role);
            QVERIFY2(fixed.isBrushSet(group, r), qPrintable(QString::number(role)));
            QCOMPARE(resolved.color(group, r), fixed.color(group, r));
        }
    }
    QCOMPARE(fixed.color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(fixed.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(fixed.color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(fixed.color(QPalette::Text), QColor(Qt::black));
}

void tst_parts::accessibleCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("colon") << "Group:"
                           << "Group";
    QTest::newRow("accelerator") << "&Search"
                                 << "Search";
    QTest::newRow("plain") << "Product Code"
                           << "Product Code";
    QTest::newRow("inner colon") << "A: B"
                                 << "A: B";
    QTest::newRow("parentheses") << "Age of Product (Years)"
                                 << "Age of Product (Years)";
}

void tst_parts::accessibleCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(tessaline::AccessibleCaption(caption), name);
}

QTEST_MAIN(tst_parts)
#include "tst_parts.moc"
