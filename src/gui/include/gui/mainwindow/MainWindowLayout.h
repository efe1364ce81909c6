// The geometry of the main window's frame for a client size: the frame of
// the input area, the input panel, the diagram, the error label and the row
// of picture buttons below the panel; and the window's smallest outer size.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

namespace zelkor {

// The window's outer size (frame, caption and menu bar included) never goes
// below this, each dimension on its own; pixels.
inline constexpr int kMinimumOuterWidth = 800;
inline constexpr int kMinimumOuterHeight = 600;
// The client size the window is designed for; pixels.
inline constexpr int kDesignClientWidth = 1276;
inline constexpr int kDesignClientHeight = 613;

// Places of the frame's controls; all in pixels of the client area, except
// the error label, which is in pixels of the diagram's surface.
struct FrameLayout {
    QRect panelFrame;                 // frame of the input area (Shape2)
    QRect panel;                      // input panel, fixed size (Picture2)
    QRect diagram;                    // diagram, outer rectangle with its border (Picture1)
    QRect errorLabel;                 // error label inside the diagram (LblERROR)
    std::array<int, 3> buttonLeft{};  // Left of the calculate, clear and report buttons
    std::array<int, 3> buttonTop{};   // Top of the same buttons
};

FrameLayout ComputeFrameLayout(QSize client);

// `outer` grown to the smallest outer size where it falls short.
QSize EnforceMinimumOuterSize(QSize outer);

}  // namespace zelkor
