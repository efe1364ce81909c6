// Draws the knob, the button face and the column drawing with QPainter.
// Coordinates are logical pixels; half-pixel positions keep thin lines crisp.
#include "gui/widgets/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmapCache>
#include <QPointF>
#include <QRectF>
#include <cmath>

#include "gui/widgets/OpaqueImage.h"

namespace zelkor {

namespace {

// --- Knob ----------------------------------------------------------------

// Outline of the pointer: a short tip over a block with rounded lower corners,
// symmetric about x = 7.5 so the tip stands over the knob's centre.
QPainterPath KnobOutline() {
    constexpr double kLeft = 1.5, kRight = 13.5, kShoulder = 5.0, kBottom = 12.5, kRadius = 2.0;
    QPainterPath path;
    path.moveTo(7.5, 1.0);
    path.lineTo(kRight, kShoulder);
    path.lineTo(kRight, kBottom - kRadius);
    path.quadTo(kRight, kBottom, kRight - kRadius, kBottom);
    path.lineTo(kLeft + kRadius, kBottom);
    path.quadTo(kLeft, kBottom, kLeft, kBottom - kRadius);
    path.lineTo(kLeft, kShoulder);
    path.closeSubpath();
    return path;
}

void DrawKnob(QPainter& painter) {
    const QPainterPath outline = KnobOutline();

    // Soft shadow to the right and below: two offsets of fading grey.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 50, 70, 40));
    painter.drawPath(outline.translated(1.5, 1.5));
    painter.setBrush(QColor(40, 50, 70, 70));
    painter.drawPath(outline.translated(1.0, 1.0));

    QLinearGradient body(0, 0.5, 0, 12.5);
    body.setColorAt(0.0, QColor(170, 210, 255));
    body.setColorAt(0.45, QColor(96, 150, 235));
    body.setColorAt(1.0, QColor(44, 96, 196));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(22, 52, 132), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(outline);

    // Gloss on the upper left and two grip grooves on the block.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    painter.drawLine(QPointF(7.0, 2.6), QPointF(3.0, 5.6));
    painter.drawLine(QPointF(2.6, 5.8), QPointF(2.6, 10.0));
    painter.setPen(QPen(QColor(24, 58, 140, 170), 1.0));
    painter.drawLine(QPointF(6.0, 6.5), QPointF(6.0, 10.5));
    painter.drawLine(QPointF(9.0, 6.5), QPointF(9.0, 10.5));
    painter.setPen(QPen(QColor(200, 225, 255, 150), 1.0));
    painter.drawLine(QPointF(7.0, 6.5), QPointF(7.0, 10.5));
    painter.drawLine(QPointF(10.0, 6.5), QPointF(10.0, 10.5));
}

// --- Button face -----------------------------------------------------------

void DrawButtonFace(QPainter& painter) {
    const QRectF bar(0.5, 0.5, kButtonFaceWidth - 1.0, kButtonFaceHeight - 1.0);
    constexpr double kRadius = 8.0;

    // Glossy fill: a bright upper half with a sharp edge at the middle and a
    // soft glow rising from the bottom.
    QLinearGradient fill(0, bar.top(), 0, bar.bottom());
    fill.setColorAt(0.00, QColor(248, 252, 255));
    fill.setColorAt(0.46, QColor(214, 234, 255));
    fill.setColorAt(0.50, QColor(176, 210, 250));
    fill.setColorAt(0.80, QColor(190, 220, 252));
    fill.setColorAt(1.00, QColor(222, 240, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(bar, kRadius, kRadius);

    // Inner highlight just inside the border, strongest at the top.
    QLinearGradient highlight(0, bar.top(), 0, bar.bottom());
    highlight.setColorAt(0.0, QColor(255, 255, 255, 220));
    highlight.setColorAt(0.5, QColor(255, 255, 255, 60));
    highlight.setColorAt(1.0, QColor(255, 255, 255, 140));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(highlight), 1.0));
    painter.drawRoundedRect(bar.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);

    painter.setPen(QPen(QColor(81, 131, 195), 1.0));
    painter.drawRoundedRect(bar, kRadius, kRadius);
}

// --- Column drawing ----------------------------------------------------------

// Geometry of the column drawing, in logical pixels. The stream letters of
// the panel stand at fixed places over it: "F" above the feed arrow, "L D"
// below the reflux and distillate arrow, "B" above the bottoms arrow.
constexpr double kShellLeft = 30.5;
constexpr double kShellRight = 90.5;
constexpr double kShellTop = 34.5;
constexpr double kShellBottom = 336.5;
constexpr double kShellCap = 14.0;  // height of the rounded ends
constexpr double kShellCentre = (kShellLeft + kShellRight) / 2;
constexpr int kTrays = 10;
constexpr double kFirstTray = 66.5;
constexpr double kTrayPitch = 26.0;
constexpr double kTrayLength = 42.0;
constexpr double kWeirHeight = 3.0;
constexpr double kFeedY = 209.5;
constexpr double kFeedStart = 3.5;
constexpr double kVapourRiseY = 12.5;
constexpr double kExchangerRadius = 11.0;
constexpr QPointF kCondenserCentre(128.5, 30.5);
constexpr double kRefluxY = 86.5;
constexpr double kStreamEnd = 156.5;
constexpr QPointF kReboilerCentre(104.5, 358.5);
constexpr double kBoilUpY = 318.5;

const QColor kDrawingGrey(112, 112, 112);

// A filled arrowhead with its point at `tip`, pointing along (dx, dy).
void ArrowHead(QPainter& painter, QPointF tip, double dx, double dy) {
    constexpr double kLength = 6.0, kHalfWidth = 3.0;
    const double norm = std::hypot(dx, dy);
    const QPointF along(dx / norm, dy / norm);
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * kLength;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + across * kHalfWidth);
    head.lineTo(base - across * kHalfWidth);
    head.closeSubpath();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDrawingGrey);
    painter.drawPath(head);
    painter.restore();
}

