// Debian ships a Tahoma-compatible face with Wine, outside fontconfig's search path. Only its
// regular file is taken: Wine's bold face has regular-weight strokes on wider spacing and reads
// as not bold on screen, while the regular face emboldened by the font engine does.
#include "ui/font_files.h"

#include <QString>

namespace tessaline {
QList<QStringList> TahomaFaces()
{
    return {{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")}};
}
} // namespace tessaline
