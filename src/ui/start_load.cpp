// Opening and reading ahead of the windows, sorting and ranking after them.
#include "ui/start_load.h"

#include "ui/beside.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QWidget>

#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace tessaline {
namespace {
// Sorts `products` and `devNames` by whole text under `locale`, the two lists at once, and
// hands each to its taker as soon as it is sorted: a drop-down opened right after the start-up
// waits for its own list only, not for the slower of the two.
template <typename TakeProducts, typename TakeNames>
void SortPair(std::vector<mdlJorv::RecordRef> products, std::vector<mdlJorv::RecordRef> devNames,
              const QLocale& locale, TakeProducts takeProducts, TakeNames takeNames)
{
    std::thread names = Beside([&] { takeNames(SortedByText(std::move(devNames), locale)); });
    takeProducts(SortedByText(std::move(products), locale));
    JoinIfRunning(names);
}

// Beside the windows' thread at the same priority, the file work was run on the processor that
// thread or the X server woke on, and they waited in the queue behind it: Qt's start took
// milliseconds longer, though the processors were mostly idle. At idle priority `thread` runs
// only where nothing else wants a processor, so it gives way at once. On a busy machine such a
// thread gets next to nothing, and the windows would wait for the file for seconds: there it
// keeps the normal priority.
void GiveWayWhereProcessorsAreFree([[maybe_unused]] std::thread& thread)
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (file == nullptr) {
        return;
    }
    std::array<char, 128> text{};
    const std::size_t got = std::fread(text.data(), 1, text.size() - 1, file);
    std::fclose(file);
    if (!IdlePriorityLeavesRoom(std::string_view(text.data(), got), CPU_COUNT(&allowed))) {
        return;
    }
    const sched_param none{};
    pthread_setschedparam(thread.native_handle(), SCHED_IDLE, &none);
#endif
}
} // namespace

bool IdlePriorityLeavesRoom(std::string_view loadavg, int processors)
{
    // "0.52 0.58 0.59 3/412 12345": the loads of the last 1, 5 and 15 minutes, then the tasks
    // that want a processor now (the caller among them) over all tasks.
    const char* p = loadavg.data();
    const char* const end = p + loadavg.size();
    double lastMinute = 0;
    const auto load = std::from_chars(p, end, lastMinute);
    if (load.ec != std::errc()) {
        return false;
    }
    p = load.ptr;
    for (int field = 0; field < 3; ++field) {
        while (p != end && *p == ' ') {
            ++p;
        }
        if (field < 2) {
            while (p != end && *p != ' ') {
                ++p;
            }
        }
    }
    int runnable = 0;
    const auto now = std::from_chars(p, end, runnable);
    if (now.ec != std::errc() || now.ptr == end || *now.ptr != '/') {
        return false;
    }
    // Room over the last minute for the windows' thread and the one to lower, besides the load.
    return runnable < processors && lastMinute + 2 <= processors;
}

MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale)
{
    std::vector<mdlJorv::RecordRef> products;
    std::vector<mdlJorv::RecordRef> devNames;
    SortPair(
        std::move(lists.productEntries), std::move(lists.devNameEntries), locale,
        [&products](std::vector<mdlJorv::RecordRef> sorted) { products = std::move(sorted); },
        [&devNames](std::vector<mdlJorv::RecordRef> sorted) { devNames = std::move(sorted); });
    return {std::move(lists.groups), ReadyEntries(std::move(products)),
            ReadyEntries(std::move(devNames))};
}

namespace {
// Threads Qt begins while it starts: under X11 the one that reads the display's events and the
// session bus's.
constexpr int kQtStartThreads = 2;

// True when the system gives this one more thread as well as Qt's while they all run. Where a
// process limit leaves no more, the file work goes on this thread: Qt without its own threads
// cannot start at all, and waits for them for ever.
bool RoomForQtsThreads()
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::thread> held;
    bool room = true;
    for (int i = 0; i <= kQtStartThreads && room; ++i) {
        try {
            held.emplace_back([released] { released.wait(); });
        } catch (const std::system_error&) {
            room = false;
        }
    }
    release.set_value();
    for (std::thread& t : held) {
        t.join();
    }
    return room;
}
} // namespace

