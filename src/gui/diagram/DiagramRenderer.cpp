// The nine drawing steps of the McCabe-Thiele diagram, shared by the screen
// picture, the report picture and the printer page.
#include "gui/diagram/DiagramRenderer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QStaticText>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/NumberText.h"
#include "core/PlotFrame.h"

namespace zelkor {

namespace {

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

ElementColours PictureColours(const QColor& foreground) {
    ElementColours c;
    c.foreground = foreground;
    c.grid = QColor(220, 220, 220);
    c.diagonal = QColor(96, 96, 96);
    c.curve = QColor(96, 96, 96);
    c.enriching = QColor(200, 0, 0);
    c.exhausting = QColor(96, 96, 240);
    c.qLine = QColor(0, 160, 0);
    c.staircase = QColor(200, 160, 0);
    c.bottomsPoint = QColor(96, 96, 240);
    c.feedPoint = QColor(255, 128, 0);
    c.distillatePoint = QColor(192, 0, 0);
    c.qPoint = QColor(0, 160, 0);
    return c;
}

ElementColours PrinterColours(bool blackAndWhite) {
    const QColor black(0, 0, 0);
    ElementColours c;
    c.foreground = black;
    c.grid = black;
    c.diagonal = black;
    c.curve = black;
    if (blackAndWhite) {
        c.enriching = c.exhausting = c.qLine = c.staircase = black;
        c.bottomsPoint = c.feedPoint = c.distillatePoint = c.qPoint = black;
        return c;
    }
    c.enriching = QColor(200, 0, 0);
    c.exhausting = QColor(96, 96, 240);
    c.qLine = QColor(0, 160, 0);
    c.staircase = QColor(180, 120, 0);
    c.bottomsPoint = QColor(96, 96, 240);
    c.feedPoint = QColor(180, 120, 0);
    c.distillatePoint = QColor(200, 0, 0);
    c.qPoint = QColor(0, 160, 0);
    return c;
}

// Tick label of k / 10: "0", "0,1", ..., "0,9", "1" with the user's symbol.
QString TickLabel(int k, const QString& decimalSymbol) {
    QString text = QString::fromStdString(LeadingZeroNumberText(k / 10.0));
    text.replace(QLatin1Char('.'), decimalSymbol);
    return text;
}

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

// The pixels a picture text of `advance` by `height` written from `topLeft`
// can cover: glyphs may reach a little past their advance and line height.
QRectF TextReach(const QPointF& topLeft, double advance, double height) {
    return QRectF(topLeft, QSizeF(advance, height))
        .adjusted(-kTextReach, -kTextReach, kTextReach, kTextReach);
}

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

// Grid lines stand at k W / 10.01, so the last one falls just short of the
// right edge of the frame; the ticks keep that spacing too.
constexpr double kGridDivisions = 10.01;
constexpr int kGridPasses = 11;

// Texts of the picture font laid out once and kept between redraws: a drag
// redraws the same few dozen labels at every pointer move, and laying a text
// out costs far more than drawing it. Used on the GUI thread only.
class PictureTextCache {
  public:
    struct Entry {
        QStaticText text;
        double advance = 0;  // pixels
    };

    const Entry& Get(const QString& text, const QFont& font, const QFontMetricsF& metrics) {
        auto found = entries_.find(text);
        if (found != entries_.end()) return found->second;
        // Stage numbers and titles come and go; the cache is simply emptied
        // when it has grown past what one diagram ever shows.
        if (entries_.size() >= kCapacity) entries_.clear();
        Entry entry;
        entry.text = QStaticText(text);
        entry.text.setTextFormat(Qt::PlainText);
        entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
        entry.text.prepare(QTransform(), font);
        entry.advance = metrics.horizontalAdvance(text);
        return entries_.emplace(text, std::move(entry)).first->second;
    }

    static PictureTextCache& Instance() {
        static PictureTextCache cache;
        return cache;
    }

  private:
    // The texts are short and few: a plain FNV-1a over their UTF-16 units
    // costs a fraction of QHash's seeded hash, which every drawn text pays.
    struct TextHash {
        std::size_t operator()(const QString& text) const noexcept {
            std::uint64_t hash = 14695981039346656037ull;
            for (const QChar unit : text) {
                hash ^= unit.unicode();
                hash *= 1099511628211ull;
            }
            return static_cast<std::size_t>(hash);
        }
    };

