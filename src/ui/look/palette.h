#pragma once
// The windows' fixed palette.
#include <QPalette>

namespace tessaline {
/// The windows' back colour, red, green and blue 192.
inline constexpr QRgb kWindowBackColour = 0xFFC0C0C0;

/// A complete palette, every role in every group, that belongs to the windows' fixed back and
/// list colours: dark text on the grey back colour and on white or green lists, whatever the
/// system's palette is. Its other colours are the light ones the windows were laid out under.
QPalette FixedPalette();
} // namespace tessaline
