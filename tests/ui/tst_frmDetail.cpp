// The detail window's layout, controls and keyboard order.
#include "data/database.h"
#include "support/layout.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using mdlJorv::Edition;
using testsupport::AddLayoutRows;
using testsupport::CheckKeyboardOrder;
using testsupport::CheckLayout;
using testsupport::Choose;
using testsupport::Find;
using testsupport::Program;
using testsupport::SampleLines;
using testsupport::StartUpBoxes;

// The detail window opens as soon as P-100 is chosen in the main window, so each test needs just
// that one step and then takes p.detail(). The layout test runs in the internal edition alone,
// while the keyboard test runs once for each edition, as their focus orders differ.
class tst_frmDetail : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void layout_data();
    void layout();
    void keyboardOrder_data();
    void keyboardOrder();
};

void tst_frmDetail::cleanup()
{
    // This runs after every data row too, so a window closed in one row does not linger into the
    // next.
    testsupport::DeleteClosedWindows();
}

void tst_frmDetail::layout_data()
{
    // The rows follow the window from top to bottom, not the label numbers, which is why Label3
    // stands after Label5. Lines are 25 apart and each field starts 5 above its label: Label1 at
    // 34 with its list at 29, Label2 at 59 with 54. The fields, the text area and cmdBack all end
    // at 268, as in 84 + 184 and 6 + 262.
    AddLayoutRows({
        {"Label1", {9, 34, 71, 16}, 9.75, "Vemra"},
        {"cboDetailVem", {84, 29, 184, 21}, 8.25, ""},
        {"Label2", {9, 59, 71, 16}, 9.75, "Orsek"},
        {"cboDetailOrs", {84, 54, 184, 21}, 8.25, ""},
        {"Label4", {9, 84, 71, 16}, 9.75, "Quindamor"},
        {"cboDetailQui", {84, 79, 184, 21}, 8.25, ""},
        {"Label5", {9, 109, 71, 16}, 9.75, "Fendry"},
        {"cboDetailFen", {84, 104, 184, 21}, 8.25, ""},
        {"Label3", {9, 134, 71, 16}, 9.75, "Prod Code"},
        {"txtDetailProd", {84, 129, 184, 21}, 8.25, ""},
        {"Label6", {9, 159, 71, 16}, 9.75, "Group"},
        {"txtDetailGroup", {84, 154, 184, 21}, 8.25, ""},
        {"lblDetailDevn", {9, 184, 71, 16}, 9.75, "Dev Name"},
        {"txtDetailDevn", {84, 179, 184, 21}, 8.25, ""},
        {"cboAux", {39, 210, 208, 21}, 8.25, ""},
        {"txtDetailList", {6, 237, 262, 70}, 8.25, ""},
        {"cmdPFSA", {135, 312, 64, 22}, 8.25, "&Lifecycle"},
        {"cmdBack", {204, 312, 64, 22}, 8.25, "&Back"},
    });
}

void tst_frmDetail::layout()
{
    // The table includes txtDetailDevn, which is missing from the external keyboard order, so the
    // internal edition is used.
    Program p(Edition::Internal, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QCOMPARE(w->objectName(), QStringLiteral("frmDetail"));
    QCOMPARE(w->pos(), p.main->pos());
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    // The two kinds of list differ here: cboDetailVem accepts typed text, while cboAux only lets
    // an entry be picked.
    QVERIFY(Find<tessaline::EntryCombo>(w, "cboDetailVem")->isEditable());
    QVERIFY(!Find<tessaline::EntryCombo>(w, "cboAux")->isEditable());
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->horizontalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOn);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The auxiliary list opens no wider than its box, though its entries are long texts.
    Find<tessaline::EntryCombo>(w, "cboAux")->showPopup();
    // The width is read only once the list is up; the macro keeps running events until then or
    // until its time limit.
    QTRY_VERIFY(Find<tessaline::EntryCombo>(w, "cboAux")->view()->isVisible());
    // The view sits inside a separate popup window, so view()->window() gives the width that the
    // user sees, frame included.
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboAux")->view()->window()->width(),
             Find<tessaline::EntryCombo>(w, "cboAux")->width());
    // Closed again so that the popup does not stay over the window during the remaining checks.
    Find<tessaline::EntryCombo>(w, "cboAux")->hidePopup();
    QVERIFY(Find<QTimer>(w, "Timer1")->isSingleShot());
    // The interval is in milliseconds.
    QCOMPARE(Find<QTimer>(w, "Timer1")->interval(), 50);
    CheckLayout(w, QStringLiteral("Tessaline"));
}

void tst_frmDetail::keyboardOrder_data()
{
    QTest::addColumn<Edition>("edition");
    // The order does not follow the layout: focus starts in txtDetailProd although four lists
    // stand above it, and cmdBack comes before cboAux and cmdPFSA. The first name is repeated last
    // to show the ring closing, so twelve names stand for eleven internal stops.
    QTest::addColumn<QStringList>("order"); // from the first focus on

    QTest::newRow("internal") << Edition::Internal
                              << QStringList{"txtDetailProd", "txtDetailGroup", "txtDetailDevn",
                                             "cboDetailVem",  "cboDetailOrs",   "cboDetailQui",
                                             "cboDetailFen",  "txtDetailList",  "cmdBack",
                                             "cboAux",        "cmdPFSA",        "txtDetailProd"};
    QTest::newRow("external") << Edition::External
                              << QStringList{"txtDetailProd", "txtDetailGroup", "cboDetailVem",
                                             "cboDetailOrs",  "cboDetailQui",   "cboDetailFen",
                                             "txtDetailList", "cmdBack",        "cboAux",
                                             "cmdPFSA",       "txtDetailProd"};
}

void tst_frmDetail::keyboardOrder()
{
    QFETCH(Edition, edition);
    QFETCH(QStringList, order);

    Program p(edition, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    QWidget* window = p.detail();
    QVERIFY(window != nullptr);
    // Without an active window there is no focus widget to send the keys to.
    QVERIFY(QTest::qWaitForWindowActive(window));
    CheckKeyboardOrder(window, order);
}

int main(int argc, char** argv)
{
    // The figures follow the user's locale: pin one whose dates read month, day, year.
    qputenv("LC_ALL", "en_US.UTF-8");
    // The order matters here: LC_ALL has to be in place before the application object reads the
    // environment's locale.
    QApplication app(argc, argv);
    tst_frmDetail test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmDetail.moc"
