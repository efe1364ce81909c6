// Tests of the diagram renderer on the report picture, the screen picture and
// the printer page: pixels where positions matter, the text observer for the
// texts, and a recording paint device for what the printer is asked to draw.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "gui/diagram/DiagramRenderer.h"
#include "gui/diagram/ScreenDrawingExtent.h"

namespace zelkor {
namespace {

// ---------------------------------------------------------------------------
// Fixtures

// The start-up construction (alpha 2, q 0.5, zF 0.46, xD 0.85, xB 0.17, R 3),
// built here independently of the calculation.
CalculationOutcome StartupOutcome(CalculationProgress progress = CalculationProgress::Completed,
                                  double reflux = 3) {
    // Fills every field the renderer reads by hand. E is set to 1, and xm and ym are fixed numbers
    // rather than derived ones, so the expected pictures follow only from the formulas below.
    CalculationOutcome o;
    o.progress = progress;
    o.alpha = 2;
    o.q = 0.5;
    o.zF = 0.46;
    o.xD = 0.85;
    o.xB = 0.17;
    o.R = reflux;
    o.E = 1;
    // Equilibrium for constant relative volatility. With alpha 2, x = 0.5 gives y = 1/1.5 = 0.667,
    // the point the progress test looks for on the curve.
    const auto y = [&](double x) { return o.alpha * x / ((o.alpha - 1) * x + 1); };
    // Inverse of y, from solving y((alpha - 1)x + 1) = alpha x for x. It steps horizontally from
    // an operating-line height to the curve: y 0.85 gives x = 0.85/1.15 = 0.739.
    const auto xOf = [&](double yv) { return yv / ((1 - o.alpha) * yv + o.alpha); };
    // The curve starts at the origin, and each later entry lies on the equilibrium at x = 0.01 *
    // (i + 1).
    o.curve[0] = {0, 0};
    for (int i = 1; i < kCurvePoints; ++i) {
        const double x = 0.01 * (i + 1);
        o.curve[i] = {x, y(x)};
    }
    // Enriching line y = R/(R+1) x + xD/(R+1). With R 3 its slope is 0.75 and its intercept
    // 0.2125, so it passes through (xD, xD) = (0.85, 0.85).
    o.enrichingSlope = o.R / (o.R + 1);
    o.enrichingIntercept = o.xD / (o.R + 1);
    // q-line y = q/(q-1) x - zF/(q-1). q 0.5 gives slope -1 and intercept 0.92. Tests that vary q
    // set it on the returned outcome, so these lines stay those of q 0.5.
    o.qLineSlope = o.q / (o.q - 1);
    o.qLineIntercept = -o.zF / (o.q - 1);
    // Intersection of the enriching line and the q-line: (4 * 0.46 - 0.5 * 0.85) / 3.5 = 0.4043,
    // and then yq = 0.75 * 0.4043 + 0.2125 = 0.5157.
    o.xq = ((o.R + 1) * o.zF + (o.q - 1) * o.xD) / (o.q + o.R);
    o.yq = o.enrichingSlope * o.xq + o.enrichingIntercept;
    // Exhausting line through (xB, xB) and the q-point. Its slope is (0.5157 - 0.17) / (0.4043 -
    // 0.17) = 1.4756, and its intercept is 0.17 - 0.17 * 1.4756 = -0.0809.
    o.exhaustingSlope = (o.yq - o.xB) / (o.xq - o.xB);
    o.exhaustingIntercept = o.xB - o.xB * o.exhaustingSlope;
    o.xm = 0.37478;
    o.ym = 0.54522;

    // add increments before it writes, so points fill indices 1 to lastPointIndex and index 0 of
    // stepX and stepY is left as it was.
    int index = 0;
    const auto add = [&](double px, double py) {
        ++index;
        o.stepX[index] = px;
        // The exhausting line falls below zero for x under about 0.055, so heights are clamped at
        // zero.
        o.stepY[index] = std::max(py, 0.0);
    };
    // Starting from (xD, xD), each pass adds a point on the operating line and then one on the
    // curve at the same height: one stage per pass. The first pass gives (0.85, 0.85) and (0.739,
    // 0.85). The body runs at least once and stops once the x on the curve drops below xq.
    double x = o.xD;
    double yv = 0;
    do {
        yv = o.enrichingSlope * x + o.enrichingIntercept;
        add(x, yv);
        x = xOf(yv);
        add(x, yv);
    } while (x >= o.xq);
    // Continues under the exhausting line until the x on the curve falls below xB, then adds a
    // closing point on that line at that x. The start-up values give eight stages: 2 * 8 + 1 = 17
    // points, as the staircase test asserts.
    while (x >= o.xB) {
        yv = o.exhaustingSlope * x + o.exhaustingIntercept;
        add(x, yv);
        x = xOf(yv);
        add(x, yv);
    }
    add(x, o.exhaustingSlope * x + o.exhaustingIntercept);
    o.lastPointIndex = index;
    return o;
}

// Sets only the language, the decimal symbol and the two axis titles; every other DiagramTexts
// field keeps its default.
DiagramTexts EnglishTexts(const QString& decimalSymbol = QStringLiteral(".")) {
    DiagramTexts texts;
    texts.language = Language::English;
    texts.decimalSymbol = decimalSymbol;
    texts.xAxisTitle = QStringLiteral("x (Benzene)");
    texts.yAxisTitle = QStringLiteral("y (Benzene)");
    return texts;
}

// Used for screen and report pictures, which size themselves from the outer width and height.
// Printer targets are built by hand with a pixel density instead.
DiagramTarget PictureTarget(DrawingTarget kind, double width, double height) {
    DiagramTarget target;
    target.kind = kind;
    target.outerWidth = width;
    target.outerHeight = height;
    return target;
}

// A text the renderer wrote and its top-left corner.
struct DrawnText {
    QString text;
    QPointF topLeft;
};

// One rendered image plus every text the observer reported, in drawing order. Tests reach texts by
// index (the first 22 are tick labels) or by content.
struct Drawing {
    QImage image;
    std::vector<DrawnText> texts;