    static constexpr std::size_t kCapacity = 1024;
    std::unordered_map<QString, Entry, TextHash> entries_;
};

// The text of stage number `n`, made once per number.
const QString& StageNumberText(int n) {
    static std::vector<QString> texts;
    if (n < 0 || n > kStaircaseEntries) {
        static QString other;
        other = QString::fromStdString(TrimmedPlainNumberText(n));
        return other;
    }
    if (texts.empty()) texts.resize(kStaircaseEntries + 1);
    QString& text = texts[static_cast<std::size_t>(n)];
    if (text.isEmpty()) text = QString::fromStdString(TrimmedPlainNumberText(n));
    return text;
}

// The screen picture's first five steps (fill, grid, ticks, frame, diagonal,
// feed points, curve) as pixels, kept once two drawings in a row shared
// them: copying them costs far less than drawing them again, while a drag
// that changes them at every move pays nothing for the cache. Used on the
// GUI thread only.
class LowerStepsCache {
  public:
    // The kept pixels for `key`, or null when none are kept.
    const QImage* Find(const ScreenLowerSteps& key) const {
        return !image_.isNull() && key_ == key ? &image_ : nullptr;
    }
    // Whether the drawing before this one had `key` too; remembers `key`.
    bool SeenLastTime(const ScreenLowerSteps& key) {
        const bool seen = lastSeen_.has_value() && *lastSeen_ == key;
        lastSeen_ = key;
        return seen;
    }
    QImage& Keep(const ScreenLowerSteps& key) {
        key_ = key;
        if (image_.size() != key.size) image_ = QImage(key.size, QImage::Format_RGB32);
        return image_;
    }

    static LowerStepsCache& Instance() {
        static LowerStepsCache cache;
        return cache;
    }

  private:
    ScreenLowerSteps key_;
    QImage image_;
    std::optional<ScreenLowerSteps> lastSeen_;
};

// One drawing run on one target.
class DiagramPainter {
  public:
    DiagramPainter(QPainter& painter, const DiagramTarget& target,
                   const CalculationOutcome& outcome, const DiagramTexts& texts,
                   const DiagramTextObserver* observer)
        : painter_(painter),
          target_(target),
          outcome_(outcome),
          texts_(texts),
          observer_(observer),
          printer_(target.kind == DrawingTarget::Printer),
          spanish_(texts.language == Language::Spanish) {}

    // The key of the screen picture's steps 1 to 5 on a device of `size`.
    static ScreenLowerSteps LowerSteps(const DiagramTarget& target,
                                       const CalculationOutcome& outcome, const DiagramTexts& texts,
                                       QSize size) {
        ScreenLowerSteps key;
        key.size = size;
        key.outerWidth = target.outerWidth;
        key.outerHeight = target.outerHeight;
        key.foreground = target.foreground.rgba();
        key.background = target.background.rgba();
        key.decimalSymbol = texts.decimalSymbol;
        switch (outcome.progress) {
            case CalculationProgress::InputsUnread:
                key.lastStep = 3;
                break;
            case CalculationProgress::PointsPlaced:
                key.lastStep = 4;
                break;
            default:
                key.lastStep = 5;
                break;
        }
        if (key.lastStep >= 4) {
            key.xB = outcome.xB;
            key.zF = outcome.zF;
            key.xD = outcome.xD;
        }
        if (key.lastStep >= 5) key.curve = outcome.curve;
        return key;
    }

    // Marks on `extent` every tile that steps 6 to 9 of the screen picture
    // would touch, painting nothing; text sizes come from `metricsDevice`.
    void MeasureUpperSteps(ScreenDrawingExtent& extent, const QPaintDevice& metricsDevice) {
        if (outcome_.progress != CalculationProgress::Completed) return;
        extent_ = &extent;
        metricsDevice_ = &metricsDevice;
        Prepare(false);
        extentGroup_ = 0;
        DrawLinesAndLegends();
        extentGroup_ = 1;
        DrawQPoint();
        extentGroup_ = 2;
        DrawStaircase();
        extentGroup_ = 3;
        DrawAxisTitles();
        extent_ = nullptr;
    }

    // Draws the steps the outcome allows; with `lowerOnly`, no further than
    // the curve (step 5).
    void Run(bool lowerOnly = false) {
        const CalculationProgress progress = outcome_.progress;
        if (!lowerOnly && DrawLowerStepsFromCache()) {
            if (progress != CalculationProgress::Completed) return;
        } else {
            Prepare();
            DrawGridAndTicks();
            DrawFrameAndDiagonal();
            if (progress == CalculationProgress::InputsUnread) return;
            DrawFeedPoints();
            if (progress == CalculationProgress::PointsPlaced) return;
            DrawCurve();
            if (progress == CalculationProgress::CurveDrawn || lowerOnly) return;
        }
        DrawLinesAndLegends();
        DrawQPoint();
        DrawStaircase();
        DrawAxisTitles();
    }

