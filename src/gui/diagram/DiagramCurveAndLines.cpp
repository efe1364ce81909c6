// Steps 5, 6 and 8 of the diagram: the equilibrium curve, the three lines
// with their legends and the staircase with its stage numbers.
#include <algorithm>

#include "gui/diagram/DiagramPainter.h"

namespace zelkor::diagram {

std::array<LegendedLine, 3> LegendedLines(const PlotArea& plot, const CalculationOutcome& outcome,
                                          const ElementColours& colours, bool printer,
                                          bool spanish) {
    const CalculationOutcome& o = outcome;
    const double legendX = plot.left + 0.405 * plot.width;
    const struct {
        QPointF from;
        QPointF to;
        QColor colour;
        double legendHeight;  // fraction of H above the plot's bottom
        const char* spanish;
        const char* english;
    } lines[] = {
        {plot.Point(o.xD, o.xD), plot.Point(o.xq, o.yq), colours.enriching, 0.18,
         "Recta operativa de enriquecimiento", "Enriching operating line"},
        {plot.Point(o.xB, o.xB), plot.Point(o.xq, o.yq), colours.exhausting, 0.15,
         "Recta operativa de agotamiento", "Exhausting operating line"},
        {plot.Point(o.zF, o.zF), plot.Point(o.xm, o.ym), colours.qLine, 0.12,
         "Recta q. Estado t\u00e9rmico de la alimentaci\u00f3n", "q-Line. Thermal state of feed"},
    };
    std::array<LegendedLine, 3> legended;
    for (std::size_t i = 0; i < legended.size(); ++i) {
        const auto& line = lines[i];
        LegendedLine& drawn = legended[i];
        drawn.line = QLineF(line.from, line.to);
        drawn.colour = line.colour;
        drawn.legend = QString::fromUtf8(spanish ? line.spanish : line.english);
        const double legendY = plot.bottom - line.legendHeight * plot.height;
        if (printer) {
            const double swatchEnd = legendX - 2;
            drawn.swatch = QLineF(swatchEnd, legendY, swatchEnd - kPrinterSwatchLength, legendY);
            drawn.legendTopLeft = QPointF(legendX, legendY - 2);
        } else {
            const double swatchEnd = legendX - kPictureLegendGap;
            drawn.swatch = QLineF(swatchEnd, legendY, swatchEnd - 3 * plot.left, legendY);
            drawn.legendTopLeft = QPointF(legendX, legendY - kPictureLegendTextRise);
        }
    }
    return legended;
}

QPolygonF StaircaseCorners(const PlotArea& plot, const CalculationOutcome& outcome) {
    const int last = std::min(outcome.lastPointIndex, kStaircaseEntries - 1);
    QPolygonF corners;
    corners.reserve(std::max(last, 1));
    for (int i = 1; i <= last; ++i) {
        if (outcome.stepX[i] == 0) break;
        corners.append(plot.Point(outcome.stepX[i], outcome.stepY[i]));
    }
    return corners;
}

// Step 5: the equilibrium curve as the calculation sampled it.
void DiagramPainter::DrawCurve() {
    QPolygonF curve;
    curve.reserve(kCurvePoints);
    for (const DiagramPoint& p : outcome_.curve) curve.append(plot_.Point(p.x, p.y));
    SetPenColour(colours_.curve);
    painter_.drawPolyline(curve);
}

// Step 6: the three lines, each with a legend of a swatch and a text.
void DiagramPainter::DrawLinesAndLegends() {
    for (const LegendedLine& line : LegendedLines(plot_, outcome_, colours_, printer_, spanish_)) {
        Line(line.line.p1(), line.line.p2(), line.colour);
        Line(line.swatch.p1(), line.swatch.p2(), line.colour);
        WriteText(line.legend, line.legendTopLeft);
    }
}

// Step 8: the staircase from (xD, xD); every point on the curve carries its
// stage number up and to the left of it.
void DiagramPainter::DrawStaircase() {
    const QPolygonF steps = StaircaseCorners(plot_, outcome_);
    const double gap = printer_ ? kPrinterStageNumberGap : kPictureStageNumberGap;
    const double textHeight = TextHeight();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!CarriesStageNumber(i)) continue;
        const QString& number = textCache_.StageNumber(static_cast<int>((i + 1) / 2));
        DeferText(number, StageNumberCorner(steps[i], TextWidth(number), textHeight, gap));
    }
    if (steps.size() > 1) {
        SetPenColour(colours_.staircase);
        painter_.drawPolyline(steps);
    }
    FlushTexts();
}

}  // namespace zelkor::diagram
