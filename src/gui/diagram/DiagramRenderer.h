// Draws the McCabe-Thiele diagram of a calculation outcome with a QPainter on
// one of three targets: the screen picture, the report picture (700 x 700
// pixels) or the printer page in millimetres. The calculation decides how far
// the drawing goes; the renderer only reads the outcome.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Calculation.h"
#include "core/Language.h"

class QFont;
class QPaintDevice;
class QPainter;

namespace zelkor {

// Where the diagram is drawn.
enum class DrawingTarget {
    Screen,         // the on-screen diagram (Picture1): markers are separate widgets
    ReportPicture,  // the report's 700 x 700 picture (Picture4): points drawn as filled circles
    Printer,        // the printed page, painter in millimetres
};

// What the drawing is told about its target; it reads nothing else.
struct DiagramTarget {
    DrawingTarget kind = DrawingTarget::Screen;
    // Outer size of the picture in pixels, border included (screen and report).
    double outerWidth = 0;
    double outerHeight = 0;
    // Screen and report picture: the frame and text colour and the picture's
    // background (the windows take them from the desktop palette).
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    // Printer only: draw every line, circle and swatch in black.
    bool blackAndWhite = false;
    // Printer only: device pixels per millimetre, for converting pen widths.
    double printerPixelsPerMillimetre = 0;
    // Screen only: the part of the device a paint repaints (its clip), in
    // device pixels; empty when the whole device is painted.
    QRegion repainted;
};

// Texts the drawing needs besides the outcome.
struct DiagramTexts {
    Language language = Language::English;        // of the legends: Spanish, else English
    QString decimalSymbol = QStringLiteral(".");  // tick labels
    QString xAxisTitle;  // axis titles, from the more volatile component's name
    QString yAxisTitle;
};

// Told of every text the drawing writes: the text and its top-left corner in
// the target's units (pixels, or millimetres on the printer). Tests use it to
// check texts that pixels cannot tell apart.
using DiagramTextObserver = std::function<void(const QString& text, const QPointF& topLeft)>;

// Draws the steps that `outcome.progress` allows: grid, ticks, frame and
// diagonal always; the bottoms, feed and distillate points once read; the curve
// once validated; lines, legends, q-point, staircase and titles on success.
// On the printer target the painter's coordinates must be millimetres from
// the top-left corner of the printable area; pen widths become whole device
// pixels there, and the painter keeps the pen and font the drawing left.
// Screen and report picture: the painter's origin is the top-left corner of
// the picture's drawing area, and its state is restored afterwards.
void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, const DiagramTextObserver* observer = nullptr);

// The font of the screen and report pictures' texts: Arial of 12 pixels (9 pt
// at 96 dots per inch), made once.
const QFont& DiagramPictureFont();

// What a screen drawing draws below its lines: the fill, grid, ticks, frame
// and diagonal, the feed points once read and the curve once validated.
// Two drawings with equal keys have the same pixels there.
struct ScreenLowerSteps {
    QSize size;  // of the painted device
    double outerWidth = 0;
    double outerHeight = 0;
    QRgb foreground = 0;
    QRgb background = 0;
    QString decimalSymbol;
    int lastStep = 0;  // 3 (to the diagonal), 4 (feed points) or 5 (curve)
    double xB = 0;
    double zF = 0;
    double xD = 0;
    std::array<DiagramPoint, kCurvePoints> curve{};

    bool operator==(const ScreenLowerSteps& other) const;
};

// Where a screen drawing can change pixels once its lower steps stand: its
// lines, legends, q-point label, staircase, stage numbers and axis titles,
// each with the pixels it may cover. Taken from the drawing's own geometry
// without painting anything, so that a drawing that replaces another with
// the same lower steps repaints only where a line or text of one is not in
// the other, in 8-pixel tiles.
class ScreenDrawingExtent {
  public:
    // The screen drawing of `outcome` on `device` (its size and its text
    // metrics), as DrawDiagram would paint it there.
    ScreenDrawingExtent(const DiagramTarget& target, const CalculationOutcome& outcome,
                        const DiagramTexts& texts, const QPaintDevice& device);

    // The surface pixels that can differ between the drawing `before` and
    // this one; nothing when they can differ anywhere (the lower steps or the
    // size changed).
    std::optional<QRegion> ChangedSince(const ScreenDrawingExtent& before) const;

    static constexpr int kTile = 8;  // pixels, square

    // A line or a text the drawing paints and the pixels it may cover; added
    // by the drawing that measures itself.
    struct Piece {
        QString text;  // empty for a line
        QPointF from;  // a line's ends, or a text's top-left corner
        QPointF to;
        QRgb colour = 0;
        QRectF reach;  // a text's pixels; a line reaches `lineReach` beyond its ends
        double lineReach = 0;

        bool operator==(const Piece& other) const {
            return text == other.text && from == other.from && to == other.to &&
                   colour == other.colour && reach == other.reach && lineReach == other.lineReach;
        }
    };
    // Adds a piece of step `group` (0 to 3: step 6 to step 9).
    void Add(int group, Piece piece) { pieces_.at(group).push_back(std::move(piece)); }

  private:
    ScreenLowerSteps lower_;
    std::array<std::vector<Piece>, 4> pieces_;  // step by step, in drawing order
};

// Width in whole printer pixels of a pen of `millimetres`: rounded to the
// nearest whole number, halves to even. Below 1 the printer refuses the width.
int PrinterPenPixels(double millimetres, double pixelsPerMillimetre);

}  // namespace zelkor