    // Returns every exact match, not just the first, so tests can assert how often a text was
    // drawn.
    std::vector<DrawnText> Find(const QString& text) const {
        std::vector<DrawnText> found;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(found),
                     [&](const DrawnText& t) { return t.text == text; });
        return found;
    }
    QColor Pixel(int x, int y) const { return image.pixelColor(x, y); }
};

// Draws on a picture of the outer size; the painter's origin is the top-left
// corner of the drawing area, as on the real pictures.
Drawing DrawPicture(DrawingTarget kind, const CalculationOutcome& outcome,
                    const DiagramTexts& texts, int width = 700, int height = 700) {
    Drawing drawing;
    drawing.image = QImage(width, height, QImage::Format_RGB32);
    // Magenta marks pixels the renderer leaves alone. The frame test relies on it to show that
    // even the last row and column get the background colour.
    drawing.image.fill(Qt::magenta);
    // Captures drawing by reference. It is only called inside DrawDiagram, while drawing is still
    // alive.
    const DiagramTextObserver observer = [&](const QString& text, const QPointF& topLeft) {
        drawing.texts.push_back({text, topLeft});
    };
    QPainter painter(&drawing.image);
    DrawDiagram(painter, PictureTarget(kind, width, height), outcome, texts, &observer);
    // Ends the painter before the image is returned, so the image is no longer an active paint
    // device when the Drawing leaves the function.
    painter.end();
    return drawing;
}

// The printed page rendered on an image at `pixelsPerMillimetre`.
Drawing DrawPrinterImage(const CalculationOutcome& outcome, bool blackAndWhite,
                         double pixelsPerMillimetre = 8) {
    Drawing drawing;
    // The page square is 200 mm, room for the frame from 10 to 190 mm. At the default 8 pixels per
    // millimetre it is 1600 x 1600 pixels.
    const int side = static_cast<int>(200 * pixelsPerMillimetre);
    drawing.image = QImage(side, side, QImage::Format_RGB32);
    // White like paper, so the black-and-white test can require every pixel to be a shade of grey.
    drawing.image.fill(Qt::white);
    // Positions arrive in painter coordinates, which after the scale below are millimetres. The
    // printer tests compare them with 10 + x * 180.
    const DiagramTextObserver observer = [&](const QString& text, const QPointF& topLeft) {
        drawing.texts.push_back({text, topLeft});
    };
    DiagramTarget target;
    target.kind = DrawingTarget::Printer;
    target.blackAndWhite = blackAndWhite;
    target.printerPixelsPerMillimetre = pixelsPerMillimetre;
    QPainter painter(&drawing.image);
    // Uses the same factor the target is told, so the millimetres the renderer draws in land on
    // whole image pixels where it expects them.
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    DrawDiagram(painter, target, outcome, EnglishTexts(), &observer);
    painter.end();
    return drawing;
}

// Pixels of exactly `colour` in a rectangle.
int CountColour(const QImage& image, const QColor& colour, QRect area = {}) {
    // A default QRect is null, so leaving out the area counts over the whole image.
    if (area.isNull()) area = image.rect();
    int count = 0;
    // QRect's bottom and right are inclusive, hence <=. A QRect(x, y, w, 1) scans exactly one row
    // of w pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Counts exact matches only, so blended anti-aliased edge pixels are not counted. The
            // tests use thresholds or single-pixel probes with that in mind.
            if (image.pixelColor(x, y) == colour) ++count;
        }
    }
    return count;
}

// The frame is expected in the application palette's text colour, read at test time rather than
// fixed.
QColor Foreground() { return QGuiApplication::palette().color(QPalette::Text); }

// Colours the pictures are expected to use. Comparisons are exact, so any change of shade fails
// the tests.
const QColor kGridColour(220, 220, 220);
const QColor kCurveColour(96, 96, 96);
const QColor kEnrichingColour(200, 0, 0);
const QColor kStaircaseColour(200, 160, 0);

// Report picture position of a mole-fraction point (700 x 700 picture).
QPoint ReportPixel(double x, double y) {
    // The report plot area spans 650 pixels from 25 in each direction, with y pointing up. floor
    // picks the pixel that contains the point: (0.5, 2/3) gives (350, 241).
    return QPoint(static_cast<int>(std::floor(25 + x * 650)),
                  static_cast<int>(std::floor(675 - y * 650)));
}

// ---------------------------------------------------------------------------
// A paint device that records what the painter asks for, in the painter's
// own coordinates (millimetres on the printer page).

struct RecordedLine {
    QLineF line;  // painter coordinates
    // The pen in force when the line reached the engine.
    QPen pen;
};

// Stores lines, polyline segments and ellipses together with the pen and brush in force, counts
// text items, and drops pixmaps and paths.
class RecordingEngine : public QPaintEngine {
  public:
    // Declaring every feature, primitive transforms included, makes QPainter hand over primitives
    // untransformed and without emulation. That is why the recorded coordinates stay in the
    // painter's millimetres.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Does no set-up and always accepts the device, so painting can begin.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // QPainter sends only the parts of its state that changed. Keeping the last pen and brush lets
    // each primitive be tagged with what was in force when it arrived.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush) brush_ = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Each line gets its own record, so a grid drawn as separate dash segments leaves one record
    // per dash.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) this->lines.push_back({lines[i], pen_});
    }
    // Splits polylines into consecutive segments, n points giving n - 1 records. Other polygon
    // modes are not recorded.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == QPaintEngine::PolylineMode) {
            for (int i = 1; i < count; ++i)
                lines.push_back({QLineF(points[i - 1], points[i]), pen_});
        }
    }
    // Keeps only the rectangle and the two colours, which are all the printer tests compare.
    void drawEllipse(const QRectF& rect) override {
        ellipses.push_back({rect, pen_.color(), brush_.color()});
    }
    // Text is only counted. Text positions are checked through the diagram observer instead.
    void drawTextItem(const QPointF&, const QTextItem&) override { ++textItems; }
    void drawPath(const QPainterPath&) override {}

    struct Ellipse {
        QRectF rect;
        QColor penColour;
        QColor brushColour;
    };
    std::vector<RecordedLine> lines;
    std::vector<Ellipse> ellipses;
    int textItems = 0;

  private:
    QPen pen_;
    QBrush brush_;
};

