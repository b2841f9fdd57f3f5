#include "data/database.h"
#include "lookup/lookup_state.h"
#include "ui/frmMain.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <filesystem>

namespace {
// The directory that holds the program itself, symbolic links resolved, as a path that keeps
// non-ASCII names on every platform.
std::filesystem::path ProgramDirectory()
{
    const QString dir = QCoreApplication::applicationDirPath();
#ifdef _WIN32
    return std::filesystem::path(dir.toStdWString());
#else
    const QByteArray native = QFile::encodeName(dir);
    return std::filesystem::path(
        std::string(native.constData(), static_cast<std::size_t>(native.size())));
#endif
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    frmMain w(db, state, ProgramDirectory());
    tessaline::WindowSet windows(db, state, w);
    if (!w.Form_Load()) {
        return EXIT_FAILURE;
    }
    w.show();
    return app.exec();
}