// Heat-exchanger symbol: a circle crossed by a diagonal arrow towards its
// right, rising (condenser) or falling (reboiler, keeping clear of the "B").
void Exchanger(QPainter& painter, QPointF centre, bool rising) {
    painter.setBrush(QColor(244, 249, 255));
    painter.drawEllipse(centre, kExchangerRadius, kExchangerRadius);
    painter.setBrush(Qt::NoBrush);
    const double reach = kExchangerRadius + 4.0;
    const double rise = rising ? -1.0 : 1.0;
    const QPointF tail = centre + QPointF(-reach, -rise * reach);
    const QPointF tip = centre + QPointF(reach, rise * reach);
    painter.drawLine(tail, tip - QPointF(3.0, rise * 3.0));
    ArrowHead(painter, tip, 1, rise);
}

void DrawColumn(QPainter& painter) {
    const QPen line(kDrawingGrey, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);

    // Shell with rounded ends and a faint cylindrical shading.
    const QRectF shell(kShellLeft, kShellTop, kShellRight - kShellLeft, kShellBottom - kShellTop);
    QLinearGradient shading(kShellLeft, 0, kShellRight, 0);
    shading.setColorAt(0.0, QColor(226, 238, 252));
    shading.setColorAt(0.35, QColor(252, 254, 255));
    shading.setColorAt(1.0, QColor(204, 222, 244));
    painter.setBrush(shading);
    painter.setPen(QPen(kDrawingGrey, 1.5));
    painter.drawRoundedRect(shell, (kShellRight - kShellLeft) / 2, kShellCap);

    // Trays, alternately fixed to the left and the right wall, each with a
    // small weir at its free end.
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    for (int tray = 0; tray < kTrays; ++tray) {
        const double y = kFirstTray + tray * kTrayPitch;
        const bool fromLeft = tray % 2 == 0;
        const double wall = fromLeft ? kShellLeft : kShellRight;
        const double end = fromLeft ? kShellLeft + kTrayLength : kShellRight - kTrayLength;
        painter.drawLine(QPointF(wall, y), QPointF(end, y));
        painter.drawLine(QPointF(end, y), QPointF(end, y - kWeirHeight));
    }

    // Feed entering the left wall.
    painter.drawLine(QPointF(kFeedStart, kFeedY), QPointF(kShellLeft - 5.0, kFeedY));
    ArrowHead(painter, QPointF(kShellLeft, kFeedY), 1, 0);

    // Overhead vapour up from the top and across into the condenser.
    const double condenserTop = kCondenserCentre.y() - kExchangerRadius;
    const double condenserBottom = kCondenserCentre.y() + kExchangerRadius;
    QPainterPath vapour;
    vapour.moveTo(kShellCentre, kShellTop);
    vapour.lineTo(kShellCentre, kVapourRiseY);
    vapour.lineTo(kCondenserCentre.x(), kVapourRiseY);
    vapour.lineTo(kCondenserCentre.x(), condenserTop - 5.0);
    painter.drawPath(vapour);
    ArrowHead(painter, QPointF(kCondenserCentre.x(), condenserTop), 0, 1);
    painter.setPen(QPen(kDrawingGrey, 1.5));
    Exchanger(painter, kCondenserCentre, true);
    painter.setPen(line);

    // Condensate down to the double arrow: reflux back in, distillate out.
    painter.drawLine(QPointF(kCondenserCentre.x(), condenserBottom),
                     QPointF(kCondenserCentre.x(), kRefluxY));
    painter.drawLine(QPointF(kShellRight + 5.0, kRefluxY), QPointF(kStreamEnd - 5.0, kRefluxY));
    ArrowHead(painter, QPointF(kShellRight, kRefluxY), -1, 0);
    ArrowHead(painter, QPointF(kStreamEnd, kRefluxY), 1, 0);

    // Liquid from the bottom to the reboiler, vapour back into the column.
    const double reboilerLeft = kReboilerCentre.x() - kExchangerRadius;
    const double reboilerRight = kReboilerCentre.x() + kExchangerRadius;
    const double reboilerTop = kReboilerCentre.y() - kExchangerRadius;
    QPainterPath liquid;
    liquid.moveTo(kShellCentre, kShellBottom);
    liquid.lineTo(kShellCentre, kReboilerCentre.y());
    liquid.lineTo(reboilerLeft - 5.0, kReboilerCentre.y());
    painter.drawPath(liquid);
    ArrowHead(painter, QPointF(reboilerLeft, kReboilerCentre.y()), 1, 0);
    QPainterPath boilUp;
    boilUp.moveTo(kReboilerCentre.x(), reboilerTop);
    boilUp.lineTo(kReboilerCentre.x(), kBoilUpY);
    boilUp.lineTo(kShellRight + 5.0, kBoilUpY);
    painter.drawPath(boilUp);
    ArrowHead(painter, QPointF(kShellRight, kBoilUpY), -1, 0);
    painter.setPen(QPen(kDrawingGrey, 1.5));
    Exchanger(painter, kReboilerCentre, false);
    painter.setPen(line);

    // Bottoms leaving the reboiler to the right.
    painter.drawLine(QPointF(reboilerRight, kReboilerCentre.y()),
                     QPointF(kStreamEnd - 5.0, kReboilerCentre.y()));
    ArrowHead(painter, QPointF(kStreamEnd, kReboilerCentre.y()), 1, 0);
}

