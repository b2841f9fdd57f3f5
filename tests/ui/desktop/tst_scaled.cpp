// A scaled screen (run with QT_SCALE_FACTOR 1.5 and 2): the banner is drawn from its source at
// twice the size rather than from its pixels, and the bold captions keep their weight. Qt
// emboldens the regular face at the unscaled size and then scales the glyphs, which at 2 left
// a caption only a quarter darker than its regular weight instead of half.
#include "data/database.h"
#include "support/program.h"
#include "ui/desktop/ink.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

using testsupport::Distance;
using testsupport::Program;

namespace {
std::vector<std::string> Lines()
{
    using testsupport::Model;
    return {testsupport::ModelLine(
        Model{.product = "P-1", .names = {"A100", "", "", ""}, .devName = "D", .group = "Laser"})};
}

// The darkness of `image` over `background`: each pixel's distance from it, added up, in
// logical pixels.
double Ink(const QImage& image, QColor background)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += Distance(image.pixel(x, y), background) / 765.0;
        }
    }
    return ink / (image.devicePixelRatio() * image.devicePixelRatio());
}

// The label's caption drawn in the regular weight of its font, as the label lays it out.
QImage Regular(const QLabel* label, qreal ratio, QColor background)
{
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    QFont font = label->font();
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(label->palette().color(QPalette::WindowText));
    const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
    painter.drawText(label->contentsRect(), static_cast<int>(label->alignment()) | wrap,
                     label->text());
    return image;
}

// Searches the shown main window for the one record, which opens its detail window at once:
// empty once that window is shown, else what failed.
QString OpenDetail(Program& p)
{
    p.main->findChild<QLineEdit*>(QStringLiteral("txtModelSearch"))->setText(QStringLiteral("A1"));
    QTest::mouseClick(p.main->findChild<QWidget*>(QStringLiteral("cmdModelSearch")),
                      Qt::LeftButton);
    if (p.detail() == nullptr) {
        return QStringLiteral("the search opened no detail window");
    }
    return QTest::qWaitForWindowExposed(p.detail())
               ? QString()
               : QStringLiteral("the detail window is not shown");
}

// The started program, loaded and shown, on to the one record's detail window: where the weight
// cases start, in the internal edition so that every caption and edit field is on screen.
QString StartAtDetail(Program& p)
{
    if (!p.loaded) {
        return QStringLiteral("the data file did not load");
    }
    if (!QTest::qWaitForWindowExposed(p.main.get())) {
        return QStringLiteral("the main window is not shown");
    }
    return OpenDetail(p);
}
} // namespace

class tst_scaled : public QObject
{
    Q_OBJECT
private slots:
    void bannerIsDrawnFromItsSourceAtTwice();
    void captionsKeepTheirWeight();
    void windowsOpenOnTheMainWindowsDevicePixel();
    void editFieldsKeepTheirWeight();
};

void tst_scaled::bannerIsDrawnFromItsSourceAtTwice()
{
    Program p(mdlJorv::Edition::External, Lines());
    QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
    const qreal ratio = p.main->devicePixelRatioF();
    if (ratio != 2) {
        QSKIP("drawn 1:1 only at 2");
    }
    const QImage shown = p.main->grab().toImage().copy(0, 0, 556, 42);
    QImage source(QStringLiteral(":/assets/banner@2x.ppm"));
    QVERIFY(!source.isNull());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             source.convertToFormat(QImage::Format_RGB32));
}

