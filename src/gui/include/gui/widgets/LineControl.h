// A horizontal line of a window's design (the slider tracks, the bottom line
// of the input cards): one pixel high, from X1 to X2 at row Y1 = Y2, in
// pixels of its parent. It never takes the mouse.
#pragma once

#include <QColor>
#include <QWidget>

namespace zelkor {

class LineControl : public QWidget {
  public:
    LineControl(QWidget* parent, QColor colour);

    // Ends of the line, pixels of the parent (single precision like the
    // sliders that read them); the line covers the columns X1 to X2 - 1.
    void SetPosition(float x1, float x2, float y);
    float X1() const { return x1_; }
    float X2() const { return x2_; }
    float Y1() const { return y_; }
    float Y2() const { return y_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    float x1_ = 0;  // left end, pixels
    float x2_ = 0;  // right end, pixels
    float y_ = 0;   // row, pixels
};

}  // namespace zelkor
