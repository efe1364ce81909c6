// Converts between mole fractions and the units of a drawing target: the
// plot square's left edge, bottom edge, width and height. One frame serves
// the on-screen diagram and the report picture (pixels, a margin of 25 on
// every side of the picture's outer size) and the printed page (millimetres
// from the printable area's top-left corner).
#pragma once

namespace zelkor {

class PlotFrame {
  public:
    static constexpr double kPictureMargin = 25;  // pixels on every side of a picture

    // The plot of a picture (screen or report) of the given outer size, pixels.
    static constexpr PlotFrame ForPicture(double outerWidth, double outerHeight) {
        return PlotFrame(kPictureMargin, outerHeight - kPictureMargin,
                         outerWidth - 2 * kPictureMargin, outerHeight - 2 * kPictureMargin);
    }
    // The plot of the printed diagram: 180 mm square, 10 mm from the left
    // and bottom edge 190 mm below the top of the printable area.
    static constexpr PlotFrame ForPrinterPage() { return PlotFrame(10, 190, 180, 180); }

    // left, bottom: where the point (0, 0) lies; width, height: the plot's
    // size; all in target units (y grows downwards).
    constexpr PlotFrame(double left, double bottom, double width, double height)
        : left_(left), bottom_(bottom), width_(width), height_(height) {}

    constexpr double Left() const { return left_; }
    constexpr double Bottom() const { return bottom_; }
    constexpr double PlotWidth() const { return width_; }    // W, target units
    constexpr double PlotHeight() const { return height_; }  // H, target units

    // Target position of the diagram point (x, y).
    constexpr double ToTargetX(double x) const { return left_ + x * width_; }
    constexpr double ToTargetY(double y) const { return bottom_ - y * height_; }
    // Mole fractions that the target position (px, py) stands for.
    constexpr double FromTargetX(double px) const { return (px - left_) / width_; }
    constexpr double FromTargetY(double py) const { return (bottom_ - py) / height_; }

  private:
    double left_;
    double bottom_;
    double width_;
    double height_;
};

}  // namespace zelkor
