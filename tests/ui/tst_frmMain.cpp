// The main window driven as a user would drive it: start-up in both editions, every handler,
// the boxes and what the window holds while each is up, the keyboard and the layout.
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/lists.h"
#include "support/message_recorder.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"
#include "support/widgets.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using mdlJorv::Edition;
using mdlJorv::SearchMode;
using tessaline::MessageKind;
using testsupport::DataFiles;
using testsupport::Entry;
using testsupport::Find;
using testsupport::Items;
using testsupport::MessageRecorder;
using testsupport::PathText;
using testsupport::Program;
using testsupport::Type;
using testsupport::Windows;

namespace {
// Both texts are written out in full here, so a change to the program's wording makes the
// comparison fail.
const QString kNotice = QStringLiteral("For Internal Use ONLY!!! Do NOT Distribute.");
const QString kEmptySearch = QStringLiteral("Enter 1 or more characters in Search Field.");

// Records 0 to 3. Groups in file order: Laser, Inkjet, Laser. Record 3 has no product code,
// record 2 no development name.
std::vector<std::string> Lines(const std::string& firstGroup = "Laser")
{
    using testsupport::Model;
    // Records are numbered by model line from 0, leaving out the header. Only the first two take
    // firstGroup, so two neighbouring "Laser" records collapse to one list entry while the last
    // "Laser" stays separate: four records give three groups. Passing another name marks a file so
    // that a test can tell which one was read.
    return {
        testsupport::HeaderLine("2.17"),
        testsupport::ModelLine(Model{"P-200", {"Alpha 20", "", "", ""}, {}, "Dev-A", firstGroup}),
        testsupport::ModelLine(Model{"p-100", {"Beta 10", "", "", ""}, {}, "dev-C", firstGroup}),
        testsupport::ModelLine(Model{"P-300", {"Gamma", "", "", ""}, {}, "", "Inkjet"}),
        testsupport::ModelLine(Model{"   ", {"Delta", "", "", ""}, {}, "Dev-b", "Laser"}),
    };
}

// The main window alone over the edition's data file, loaded as the program's entry loads it,
// the start-up boxes put aside.
std::unique_ptr<Program> Loaded(Edition edition, const std::vector<std::string>& lines = Lines())
{
    // Exactly one of the two flags is true, so the file present decides which edition is loaded.
    auto p = std::make_unique<Program>(DataFiles{.internal = edition == Edition::Internal,
                                                 .external = edition == Edition::External},
                                       lines, Windows::MainOnly);
    // The result is kept for tests to check. An external load leaves the window hidden, so tests
    // that need it on screen call Shown() afterwards.
    p->loaded = p->main->Form_Load();
    // An internal load raises the notice box. Dropping it here lets tests count only the boxes
    // that they cause themselves.
    p->boxes.clear();
    return p;
}

// Runs the application's event loop as the program does; 99 when nothing ends it in 5 s.
// (The application's own loop: once it has been told to exit, only it can run again.)
int RunUntilExit()
{
    QTimer guard;
    guard.setSingleShot(true);
    // 99 cannot be mistaken for the EXIT_SUCCESS that callers expect, so a button that fails to
    // end the loop shows up as a wrong value and not as a hang. The guard is local, so it cannot
    // fire after the return.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return QCoreApplication::exec();
}

// Chooses entry `index` of a closed combo box with the keyboard, as a user does.
void ChooseWithKeyboard(QComboBox* combo, int index)
{
    combo->setFocus();
    // The index is set to the entry before the wanted one, and the Down key then makes the last
    // step. For index 2 it sets 1 and Down moves to 2; for index 0 it sets -1, no entry, and Down
    // moves to 0. Setting the wanted index directly would not count as a user's choice, and so
    // would raise no request.
    combo->setCurrentIndex(index == 0 ? -1 : index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
}
} // namespace

// Most tests start from Loaded(), which gives a filled main window with its message boxes
// recorded, and then act through real mouse and key events. Results are read in three places: the
// request spy, the shared lookup state and the recorded boxes. Tests that must see the window
// during start-up, or need a special directory, build the pieces themselves and call Form_Load()
// on their own. No detail window is opened, since Windows::MainOnly is used and requests are
// merely counted.
class tst_frmMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void membersAreTheNamedControls();
    void windowLook();
    void externalEditionShowsAfterReading();
    void internalNoticeShowsOverTheEmptyWindow();
    void openFailureShowsTheErrorBoxOverNothing_data();
    void openFailureShowsTheErrorBoxOverNothing();
    void dataIsReadOnce();
    void groupChosenRequestsByGroup();
    void entryChosenRequestsByRecord_data();
    void entryChosenRequestsByRecord();
    void typedTextRequestsNothing_data();
    void typedTextRequestsNothing();
    void search_data();
    void search();
    void clearRemovesInOrderAndRequestsNothing();
    void dbVersionBox_data();
    void dbVersionBox();
    void dbVersionBoxOfADirectoryNotInUtf8();
    void dbVersionBoxNamesTheFileALinkPointsTo();
    void tabOrder_data();
    void tabOrder();
    void enterAndEscPressNothing_data();
    void enterAndEscPressNothing();
    void altKeysPressTheButtons();
    void exitEndsTheLoopAtOnce();
    void closingRunsQueryUnload();
    void codePageAtTheEdge();
};

