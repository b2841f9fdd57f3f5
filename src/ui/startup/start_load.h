#pragma once
// The start-up's file work on a thread of its own, begun before Qt starts.
#include "data/database.h"
#include "data/entries.h"
#include "ui/lists/record_order.h"

#include <QLocale>

#include <filesystem>
#include <future>
#include <memory>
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
    std::shared_ptr<SortedEntries> products;
    std::shared_ptr<SortedEntries> devNames;
};

/// `lists` with their entries sorted by whole text under `locale`, the two lists at once.
MainLists PrepareMainLists(mdlJorv::SelectionLists lists, const QLocale& locale);

/// Opens the data file on a thread of its own while the windows are made. In the external
/// edition the thread also reads it; once the start-up is over the main window's two entry
/// lists are sorted and then all model names ranked for the detail windows, each on threads of
/// their own. The internal edition's file is only opened, since its notice comes before the
/// read. The main window takes the results in its Form_Load: the lists' entries are waited for
/// when first read.
class StartLoad
{
public:
    /// Starts on `db` with the data files of `directory`; nothing where the system gives no
    /// thread for it beside Qt's own, and the caller then does the file work itself. `db` must
    /// outlive the object and all it hands out, and stay untouched until Opened() returned.
    static std::unique_ptr<StartLoad> Begin(mdlJorv::Database& db, std::filesystem::path directory);

    ~StartLoad();
    StartLoad(const StartLoad&) = delete;
    StartLoad& operator=(const StartLoad&) = delete;

    /// Waits for the open (and, in the external edition, the read) and gives OpenDatabase's
    /// result.
    mdlJorv::OpenResult Opened();

    /// The main lists when the thread read the file, once; nothing when the read is the caller's.
    std::optional<MainLists> TakeLists();

    /// The ranks every detail window orders its brand lists by; nothing where no lists were
    /// read. Waits for the open, as Opened does.
    std::shared_ptr<PendingRanks> Ranks();

    /// Sorts the main lists and ranks the model names once `window` has first been painted and
    /// the event loop then waits for events: sorting and ranking beside the start-up slowed it.
    /// A list or a detail window that needs them sooner asks for them.
    void BeginSortingOncePainted(QWidget* window);

    /// Whether sorting has been asked for, by the first paint or by a list or window.
    bool SortingAskedFor() const;

private:
    StartLoad(mdlJorv::Database& db, std::filesystem::path directory);
    void Run();
    void Joined();

    mdlJorv::Database& m_db;
    std::filesystem::path m_directory;
    QLocale m_locale;
    // The thread waits for its priority to be set before it begins.
    std::promise<void> m_priorityGiven;
    std::thread m_thread;
    // The thread's results, read once it has been joined.
    mdlJorv::OpenResult m_opened;
    std::optional<mdlJorv::SelectionLists> m_read;
    // Made from them on the windows' thread, where the lists' sorted entries arrive.
    std::optional<MainLists> m_lists;
    std::shared_ptr<SortedEntries> m_products;
    std::shared_ptr<SortedEntries> m_devNames;
    std::shared_ptr<PendingRanks> m_ranks;
};
} // namespace tessaline
