// Whole roads through the detail and lifecycle windows, driven from the main window as a user
// would: a request there, choices in the detail window's lists, Lifecycle and the Back buttons.
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/message_recorder.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/bridge/clock.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <string>
#include <vector>

using mdlJorv::Edition;
using testsupport::BrandLists;
using testsupport::Choose;
using testsupport::ChooseFromDropDown;
using testsupport::Find;
using testsupport::kSampleLongName;
using testsupport::Labels;
using testsupport::Program;
using testsupport::SampleLines;
using testsupport::Search;
using testsupport::StartUpBoxes;
using namespace std::chrono_literals;

namespace {
// Exact colours: the helpers below compare for equality, so another shade counts as neither white
// nor green.
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 192, 0);

// Stands between two listed items and not after the last: a line of 48 dashes with a line break on
// each side.
const QString kSeparator = QStringLiteral("\n") + QString(48, QLatin1Char('-')) + QLatin1Char('\n');

// The heading as the lookup state holds it, which can differ from the label on the lifecycle
// window: for a short model name it is padded with spaces that the label does not show.
QString Heading(const Program& p)
{
    return QString::fromStdString(p.state.lifecycleHeading);
}

// Clicks the item rather than selecting it in code, so the request starts as a user starts it.
// Nothing scrolls, so the group must lie in the visible part of the list. A failed check returns
// from this helper only; the test goes on and stops at its own check for the detail window.
void ChooseGroup(Program& p, const QString& group)
{
    QListWidget* list = Find<QListWidget>(p.main, "lstGroupSearch");
    const QList<QListWidgetItem*> items = list->findItems(group, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.front()).center());
}

// The four edit fields in slot order A to D, the order in which the expected lists of the tests
// are written.
QStringList EditTexts(const frmDetail* w)
{
    return {Find<tessaline::EntryCombo>(w, "cboDetailVem")->lineEdit()->text(),
            Find<tessaline::EntryCombo>(w, "cboDetailOrs")->lineEdit()->text(),
            Find<tessaline::EntryCombo>(w, "cboDetailQui")->lineEdit()->text(),
            Find<tessaline::EntryCombo>(w, "cboDetailFen")->lineEdit()->text()};
}

// The combo and its line edit have a palette each, and both must have the colour.
bool IsGreen(const QComboBox* list)
{
    return list->palette().color(QPalette::Base) == kGreen &&
           list->lineEdit()->palette().color(QPalette::Base) == kGreen;
}

// Checked on its own and not as the opposite of IsGreen: a list with only one of its two parts
// coloured is neither.
bool IsWhite(const QComboBox* list)
{
    return list->palette().color(QPalette::Base) == kWhite &&
           list->lineEdit()->palette().color(QPalette::Base) == kWhite;
}

using BrandLabels = QList<QStringList>; // slots A to D
} // namespace

// Each test builds a Program of its own and reaches the windows through it. What the tests share
// is the pinned day and the application itself, so the order in which they run does not matter to
// the records shown.
class tst_flows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void requestFillsTheBrandLists_data();
    void requestFillsTheBrandLists();
    void noMatchShowsTheWindowBeforeTheBox();
    void noMatchQuotesAPasteShortened_data();
    void noMatchQuotesAPasteShortened();
    void noMatchBoxOfAMegabytePasteFitsTheScreen();
    void brandEntryChosenShowsItsRecordAndModelHeading_data();
    void brandEntryChosenShowsItsRecordAndModelHeading();
    void dropDownClearsTheFieldsButKeepsTheRecord();
    void auxiliaryEntriesListSuppliesAndAccessories_data();
    void auxiliaryEntriesListSuppliesAndAccessories();
    void headingEntryLeavesTheTextAlone();
    void lifecycleFigures_data();
    void lifecycleFigures();
    void lifecycleWithoutARecordShownInTheWindow();
    void backAndCloseBoxFocusTheSearchField_data();
    void backAndCloseBoxFocusTheSearchField();
    void lifecycleBackRecreatesAClosedDetailWindow();
    void requestWhileOpenOnlyRaises();
    void closingTheMainWindowClosesBoth();
    void acceleratorsPressButtonsButEnterAndEscDoNot();
};

void tst_flows::initTestCase()
{
    // Two of the lifecycle figures count the years up to today, and their expected values hold for
    // this day only.
    tessaline::PinToday(std::chrono::year_month_day{2024y / 6 / 30});
}