  private:
    // The screen picture's steps 1 to 5 copied from the cache, when it holds
    // them or the drawing before this one drew the same (it is filled
    // then); the painter is left as step 5 leaves it. False when the steps
    // are to be drawn.
    bool DrawLowerStepsFromCache() {
        if (target_.kind != DrawingTarget::Screen || observer_ != nullptr) return false;
        QPaintDevice* device = painter_.device();
        if (device == nullptr || device->devicePixelRatio() != 1.0) return false;
        if (!painter_.combinedTransform().isIdentity() || painter_.hasClipping()) return false;
        const ScreenLowerSteps key =
            LowerSteps(target_, outcome_, texts_, QSize(device->width(), device->height()));

        LowerStepsCache& cache = LowerStepsCache::Instance();
        const QImage* kept = cache.Find(key);
        if (kept == nullptr) {
            if (!cache.SeenLastTime(key)) return false;
            QImage& image = cache.Keep(key);
            QPainter imagePainter(&image);
            DiagramPainter(imagePainter, target_, outcome_, texts_, nullptr).Run(true);
            kept = &image;
        }
        Prepare(false);
        if (target_.repainted.isEmpty()) {
            painter_.drawImage(QPoint(0, 0), *kept);
        } else {
            // Rectangle by rectangle, each a plain copy of rows: through the
            // paint's clip of many rectangles the copy would go span by span.
            CopyRectangles(*kept, target_.repainted);
        }
        SetPictureThickPen();
        return true;
    }

    // Copies the rectangles of `region` from `image` (opaque) to the same
    // places on the painted device. Where the device is a 32-bit image under
    // a whole-pixel shift (a widget's backing store), the rows are
    // copied straight: through the paint's clip of many rectangles the
    // painter would copy them span by span on worker threads. The region
    // lies inside that clip.
    void CopyRectangles(const QImage& image, const QRegion& region) {
        const QTransform toDevice = painter_.deviceTransform();
        QPaintEngine* engine = painter_.paintEngine();
        QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
        const double dx = toDevice.dx();
        const double dy = toDevice.dy();
        if (device != nullptr && device->devType() == QInternal::Image &&
            toDevice.type() <= QTransform::TxTranslate && dx == std::floor(dx) &&
            dy == std::floor(dy)) {
            auto* target = static_cast<QImage*>(device);
            const QRect bounds =
                target->rect().translated(-static_cast<int>(dx), -static_cast<int>(dy));
            // Opaque 32-bit pixels have the same bytes in all three formats.
            const bool sameBytes = target->format() == image.format() ||
                                   (image.format() == QImage::Format_RGB32 &&
                                    (target->format() == QImage::Format_ARGB32_Premultiplied ||
                                     target->format() == QImage::Format_ARGB32));
            if (sameBytes && target->depth() == 32 && bounds.contains(region.boundingRect()) &&
                image.rect().contains(region.boundingRect())) {
                // The rows the painter itself writes to: bits() could detach
                // the image from them.
                const qsizetype targetLine = target->bytesPerLine();
                auto* targetBits = const_cast<uchar*>(std::as_const(*target).constBits());
                for (const QRect& rect : region) {
                    for (int y = rect.top(); y <= rect.bottom(); ++y) {
                        std::memcpy(targetBits + (y + static_cast<int>(dy)) * targetLine +
                                        (rect.left() + static_cast<int>(dx)) * 4,
                                    image.constScanLine(y) + rect.left() * 4,
                                    static_cast<std::size_t>(rect.width()) * 4);
                    }
                }
                return;
            }
        }
        for (const QRect& rect : region) painter_.drawImage(rect.topLeft(), image, rect);
    }

  private:
    // Step 1: clears the picture (unless told not to), fixes the plot
    // geometry, pen and font.
    void Prepare(bool fill = true) {
        if (printer_) {
            const QTransform toDevice = painter_.combinedTransform();
            deviceScale_ = std::hypot(toDevice.m11(), toDevice.m12());
            if (deviceScale_ <= 0) deviceScale_ = 1;
            penPixelsPerMillimetre_ = target_.printerPixelsPerMillimetre > 0
                                          ? target_.printerPixelsPerMillimetre
                                          : deviceScale_;
            colours_ = PrinterColours(target_.blackAndWhite);
            SetFrame(PlotFrame::ForPrinterPage());
            painter_.setRenderHint(QPainter::Antialiasing, true);
            painter_.setRenderHint(QPainter::TextAntialiasing, true);
            pen_ = QPen(colours_.foreground);
            pen_.setCapStyle(Qt::FlatCap);
            penPixels_ = 1;  // the printer's own pen until a width is accepted
            pen_.setWidthF(penPixels_ / deviceScale_);
            SetPrinterFont(kPrinterFontPoints);
            SetPrinterPenWidth(kPrinterGridPen);
        } else {
            colours_ = PictureColours(target_.foreground);
            SetFrame(PlotFrame::ForPicture(target_.outerWidth, target_.outerHeight));
            pen_ = QPen(colours_.foreground, kPictureThinPen, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin);
            font_ = DiagramPictureFont();
            if (extent_ != nullptr) {
                // Measuring paints nothing: only the text sizes are wanted.
                metrics_.emplace(font_, const_cast<QPaintDevice*>(metricsDevice_));
                return;
            }
            // Lines land on whole pixels, as the picture's own line drawing did.
            painter_.setRenderHint(QPainter::Antialiasing, false);
            painter_.setRenderHint(QPainter::TextAntialiasing, true);
            if (fill) {
                painter_.fillRect(QRectF(0, 0, target_.outerWidth, target_.outerHeight),
                                  target_.background);
            }
            painter_.setFont(font_);
            metrics_.emplace(font_, painter_.device());
        }
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(pen_);
    }

