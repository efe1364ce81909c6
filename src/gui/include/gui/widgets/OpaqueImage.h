// An opaque picture to draw on: the pictures of buttons, knobs and the print
// dialog are drawn once at the screen's pixel density and then only copied.
#pragma once

#include <QColor>
#include <QImage>
#include <cmath>

namespace zelkor {

// An RGB32 image of `width` x `height` logical pixels at `devicePixelRatio`
// (1 when it is not positive), filled with `background`.
inline QImage OpaqueImage(int width, int height, qreal devicePixelRatio, const QColor& background) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(static_cast<int>(std::lround(width * ratio)),
                 static_cast<int>(std::lround(height * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

}  // namespace zelkor