void tst_flows::cleanup()
{
    // Qt Test calls this after each data row and also after a failed one, so it runs between one
    // Program and the next.
    testsupport::DeleteClosedWindows();
}

void tst_flows::requestFillsTheBrandLists_data()
{
    // Names the control the request goes through: the group list, one of the two combos or the
    // search field.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("value");
    // An empty list for a slot means no entries at all, while a list with one empty string means a
    // single entry whose label is blank. The two cases look alike on screen but not here.
    QTest::addColumn<BrandLabels>("labels");
    // Green marks a list that a group or prefix request has put entries in. For a product code or
    // development name the lists hold just the one record's names and stay white.
    QTest::addColumn<QList<bool>>("green");
    QTest::addColumn<QStringList>("editTexts");
    QTest::addColumn<QStringList>("texts"); // product, group, development name
    QTest::addColumn<QString>("heading");

    // What the edit fields and text boxes hold while no record is shown.
    const QStringList none{"", "", "", ""};
    const QStringList noTexts{"", "", ""};
    QTest::newRow("group") << "group"
                           << "Laser"
                           << BrandLabels{{"A100", "a200"}, {"OA100"}, {"QA200"}, {"FA100"}}
                           << QList<bool>{true, true, true, true} << none << noTexts << "";
    // Brand lines without a model in the group stay empty and white.
    QTest::newRow("group without some lines")
        << "group"
        << "Ink"
        << BrandLabels{{"B1", QString::fromStdString(kSampleLongName)}, {"B1x", "Z300"}, {}, {}}
        << QList<bool>{true, true, false, false} << none << noTexts << "";
    // A record without a brand-D model still gets an entry there, of spaces only.
    QTest::newRow("product code") << "product"
                                  << "P-200" << BrandLabels{{"a200"}, {""}, {"QA200"}, {""}}
                                  << QList<bool>{false, false, false, false}
                                  << QStringList{"a200", "", "QA200", ""}
                                  << QStringList{"P-200", "Laser", "Merlin"} << "Product: P-200";
    // Kestrel is the record P-100, which has no model in slot C, hence the blank entry there. The
    // heading names the product although the request was made by development name.
    QTest::newRow("development name")
        << "devname"
        << "Kestrel" << BrandLabels{{"A100"}, {"OA100"}, {""}, {"FA100"}}
        << QList<bool>{false, false, false, false} << QStringList{"A100", "OA100", "", "FA100"}
        << QStringList{"P-100", "Laser", "Kestrel"} << "Product: P-100";
    // One matching entry: its record is shown with all four names, also the unmatched ones.
    QTest::newRow("prefix, one match")
        << "search"
        << "oa1" << BrandLabels{{}, {"OA100"}, {}, {}} << QList<bool>{false, true, false, false}
        << QStringList{"A100", "OA100", "", "FA100"} << QStringList{"P-100", "Laser", "Kestrel"}
        << "Product: P-100";
    // The search ignores case and looks at the start of a name: "a" finds A100 and a200 but not
    // OA100. With two matches no record is picked, so the fields and the heading stay blank.
    QTest::newRow("prefix, several matches")
        << "search"
        << "a" << BrandLabels{{"A100", "a200"}, {}, {}, {}}
        << QList<bool>{true, false, false, false} << none << noTexts << "";
    // Two brand lines of one record count as two matches: nothing is shown by itself.
    QTest::newRow("prefix, one record twice")
        << "search"
        << "B1" << BrandLabels{{"B1"}, {"B1x"}, {}, {}} << QList<bool>{true, true, false, false}
        << none << noTexts << "";
}

