// The two pictures beside the print dialog's collate box: stacks of small
// numbered sheets that show in which order the copies come out. Drawn with
// QPainter on the white of the copies frame; every pixel is opaque.
#pragma once

#include <QPixmap>

namespace zelkor {

// Logical sizes of the pictures, in pixels.
inline constexpr int kCollatedPictureWidth = 93;
inline constexpr int kCollatedPictureHeight = 43;
inline constexpr int kUncollatedPictureWidth = 111;
inline constexpr int kUncollatedPictureHeight = 34;

// Collated copies: two staggered stacks, each of the sheets 1, 2, 3.
QPixmap CollatedPicture(qreal devicePixelRatio = 1.0);
// Uncollated copies: three staggered pairs, 1 1, 2 2 and 3 3.
QPixmap UncollatedPicture(qreal devicePixelRatio = 1.0);

}  // namespace zelkor
