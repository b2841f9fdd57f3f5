// Reading a binary PPM.
#include "ui/look/ppm.h"

#include <QChar>

namespace tessaline {
// Walks the bytes with one shared offset, `at`: two lambdas step it through the header, returning
// false on a mismatch, and the rows are read from where it stopped. Every rejection returns a null
// image.
QImage ImageFromPpm(QByteArrayView bytes)
{
    // "P6", the width, the height and the largest sample, 255, each after one white space; one
    // more, then the rows, three bytes a pixel.
    qsizetype at = 0;
    const auto space = [&] {
        if (at >= bytes.size() || !QChar::isSpace(static_cast<uchar>(bytes[at]))) {
            return false;
        }
        ++at;
        return true;
    };
    const auto number = [&](int& value) {
        if (!space()) {
            return false;
        }
        value = 0;
        int digits = 0;
        // Six digits at most keep the value within 999999, so int cannot overflow; a seventh fails
        // the next white space check.
        for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < 6; ++at) {
            value = value * 10 + (bytes[at] - '0');
            ++digits;
        }
        return digits > 0;
    };
    if (!bytes.startsWith("P6")) {
        return {};
    }
    at = 2;
    int width = 0;
    int height = 0;
    int largest = 0;
    // The order matters, as each call moves `at`. The last takes a single byte, because the next
    // may be a sample that looks like white space.
    if (!number(width) || !number(height) || !number(largest) || !space() || largest != 255 ||
        width == 0 || height == 0) {
        return {};
    }
    // Widened before multiplying: 999999 x 3 x 999999 is about 3 x 10^12, beyond a 32-bit int.
    const qsizetype rowBytes = qsizetype{width} * 3;
    if (bytes.size() - at < rowBytes * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(bytes.data() + at + rowBytes * y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3) {
            out[x] = qRgb(in[0], in[1], in[2]);
        }
    }
    return image;
}
} // namespace tessaline
