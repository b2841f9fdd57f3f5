// The start-up's file work done ahead on a thread gives the same start as doing it in Form_Load:
// the same boxes in the same order, the same lists, the same detail lists, whether the ranks
// are begun by the first paint or by the first search.
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/lists.h"
#include "support/message_recorder.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"
#include "ui/startup/start_load.h"
#include "ui/window_set.h"

#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#ifdef __linux__
#include <sched.h>
#endif
#include <string>
#include <vector>

using testsupport::DataFiles;
using testsupport::Find;
using testsupport::Items;
using testsupport::Program;

Q_DECLARE_METATYPE(DataFiles)

namespace {
// The sample with names and codes whose order the collator decides: accents, case, equal
// labels under several records.
std::vector<std::string> Lines()
{
    std::vector<std::string> lines = testsupport::SampleLines();
    for (const std::string product : {"p-100", "P-1\xE9", "P-1e", "P-100", "\xC9-1"}) {
        lines.push_back(testsupport::ModelLine(
            testsupport::Model{product, {"A1\xE9", "a1e", "A100", "A1 0"}, {}, "Kestrel", "Ink"}));
    }
    return lines;
}

// Runs an event loop that waits for events, as the program's does (QTest::qWait only polls),
// until `done` holds or five seconds have passed.
bool LoopUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    check.start(10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// What a start shows: its boxes (and what the product list held while each was up), its
// lists, and the Vemra list of a search for "A".
struct Start
{
    bool loaded = false;
    QStringList boxes;
    QStringList groups;
    QStringList products;
    QStringList devNames;
    QStringList searched;
    // Whether sorting had been asked for when Form_Load was done (filling the lists must not),
    // and once the window was painted and the loop waited.
    bool sortingAtLoad = false;
    bool sortingOncePainted = false;
    bool exposed = true;
    // Whether the thread that made the start kept its scheduling policy.
    bool keptPolicy = true;
};

int Policy()
{
#ifdef __linux__
    return sched_getscheduler(0);
#else
    return 0;
#endif
}

// How the start is made: all in Form_Load (as where the system gives no thread), or ahead on
// the thread with the lists' order and the detail window's ranks made when the lists are first
// read, or begun once the main window has been painted (the lists then read after it).
enum class Way {
    InLoad,
    AheadSortedOnDemand,
    AheadSortedAfterPaint,
};

Start Run(DataFiles files, Way way)
{
    Program p(files, Lines(), testsupport::Windows::All);
    Start start;
    p.boxes.OnShow([&](const testsupport::MessageRecorder::Box& box) {
        start.boxes.append(box.title + QStringLiteral(" over ") +
                           QString::number(Find<QComboBox>(p.main, "cboProdSearch")->count()));
    });
    std::unique_ptr<tessaline::StartLoad> load;
    const int policy = Policy();
    if (way != Way::InLoad) {
        load = tessaline::StartLoad::Begin(p.db, p.dir.path());
        if (!load) {
            return start; // no thread to be had: compared as a start that failed
        }
        p.main->TakeStartFrom(load.get());
        // As the program does: the detail windows get the ranks the start-up will make.
        p.windows = std::make_unique<tessaline::WindowSet>(p.db, p.state, *p.main, load->Ranks());
    }
    start.loaded = p.main->Form_Load();
    start.keptPolicy = Policy() == policy;
    start.sortingAtLoad = load && load->SortingAskedFor();
    if (start.loaded && way == Way::AheadSortedAfterPaint) {
        load->BeginSortingOncePainted(p.main.get());
        p.main->show();
        start.exposed = QTest::qWaitForWindowExposed(p.main.get());
        // the loop waits for events after the paint: then sorting is asked for
        start.sortingOncePainted = LoopUntil([&] { return load->SortingAskedFor(); });
    }
    start.groups = Items(Find<QListWidget>(p.main, "lstGroupSearch"));
    start.products = Items(Find<QComboBox>(p.main, "cboProdSearch"));
    start.devNames = Items(Find<QComboBox>(p.main, "cboDevnSearch"));
    if (start.loaded) {
        p.main->show();
        testsupport::Search(p, QStringLiteral("A"));
        if (frmDetail* w = p.detail()) {
            start.searched = Items(Find<QComboBox>(w, "cboDetailVem"));
        }
    }
    p.windows.reset(); // the detail window goes before the ranks it may use
    return start;
}
} // namespace

class tst_StartLoad : public QObject
{
    Q_OBJECT
private slots:
    void aheadGivesTheSameStart_data();
    void aheadGivesTheSameStart();
};

void tst_StartLoad::aheadGivesTheSameStart_data()
{
    QTest::addColumn<DataFiles>("files");
    QTest::newRow("external") << DataFiles{.external = true};
    QTest::newRow("internal: the notice before the lists") << DataFiles{.internal = true};
    QTest::newRow("both") << DataFiles{.internal = true, .external = true};
    QTest::newRow("none: the error box and the end") << DataFiles{};
}

void tst_StartLoad::aheadGivesTheSameStart()
{
    QFETCH(DataFiles, files);
    const Start inLoad = Run(files, Way::InLoad);
    for (const Way way : {Way::AheadSortedOnDemand, Way::AheadSortedAfterPaint}) {
        const Start ahead = Run(files, way);
        QVERIFY(ahead.exposed);
        QCOMPARE(ahead.loaded, inLoad.loaded);
        QCOMPARE(ahead.boxes, inLoad.boxes);
        QCOMPARE(ahead.groups, inLoad.groups);
        QCOMPARE(ahead.products, inLoad.products);
        QCOMPARE(ahead.devNames, inLoad.devNames);
        QCOMPARE(ahead.searched, inLoad.searched);
        QVERIFY(ahead.keptPolicy);
        // Nothing but the first paint or a reading of the lists asks for sorting.
        QCOMPARE(ahead.sortingAtLoad, false);
        // Only the external edition's lists are read ahead (the internal edition's come after
        // its notice, and its file is taken where both are): only they are sorted after it.
        const bool readAhead = ahead.loaded && files.external && !files.internal;
        QCOMPARE(ahead.sortingOncePainted, readAhead && way == Way::AheadSortedAfterPaint);
        if (files.internal || files.external) {
            QVERIFY(ahead.products.size() > 5);
            QVERIFY(ahead.searched.size() > 5);
        } else {
            QCOMPARE(ahead.boxes, QStringList{QStringLiteral("Error over 0")});
        }
    }
}

QTEST_MAIN(tst_StartLoad)
#include "tst_start_load.moc"
