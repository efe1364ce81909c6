// Converts between mole fractions and pixels of the on-screen diagram: a
// margin of 25 pixels on every side of the picture's outer size.
#pragma once

namespace zelkor {

class PlotFrame {
  public:
    static constexpr double kMargin = 25;  // pixels on every side

    // outerWidth, outerHeight: the picture's outer size in pixels.
    PlotFrame(double outerWidth, double outerHeight)
        : width_(outerWidth - 2 * kMargin),
          height_(outerHeight - 2 * kMargin),
          bottom_(outerHeight - kMargin) {}

    double Left() const { return kMargin; }
    double Bottom() const { return bottom_; }
    double PlotWidth() const { return width_; }    // W, pixels
    double PlotHeight() const { return height_; }  // H, pixels

    // Pixel position of the diagram point (x, y).
    double ToScreenX(double x) const { return kMargin + x * width_; }
    double ToScreenY(double y) const { return bottom_ - y * height_; }
    // Mole fractions that the pixel position (px, py) stands for.
    double FromScreenX(double px) const { return (px - kMargin) / width_; }
    double FromScreenY(double py) const { return (bottom_ - py) / height_; }

  private:
    double width_;
    double height_;
    double bottom_;
};

}  // namespace zelkor