void tst_frmMain::initTestCase()
{
    // QTEST_MAIN supplies main() here, so the locale is fixed through Qt's default, before the
    // first test builds a window.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_frmMain::layout_data()
{
    // The row's tag is the control's object name, which the test uses to find it; the columns hold
    // only what is compared.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("points");
    const QString label = QStringLiteral("QLabel");
    const QString button = QStringLiteral("QPushButton");
    const QString combo = QStringLiteral("tessaline::EntryCombo");
    QTest::newRow("Label1") << label << "Group:" << QRect(8, 30, 46, 16) << 9.75;
    QTest::newRow("lstGroupSearch") << "QListWidget"
                                    << "" << QRect(8, 50, 261, 95) << 8.25;
    QTest::newRow("Label2") << label << "Model:" << QRect(10, 168, 46, 16) << 9.75;
    QTest::newRow("txtModelSearch") << "QLineEdit"
                                    << "" << QRect(60, 163, 126, 21) << 8.25;
    QTest::newRow("cmdModelSearch") << button << "&Search" << QRect(207, 162, 61, 22) << 9.75;
    QTest::newRow("Label3") << label << "Product Code" << QRect(10, 208, 101, 16) << 9.75;
    QTest::newRow("cboProdSearch") << combo << "" << QRect(10, 228, 206, 21) << 8.25;
    QTest::newRow("lblMainDevn") << label << "Development Name" << QRect(10, 258, 131, 16) << 9.75;
    QTest::newRow("cboDevnSearch") << combo << "" << QRect(9, 279, 259, 21) << 8.25;
    QTest::newRow("cmdDBvers") << button << "&DB Version" << QRect(9, 312, 82, 22) << 8.25;
    QTest::newRow("cmdClear") << button << "&Clear" << QRect(102, 312, 67, 22) << 8.25;
    QTest::newRow("cmdExit") << button << "&Exit" << QRect(204, 312, 64, 22) << 8.25;
}

void tst_frmMain::layout()
{
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(qreal, points);
    // The internal edition is loaded because the external one hides lblMainDevn and cboDevnSearch,
    // which also have rows.
    const auto p = Loaded(Edition::Internal);
    QVERIFY(p->Shown());
    const auto* control =
        p->main->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    // This compares the exact class, so a plain QComboBox in place of the program's own list would
    // fail, though the casts below would accept it.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    // Geometry is relative to the parent, so the table's coordinates only hold if the control sits
    // directly in the window.
    QCOMPARE(control->parentWidget(), p->main.get());
    QCOMPARE(control->geometry(), geometry);
    // This is the family asked for, which is reported even where the system substitutes another
    // face. That is why the caption width is measured separately below.
    QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(control->font().pointSizeF(), points);
    QVERIFY(control->font().bold());
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignLeft);
        // A label paints its own background only with this flag on; the colour checked next is the
        // window's grey, 192 for each part.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
        // The caption fits its box in the face actually used.
        QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= geometry.width(),
                 qPrintable(caption));
    }
    if (const auto* push = qobject_cast<const QPushButton*>(control)) {
        // The caption is compared with its ampersand, which marks the letter that works with Alt.
        QCOMPARE(push->text(), caption);
        // A default or auto-default button could be pressed by Enter from another control;
        // enterAndEscPressNothing checks the resulting behaviour.
        QVERIFY(!push->autoDefault());
        QVERIFY(!push->isDefault());
    }
    // The cast to the base class also matches the program's own list type. NoInsert keeps text
    // confirmed with Enter from becoming a new entry.
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        QVERIFY(list->isEditable());
        QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
    }
    if (const auto* groups = qobject_cast<const QListWidget*>(control)) {
        // The groups have to stay in file order, which a sorting list would break.
        QVERIFY(!groups->isSortingEnabled());
    }
}

void tst_frmMain::membersAreTheNamedControls()
{
    // Form_Load() is not called: the controls and their names have to exist as soon as the window
    // is built.
    Program p(DataFiles{.external = true}, Lines(), Windows::MainOnly);
    const frmMain& w = *p.main;
    // Each lookup names the control's class as well as its object name, so the table ties the two
    // together.
    const std::vector<std::pair<const QWidget*, const char*>> members{
        {Find<QLabel>(w, "Label1"), "Label1"},
        {Find<QListWidget>(w, "lstGroupSearch"), "lstGroupSearch"},
        {Find<QLabel>(w, "Label2"), "Label2"},
        {Find<QLineEdit>(w, "txtModelSearch"), "txtModelSearch"},
        {Find<QPushButton>(w, "cmdModelSearch"), "cmdModelSearch"},
        {Find<QLabel>(w, "Label3"), "Label3"},
        {Find<tessaline::EntryCombo>(w, "cboProdSearch"), "cboProdSearch"},
        {Find<QLabel>(w, "lblMainDevn"), "lblMainDevn"},
        {Find<tessaline::EntryCombo>(w, "cboDevnSearch"), "cboDevnSearch"},
        {Find<QPushButton>(w, "cmdDBvers"), "cmdDBvers"},
        {Find<QPushButton>(w, "cmdClear"), "cmdClear"},
        {Find<QPushButton>(w, "cmdExit"), "cmdExit"}};
    for (const auto& [member, name] : members) {
        QCOMPARE(member->objectName(), QString::fromLatin1(name));
        // The control's name serves as the failure text, so an empty accessible name can be traced
        // to its control.
        QVERIFY2(!member->accessibleName().isEmpty(), name);
    }
}

