#include "core/MarkerDrag.h"

#include <cmath>

#include "core/NumberText.h"

namespace zelkor {

namespace {

// The pointer counts as on the curve within this many pixels above or below it.
constexpr double kCurveBand = 5;

// Slopes steeper than this in either direction make a vertical q-line, so
// the saturated-liquid feed is easy to hit.
constexpr double kSteepestQLine = 50;

// q this close to 0 or to 1 catches the saturated states.
constexpr double kQCatch = 0.03;

// The q-point stays this far above the diagonal (mole fraction).
constexpr double kAboveDiagonal = 0.01;

// Marker limits compare in single precision, like the controls they move.
float Single(double v) { return static_cast<float>(v); }

double Read(std::string_view text) { return ReadTypedNumber(text).value; }

bool StrictlyBetweenZeroAndOne(double v) { return v > 0 && v < 1; }

// Texts near the curve; std::nullopt for a language that is neither.
std::optional<std::string> CurveReadoutPrefix(Language language) {
    if (language == Language::Spanish) return "Curva de equilibrio: x = ";
    if (language == Language::English) return "VLE curve: x = ";
    return std::nullopt;
}

std::optional<std::string> CurveTooltip(Language language) {
    if (language == Language::Spanish) return "Curva de equilibrio líquido-vapor";
    if (language == Language::English) return "VLE (Vapor-Liquid equilibrium) curve";
    return std::nullopt;
}

std::optional<std::string> TableCurveTooltip(Language language) {
    if (language == Language::Spanish) return "Doble clic: Editar tabla Equilibrio líquido-vapor";
    if (language == Language::English) return "Double click: Edit VLE table";
    return std::nullopt;
}

// y of the relative-volatility curve at x; std::nullopt at a pole (a negative
// alpha typed into the box) or when the value overflows.
std::optional<double> RelativeVolatilityCurve(double alpha, double x) {
    const double denominator = 1 - x * (1 - alpha);
    if (denominator == 0) return std::nullopt;
    const double y = alpha * x / denominator;
    if (!std::isfinite(y)) return std::nullopt;
    return y;
}

// y of the equilibrium curve at x (0 < x < 1) in the current mode.
std::optional<double> CurveAt(double x, const CurveContext& curve) {
    if (curve.tableMode) {
        if (curve.lookup == nullptr) return std::nullopt;
        const std::optional<int> index = LookupIndex(x);
        if (!index) return std::nullopt;
        return curve.lookup->yAtX[*index];
    }
    return RelativeVolatilityCurve(Read(curve.alphaText), x);
}

// Whether the curve's point at the pointer's column lies within the band.
bool WithinCurveBand(std::optional<double> curveY, double pointerY, const PlotFrame& frame) {
    if (!curveY) return false;
    return std::fabs(frame.ToTargetY(*curveY) - pointerY) <= kCurveBand;
}

BoxWrite MakeWrite(InputBox box, double value, std::string_view decimalSymbol) {
    BoxWrite write;
    write.box = box;
    write.value = value;
    write.text = DisplayNumber(value, 5, decimalSymbol);
    return write;
}

// Centre column of a diagonal marker after its limits, in the order that
// lets a later limit override an earlier one.
float LimitDiagonalCentre(Marker marker, float cx, const PlotFrame& frame, double zF, double xD,
                          double xB) {
    const float left = Single(frame.Left());
    const float right = Single(frame.Left() + frame.PlotWidth());
    auto column = [&](double v) { return frame.ToTargetX(v); };
    switch (marker) {
        case Marker::Bottoms:
            if (cx < left) cx = Single(frame.Left() + 1);
            if (cx > Single(column(zF))) cx = Single(column(zF) - 1);
            break;
        case Marker::Distillate:
            if (cx > right) cx = Single(frame.Left() + frame.PlotWidth() - 1);
            if (cx < Single(column(zF))) cx = Single(column(zF) + 1);
            if (cx < left) cx = Single(frame.Left() + 1);
            break;
        case Marker::Feed:
            if (cx > right) cx = Single(frame.Left() + frame.PlotWidth() - 1);
            if (cx < left) cx = Single(frame.Left() + 1);
            if (cx < Single(column(xB))) cx = Single(column(xB) + 1);
            if (cx > Single(column(xD))) cx = Single(column(xD) - 1);
            break;
        default:
            break;
    }
    return cx;
}

}  // namespace

std::string CoordinateReadout(double x, double y, std::string_view decimalSymbol) {
    return "x = " + DisplayNumber(x, 5, decimalSymbol) +
           "   y = " + DisplayNumber(y, 5, decimalSymbol);
}

bool IsInsidePlot(double x, double y) { return x > 0 && x < 1 && y > 0 && y < 1; }

std::string_view MarkerReadoutSuffix(Marker marker) {
    switch (marker) {
        case Marker::Bottoms:
            return " (xb, yb)";
        case Marker::QPoint:
            return " (xq, yq)";
        case Marker::Distillate:
            return " (xd, yd)";
        case Marker::Feed:
            return " (zf, zf)";
        default:
            return "";
    }
}

double QFromQLineSlope(double m) {
    if (m == 1) return 5;
    return m / (m - 1);
}

double RefluxFromEnrichingSlope(double s) {
    if (s == 1) return 500;
    return s / (1 - s);
}

MarkerMove MoveMarker(Marker marker, const MarkerRectangle& current, double proposedLeft,
                      double proposedTop, const PlotFrame& frame, const CalculationInputs& boxes,
                      std::string_view decimalSymbol) {
    MarkerMove move;
    const double w = current.width;
    const double h = current.height;

    // The read-out shows the marker where it stands before this step.
    {
        const double x = frame.FromTargetX(current.left + w / 2);
        const double y = marker == Marker::QPoint ? frame.FromTargetY(current.top + h / 2) : x;
        if (IsInsidePlot(x, y)) {
            move.readout.visible = true;
            move.readout.caption = CoordinateReadout(x, y, decimalSymbol);
            move.readout.caption->append(MarkerReadoutSuffix(marker));
        }
    }

    // Neighbours that cannot be used still keep every marker inside (0, 1).
    double zF = Read(boxes.feed);
    double xD = Read(boxes.distillate);
    double xB = Read(boxes.bottoms);
    if (!StrictlyBetweenZeroAndOne(zF)) zF = 0.5;
    if (!StrictlyBetweenZeroAndOne(xD)) xD = 0.999;
    if (!StrictlyBetweenZeroAndOne(xB)) xB = 0.001;

    float cx = Single(proposedLeft + w / 2);

    if (marker != Marker::QPoint) {
        cx = LimitDiagonalCentre(marker, cx, frame, zF, xD, xB);
        move.left = cx - w / 2;
        double x = frame.FromTargetX(cx);
        if (marker == Marker::Distillate && x >= 1) x = 0.999;
        move.x = x;
        move.y = x;
        move.top = frame.ToTargetY(x) - h / 2;
        const InputBox box = marker == Marker::Bottoms      ? InputBox::Bottoms
                             : marker == Marker::Distillate ? InputBox::Distillate
                                                            : InputBox::Feed;
        move.writes.push_back(MakeWrite(box, RoundHalfUp(x, 3), decimalSymbol));
        return move;
    }

    // The q-point moves freely, one pixel inside the frame.
    float cy = Single(proposedTop + h / 2);
    const double plotRight = frame.Left() + frame.PlotWidth();
    const double plotTop = frame.Bottom() - frame.PlotHeight();
    if (cx > Single(plotRight)) cx = Single(plotRight - 1);
    if (cx < Single(frame.Left())) cx = Single(frame.Left() + 1);
    if (cy > Single(frame.Bottom())) cy = Single(frame.Bottom() - 1);
    if (cy < Single(plotTop)) cy = Single(plotTop + 1);
    move.left = cx - w / 2;
    const double xq = frame.FromTargetX(cx);
    double yq = frame.FromTargetY(cy);
    // Below the diagonal the operating lines would not meet above the bottoms.
    if (!(yq > xq)) yq = xq + kAboveDiagonal;
    move.x = xq;
    move.y = yq;
    move.top = frame.ToTargetY(yq) - h / 2;

    // q from the q-line through the feed point; steep lines snap to vertical.
    double m = xq == zF ? kVerticalSlope : (yq - zF) / (xq - zF);
    if (std::fabs(m) > kSteepestQLine) m = kVerticalSlope;
    double q = QFromQLineSlope(m);
    if (std::fabs(q) < kQCatch) q = 0;
    if (std::fabs(q - 1) < kQCatch) q = 1;
    move.writes.push_back(MakeWrite(InputBox::Q, RoundHalfUp(q, 3), decimalSymbol));

    // R from the enriching line through the distillate point; straight above
    // it the line is vertical and R = -1, which the calculation refuses.
    const double s = xq == xD ? kVerticalSlope : (yq - xD) / (xq - xD);
    const double R = RefluxFromEnrichingSlope(s);
    move.writes.push_back(MakeWrite(InputBox::Reflux, RoundHalfUp(R, 3), decimalSymbol));
    return move;
}

DiagramMove MoveOverDiagram(double X, double Y, const PlotFrame& frame, bool draggingControl,
                            bool draggingCurve, const CurveContext& curve) {
    DiagramMove move;
    const double x = frame.FromTargetX(X);
    const double y = frame.FromTargetY(Y);
    const bool inside = IsInsidePlot(x, y);
    if (inside) {
        move.readout.visible = true;
        move.readout.caption = CoordinateReadout(x, y, curve.decimalSymbol);
    }
    move.overTableCurve = false;
    if (draggingControl) return move;

    if (!draggingCurve) {
        // Hover: the margins leave the pointer and the tooltip as they are.
        if (!inside) return move;
        const std::optional<double> curveY = CurveAt(x, curve);
        if (!WithinCurveBand(curveY, Y, frame)) {
            move.pointer = PointerShape::Default;
            move.tooltip = std::string();
            return move;
        }
        if (curve.tableMode) {
            move.overTableCurve = true;
            move.tooltip = TableCurveTooltip(curve.language);
        } else {
            move.pointer = PointerShape::SizeVertical;
            move.tooltip = CurveTooltip(curve.language);
        }
        if (const std::optional<std::string> prefix = CurveReadoutPrefix(curve.language)) {
            move.readout.caption = *prefix + DisplayNumber(x, 5, curve.decimalSymbol) +
                                   "   y = " + DisplayNumber(*curveY, 5, curve.decimalSymbol);
        }
        return move;
    }

    // Curve drag, relative-volatility mode only.
    if (curve.tableMode) return move;
    if (!inside) {
        move.pointer = PointerShape::Default;
        move.tooltip = std::string();
        return move;
    }
    // The volatility of the curve through the pointer; on or below the
    // diagonal the flattest curve the calculation accepts.
    const double alpha = y > x ? y * (1 - x) / (x * (1 - y)) : 1.01;
    move.alphaWrite = MakeWrite(InputBox::Alpha, RoundHalfUp(alpha, 3), curve.decimalSymbol);
    move.pointer = PointerShape::SizeVertical;
    move.tooltip = CurveTooltip(curve.language);
    return move;
}

DiagramPress PressOnDiagram(double X, double Y, const PlotFrame& frame, const CurveContext& curve) {
    DiagramPress press;
    const double x = frame.FromTargetX(X);
    const double y = frame.FromTargetY(Y);
    if (!IsInsidePlot(x, y)) return press;
    const std::optional<double> curveY = RelativeVolatilityCurve(Read(curve.alphaText), x);
    if (!WithinCurveBand(curveY, Y, frame)) return press;
    if (!curve.tableMode) {
        press.startCurveDrag = true;
        press.pointer = PointerShape::SizeVertical;
    }
    press.tooltip = CurveTooltip(curve.language);
    return press;
}

}  // namespace zelkor