    // Step 2: grid lines every W / 10.01 (dashed on the printer) and the ticks.
    void DrawGridAndTicks() {
        std::array<QString, kGridPasses> labels;
        for (int k = 0; k < kGridPasses; ++k) labels[k] = TickLabel(k, texts_.decimalSymbol);

        std::vector<QLineF> gridLines;
        gridLines.reserve(printer_ ? 2 * 9 * 130 : 2 * 9);
        // Vertical lines and the labels under the plot.
        for (int k = 0; k < kGridPasses; ++k) {
            const double x = left_ + k * width_ / kGridDivisions;
            if (k > 0 && k < kGridPasses - 1) {
                if (printer_) {
                    for (double y = bottom_; y >= bottom_ - height_ + kPrinterDashPitch;
                         y -= kPrinterDashPitch) {
                        gridLines.emplace_back(x, y, x, y - kPrinterDashLength);
                    }
                } else {
                    gridLines.emplace_back(x, bottom_, x, bottom_ - height_);
                }
            }
            const QString& label = labels[k];
            if (printer_) {
                DeferText(label, x - TextWidth(label) / 2, bottom_ + 1);
            } else {
                DeferText(label, x - 2.5 * label.size(), bottom_ + 3);
            }
        }
        // Horizontal lines and the labels left of the plot.
        for (int k = 0; k < kGridPasses; ++k) {
            const double y = bottom_ - k * height_ / kGridDivisions;
            if (k > 0 && k < kGridPasses - 1) {
                if (printer_) {
                    for (double x = left_; x <= left_ + width_ - kPrinterDashPitch;
                         x += kPrinterDashPitch) {
                        gridLines.emplace_back(x, y, x + kPrinterDashLength, y);
                    }
                } else {
                    gridLines.emplace_back(left_, y, left_ + width_, y);
                }
            }
            const QString& label = labels[k];
            if (printer_) {
                DeferText(label, left_ - 1.5 - TextWidth(label), y - 2);
            } else {
                DeferText(label, left_ - 5 - 5.0 * label.size(), y - 7);
            }
        }
        ThinLines(gridLines, colours_.grid);
        FlushTexts();
    }

    // Step 3: the frame in the foreground colour, then the diagonal.
    void DrawFrameAndDiagonal() {
        if (printer_) {
            // Thick printed lines end round, like the picture's thick lines.
            pen_.setCapStyle(Qt::RoundCap);
            pen_.setJoinStyle(Qt::RoundJoin);
            SetPrinterPenWidth(kPrinterPen);
        }
        const std::array<QLineF, 4> frame = {
            QLineF(left_, bottom_, left_ + width_, bottom_),
            QLineF(left_, bottom_, left_, bottom_ - height_),
            QLineF(left_ + width_, bottom_, left_ + width_, bottom_ - height_),
            QLineF(left_, bottom_ - height_, left_ + width_, bottom_ - height_),
        };
        ThinLines(frame, colours_.foreground);
        if (!printer_) SetPictureThickPen();
        Line(Point(0, 0), Point(1, 1), colours_.diagonal);
    }

    // Step 4: the bottoms, feed and distillate points on the diagonal, each
    // only while its value lies in [0, 1].
    void DrawFeedPoints() {
        const struct {
            double value;
            const char* label;
            QColor colour;
        } points[] = {
            {outcome_.xB, "(Xb, Yb)", colours_.bottomsPoint},
            {outcome_.zF, "(Zf, Zf)", colours_.feedPoint},
            {outcome_.xD, "(Xd, Yd)", colours_.distillatePoint},
        };
        for (const auto& point : points) {
            if (!(point.value >= 0 && point.value <= 1)) continue;
            const QPointF at = Point(point.value, point.value);
            const QString label = QString::fromLatin1(point.label);
            if (printer_) {
                WriteText(label, at.x() + 1, at.y() + 1);
                Circle(at, kPrinterCircleRadius, point.colour);
            } else {
                if (target_.kind == DrawingTarget::ReportPicture) {
                    Circle(at, kPictureCircleRadius, point.colour);
                }
                WriteText(label, at.x() + 4, at.y() + 4);
            }
        }
    }

    // Step 5: the equilibrium curve as the calculation sampled it.
    void DrawCurve() {
        QPolygonF curve;
        curve.reserve(kCurvePoints);
        for (const DiagramPoint& p : outcome_.curve) curve.append(Point(p.x, p.y));
        SetPenColour(colours_.curve);
        painter_.drawPolyline(curve);
    }

