#pragma once
// The object that owns the detail and lifecycle windows and the rules of their lifetimes.
#include "lookup/dates.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace mdlJorv {
class Database;
struct LookupState;
} // namespace mdlJorv

class frmMain;
class frmDetail;
class frmAvail;

namespace tessaline {
class PendingRanks;

/// Owns the detail and lifecycle windows and keeps the rules of their lifetimes in one place:
/// created when shown, destroyed when closed, only raised when open, opened at the main window's
/// top-left, closed when the main window closes.
class WindowSet : public QObject
{
    Q_OBJECT
public:
    /// `ranks`, where given, go to every detail window made: the order of `db`'s model names.
    WindowSet(const mdlJorv::Database& db, mdlJorv::LookupState& state, frmMain& main,
              std::shared_ptr<PendingRanks> ranks = {});
    ~WindowSet() override;

    /// The open detail window, or nullptr.
    frmDetail* detail() const;
    /// The open lifecycle window, or nullptr.
    frmAvail* avail() const;

public slots:
    /// Creates and shows the detail window, or brings the open one to the front.
    void showDetail();
    /// Creates and shows the lifecycle window, or brings the open one to the front.
    void showAvail();
    /// Closes the detail and lifecycle windows if they are open.
    void closeOthers();

private:
    // Remembers a window made, to delete at the end if it is still there.
    void Keep(QWidget* window);

    const mdlJorv::Database& m_db;
    mdlJorv::LookupState& m_state;
    frmMain& m_main;
    std::shared_ptr<PendingRanks> m_ranks;
    QPointer<frmDetail> m_detail;
    QPointer<frmAvail> m_avail;
    std::optional<mdlJorv::FileDateOrder> m_dateOrder; // judged at the first lifecycle window
    std::vector<QPointer<QWidget>> m_made;
};
} // namespace tessaline