void tst_flows::requestFillsTheBrandLists()
{
    QFETCH(QString, road);
    QFETCH(QString, value);
    QFETCH(BrandLabels, labels);
    QFETCH(QList<bool>, green);
    QFETCH(QStringList, editTexts);
    QFETCH(QStringList, texts);
    QFETCH(QString, heading);

    // With the start-up boxes put aside, the check for no boxes at the end sees only what the
    // request itself raised.
    Program p(Edition::Internal, SampleLines(), StartUpBoxes::PutAside);
    // Stops here if the sample lines were not read, before the comparisons below fail for a less
    // obvious reason.
    QVERIFY(p.loaded);
    // A word other than the first three goes to the model search, so a misspelt road in a new row
    // would run the wrong request without a complaint.
    if (road == "group")
        ChooseGroup(p, value);
    else if (road == "product")
        Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), value);
    else if (road == "devname")
        Choose(Find<tessaline::EntryCombo>(p.main, "cboDevnSearch"), value);
    else
        Search(p, value);

    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QList<QComboBox*> lists = BrandLists(w);
    for (int slot = 0; slot < 4; ++slot) {
        QCOMPARE(Labels(lists[slot]), labels[slot]);
        QCOMPARE(IsGreen(lists[slot]), green[slot]);
        QCOMPARE(IsWhite(lists[slot]), !green[slot]);
    }
    // The names of a shown record reach the edit fields only when a timer fires, so this has to
    // wait. The text boxes and the heading are set at once and need no waiting.
    QTRY_COMPARE(EditTexts(w), editTexts);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{Find<QLineEdit>(w, "txtDetailProd")->text(),
                          Find<QLineEdit>(w, "txtDetailGroup")->text(),
                          Find<QLineEdit>(w, "txtDetailDevn")->text()}),
             texts);
    QCOMPARE(Heading(p), heading);
    QVERIFY(p.boxes.boxes().isEmpty());
}

void tst_flows::noMatchShowsTheWindowBeforeTheBox()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    bool shownUnderTheBox = false;
    // Looks while the box is being shown. Once the search has returned the window is open in
    // either order, and the check would prove nothing.
    p.boxes.OnShow([&](const testsupport::MessageRecorder::Box& box) {
        shownUnderTheBox =
            box.parent != nullptr && box.parent == p.detail() && box.parent->isVisible();
    });
    Search(p, "QQ");

    // Exactly one box: the comparison covers the whole list of titles.
    QCOMPARE(p.boxes.titles(), QStringList{"Error"});
    QCOMPARE(p.boxes.boxes()[0].icon, QMessageBox::Warning);
    QCOMPARE(p.boxes.boxes()[0].text, QStringLiteral("No models found for search value 'QQ'"));
    QVERIFY(shownUnderTheBox);
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(w->isVisible());
    // After the message the window stays open, with its lists empty and without the colour that
    // marks matches.
    for (QComboBox* list : BrandLists(w)) {
        QCOMPARE(list->count(), 0);
        QVERIFY(IsWhite(list));
    }
}

namespace {
// Pastes `text` into the emptied search field, as Ctrl+V does, and presses Search.
void PasteAndSearch(Program& p, const QString& text)
{
    // The text goes through the clipboard and the key press, not setText, so that line breaks and
    // sheer length meet the field's own handling of a paste.
    QLineEdit* field = Find<QLineEdit>(p.main, "txtModelSearch");
    field->clear();
    field->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(Find<QPushButton>(p.main, "cmdModelSearch"), Qt::LeftButton);
}

// Adds whole pieces until the length is reached and cuts off the excess. "Qx " to 80 takes 27
// pieces, 81 characters, and loses the last space. The piece must not be empty, or the loop would
// never end.
QString Repeated(const QString& piece, qsizetype length)
{
    QString text;
    while (text.size() < length) {
        text += piece;
    }
    text.truncate(length);
    return text;
}

// Added after the cut and not counted in it, so a shortened quote can be 81 characters long.
const QString kEllipsis(QChar(0x2026));
} // namespace

void tst_flows::noMatchQuotesAPasteShortened_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("quoted");
    const QString q80(80, QLatin1Char('Q'));
    QTest::newRow("short") << "QQ"
                           << "QQ";
    // Exactly at the limit: quoted whole, without the ellipsis.
    QTest::newRow("80 characters") << q80 << q80;
    // One past the limit: the R is dropped and the ellipsis takes its place.
    QTest::newRow("81 characters") << q80 + "R" << q80 + kEllipsis;
    // Each kind of line break turns into a space, and the pair CR LF into one space, not two.
    QTest::newRow("line breaks") << "QQ\r\nQR\nQS\rQT"
                                 << "QQ QR QS QT";
    // The text has 1,048,576 characters. The quote holds six whole pieces, 72 characters, and then
    // "Qwerty u" to make 80.
    QTest::newRow("1 MB of words")
        << Repeated("Qwerty uiop ", 1 << 20) << Repeated("Qwerty uiop ", 80) + kEllipsis;
    // Three characters to a line, so 300,000 of them make the 100,000 lines. The breaks count as
    // one space each towards the 80.
    QTest::newRow("100,000 lines") << Repeated("Qx\n", 300'000) << Repeated("Qx ", 80) + kEllipsis;
    // Never half a character: one beyond the Basic Multilingual Plane straddling the cut.
    QTest::newRow("cut before a pair")
        << QString(79, QLatin1Char('Q')) + QString::fromUcs4(U"\U0001F600") + "R"
        << QString(79, QLatin1Char('Q')) + kEllipsis;
}

