#include "data/database.h"
#include "data/file_source.h"
#include "lookup/lookup_state.h"
#include "ui/frmMain.h"
#include "ui/startup/desktop_session.h"
#include "ui/startup/start_load.h"
#include "ui/window_set.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>

int main(int argc, char* argv[])
{
    tessaline::DesktopSession session;
    // The data file is opened and read while Qt starts, where a thread can be had; Form_Load
    // applies what was made, or does the file work itself.
    const std::filesystem::path programDir = mdlJorv::ProgramDirectory();
    mdlJorv::Database db;
    const std::unique_ptr<tessaline::StartLoad> startLoad =
        tessaline::StartLoad::Begin(db, programDir);
    QApplication app(argc, argv);
    mdlJorv::LookupState state;
    frmMain w(db, state, programDir);
    w.TakeStartFrom(startLoad.get());
    tessaline::WindowSet windows(db, state, w, startLoad ? startLoad->Ranks() : nullptr);
    const bool loaded = w.Form_Load();
    session.StartIsOver();
    if (!loaded) {
        return EXIT_FAILURE;
    }
    if (startLoad) {
        startLoad->BeginSortingOncePainted(&w);
    }
    w.show();
    return app.exec();
}
