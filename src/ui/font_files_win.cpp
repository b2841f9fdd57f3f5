// Tahoma is a Windows system font: its files lie in the system's font folder. Its bold file is
// taken too, as the system's own drawing takes it: an emboldened regular face is wider there.
#include "ui/font_files.h"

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

QStringList FacesIn(const QString& folder)
{
    return {folder + QStringLiteral("/tahoma.ttf"), folder + QStringLiteral("/tahomabd.ttf")};
}
} // namespace

QList<QStringList> TahomaFaces()
{
    QList<QStringList> faces;
    if (const QString system = SystemFontFolder(); !system.isEmpty()) {
        faces.append(FacesIn(system));
    }
    faces.append(FacesIn(QCoreApplication::applicationDirPath()));
    return faces;
}
} // namespace tessaline
