// The windows' fixed palette: every role of every group.
#include "ui/look/palette.h"

#include <QColor>

namespace tessaline {
// Fills one QPalette by looping over the Active, Inactive and Disabled groups and setting the
// roles of the current group one by one. Active and Inactive come out identical, so a window keeps
// its colours when it loses activation; Disabled departs from them only in the roles that test the
// flag.
QPalette FixedPalette()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor face(239, 239, 239);
    const QColor greyedText(190, 190, 190);
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        // fromRgb ignores the alpha byte, so 0xFFC0C0C0 becomes opaque 192, 192, 192.
        palette.setColor(group, QPalette::Window, QColor::fromRgb(kWindowBackColour));
        palette.setColor(group, QPalette::WindowText, disabled ? greyedText : black);
        // Disabled fields take the button grey, 239, which still differs from the window's 192.
        palette.setColor(group, QPalette::Base, disabled ? face : white);
        palette.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        palette.setColor(group, QPalette::Text, disabled ? greyedText : black);
        // Alpha 128 of 255 mixes black about half and half with what lies beneath: over the white
        // Base it shows as roughly 127.
        palette.setColor(group, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText, disabled ? greyedText : black);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(202, 202, 202));
        palette.setColor(group, QPalette::Mid, QColor(184, 184, 184));
        palette.setColor(group, QPalette::Dark, disabled ? greyedText : QColor(159, 159, 159));
        palette.setColor(group, QPalette::Shadow,
                         disabled ? QColor(177, 177, 177) : QColor(118, 118, 118));
        // HighlightedText is white in all three groups, so the disabled grey has to stay dark
        // enough to read it on.
        palette.setColor(group, QPalette::Highlight,
                         disabled ? QColor(145, 145, 145) : QColor(48, 140, 198));
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(255, 0, 255));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::NoRole, black);
    }
    return palette;
}
} // namespace tessaline