void tst_scaled::captionsKeepTheirWeight()
{
    Program p(mdlJorv::Edition::Internal, Lines());
    QCOMPARE(StartAtDetail(p), QString());
    QTest::mouseClick(p.detail()->findChild<QWidget*>(QStringLiteral("cmdPFSA")), Qt::LeftButton);
    QVERIFY(p.avail() != nullptr);
    const qreal ratio = p.main->devicePixelRatioF();
    QVERIFY(ratio > 1);
    const QColor background(192, 192, 192);
    int measured = 0;
    for (QWidget* window : {static_cast<QWidget*>(p.main.get()), static_cast<QWidget*>(p.detail()),
                            static_cast<QWidget*>(p.avail())}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The heading's box is drawn over its text: the captions are measured.
            if (!label->isVisible() || !label->font().bold() ||
                label->frameShape() != QFrame::NoFrame) {
                continue;
            }
            const QImage shown = label->grab().toImage();
            const double bold = Ink(shown, background);
            const double regular = Ink(Regular(label, ratio, background), background);
            // At 1 the emboldened face is half again as dark as the regular one.
            QVERIFY2(bold >= 1.4 * regular,
                     qPrintable(QStringLiteral("%1 %2: %3 against %4")
                                    .arg(window->objectName(), label->objectName())
                                    .arg(bold)
                                    .arg(regular)));
            ++measured;
        }
    }
    QCOMPARE(measured, 4 + 7 + 8);
}

// At 1.5 or 2 a device pixel of odd number has no position of whole device-independent pixels:
// the detail and lifecycle windows still open on it, not on the nearest one.
void tst_scaled::windowsOpenOnTheMainWindowsDevicePixel()
{
    Program p(mdlJorv::Edition::External, Lines());
    QVERIFY(p.loaded);
    QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
    QPlatformWindow* main = p.main->windowHandle()->handle();
    QVERIFY(main != nullptr);
    QRect geometry = main->geometry();
    geometry.moveTopLeft({301, 203});
    main->setGeometry(geometry);
    QTRY_COMPARE(main->geometry().topLeft(), QPoint(301, 203));
    QCOMPARE(OpenDetail(p), QString());
    QTRY_COMPARE(p.detail()->windowHandle()->handle()->geometry().topLeft(), QPoint(301, 203));
    QTest::mouseClick(p.detail()->findChild<QWidget*>(QStringLiteral("cmdPFSA")), Qt::LeftButton);
    QVERIFY(p.avail() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(p.avail()));
    QTRY_COMPARE(p.avail()->windowHandle()->handle()->geometry().topLeft(), QPoint(301, 203));
}

// The text of the text boxes and of the brand lists' edit fields keeps its weight as the
// captions do: the same box drawn in the regular weight has clearly less ink.
void tst_scaled::editFieldsKeepTheirWeight()
{
    Program p(mdlJorv::Edition::Internal, Lines());
    QCOMPARE(StartAtDetail(p), QString());
    QTRY_VERIFY(!p.detail()->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    int measured = 0;
    for (QLineEdit* edit : p.detail()->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->text().isEmpty()) {
            continue;
        }
        const QColor background = edit->palette().color(QPalette::Base);
        // Inside the frame: the text alone.
        const QRect inside = edit->rect().adjusted(3, 3, -3, -3);
        const double bold = Ink(edit->grab(inside).toImage(), background);
        QFont regularFont = edit->font();
        regularFont.setBold(false);
        const QFont boldFont = edit->font();
        edit->setFont(regularFont);
        const double regular = Ink(edit->grab(inside).toImage(), background);
        edit->setFont(boldFont);
        QVERIFY2(bold >= 1.3 * regular, qPrintable(QStringLiteral("%1 %2: %3 against %4")
                                                       .arg(edit->objectName(), edit->text())
                                                       .arg(bold)
                                                       .arg(regular)));
        ++measured;
    }
    QCOMPARE(measured, 4); // code, group, development name and the one model name

    auto* list = p.detail()->findChild<QPlainTextEdit*>(QStringLiteral("txtDetailList"));
    list->setPlainText(QStringLiteral("TN-1: Toner, black"));
    QWidget* inside = list->viewport();
    const QColor background = list->palette().color(QPalette::Base);
    const double bold = Ink(inside->grab().toImage(), background);
    QFont regularFont = list->font();
    regularFont.setBold(false);
    const QFont boldFont = list->font();
    list->setFont(regularFont);
    const double regular = Ink(inside->grab().toImage(), background);
    list->setFont(boldFont);
    QVERIFY2(bold >= 1.3 * regular,
             qPrintable(QStringLiteral("txtDetailList: %1 against %2").arg(bold).arg(regular)));
}

QTEST_MAIN(tst_scaled)
#include "tst_scaled.moc"
