// Coordinates are logical pixels of the 105 x 49 logo; the painter's
// transform maps them onto the target.
#include "gui/help/Logo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "gui/widgets/DesignFonts.h"

namespace zelkor {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kCurveBlue(40, 96, 210);
const QColor kStageRed(214, 64, 40);

// Equilibrium curve of relative volatility 2.5, the same shape the program
// draws by default.
double Equilibrium(double x) { return 2.5 * x / (1.0 + 1.5 * x); }

// x of the curve at vapour fraction y (the inverse of Equilibrium).
double EquilibriumInverse(double y) { return y / (2.5 - 1.5 * y); }

// The little diagram in the square `plot` (logical pixels).
void DrawDiagram(QPainter& painter, const QRectF& plot) {
    const auto point = [&plot](double x, double y) {
        return QPointF(plot.left() + x * plot.width(), plot.bottom() - y * plot.height());
    };

    painter.setBrush(QColor(236, 243, 255));
    painter.setPen(QPen(kNavy, 1.0));
    painter.drawRect(plot);

    painter.setPen(QPen(QColor(120, 130, 160), 0.8));
    painter.drawLine(point(0, 0), point(1, 1));

    QPainterPath curve;
    curve.moveTo(point(0, 0));
    for (int i = 1; i <= 40; ++i) {
        const double x = i / 40.0;
        curve.lineTo(point(x, Equilibrium(x)));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCurveBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);

    // Stages stepped down from the distillate against the diagonal as the
    // operating line (total reflux), so each step touches both lines.
    QPainterPath stages;
    double x = 0.94;
    stages.moveTo(point(x, x));
    for (int stage = 0; stage < 6 && x > 0.06; ++stage) {
        const double y = x;
        const double xNext = EquilibriumInverse(y);
        stages.lineTo(point(xNext, y));
        stages.lineTo(point(xNext, xNext));
        x = xNext;
    }
    painter.setPen(QPen(kStageRed, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(stages);
}

// `font`, made smaller until `text` fits in `width` logical pixels, so the
// logo looks the same whatever font stands in for Arial.
QFont FittingFont(QFont font, const QString& text, double width) {
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace

void DrawLogo(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kLogoWidth, target.height() / kLogoHeight);

    DrawDiagram(painter, QRectF(2.5, 3.5, 42, 42));

    painter.setPen(kNavy);
    const QRectF nameBox(49, 5, 54, 25);
    painter.setFont(FittingFont(ArialFont(16, true), QStringLiteral("Zelkor"), nameBox.width()));
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zelkor"));

    // A rule in the curve's blue under the name ties it to the diagram.
    painter.fillRect(QRectF(49, 31, 54, 2), kCurveBlue);

    painter.setPen(QColor(70, 80, 110));
    const QRectF methodBox(49, 34, 54, 12);
    painter.setFont(FittingFont(ArialFont(7), QStringLiteral("McCabe-Thiele"), methodBox.width()));
    painter.drawText(methodBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("McCabe-Thiele"));
    painter.restore();
}

QImage LogoImage(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(static_cast<int>(std::lround(kLogoWidth * ratio)),
                 static_cast<int>(std::lround(kLogoHeight * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLogo(painter, QRectF(0, 0, kLogoWidth, kLogoHeight));
    return image;
}

}  // namespace zelkor
