#pragma once
// Measuring what a screenshot shows: the rows that hold ink, and the contrast of colours.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace testsupport {
/// How far a pixel is from `background`: the channels' differences added up.
inline int Distance(QColor pixel, QColor background)
{
    return std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
           std::abs(pixel.blue() - background.blue());
}

/// The rows of `image` inside `area` that hold ink: a pixel at least a quarter as far from
/// `background` as the farthest one there, so that the soft top of a ring counts and the
/// faintest smoothing does not. First and last, or nothing when there is none.
inline std::optional<std::pair<int, int>> InkRows(const QImage& image, const QRect& area,
                                                  QColor background)
{
    const QRect inside = area.intersected(image.rect());
    int farthest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            farthest = std::max(farthest, Distance(image.pixel(x, y), background));
    }
    std::optional<std::pair<int, int>> rows;
    if (farthest < 96)
        return rows;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (4 * Distance(image.pixel(x, y), background) >= farthest) {
                if (!rows)
                    rows = std::pair{y, y};
                rows->second = y;
                break;
            }
        }
    }
    return rows;
}

/// The columns inside `area` of `image` that hold ink, counted from the area's left edge, as
/// InkRows finds rows.
inline std::optional<std::pair<int, int>> InkColumns(const QImage& image, const QRect& area,
                                                     QColor background)
{
    QImage turned =
        image.copy(area.intersected(image.rect())).transformed(QTransform(0, 1, 1, 0, 0, 0));
    return InkRows(turned, turned.rect(), background);
}

/// Relative luminance of a colour (sRGB).
inline double Luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

/// Contrast ratio of two colours, 1 to 21.
inline double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace testsupport