// The message quotes what was pasted on one line and at most 80 characters of it.
void tst_flows::noMatchQuotesAPasteShortened()
{
    QFETCH(QString, pasted);
    QFETCH(QString, quoted);
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    PasteAndSearch(p, pasted);
    QCOMPARE(p.boxes.titles(), QStringList{"Error"});
    QCOMPARE(p.boxes.boxes()[0].text, "No models found for search value '" + quoted + "'");
    QVERIFY(p.detail() != nullptr);
}

// The real box, over a screen of 768 pixels: its OK button stays within reach.
void tst_flows::noMatchBoxOfAMegabytePasteFitsTheScreen()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    // Without a sink the program shows its real message box. The recorder is kept here and must be
    // put back before the test ends.
    tessaline::MessageSink* recorder = tessaline::SetMessageSink(nullptr);
    QRect box;
    QRect screen;
    // Must be queued before the search: the box runs its own event loop and PasteAndSearch does
    // not return until it is closed. The timer fires inside that loop, measures the box and closes
    // it.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        QTRY_VERIFY(modal->isVisible());
        // The frame counts too, since the title bar takes up height on the screen; the available
        // geometry below likewise leaves out task bars.
        box = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        modal->close();
    });
    PasteAndSearch(p, Repeated("Qwerty uiop\n", 1 << 20));
    tessaline::SetMessageSink(recorder);
    // Both rectangles start empty, so this fails if the timer never got as far as measuring a box.
    QVERIFY(!box.isEmpty());
    QVERIFY2(box.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(box.height()).arg(screen.height())));
}

void tst_flows::brandEntryChosenShowsItsRecordAndModelHeading_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("heading");   // in the lookup state
    QTest::addColumn<QString>("shown");     // on the lifecycle window
    QTest::addColumn<QStringList>("names"); // the edit fields once the timer has fired
    QTest::addColumn<QString>("product");

    const QString longName = QString::fromStdString(kSampleLongName);
    // The heading takes 40 characters of the name and drops the last 5, while the edit field shows
    // all 45.
    QTest::newRow("name of 45 characters")
        << "Ink" << longName << "Model: " + longName.left(40) << "Model: " + longName.left(40)
        << QStringList{longName, "Z300", "", ""} << "P-300";
    // A name shorter than 40 characters is padded to that width in the state, here 4 characters
    // and 36 spaces. The label on the lifecycle window shows it without the padding.
    QTest::newRow("short name") << "Laser"
                                << "a200"
                                << "Model: a200" + QString(36, QLatin1Char(' ')) << "Model: a200"
                                << QStringList{"a200", "", "QA200", ""} << "P-200";
}

void tst_flows::brandEntryChosenShowsItsRecordAndModelHeading()
{
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(QString, heading);
    QFETCH(QString, shown);
    QFETCH(QStringList, names);
    QFETCH(QString, product);

    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    // A group request fills the lists without showing a record, so what is checked below comes
    // from the choice alone.
    ChooseGroup(p, group);
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The labels are in list order, so the position of the label is the row to choose.
    const int row =
        static_cast<int>(Labels(Find<tessaline::EntryCombo>(w, "cboDetailVem")).indexOf(label));
    ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboDetailVem"), row);
    // Until the timer fires the edit field holds the whole entry, shown from its start.
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboDetailVem")->lineEdit()->text(),
             Find<tessaline::EntryCombo>(w, "cboDetailVem")->itemText(row));
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboDetailVem")->lineEdit()->cursorPosition(), 0);
    // The timer is still running here, which makes the two checks above look at the moment between
    // the choice and its replacement by the plain name.
    QVERIFY(Find<QTimer>(w, "Timer1")->isActive());
    // The product and the heading do not wait for the timer; only the edit fields do.
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), product);
    QCOMPARE(Heading(p), heading);

    QTRY_COMPARE(EditTexts(w), names);
    // It must stop after firing once, or it would go on overwriting what the user types in the
    // fields.
    QVERIFY(!Find<QTimer>(w, "Timer1")->isActive());

    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    QVERIFY(p.avail() != nullptr);
    // The label has the heading without its trailing spaces, so it is compared with a value of its
    // own.
    QCOMPARE(Find<QLabel>(p.avail(), "lblAvailMain")->text(), shown);
}

