// The lifecycle window's layout, controls and keyboard order.
#include "data/database.h"
#include "support/layout.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/bridge/clock.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>

using mdlJorv::Edition;
using testsupport::AddLayoutRows;
using testsupport::CheckKeyboardOrder;
using testsupport::CheckLayout;
using testsupport::Choose;
using testsupport::Find;
using testsupport::Program;
using testsupport::SampleLines;
using testsupport::StartUpBoxes;
using namespace std::chrono_literals;

// Each test drives the program to its third window: it picks P-100 in the main window's product
// list, then clicks cmdPFSA in the detail window that opens, and checks what p.avail() returns.
// QtTest calls the slots by name: initTestCase once before the tests, a _data slot ahead of its
// test, and cleanup after each data row.
class tst_frmAvail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void layout_data();
    void layout();
    void keyboardOrder_data();
    void keyboardOrder();
};

void tst_frmAvail::initTestCase()
{
    // A fixed day keeps whatever is worked out from today's date the same on every run. The y
    // suffix comes from std::chrono_literals.
    tessaline::PinToday(std::chrono::year_month_day{2024y / 6 / 30});
}

void tst_frmAvail::cleanup()
{
    testsupport::DeleteClosedWindows();
}

void tst_frmAvail::layout_data()
{
    // Each row gives object name, {x, y, width, height}, point size and text. The edges line up at
    // 268: the text boxes end at 177 + 91, the heading at 12 + 256 and the button at 204 + 64.
    AddLayoutRows({
        {"lblAvailMain", {12, 24, 256, 19}, 8.25, "Product: P-100"},
        {"Label1", {51, 51, 119, 16}, 9.75, "Introduction Date"},
        {"txtAvailID", {177, 48, 91, 21}, 8.25, ""},
        {"Label2", {30, 75, 140, 16}, 9.75, "Discontinuance Date"},
        {"txtAvailDD", {177, 72, 91, 21}, 8.25, ""},
        {"Label3", {21, 99, 149, 34}, 9.75, "Final Parts Assured Availability Date"},
        {"txtAvailFPA", {177, 111, 91, 21}, 8.25, ""},
        {"Label4", {27, 141, 143, 31}, 9.75, "Termination of Parts Availability Date"},
        {"txtAvailTPA", {177, 150, 91, 21}, 8.25, ""},
        {"Label5", {15, 180, 155, 34}, 9.75, "Final Assured Field Support Date"},
        {"txtAvailFFS", {177, 192, 91, 21}, 8.25, ""},
        {"lblAvailTSD", {18, 222, 152, 34}, 9.75, "Time since Discontinued (Years)"},
        {"txtAvailTSD", {177, 231, 91, 21}, 8.25, ""},
        {"lblAvailAOP", {21, 264, 152, 16}, 9.75, "Age of Product (Years)"},
        {"txtAvailAOP", {177, 261, 91, 21}, 8.25, ""},
        {"Label6", {54, 288, 119, 16}, 9.75, "Years Supported"},
        {"txtAvailYS", {177, 285, 91, 21}, 8.25, ""},
        {"cmdABack", {204, 312, 64, 22}, 8.25, "&Back"},
    });
}

void tst_frmAvail::layout()
{
    // The internal edition is needed because the table lists txtAvailTSD and txtAvailAOP, which
    // the external keyboard order leaves out.
    Program p(Edition::Internal, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    // QVERIFY returns from the test on failure, so the click below is not tried without a detail
    // window.
    QVERIFY(p.detail() != nullptr);
    QTest::mouseClick(Find<QPushButton>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    frmAvail* a = p.avail();
    QVERIFY(a != nullptr);
    QCOMPARE(a->objectName(), QStringLiteral("frmAvail"));
    QCOMPARE(a->pos(), p.main->pos());
    QVERIFY(a->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(Find<QLabel>(a, "lblAvailMain")->frameShape(), QFrame::Box);
    QVERIFY(Find<QLabel>(a, "lblAvailMain")->alignment() & Qt::AlignHCenter);
    QVERIFY(Find<QLabel>(a, "Label3")->wordWrap());
    CheckLayout(a, QStringLiteral("Parts and Support Availability"));
}

void tst_frmAvail::keyboardOrder_data()
{
    QTest::addColumn<Edition>("edition");
    // The first name comes again at the end to prove that the order closes into a ring: ten names
    // for nine internal stops, eight for seven external ones.
    QTest::addColumn<QStringList>("order"); // from the first focus on

    QTest::newRow("internal") << Edition::Internal
                              << QStringList{"cmdABack",    "txtAvailID",  "txtAvailDD",
                                             "txtAvailFPA", "txtAvailTPA", "txtAvailFFS",
                                             "txtAvailTSD", "txtAvailAOP", "txtAvailYS",
                                             "cmdABack"};
    QTest::newRow("external") << Edition::External
                              << QStringList{"cmdABack",    "txtAvailID",  "txtAvailDD",
                                             "txtAvailFPA", "txtAvailTPA", "txtAvailFFS",
                                             "txtAvailYS",  "cmdABack"};
}

void tst_frmAvail::keyboardOrder()
{
    QFETCH(Edition, edition);
    QFETCH(QStringList, order);

    Program p(edition, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    QVERIFY(p.detail() != nullptr);
    QTest::mouseClick(Find<QPushButton>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    QWidget* window = p.avail();
    QVERIFY(window != nullptr);
    // Key presses move the focus only in an active window, and activation comes from the window
    // system some time after the window is shown.
    QVERIFY(QTest::qWaitForWindowActive(window));
    CheckKeyboardOrder(window, order);
}

int main(int argc, char** argv)
{
    // The figures follow the user's locale: pin one whose dates read month, day, year.
    qputenv("LC_ALL", "en_US.UTF-8");
    // Constructed after LC_ALL is set, because on Unix the application object takes the locale
    // from the environment.
    QApplication app(argc, argv);
    tst_frmAvail test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmAvail.moc"
