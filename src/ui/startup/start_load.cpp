// Opening and reading ahead of the windows, sorting and ranking after them.
#include "ui/startup/start_load.h"

#include "ui/startup/platform.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tessaline {
MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale)
{
    // Where the system gives no thread, std::async sorts the names when they are asked for.
    std::future<std::vector<mdlJorv::RecordRef>> devNames = std::async(
        [&lists, &locale] { return SortedByText(std::move(lists.devNameEntries), locale); });
    auto products =
        std::make_shared<SortedEntries>(SortedByText(std::move(lists.productEntries), locale));
    return {std::move(lists.groups), std::move(products),
            std::make_shared<SortedEntries>(devNames.get())};
}

namespace {
// Threads Qt begins while it starts: under X11 the one that reads the display's events and the
// session bus's.
constexpr int kQtStartThreads = 2;

// True when the system gives this one more thread as well as Qt's while they all run. Where a
// process limit leaves no more, the file work is left to the windows' thread: Qt without its
// own threads cannot start at all, and waits for them for ever.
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

// Calls Begin() of `ranks` when the event loop first waits for events after the watched
// window's first paint: the start-up is over then.
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget* window, std::shared_ptr<PendingRanks> ranks)
        : QObject(window), m_ranks(std::move(ranks))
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
                    m_ranks->Begin();
                    deleteLater();
                },
                Qt::SingleShotConnection);
        }
        return false;
    }

private:
    std::shared_ptr<PendingRanks> m_ranks;
    bool m_fired = false;
};
} // namespace

std::unique_ptr<StartLoad> StartLoad::Begin(mdlJorv::Database& db, std::filesystem::path directory)
{
    if (!RoomForQtsThreads()) {
        return nullptr;
    }
    std::unique_ptr<StartLoad> load(new StartLoad(db, std::move(directory)));
    try {
        // It waits for its priority: a new thread is run at once, ahead of the one that made
        // it, and the file work was done before its priority could be lowered.
        load->m_thread =
            std::thread([raw = load.get(), given = load->m_priorityGiven.get_future()] {
                given.wait();
                raw->Run();
            });
    } catch (const std::system_error&) {
        return nullptr;
    }
    GiveWayWhereProcessorsAreFree(load->m_thread);
    load->m_priorityGiven.set_value();
    return load;
}

// The locale is taken here, on the thread that starts Qt, by name: the sorting threads then
// read no data that Qt's start may update.
StartLoad::StartLoad(mdlJorv::Database& db, std::filesystem::path directory)
    : m_db(db), m_directory(std::move(directory)), m_locale(QLocale::system().name())
{
}

// A sort or ranking under way is waited for by the last holder of its list or ranks.
StartLoad::~StartLoad()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void StartLoad::Run()
{
    m_opened = mdlJorv::OpenDatabase(m_db, m_directory);
    if (!m_opened.ok || m_db.edition() != mdlJorv::Edition::External) {
        return;
    }
    mdlJorv::SelectionLists read = mdlJorv::ReadDatabase(m_db);
    mdlJorv::KeepWritable(read.productEntries);
    mdlJorv::KeepWritable(read.devNameEntries);
    m_read = std::move(read);
}

void StartLoad::Joined()
{
    if (!m_thread.joinable()) {
        return;
    }
    m_thread.join();
    if (!m_read) {
        return;
    }
    // The tables are complete and stay as they are: the lists are sorted and the ranks made
    // from them beside the windows, once asked for.
    m_products = std::make_shared<SortedEntries>(std::move(m_read->productEntries), m_locale);
    m_devNames = std::make_shared<SortedEntries>(std::move(m_read->devNameEntries), m_locale);
    m_ranks = std::make_shared<PendingRanks>(m_db, m_locale, m_products, m_devNames);
    m_lists = MainLists{std::move(m_read->groups), m_products, m_devNames};
    m_read.reset();
}

mdlJorv::OpenResult StartLoad::Opened()
{
    Joined();
    return m_opened;
}

std::optional<MainLists> StartLoad::TakeLists()
{
    Joined();
    return std::exchange(m_lists, std::nullopt);
}

std::shared_ptr<PendingRanks> StartLoad::Ranks()
{
    Joined();
    return m_ranks;
}

void StartLoad::BeginSortingOncePainted(QWidget* window)
{
    Joined();
    if (m_ranks) {
        new AfterFirstPaint(window, m_ranks);
    }
}

bool StartLoad::SortingAskedFor() const
{
    return (m_products && m_products->Begun()) || (m_devNames && m_devNames->Begun()) ||
           (m_ranks && m_ranks->Begun());
}
} // namespace tessaline
