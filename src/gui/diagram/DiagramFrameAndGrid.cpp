// Steps 2 and 3 of the diagram: the grid with its ticks, the frame and the
// diagonal.
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/NumberText.h"
#include "gui/diagram/DiagramPainter.h"

namespace zelkor::diagram {

namespace {

// Tick label of k / 10: "0", "0,1", ..., "0,9", "1" with the user's symbol.
QString TickLabel(int k, const QString& decimalSymbol) {
    QString text = QString::fromStdString(LeadingZeroNumberText(k / 10.0));
    text.replace(QLatin1Char('.'), decimalSymbol);
    return text;
}

}  // namespace

// Step 2: grid lines every W / 10.01 (dashed on the printer) and the ticks.
void DiagramPainter::DrawGridAndTicks() {
    const double left = plot_.left;
    const double bottom = plot_.bottom;
    const double width = plot_.width;
    const double height = plot_.height;
    std::array<QString, kGridPasses> labels;
    for (int k = 0; k < kGridPasses; ++k) labels[k] = TickLabel(k, texts_.decimalSymbol);

    std::vector<QLineF> gridLines;
    gridLines.reserve(printer_ ? 2 * 9 * 130 : 2 * 9);
    // Vertical lines and the labels under the plot.
    for (int k = 0; k < kGridPasses; ++k) {
        const double x = left + k * width / kGridDivisions;
        if (k > 0 && k < kGridPasses - 1) {
            if (printer_) {
                for (double y = bottom; y >= bottom - height + kPrinterDashPitch;
                     y -= kPrinterDashPitch) {
                    gridLines.emplace_back(x, y, x, y - kPrinterDashLength);
                }
            } else {
                gridLines.emplace_back(x, bottom, x, bottom - height);
            }
        }
        const QString& label = labels[k];
        if (printer_) {
            DeferText(label, QPointF(x - TextWidth(label) / 2, bottom + 1));
        } else {
            DeferText(label, QPointF(x - 2.5 * label.size(), bottom + 3));
        }
    }
    // Horizontal lines and the labels left of the plot.
    for (int k = 0; k < kGridPasses; ++k) {
        const double y = bottom - k * height / kGridDivisions;
        if (k > 0 && k < kGridPasses - 1) {
            if (printer_) {
                for (double x = left; x <= left + width - kPrinterDashPitch;
                     x += kPrinterDashPitch) {
                    gridLines.emplace_back(x, y, x + kPrinterDashLength, y);
                }
            } else {
                gridLines.emplace_back(left, y, left + width, y);
            }
        }
        const QString& label = labels[k];
        if (printer_) {
            DeferText(label, QPointF(left - 1.5 - TextWidth(label), y - 2));
        } else {
            DeferText(label, QPointF(left - 5 - 5.0 * label.size(), y - 7));
        }
    }
    ThinLines(gridLines, colours_.grid);
    FlushTexts();
}

// Step 3: the frame in the foreground colour, then the diagonal.
void DiagramPainter::DrawFrameAndDiagonal() {
    if (printer_) {
        // Thick printed lines end round, like the picture's thick lines.
        pen_.setCapStyle(Qt::RoundCap);
        pen_.setJoinStyle(Qt::RoundJoin);
        SetPrinterPenWidth(kPrinterPen);
    }
    const double left = plot_.left;
    const double bottom = plot_.bottom;
    const double right = left + plot_.width;
    const double top = bottom - plot_.height;
    const std::array<QLineF, 4> frame = {
        QLineF(left, bottom, right, bottom),
        QLineF(left, bottom, left, top),
        QLineF(right, bottom, right, top),
        QLineF(left, top, right, top),
    };
    ThinLines(frame, colours_.foreground);
    if (!printer_) SetPictureThickPen();
    Line(plot_.Point(0, 0), plot_.Point(1, 1), colours_.diagonal);
}

// Grid and frame lines. On the pictures they are axis-parallel and one pixel
// wide: each fills the pixel column (or row) that holds it, from the pixel of
// one end to the pixel of the other, both included. Filling costs a fraction
// of rasterising a line and gives the same pixels.
template <typename Lines>
void DiagramPainter::ThinLines(const Lines& lines, const QColor& colour) {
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

}  // namespace zelkor::diagram
