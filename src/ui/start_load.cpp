// Opening and reading ahead of the windows, sorting and ranking after them.
#include "ui/start_load.h"

#include "ui/beside.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QWidget>

#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace tessaline {
namespace {
// `products` and `devNames` sorted by whole text under `locale`, the two lists at once.
std::pair<std::vector<mdlJorv::RecordRef>, std::vector<mdlJorv::RecordRef>>
SortedPair(std::vector<mdlJorv::RecordRef> products, std::vector<mdlJorv::RecordRef> devNames,
           const QLocale& locale)
{
    std::vector<mdlJorv::RecordRef> sortedNames;
    std::thread names = Beside([&] { sortedNames = SortedByText(std::move(devNames), locale); });
    std::vector<mdlJorv::RecordRef> sortedProducts = SortedByText(std::move(products), locale);
    JoinIfRunning(names);
    return {std::move(sortedProducts), std::move(sortedNames)};
}
} // namespace

MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale)
{
    auto [products, devNames] =
        SortedPair(std::move(lists.productEntries), std::move(lists.devNameEntries), locale);
    return {std::move(lists.groups), ReadyEntries(std::move(products)),
            ReadyEntries(std::move(devNames))};
}

// The locale is taken here, on the thread that starts Qt, by name: the sorting threads then
// read no data that Qt's start may update.
StartLoad::StartLoad(mdlJorv::Database& db, std::filesystem::path directory, Thread thread)
    : m_db(db), m_directory(std::move(directory)), m_locale(QLocale::system().name()),
      m_aheadFuture(m_aheadDone.get_future()), m_sortingGoFuture(m_sortingGo.get_future()),
      m_starter(std::this_thread::get_id())
{
    ShareModelRanks(m_ranksDone.get_future().share(), [this] { BeginSorting(); });
    if (thread == Thread::Own) {
        m_thread = Beside([this] { Run(); });
    } else {
        Run();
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
    JoinIfRunning(m_thread);
}

void StartLoad::BeginSorting()
{
    std::call_once(m_sortingGoOnce, [this] {
        m_sortingAsked = true;
        m_sortingGo.set_value();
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
    m_ahead.opened = mdlJorv::OpenDatabase(m_db, m_directory);
    if (!m_ahead.opened.ok || m_db.edition() != mdlJorv::Edition::External) {
        m_ranksDone.set_value(nullptr);
        m_aheadDone.set_value();
        return;
    }
    mdlJorv::SelectionLists read = mdlJorv::ReadDatabase(m_db);
    KeepWritable(read.productEntries);
    KeepWritable(read.devNameEntries);
    const auto begin = [this] { BeginSorting(); };
    m_ahead.lists = MainLists{
        std::move(read.groups),
        {read.productEntries.size(), m_productsSorted.get_future(), begin},
        {read.devNameEntries.size(), m_devNamesSorted.get_future(), begin},
    };
    m_aheadDone.set_value();
    // The tables are complete and stay as they are: the lists are sorted and the ranks made from
    // them beside the windows, once asked for. Run in the constructor (no thread to be had), the
    // lists are sorted at once, since nothing could ask for them while it waited, and detail
    // windows sort their own lists.
    const bool beside = std::this_thread::get_id() != m_starter;
    if (beside) {
        m_sortingGoFuture.wait();
    }
    auto [products, devNames] =
        SortedPair(std::move(read.productEntries), std::move(read.devNameEntries), m_locale);
    m_productsSorted.set_value(std::move(products));
    m_devNamesSorted.set_value(std::move(devNames));
    ReturnFreeMemory();
    if (m_ending || !beside) {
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
