// Steps 4, 7 and 9 of the diagram: the points on the diagonal, the q-point
// and the axis titles; and the writing of every text the drawing has.
#include <QRegion>
#include <QTransform>

#include "gui/diagram/DiagramPainter.h"

namespace zelkor::diagram {

QPointF QPointLabelCorner(const PlotArea& plot, const CalculationOutcome& outcome, bool printer) {
    const double q = outcome.q;
    const QPointF at = plot.Point(outcome.xq, outcome.yq);
    QPointF offset;
    if (q > 0.1 && q <= 0.4) {
        offset = printer ? QPointF(-2, 2) : QPointF(-10, 10);
    } else if (q > 0.4 && q < 0.8) {
        offset = printer ? QPointF(2, -1) : QPointF(10, -6);
    } else {
        offset = printer ? QPointF(1, 1) : QPointF(6, 6);
    }
    return QPointF(at.x() + offset.x(), at.y() + offset.y());
}

QPointF PictureXTitleCorner(const DiagramTarget& target, const PlotArea& plot, double width,
                            double height) {
    return QPointF(target.outerWidth - width - 1.5 * plot.left,
                   target.outerHeight - height - 1.5 * plot.left);
}

// Step 4: the bottoms, feed and distillate points on the diagonal, each only
// while its value lies in [0, 1].
void DiagramPainter::DrawFeedPoints() {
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
        const QPointF at = plot_.Point(point.value, point.value);
        const QString label = QString::fromLatin1(point.label);
        if (printer_) {
            WriteText(label, QPointF(at.x() + 1, at.y() + 1));
            Circle(at, kPrinterCircleRadius, point.colour);
        } else {
            if (target_.kind == DrawingTarget::ReportPicture) {
                Circle(at, kPictureCircleRadius, point.colour);
            }
            WriteText(label, QPointF(at.x() + 4, at.y() + 4));
        }
    }
}

// Step 7: the q-point, its label placed by q so it keeps off the lines.
void DiagramPainter::DrawQPoint() {
    const QPointF at = plot_.Point(outcome_.xq, outcome_.yq);
    if (target_.kind == DrawingTarget::ReportPicture) {
        Circle(at, kPictureCircleRadius, colours_.qPoint);
    }
    WriteText(QStringLiteral("(Xq, Yq)"), QPointLabelCorner(plot_, outcome_, printer_));
    if (printer_) Circle(at, kPrinterCircleRadius, colours_.qPoint);
}

// Step 9: the axis titles, y at the top left, x at the bottom right.
void DiagramPainter::DrawAxisTitles() {
    if (printer_) {
        SetPrinterFont(kPrinterTitleFontPoints);
        const QString titleY = texts_.yAxisTitle.left(kPrinterTitleCharacters);
        const QString titleX = texts_.xAxisTitle.left(kPrinterTitleCharacters);
        WriteText(titleY, QPointF(14, 13));
        WriteText(titleX, QPointF(185 - TextWidth(titleX), 184));
        return;
    }
    WriteText(texts_.yAxisTitle, PictureYTitleCorner());
    const QString& titleX = texts_.xAxisTitle;
    WriteText(titleX, PictureXTitleCorner(target_, plot_, TextWidth(titleX), TextHeight()));
}

// Width of a text in target units.
double DiagramPainter::TextWidth(const QString& text) {
    if (!printer_) return textCache_.Get(text, *metrics_).advance;
    return metrics_->horizontalAdvance(text) / TextScale();
}

// Writes a text with its top-left corner at `topLeft` in target units.
void DiagramPainter::WriteText(const QString& text, const QPointF& topLeft) {
    DeferText(text, topLeft);
    FlushTexts();
}

// Texts are collected and written together, so the pen changes once and the
// printer's device mapping is switched once for the whole batch.
void DiagramPainter::DeferText(const QString& text, const QPointF& topLeft) {
    if (text.isEmpty()) return;
    if (observer_ != nullptr) (*observer_)(text, topLeft);
    pendingTexts_.push_back({text, topLeft});
}

void DiagramPainter::FlushTexts() {
    if (pendingTexts_.empty()) return;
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
        // ascent below it, exactly like drawText at topLeft + ascent. A text
        // wholly outside a partial repaint is left out: the clip would drop
        // every glyph of it anyway.
        const double height = metrics_->height();
        for (const PendingText& pending : pendingTexts_) {
            const PictureTextCache::Entry& entry = textCache_.Get(pending.text, *metrics_);
            if (!repainted_.isEmpty() &&
                !repainted_.intersects(
                    TextReach(pending.topLeft, entry.advance, height).toAlignedRect()))
                continue;
            painter_.drawStaticText(pending.topLeft, entry.text);
        }
    }
    pendingTexts_.clear();
}

}  // namespace zelkor::diagram
