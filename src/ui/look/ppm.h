#pragma once
// The program's own reader of its pictures.
#include <QByteArrayView>
#include <QImage>

namespace tessaline {
/// The picture a binary PPM (P6, 8 bits a sample) holds, read by the program itself: Qt's image
/// readers, asked for any format, first list every image plugin installed. A null image for
/// bytes of any other kind or cut short.
QImage ImageFromPpm(QByteArrayView bytes);
} // namespace tessaline
