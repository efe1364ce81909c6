// Pixel checks shared by the printing tests.
#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>

namespace zelkor::testing {

// Pixels of clearly coloured ink (not black, grey or white).
inline int ColouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int high = std::max({pixel.red(), pixel.green(), pixel.blue()});
            const int low = std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (high - low > 80) ++count;
        }
    }
    return count;
}

}  // namespace zelkor::testing
