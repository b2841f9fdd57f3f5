// Creating, raising and closing the detail and lifecycle windows.
#include "ui/window_set.h"

#include "lookup/lifecycle.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/record_order.h"
#include "ui/placement.h"

#include <utility>

namespace tessaline {
namespace {
void BringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// A window closed by the user stays until its deferred delete, which waits while an event loop
// entered under it runs (a context menu's): closed, it counts as gone. One not yet shown is open.
template <typename Window> Window* IfOpen(const QPointer<Window>& window)
{
    if (window && window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden()) {
        return nullptr;
    }
    return window;
}

// A new window of its kind, kept in `open`; nullptr when one is open, which is brought to the
// front instead.
template <typename Window, typename... Extra>
Window* CreateUnlessOpen(QPointer<Window>& open, const mdlJorv::Database& db,
                         mdlJorv::LookupState& state, frmMain& main, const Extra&... extra)
{
    if (IfOpen(open)) {
        BringToFront(open);
        return nullptr;
    }
    auto* window = new Window(db, state, &main, extra...);
    open = window;
    return window;
}
} // namespace

WindowSet::WindowSet(const mdlJorv::Database& db, mdlJorv::LookupState& state, frmMain& main,
                     std::shared_ptr<PendingRanks> ranks)
    : m_db(db), m_state(state), m_main(main), m_ranks(std::move(ranks))
{
    connect(&m_main, &frmMain::detailRequested, this, &WindowSet::showDetail);
    connect(&m_main, &frmMain::closing, this, &WindowSet::closeOthers);
}

// Exit ends the program at once: the windows still open go without their closing handlers.
WindowSet::~WindowSet()
{
    delete m_avail.data();
    delete m_detail.data();
    // And those closed whose deferred delete has not come yet.
    for (const QPointer<QWidget>& window : m_made) {
        delete window.data();
    }
}

frmDetail* WindowSet::detail() const
{
    return IfOpen(m_detail);
}

frmAvail* WindowSet::avail() const
{
    return IfOpen(m_avail);
}

void WindowSet::showDetail()
{
    frmDetail* detail = CreateUnlessOpen(m_detail, m_db, m_state, m_main, m_ranks);
    if (detail == nullptr) {
        return;
    }
    // A click already on its way when the window closed (Alt+L, then Back) opens nothing.
    connect(detail, &frmDetail::lifecycleRequested, this, [this, detail] {
        if (IfOpen(m_detail) == detail) {
            showAvail();
        }
    });
    connect(detail, &frmDetail::backRequested, this, [this] { BringToFront(&m_main); });
    connect(detail, &frmDetail::closing, &m_main, &frmMain::FocusSearchField);
    detail->SetModelSearchTyped(m_main.modelSearchTyped());
    detail->Form_Load();
    // The no-match box may have let the window be closed while it was up.
    if (IfOpen(m_detail)) {
        BringToFront(m_detail);
        PlaceOnDevicePixel(m_detail, &m_main);
    }
}

void WindowSet::showAvail()
{
    // The database is loaded once and never changes, so its dates are judged once, when they
    // are first shown, rather than at start-up.
    if (!m_dateOrder) {
        m_dateOrder = mdlJorv::FileDateOrderOf(m_db);
    }
    frmAvail* avail = CreateUnlessOpen(m_avail, m_db, m_state, m_main, *m_dateOrder);
    if (avail == nullptr) {
        return;
    }
    Keep(avail);
    connect(avail, &frmAvail::backRequested, this, &WindowSet::showDetail);
    avail->Form_Load();
    BringToFront(avail);
    PlaceOnDevicePixel(avail, &m_main);
}

void WindowSet::Keep(QWidget* window)
{
    std::erase_if(m_made, [](const QPointer<QWidget>& made) { return made.isNull(); });
    m_made.emplace_back(window);
}

void WindowSet::closeOthers()
{
    if (IfOpen(m_detail)) {
        m_detail->close();
    }
    if (IfOpen(m_avail)) {
        m_avail->close();
    }
}
} // namespace tessaline