void tst_frmMain::windowLook()
{
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    const frmMain& w = *p->main;
    QCOMPARE(w.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessaline"));
    // The lowest buttons end at 312 + 22 = 334 and the right-hand ones at 204 + 64 = 268, so both
    // fit within 278 by 340.
    QCOMPARE(w.size(), QSize(278, 340));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 192));
    // Both sizes are asked for by name, since an icon holding one of them would be scaled for the
    // other.
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    const QImage shown = p->main->grab().toImage();
    const QImage banner(QStringLiteral(":/assets/banner.ppm"));
    // A null image means that the resource was not found or could not be read; the pixel checks
    // below would then have nothing to compare with.
    QVERIFY(!banner.isNull());
    // The same coordinates are read in the window and in the picture, so the banner has to be
    // drawn unscaled from the top left corner. Both points are clear of the controls: Label1
    // starts at y 30, and (3, 3) and (270, 18) lie above it.
    QCOMPARE(QColor(shown.pixel(3, 3)), QColor(banner.pixel(3, 3)));
    QCOMPARE(QColor(shown.pixel(270, 18)), QColor(banner.pixel(270, 18)));
}

void tst_frmMain::externalEditionShowsAfterReading()
{
    const auto p = Loaded(Edition::External);
    const frmMain& w = *p->main;
    QVERIFY(p->loaded);
    QVERIFY(p->state.databaseLoaded);
    QCOMPARE(p->db.edition(), Edition::External);
    QVERIFY(p->boxes.boxes().isEmpty());
    QVERIFY(!w.isVisible()); // the program's entry displays it once it is filled
    // isHidden() is used because the window itself is not shown yet: isVisible() would be false
    // for every control, whether or not it had been hidden on purpose.
    QVERIFY(Find<QLabel>(w, "lblMainDevn")->isHidden());
    QVERIFY(Find<tessaline::EntryCombo>(w, "cboDevnSearch")->isHidden());

    // Groups in file order, only consecutive repeats collapsed.
    QCOMPARE(Items(Find<QListWidget>(w, "lstGroupSearch")),
             (QStringList{"Laser", "Inkjet", "Laser"}));
    QCOMPARE(Find<QListWidget>(w, "lstGroupSearch")->selectedItems().size(), 0);
    // Sorted by whole text, case ignored; blank product codes make no entry.
    QCOMPARE(Items(Find<tessaline::EntryCombo>(w, "cboProdSearch")),
             (QStringList{Entry("p-100", 1), Entry("P-200", 0), Entry("P-300", 2)}));
    // Filled though hidden.
    QCOMPARE(Items(Find<tessaline::EntryCombo>(w, "cboDevnSearch")),
             (QStringList{Entry("Dev-A", 0), Entry("Dev-b", 3), Entry("dev-C", 1)}));
    for (const QComboBox* list : {Find<tessaline::EntryCombo>(w, "cboProdSearch"),
                                  Find<tessaline::EntryCombo>(w, "cboDevnSearch")}) {
        // A QComboBox by default makes its first entry current when it is filled from empty, so -1
        // with no text has to be reached on purpose.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QString());
    }
    QCOMPARE(Find<QLineEdit>(w, "txtModelSearch")->text(), QString());
    // Filling the lists changes them, but none of that may count as a user's choice.
    QCOMPARE(p->requests->count(), 0);
}