void tst_flows::dropDownClearsTheFieldsButKeepsTheRecord()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Waits until the names have replaced the entries. Otherwise the timer could still be pending
    // when the list is opened, and the blank fields below would be no proof of clearing.
    QTRY_COMPARE(EditTexts(w), (QStringList{"A100", "OA100", "", "FA100"}));
    const int auxCount = Find<tessaline::EntryCombo>(w, "cboAux")->count();
    // The heading entry and two entries each for two brands.
    QCOMPARE(auxCount, 5);

    // Opening one brand list clears the edit fields of all four and the three text boxes, and does
    // so before showPopup returns, hence no waiting.
    Find<tessaline::EntryCombo>(w, "cboDetailOrs")->showPopup();
    QCOMPARE(EditTexts(w), (QStringList{"", "", "", ""}));
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QString());
    QCOMPARE(Find<QLineEdit>(w, "txtDetailGroup")->text(), QString());
    QCOMPARE(Find<QLineEdit>(w, "txtDetailDevn")->text(), QString());
    Find<tessaline::EntryCombo>(w, "cboDetailOrs")->hidePopup();
    // Closing the list without a choice brings nothing back, but the auxiliary entries of the
    // record were never removed.
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboAux")->count(), auxCount);

    // The record shown before is still the current one.
    ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboAux"), 1);
    // The supplies come from P-100 although the window no longer names it.
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText(),
             "TN-1: Toner black" + kSeparator + "DR-1: Drum");
    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    frmAvail* a = p.avail();
    QVERIFY(a != nullptr);
    QCOMPARE(Find<QLabel>(a, "lblAvailMain")->text(), QStringLiteral("Product: P-100"));
    QCOMPARE(Find<QLineEdit>(a, "txtAvailID")->text(), QStringLiteral("Mar-99"));
}

void tst_flows::auxiliaryEntriesListSuppliesAndAccessories_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The brand code and the supply set that the window must hold after the choice. Both entries
    // of a brand give the same pair.
    QTest::addColumn<QString>("brandCode");
    QTest::addColumn<QString>("supplySet");

    const QString several = "TN-1: Toner black" + kSeparator + "DR-1: Drum";
    QTest::newRow("supplies, several") << "Vemra Supplies" << several << "VEM"
                                       << "VS-1";
    // A single item is listed without the separator.
    QTest::newRow("accessories") << "Vemra Accessories"
                                 << "TRAY: Paper tray"
                                 << "VEM"
                                 << "VS-1";
    QTest::newRow("supplies, one") << "Fendry Supplies"
                                   << "FT-1: Fendry toner"
                                   << "FEN"
                                   << "FS-1";
    // Having nothing to list gives a message rather than an empty box, and the brand code and
    // supply set are still taken from the entry.
    QTest::newRow("accessories, none") << "Fendry Accessories"
                                       << "No accessories found."
                                       << "FEN"
                                       << "FS-1";
}

void tst_flows::auxiliaryEntriesListSuppliesAndAccessories()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, brandCode);
    QFETCH(QString, supplySet);

    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    // P-100 also has a model in slot B, OA100, but gets no auxiliary entries for it.
    QCOMPARE(Labels(Find<tessaline::EntryCombo>(w, "cboAux")),
             (QStringList{"---Supplies and Accessories---", "Vemra Supplies", "Vemra Accessories",
                          "Fendry Supplies", "Fendry Accessories"}));
    // The heading entry is the one shown first, and it lists nothing.
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboAux")->currentIndex(), 0);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText(), QString());

    Choose(Find<tessaline::EntryCombo>(w, "cboAux"), label);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText(), text);
    QCOMPARE(QString::fromStdString(w->auxBrandCode()), brandCode);
    QCOMPARE(QString::fromStdString(w->auxSupplySet()), supplySet);
}

