// Tahoma is a Windows system font: its file lies in the system's font folder.
#include "ui/look/font_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <windows.h>

namespace tessaline {
namespace {
QString SystemFontFolder()
{
    wchar_t windows[MAX_PATH];
    const UINT size = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (size == 0 || size >= MAX_PATH) {
        return {};
    }
    return QDir::fromNativeSeparators(
               QString::fromWCharArray(windows, static_cast<qsizetype>(size))) +
           QStringLiteral("/Fonts");
}
} // namespace

QStringList TahomaFiles()
{
    QStringList files;
    if (const QString system = SystemFontFolder(); !system.isEmpty()) {
        files.append(system + QStringLiteral("/tahoma.ttf"));
    }
    files.append(QCoreApplication::applicationDirPath() + QStringLiteral("/tahoma.ttf"));
    return files;
}
} // namespace tessaline