    // Step 6: the three lines, each with a legend of a swatch and a text.
    void DrawLinesAndLegends() {
        const CalculationOutcome& o = outcome_;
        const double legendX = left_ + 0.405 * width_;
        const struct {
            QPointF from;
            QPointF to;
            QColor colour;
            double legendHeight;  // fraction of H above the plot's bottom
            const char* spanish;
            const char* english;
        } lines[] = {
            {Point(o.xD, o.xD), Point(o.xq, o.yq), colours_.enriching, 0.18,
             "Recta operativa de enriquecimiento", "Enriching operating line"},
            {Point(o.xB, o.xB), Point(o.xq, o.yq), colours_.exhausting, 0.15,
             "Recta operativa de agotamiento", "Exhausting operating line"},
            {Point(o.zF, o.zF), Point(o.xm, o.ym), colours_.qLine, 0.12,
             "Recta q. Estado t\u00e9rmico de la alimentaci\u00f3n",
             "q-Line. Thermal state of feed"},
        };
        for (const auto& line : lines) {
            Line(line.from, line.to, line.colour);
            const double legendY = bottom_ - line.legendHeight * height_;
            const QString legend = QString::fromUtf8(spanish_ ? line.spanish : line.english);
            if (printer_) {
                const double swatchEnd = legendX - 2;
                Line(QPointF(swatchEnd, legendY),
                     QPointF(swatchEnd - kPrinterSwatchLength, legendY), line.colour);
                WriteText(legend, legendX, legendY - 2);
            } else {
                const double swatchEnd = legendX - kPictureLegendGap;
                Line(QPointF(swatchEnd, legendY), QPointF(swatchEnd - 3 * left_, legendY),
                     line.colour);
                WriteText(legend, legendX, legendY - kPictureLegendTextRise);
            }
        }
    }

    // Step 7: the q-point, its label placed by q so it keeps off the lines.
    void DrawQPoint() {
        const double q = outcome_.q;
        const QPointF at = Point(outcome_.xq, outcome_.yq);
        if (target_.kind == DrawingTarget::ReportPicture) {
            Circle(at, kPictureCircleRadius, colours_.qPoint);
        }
        QPointF offset;
        if (q > 0.1 && q <= 0.4) {
            offset = printer_ ? QPointF(-2, 2) : QPointF(-10, 10);
        } else if (q > 0.4 && q < 0.8) {
            offset = printer_ ? QPointF(2, -1) : QPointF(10, -6);
        } else {
            offset = printer_ ? QPointF(1, 1) : QPointF(6, 6);
        }
        WriteText(QStringLiteral("(Xq, Yq)"), at.x() + offset.x(), at.y() + offset.y());
        if (printer_) Circle(at, kPrinterCircleRadius, colours_.qPoint);
    }

    // Step 8: the staircase from (xD, xD); every point on the curve carries
    // its stage number up and to the left of it.
    void DrawStaircase() {
        const int last = std::min(outcome_.lastPointIndex, kStaircaseEntries - 1);
        QPolygonF steps;
        steps.reserve(std::max(last, 1));
        const double gap = printer_ ? kPrinterStageNumberGap : kPictureStageNumberGap;
        const double textHeight = TextHeight();
        for (int i = 1; i <= last; ++i) {
            if (outcome_.stepX[i] == 0) break;
            const QPointF at = Point(outcome_.stepX[i], outcome_.stepY[i]);
            steps.append(at);
            if (i % 2 == 0) {
                const QString& number = StageNumberText(i / 2);
                DeferText(number, at.x() - TextWidth(number) - gap, at.y() - textHeight - gap);
            }
        }
        if (steps.size() > 1) {
            if (extent_ != nullptr) {
                for (qsizetype i = 1; i < steps.size(); ++i)
                    MeasureLine(steps[i - 1], steps[i], colours_.staircase);
            } else {
                SetPenColour(colours_.staircase);
                painter_.drawPolyline(steps);
            }
        }
        FlushTexts();
    }

    // Step 9: the axis titles, y at the top left, x at the bottom right.
    void DrawAxisTitles() {
        if (printer_) {
            SetPrinterFont(kPrinterTitleFontPoints);
            const QString titleY = texts_.yAxisTitle.left(kPrinterTitleCharacters);
            const QString titleX = texts_.xAxisTitle.left(kPrinterTitleCharacters);
            WriteText(titleY, 14, 13);
            WriteText(titleX, 185 - TextWidth(titleX), 184);
            return;
        }
        WriteText(texts_.yAxisTitle, 39, 31);
        const QString& titleX = texts_.xAxisTitle;
        WriteText(titleX, target_.outerWidth - TextWidth(titleX) - 1.5 * left_,
                  target_.outerHeight - TextHeight() - 1.5 * left_);
    }

    void SetFrame(const PlotFrame& frame) {
        frame_ = frame;
        left_ = frame.Left();
        bottom_ = frame.Bottom();
        width_ = frame.PlotWidth();
        height_ = frame.PlotHeight();
    }

    // Target position of the diagram point (x, y).
    QPointF Point(double x, double y) const {
        return QPointF(frame_.ToTargetX(x), frame_.ToTargetY(y));
    }

    void SetPenColour(const QColor& colour) {
        if (pen_.color() == colour) return;
        pen_.setColor(colour);
        painter_.setPen(pen_);
    }

