#include "gui/mainwindow/MainWindowLayout.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "gui/mainwindow/InputPanel.h"

namespace zelkor {

FrameLayout ComputeFrameLayout(QSize client) {
    FrameLayout layout;
    // The frame holds the panel with 2 pixels left, 4 above and a 1-pixel
    // border on the right, where the diagram's border column lies.
    const int frameWidth = InputPanel::kWidth + 8;
    layout.panelFrame = QRect(5, 5, frameWidth, client.height() - 10);
    layout.panel = QRect(layout.panelFrame.x() + 2, layout.panelFrame.y() + 4, InputPanel::kWidth,
                         InputPanel::kHeight);
    layout.diagram =
        QRect(layout.panelFrame.x() + layout.panelFrame.width() - 1, layout.panelFrame.y(),
              client.width() - frameWidth - 15, layout.panelFrame.height());
    layout.errorLabel = QRect(3, 3, layout.diagram.width() - 4, 17);

    // The buttons sit on the midpoint between the panel's bottom and the
    // frame's bottom, 20 pixels higher.
    const double middle = (layout.panel.y() + layout.panel.height() + layout.panelFrame.y() +
                           layout.panelFrame.height()) /
                          2.0;
    const int top = static_cast<int>(RoundHalfToEven(middle - 20));
    layout.buttonLeft = {18, 181, 344};
    layout.buttonTop = {top, top, top};
    return layout;
}

QSize EnforceMinimumOuterSize(QSize outer) {
    return QSize(std::max(outer.width(), kMinimumOuterWidth),
                 std::max(outer.height(), kMinimumOuterHeight));
}

}  // namespace zelkor