// A paint device for a 250 mm square page at the given dots per inch, whose engine is the
// recording one above.
class RecordingDevice : public QPaintDevice {
  public:
    explicit RecordingDevice(double dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    // paintEngine is const but returns a mutable pointer, hence the mutable member. Every painter
    // on this device shares the engine, so records pile up across paints.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

  protected:
    // 600 dpi gives 250 * 600 / 25.4 = 5905 pixels a side. The dpi metrics are truncated to whole
    // numbers, which leaves 127, 300 and 600 unchanged.
    int metric(PaintDeviceMetric metric) const override {
        const int dpi = static_cast<int>(dotsPerInch_);
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return static_cast<int>(250 * dotsPerInch_ / 25.4);
            case PdmWidthMM:
            case PdmHeightMM:
                return 250;
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Applies the scale of device pixel ratios to the ratio of 1.
                return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed above reports 0.
        return 0;
    }

  private:
    double dotsPerInch_;
};

// Records a printed diagram at `dotsPerInch`, the painter in millimetres.
void RecordPrinter(RecordingDevice& device, const CalculationOutcome& outcome, bool blackAndWhite,
                   double dotsPerInch) {
    // Builds the same target as DrawPrinterImage but passes no observer, so only what the engine
    // records is checked.
    DiagramTarget target;
    target.kind = DrawingTarget::Printer;
    target.blackAndWhite = blackAndWhite;
    // 600 dpi is 23.62 pixels per millimetre, and 127 dpi is exactly 5.
    target.printerPixelsPerMillimetre = dotsPerInch / 25.4;
    QPainter painter(&device);
    // The painter's scale and the target's density are kept equal, so widths the renderer rounds
    // to whole pixels are whole pixels on this device.
    painter.scale(dotsPerInch / 25.4, dotsPerInch / 25.4);
    DrawDiagram(painter, target, outcome, EnglishTexts());
    painter.end();
}

// ---------------------------------------------------------------------------
// Report picture geometry

TEST(DiagramRendererReportPicture, FrameRunsFrom25To675InTheForegroundColour) {
    // At InputsUnread no points, curve or operating lines are drawn that could sit on the edges
    // checked here.
    const Drawing d =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(CalculationProgress::InputsUnread),
                    EnglishTexts());
    // The diagonal, drawn after the frame, covers its two corners (25, 675)
    // and (675, 25); the other two corners are whole.
    std::vector<QPoint> missing;
    // Collects every pixel that differs from the foreground, so the failure message can name the
    // first one.
    const auto check = [&](int x, int y) {
        if (d.Pixel(x, y) != Foreground()) missing.emplace_back(x, y);
    };
    // Walks all four edges together. At the two corners the diagonal crosses, three pixels are
    // skipped on each edge: x 25-27 of the bottom and y 673-675 of the left edge at (25, 675), and
    // x 673-675 of the top and y 25-27 of the right edge at (675, 25).
    for (int i = 25; i <= 675; ++i) {
        const bool nearBottomLeft = i < 28;
        const bool nearTopRight = i > 672;
        if (!nearBottomLeft) check(i, 675);  // bottom edge
        if (!nearTopRight) check(i, 25);     // top edge
        if (!nearTopRight) check(25, i);     // left edge
        if (!nearBottomLeft) check(675, i);  // right edge
    }
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(missing.empty()) << "first missing frame pixel: " << missing.front().x() << ", "
                                 << missing.front().y();
    // Just outside the frame is background.
    const QColor background = QGuiApplication::palette().color(QPalette::Base);
    // Rows and columns 24 and 676 lie one pixel outside the frame.
    EXPECT_EQ(d.Pixel(24, 400), background);
    EXPECT_EQ(d.Pixel(676, 400), background);
    EXPECT_EQ(d.Pixel(400, 24), background);
    EXPECT_EQ(d.Pixel(400, 676), background);
    // The whole picture is cleared, the border columns included.
    EXPECT_EQ(d.Pixel(699, 699), background);
}

TEST(DiagramRendererReportPicture, GridLinesStandAtTenPointZeroOneDivisions) {
    const Drawing d =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(CalculationProgress::InputsUnread),
                    EnglishTexts());
    // k = 5 lies at 25 + 5 * 650 / 10.01 = 349.68: pixel column 349, not 350.
    EXPECT_EQ(d.Pixel(349, 600), kGridColour);
    EXPECT_NE(d.Pixel(350, 600), kGridColour);
    // Horizontal k = 5 at y = 675 - 349.68 + 25 = 350.32: pixel row 350.
    EXPECT_EQ(d.Pixel(600, 350), kGridColour);
    EXPECT_NE(d.Pixel(600, 349), kGridColour);
    // k = 9 at 25 + 9 * 650 / 10.01 = 609.42; k = 10 (671.43) has no line.
    EXPECT_EQ(d.Pixel(609, 600), kGridColour);
    // Scans x 660 to 673 on row 100, where a k = 10 line would cross. No pixel there may be
    // grid-coloured.
    EXPECT_EQ(CountColour(d.image, kGridColour, QRect(660, 100, 14, 1)), 0);
    // Nine vertical lines cross a row below the diagonal.
    EXPECT_EQ(CountColour(d.image, kGridColour, QRect(26, 670, 649, 1)), 9);
}

TEST(DiagramRendererReportPicture, TickLabelsUseTheDecimalSymbolAndTheirPlaces) {
    // A comma decimal symbol changes every label that has a fraction and leaves "0" and "1" as
    // they are.
    const Drawing d =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(CalculationProgress::InputsUnread),
                    EnglishTexts(QStringLiteral(",")));
    const QStringList expected = {"0",   "0,1", "0,2", "0,3", "0,4", "0,5",
                                  "0,6", "0,7", "0,8", "0,9", "1"};
    // 11 x-axis labels come first, then 11 y-axis labels; nothing else is written before the
    // points stage.
    ASSERT_EQ(d.texts.size(), 22u);
    for (int k = 0; k <= 10; ++k) {
        const DrawnText& below = d.texts[k];
        const DrawnText& left = d.texts[11 + k];
        EXPECT_EQ(below.text, expected[k]);
        EXPECT_EQ(left.text, expected[k]);
        // 650 / 10.01 = 64.94 pixels a division, so k = 5 lies at x 349.68 and y 350.32.
        const double x = 25 + k * 650 / 10.01;
        const double y = 675 - k * 650 / 10.01;
        // Labels below the axis are centred at 2.5 pixels a character and sit 3 pixels under the
        // frame, at 678. "0,5" at k = 5 starts at 349.68 - 7.5 = 342.18.
        EXPECT_DOUBLE_EQ(below.topLeft.x(), x - 2.5 * expected[k].size());
        EXPECT_DOUBLE_EQ(below.topLeft.y(), 678);
        // Left labels end 5 pixels left of the frame, at 5 pixels a character, and sit 7 pixels
        // above their line: "0,5" starts at x 25 - 5 - 15 = 5.
        EXPECT_DOUBLE_EQ(left.topLeft.x(), 25 - 5 - 5.0 * expected[k].size());
        EXPECT_DOUBLE_EQ(left.topLeft.y(), y - 7);
    }
    // The text itself is drawn: dark pixels under the "0,5" of the x axis,
    // none where no label stands.
    const auto darkPixels = [&](const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (d.Pixel(x, y).lightness() < 128) ++dark;
            }
        }
        return dark;
    };
    // The first box covers the start of "0,5" at 342. The second, x 365 to 384, falls in the gap
    // before "0,6", which starts at 414.61 - 7.5 = 407.11.
    EXPECT_GT(darkPixels(QRect(340, 678, 20, 14)), 10);
    EXPECT_EQ(darkPixels(QRect(365, 678, 20, 14)), 0);

    const Drawing point =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(CalculationProgress::InputsUnread),
                    EnglishTexts(QStringLiteral(".")));
    // Index 5 is the x-axis label for k = 5, now drawn with the default ".".
    EXPECT_EQ(point.texts[5].text, QStringLiteral("0.5"));
}

