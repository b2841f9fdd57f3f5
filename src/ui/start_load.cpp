// Opening, reading and sorting ahead of the windows.
#include "ui/start_load.h"

#include "ui/beside.h"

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
      m_aheadFuture(m_aheadDone.get_future())
{
    ShareModelRanks(m_ranksDone.get_future().share());
    m_thread = Beside([this] { Run(); });
}

StartLoad::~StartLoad()
{
    ShareModelRanks({});
    JoinIfRunning(m_thread);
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
    // The tables are complete and stay as they are: the ranks read them beside the windows,
    // after the main lists, which the start-up waits for.
    m_ranks.emplace(m_db, m_locale);
    m_ranksDone.set_value(&*m_ranks);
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
