#pragma once
// Tahoma, the face of every caption, box and list.
#include <QFont>

namespace tessaline {
/// Tahoma at `pointSize`, bold unless told otherwise; registers the system's copy once.
QFont TahomaFont(qreal pointSize, bool bold = true);
} // namespace tessaline