void tst_flows::headingEntryLeavesTheTextAlone()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Choose(Find<tessaline::EntryCombo>(w, "cboAux"), "Vemra Supplies");
    // Checked against the full text first, so that the comparison after the key press cannot pass
    // on two empty strings.
    const QString listed = Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText();
    QCOMPARE(listed, "TN-1: Toner black" + kSeparator + "DR-1: Drum");

    // With the keyboard on the closed list the text stays.
    Find<tessaline::EntryCombo>(w, "cboAux")->setFocus();
    // Up moves from row 1 to the heading at row 0 without opening the list. The choice does move,
    // so the text stays because the heading lists nothing, not because the key went unnoticed.
    QTest::keyClick(Find<tessaline::EntryCombo>(w, "cboAux"), Qt::Key_Up);
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboAux")->currentIndex(), 0);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText(), listed);

    // Opening the list empties the text; choosing the heading entry there leaves it empty.
    ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboAux"), 0);
    QCOMPARE(Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText(), QString());
}

void tst_flows::lifecycleFigures_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("figures"); // the heading and the eight boxes, in step order
    QTest::addColumn<bool>("spansShown");
    // The window fills the development name in both editions and only hides it in the external
    // one.
    QTest::addColumn<QString>("devName"); // filled in the detail window, also when hidden

    // With today pinned to 30 June 2024, 20.01 is the years since June 2004 and 25.31 those since
    // March 1999. The last figure, 7.30, matches the span from March 1999 to June 2006.
    const QStringList full{"Product: P-100", "Mar-99", "Jun-04", "Jun-11", "Jun-11",
                           "Jun-06",         "20.01",  "25.31",  "7.30"};
    // An empty discontinuance date ends the figures after the introduction date.
    const QStringList noDiscontinuance{"Product: P-200", "Jan-00", "", "", "", "", "", "", ""};
    // Both editions expect the same figures; they differ only in whether the spans and the
    // development name can be seen.
    QTest::newRow("internal") << Edition::Internal << "P-100" << full << true << "Kestrel";
    QTest::newRow("external") << Edition::External << "P-100" << full << false << "Kestrel";
    QTest::newRow("internal, no discontinuance date")
        << Edition::Internal << "P-200" << noDiscontinuance << true << "Merlin";
    QTest::newRow("external, no discontinuance date")
        << Edition::External << "P-200" << noDiscontinuance << false << "Merlin";
}

void tst_flows::lifecycleFigures()
{
    QFETCH(Edition, edition);
    QFETCH(QString, product);
    QFETCH(QStringList, figures);
    QFETCH(bool, spansShown);
    QFETCH(QString, devName);

    Program p(edition, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), product);
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    frmAvail* a = p.avail();
    QVERIFY(a != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(a));

    // The heading, then the boxes in the order of the expected figures. Hidden boxes are read as
    // well, so the external edition is held to the same spans.
    const QStringList shown{
        Find<QLabel>(a, "lblAvailMain")->text(),   Find<QLineEdit>(a, "txtAvailID")->text(),
        Find<QLineEdit>(a, "txtAvailDD")->text(),  Find<QLineEdit>(a, "txtAvailFPA")->text(),
        Find<QLineEdit>(a, "txtAvailTPA")->text(), Find<QLineEdit>(a, "txtAvailFFS")->text(),
        Find<QLineEdit>(a, "txtAvailTSD")->text(), Find<QLineEdit>(a, "txtAvailAOP")->text(),
        Find<QLineEdit>(a, "txtAvailYS")->text()};
    QCOMPARE(shown, figures);
    // The casts give labels and line edits one common type, which a braced list in a range loop
    // needs.
    for (QWidget* span : {static_cast<QWidget*>(Find<QLabel>(a, "lblAvailTSD")),
                          static_cast<QWidget*>(Find<QLabel>(a, "lblAvailAOP")),
                          static_cast<QWidget*>(Find<QLineEdit>(a, "txtAvailTSD")),
                          static_cast<QWidget*>(Find<QLineEdit>(a, "txtAvailAOP"))})
        QCOMPARE(span->isVisible(), spansShown);
    // A widget counts as visible only while its window is, so this also shows that the detail
    // window stays open behind the lifecycle window.
    QCOMPARE(Find<QLabel>(w, "lblDetailDevn")->isVisible(), spansShown);
    QCOMPARE(Find<QLineEdit>(w, "txtDetailDevn")->isVisible(), spansShown);
    QCOMPARE(Find<QLineEdit>(w, "txtDetailDevn")->text(), devName);
    QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(a, "cmdABack"));

    // While open, Lifecycle only brings it to the front with its old figures.
    Choose(Find<tessaline::EntryCombo>(w, "cboDetailVem"), product == "P-100" ? "A100" : "a200");
    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    QCOMPARE(p.avail(), a);
    QCOMPARE(Find<QLabel>(a, "lblAvailMain")->text(), figures.front());
}