void tst_frmMain::internalNoticeShowsOverTheEmptyWindow()
{
    // Both files: the internal one wins. Its groups tell the two apart.
    Program p(DataFiles{.external = true}, Lines(), Windows::MainOnly);
    // The internal file is added after the program is built but before Form_Load(), which is when
    // the choice between the files is made.
    p.dir.Write(mdlJorv::kInternalFileName, Lines("Internal"));
    // A snapshot of the window while the box is up. It cannot be read afterwards, because by the
    // time Form_Load() returns the lists are filled.
    struct Held
    {
        bool visible, devnShown;
        int groups, products, devNames;
    };
    // This stays empty if no box appears, and QVERIFY(held) turns that into a failure before the
    // fields are read.
    std::optional<Held> held;
    p.boxes.OnShow([&](const MessageRecorder::Box&) {
        held = Held{p.main->isVisible(),
                    Find<QLabel>(p.main, "lblMainDevn")->isVisible() &&
                        Find<tessaline::EntryCombo>(p.main, "cboDevnSearch")->isVisible(),
                    Find<QListWidget>(p.main, "lstGroupSearch")->count(),
                    Find<tessaline::EntryCombo>(p.main, "cboProdSearch")->count(),
                    Find<tessaline::EntryCombo>(p.main, "cboDevnSearch")->count()};
    });
    QVERIFY(p.main->Form_Load());

    QCOMPARE(p.boxes.boxes().size(), 1);
    const MessageRecorder::Box& box = p.boxes.boxes().front();
    QCOMPARE(box.kind, MessageKind::Notice);
    QCOMPARE(box.title, QStringLiteral("Notice"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, kNotice);
    QCOMPARE(box.parent.data(), p.main.get());
    QVERIFY(held);
    QVERIFY(held->visible);
    QVERIFY(held->devnShown);
    // Zero in all three lists shows that the notice comes before the data is put into the window.
    QCOMPARE(held->groups, 0);
    QCOMPARE(held->products, 0);
    QCOMPARE(held->devNames, 0);

    QCOMPARE(p.db.edition(), Edition::Internal);
    QCOMPARE(Items(Find<QListWidget>(p.main, "lstGroupSearch")),
             (QStringList{"Internal", "Inkjet", "Laser"}));
    // Three names from four records, as the record with a blank development name makes no entry.
    QCOMPARE(Find<tessaline::EntryCombo>(p.main, "cboDevnSearch")->count(), 3);
    QVERIFY(Find<tessaline::EntryCombo>(p.main, "cboDevnSearch")->isVisible());
    QCOMPARE(p.requests->count(), 0);
}

void tst_frmMain::openFailureShowsTheErrorBoxOverNothing_data()
{
    // The second row has letters outside ASCII, so that both opening the directory and naming it
    // in the box are tested with them.
    QTest::addColumn<QString>("subdirectory");
    QTest::newRow("plain directory") << "data";
    QTest::newRow("non-ASCII directory") << QStringLiteral(u"Ørsted Überall");
}

void tst_frmMain::openFailureShowsTheErrorBoxOverNothing()
{
    QFETCH(QString, subdirectory);
    testsupport::DataDir base;
    // Going through UTF-16 keeps the letters intact, whatever narrow encoding the system uses for
    // paths.
    const std::filesystem::path dir = base.path() / subdirectory.toStdU16String();
    std::filesystem::create_directories(dir);
    // The data file sits one level up, where the program does not look.
    base.Write(mdlJorv::kExternalFileName, Lines());

    MessageRecorder boxes;
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    // The window is built by hand because it has to be given a directory other than the one that
    // holds the data file.
    frmMain w(db, state, dir);
    QSignalSpy requests(&w, &frmMain::detailRequested);
    // Both values start as the opposite of what is expected, so the test also fails if the
    // callback never runs.
    bool visibleAtBox = true;
    int groupsAtBox = -1;
    boxes.OnShow([&](const MessageRecorder::Box&) {
        visibleAtBox = w.isVisible();
        groupsAtBox = Find<QListWidget>(w, "lstGroupSearch")->count();
    });
    QVERIFY(!w.Form_Load());

    QCOMPARE(boxes.boxes().size(), 1);
    const MessageRecorder::Box& box = boxes.boxes().front();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QString where = QString::fromStdU16String(dir.u16string());
    // the system's own separator: a backslash on Windows
    const QChar separator(static_cast<char16_t>(std::filesystem::path::preferred_separator));
    // The message names the directory with a closing separator. A path ending in "data" gets one
    // added, while a path that already ends in one is not given a second.
    if (!where.endsWith(separator)) {
        where += separator;
    }
    // The reason in front of this tail comes from the system and varies, so the test compares only
    // the tail and then checks that something precedes it.
    const QString tail = QStringLiteral(".\r\nMake sure DAT file is located in ") + where;
    QVERIFY2(box.text.endsWith(tail), qPrintable(box.text));
    QVERIFY2(box.text.size() > tail.size(), "the system's reason comes first");
    // Unlike the internal notice, which appears over a visible window, this box comes up before
    // the window is shown.
    QVERIFY(!visibleAtBox);
    QCOMPARE(groupsAtBox, 0);
    QVERIFY(!state.databaseLoaded);
    QCOMPARE(requests.count(), 0);
}

void tst_frmMain::dataIsReadOnce()
{
    const auto p = Loaded(Edition::Internal);
    // A later load finds the data in the lookup state and neither reads nor greets again.
    p->dir.Write(mdlJorv::kInternalFileName, Lines("Changed"));
    // A second read would replace "Laser" with "Changed" as the first group, and a second greeting
    // would leave a notice among the boxes.
    QVERIFY(p->main->Form_Load());
    QVERIFY(p->boxes.boxes().isEmpty());
    QCOMPARE(Items(Find<QListWidget>(p->main, "lstGroupSearch")),
             (QStringList{"Laser", "Inkjet", "Laser"}));
    // The second load must also leave the development name list as the internal edition needs it,
    // not hidden.
    QVERIFY(!Find<tessaline::EntryCombo>(p->main, "cboDevnSearch")->isHidden());
}

void tst_frmMain::groupChosenRequestsByGroup()
{
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    QListWidget* groups = Find<QListWidget>(p->main, "lstGroupSearch");
    // A marker: choosing a group may set the mode and the group but has to leave the text of an
    // earlier search alone.
    p->state.modelSearchText = "kept";

    // By mouse.
    const QRect inkjet = groups->visualItemRect(groups->item(1));
    // The list gets its mouse events through its viewport, and visualItemRect() gives coordinates
    // in that same viewport.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, inkjet.center());
    QCOMPARE(p->requests->count(), 1);
    QCOMPARE(p->state.searchMode, SearchMode::ByGroup);
    QCOMPARE(p->state.currentGroup, std::string("Inkjet"));

    // The selected entry clicked again is chosen again; the click that selected it made one
    // request only.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, inkjet.center());
    QCOMPARE(p->requests->count(), 2);
    // Counting starts again from zero, so the keyboard step below is expected to make exactly one
    // request.
    p->requests->clear();

    // By keyboard: the next row is the other "Laser" entry.
    QTest::keyClick(groups, Qt::Key_Down);
    QCOMPARE(p->requests->count(), 1);
    QCOMPARE(p->state.currentGroup, std::string("Laser"));
    QCOMPARE(p->state.modelSearchText, std::string("kept"));

    // A selection removed raises the handler, which finds none and requests nothing.
    groups->clearSelection();
    // The count stays at the one request made by the Down key, and the group chosen last is still
    // in the state.
    QCOMPARE(p->requests->count(), 1);
    QCOMPARE(p->state.currentGroup, std::string("Laser"));
}

void tst_frmMain::entryChosenRequestsByRecord_data()
{
    // The expected values are record numbers, not list positions. The product list is sorted
    // p-100, P-200, so its first two entries stand for records 1 and 0; Dev-A and Dev-b stand for
    // records 0 and 3.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("firstRecord");
    QTest::addColumn<int>("secondRecord");
    QTest::newRow("product code") << "cboProdSearch" << 1 << 0;
    QTest::newRow("development name") << "cboDevnSearch" << 0 << 3;
}

void tst_frmMain::entryChosenRequestsByRecord()
{
    QFETCH(QString, list);
    QFETCH(int, firstRecord);
    QFETCH(int, secondRecord);
    // Only the internal edition shows both lists, and the keyboard and popup steps need the list
    // on screen.
    const auto p = Loaded(Edition::Internal);
    QVERIFY(p->Shown());
    auto* combo = p->main->findChild<tessaline::EntryCombo*>(list);
    // A marker to show that choosing a record does not touch the group.
    p->state.currentGroup = "kept";

    ChooseWithKeyboard(combo, 0);
    QCOMPARE(p->requests->count(), 1);
    QCOMPARE(p->state.searchMode, SearchMode::ByRecord);
    QCOMPARE(p->state.selectedRecord, firstRecord);
    // The edit field shows the whole entry from its start.
    QCOMPARE(combo->lineEdit()->cursorPosition(), 0);

    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(combo->model()->index(1, 0)).center());
    // The request may arrive only after the popup has handled the click, so the count is awaited,
    // not read at once.
    QTRY_COMPARE(p->requests->count(), 2);
    QCOMPARE(p->state.selectedRecord, secondRecord);
    QCOMPARE(p->state.currentGroup, std::string("kept"));

    // Selection changed by the program is not a choice.
    combo->setCurrentIndex(2);
    QCOMPARE(p->requests->count(), 2);
}