// The locale is taken here, on the thread that starts Qt, by name: the sorting threads then
// read no data that Qt's start may update.
StartLoad::StartLoad(mdlJorv::Database& db, std::filesystem::path directory, Thread thread)
    : m_db(db), m_directory(std::move(directory)), m_locale(QLocale::system().name()),
      m_aheadFuture(m_aheadDone.get_future()), m_priorityFuture(m_priorityGiven.get_future())
{
    ShareModelRanks(m_ranksDone.get_future().share(), [this] { BeginSorting(); });
    if (thread == Thread::Own && RoomForQtsThreads()) {
        try {
            // It waits for its priority: a new thread is run at once, ahead of the one that made
            // it, and the file work was done before its priority could be lowered.
            m_thread = std::thread([this] {
                m_priorityFuture.wait();
                Run();
            });
        } catch (const std::system_error&) {
            // no thread to be had: the work is done here
        }
    }
    m_workedInPlace = !m_thread.joinable();
    if (m_workedInPlace) {
        Run();
    } else {
        GiveWayWhereProcessorsAreFree(m_thread);
        m_priorityGiven.set_value();
    }
}

StartLoad::~StartLoad()
{
    ShareModelRanks({});
    delete m_painted.data();
    // The lists handed out are sorted, since a list may still read them; ranks nobody will use
    // are not made.
    m_ending = true;
    BeginSorting();
    JoinIfRunning(m_sortThread);
    JoinIfRunning(m_thread);
}

void StartLoad::BeginSorting()
{
    std::call_once(m_sortingOnce, [this] {
        m_sortingAsked = true;
        // Work done in place has sorted already, and with nothing read there is nothing to sort.
        // The sorting gets a thread of its own, not the file's: that one may have been given the
        // lowest priority, and the windows may wait for the lists.
        m_aheadFuture.wait();
        if (!m_workedInPlace && m_hasEntries) {
            m_sortThread = Beside([this] { SortAndRank(!m_ending); });
        }
    });
}

namespace {
// The sorting's and ranking's scratch memory, freed, stays with the C library for the
// thread that used it; given back, it no longer counts against the program.
void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Calls `then` once, when the event loop first waits for events after the watched window's
// first paint: the start-up is over then.
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_fired) {
            m_fired = true;
            watched->removeEventFilter(this);
            connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::SingleShotConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
    bool m_fired = false;
};
} // namespace

void StartLoad::BeginSortingOncePainted(QWidget* window)
{
    delete m_painted.data();
    m_painted = new AfterFirstPaint(window, [this] { BeginSorting(); });
}

void StartLoad::Run()
{
    // Run in the constructor (no thread to be had), the work stays at the caller's priority and
    // the lists are sorted at once, since nothing could ask for them while it waited; detail
    // windows then sort their own lists.
    m_ahead.opened = mdlJorv::OpenDatabase(m_db, m_directory);
    if (!m_ahead.opened.ok || m_db.edition() != mdlJorv::Edition::External) {
        m_ranksDone.set_value(nullptr);
        m_aheadDone.set_value();
        return;
    }
    mdlJorv::SelectionLists read = mdlJorv::ReadDatabase(m_db);
    mdlJorv::KeepWritable(read.productEntries);
    mdlJorv::KeepWritable(read.devNameEntries);
    const auto begin = [this] { BeginSorting(); };
    m_ahead.lists = MainLists{
        std::move(read.groups),
        {read.productEntries.size(), m_productsSorted.get_future(), begin},
        {read.devNameEntries.size(), m_devNamesSorted.get_future(), begin},
    };
    m_productEntries = std::move(read.productEntries);
    m_devNameEntries = std::move(read.devNameEntries);
    m_hasEntries = true;
    m_aheadDone.set_value();
    if (m_workedInPlace) {
        SortAndRank(false);
    }
}

// The tables are complete and stay as they are: the lists are sorted and the ranks made from
// them beside the windows.
void StartLoad::SortAndRank(bool rank)
{
    SortPair(
        std::move(m_productEntries), std::move(m_devNameEntries), m_locale,
        [this](std::vector<mdlJorv::RecordRef> sorted) {
            m_productsSorted.set_value(std::move(sorted));
        },
        [this](std::vector<mdlJorv::RecordRef> sorted) {
            m_devNamesSorted.set_value(std::move(sorted));
        });
    ReturnFreeMemory();
    if (!rank) {
        m_ranksDone.set_value(nullptr);
        return;
    }
    m_ranks.emplace(m_db, m_locale);
    m_ranksDone.set_value(&*m_ranks);
    ReturnFreeMemory();
}

mdlJorv::OpenResult StartLoad::Opened()
{
    m_aheadFuture.wait();
    return m_ahead.opened;
}

std::optional<MainLists> StartLoad::TakeLists()
{
    m_aheadFuture.wait();
    return std::exchange(m_ahead.lists, std::nullopt);
}
} // namespace tessaline
