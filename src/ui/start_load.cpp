// Opening, reading and sorting ahead of the windows.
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
MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale)
{
    MainLists prepared;
    prepared.groups = std::move(lists.groups);
    std::thread devNames =
        Beside([&] { prepared.devNames = SortedByText(std::move(lists.devNameEntries), locale); });
    prepared.products = SortedByText(std::move(lists.productEntries), locale);
    JoinIfRunning(devNames);
    return prepared;
}

// The locale is taken here, on the thread that starts Qt, by name: the sorting threads then
// read no data that Qt's start may update.
StartLoad::StartLoad(mdlJorv::Database& db, std::filesystem::path directory)
    : m_db(db), m_directory(std::move(directory)), m_locale(QLocale::system().name()),
      m_aheadFuture(m_aheadDone.get_future()), m_ranksGoFuture(m_ranksGo.get_future())
{
    ShareModelRanks(m_ranksDone.get_future().share(), [this] { BeginRanks(); });
    m_thread = Beside([this] { Run(); });
}

StartLoad::~StartLoad()
{
    ShareModelRanks({});
    delete m_painted.data();
    // Ranks nobody will use are not made.
    m_ending = true;
    BeginRanks();
    JoinIfRunning(m_thread);
}

void StartLoad::BeginRanks()
{
    std::call_once(m_ranksGoOnce, [this] {
        m_ranksAsked = true;
        m_ranksGo.set_value();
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

void StartLoad::BeginRanksOncePainted(QWidget* window)
{
    delete m_painted.data();
    m_painted = new AfterFirstPaint(window, [this] { BeginRanks(); });
}

void StartLoad::Run()
{
    m_ahead.opened = mdlJorv::OpenDatabase(m_db, m_directory);
    if (!m_ahead.opened.ok || m_db.edition() != mdlJorv::Edition::External) {
        m_ranksDone.set_value(nullptr);
        m_aheadDone.set_value();
        return;
    }
    m_ahead.lists = PrepareMainLists(mdlJorv::ReadDatabase(m_db), m_locale);
    m_aheadDone.set_value();
    ReturnFreeMemory();
    // The tables are complete and stay as they are: the ranks read them beside the windows,
    // once asked for.
    m_ranksGoFuture.wait();
    if (m_ending) {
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