void tst_frmMain::typedTextRequestsNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("product code") << "cboProdSearch";
    QTest::newRow("development name") << "cboDevnSearch";
}

void tst_frmMain::typedTextRequestsNothing()
{
    QFETCH(QString, list);
    const auto p = Loaded(Edition::Internal);
    QVERIFY(p->Shown());
    auto* combo = p->main->findChild<tessaline::EntryCombo*>(list);
    // The exact text of an existing entry is the hardest case: a plain editable QComboBox takes
    // Enter on matching text as choosing that entry.
    const QString whole = combo->itemText(1);

    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("P-"));
    QTest::keyClick(combo, Qt::Key_Return);
    // Removes what the first attempt typed, so the second holds the entry's text and nothing else.
    combo->clearEditText();
    QTest::keyClicks(combo, whole); // even a whole entry's text, entered and then left
    QTest::keyClick(combo, Qt::Key_Enter);
    // Leaving the field ends the editing, which is another moment when typed text could be taken
    // as a choice.
    QTest::keyClick(combo, Qt::Key_Tab);

    QCOMPARE(p->requests->count(), 0);
    // None is expected because nothing earlier in this test has made a request.
    QCOMPARE(p->state.searchMode, SearchMode::None);
    // Still the three entries from the file: neither of the confirmed texts was added to the list.
    QCOMPARE(combo->count(), 3);
    QVERIFY(p->boxes.boxes().isEmpty());
}

void tst_frmMain::search_data()
{
    QTest::addColumn<QString>("typed");
    // The expected text is held as bytes because the state stores it in the data file's code page,
    // not in Unicode: é is the single byte E9.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("prefix") << "Al" << QByteArray("Al") << false;
    QTest::newRow("trailing spaces kept") << "Al  " << QByteArray("Al  ") << false;
    QTest::newRow("leading space counts") << " A" << QByteArray(" A") << false;
    QTest::newRow("code page letter") << QStringLiteral(u"Café") << QByteArray("Caf\xE9") << false;
    // no name can hold the byte it becomes, so the search matches nothing
    QTest::newRow("outside the code page") << QStringLiteral(u"Ω1") << QByteArray("\r1") << false;
    // Spaces are not trimmed before storing, so three of them are kept although the search is
    // refused.
    QTest::newRow("only spaces") << "   " << QByteArray("   ") << true;
    QTest::newRow("empty") << "" << QByteArray() << true;
}

void tst_frmMain::search()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(bool, refused);
    // The length is passed along with the pointer, so the string gets exactly the bytes of the
    // row.
    const std::string want(stored.constData(), static_cast<std::size_t>(stored.size()));
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    // ByGroup is left from before so that a refused search can be seen to keep the mode, while an
    // accepted one replaces it with ByModelPrefix.
    p->state.searchMode = SearchMode::ByGroup; // a request made before
    // Remains empty when no box appears, which differs from an empty search text that was stored.
    std::optional<std::string> storedAtBox;
    QString typedAtBox;
    p->boxes.OnShow([&](const MessageRecorder::Box&) {
        storedAtBox = p->state.modelSearchText;
        typedAtBox = Find<QLineEdit>(p->main, "txtModelSearch")->text();
    });
    // Focus starts away from the search field, which matters for the focus check after a refusal.
    Find<QListWidget>(p->main, "lstGroupSearch")->setFocus();

    Type(Find<QLineEdit>(p->main, "txtModelSearch"), typed);
    QTest::mouseClick(Find<QPushButton>(p->main, "cmdModelSearch"), Qt::LeftButton);

    // This holds for both outcomes, since the text is stored whether or not the search goes ahead.
    QCOMPARE(p->state.modelSearchText, want);
    if (refused) {
        QCOMPARE(p->boxes.boxes().size(), 1);
        const MessageRecorder::Box& box = p->boxes.boxes().front();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, kEmptySearch);
        QCOMPARE(storedAtBox, std::optional<std::string>(want)); // stored before it is tested
        // The typed text is still in the field while the box is up, spaces included.
        QCOMPARE(typedAtBox, typed);
        QCOMPARE(p->state.searchMode, SearchMode::ByGroup);
        QCOMPARE(p->requests->count(), 0);
        // The click went to the button, yet after the refusal the user can type straight into the
        // search field.
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(p->main, "txtModelSearch"));
    } else {
        QVERIFY(p->boxes.boxes().isEmpty());
        QCOMPARE(p->state.searchMode, SearchMode::ByModelPrefix);
        QCOMPARE(p->requests->count(), 1);
    }
}

