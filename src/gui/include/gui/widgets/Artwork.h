// The pictures the main window carries: the slider knob, the face of the
// picture buttons and the drawing of the column between the input cards.
// Drawn with QPainter on the panel colour; every pixel is opaque.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

#include "gui/widgets/DesignColours.h"

namespace zelkor {

// Logical sizes of the pictures, in pixels.
inline constexpr int kKnobWidth = 15;
inline constexpr int kKnobHeight = 14;
inline constexpr int kButtonFaceWidth = 141;
inline constexpr int kButtonFaceHeight = 34;
inline constexpr int kColumnDrawingWidth = 160;
inline constexpr int kColumnDrawingHeight = 384;

// Each picture has the logical size above; a devicePixelRatio above 1 draws
// it at that many device pixels per logical pixel for high-density screens.

// Slider knob (Image2): a blue pointer with its tip at the top centre.
QImage KnobImage(qreal devicePixelRatio = 1.0);
// Face of the picture buttons (Image1): a glossy light-blue rounded bar.
QImage ButtonFaceImage(qreal devicePixelRatio = 1.0);
// Column drawing (ImageT): column, trays, feed, condenser, reboiler, streams.
QImage ColumnDrawingImage(qreal devicePixelRatio = 1.0);

// The same pictures as pixmaps for labels and widgets (needs a running
// QGuiApplication); drawn once and kept in the application's pixmap cache.
QPixmap KnobPixmap(qreal devicePixelRatio = 1.0);
QPixmap ButtonFacePixmap(qreal devicePixelRatio = 1.0);
QPixmap ColumnDrawingPixmap(qreal devicePixelRatio = 1.0);

}  // namespace zelkor
