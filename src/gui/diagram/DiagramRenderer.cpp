// The drawing run: its steps in order, the screen's kept lower steps, and the
// pens and fonts every step draws with. The steps themselves are in
// DiagramFrameAndGrid.cpp, DiagramCurveAndLines.cpp and
// DiagramLabelsAndMarkers.cpp.
#include "gui/diagram/DiagramRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/NumberText.h"
#include "gui/diagram/DiagramPainter.h"

namespace zelkor {

namespace diagram {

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

QRectF TextReach(const QPointF& topLeft, double advance, double height) {
    return QRectF(topLeft, QSizeF(advance, height))
        .adjusted(-kTextReach, -kTextReach, kTextReach, kTextReach);
}

DiagramPainter::DiagramPainter(QPainter& painter, const DiagramTarget& target,
                               const CalculationOutcome& outcome, const DiagramTexts& texts,
                               PictureTextCache& textCache, LowerStepsCache* lowerSteps,
                               const DiagramTextObserver* observer, const QRegion& repainted)
    : painter_(painter),
      target_(target),
      outcome_(outcome),
      texts_(texts),
      textCache_(textCache),
      lowerSteps_(lowerSteps),
      observer_(observer),
      repainted_(repainted),
      printer_(target.kind == DrawingTarget::Printer),
      spanish_(texts.language == Language::Spanish) {}

void DiagramPainter::Run(bool lowerOnly) {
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

// The screen picture's steps 1 to 5 copied from the cache, when it holds
// them or the drawing before this one drew the same (it is filled then);
// the painter is left as step 5 leaves it. False when the steps are to be
// drawn.
bool DiagramPainter::DrawLowerStepsFromCache() {
    if (lowerSteps_ == nullptr || target_.kind != DrawingTarget::Screen || observer_ != nullptr)
        return false;
    QPaintDevice* device = painter_.device();
    if (device == nullptr || device->devicePixelRatio() != 1.0) return false;
    if (!painter_.combinedTransform().isIdentity() || painter_.hasClipping()) return false;
    const ScreenLowerSteps key =
        ScreenLowerSteps::Of(target_, outcome_, texts_, QSize(device->width(), device->height()));

    const QImage* kept = lowerSteps_->Find(key);
    if (kept == nullptr) {
        if (!lowerSteps_->SeenLastTime(key)) return false;
        // The kept steps serve every paint that follows, whatever it
        // repaints: they are drawn whole, not cut to this paint's region.
        QImage& image = lowerSteps_->Keep(key);
        QPainter imagePainter(&image);
        DiagramPainter(imagePainter, target_, outcome_, texts_, textCache_, nullptr, nullptr,
                       QRegion())
            .Run(true);
        kept = &image;
    }
    Prepare(false);
    if (repainted_.isEmpty()) {
        painter_.drawImage(QPoint(0, 0), *kept);
    } else {
        CopyRegion(*kept, repainted_);
    }
    SetPictureThickPen();
    return true;
}

// Copies the pixels of `region` from `image` (opaque) to the same places on
// the device, through the paint's clip, which holds the region.
void DiagramPainter::CopyRegion(const QImage& image, const QRegion& region) {
    if (CopyRowsStraight(image, region)) return;
    // One copy per rectangle would pay the painter's call a hundred times a
    // drag step, and one copy of the whole region is split span by span
    // among worker threads; a copy of the rectangles of a few pixel rows at
    // a time does neither.
    QRect batch;   // bounding rectangle of the rows gathered so far
    int rows = 0;  // the pixel rows of the rectangles gathered
    const auto copyBatch = [&] {
        if (!batch.isEmpty()) painter_.drawImage(batch.topLeft(), image, batch);
        batch = QRect();
        rows = 0;
    };
    for (const QRect& rect : region) {
        for (int top = rect.top(); top <= rect.bottom(); top += kRowsPerCopy) {
            const QRect piece(rect.left(), top, rect.width(),
                              std::min(kRowsPerCopy, rect.bottom() + 1 - top));
            if (rows + piece.height() > kRowsPerCopy) copyBatch();
            batch = batch.united(piece);
            rows += piece.height();
        }
    }
    copyBatch();
}

// Where the painter writes into a 32-bit image of its own under a
// whole-pixel shift (a widget's backing store), the rows of `region` are
// copied into that image straight, at half the cost of the painter's copy.
// The raster engine detached the image when it began, so writing its scan
// lines reaches the very pixels the painter writes; an image still shared
// is left to the painter. False when nothing was copied.
bool DiagramPainter::CopyRowsStraight(const QImage& image, const QRegion& region) {
    QPaintEngine* engine = painter_.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform toDevice = painter_.deviceTransform();
    const double dx = toDevice.dx();
    const double dy = toDevice.dy();
    if (toDevice.type() > QTransform::TxTranslate || dx != std::floor(dx) || dy != std::floor(dy) ||
        !target->isDetached() || target->depth() != 32)
        return false;
    // Opaque 32-bit pixels have the same bytes in all three formats.
    const bool sameBytes = target->format() == image.format() ||
                           (image.format() == QImage::Format_RGB32 &&
                            (target->format() == QImage::Format_ARGB32_Premultiplied ||
                             target->format() == QImage::Format_ARGB32));
    const QPoint shift(static_cast<int>(dx), static_cast<int>(dy));
    const QRect bounds = region.boundingRect();
    if (!sameBytes || !target->rect().contains(bounds.translated(shift)) ||
        !image.rect().contains(bounds))
        return false;
    uchar* const targetBits = target->bits();  // detached: the painter's own pixels
    const qsizetype targetLine = target->bytesPerLine();
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            std::memcpy(targetBits + (y + shift.y()) * targetLine + (rect.left() + shift.x()) * 4,
                        image.constScanLine(y) + rect.left() * 4,
                        static_cast<std::size_t>(rect.width()) * 4);
        }
    }
    return true;
}

// Step 1: clears the picture (unless told not to), fixes the plot geometry,
// pen and font.
void DiagramPainter::Prepare(bool fill) {
    if (printer_) {
        const QTransform toDevice = painter_.combinedTransform();
        deviceScale_ = std::hypot(toDevice.m11(), toDevice.m12());
        if (deviceScale_ <= 0) deviceScale_ = 1;
        penPixelsPerMillimetre_ = target_.printerPixelsPerMillimetre > 0
                                      ? target_.printerPixelsPerMillimetre
                                      : deviceScale_;
        colours_ = PrinterColours(target_.blackAndWhite);
        plot_ = PlotArea(PlotFrame::ForPrinterPage());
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
        plot_ = PlotArea(PlotFrame::ForPicture(target_.outerWidth, target_.outerHeight));
        pen_ =
            QPen(colours_.foreground, kPictureThinPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        font_ = DiagramPictureFont();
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

void DiagramPainter::SetPenColour(const QColor& colour) {
    if (pen_.color() == colour) return;
    pen_.setColor(colour);
    painter_.setPen(pen_);
}

// Bevel joins look the same as round ones at two whole pixels and cost far
// less on the 99-segment curve.
void DiagramPainter::SetPictureThickPen() {
    pen_.setWidthF(kPictureThickPen);
    pen_.setJoinStyle(Qt::BevelJoin);
    painter_.setPen(pen_);
}

// The printer takes whole device pixels; a width under one pixel is refused
// and the previous one stays in force.
void DiagramPainter::SetPrinterPenWidth(double millimetres) {
    const int pixels = PrinterPenPixels(millimetres, penPixelsPerMillimetre_);
    if (pixels < 1) return;
    penPixels_ = pixels;
    pen_.setWidthF(penPixels_ / deviceScale_);
    painter_.setPen(pen_);
}

// Printer text is laid out at the device's own resolution, so widths and
// heights in millimetres do not suffer from hinting at tiny sizes.
void DiagramPainter::SetPrinterFont(double points) {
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

void DiagramPainter::Line(const QPointF& from, const QPointF& to, const QColor& colour) {
    SetPenColour(colour);
    painter_.drawLine(from, to);
}

void DiagramPainter::Circle(const QPointF& centre, double radius, const QColor& colour) {
    SetPenColour(colour);
    const bool antialiased = painter_.testRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setBrush(colour);
    painter_.drawEllipse(centre, radius, radius);
    painter_.setBrush(Qt::NoBrush);
    painter_.setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace diagram

const QFont& DiagramPictureFont() {
    static const QFont font = [] {
        QFont arial(QStringLiteral("Arial"));
        arial.setPixelSize(static_cast<int>(diagram::kPictureFontPixels));
        arial.setBold(false);
        return arial;
    }();
    return font;
}

int PrinterPenPixels(double millimetres, double pixelsPerMillimetre) {
    const double pixels = RoundHalfToEven(millimetres * pixelsPerMillimetre);
    if (!(pixels >= 1)) return 0;
    return static_cast<int>(std::min(pixels, 1.0e6));
}

void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, DiagramCaches& caches, const QRegion& repainted) {
    const bool printer = target.kind == DrawingTarget::Printer;
    if (!printer) painter.save();
    diagram::DiagramPainter(painter, target, outcome, texts, caches.texts, &caches.lowerSteps,
                            nullptr, printer ? QRegion() : repainted)
        .Run();
    if (!printer) painter.restore();
}

void DrawDiagram(QPainter& painter, const DiagramTarget& target, const CalculationOutcome& outcome,
                 const DiagramTexts& texts, const DiagramTextObserver* observer) {
    const bool printer = target.kind == DrawingTarget::Printer;
    PictureTextCache textCache;  // this drawing's alone
    if (!printer) painter.save();
    diagram::DiagramPainter(painter, target, outcome, texts, textCache, nullptr, observer,
                            QRegion())
        .Run();
    if (!printer) painter.restore();
}

}  // namespace zelkor
