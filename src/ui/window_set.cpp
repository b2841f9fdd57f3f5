// Creating, raising and closing the detail and lifecycle windows.
#include "ui/window_set.h"

#include "lookup/lifecycle.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/placement.h"

namespace tessaline {
namespace {
void BringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// A new window of its kind, kept in `open`; nullptr when one is open, which is brought to the
// front instead.
template <typename Window, typename... Extra>
Window* CreateUnlessOpen(QPointer<Window>& open, const mdlJorv::Database& db,
                         mdlJorv::LookupState& state, frmMain& main, const Extra&... extra)
{
    if (open) {
        BringToFront(open);
        return nullptr;
    }
    auto* window = new Window(db, state, &main, extra...);
    open = window;
    return window;
}
} // namespace

WindowSet::WindowSet(const mdlJorv::Database& db, mdlJorv::LookupState& state, frmMain& main)
    : m_db(db), m_state(state), m_main(main)
{
    connect(&m_main, &frmMain::detailRequested, this, &WindowSet::showDetail);
    connect(&m_main, &frmMain::closing, this, &WindowSet::closeOthers);
}

// Exit ends the program at once: the windows still open go without their closing handlers.
WindowSet::~WindowSet()
{
    delete m_avail.data();
    delete m_detail.data();
}

frmDetail* WindowSet::detail() const
{
    return m_detail;
}

frmAvail* WindowSet::avail() const
{
    return m_avail;
}

void WindowSet::showDetail()
{
    frmDetail* detail = CreateUnlessOpen(m_detail, m_db, m_state, m_main);
    if (detail == nullptr) {
        return;
    }
    connect(detail, &frmDetail::lifecycleRequested, this, &WindowSet::showAvail);
    connect(detail, &frmDetail::backRequested, this, [this] { BringToFront(&m_main); });
    connect(detail, &frmDetail::closing, &m_main, &frmMain::FocusSearchField);
    detail->SetModelSearchTyped(m_main.modelSearchTyped());
    detail->Form_Load();
    // The no-match box may have let the window be closed while it was up.
    if (m_detail) {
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
    connect(avail, &frmAvail::backRequested, this, &WindowSet::showDetail);
    avail->Form_Load();
    BringToFront(avail);
    PlaceOnDevicePixel(avail, &m_main);
}

void WindowSet::closeOthers()
{
    if (m_detail) {
        m_detail->close();
    }
    if (m_avail) {
        m_avail->close();
    }
}
} // namespace tessaline