template <typename Draw>
QImage Picture(int width, int height, qreal devicePixelRatio, Draw draw) {
    QImage image = OpaqueImage(width, height, devicePixelRatio, kPanelColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    painter.end();
    return image;
}

// The picture from the application's pixmap cache, drawn when the cache
// lacks it: the knobs, the buttons and the windows that show them share one
// drawing, and the start can draw them before the main window is built.
QPixmap CachedPixmap(const QString& name, qreal devicePixelRatio, QImage (*draw)(qreal)) {
    const QString key = QStringLiteral("zelkor/artwork/") + name + QLatin1Char('@') +
                        QString::number(devicePixelRatio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(draw(devicePixelRatio));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

}  // namespace

QImage KnobImage(qreal devicePixelRatio) {
    return Picture(kKnobWidth, kKnobHeight, devicePixelRatio, DrawKnob);
}

QImage ButtonFaceImage(qreal devicePixelRatio) {
    return Picture(kButtonFaceWidth, kButtonFaceHeight, devicePixelRatio, DrawButtonFace);
}

QImage ColumnDrawingImage(qreal devicePixelRatio) {
    return Picture(kColumnDrawingWidth, kColumnDrawingHeight, devicePixelRatio, DrawColumn);
}

QPixmap KnobPixmap(qreal devicePixelRatio) {
    return CachedPixmap(QStringLiteral("knob"), devicePixelRatio, KnobImage);
}

QPixmap ButtonFacePixmap(qreal devicePixelRatio) {
    return CachedPixmap(QStringLiteral("buttonface"), devicePixelRatio, ButtonFaceImage);
}

QPixmap ColumnDrawingPixmap(qreal devicePixelRatio) {
    return CachedPixmap(QStringLiteral("column"), devicePixelRatio, ColumnDrawingImage);
}

}  // namespace zelkor