// The lifecycle window reads the record shown last in the run, whichever window showed it.
void tst_flows::lifecycleWithoutARecordShownInTheWindow()
{
    Program p(Edition::Internal, SampleLines(), StartUpBoxes::PutAside);
    // A group request shows no record, and none has been shown in this Program yet, so there is
    // nothing for the lifecycle window to read.
    ChooseGroup(p, "Laser");
    QVERIFY(p.detail() != nullptr);
    QTest::mouseClick(Find<QPushButton>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    // A QPointer becomes null when the window is destroyed, which happens some time after the
    // click; a plain pointer could not be tested for that.
    QPointer<frmAvail> a = p.avail();
    QVERIFY(a != nullptr);
    for (QLineEdit* box : a->findChildren<QLineEdit*>())
        QCOMPARE(box->text(), QString());
    QCOMPARE(Find<QLabel>(a, "lblAvailMain")->text(), QString());
    QTest::mouseClick(Find<QPushButton>(a, "cmdABack"), Qt::LeftButton);
    QTRY_VERIFY(a.isNull());

    QPointer<frmDetail> w = p.detail();
    // Now a record is shown once, and the window that showed it is closed again.
    Choose(Find<tessaline::EntryCombo>(w, "cboDetailVem"), "A100");
    QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    ChooseGroup(p, "Ink");
    QVERIFY(p.detail() != nullptr);
    QCOMPARE(Find<QLineEdit>(p.detail(), "txtDetailProd")->text(), QString());
    QTest::mouseClick(Find<QPushButton>(p.detail(), "cmdPFSA"), Qt::LeftButton);
    QVERIFY(p.avail() != nullptr);
    // The new request has blanked the heading but not the record: the dates below still belong to
    // P-100, which no open window names.
    QCOMPARE(Find<QLabel>(p.avail(), "lblAvailMain")->text(), QString());
    QCOMPARE(Find<QLineEdit>(p.avail(), "txtAvailID")->text(), QStringLiteral("Mar-99"));
    QCOMPARE(Find<QLineEdit>(p.avail(), "txtAvailYS")->text(), QStringLiteral("7.30"));
}

void tst_flows::backAndCloseBoxFocusTheSearchField_data()
{
    QTest::addColumn<bool>("backButton");
    // Both ways out of the window must end alike: the window destroyed, the main window still
    // there and the search field focused.
    QTest::newRow("Back") << true;
    QTest::newRow("close box") << false;
}

void tst_flows::backAndCloseBoxFocusTheSearchField()
{
    QFETCH(bool, backButton);

    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    // The main window has to have been active once before the detail window takes over, so that
    // the focus can return to it.
    QVERIFY(QTest::qWaitForWindowActive(p.main.get()));
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (backButton)
        QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
    else
        w->close();

    QTRY_VERIFY(w.isNull());
    QVERIFY(p.detail() == nullptr);
    QVERIFY(p.main->isVisible());
    // The focus arrives only when the main window is active again, so this waits too.
    QTRY_COMPARE(QApplication::focusWidget(), Find<QLineEdit>(p.main, "txtModelSearch"));
}

void tst_flows::lifecycleBackRecreatesAClosedDetailWindow()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    // Two names match, so the window opens with full lists and no record. That is the state the
    // window built anew at the end must show.
    Search(p, "a");
    QPointer<frmDetail> first = p.detail();
    QVERIFY(first != nullptr);
    Choose(Find<tessaline::EntryCombo>(first, "cboDetailVem"), "A100");
    QTest::mouseClick(Find<QPushButton>(first, "cmdPFSA"), Qt::LeftButton);
    QPointer<frmAvail> a = p.avail();
    QVERIFY(a != nullptr);

    // Back on the lifecycle window while the detail window is open: it comes up unchanged.
    QTest::mouseClick(Find<QPushButton>(a, "cmdABack"), Qt::LeftButton);
    QTRY_VERIFY(a.isNull());
    // The same window, not an equal one: Back must not build a second while the first is open.
    QCOMPARE(p.detail(), first.data());
    QCOMPARE(Find<QLineEdit>(first, "txtDetailProd")->text(), QStringLiteral("P-100"));

    // The detail window closed under the lifecycle window: Back builds a fresh one.
    QTest::mouseClick(Find<QPushButton>(first, "cmdPFSA"), Qt::LeftButton);
    a = p.avail();
    QVERIFY(a != nullptr);
    // Closing the detail window leaves the lifecycle window open; the next check relies on it.
    QTest::mouseClick(Find<QPushButton>(first, "cmdBack"), Qt::LeftButton);
    QTRY_VERIFY(first.isNull());
    QVERIFY(a->isVisible());
    QTest::mouseClick(Find<QPushButton>(a, "cmdABack"), Qt::LeftButton);
    QTRY_VERIFY(a.isNull());
    frmDetail* second = p.detail();
    QVERIFY(second != nullptr);
    QVERIFY(second->isVisible());
    // The new window runs the last request again, the search for "a", and so has the same two
    // entries in green.
    QCOMPARE(Labels(Find<tessaline::EntryCombo>(second, "cboDetailVem")),
             (QStringList{"A100", "a200"}));
    QVERIFY(IsGreen(Find<tessaline::EntryCombo>(second, "cboDetailVem")));
    // The record chosen in the first window is not shown again, and the heading it had set is
    // blank.
    QCOMPARE(Find<QLineEdit>(second, "txtDetailProd")->text(), QString());
    QCOMPARE(Heading(p), QString());
}

