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
// LblERROR, which is in pixels of the diagram's surface.
struct FrameLayout {
    QRect Shape2;                 // frame of the input area
    QRect Picture2;               // input panel (fixed size)
    QRect Picture1;               // diagram, outer rectangle with its border
    QRect LblERROR;               // error label inside the diagram
    std::array<int, 3> BotonX{};  // Left of picture buttons 0 to 2
    std::array<int, 3> BotonY{};  // Top of picture buttons 0 to 2
};

FrameLayout ComputeFrameLayout(QSize client);

// `outer` grown to the smallest outer size where it falls short.
QSize EnforceMinimumOuterSize(QSize outer);

// Nearest integer, a half going to the even neighbour (532.5 gives 532).
int RoundHalfToEven(double value);

}  // namespace zelkor
