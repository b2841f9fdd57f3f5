#pragma once
// The start-up's file work on a thread of its own, begun before Qt starts.
#include "data/database.h"
#include "data/entries.h"
#include "ui/entry_model.h"
#include "ui/record_order.h"

#include <QLocale>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

class QWidget;

namespace tessaline {
/// The main window's lists as they are shown: groups in file order, product and
/// development-name entries in whole entry text order (which may still be being made).
struct MainLists
{
    std::vector<std::string_view> groups;
    PendingEntries products;
    PendingEntries devNames;
};

/// `lists` with their entries sorted by whole text under `locale`, the two lists at once.
MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale);

/// Whether a thread of idle priority would still get a processor soon, from the text of
/// /proc/loadavg and the number of processors the program may use: fewer tasks want one now than
/// there are, and the last minute's load left two for the windows' thread and the one to lower.
/// False for text it cannot read.
bool IdlePriorityLeavesRoom(std::string_view loadavg, int processors);

/// Opens the data file on a thread of its own while the windows are made. In the external
/// edition the thread also reads it; once the start-up is over another thread sorts the main
/// window's two entry lists and then ranks all model names for the detail windows. The internal
/// edition's file is only opened, since its notice comes before the read. The main window takes
/// the results in its Form_Load: the lists' entries are waited for when first read.
class StartLoad
{
public:
    /// Where the start's file work runs: on a thread of its own, or (as where the system gives
    /// no thread, and for tests of that) in the constructor.
    enum class Thread { Own, None };

    /// Starts on `db` with the data files of `directory`; `db` must outlive this object and
    /// stay untouched until Opened() returned.
    StartLoad(mdlJorv::Database& db, std::filesystem::path directory, Thread thread = Thread::Own);
    ~StartLoad();
    StartLoad(const StartLoad&) = delete;
    StartLoad& operator=(const StartLoad&) = delete;

    /// Waits for the open (and, in the external edition, the read) and gives OpenDatabase's
    /// result.
    mdlJorv::OpenResult Opened();

    /// The main lists when the thread read the file; nothing when the read is the caller's.
    std::optional<MainLists> TakeLists();

    /// Sorts the main lists and ranks the model names once `window` has first been painted and
    /// the event loop then waits for events: sorting and ranking beside the start-up slowed it.
    /// A list or a detail window that needs them sooner asks for them.
    void BeginSortingOncePainted(QWidget* window);

    /// Begins sorting and ranking now, on a thread of its own; later calls do nothing.
    void BeginSorting();

    /// Whether sorting has been asked for, by the first paint or by a list or window.
    bool SortingAskedFor() const { return m_sortingAsked; }

private:
    struct Ahead
    {
        mdlJorv::OpenResult opened;
        std::optional<MainLists> lists;
    };
    void Run();
    void SortAndRank(bool rank);

    mdlJorv::Database& m_db;
    std::filesystem::path m_directory;
    QLocale m_locale;
    std::promise<void> m_aheadDone;
    std::future<void> m_aheadFuture;
    std::promise<void> m_priorityGiven;
    std::future<void> m_priorityFuture;
    Ahead m_ahead;
    std::optional<ModelRanks> m_ranks;
    std::promise<const ModelRanks*> m_ranksDone;
    std::promise<std::vector<mdlJorv::RecordRef>> m_productsSorted;
    std::promise<std::vector<mdlJorv::RecordRef>> m_devNamesSorted;
    std::vector<mdlJorv::RecordRef> m_productEntries;
    std::vector<mdlJorv::RecordRef> m_devNameEntries;
    bool m_hasEntries = false;
    // Set before the file work begins: its thread waits for its priority until then.
    bool m_workedInPlace = false;
    std::once_flag m_sortingOnce;
    std::atomic<bool> m_sortingAsked{false};
    std::atomic<bool> m_ending{false};
    QPointer<QObject> m_painted;
    std::thread m_thread;
    std::thread m_sortThread;
};
} // namespace tessaline
