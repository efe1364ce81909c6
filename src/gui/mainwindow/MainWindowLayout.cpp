#include "gui/mainwindow/MainWindowLayout.h"

#include <algorithm>
#include <cmath>

#include "gui/mainwindow/InputPanel.h"

namespace zelkor {

int RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return static_cast<int>(lower) + 1;
    if (fraction < 0.5) return static_cast<int>(lower);
    return std::fmod(lower, 2.0) == 0.0 ? static_cast<int>(lower) : static_cast<int>(lower) + 1;
}

FrameLayout ComputeFrameLayout(QSize client) {
    FrameLayout layout;
    // The frame holds the panel with 2 pixels left, 4 above and a 1-pixel
    // border on the right, where the diagram's border column lies.
    const int frameWidth = InputPanel::kWidth + 8;
    layout.Shape2 = QRect(5, 5, frameWidth, client.height() - 10);
    layout.Picture2 = QRect(layout.Shape2.x() + 2, layout.Shape2.y() + 4, InputPanel::kWidth,
                            InputPanel::kHeight);
    layout.Picture1 = QRect(layout.Shape2.x() + layout.Shape2.width() - 1, layout.Shape2.y(),
                            client.width() - frameWidth - 15, layout.Shape2.height());
    layout.LblERROR = QRect(3, 3, layout.Picture1.width() - 4, 17);

    // The buttons sit on the midpoint between the panel's bottom and the
    // frame's bottom, 20 pixels higher.
    const double middle = (layout.Picture2.y() + layout.Picture2.height() + layout.Shape2.y() +
                           layout.Shape2.height()) /
                          2.0;
    const int top = RoundHalfToEven(middle - 20);
    layout.BotonX = {18, 181, 344};
    layout.BotonY = {top, top, top};
    return layout;
}

QSize EnforceMinimumOuterSize(QSize outer) {
    return QSize(std::max(outer.width(), kMinimumOuterWidth),
                 std::max(outer.height(), kMinimumOuterHeight));
}

}  // namespace zelkor
