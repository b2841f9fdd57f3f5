// Capitals with marks above them (É, Å, Ö) drawn whole: in the group list's rows, in a
// drop-down's rows and in a brand list's edit field. Qt's own line for Wine's Tahoma at 11
// pixels is shorter than the face's Windows line and cuts the marks off at the top.
#include "data/database.h"
#include "support/program.h"
#include "ui/desktop/ink.h"
#include "ui/lists/entry_combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

using testsupport::InkRows;
using testsupport::Program;

namespace {
// Windows-1252: É, Å, Ö.
const std::string kMarked = "\xC9\xC5\xD6";
const QString kMarkedText = QString::fromUtf8("\xC3\x89\xC3\x85\xC3\x96");

// Brand names for the edit field: Qt centres a text's bounding box, so one with a descender
// (g) sat higher and lost more of its ring.
const std::string kRing = "\xC5 Ring";
const std::string kPlain = "Plain";

std::vector<std::string> Lines()
{
    using testsupport::Model;
    return {
        testsupport::ModelLine(
            Model{.product = kMarked, .names = {kMarked, "", "", ""}, .group = kMarked}),
        testsupport::ModelLine(Model{.product = kMarked + "2",
                                     .names = {kMarked + "2", "", "", ""},
                                     .group = kMarked + "2"}),
        testsupport::ModelLine(Model{.product = "R", .names = {kRing, "", "", ""}, .group = "R"}),
        testsupport::ModelLine(Model{.product = "P", .names = {kPlain, "", "", ""}, .group = "P"})};
}

// How many pixel rows `text` covers when nothing cuts it: drawn on a tall white image, in the
// device pixels of `widget`'s screen.
int WholeHeight(const QString& text, const QFont& font, const QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(QSize(200, 60) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 40), text);
    }
    const auto rows = InkRows(image, image.rect(), Qt::white);
    return rows ? rows->second - rows->first + 1 : 0;
}

// How many pixel rows the text drawn in `area` of `widget` covers, in device pixels.
int ShownHeight(QWidget* widget, const QRect& area)
{
    const QImage image = widget->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect device((QPointF(area.topLeft()) * ratio).toPoint(),
                       (QSizeF(area.size()) * ratio).toSize());
    const QColor background = image.pixel(device.right() - 2, device.center().y());
    const auto rows = InkRows(image, device.adjusted(0, 0, -device.width() / 2, 0), background);
    return rows ? rows->second - rows->first + 1 : 0;
}
} // namespace

class tst_accents : public QObject
{
    Q_OBJECT
private slots:
    void groupListRowsHoldTheMarks();
    void dropDownRowsHoldTheMarks();
    void brandEditFieldHoldsTheMarks_data();
    void brandEditFieldHoldsTheMarks();
};

void tst_accents::groupListRowsHoldTheMarks()
{
    Program p(mdlJorv::Edition::External, Lines());
    auto* list = p.main->findChild<QListWidget*>(QStringLiteral("lstGroupSearch"));
    QVERIFY(list != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
    const int whole = WholeHeight(kMarkedText, list->font(), list);
    QVERIFY(whole > WholeHeight(QStringLiteral("EAO"), list->font(), list)); // the marks add rows
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QCOMPARE(ShownHeight(list->viewport(), rect),
                 WholeHeight(list->item(row)->text(), list->font(), list));
    }
}

void tst_accents::dropDownRowsHoldTheMarks()
{
    Program p(mdlJorv::Edition::External, Lines());
    auto* combo = p.main->findChild<QComboBox*>(QStringLiteral("cboProdSearch"));
    QVERIFY(combo != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    for (int row = 0; row < combo->count(); ++row) {
        const QRect rect = view->visualRect(combo->model()->index(row, 0));
        const QString label = tessaline::ItemLabel(combo, row);
        QCOMPARE(ShownHeight(view->viewport(), rect), WholeHeight(label, view->font(), view));
    }
    combo->hidePopup();
}

void tst_accents::brandEditFieldHoldsTheMarks_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("marked capitals") << kMarkedText + "2";
    QTest::newRow("ring over a descender") << QString::fromLatin1(kRing.data(), kRing.size());
    QTest::newRow("plain") << QString::fromStdString(kPlain);
}

void tst_accents::brandEditFieldHoldsTheMarks()
{
    QFETCH(QString, name);
    Program p(mdlJorv::Edition::External, Lines());
    p.main->findChild<QLineEdit*>(QStringLiteral("txtModelSearch"))->setText(name);
    QTest::mouseClick(p.main->findChild<QWidget*>(QStringLiteral("cmdModelSearch")),
                      Qt::LeftButton);
    QVERIFY(p.detail() != nullptr);
    auto* vemra = p.detail()->findChild<QComboBox*>(QStringLiteral("cboDetailVem"));
    QVERIFY(QTest::qWaitForWindowExposed(p.detail()));
    QTRY_COMPARE(vemra->lineEdit()->text(), name);
    QLineEdit* edit = vemra->lineEdit();
    QCOMPARE(ShownHeight(edit, edit->rect()), WholeHeight(name, edit->font(), edit));
}

QTEST_MAIN(tst_accents)
#include "tst_accents.moc"
