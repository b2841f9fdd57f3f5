// Debian ships a Tahoma-compatible face with Wine, outside fontconfig's search path.
#include "ui/look/font_files.h"

#include <QString>

namespace tessaline {
QStringList TahomaFiles()
{
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")};
}
} // namespace tessaline
