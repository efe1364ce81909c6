// Where a screen drawing can change pixels once its lower steps stand, so
// that a drawing that replaces another repaints only where they differ.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/Calculation.h"
#include "gui/diagram/DiagramCaches.h"
#include "gui/diagram/DiagramRenderer.h"

class QPaintDevice;

namespace zelkor {

// The pieces a screen drawing paints over its lower steps (its lines,
// legends, q-point label, staircase, stage numbers and axis titles), each
// with the pixels it may cover. Taken from the drawing's own geometry
// without painting anything, so that a drawing that replaces another with
// the same lower steps repaints only where a line or text of one is not in
// the other, in 8-pixel tiles.
class ScreenDrawingExtent {
  public:
    // The screen drawing of `outcome` on `device` (its size and its text
    // metrics), as DrawDiagram would paint it there; the text widths come
    // from `textCache`, as the drawing's own do.
    ScreenDrawingExtent(const DiagramTarget& target, const CalculationOutcome& outcome,
                        const DiagramTexts& texts, const QPaintDevice& device,
                        PictureTextCache& textCache);

    // The surface pixels that can differ between the drawing `before` and
    // this one; nothing when they can differ anywhere (the lower steps or the
    // size changed).
    std::optional<QRegion> ChangedSince(const ScreenDrawingExtent& before) const;

    static constexpr int kTile = 8;  // pixels, square

    // A line or a text the drawing paints and the pixels it may cover.
    struct Piece {
        QString text;  // empty for a line
        QPointF from;  // a line's ends, or a text's top-left corner
        QPointF to;
        QRgb colour = 0;
        QRectF reach;  // a text's pixels; a line reaches `lineReach` beyond its ends
        double lineReach = 0;

        bool operator==(const Piece& other) const {
            return text == other.text && from == other.from && to == other.to &&
                   colour == other.colour && reach == other.reach && lineReach == other.lineReach;
        }
    };

  private:
    ScreenLowerSteps lower_;
    // The drawing's steps 6 to 9, each in drawing order.
    std::array<std::vector<Piece>, 4> pieces_;
};

}  // namespace zelkor
