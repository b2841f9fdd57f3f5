// Creating, raising and closing the detail and lifecycle windows.
#include "ui/window_set.h"

#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"

namespace tessaline {
namespace {
void BringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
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
    if (m_detail) {
        BringToFront(m_detail);
        return;
    }
    auto* detail = new frmDetail(m_db, m_state, &m_main);
    m_detail = detail;
    connect(detail, &frmDetail::lifecycleRequested, this, &WindowSet::showAvail);
    connect(detail, &frmDetail::backRequested, this, [this] { BringToFront(&m_main); });
    connect(detail, &frmDetail::closing, &m_main, &frmMain::FocusSearchField);
    detail->Form_Load();
    // The no-match box may have let the window be closed while it was up.
    if (m_detail) {
        BringToFront(m_detail);
    }
}

void WindowSet::showAvail()
{
    if (m_avail) {
        BringToFront(m_avail);
        return;
    }
    auto* avail = new frmAvail(m_db, m_state, &m_main);
    m_avail = avail;
    connect(avail, &frmAvail::backRequested, this, &WindowSet::showDetail);
    avail->Form_Load();
    BringToFront(avail);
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