void tst_frmMain::clearRemovesInOrderAndRequestsNothing()
{
    const auto p = Loaded(Edition::Internal);
    QVERIFY(p->Shown());
    frmMain& w = *p->main;
    // Every control is given something to clear: a group, an entry in each list and some search
    // text. These steps make requests of their own.
    Find<QListWidget>(w, "lstGroupSearch")->setCurrentRow(1);
    ChooseWithKeyboard(Find<tessaline::EntryCombo>(w, "cboProdSearch"), 1);
    ChooseWithKeyboard(Find<tessaline::EntryCombo>(w, "cboDevnSearch"), 2);
    Type(Find<QLineEdit>(w, "txtModelSearch"), QStringLiteral("Al"));
    // Taken after the preparation, so the later comparison covers only what the Clear button does.
    const int before = p->requests->count();
    const mdlJorv::SearchMode mode = p->state.searchMode;
    const std::int32_t record = p->state.selectedRecord;

    // Each control adds its name when its content changes. The exact list therefore checks the
    // sequence and also that each control changes just once.
    QStringList order;
    bool othersEmptyAtGroupClick = false;
    connect(Find<QLineEdit>(w, "txtModelSearch"), &QLineEdit::textChanged, this,
            [&] { order << "txtModelSearch"; });
    // currentIndexChanged is needed here because it is also raised when the program resets the
    // list, which activated is not.
    connect(Find<tessaline::EntryCombo>(w, "cboProdSearch"), &QComboBox::currentIndexChanged, this,
            [&] { order << "cboProdSearch"; });
    connect(Find<tessaline::EntryCombo>(w, "cboDevnSearch"), &QComboBox::currentIndexChanged, this,
            [&] { order << "cboDevnSearch"; });
    connect(Find<QListWidget>(w, "lstGroupSearch"), &QListWidget::itemSelectionChanged, this, [&] {
        order << "lstGroupSearch";
        // Removing the selection runs the group handler, so this records whether the other three
        // controls were already empty at that moment.
        othersEmptyAtGroupClick =
            Find<QLineEdit>(w, "txtModelSearch")->text().isEmpty() &&
            Find<tessaline::EntryCombo>(w, "cboProdSearch")->currentIndex() == -1 &&
            Find<tessaline::EntryCombo>(w, "cboDevnSearch")->currentIndex() == -1;
    });

    QTest::mouseClick(Find<QPushButton>(w, "cmdClear"), Qt::LeftButton);

    QCOMPARE(order,
             (QStringList{"txtModelSearch", "cboProdSearch", "cboDevnSearch", "lstGroupSearch"}));
    QVERIFY(othersEmptyAtGroupClick);
    // An editable list can show text without a current entry, so the text is checked apart from
    // the index.
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboProdSearch")->currentText(), QString());
    QCOMPARE(Find<tessaline::EntryCombo>(w, "cboDevnSearch")->currentText(), QString());
    QVERIFY(Find<QListWidget>(w, "lstGroupSearch")->selectedItems().isEmpty());
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(w, "txtModelSearch"));
    QCOMPARE(p->requests->count(), before);
    // Clearing empties the controls but not the lookup state: the mode and record of the last
    // request stay as they were.
    QCOMPARE(p->state.searchMode, mode);
    QCOMPARE(p->state.selectedRecord, record);
    QVERIFY(p->boxes.boxes().isEmpty());
}

void tst_frmMain::dbVersionBox_data()
{
    // The first two columns choose the files to write, and the third decides whether they begin
    // with a version line.
    QTest::addColumn<bool>("internalFile");
    QTest::addColumn<bool>("externalFile");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    QTest::newRow("external") << false << true << true << "jorvdb_E.dat"
                              << "2.17";
    QTest::newRow("both files: the internal one") << true << true << true << "jorvdb_I.dat"
                                                  << "2.17";
    // A file without a version line still loads. The box then shows nothing after "Database
    // Version: " but names the file as usual.
    QTest::newRow("no header line") << false << true << false << "jorvdb_E.dat"
                                    << "";
}

void tst_frmMain::dbVersionBox()
{
    QFETCH(bool, internalFile);
    QFETCH(bool, externalFile);
    QFETCH(bool, header);
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    std::vector<std::string> lines = Lines();
    if (!header) {
        // Lines() puts the header first, so removing the first line leaves just the four records.
        lines.erase(lines.begin());
    }
    // The flags are given by position here: internal first, then external.
    Program p(DataFiles{internalFile, externalFile}, lines, Windows::MainOnly);
    QVERIFY(p.main->Form_Load());
    QVERIFY(p.Shown());
    // Removes the notice that the internal file raises, leaving the version box as the only one to
    // count.
    p.boxes.clear();
    // -1 is not a possible count, so it would show that the callback never ran. The expected 3
    // means that the groups stay in the list while the box is up.
    int groupsAtBox = -1;
    p.boxes.OnShow([&](const MessageRecorder::Box&) {
        groupsAtBox = Find<QListWidget>(p.main, "lstGroupSearch")->count();
    });

    QTest::mouseClick(Find<QPushButton>(p.main, "cmdDBvers"), Qt::LeftButton);

    QCOMPARE(p.boxes.boxes().size(), 1);
    const MessageRecorder::Box& box = p.boxes.boxes().front();
    QCOMPARE(box.title, QStringLiteral("DB Version"));
    QCOMPARE(box.icon, QMessageBox::Information);
    const QString path = PathText(p.dir.path() / fileName.toStdString());
    // A blank line separates the two parts, written with carriage return and line feed: "Database
    // Version: 2.17", an empty line, then "File: " and the path.
    QCOMPARE(box.text, QStringLiteral("Database Version: ") + version +
                           QStringLiteral("\r\n\r\nFile: ") + path);
    QCOMPARE(groupsAtBox, 3);
    QCOMPARE(p.requests->count(), 0);
}

