// Draws the collate pictures: each sheet is a white page with a folded
// corner, a thin shadow and its page number in the visible top-left corner,
// so that the number of a sheet stays readable behind the one in front.
#include "gui/printing/CollateArtwork.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cmath>
#include <initializer_list>

#include "gui/widgets/OpaqueImage.h"

namespace zelkor {

namespace {

// The copies frame behind the pictures is white.
const QColor kPictureBackground(255, 255, 255);
const QColor kSheetBorder(96, 96, 128);
const QColor kSheetShadow(190, 196, 220);
const QColor kNumberColour(40, 40, 96);
const QColor kFoldColour(220, 224, 240);

constexpr double kFold = 4.0;  // pixels of the folded top-right corner

// One sheet with its top-left corner at `topLeft`, `size` logical pixels.
void Sheet(QPainter& painter, QPointF topLeft, QSizeF size, int number) {
    const QRectF page(topLeft + QPointF(0.5, 0.5), size - QSizeF(1, 1));

    painter.setPen(Qt::NoPen);
    painter.setBrush(kSheetShadow);
    painter.drawRect(page.translated(1.5, 1.5));

    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - kFold, page.top());
    outline.lineTo(page.right(), page.top() + kFold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    painter.setBrush(Qt::white);
    painter.setPen(QPen(kSheetBorder, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(outline);

    QPainterPath fold;
    fold.moveTo(page.right() - kFold, page.top());
    fold.lineTo(page.right() - kFold, page.top() + kFold);
    fold.lineTo(page.right(), page.top() + kFold);
    fold.closeSubpath();
    painter.setBrush(kFoldColour);
    painter.drawPath(fold);

    // A few grey text lines below the number, for the look of a page.
    painter.setPen(QPen(kFoldColour, 1.0));
    for (double y = page.top() + 12.5; y < page.bottom() - 2; y += 3)
        painter.drawLine(QPointF(page.left() + 3, y), QPointF(page.right() - 3, y));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kNumberColour);
    painter.drawText(QRectF(topLeft.x() + 1, topLeft.y() + 1, 7, 10), Qt::AlignCenter,
                     QString::number(number));
}

// Sheets of one stack, back to front, each `step` further right and down.
void Stack(QPainter& painter, QPointF topLeft, QSizeF sheet, QPointF step,
           std::initializer_list<int> numbers) {
    QPointF at = topLeft;
    for (const int number : numbers) {
        Sheet(painter, at, sheet, number);
        at += step;
    }
}

}  // namespace

QPixmap CollatedPicture(qreal devicePixelRatio) {
    QImage image = OpaqueImage(kCollatedPictureWidth, kCollatedPictureHeight, devicePixelRatio,
                               kPictureBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QSizeF sheet(20, 26);
    const QPointF step(7, 7);
    for (const double left : {8.0, 52.0}) Stack(painter, QPointF(left, 1), sheet, step, {1, 2, 3});
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap UncollatedPicture(qreal devicePixelRatio) {
    QImage image = OpaqueImage(kUncollatedPictureWidth, kUncollatedPictureHeight, devicePixelRatio,
                               kPictureBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QSizeF sheet(18, 25);
    const QPointF step(9, 6);
    int left = 4;
    for (const int number : {1, 2, 3}) {
        Stack(painter, QPointF(left, 1), sheet, step, {number, number});
        left += 37;
    }
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace zelkor
