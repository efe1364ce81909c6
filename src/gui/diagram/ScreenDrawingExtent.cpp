#include "gui/diagram/ScreenDrawingExtent.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/PlotFrame.h"
#include "gui/diagram/DiagramPainter.h"

namespace zelkor {

namespace {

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

}  // namespace

ScreenDrawingExtent::ScreenDrawingExtent(const DiagramTarget& target,
                                         const CalculationOutcome& outcome,
                                         const DiagramTexts& texts, const QPaintDevice& device,
                                         PictureTextCache& textCache)
    : lower_(ScreenLowerSteps::Of(target, outcome, texts, QSize(device.width(), device.height()))) {
    if (outcome.progress != CalculationProgress::Completed) return;
    using namespace diagram;
    const PlotArea plot(PlotFrame::ForPicture(target.outerWidth, target.outerHeight));
    const ElementColours colours = PictureColours(target.foreground);
    const QFontMetricsF metrics(DiagramPictureFont(), &device);
    const double textHeight = metrics.height();
    const auto width = [&](const QString& text) { return textCache.Get(text, metrics).advance; };
    const auto addLine = [&](int group, const QPointF& from, const QPointF& to,
                             const QColor& colour) {
        Piece piece;
        piece.from = from;
        piece.to = to;
        piece.colour = colour.rgba();
        piece.lineReach = kThickLineReach;
        pieces_.at(group).push_back(std::move(piece));
    };
    const auto addText = [&](int group, const QString& text, const QPointF& topLeft) {
        if (text.isEmpty()) return;
        Piece piece;
        piece.text = text;
        piece.from = topLeft;
        piece.colour = colours.foreground.rgba();
        piece.reach = TextReach(topLeft, width(text), textHeight);
        pieces_.at(group).push_back(std::move(piece));
    };

    // In the order the drawing paints them, step by step.
    const bool spanish = texts.language == Language::Spanish;
    for (const LegendedLine& line : LegendedLines(plot, outcome, colours, false, spanish)) {
        addLine(0, line.line.p1(), line.line.p2(), line.colour);
        addLine(0, line.swatch.p1(), line.swatch.p2(), line.colour);
        addText(0, line.legend, line.legendTopLeft);
    }
    addText(1, QStringLiteral("(Xq, Yq)"), QPointLabelCorner(plot, outcome, false));
    const QPolygonF steps = StaircaseCorners(plot, outcome);
    for (qsizetype i = 1; i < steps.size(); ++i)
        addLine(2, steps[i - 1], steps[i], colours.staircase);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!CarriesStageNumber(i)) continue;
        const QString& number = textCache.StageNumber(static_cast<int>((i + 1) / 2));
        addText(2, number,
                StageNumberCorner(steps[i], width(number), textHeight, kPictureStageNumberGap));
    }
    addText(3, texts.yAxisTitle, PictureYTitleCorner());
    addText(3, texts.xAxisTitle,
            PictureXTitleCorner(target, plot, width(texts.xAxisTitle), textHeight));
}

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

}  // namespace zelkor