// An old Latin-1 system names a directory "caf" + 0xE9, which is not UTF-8: the box names the
// file in it instead of ending the program.
void tst_frmMain::dbVersionBoxOfADirectoryNotInUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("File names are UTF-16 on Windows");
#else
    testsupport::TempDir parent;
    // On Unix a path is a plain row of bytes, so E9 goes into the directory name unchanged.
    const std::filesystem::path dir = parent.path() / "caf\xE9";
    std::filesystem::create_directory(dir);
    const std::vector<char> bytes = testsupport::FileBytes(Lines());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the window reads it.
    std::ofstream(dir / mdlJorv::kExternalFileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    MessageRecorder boxes;
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    // Built by hand, because the window has to be given this particular directory.
    frmMain w(db, state, dir);
    QVERIFY(w.Form_Load());
    w.show();

    QTest::mouseClick(Find<QPushButton>(&w, "cmdDBvers"), Qt::LeftButton);

    QCOMPARE(boxes.titles(), QStringList{"DB Version"});
    // The byte that is not valid UTF-8 appears as the replacement character U+FFFD. Only the end
    // of the text is compared, as the temporary directory's name differs between runs.
    const QString file =
        QStringLiteral("caf\uFFFD/") + QString::fromLatin1(mdlJorv::kExternalFileName);
    QVERIFY2(boxes.boxes().front().text.endsWith(file), qPrintable(boxes.boxes().front().text));
#endif
}

// Installed, the program's directory holds a link to the administrator's file in /etc: the box
// names that file, the one to replace, while the program still opens the link.
void tst_frmMain::dbVersionBoxNamesTheFileALinkPointsTo()
{
    testsupport::TempDir config;
    testsupport::TempDir programDir;
    const std::vector<char> bytes = testsupport::FileBytes(Lines());
    // canonical() also resolves links in the path to the temporary directory itself, so the
    // expected name has the same resolved form as the one in the box.
    const std::filesystem::path real = std::filesystem::canonical(
        config.Write(mdlJorv::kExternalFileName, std::string_view(bytes.data(), bytes.size())));
    std::error_code ec;
    // The form with an error code does not throw. Where the system refuses to make links, the test
    // is skipped and does not fail.
    std::filesystem::create_symlink(real, programDir.path() / mdlJorv::kExternalFileName, ec);
    if (ec) {
        QSKIP("no symbolic links here");
    }
    MessageRecorder boxes;
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    frmMain w(db, state, programDir.path());
    QVERIFY(w.Form_Load());
    w.show();
    // The database keeps the path that it opened, the link. Only the box below shows the file
    // behind it.
    QCOMPARE(db.path(), programDir.path() / mdlJorv::kExternalFileName);

    QTest::mouseClick(Find<QPushButton>(&w, "cmdDBvers"), Qt::LeftButton);

    QCOMPARE(boxes.titles(), QStringList{"DB Version"});
    QCOMPARE(boxes.boxes().front().text,
             QStringLiteral("Database Version: 2.17\r\n\r\nFile: ") + PathText(real));
}

void tst_frmMain::tabOrder_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QStringList>("order");
    // The list ends with the name that it began with, so the last Tab has to lead back to the
    // start.
    const QStringList internal{"lstGroupSearch", "txtModelSearch", "cmdModelSearch",
                               "cboProdSearch",  "cboDevnSearch",  "cmdDBvers",
                               "cmdClear",       "cmdExit",        "lstGroupSearch"};
    QStringList external = internal;
    // A hidden control takes no focus, so the external order is the internal one without that
    // name.
    external.removeAll(QStringLiteral("cboDevnSearch"));
    QTest::newRow("internal") << Edition::Internal << internal;
    QTest::newRow("external: development names hidden") << Edition::External << external;
}

void tst_frmMain::tabOrder()
{
    QFETCH(Edition, edition);
    QFETCH(QStringList, order);
    const auto p = Loaded(edition);
    QVERIFY(p->Shown());
    // The walk begins with whatever has the focus when the window opens, so the first entry checks
    // the initial focus as well.
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Starting at 1 gives one Tab fewer than there are names: eight for the internal edition and
    // seven for the external one.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void tst_frmMain::enterAndEscPressNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    // Four controls with two keys each make eight rows, covering a text field, a list and two
    // buttons that hold the focus themselves.
    for (const char* name : {"txtModelSearch", "lstGroupSearch", "cmdExit", "cmdDBvers"}) {
        QTest::addRow("%s Enter", name) << QString::fromLatin1(name) << Qt::Key_Return;
        QTest::addRow("%s Esc", name) << QString::fromLatin1(name) << Qt::Key_Escape;
    }
}

