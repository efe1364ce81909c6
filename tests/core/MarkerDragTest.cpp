/*
 * Checks the drag and hover logic of the diagram. MoveMarker turns a dragged marker into a limited
 * position, the input-box texts it writes and a coordinate read-out. MoveOverDiagram and
 * PressOnDiagram decide the read-out, pointer shape, tooltip and any alpha write as the pointer
 * hovers over, presses on or drags the equilibrium curve. Every case uses the same 550 x 550
 * frame, so a value v sits at column 25 + 500 v and row 525 - 500 v. Parameterised suites cover
 * the diagonal markers, the q-point, the margins and the curve drag, and a fixture supplies a
 * lookup table for table mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/MarkerDrag.h"

namespace zelkor {
namespace {

// A 550 x 550 picture: a 500 x 500 plot from (25, 25) to (525, 525).
const PlotFrame kFrame = PlotFrame::ForPicture(550, 550);

// Alpha 2, q 1, reflux 2 and efficiency 1 stay fixed; only the three compositions change between
// cases.
CalculationInputs Boxes(const char* feed, const char* distillate, const char* bottoms) {
    return CalculationInputs{.alpha = "2",
                             .q = "1",
                             .feed = feed,
                             .distillate = distillate,
                             .bottoms = bottoms,
                             .reflux = "2",
                             .efficiency = "1"};
}

// A 12 x 12 marker centred on the pixel (cx, cy).
MarkerRectangle MarkerAt(double cx, double cy) { return {cx - 6, cy - 6, 12, 12}; }

// Drags `marker` so that, before its limits, its centre would be (cx, cy).
MarkerMove DragTo(Marker marker, double cx, double cy, const CalculationInputs& boxes,
                  std::string_view decimalSymbol = ".") {
    // The marker starts centred at (275, 275), the point (0.5, 0.5), and MoveMarker receives the
    // new top-left corner, which is the wanted centre minus half the 12-pixel size.
    return MoveMarker(marker, MarkerAt(275, 275), cx - 6, cy - 6, kFrame, boxes, decimalSymbol);
}

// A marker on the diagonal dragged towards a column.
struct DiagonalRow {
    const char* name;
    Marker marker;
    const char* feed;
    const char* distillate;
    const char* bottoms;
    double pointerColumn;  // centre column before the limits, pixels
    double centre;         // centre column after the limits, pixels
    const char* text;      // what the marker's box shows
};

class DiagonalMarker : public testing::TestWithParam<DiagonalRow> {};

// Each row drags only sideways, to row 100, and the expected centre is the pointer column held
// between the neighbouring markers and the frame. For example, the feed at 0.4 sits at column 225,
// so a bottoms pointer at 300 stops at 224 and its box reads 199 / 500 = 0.398.
TEST_P(DiagonalMarker, StopsAtItsLimits) {
    const DiagonalRow& row = GetParam();
    const MarkerMove move =
        DragTo(row.marker, row.pointerColumn, 100, Boxes(row.feed, row.distillate, row.bottoms));
    EXPECT_DOUBLE_EQ(move.left, row.centre - 6);
    // The marker rides on the diagonal whatever the pointer's row.
    EXPECT_DOUBLE_EQ(move.top, kFrame.ToTargetY(move.x) - 6);
    EXPECT_DOUBLE_EQ(move.y, move.x);
    ASSERT_EQ(move.writes.size(), 1u);
    // Each diagonal marker writes into the box of its own name.
    const InputBox box = row.marker == Marker::Bottoms      ? InputBox::Bottoms
                         : row.marker == Marker::Distillate ? InputBox::Distillate
                                                            : InputBox::Feed;
    EXPECT_EQ(move.writes[0].box, box);
    EXPECT_EQ(move.writes[0].text, row.text);
}

// Worked rows: 88.25 gives 63.25 / 500 = 0.1265, written 0.127 with the half rounded up. Column 26
// gives 0.002, written in exponent form as 2E-3. A feed of 0.9995 sits at 524.75, so the
// distillate stops one pixel to its right at 525.75, past the frame, yet its box reads 0.999. With
// a distillate of 7 and no bottoms, only the frame holds the feed, at 524.
INSTANTIATE_TEST_SUITE_P(
    MarkerDragTest, DiagonalMarker,
    testing::Values(DiagonalRow{"BottomsOnePixelInsideTheFrame", Marker::Bottoms, "0.4", "0.9",
                                "0.1", -80, 26, "2E-3"},
                    DiagonalRow{"BottomsOnePixelLeftOfTheFeed", Marker::Bottoms, "0.4", "0.9",
                                "0.1", 300, 224, "0.398"},
                    DiagonalRow{"BottomsFollowsThePointer", Marker::Bottoms, "0.4", "0.9", "0.1",
                                100.5, 100.5, "0.151"},
                    DiagonalRow{"FeedOnePixelRightOfTheBottoms", Marker::Feed, "0.4", "0.9", "0.1",
                                60, 76, "0.102"},
                    DiagonalRow{"FeedOnePixelLeftOfTheDistillate", Marker::Feed, "0.4", "0.9",
                                "0.1", 510, 474, "0.898"},
                    DiagonalRow{"FeedWithoutUsableNeighboursStaysInside", Marker::Feed, "0.4", "7",
                                "", 900, 524, "0.998"},
                    DiagonalRow{"DistillateOnePixelRightOfTheFeed", Marker::Distillate, "0.4",
                                "0.9", "0.1", 100, 226, "0.402"},
                    DiagonalRow{"DistillateOnePixelInsideTheFrame", Marker::Distillate, "0.4",
                                "0.9", "0.1", 800, 524, "0.998"},
                    DiagonalRow{"DistillateBeyondOneShows999", Marker::Distillate, "0.9995", "0.9",
                                "0.1", 300, 525.75, "0.999"},
                    DiagonalRow{"DecimalHalfRoundsUp", Marker::Bottoms, "0.4", "0.9", "0.1", 88.25,
                                88.25, "0.127"}),
    [](const testing::TestParamInfo<DiagonalRow>& info) { return info.param.name; });

TEST(MarkerDragTest, WritesWithTheUsersDecimalSymbol) {
    // Column 175 is 150 / 500 = 0.3, written with the comma that was passed in.
    const MarkerMove move = DragTo(Marker::Feed, 175, 0, Boxes("0.4", "0.9", "0.1"), ",");
    ASSERT_EQ(move.writes.size(), 1u);
    EXPECT_EQ(move.writes[0].text, "0,3");
}

TEST(MarkerDragTest, ReadoutShowsWhereTheMarkerStoodWithItsSuffix) {
    const CalculationInputs boxes = Boxes("0.4", "0.9", "0.1");
    // The read-out shows where the marker stood before this move: (0.1, 0.1), from its centre at
    // (75, 475), not the corner (0, 0) it is sent to.
    MarkerMove move = MoveMarker(Marker::Bottoms, MarkerAt(75, 475), 0, 0, kFrame, boxes, ",");
    EXPECT_TRUE(move.readout.visible);
    EXPECT_EQ(move.readout.caption, "x = 0,1   y = 0,1 (xb, yb)");

    // The q-point reads its own row; the diagonal markers read y = x.
    move = MoveMarker(Marker::QPoint, MarkerAt(275, 175), 0, 0, kFrame, boxes, ".");
    EXPECT_EQ(move.readout.caption, "x = 0.5   y = 0.7 (xq, yq)");
    // Although it is centred on row 0, the distillate marker reads its column's value for y as
    // well.
    move = MoveMarker(Marker::Distillate, MarkerAt(475, 0), 500, 0, kFrame, boxes, ".");
    EXPECT_EQ(move.readout.caption, "x = 0.9   y = 0.9 (xd, yd)");
    move = MoveMarker(Marker::Feed, MarkerAt(225, 225), 200, 0, kFrame, boxes, ".");
    EXPECT_EQ(move.readout.caption, "x = 0.4   y = 0.4 (zf, zf)");
}

TEST(MarkerDragTest, ReadoutIsHiddenWhileTheMarkerStandsOutsideThePlot) {
    // A distillate typed as 1.2 puts its marker in the right margin.
    const MarkerMove move = MoveMarker(Marker::Distillate, MarkerAt(625, -75), 400, 0, kFrame,
                                       Boxes("0.4", "1.2", "0.1"), ".");
    EXPECT_FALSE(move.readout.visible);
    EXPECT_FALSE(move.readout.caption);
    EXPECT_EQ(move.writes.size(), 1u);
}

// The q-point dragged to a pixel, with zF 0.5, xD 0.9, xB 0.1.
struct QPointRow {
    const char* name;
    double cx, cy;  // centre before the limits, pixels
    double xq, yq;  // the q-point after the limits
    const char* q;
    const char* R;
};

class QPointMarker : public testing::TestWithParam<QPointRow> {};

// q comes from the slope from the feed point (zF, zF) to the q-point, and R from the slope from
// (xD, xD) to it. In the first row, (275, 175) is (0.5, 0.7), straight above the feed, so q is 1.
// The slope 0.2 / 0.4 = 0.5 to the distillate point gives R = 0.5 / (1 - 0.5) = 1.
TEST_P(QPointMarker, SetsQThenReflux) {
    const QPointRow& row = GetParam();
    const MarkerMove move = DragTo(Marker::QPoint, row.cx, row.cy, Boxes("0.5", "0.9", "0.1"));
    EXPECT_DOUBLE_EQ(move.x, row.xq);
    EXPECT_NEAR(move.y, row.yq, 1E-12);
    EXPECT_DOUBLE_EQ(move.left, kFrame.ToTargetX(row.xq) - 6);
    EXPECT_NEAR(move.top, kFrame.ToTargetY(row.yq) - 6, 1E-9);
    ASSERT_EQ(move.writes.size(), 2u);
    EXPECT_EQ(move.writes[0].box, InputBox::Q);
    EXPECT_EQ(move.writes[0].text, row.q);
    EXPECT_EQ(move.writes[1].box, InputBox::Reflux);
    EXPECT_EQ(move.writes[1].text, row.R);
}

// Below the diagonal, (375, 400) is (0.7, 0.25) and is raised to 0.71, giving slope 1.05 and q =
// 1.05 / 0.05 = 21, and slope 0.95 and R = 19. At (0.498, 0.598) the slope is -49 and q = 0.98,
// which is written as 1. The nearly flat case gives q near 0.02, written as 0, while 0.04 one row
// later is kept. The top-left corner is clamped to (0.002, 0.998).
INSTANTIATE_TEST_SUITE_P(
    MarkerDragTest, QPointMarker,
    testing::Values(
        QPointRow{"StraightAboveTheFeedGivesOne", 275, 175, 0.5, 0.7, "1", "1"},
        QPointRow{"StraightAboveTheDistillateGivesMinusOne", 475, 50, 0.9, 0.95, "9", "-1"},
        QPointRow{"BelowTheDiagonalIsLiftedAboveIt", 375, 400, 0.7, 0.71, "21", "19"},
        QPointRow{"SteeperThan50IsVertical", 276, 215, 0.502, 0.62, "1", "2.373"},
        QPointRow{"SteeperThanMinus50IsVertical", 274, 215, 0.498, 0.62, "1", "2.295"},
        QPointRow{"SlopeMinus49CatchesOne", 274, 226, 0.498, 0.598, "1", "3.02"},
        QPointRow{"NearlyFlatCatchesZero", 125, 272, 0.2, 0.506, "0", "1.288"},
        QPointRow{"JustOutsideTheCatchOfZero", 125, 268.75, 0.2, 0.5125, "0.04", "1.24"},
        QPointRow{"OnePixelInsideTheTopLeftCorner", -40, -40, 0.002, 0.998, "0.5", "-0.098"}),
    [](const testing::TestParamInfo<QPointRow>& info) { return info.param.name; });

TEST(MarkerDragTest, SlopeFormulasOfTheLines) {
    EXPECT_EQ(QFromQLineSlope(1), 5);  // the diagonal itself
    EXPECT_EQ(QFromQLineSlope(kVerticalSlope), 1);
    EXPECT_DOUBLE_EQ(QFromQLineSlope(-1), 0.5);
    EXPECT_EQ(RefluxFromEnrichingSlope(1), 500);
    EXPECT_EQ(RefluxFromEnrichingSlope(kVerticalSlope), -1);
    EXPECT_DOUBLE_EQ(RefluxFromEnrichingSlope(0.75), 3);
}

// Builds a context for the relative-volatility curve with only the alpha text, language and
// decimal symbol set.
CurveContext RelativeVolatility(const char* alpha, Language language = Language::English,
                                std::string_view decimalSymbol = ".") {
    CurveContext curve;
    curve.alphaText = alpha;
    curve.language = language;
    curve.decimalSymbol = decimalSymbol;
    return curve;
}

// Alpha 2 at x = 0.5: the curve is at y = 2/3, row 525 - 333.33 = 191.67.
TEST(MarkerDragTest, HoverNearTheCurveReadsTheCurvesPoint) {
    // Row 196 is 4.33 pixels below the curve and counts as near it, so the caption gives the
    // curve's y to five digits rather than the pointer's 0.658.
    const DiagramMove move =
        MoveOverDiagram(275, 196, kFrame, false, false, RelativeVolatility("2"));
    EXPECT_TRUE(move.readout.visible);
    EXPECT_EQ(move.readout.caption, "VLE curve: x = 0.5   y = 0.66667");
    EXPECT_EQ(move.pointer, PointerShape::SizeVertical);
    EXPECT_EQ(move.tooltip, "VLE (Vapor-Liquid equilibrium) curve");
    EXPECT_FALSE(move.overTableCurve);
    EXPECT_FALSE(move.alphaWrite);

    // Row 187 lies 4.67 pixels above the curve and is also caught; the caption uses the comma and
    // the Spanish texts.
    const DiagramMove spanish = MoveOverDiagram(275, 187, kFrame, false, false,
                                                RelativeVolatility("2", Language::Spanish, ","));
    EXPECT_EQ(spanish.readout.caption, "Curva de equilibrio: x = 0,5   y = 0,66667");
    EXPECT_EQ(spanish.tooltip, "Curva de equilibrio líquido-vapor");
}

TEST(MarkerDragTest, HoverAwayFromTheCurveReadsThePointer) {
    // One row lower, 5.33 pixels off, the read-out falls back to the pointer's own y, 328 / 500 =
    // 0.656, and the tooltip is set to an empty string.
    const DiagramMove move =
        MoveOverDiagram(275, 197, kFrame, false, false, RelativeVolatility("2"));
    EXPECT_TRUE(move.readout.visible);
    EXPECT_EQ(move.readout.caption, "x = 0.5   y = 0.656");
    EXPECT_EQ(move.pointer, PointerShape::Default);
    EXPECT_EQ(move.tooltip, "");
}

TEST(MarkerDragTest, OtherLanguageWritesNoCurveTexts) {
    const DiagramMove move =
        MoveOverDiagram(275, 196, kFrame, false, false, RelativeVolatility("2", Language::German));
    EXPECT_EQ(move.readout.caption, "x = 0.5   y = 0.658");
    EXPECT_FALSE(move.tooltip);
    EXPECT_EQ(move.pointer, PointerShape::SizeVertical);
}

TEST(MarkerDragTest, PoleOfANegativeAlphaIsAwayFromTheCurve) {
    // Alpha -1: 1 - x (1 - alpha) is 0 at x = 0.5.
    const DiagramMove move =
        MoveOverDiagram(275, 275, kFrame, false, false, RelativeVolatility("-1"));
    EXPECT_EQ(move.pointer, PointerShape::Default);
    EXPECT_EQ(move.tooltip, "");
    EXPECT_FALSE(PressOnDiagram(275, 275, kFrame, RelativeVolatility("-1")).startCurveDrag);
}

// Points in the margins or on the frame: the read-out hides and the pointer
// and tooltip are left alone.
struct MarginRow {
    const char* name;
    double X, Y;
};

class MarginPointer : public testing::TestWithParam<MarginRow> {};

// The frame lines fail like the margins: column 25 and row 525 are outside. Hovering leaves the
// pointer and tooltip unset, whereas a running curve drag resets them to Default and an empty
// string.
TEST_P(MarginPointer, HidesTheReadout) {
    const MarginRow& row = GetParam();
    const DiagramMove hover =
        MoveOverDiagram(row.X, row.Y, kFrame, false, false, RelativeVolatility("2"));
    EXPECT_FALSE(hover.readout.visible);
    EXPECT_FALSE(hover.readout.caption);
    EXPECT_EQ(hover.pointer, PointerShape::Keep);
    EXPECT_FALSE(hover.tooltip);

    // A curve drag stops changing alpha there.
    const DiagramMove drag =
        MoveOverDiagram(row.X, row.Y, kFrame, false, true, RelativeVolatility("2"));
    EXPECT_FALSE(drag.readout.visible);
    EXPECT_FALSE(drag.alphaWrite);
    EXPECT_EQ(drag.pointer, PointerShape::Default);
    EXPECT_EQ(drag.tooltip, "");

    const DiagramPress press = PressOnDiagram(row.X, row.Y, kFrame, RelativeVolatility("2"));
    EXPECT_FALSE(press.startCurveDrag);
    EXPECT_FALSE(press.tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    MarkerDragTest, MarginPointer,
    testing::Values(MarginRow{"LeftMargin", 10, 300}, MarginRow{"OnTheLeftFrame", 25, 300},
                    MarginRow{"OnTheBottomFrame", 300, 525}, MarginRow{"TopMargin", 300, 5},
                    MarginRow{"RightMargin", 540, 300}, MarginRow{"OnTheOrigin", 25, 525}),
    [](const testing::TestParamInfo<MarginRow>& info) { return info.param.name; });

// The curve dragged through the pointer (alpha box irrelevant).
struct CurveDragRow {
    const char* name;
    double X, Y;
    const char* alpha;
};

class CurveDrag : public testing::TestWithParam<CurveDragRow> {};

// The alpha written is the one whose curve passes through the pointer. (275, 125) is (0.5, 0.8),
// and 0.8 (1 - 0.5) / (0.5 (1 - 0.8)) = 4; (125, 325) is (0.2, 0.4), giving 0.32 / 0.12 = 2.667 to
// three decimals.
TEST_P(CurveDrag, SetsAlphaOfTheCurveThroughThePointer) {
    const CurveDragRow& row = GetParam();
    const DiagramMove move =
        MoveOverDiagram(row.X, row.Y, kFrame, false, true, RelativeVolatility("2"));
    ASSERT_TRUE(move.alphaWrite);
    EXPECT_EQ(move.alphaWrite->box, InputBox::Alpha);
    EXPECT_EQ(move.alphaWrite->text, row.alpha);
    EXPECT_EQ(move.pointer, PointerShape::SizeVertical);
    EXPECT_EQ(move.tooltip, "VLE (Vapor-Liquid equilibrium) curve");
    EXPECT_TRUE(move.readout.visible);
}

// On the diagonal alpha would be 1, and below it less than 1; both cases write 1.01.
INSTANTIATE_TEST_SUITE_P(MarkerDragTest, CurveDrag,
                         testing::Values(CurveDragRow{"AboveTheDiagonal", 275, 125, "4"},
                                         CurveDragRow{"RoundsToThreeDecimals", 125, 325, "2.667"},
                                         CurveDragRow{"OnTheDiagonal", 275, 275, "1.01"},
                                         CurveDragRow{"BelowTheDiagonal", 400, 450, "1.01"}),
                         [](const testing::TestParamInfo<CurveDragRow>& info) {
                             return info.param.name;
                         });

TEST(MarkerDragTest, MarkerDragOnlyUpdatesTheReadout) {
    // While a marker is dragged (the first flag), even a point near the curve reads the pointer's
    // y, 0.658, and the pointer, tooltip and alpha are left alone.
    const DiagramMove move = MoveOverDiagram(275, 196, kFrame, true, true, RelativeVolatility("2"));
    EXPECT_EQ(move.readout.caption, "x = 0.5   y = 0.658");
    EXPECT_EQ(move.pointer, PointerShape::Keep);
    EXPECT_FALSE(move.tooltip);
    EXPECT_FALSE(move.alphaWrite);
    EXPECT_FALSE(move.overTableCurve);
}

class MarkerDragTableModeTest : public testing::Test {
  protected:
    // At x = 0.5 the table curve (row 175) and the relative-volatility curve (row 191.67) lie
    // about 17 pixels apart, so each test point is near only one of them.
    void SetUp() override {
        lookup_ = std::make_unique<LookupTables>();
        lookup_->yAtX[500] = 0.7;  // row 525 - 350 = 175 at x = 0.5
        curve_.tableMode = true;
        curve_.lookup = lookup_.get();
        curve_.alphaText = "2";  // the relative-volatility curve: row 191.67 at x = 0.5
        curve_.language = Language::English;
    }

    std::unique_ptr<LookupTables> lookup_;
    CurveContext curve_;
};

TEST_F(MarkerDragTableModeTest, HoverNearTheTableCurveOffersTheDoubleClick) {
    // Row 179 is 4 pixels below the table curve: the pointer is kept, the double-click hint is
    // shown, and the read-out takes the table's y.
    const DiagramMove move = MoveOverDiagram(275, 179, kFrame, false, false, curve_);
    EXPECT_TRUE(move.overTableCurve);
    EXPECT_EQ(move.pointer, PointerShape::Keep);
    EXPECT_EQ(move.tooltip, "Double click: Edit VLE table");
    EXPECT_EQ(move.readout.caption, "VLE curve: x = 0.5   y = 0.7");

    curve_.language = Language::Spanish;
    EXPECT_EQ(MoveOverDiagram(275, 171, kFrame, false, false, curve_).tooltip,
              "Doble clic: Editar tabla Equilibrio líquido-vapor");
}

TEST_F(MarkerDragTableModeTest, HoverAwayClearsTheFlag) {
    // Six pixels off the table curve, nothing is offered.
    const DiagramMove move = MoveOverDiagram(275, 181, kFrame, false, false, curve_);
    EXPECT_FALSE(move.overTableCurve);
    EXPECT_EQ(move.pointer, PointerShape::Default);
    EXPECT_EQ(move.tooltip, "");
}

TEST_F(MarkerDragTableModeTest, PressTestsTheRelativeVolatilityCurveAndStartsNoDrag) {
    // In table mode a press near the relative-volatility curve only shows its tooltip and starts
    // no drag; a press on the table curve shows none, and a curve drag writes no alpha.
    const DiagramPress onVolatilityCurve = PressOnDiagram(275, 190, kFrame, curve_);
    EXPECT_FALSE(onVolatilityCurve.startCurveDrag);
    EXPECT_EQ(onVolatilityCurve.pointer, PointerShape::Keep);
    EXPECT_EQ(onVolatilityCurve.tooltip, "VLE (Vapor-Liquid equilibrium) curve");

    const DiagramPress onTableCurve = PressOnDiagram(275, 175, kFrame, curve_);
    EXPECT_FALSE(onTableCurve.tooltip);

    const DiagramMove drag = MoveOverDiagram(275, 125, kFrame, false, true, curve_);
    EXPECT_FALSE(drag.alphaWrite);
}

TEST(MarkerDragTest, PressNearTheCurveStartsTheCurveDrag) {
    // Row 187 is 4.67 pixels above the curve, close enough to start a drag; row 197 is 5.33 below
    // and leaves the pointer and tooltip as they were.
    const DiagramPress press = PressOnDiagram(275, 187, kFrame, RelativeVolatility("2"));
    EXPECT_TRUE(press.startCurveDrag);
    EXPECT_EQ(press.pointer, PointerShape::SizeVertical);
    EXPECT_EQ(press.tooltip, "VLE (Vapor-Liquid equilibrium) curve");

    const DiagramPress away = PressOnDiagram(275, 197, kFrame, RelativeVolatility("2"));
    EXPECT_FALSE(away.startCurveDrag);
    EXPECT_EQ(away.pointer, PointerShape::Keep);
    EXPECT_FALSE(away.tooltip);
}

}  // namespace
}  // namespace zelkor