TEST(DiagramRendererReportPicture, PointsAreFilledCirclesInTheirColours) {
    const Drawing d =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(CalculationProgress::PointsPlaced),
                    EnglishTexts());
    // Each point's value, its report-picture colour and the label drawn beside it, for xB, zF and
    // xD.
    const struct {
        double value;
        QColor colour;
        const char* label;
    } points[] = {{0.17, QColor(96, 96, 240), "(Xb, Yb)"},
                  {0.46, QColor(255, 128, 0), "(Zf, Zf)"},
                  {0.85, QColor(192, 0, 0), "(Xd, Yd)"}};
    for (const auto& p : points) {
        // Points sit on the diagonal at (value, value); 0.17 lands on pixel (135, 564).
        const QPoint at = ReportPixel(p.value, p.value);
        // Off the diagonal but inside the radius of 5.
        EXPECT_EQ(d.Pixel(at.x() + 3, at.y() + 3), p.colour) << p.label;
        EXPECT_EQ(d.Pixel(at.x() - 3, at.y() - 3), p.colour) << p.label;
        const auto labels = d.Find(QString::fromLatin1(p.label));
        ASSERT_EQ(labels.size(), 1u) << p.label;
        // Labels start 4 pixels right of and below the exact, unrounded point, not the floored
        // pixel.
        EXPECT_DOUBLE_EQ(labels[0].topLeft.x(), 25 + p.value * 650 + 4);
        EXPECT_DOUBLE_EQ(labels[0].topLeft.y(), 675 - p.value * 650 + 4);
    }

    // Only a completed run draws the q-point, in green, at (0.404, 0.516), which is pixel (287,
    // 339).
    const Drawing completed =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(), EnglishTexts());
    const CalculationOutcome o = StartupOutcome();
    const QPoint q = ReportPixel(o.xq, o.yq);
    EXPECT_EQ(completed.Pixel(q.x(), q.y()), QColor(0, 160, 0));
}

TEST(DiagramRendererScreen, DrawsLabelsButNoPointCircles) {
    // This outer size leaves a 697 x 553 pixel plot area inside the 25-pixel margins.
    const Drawing d =
        DrawPicture(DrawingTarget::Screen, StartupOutcome(CalculationProgress::PointsPlaced),
                    EnglishTexts(), 747, 603);
    EXPECT_EQ(d.Find(QStringLiteral("(Xb, Yb)")).size(), 1u);
    // None of the three circle colours may appear anywhere on the image.
    EXPECT_EQ(CountColour(d.image, QColor(96, 96, 240)), 0);
    EXPECT_EQ(CountColour(d.image, QColor(255, 128, 0)), 0);
    EXPECT_EQ(CountColour(d.image, QColor(192, 0, 0)), 0);
    // The screen frame follows the picture's outer size.
    EXPECT_EQ(d.Pixel(722, 300), Foreground());
    // 578 is 603 - 25, just as the column 722 checked above is 747 - 25.
    EXPECT_EQ(d.Pixel(300, 578), Foreground());
}

TEST(DiagramRendererScreen, PointsOutsideTheRangeAreNotLabelled) {
    // zF and xB move outside [0, 1] and lose their labels and circle. xD, still inside, keeps its
    // label.
    CalculationOutcome o = StartupOutcome(CalculationProgress::PointsPlaced);
    o.zF = 1.2;
    o.xB = -0.1;
    const Drawing d = DrawPicture(DrawingTarget::ReportPicture, o, EnglishTexts());
    EXPECT_TRUE(d.Find(QStringLiteral("(Zf, Zf)")).empty());
    EXPECT_TRUE(d.Find(QStringLiteral("(Xb, Yb)")).empty());
    EXPECT_EQ(d.Find(QStringLiteral("(Xd, Yd)")).size(), 1u);
    EXPECT_EQ(CountColour(d.image, QColor(255, 128, 0)), 0);
}

// ---------------------------------------------------------------------------
// Progress stages

struct ProgressRow {
    const char* name;
    CalculationProgress progress;
    // What each stage is expected to show: points means the point labels, and curve means the grey
    // equilibrium curve.
    bool points;
    bool curve;
    bool lines;  // lines, legends, q-point, staircase and titles
};

// Each instance is one progress stage, together with what it should have drawn.
class DiagramRendererProgress : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(DiagramRendererProgress, DrawsOnlyTheStepsTheRunReached) {
    const ProgressRow& row = GetParam();
    const Drawing d =
        DrawPicture(DrawingTarget::ReportPicture, StartupOutcome(row.progress), EnglishTexts());
    EXPECT_EQ(d.Find(QStringLiteral("(Xd, Yd)")).size(), row.points ? 1u : 0u);

    // The curve passes through (0.5, 2/3): look for its grey near there.
    const QPoint onCurve = ReportPixel(0.5, 2.0 / 3.0);
    // Searches a 5 x 5 box around pixel (350, 241), so a curve a pixel or two off still counts
    // even though the colour must match exactly.
    EXPECT_EQ(CountColour(d.image, kCurveColour, QRect(onCurve - QPoint(2, 2), QSize(5, 5))) > 0,
              row.curve);

    // Counts over the whole image: any pixel in a line colour shows that the stage drew its lines.
    EXPECT_EQ(CountColour(d.image, kEnrichingColour) > 0, row.lines);
    EXPECT_EQ(CountColour(d.image, kStaircaseColour) > 0, row.lines);
    EXPECT_EQ(d.Find(QStringLiteral("(Xq, Yq)")).size(), row.lines ? 1u : 0u);
    EXPECT_EQ(d.Find(QStringLiteral("Enriching operating line")).size(), row.lines ? 1u : 0u);
    EXPECT_EQ(d.Find(QStringLiteral("x (Benzene)")).size(), row.lines ? 1u : 0u);
}

