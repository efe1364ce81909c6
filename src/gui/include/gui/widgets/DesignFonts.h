// The font of the windows' design, Arial at point sizes of a 96-dpi screen,
// given as pixel sizes so that the fixed pixel layout does not depend on the
// screen's density. The metric-compatible Liberation Sans stands in where
// Arial is not installed.
#pragma once

#include <QFont>
#include <QStringList>
#include <cmath>

namespace zelkor {

// Pixel size of a design point size at 96 dots per inch (9.75 pt = 13 px).
inline int PixelsFromPoints(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

inline QFont DesignFont(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(PixelsFromPoints(points));
    font.setBold(bold);
    return font;
}

// Arial (Liberation Sans) at `points` design points.
inline QFont ArialFont(double points, bool bold = false) {
    return DesignFont({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, points, bold);
}

}  // namespace zelkor
