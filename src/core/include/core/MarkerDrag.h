// Pointer arithmetic of the on-screen diagram: the drags of the four point
// markers, the drag of the equilibrium curve, the curve hover and the x-y
// read-out. Qt-free; the diagram's pointer handlers call it on every event.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Calculation.h"
#include "core/Controls.h"
#include "core/Language.h"
#include "core/PlotFrame.h"
#include "core/SliderMath.h"
#include "core/VleModel.h"

namespace zelkor {

// A marker's rectangle in pixels of the diagram picture.
struct MarkerRectangle {
    double left = 0;     // Left, pixels
    double top = 0;      // Top, pixels
    double width = 12;   // pixels
    double height = 12;  // pixels
};

// What the coordinate read-out (LblCOOR) shows after an event.
struct ReadoutUpdate {
    bool visible = false;                // LblCOOR shown
    std::optional<std::string> caption;  // new caption; std::nullopt keeps the old one
};

// The pointer shape over the diagram or a marker.
enum class PointerShape {
    Keep,          // leave the pointer as it is
    Default,       // the arrow
    SizeVertical,  // the up-down sizing pointer (over the relative-volatility curve)
};

// "x = 0.5   y = 0.25" in the user's decimal symbol.
std::string CoordinateReadout(double x, double y, std::string_view decimalSymbol);

// Whether the mole fractions (x, y) lie inside the plot, both strictly in (0, 1).
bool IsInsidePlot(double x, double y);

// The read-out suffix of marker i: " (xb, yb)", " (xq, yq)", " (xd, yd)", " (zf, zf)".
std::string_view MarkerReadoutSuffix(Marker marker);

// One step of a marker drag.
struct MarkerMove {
    // The read-out: where the marker stood before this step, with its suffix;
    // hidden (caption kept) when that point lies outside the plot.
    ReadoutUpdate readout;
    double left = 0;  // the marker's new Left, pixels
    double top = 0;   // the marker's new Top, pixels
    double x = 0;     // the marker's new point, mole fraction
    double y = 0;     // (y = x for the markers on the diagonal)
    // The boxes to write, in this order (the q-point writes q, then R).
    std::vector<BoxWrite> writes;
};

// One pointer move while marker `marker` is dragged. `current` is where the
// marker stands now; `proposedLeft`/`proposedTop` are the pointer's screen
// position minus the grab offsets. The neighbours zF, xD and xB are read from
// `boxes`. The caller moves the marker, writes the boxes in order and then
// recalculates.
MarkerMove MoveMarker(Marker marker, const MarkerRectangle& current, double proposedLeft,
                      double proposedTop, const PlotFrame& frame, const CalculationInputs& boxes,
                      std::string_view decimalSymbol);

// q of the q-line with slope m (q/(q - 1) = m): 5 for m exactly 1, 1 for a
// vertical line (kVerticalSlope).
double QFromQLineSlope(double m);
// R of the enriching line with slope s (R/(R + 1) = s): 500 for s exactly 1,
// -1 for a vertical line (kVerticalSlope).
double RefluxFromEnrichingSlope(double s);

// The equilibrium curve as the pointer handlers see it.
struct CurveContext {
    bool tableMode = false;                 // ModoTabla
    const LookupTables* lookup = nullptr;   // yAtX, read in table mode
    std::string_view alphaText;             // Text1, the relative volatility
    Language language = Language::English;  // only Spanish and English write curve texts
    std::string_view decimalSymbol = ".";   // SimboloDecimal
};

// What a pointer move over the diagram changes.
struct DiagramMove {
    ReadoutUpdate readout;        // LblCOOR
    bool overTableCurve = false;  // the flag's new value (cleared unless over the table curve)
    PointerShape pointer = PointerShape::Keep;
    std::optional<std::string> tooltip;  // the diagram's new tooltip; std::nullopt keeps it
    // Curve drag: the new alpha for InputBox::Alpha. The caller writes it, then
    // recalculates, then sets the pointer and the tooltip.
    std::optional<BoxWrite> alphaWrite;
};

// A pointer move over the diagram at (X, Y), pixels of the picture. `draggingControl` is
// the shared knob/marker drag flag, `draggingCurve` the curve drag flag.
DiagramMove MoveOverDiagram(double X, double Y, const PlotFrame& frame, bool draggingControl,
                            bool draggingCurve, const CurveContext& curve);

// What a press on the diagram changes.
struct DiagramPress {
    bool startCurveDrag = false;  // set draggingCurve (relative-volatility mode only)
    PointerShape pointer = PointerShape::Keep;
    std::optional<std::string> tooltip;  // the diagram's new tooltip; std::nullopt keeps it
};

// A press on the diagram at (X, Y). The test uses the relative-volatility curve
// of the alpha box in both modes; only that mode starts a curve drag.
DiagramPress PressOnDiagram(double X, double Y, const PlotFrame& frame, const CurveContext& curve);

}  // namespace zelkor