    // Bevel joins look the same as round ones at two whole pixels and cost
    // far less on the 99-segment curve.
    void SetPictureThickPen() {
        pen_.setWidthF(kPictureThickPen);
        pen_.setJoinStyle(Qt::BevelJoin);
        painter_.setPen(pen_);
    }

    // The printer takes whole device pixels; a width under one pixel is
    // refused and the previous one stays in force.
    void SetPrinterPenWidth(double millimetres) {
        const int pixels = PrinterPenPixels(millimetres, penPixelsPerMillimetre_);
        if (pixels < 1) return;
        penPixels_ = pixels;
        pen_.setWidthF(penPixels_ / deviceScale_);
        painter_.setPen(pen_);
    }

    // Printer text is laid out at the device's own resolution, so widths and
    // heights in millimetres do not suffer from hinting at tiny sizes.
    void SetPrinterFont(double points) {
        QPaintDevice* device = painter_.device();
        const double deviceDpi =
            device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72.0;
        const double devicePixels = points * kMillimetresPerPoint * deviceScale_;
        font_ = QFont(QStringLiteral("Arial"));
        font_.setPointSizeF(devicePixels * 72.0 / deviceDpi);
        font_.setBold(false);
        font_.setItalic(false);
        font_.setUnderline(false);
        font_.setStrikeOut(false);
        painter_.setFont(font_);
        metrics_.emplace(font_, device);
    }

    // Grid and frame lines. On the pictures they are axis-parallel and one
    // pixel wide: each fills the pixel column (or row) that holds it, from
    // the pixel of one end to the pixel of the other, both included. Filling
    // costs a fraction of rasterising a line and gives the same pixels.
    template <typename Lines>
    void ThinLines(const Lines& lines, const QColor& colour) {
        if (printer_) {
            SetPenColour(colour);
            painter_.drawLines(std::data(lines), static_cast<int>(std::size(lines)));
            return;
        }
        for (const QLineF& line : lines) {
            const QPoint first(static_cast<int>(std::floor(std::min(line.x1(), line.x2()))),
                               static_cast<int>(std::floor(std::min(line.y1(), line.y2()))));
            const QPoint last(static_cast<int>(std::floor(std::max(line.x1(), line.x2()))),
                              static_cast<int>(std::floor(std::max(line.y1(), line.y2()))));
            painter_.fillRect(QRect(first, last), colour);
        }
    }

    void MeasureLine(const QPointF& from, const QPointF& to, const QColor& colour) {
        ScreenDrawingExtent::Piece piece;
        piece.from = from;
        piece.to = to;
        piece.colour = colour.rgba();
        piece.lineReach = kThickLineReach;
        extent_->Add(extentGroup_, std::move(piece));
    }

    void Line(const QPointF& from, const QPointF& to, const QColor& colour) {
        if (extent_ != nullptr) {
            MeasureLine(from, to, colour);
            return;
        }
        SetPenColour(colour);
        painter_.drawLine(from, to);
    }

    void Circle(const QPointF& centre, double radius, const QColor& colour) {
        SetPenColour(colour);
        const bool antialiased = painter_.testRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setBrush(colour);
        painter_.drawEllipse(centre, radius, radius);
        painter_.setBrush(Qt::NoBrush);
        painter_.setRenderHint(QPainter::Antialiasing, antialiased);
    }

    // Width and height of a text in target units.
    double TextWidth(const QString& text) const {
        if (!printer_) return PictureTextCache::Instance().Get(text, font_, *metrics_).advance;
        return metrics_->horizontalAdvance(text) / TextScale();
    }
    double TextHeight() const { return metrics_->height() / TextScale(); }
    double TextScale() const { return printer_ ? deviceScale_ : 1.0; }

    // Writes a text with its top-left corner at (x, y) in target units.
    void WriteText(const QString& text, double x, double y) {
        DeferText(text, x, y);
        FlushTexts();
    }

    // Texts are collected and written together, so the pen changes once and
    // the printer's device mapping is switched once for the whole batch.
    void DeferText(const QString& text, double x, double y) {
        if (text.isEmpty()) return;
        if (observer_ != nullptr) (*observer_)(text, QPointF(x, y));
        pendingTexts_.push_back({text, QPointF(x, y)});
    }

