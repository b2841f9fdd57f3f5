// Reading a face's Windows line metrics from its tables.
#include "ui/look/line_metrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tessaline {
namespace {
// Byte offsets of the fields read from the two tables.
constexpr qsizetype kUnitsPerEmOffset = 18; // head
constexpr qsizetype kWinAscentOffset = 74;  // OS/2
constexpr qsizetype kWinDescentOffset = 76; // OS/2

// Big-endian, byte by byte: with a pointer into the table GCC's bounds analysis takes Qt's
// shared empty array for the table and reports an overrun, sizes checked or not.
quint16 ReadU16(const QByteArray& table, qsizetype offset)
{
    const auto byte = [&table](qsizetype at) {
        return static_cast<quint16>(static_cast<uchar>(table.at(at)));
    };
    return static_cast<quint16>(byte(offset) << 8 | byte(offset + 1));
}

int Scaled(quint16 units, quint16 unitsPerEm, qreal pixelSize)
{
    return static_cast<int>(std::lround(units * pixelSize / unitsPerEm));
}
} // namespace

std::optional<LineMetrics> WindowsLineMetrics(const QByteArray& os2Table,
                                              const QByteArray& headTable, qreal pixelSize)
{
    if (os2Table.size() < kWinDescentOffset + 2 || headTable.size() < kUnitsPerEmOffset + 2) {
        return std::nullopt;
    }
    const quint16 unitsPerEm = ReadU16(headTable, kUnitsPerEmOffset);
    const quint16 winAscent = ReadU16(os2Table, kWinAscentOffset);
    const quint16 winDescent = ReadU16(os2Table, kWinDescentOffset);
    if (unitsPerEm == 0 || winAscent == 0 || pixelSize <= 0) {
        return std::nullopt;
    }
    return LineMetrics{Scaled(winAscent, unitsPerEm, pixelSize),
                       Scaled(winDescent, unitsPerEm, pixelSize)};
}

static LineMetrics ReadRowMetrics(const QFont& font)
{
    // Never less than Qt's own line: a face whose Windows metrics are short keeps its marks too.
    const QFontMetrics fm(font);
    LineMetrics metrics{fm.ascent(), fm.descent()};
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        if (const std::optional<LineMetrics> windows =
                WindowsLineMetrics(raw.fontTable("OS/2"), raw.fontTable("head"), raw.pixelSize())) {
            metrics.ascent = std::max(metrics.ascent, windows->ascent);
            metrics.descent = std::max(metrics.descent, windows->descent);
        }
    }
    return metrics;
}

LineMetrics RowMetrics(const QFont& font)
{
    // Every row of every list asks; the tables are read once per font.
    static QHash<QString, LineMetrics> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend()) {
        return *found;
    }
    const LineMetrics metrics = ReadRowMetrics(font);
    known.insert(key, metrics);
    return metrics;
}
} // namespace tessaline