// Each test in the suite runs once per stage and takes the row's name, so a failure names the
// stage.
INSTANTIATE_TEST_SUITE_P(
    Stages, DiagramRendererProgress,
    ::testing::Values(
        ProgressRow{"InputsUnread", CalculationProgress::InputsUnread, false, false, false},
        ProgressRow{"PointsPlaced", CalculationProgress::PointsPlaced, true, false, false},
        ProgressRow{"CurveDrawn", CalculationProgress::CurveDrawn, true, true, false},
        ProgressRow{"Completed", CalculationProgress::Completed, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen picture keeps the pixels of its first steps (up to the curve)
// between drawings that share them: every drawing, from the kept pixels or
// not, equals one drawn in full (a drawing without caches keeps nothing).
TEST_P(DiagramRendererProgress, KeptLowerStepsGiveTheFullDrawingsPixels) {
    const ProgressRow& row = GetParam();
    // One cache object lives across the whole sequence below. The full drawings are made without
    // it.
    DiagramCaches caches;
    const auto draw = [&caches](const CalculationOutcome& outcome, bool full) {
        // The image is two pixels smaller each way than the target's outer size of 747 x 603. Both
        // modes draw on this same size, so the images compare.
        QImage image(745, 601, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const DiagramTarget target = PictureTarget(DrawingTarget::Screen, 747, 603);
        if (full) {
            DrawDiagram(painter, target, outcome, EnglishTexts());
        } else {
            DrawDiagram(painter, target, outcome, EnglishTexts(), caches);
        }
        return image;
    };
    const CalculationOutcome start = StartupOutcome(row.progress);
    CalculationOutcome lines = start;  // another reflux: the lines and steps move
    lines.xq += 0.05;
    lines.yq += 0.03;
    lines.stepX[3] += 0.02;
    CalculationOutcome points = start;  // another distillate: the lower steps change
    points.xD = 0.8;
    const QImage fullStart = draw(start, true);
    const QImage fullLines = draw(lines, true);
    const QImage fullPoints = draw(points, true);
    // The sequence repeats a drawing, switches between outcomes that share the lower steps (start
    // and lines) and outcomes that do not (start and points), and switches back. Each way of
    // reusing or rebuilding the kept pixels is thus compared with a full drawing.
    const struct {
        const CalculationOutcome* outcome;
        const QImage* full;
    } sequence[] = {{&start, &fullStart}, {&start, &fullStart},   {&lines, &fullLines},
                    {&start, &fullStart}, {&points, &fullPoints}, {&points, &fullPoints},
                    {&start, &fullStart}, {&lines, &fullLines},   {&lines, &fullLines}};
    int index = 0;
    for (const auto& step : sequence) {
        // Tags any failure with its position in the sequence.
        SCOPED_TRACE(index++);
        // QImage equality compares every pixel, so a single stale pixel fails.
        EXPECT_TRUE(draw(*step.outcome, false) == *step.full);
    }
}

// ---------------------------------------------------------------------------
// Lines, legends, q-point label, staircase, titles

TEST(DiagramRendererLegends, TextsAndSwatchesFollowTheLanguage) {
    DiagramTexts spanish = EnglishTexts();
    spanish.language = Language::Spanish;
    const Drawing es = DrawPicture(DrawingTarget::Screen, StartupOutcome(), spanish, 747, 603);
    // Legends start at 40.5 percent of the 697-pixel width: 25 + 282.285 = 307.285.
    const double legendX = 25 + 0.405 * 697;
    const struct {
        const char* text;
        double height;
    } legends[] = {{"Recta operativa de enriquecimiento", 0.18},
                   {"Recta operativa de agotamiento", 0.15},
                   {"Recta q. Estado t\u00e9rmico de la alimentaci\u00f3n", 0.12}};
    for (const auto& legend : legends) {
        const auto found = es.Find(QString::fromUtf8(legend.text));
        ASSERT_EQ(found.size(), 1u) << legend.text;
        EXPECT_DOUBLE_EQ(found[0].topLeft.x(), legendX);
        // Each legend's top sits 9 pixels above its line, which is drawn at the given fraction of
        // the 553-pixel height. The enriching legend's top is at 578 - 99.54 - 9 = 469.46.
        EXPECT_DOUBLE_EQ(found[0].topLeft.y(), 578 - legend.height * 553 - 9);
    }
    // The enriching swatch runs 75 pixels left from 7 pixels before the text.
    const int swatchY = static_cast<int>(std::floor(578 - 0.18 * 553));
    const int swatchEnd = static_cast<int>(std::floor(legendX - 7));
    // At least 70 exact-red pixels must fall in the box, which leaves room for blended ends.
    EXPECT_GE(CountColour(es.image, kEnrichingColour, QRect(swatchEnd - 75, swatchY - 1, 76, 3)),
              70);

    const Drawing en =
        DrawPicture(DrawingTarget::Screen, StartupOutcome(), EnglishTexts(), 747, 603);
    // English gives the other two legend texts.
    EXPECT_EQ(en.Find(QStringLiteral("Exhausting operating line")).size(), 1u);
    EXPECT_EQ(en.Find(QStringLiteral("q-Line. Thermal state of feed")).size(), 1u);
}

struct QLabelRow {
    const char* name;
    double q;
    // Offsets from the q-point to the label's top-left corner, in screen pixels and in printed
    // millimetres.
    QPointF screenOffset;
    QPointF printerOffset;
};

class DiagramRendererQLabel : public ::testing::TestWithParam<QLabelRow> {};

TEST_P(DiagramRendererQLabel, LabelKeepsOffTheLinesByQ) {
    const QLabelRow& row = GetParam();
    CalculationOutcome o = StartupOutcome();
    o.q = row.q;  // only the placement reads q; the drawn lines stay

    const Drawing screen = DrawPicture(DrawingTarget::Screen, o, EnglishTexts(), 747, 603);
    const auto onScreen = screen.Find(QStringLiteral("(Xq, Yq)"));
    ASSERT_EQ(onScreen.size(), 1u);
    // The q-point lies at 25 + xq * 697 across and 578 - yq * 553 down on the screen; the row's
    // offset is added to that.
    EXPECT_DOUBLE_EQ(onScreen[0].topLeft.x(), 25 + o.xq * 697 + row.screenOffset.x());
    EXPECT_DOUBLE_EQ(onScreen[0].topLeft.y(), 578 - o.yq * 553 + row.screenOffset.y());

    // Printed at 4 pixels per millimetre. Positions come back in millimetres, with the frame from
    // 10 to 190.
    const Drawing printed = DrawPrinterImage(o, false, 4);
    const auto onPaper = printed.Find(QStringLiteral("(Xq, Yq)"));
    ASSERT_EQ(onPaper.size(), 1u);
    EXPECT_DOUBLE_EQ(onPaper[0].topLeft.x(), 10 + o.xq * 180 + row.printerOffset.x());
    EXPECT_DOUBLE_EQ(onPaper[0].topLeft.y(), 190 - o.yq * 180 + row.printerOffset.y());
}

// The rows pin the edges of the q ranges. 0.4 puts the label below-left, 0.41 and 0.5 put it
// above-right, and 0.1, 0.8 and 1 put it below-right. The printed offsets follow the same choice,
// in millimetres.
INSTANTIATE_TEST_SUITE_P(
    Placements, DiagramRendererQLabel,
    ::testing::Values(QLabelRow{"MixtureHalf", 0.5, {10, -6}, {2, -1}},
                      QLabelRow{"UpperBoundOfFirstRangeIsIncluded", 0.4, {-10, 10}, {-2, 2}},
                      QLabelRow{"JustAboveFirstRange", 0.41, {10, -6}, {2, -1}},
                      QLabelRow{"LowerBoundOfFirstRangeIsExcluded", 0.1, {6, 6}, {1, 1}},
                      QLabelRow{"SaturatedLiquid", 1, {6, 6}, {1, 1}},
                      QLabelRow{"UpperBoundOfSecondRangeIsExcluded", 0.8, {6, 6}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramRendererStaircase, EightStepsCarryStageNumbersOneToEight) {
    const CalculationOutcome o = StartupOutcome();
    // Checks the fixture first: the start-up values must give 17 points, that is eight stages.
    ASSERT_EQ(o.lastPointIndex, 17);
    const Drawing d = DrawPicture(DrawingTarget::Screen, o, EnglishTexts(), 747, 603);
    // A 12-pixel font with metrics taken on the same image; its widths and heights give the
    // expected positions of the stage numbers.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font, &d.image);
    for (int stage = 1; stage <= 8; ++stage) {
        const QString number = QString::number(stage);
        const auto found = d.Find(number);
        // Tick labels "0" and "1" share some numbers; the stage is the one
        // beside its point.
        const double x = 25 + o.stepX[2 * stage] * 697;
        const double y = 578 - o.stepY[2 * stage] * 553;
        // The number's right edge ends 2 pixels left of the point, and its bottom 2 pixels above
        // it.
        const QPointF expected(x - metrics.horizontalAdvance(number) - 2, y - metrics.height() - 2);
        const bool placed = std::any_of(found.begin(), found.end(), [&](const DrawnText& t) {
            // Any text at the exact position counts, because "1" also appears as a tick label.
            return std::abs(t.topLeft.x() - expected.x()) < 1e-9 &&
                   std::abs(t.topLeft.y() - expected.y()) < 1e-9;
        });
        EXPECT_TRUE(placed) << "stage " << stage;
    }
    // No ninth stage exists, and the tick label reads "0.9", so no "9" may be drawn.
    EXPECT_TRUE(d.Find(QStringLiteral("9")).empty());
}

TEST(DiagramRendererStaircase, StopsAtTheFirstPointAtXZero) {
    CalculationOutcome o = StartupOutcome();
    o.stepX[6] = 0;  // ends the staircase after stage 2
    const Drawing d = DrawPicture(DrawingTarget::Screen, o, EnglishTexts(), 747, 603);
    // No tick label reads "2" or "3" on its own. So the single "2" is the stage-2 label, and the
    // missing "3" shows that stage 3 was not drawn.
    EXPECT_EQ(d.Find(QStringLiteral("2")).size(), 1u);
    EXPECT_TRUE(d.Find(QStringLiteral("3")).empty());
    EXPECT_TRUE(d.Find(QStringLiteral("8")).empty());
}

TEST(DiagramRendererTitles, AxisTitlesSitAtTheCorners) {
    const Drawing d =
        DrawPicture(DrawingTarget::Screen, StartupOutcome(), EnglishTexts(), 747, 603);
    const auto titleY = d.Find(QStringLiteral("y (Benzene)"));
    ASSERT_EQ(titleY.size(), 1u);
    // The y-axis title stands at the fixed position (39, 31) near the top-left corner of the
    // screen.
    EXPECT_EQ(titleY[0].topLeft, QPointF(39, 31));
    const auto titleX = d.Find(QStringLiteral("x (Benzene)"));
    ASSERT_EQ(titleX.size(), 1u);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font, &d.image);
    // The x-axis title is aligned right and bottom, 37.5 pixels inside the bottom-right corner.
    EXPECT_DOUBLE_EQ(titleX[0].topLeft.x(),
                     747 - metrics.horizontalAdvance(QStringLiteral("x (Benzene)")) - 37.5);
    EXPECT_DOUBLE_EQ(titleX[0].topLeft.y(), 603 - metrics.height() - 37.5);

    DiagramTexts longTitles = EnglishTexts();
    // 150 characters, longer than the printed page takes.
    longTitles.yAxisTitle = QString(150, QLatin1Char('y'));
    const Drawing printed = [&] {
        Drawing drawing;
        drawing.image = QImage(800, 800, QImage::Format_RGB32);
        const DiagramTextObserver observer = [&](const QString& text, const QPointF& at) {
            drawing.texts.push_back({text, at});
        };
        DiagramTarget target;
        target.kind = DrawingTarget::Printer;
        target.printerPixelsPerMillimetre = 4;
        QPainter painter(&drawing.image);
        painter.scale(4, 4);
        DrawDiagram(painter, target, StartupOutcome(), longTitles, &observer);
        return drawing;
    }();
    // Only the first 110 characters of the printed y-axis title are reported, placed at (14, 13)
    // mm.
    const auto printedY = printed.Find(QString(110, QLatin1Char('y')));
    ASSERT_EQ(printedY.size(), 1u);
    EXPECT_EQ(printedY[0].topLeft, QPointF(14, 13));
}

// ---------------------------------------------------------------------------
// Printer

TEST(DiagramRendererPrinter, GridIsDashedAndTheFrameSpans10To190) {
    // At InputsUnread the engine records only the frame, the grid and the rest of the empty
    // diagram.
    RecordingDevice device(600);
    RecordPrinter(device, StartupOutcome(CalculationProgress::InputsUnread), false, 600);
    const std::vector<RecordedLine>& lines = device.engine.lines;

    // The vertical grid line of k = 1 is a column of 128 dashes of 0.7 mm.
    const double gridX = 10 + 180 / 10.01;
    const auto dashes = std::count_if(lines.begin(), lines.end(), [&](const RecordedLine& l) {
        // Both ends must lie on the grid x, so only vertical segments on this line count.
        return std::abs(l.line.x1() - gridX) < 1e-9 && std::abs(l.line.x2() - gridX) < 1e-9;
    });
    EXPECT_EQ(dashes, 128);
    // The horizontal grid line of k = 9 too.
    const double gridY = 190 - 9 * 180 / 10.01;
    const auto rowDashes = std::count_if(lines.begin(), lines.end(), [&](const RecordedLine& l) {
        // Requiring the 0.7 mm length as well keeps any other horizontal segment at this height
        // out of the count.
        return std::abs(l.line.y1() - gridY) < 1e-9 && std::abs(l.line.y2() - gridY) < 1e-9 &&
               std::abs(l.line.length() - 0.7) < 1e-9;
    });
    EXPECT_EQ(rowDashes, 128);

    // QLineF equality compares the two ends in order, so each frame edge must be drawn between
    // these ends and in this direction.
    const std::vector<QLineF> frame = {QLineF(10, 190, 190, 190), QLineF(10, 190, 10, 10),
                                       QLineF(190, 190, 190, 10), QLineF(10, 10, 190, 10)};
    for (const QLineF& edge : frame) {
        const bool drawn = std::any_of(lines.begin(), lines.end(),
                                       [&](const RecordedLine& l) { return l.line == edge; });
        EXPECT_TRUE(drawn) << edge.x1() << "," << edge.y1() << " " << edge.x2() << "," << edge.y2();
    }
}

TEST(DiagramRendererPrinter, PenWidthsAreWholeDevicePixels) {
    // 600 dpi: 0.09 mm is 2.13 pixels (2), 0.4 mm is 9.45 pixels (9).
    RecordingDevice device(600);
    RecordPrinter(device, StartupOutcome(), false, 600);
    const double pixelsPerMillimetre = 600 / 25.4;
    std::map<long, int> widths;  // device pixels -> lines
    for (const RecordedLine& l : device.engine.lines) {
        // Keys are thousandths of a device pixel, so whole-pixel widths show up as multiples of
        // 1000.
        ++widths[std::lround(l.pen.widthF() * pixelsPerMillimetre * 1000)];
    }
    // All recorded lines must use exactly two widths: 2 pixels and 9.
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths.begin()->first, 2000);
    EXPECT_EQ(widths.rbegin()->first, 9000);

    // 127 dpi (5 pixels per millimetre): 0.09 mm rounds to 0 and is refused,
    // so the grid keeps the printer's one-pixel pen; 0.4 mm is 2 pixels.
    RecordingDevice coarse(127);
    RecordPrinter(coarse, StartupOutcome(), false, 127);
    std::map<long, int> coarseWidths;
    for (const RecordedLine& l : coarse.engine.lines) {
        ++coarseWidths[std::lround(l.pen.widthF() * 5 * 1000)];
    }
    ASSERT_EQ(coarseWidths.size(), 2u);
    EXPECT_EQ(coarseWidths.begin()->first, 1000);
    EXPECT_EQ(coarseWidths.rbegin()->first, 2000);
}

TEST(DiagramRendererPrinter, PenPixelsRoundHalvesToEven) {
    const struct {
        double millimetres;
        double pixelsPerMillimetre;
        int pixels;
    } rows[] = {{0.5, 5, 2},           {0.5, 7, 4},   {0.375, 4, 2},
                {0.125, 4, 0},         {0.25, 10, 2}, {0.4, 600 / 25.4, 9},
                {0.09, 600 / 25.4, 2}, {0.09, 5, 0},  {0.1, 15, 2}};
    for (const auto& row : rows) {
        // Converts a width in millimetres at a given density to a whole number of device pixels.
        EXPECT_EQ(PrinterPenPixels(row.millimetres, row.pixelsPerMillimetre), row.pixels)
            << row.millimetres << " mm at " << row.pixelsPerMillimetre << " px/mm";
    }
}

TEST(DiagramRendererPrinter, BlackAndWhiteDrawsEveryLineAndCircleInBlack) {
    RecordingDevice device(300);
    RecordPrinter(device, StartupOutcome(), true, 300);
    ASSERT_FALSE(device.engine.lines.empty());
    for (const RecordedLine& l : device.engine.lines) {
        // ASSERT stops at the first line that is not black instead of reporting every one.
        ASSERT_EQ(l.pen.color(), QColor(Qt::black));
    }
    // The three point circles plus the q-point circle, each 2 mm across.
    ASSERT_EQ(device.engine.ellipses.size(), 4u);
    for (const auto& e : device.engine.ellipses) {
        EXPECT_EQ(e.penColour, QColor(Qt::black));
        EXPECT_EQ(e.brushColour, QColor(Qt::black));
        EXPECT_NEAR(e.rect.width(), 2.0, 1e-9);  // radius 1 mm
    }

    // On the rendered page no pixel carries a hue.
    const Drawing page = DrawPrinterImage(StartupOutcome(), true);
    int coloured = 0;
    for (int y = 0; y < page.image.height(); ++y) {
        for (int x = 0; x < page.image.width(); ++x) {
            const QColor c = page.Pixel(x, y);
            // A pixel is grey when red, green and blue are equal. Anti-aliased black on white
            // stays grey.
            if (c.red() != c.green() || c.green() != c.blue()) ++coloured;
        }
    }
    EXPECT_EQ(coloured, 0);
}

TEST(DiagramRendererPrinter, ColourModeUsesThePrinterColours) {
    RecordingDevice device(300);
    RecordPrinter(device, StartupOutcome(), false, 300);
    std::vector<QColor> circleColours;
    for (const auto& e : device.engine.ellipses) circleColours.push_back(e.brushColour);
    // Circles come in drawing order: xB, zF, xD, then the q-point. On paper zF uses (180, 120, 0),
    // the staircase colour, where the picture uses (255, 128, 0).
    const std::vector<QColor> expected = {QColor(96, 96, 240), QColor(180, 120, 0),
                                          QColor(200, 0, 0), QColor(0, 160, 0)};
    EXPECT_EQ(circleColours, expected);
    // Counts lines only, so the zF circle in the same colour stays out of the count.
    const auto staircase =
        std::count_if(device.engine.lines.begin(), device.engine.lines.end(),
                      [](const RecordedLine& l) { return l.pen.color() == QColor(180, 120, 0); });
    EXPECT_EQ(staircase, 16);  // 17 points
}

TEST(DiagramRendererPrinter, TickLabelsAreCentredUnderTheirLines) {
    const Drawing page = DrawPrinterImage(StartupOutcome(CalculationProgress::InputsUnread), false);
    // Again 11 x-axis labels, then 11 y-axis labels.
    ASSERT_EQ(page.texts.size(), 22u);
    const DrawnText& zero = page.texts[0];
    EXPECT_EQ(zero.text, QStringLiteral("0"));
    // The label's top lies 1 mm under the frame at 190.
    EXPECT_DOUBLE_EQ(zero.topLeft.y(), 191);
    EXPECT_LT(zero.topLeft.x(), 10);
    EXPECT_GT(zero.topLeft.x(), 9);  // half a digit of 9 points is about 0.9 mm
    const DrawnText& leftOne = page.texts[21];
    EXPECT_EQ(leftOne.text, QStringLiteral("1"));
    // The y-axis "1" sits 2 mm above its line, at 190 - 179.82 - 2 = 8.18 mm, and ends left of the
    // frame.
    EXPECT_NEAR(leftOne.topLeft.y(), 190 - 10 * 180 / 10.01 - 2, 1e-9);
    EXPECT_LT(leftOne.topLeft.x(), 8.5);
}

TEST(DiagramRendererPrinter, PrintsToAPdfFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("diagram.pdf"));
    // HighResolution gives the printer's full resolution; the scale below turns it into
    // millimetres.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    const double pixelsPerMillimetre = printer.resolution() / 25.4;
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    DiagramTarget target;
    target.kind = DrawingTarget::Printer;
    target.printerPixelsPerMillimetre = pixelsPerMillimetre;
    DrawDiagram(painter, target, StartupOutcome(), EnglishTexts());
    // end() finishes the PDF. Its success and a file over 1000 bytes show that the diagram was
    // written.
    ASSERT_TRUE(painter.end());
    QFile file(path);
    EXPECT_TRUE(file.exists());
    EXPECT_GT(file.size(), 1000);
}

TEST(DiagramRendererScreen, RestoresThePainterState) {
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    DrawDiagram(painter, PictureTarget(DrawingTarget::Screen, 300, 300), StartupOutcome(),
                EnglishTexts());
    // The caller's pen and antialiasing hint must be unchanged after DrawDiagram returns.
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
}

// ---------------------------------------------------------------------------
// What a screen drawing changes when it replaces another

struct ScreenChangeRow {
    const char* name;
    // Edits the copies of the start-up outcome and texts into what is drawn next.
    void (*change)(CalculationOutcome& outcome, DiagramTexts& texts);
    bool lowerStepsStay;  // else the whole surface is repainted
};

class DiagramRendererScreenChange : public ::testing::TestWithParam<ScreenChangeRow> {};

// A drawing that replaces another is painted only inside the region the two
// differ in, through the paint's own clip as a widget repaint does: the
// result has every pixel of the new drawing painted whole, on both 32-bit
// formats a window's backing store uses.
TEST_P(DiagramRendererScreenChange, RepaintingTheChangedRegionGivesTheNewDrawing) {
    const ScreenChangeRow& row = GetParam();
    const CalculationOutcome before = StartupOutcome();
    const DiagramTexts beforeTexts = EnglishTexts();
    CalculationOutcome after = before;
    DiagramTexts afterTexts = beforeTexts;
    row.change(after, afterTexts);
    const DiagramTarget target = PictureTarget(DrawingTarget::Screen, 747, 603);

    // Both 32-bit formats are checked, each with fresh caches.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        // Kept between the drawings, as the view keeps them.
        DiagramCaches caches;
        const auto drawWhole = [&](const CalculationOutcome& outcome, const DiagramTexts& texts) {
            QImage image(745, 601, format);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            DrawDiagram(painter, target, outcome, texts, caches);
            return image;
        };
        QImage screen = drawWhole(before, beforeTexts);
        const QImage expected = drawWhole(after, afterTexts);

        // Each extent describes one drawing on the same surface, using the texts kept in the
        // caches.
        const ScreenDrawingExtent shown(target, before, beforeTexts, screen, caches.texts);
        const ScreenDrawingExtent next(target, after, afterTexts, screen, caches.texts);
        // No value means the whole surface has to be repainted. A region is expected only for rows
        // that keep the lower steps.
        const std::optional<QRegion> changed = next.ChangedSince(shown);
        ASSERT_EQ(changed.has_value(), row.lowerStepsStay);
        if (!changed) continue;
        // The region must be empty exactly when the two drawings are identical in every pixel, as
        // in the Nothing row.
        EXPECT_EQ(changed->isEmpty(), screen == expected);
        std::int64_t area = 0;
        for (const QRect& rect : *changed) area += std::int64_t{rect.width()} * rect.height();
        // QRegion's rectangles do not overlap, so the sum is the region's area. It must stay below
        // 745 * 601 / 4 = 111936 pixels.
        EXPECT_LT(area, 745 * 601 / 4) << "a quarter of the surface or more";

        // The system clip limits painting to the region, as a widget's paint event would. It is
        // cleared afterwards so the final comparison covers the whole image.
        screen.paintEngine()->setSystemClip(*changed);
        {
            QPainter painter(&screen);
            // The painter is scoped so it ends before the clip is cleared.
            DrawDiagram(painter, target, after, afterTexts, caches, *changed);
        }
        screen.paintEngine()->setSystemClip(QRegion());
        EXPECT_TRUE(screen == expected) << "stale pixels outside the changed region";
    }
}

// The lower steps are kept when two drawings in a row share them, which the
// second may be a partial repaint: what it keeps is still the whole picture
// (every tick label and point label, wherever the repaint was), so a later
// paint of the whole surface gives the fresh drawing.
TEST(DiagramRendererScreenChange, LowerStepsKeptDuringAPartialRepaintAreWhole) {
    const DiagramTarget target = PictureTarget(DrawingTarget::Screen, 747, 603);
    const CalculationOutcome before = StartupOutcome();
    // Reflux 2.6 moves only the lines and the staircase, so the lower steps stay and a partial
    // repaint is chosen.
    const CalculationOutcome after = StartupOutcome(CalculationProgress::Completed, 2.6);
    // The reference, drawn without caches.
    QImage fresh(745, 601, QImage::Format_RGB32);
    {
        QPainter painter(&fresh);
        DrawDiagram(painter, target, after, EnglishTexts());
    }

    DiagramCaches caches;
    QImage screen(745, 601, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        DrawDiagram(painter, target, before, EnglishTexts(), caches);
    }
    const ScreenDrawingExtent shown(target, before, EnglishTexts(), screen, caches.texts);
    const ScreenDrawingExtent next(target, after, EnglishTexts(), screen, caches.texts);
    const std::optional<QRegion> changed = next.ChangedSince(shown);
    ASSERT_TRUE(changed.has_value());
    ASSERT_FALSE(changed->isEmpty());
    screen.paintEngine()->setSystemClip(*changed);
    {
        QPainter painter(&screen);
        DrawDiagram(painter, target, after, EnglishTexts(), caches, *changed);
    }
    screen.paintEngine()->setSystemClip(QRegion());
    EXPECT_TRUE(screen == fresh) << "the partial repaint left stale pixels";

    // Magenta again exposes any pixel that the full paint from the kept steps leaves untouched.
    screen.fill(Qt::magenta);
    {
        QPainter painter(&screen);
        DrawDiagram(painter, target, after, EnglishTexts(), caches);
    }
    EXPECT_TRUE(screen == fresh) << "the kept lower steps lack what the repaint left out";
}

// Nothing, Reflux, Pinch and Language keep the lower steps and expect a region. DecimalSymbol
// changes every tick label and Distillate moves the xD point, so both expect the whole surface.
INSTANTIATE_TEST_SUITE_P(
    Changes, DiagramRendererScreenChange,
    ::testing::Values(
        ScreenChangeRow{"Nothing", [](CalculationOutcome&, DiagramTexts&) {}, true},
        ScreenChangeRow{"Reflux",
                        [](CalculationOutcome& o, DiagramTexts&) {
                            // Rebuilds the whole outcome at reflux 2.6.
                            o = StartupOutcome(CalculationProgress::Completed, 2.6);
                        },
                        true},
        ScreenChangeRow{"Pinch",
                        [](CalculationOutcome& o, DiagramTexts&) {
                            o.xm = 0.41;
                            o.ym = 0.58;
                            o.q = 0.3;  // the q-point label moves too
                        },
                        true},
        ScreenChangeRow{
            "Language",
            [](CalculationOutcome&, DiagramTexts& t) { t.language = Language::Spanish; }, true},
        ScreenChangeRow{
            "DecimalSymbol",
            [](CalculationOutcome&, DiagramTexts& t) { t.decimalSymbol = QStringLiteral(","); },
            false},
        ScreenChangeRow{"Distillate", [](CalculationOutcome& o, DiagramTexts&) { o.xD = 0.8; },
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
