// The diagram's drawing steps, shared by the screen picture, the report
// picture and the printer page: the sizes and colours of every element, the
// plot's place on the target, where the lines, labels and staircase stand
// (which the screen's partial repaint measures too) and the painter that
// draws them. Used only inside the diagram folder.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/Calculation.h"
#include "core/PlotFrame.h"
#include "gui/diagram/DiagramCaches.h"
#include "gui/diagram/DiagramRenderer.h"

namespace zelkor::diagram {

// Colours of the drawn elements on one target.
struct ElementColours {
    QColor foreground;  // frame and every text
    QColor grid;
    QColor diagonal;
    QColor curve;
    QColor enriching;
    QColor exhausting;
    QColor qLine;
    QColor staircase;
    QColor bottomsPoint;
    QColor feedPoint;
    QColor distillatePoint;
    QColor qPoint;
};

ElementColours PictureColours(const QColor& foreground);
ElementColours PrinterColours(bool blackAndWhite);

// Sizes of the screen and report pictures, in pixels.
constexpr double kPictureFontPixels = 12;     // Arial 9 pt at 96 dots per inch
constexpr double kPictureThinPen = 1;         // grid and frame
constexpr double kPictureThickPen = 2;        // from the diagonal on
constexpr double kPictureCircleRadius = 5;    // report picture points
constexpr double kPictureLegendGap = 7;       // between swatch and legend text
constexpr double kPictureLegendTextRise = 9;  // legend text above its line
constexpr double kPictureStageNumberGap = 2;  // stage number off its corner
// How far the pixels of a thick line (two pixels, square ends) and of a text
// can reach past its geometry, with a pixel to spare.
constexpr double kThickLineReach = 3;
constexpr double kTextReach = 3;

// Sizes of the printed diagram, in millimetres (fonts in points).
constexpr double kPrinterGridPen = 0.09;
constexpr double kPrinterPen = 0.4;
constexpr double kPrinterDashLength = 0.7;
constexpr double kPrinterDashPitch = 1.4;
constexpr double kPrinterCircleRadius = 1;
constexpr double kPrinterSwatchLength = 15;
constexpr double kPrinterStageNumberGap = 0.5;
constexpr double kPrinterFontPoints = 9;
constexpr double kPrinterTitleFontPoints = 10;
constexpr int kPrinterTitleCharacters = 110;
constexpr double kMillimetresPerPoint = 25.4 / 72;

// Rows of pixels the screen copies its kept lower steps in at a time.
constexpr int kRowsPerCopy = 16;

// Grid lines stand at k W / 10.01, so the last one falls just short of the
// right edge of the frame; the ticks keep that spacing too.
constexpr double kGridDivisions = 10.01;
constexpr int kGridPasses = 11;

// The pixels a picture text of `advance` by `height` written from `topLeft`
// can cover: glyphs may reach a little past their advance and line height.
QRectF TextReach(const QPointF& topLeft, double advance, double height);

// The plot's place on the target, in target units.
struct PlotArea {
    explicit PlotArea(const PlotFrame& frame)
        : frame(frame),
          left(frame.Left()),
          bottom(frame.Bottom()),
          width(frame.PlotWidth()),
          height(frame.PlotHeight()) {}

    // Target position of the diagram point (x, y).
    QPointF Point(double x, double y) const {
        return QPointF(frame.ToTargetX(x), frame.ToTargetY(y));
    }

