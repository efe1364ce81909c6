// The program's logo on the splash and About window: a small McCabe-Thiele
// diagram (equilibrium curve, diagonal, stages) beside the name "Zelkor".
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace zelkor {

// Logical size of the logo, in pixels.
inline constexpr int kLogoWidth = 105;
inline constexpr int kLogoHeight = 49;

// Draws the logo scaled into `target` (any units the painter uses).
void DrawLogo(QPainter& painter, const QRectF& target);

// The logo on white, kLogoWidth x kLogoHeight logical pixels; a
// devicePixelRatio above 1 draws that many device pixels per logical pixel.
QImage LogoImage(qreal devicePixelRatio = 1.0);

}  // namespace zelkor
