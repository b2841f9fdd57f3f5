#include "ui/windows.h"

#include "ui/frmMain.h"

namespace tessaline {
WindowSet::WindowSet(mdlJorv::Database& db, mdlJorv::LookupState& state, frmMain& main)
    : m_db(db), m_state(state), m_main(main)
{
    connect(&m_main, &frmMain::detailRequested, this, &WindowSet::showDetail);
    connect(&m_main, &frmMain::closing, this, &WindowSet::closeOthers);
}

WindowSet::~WindowSet() = default;

// The detail and lifecycle windows arrive later; until then a request is accepted and dropped.
void WindowSet::showDetail() {}
void WindowSet::showAvail() {}
void WindowSet::closeOthers() {}
} // namespace tessaline