void tst_flows::requestWhileOpenOnlyRaises()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    ChooseGroup(p, "Laser");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    // The state takes over the new request, but the open window keeps the lists of the group
    // Laser. Had it run the search, its slot A list would be empty and the single match would have
    // filled in P-100.
    Search(p, "OA1");
    QCOMPARE(p.detail(), w);
    QCOMPARE(p.state.searchMode, mdlJorv::SearchMode::ByModelPrefix);
    QCOMPARE(p.state.modelSearchText, std::string("OA1"));
    QCOMPARE(Labels(Find<tessaline::EntryCombo>(w, "cboDetailVem")), (QStringList{"A100", "a200"}));
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QString());
}

void tst_flows::closingTheMainWindowClosesBoth()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    QPointer<frmAvail> a = p.avail();
    QVERIFY(a != nullptr);
    // Neither window is closed by the test itself; both must go with the main window, and their
    // deletion may take a turn of the event loop.
    p.main->close();
    QTRY_VERIFY(w.isNull());
    QTRY_VERIFY(a.isNull());
}

void tst_flows::acceleratorsPressButtonsButEnterAndEscDoNot()
{
    Program p(Edition::External, SampleLines(), StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-100");
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The focus is put on Back itself, the button that Return would press if it pressed any.
    Find<QPushButton>(w, "cmdBack")->setFocus();
    QTest::keyClick(Find<QPushButton>(w, "cmdBack"), Qt::Key_Return);
    QTest::keyClick(Find<QPushButton>(w, "cmdBack"), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QVERIFY(p.avail() == nullptr);

    // An accelerator presses its button visibly, which takes a moment.
    QTest::keySequence(w->windowHandle(), QKeySequence(QStringLiteral("Alt+L")));
    QTRY_VERIFY(p.avail() != nullptr);
    QPointer<frmAvail> a = p.avail();
    // Shortcuts work only in the active window, so each step waits for activation before sending
    // the next one.
    QVERIFY(QTest::qWaitForWindowActive(a));
    QTest::keyClick(Find<QPushButton>(a, "cmdABack"), Qt::Key_Return);
    QTest::keyClick(Find<QPushButton>(a, "cmdABack"), Qt::Key_Escape);
    QVERIFY(a->isVisible());
    QTest::keySequence(a->windowHandle(), QKeySequence(QStringLiteral("Alt+B")));
    QTRY_VERIFY(a.isNull());
    // Both windows use Alt+B for Back. The detail window must be active again before the second
    // one is sent to it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keySequence(w->windowHandle(), QKeySequence(QStringLiteral("Alt+B")));
    QTRY_VERIFY(w.isNull());
}

int main(int argc, char** argv)
{
    // The figures follow the user's locale: pin one whose dates read month, day, year.
    qputenv("LC_ALL", "en_US.UTF-8");
    // Created after the environment is set, since Qt takes the system locale from it. That order
    // is why this program has a main of its own instead of QTEST_MAIN.
    QApplication app(argc, argv);
    tst_flows test;
    // The result is the number of failed tests, so the exit code is zero only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_flows.moc"