    void FlushTexts() {
        if (pendingTexts_.empty()) return;
        if (extent_ != nullptr) {
            const double height = TextHeight();
            for (const PendingText& pending : pendingTexts_) {
                ScreenDrawingExtent::Piece piece;
                piece.text = pending.text;
                piece.from = pending.topLeft;
                piece.colour = colours_.foreground.rgba();
                piece.reach = TextReach(pending.topLeft, TextWidth(pending.text), height);
                extent_->Add(extentGroup_, std::move(piece));
            }
            pendingTexts_.clear();
            return;
        }
        SetPenColour(colours_.foreground);
        const double ascent = metrics_->ascent();
        if (printer_) {
            const QTransform toDevice = painter_.combinedTransform();
            const QTransform world = painter_.worldTransform();
            const bool viewTransform = painter_.viewTransformEnabled();
            painter_.setViewTransformEnabled(false);
            painter_.setWorldTransform(QTransform());
            for (const PendingText& pending : pendingTexts_) {
                painter_.drawText(toDevice.map(pending.topLeft) + QPointF(0, ascent), pending.text);
            }
            painter_.setWorldTransform(world);
            painter_.setViewTransformEnabled(viewTransform);
        } else {
            // A static text is placed by its top-left corner, the baseline one
            // ascent below it, exactly like drawText at topLeft + ascent.
            // A text wholly outside a partial repaint is left out: the clip
            // would drop every glyph of it anyway.
            PictureTextCache& cache = PictureTextCache::Instance();
            const QRegion& repainted = target_.repainted;
            const double height = metrics_->height();
            for (const PendingText& pending : pendingTexts_) {
                const PictureTextCache::Entry& entry = cache.Get(pending.text, font_, *metrics_);
                if (!repainted.isEmpty() &&
                    !repainted.intersects(
                        TextReach(pending.topLeft, entry.advance, height).toAlignedRect()))
                    continue;
                painter_.drawStaticText(pending.topLeft, entry.text);
            }
        }
        pendingTexts_.clear();
    }

    struct PendingText {
        QString text;
        QPointF topLeft;  // target units
    };

    QPainter& painter_;
    const DiagramTarget& target_;
    const CalculationOutcome& outcome_;
    const DiagramTexts& texts_;
    const DiagramTextObserver* observer_;
    const bool printer_;
    const bool spanish_;

    ElementColours colours_;
    PlotFrame frame_{0, 0, 1, 1};
    double left_ = 0;    // x of the plot's left edge, target units
    double bottom_ = 0;  // y of the plot's bottom edge, target units
    double width_ = 0;   // W, target units
    double height_ = 0;  // H, target units

    QPen pen_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    double deviceScale_ = 1;             // printer: device pixels per millimetre of the painter
    double penPixelsPerMillimetre_ = 1;  // printer: resolution the pen widths convert with
    int penPixels_ = 1;                  // printer: pen width in force, device pixels
    std::vector<PendingText> pendingTexts_;

    // Measuring instead of painting (see MeasureUpperSteps).
    ScreenDrawingExtent* extent_ = nullptr;
    int extentGroup_ = 0;  // the step being measured, from 0 (step 6)
    const QPaintDevice* metricsDevice_ = nullptr;
};

}  // namespace

const QFont& DiagramPictureFont() {
    static const QFont font = [] {
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(static_cast<int>(kPictureFontPixels));
        arial.setBold(false);
        return arial;
    }();
    return font;
}

bool ScreenLowerSteps::operator==(const ScreenLowerSteps& other) const {
    return size == other.size && outerWidth == other.outerWidth &&
           outerHeight == other.outerHeight && foreground == other.foreground &&
           background == other.background && decimalSymbol == other.decimalSymbol &&
           lastStep == other.lastStep && xB == other.xB && zF == other.zF && xD == other.xD &&
           std::equal(curve.begin(), curve.end(), other.curve.begin(),
                      [](const DiagramPoint& a, const DiagramPoint& b) {
                          return a.x == b.x && a.y == b.y;
                      });
}

ScreenDrawingExtent::ScreenDrawingExtent(const DiagramTarget& target,
                                         const CalculationOutcome& outcome,
                                         const DiagramTexts& texts, const QPaintDevice& device) {
    lower_ =
        DiagramPainter::LowerSteps(target, outcome, texts, QSize(device.width(), device.height()));
    // The measuring run paints nothing, so its painter is never begun.
    QPainter idle;
    DiagramPainter(idle, target, outcome, texts, nullptr).MeasureUpperSteps(*this, device);
}

// Tiles of a surface, marked where a piece may cover pixels.
class TileMarks {
  public:
    explicit TileMarks(QSize size)
        : columns_(std::max(0, (size.width() + kTile - 1) / kTile)),
          rows_(std::max(0, (size.height() + kTile - 1) / kTile)),
          size_(size),
          marks_(static_cast<std::size_t>(columns_) * rows_, 0),
          firstMarked_(static_cast<std::size_t>(rows_), columns_),
          lastMarked_(static_cast<std::size_t>(rows_), -1) {}

    void Mark(const ScreenDrawingExtent::Piece& piece) {
        if (piece.text.isEmpty()) {
            MarkLine(piece.from, piece.to, piece.lineReach);
        } else {
            MarkRect(piece.reach.left(), piece.reach.top(), piece.reach.right(),
                     piece.reach.bottom());
        }
    }

