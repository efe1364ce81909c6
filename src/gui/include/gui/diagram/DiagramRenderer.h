// Draws the McCabe-Thiele diagram of a calculation outcome with a QPainter on
// one of three targets: the screen picture, the report picture (700 x 700
// pixels) or the printer page in millimetres. The calculation decides how far
// the drawing goes; the renderer only reads the outcome.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <functional>

#include "core/Calculation.h"
#include "core/Language.h"
#include "gui/diagram/DiagramCaches.h"

class QFont;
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
// This form keeps nothing for the next drawing.
void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, const DiagramTextObserver* observer = nullptr);
// A drawing in a run of drawings on one target, which keep in `caches` what
// the next can reuse (the same pixels as the form above). `repainted` is the
// part of the device this paint repaints (its clip), in device pixels, empty
// when the whole device is painted: the paint may leave out what lies wholly
// outside it, while what the caches keep is always drawn whole, since it
// serves the paints that follow.
void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, DiagramCaches& caches,
                 const QRegion& repainted = QRegion());

// The font of the screen and report pictures' texts: Arial of 12 pixels (9 pt
// at 96 dots per inch), made once.
const QFont& DiagramPictureFont();

// Width in whole printer pixels of a pen of `millimetres`: rounded to the
// nearest whole number, halves to even. Below 1 the printer refuses the width.
int PrinterPenPixels(double millimetres, double pixelsPerMillimetre);

}  // namespace zelkor