void tst_frmMain::enterAndEscPressNothing()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    // closingRunsQueryUnload shows that this signal is raised when the window closes, so a count
    // of zero means that no close was attempted.
    QSignalSpy closing(p->main.get(), &frmMain::closing);
    // With valid text in the field, a search started by mistake would show up as a request and not
    // as the box for an empty search.
    Type(Find<QLineEdit>(p->main, "txtModelSearch"), QStringLiteral("Al"));
    auto* target = p->main->findChild<QWidget*>(focus);
    target->setFocus();
    // The key has to go to the control that really holds the focus, so the test waits until the
    // focus has moved.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, key);

    QCOMPARE(p->requests->count(), 0);
    QVERIFY(p->boxes.boxes().isEmpty());
    QCOMPARE(closing.count(), 0);
    // In a dialog, Esc would normally close the window; here it has to stay open.
    QVERIFY(p->main->isVisible());
    QCOMPARE(Find<QLineEdit>(p->main, "txtModelSearch")->text(), QStringLiteral("Al"));
}

void tst_frmMain::altKeysPressTheButtons()
{
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    frmMain& w = *p->main;
    // The text is needed for Alt+S to make a request; with an empty field it would raise the error
    // box and upset the count of boxes below.
    Type(Find<QLineEdit>(w, "txtModelSearch"), QStringLiteral("Al"));

    // A button pressed by its accelerator clicks a moment later, as it shows itself pressed.
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(p->requests->count(), 1);
    QCOMPARE(p->state.modelSearchText, std::string("Al"));

    QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
    // The list has to hold this title alone, so it also shows that the search before it raised no
    // box.
    QTRY_COMPARE(p->boxes.titles(), QStringList{"DB Version"});

    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(Find<QLineEdit>(w, "txtModelSearch")->text(), QString());

    // The key is queued to be pressed once the loop is running, because telling the application to
    // exit before that has no effect. This step comes last, as it ends the loop.
    QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier); });
    QCOMPARE(RunUntilExit(), EXIT_SUCCESS);
}

void tst_frmMain::exitEndsTheLoopAtOnce()
{
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    QSignalSpy closing(p->main.get(), &frmMain::closing);
    // Queued for the same reason: the click has to arrive inside the running loop for the exit to
    // count.
    QTimer::singleShot(0, p->main.get(), [&p] {
        QTest::mouseClick(Find<QPushButton>(p->main, "cmdExit"), Qt::LeftButton);
    });
    QCOMPARE(RunUntilExit(), EXIT_SUCCESS);
    // Ended without the closing handlers: the window was never asked to close.
    QCOMPARE(closing.count(), 0);
    // Still visible because the loop was ended directly and the window was not closed first.
    QVERIFY(p->main->isVisible());
}

void tst_frmMain::closingRunsQueryUnload()
{
    const auto p = Loaded(Edition::External);
    QVERIFY(p->Shown());
    QSignalSpy closing(p->main.get(), &frmMain::closing);
    // close() returns true only if the window accepted the request, so nothing in the closing
    // handler may refuse it here.
    QVERIFY(p->main->close());
    QCOMPARE(closing.count(), 1);
    QVERIFY(!p->main->isVisible());
}

void tst_frmMain::codePageAtTheEdge()
{
    using testsupport::Model;
    // These lines have no header, and the two records are numbered 0 and 1. The bytes 80, 93 and
    // 94 are the euro sign and curly quotes in Windows-1252 but control characters in Latin-1, so
    // the test tells the two apart. A hex escape takes in any hex digits that follow, so the
    // character after each one here must not be a digit or a letter from A to F.
    const auto p = Loaded(
        Edition::Internal,
        {testsupport::ModelLine(Model{"\x80-1", {"A", "", "", ""}, {}, "Na\xEFve", "Caf\xE9"}),
         testsupport::ModelLine(Model{"\x93Q\x94", {"B", "", "", ""}, {}, "", "Caf\xE9 2"})});
    QVERIFY(p->Shown());
    frmMain& w = *p->main;
    QCOMPARE(Items(Find<QListWidget>(w, "lstGroupSearch")),
             (QStringList{QStringLiteral(u"Café"), QStringLiteral(u"Café 2")}));
    // Only the presence of each entry is checked, which leaves open how a euro sign and a
    // quotation mark sort against each other.
    QVERIFY(Items(Find<tessaline::EntryCombo>(w, "cboProdSearch"))
                .contains(Entry(QStringLiteral(u"€-1"), 0)));
    QVERIFY(Items(Find<tessaline::EntryCombo>(w, "cboProdSearch"))
                .contains(Entry(QStringLiteral(u"“Q”"), 1)));
    QCOMPARE(Items(Find<tessaline::EntryCombo>(w, "cboDevnSearch")),
             QStringList{Entry(QStringLiteral(u"Naïve"), 0)});

    // Selecting a row from code does run the group handler, unlike setting the index of one of the
    // two lists.
    Find<QListWidget>(w, "lstGroupSearch")->setCurrentRow(0);
    // The state holds the group as the file's own bytes, not as the Unicode text shown in the
    // list.
    QCOMPARE(p->state.currentGroup, std::string("Caf\xE9"));
    // The entry is looked up by its text because its position in the sorted list is not assumed.
    ChooseWithKeyboard(Find<tessaline::EntryCombo>(w, "cboProdSearch"),
                       Find<tessaline::EntryCombo>(w, "cboProdSearch")
                           ->findText(Entry(QStringLiteral(u"“Q”"), 1)));
    QCOMPARE(p->state.selectedRecord, 1);
    QCOMPARE(p->state.searchMode, SearchMode::ByRecord);
}

// Supplies main() with an application object and runs the class's tests. The .moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