    // Runs of marked tiles row by row, cut to the surface: sorted, apart and
    // of one height per row, as QRegion::setRects takes them.
    QRegion Region() const {
        std::vector<QRect> rects;
        for (int row = 0; row < rows_; ++row) {
            const std::uint8_t* line = marks_.data() + static_cast<std::size_t>(row) * columns_;
            const int top = row * kTile;
            const int height = std::min(kTile, size_.height() - top);
            int column = firstMarked_[row];
            const int last = lastMarked_[row];
            while (column <= last) {
                if (!line[column]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column <= last && line[column]) ++column;
                const int left = first * kTile;
                rects.emplace_back(left, top, std::min(column * kTile, size_.width()) - left,
                                   height);
            }
        }
        QRegion region;
        if (rects.empty()) return region;
        region.setRects(rects.data(), static_cast<int>(rects.size()));
        // The painter cuts a thick line at the bounding rectangle of its clip
        // before rasterising it, which can move the line's pixels: with the
        // surface's first and last pixel in the region, that rectangle is the
        // whole surface, as when the surface is painted whole.
        region += QRect(0, 0, 1, 1);
        region += QRect(size_.width() - 1, size_.height() - 1, 1, 1);
        return region;
    }

  private:
    static constexpr int kTile = ScreenDrawingExtent::kTile;

    void MarkAll() { MarkTiles(0, 0, columns_ - 1, rows_ - 1); }

    // Marks the tiles under the pixels from (left, top) to (right, bottom).
    void MarkRect(double left, double top, double right, double bottom) {
        if (columns_ == 0 || rows_ == 0) return;
        if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) &&
              std::isfinite(bottom))) {
            MarkAll();
            return;
        }
        if (right < 0 || bottom < 0 || left >= size_.width() || top >= size_.height()) return;
        const auto tile = [](double pixels, int count) {
            if (pixels <= 0) return 0;
            if (pixels >= static_cast<double>(count) * kTile) return count - 1;
            return static_cast<int>(pixels) / kTile;
        };
        MarkTiles(tile(left, columns_), tile(top, rows_), tile(right, columns_),
                  tile(bottom, rows_));
    }

    void MarkTiles(int firstColumn, int firstRow, int lastColumn, int lastRow) {
        for (int row = firstRow; row <= lastRow; ++row) {
            std::uint8_t* line = marks_.data() + static_cast<std::size_t>(row) * columns_;
            std::fill(line + firstColumn, line + lastColumn + 1, 1);
            firstMarked_[row] = std::min(firstMarked_[row], firstColumn);
            lastMarked_[row] = std::max(lastMarked_[row], lastColumn);
        }
    }

    void MarkLine(const QPointF& from, const QPointF& to, double reach) {
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        const double major = std::max(std::abs(dx), std::abs(dy));
        // A line far longer than the surface is rare enough to count as everywhere.
        if (!(major <= 4.0 * (size_.width() + size_.height()))) {
            if (columns_ > 0 && rows_ > 0) MarkAll();
            return;
        }
        // A level or upright line (the staircase's) marks one rectangle; a
        // slanted one is cut into pieces no longer than a tile, so that it
        // marks a narrow band.
        const int pieces =
            dx == 0 || dy == 0 ? 1 : std::max(1, static_cast<int>(major / kTile) + 1);
        double x0 = from.x();
        double y0 = from.y();
        for (int i = 1; i <= pieces; ++i) {
            const double x1 = i == pieces ? to.x() : from.x() + dx * i / pieces;
            const double y1 = i == pieces ? to.y() : from.y() + dy * i / pieces;
            MarkRect(std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach,
                     std::max(y0, y1) + reach);
            x0 = x1;
            y0 = y1;
        }
    }

    int columns_;
    int rows_;
    QSize size_;
    std::vector<std::uint8_t> marks_;  // rows_ x columns_
    std::vector<int> firstMarked_;     // per row; columns_ when none
    std::vector<int> lastMarked_;      // per row; -1 when none
};

std::optional<QRegion> ScreenDrawingExtent::ChangedSince(const ScreenDrawingExtent& before) const {
    if (!(lower_ == before.lower_)) return std::nullopt;
    // The drawing writes its pieces in the same order every time, step by
    // step: a piece that stands where the other drawing has the same piece
    // leaves its pixels as they are (a piece that changes over it is
    // repainted with everything under it).
    TileMarks marks(lower_.size);
    for (std::size_t group = 0; group < pieces_.size(); ++group) {
        const std::vector<Piece>& now = pieces_[group];
        const std::vector<Piece>& then = before.pieces_[group];
        const std::size_t common = std::min(now.size(), then.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (now[i] == then[i]) continue;
            marks.Mark(now[i]);
            marks.Mark(then[i]);
        }
        for (std::size_t i = common; i < now.size(); ++i) marks.Mark(now[i]);
        for (std::size_t i = common; i < then.size(); ++i) marks.Mark(then[i]);
    }
    return marks.Region();
}

int PrinterPenPixels(double millimetres, double pixelsPerMillimetre) {
    const double pixels = RoundHalfToEven(millimetres * pixelsPerMillimetre);
    if (!(pixels >= 1)) return 0;
    return static_cast<int>(std::min(pixels, 1.0e6));
}

void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, const DiagramTextObserver* observer) {
    const bool printer = target.kind == DrawingTarget::Printer;
    if (!printer) painter.save();
    DiagramPainter(painter, target, outcome, texts, observer).Run();
    if (!printer) painter.restore();
}

}  // namespace zelkor