    PlotFrame frame;
    double left;    // x of the plot's left edge
    double bottom;  // y of the plot's bottom edge
    double width;   // W
    double height;  // H
};

// Step 6: one of the three lines with its legend, a swatch and a text.
struct LegendedLine {
    QLineF line;
    QLineF swatch;
    QColor colour;
    QString legend;
    QPointF legendTopLeft;
};
std::array<LegendedLine, 3> LegendedLines(const PlotArea& plot, const CalculationOutcome& outcome,
                                          const ElementColours& colours, bool printer,
                                          bool spanish);

// Step 7: the top-left corner of the q-point's label, placed by q so that it
// keeps off the lines.
QPointF QPointLabelCorner(const PlotArea& plot, const CalculationOutcome& outcome, bool printer);

// Step 8: the staircase's corners from (xD, xD); corner i carries stage
// number (i + 1) / 2 when i is odd (it lies on the curve).
QPolygonF StaircaseCorners(const PlotArea& plot, const CalculationOutcome& outcome);
inline bool CarriesStageNumber(qsizetype corner) { return corner % 2 == 1; }
// Top-left corner of a stage number of `width` by `height`, up and to the
// left of its staircase corner `at`.
inline QPointF StageNumberCorner(const QPointF& at, double width, double height, double gap) {
    return QPointF(at.x() - width - gap, at.y() - height - gap);
}

// Step 9 on the pictures: the axis titles' top-left corners, y at the top
// left, x (of `width` by `height`) at the bottom right.
inline QPointF PictureYTitleCorner() { return QPointF(39, 31); }
QPointF PictureXTitleCorner(const DiagramTarget& target, const PlotArea& plot, double width,
                            double height);

// One drawing run on one target.
class DiagramPainter {
  public:
    // `lowerSteps` is null where the screen's lower steps are not kept.
    // `repainted` is the screen paint's clip in device pixels, empty when the
    // whole device is painted (see DrawDiagram).
    DiagramPainter(QPainter& painter, const DiagramTarget& target,
                   const CalculationOutcome& outcome, const DiagramTexts& texts,
                   PictureTextCache& textCache, LowerStepsCache* lowerSteps,
                   const DiagramTextObserver* observer, const QRegion& repainted);

    // Draws the steps the outcome allows; with `lowerOnly`, no further than
    // the curve (step 5).
    void Run(bool lowerOnly = false);

  private:
    // DiagramRenderer.cpp: the run, the kept lower steps, pens and fonts.
    bool DrawLowerStepsFromCache();
    void CopyRegion(const QImage& image, const QRegion& region);
    bool CopyRowsStraight(const QImage& image, const QRegion& region);
    void Prepare(bool fill = true);
    void SetPenColour(const QColor& colour);
    void SetPictureThickPen();
    void SetPrinterPenWidth(double millimetres);
    void SetPrinterFont(double points);
    void Line(const QPointF& from, const QPointF& to, const QColor& colour);
    void Circle(const QPointF& centre, double radius, const QColor& colour);

    // DiagramFrameAndGrid.cpp: steps 2 and 3.
    void DrawGridAndTicks();
    void DrawFrameAndDiagonal();
    template <typename Lines>
    void ThinLines(const Lines& lines, const QColor& colour);

    // DiagramCurveAndLines.cpp: steps 5, 6 and 8.
    void DrawCurve();
    void DrawLinesAndLegends();
    void DrawStaircase();

    // DiagramLabelsAndMarkers.cpp: steps 4, 7 and 9, and the writing of texts.
    void DrawFeedPoints();
    void DrawQPoint();
    void DrawAxisTitles();
    double TextWidth(const QString& text);
    double TextHeight() const { return metrics_->height() / TextScale(); }
    double TextScale() const { return printer_ ? deviceScale_ : 1.0; }
    void WriteText(const QString& text, const QPointF& topLeft);
    void DeferText(const QString& text, const QPointF& topLeft);
    void FlushTexts();

    struct PendingText {
        QString text;
        QPointF topLeft;  // target units
    };

    QPainter& painter_;
    const DiagramTarget& target_;
    const CalculationOutcome& outcome_;
    const DiagramTexts& texts_;
    PictureTextCache& textCache_;
    LowerStepsCache* lowerSteps_;
    const DiagramTextObserver* observer_;
    // The paint's clip on this drawing's device; never that of another
    // device (the kept lower steps are drawn whole).
    const QRegion repainted_;
    const bool printer_;
    const bool spanish_;

    ElementColours colours_;
    PlotArea plot_{PlotFrame(0, 0, 1, 1)};

    QPen pen_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    double deviceScale_ = 1;             // printer: device pixels per millimetre of the painter
    double penPixelsPerMillimetre_ = 1;  // printer: resolution the pen widths convert with
    int penPixels_ = 1;                  // printer: pen width in force, device pixels
    std::vector<PendingText> pendingTexts_;
};

}  // namespace zelkor::diagram
