// A rectangle shape of a window's design (the cards of the input panel, the
// frame of the input area): a border of given colour and width, filled or
// transparent inside. It never takes the mouse.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace zelkor {

class ShapeControl : public QWidget {
  public:
    // borderColour and borderWidth (pixels); fill: none keeps it transparent.
    ShapeControl(QWidget* parent, QColor borderColour, int borderWidth,
                 std::optional<QColor> fill = std::nullopt);

    std::optional<QColor> Fill() const { return fill_; }
    void SetFill(std::optional<QColor> fill);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor borderColour_;
    int borderWidth_;  // pixels, drawn inside the rectangle
    std::optional<QColor> fill_;
};

}  // namespace zelkor
