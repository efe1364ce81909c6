/*
 * Tests the slider arithmetic in SliderMath. It checks which box each knob writes and what text a
 * drag to a given knob position writes there. It checks how ClampKnobLeft keeps a knob's centre on
 * its track, and how PlaceKnobs turns the boxes back into knob positions and a thermal-state
 * label. Drags go through DragText, which turns a percentage of the track into a knob Left with
 * LeftAtPercent and calls SliderDragValue on the matching entry of kSliderTracks. Several tests
 * write a box by a drag, place the knobs from that box, and check that the knob lands where the
 * written value puts it, not where the pointer was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SliderMath.h"

namespace zelkor {
namespace {

// A typical document: every box readable, the fractions in order.
CalculationInputs TypicalBoxes() {
    // Feed 0.5 lies between bottoms 0.1 and distillate 0.9, which the feed, distillate and bottoms
    // knobs use as their limits. q = 1 makes PlaceKnobs name a saturated liquid at its bubble
    // point.
    return CalculationInputs{.alpha = "2.5",
                             .q = "1",
                             .feed = "0.5",
                             .distillate = "0.9",
                             .bottoms = "0.1",
                             .reflux = "2",
                             .efficiency = "1"};
}

// The knob Left whose percentage is p on `track`, as a drag would leave it.
float LeftAtPercent(const SliderTrack& track, double p) {
    // The knob centre lies p percent of the way from X1 to X2, and Left is half a knob width
    // before it. On the alpha track (centre range 15 to 155, half width 7.5, as the placement rows
    // use), p = 50 gives 15 + 70 - 7.5 = 77.5.
    return static_cast<float>(track.X1 + p / 100 * (track.X2 - track.X1) - track.knobWidth / 2);
}

// The knob Left that puts the centre at `centre`.
double LeftOfCentre(const SliderTrack& track, double centre) {
    // Expected positions below are stated as centres, while the code works with Lefts, so this
    // subtracts half a knob width.
    return centre - track.knobWidth / 2;
}

std::string DragText(Slider slider, double p, const CalculationInputs& boxes,
                     std::string_view rminText = "1", std::string_view decimalSymbol = ".") {
    const SliderTrack& track = kSliderTracks[IndexOf(slider)];
    const std::optional<BoxWrite> write =
        SliderDragValue(slider, LeftAtPercent(track, p), track, boxes, rminText, decimalSymbol);
    return write ? write->text : "<none>";
}

// Each slider maps onto the box of the same name.
TEST(SliderMathTest, EachSliderWritesItsOwnBox) {
    EXPECT_EQ(SliderInputBox(Slider::Alpha), InputBox::Alpha);
    EXPECT_EQ(SliderInputBox(Slider::Q), InputBox::Q);
    EXPECT_EQ(SliderInputBox(Slider::Feed), InputBox::Feed);
    EXPECT_EQ(SliderInputBox(Slider::Distillate), InputBox::Distillate);
    EXPECT_EQ(SliderInputBox(Slider::Reflux), InputBox::Reflux);
    EXPECT_EQ(SliderInputBox(Slider::Efficiency), InputBox::Efficiency);
    EXPECT_EQ(SliderInputBox(Slider::Bottoms), InputBox::Bottoms);
}

// q before rounding, and what the box shows.
struct QKnobRow {
    const char* name;
    double q;
    const char* text;
};

class QKnobCatches : public testing::TestWithParam<QKnobRow> {};

TEST_P(QKnobCatches, ShowsTheCaughtValue) {
    const QKnobRow& row = GetParam();
    // Inverts the q scale, which runs from -1.5 at p = 0 to 2.5 at p = 100: 4 units over 100
    // percent, 25 percent per unit, with q = 0.5 at 50 percent. For example, q = 1 sits at 62.5
    // percent.
    const double p = (row.q - 0.5) * 25 + 50;
    EXPECT_EQ(DragText(Slider::Q, p, TypicalBoxes()), row.text);
}

// The rows bracket each catch, and the names show that the value is rounded to two decimals before
// the catch is tested. So 0.957 (0.96) is caught to 1 while 0.952 (0.95) stays, and 1.043 is
// caught while 1.047 shows 1.05. The catch around 0 is symmetric, and -0.047 keeps its sign. Away
// from a catch, 0.4349 shows two decimals.
INSTANTIATE_TEST_SUITE_P(SliderMathTest, QKnobCatches,
                         testing::Values(QKnobRow{"JustBelowTheCatchOfOne", 0.952, "0.95"},
                                         QKnobRow{"RoundsIntoTheCatchOfOne", 0.957, "1"},
                                         QKnobRow{"TopOfTheCatchOfOne", 1.043, "1"},
                                         QKnobRow{"JustAboveTheCatchOfOne", 1.047, "1.05"},
                                         QKnobRow{"BottomOfTheCatchOfZero", -0.043, "0"},
                                         QKnobRow{"TopOfTheCatchOfZero", 0.043, "0"},
                                         QKnobRow{"JustAboveTheCatchOfZero", 0.047, "0.05"},
                                         QKnobRow{"JustBelowTheCatchOfZero", -0.047, "-0.05"},
                                         QKnobRow{"MixtureTwoDecimals", 0.4349, "0.43"}),
                         [](const testing::TestParamInfo<QKnobRow>& info) {
                             // Row names become the test-name suffixes, so each must be a unique
                             // identifier.
                             return info.param.name;
                         });

TEST(SliderMathTest, QKnobJumpsToTheExactPositionOfOne) {
    // After the box shows 1 the knobs are re-placed from it: the q knob sits
    // where q = 1 is, not where the pointer left it.
    CalculationInputs boxes = TypicalBoxes();
    // p = (1.03 - 0.5) * 25 + 50 = 63.25, which lies inside the catch of 1, so the box is written
    // as "1".
    boxes.q = DragText(Slider::Q, (1.03 - 0.5) * 25 + 50, boxes);
    ASSERT_EQ(boxes.q, "1");
    const KnobPlacement placement = PlaceKnobs(boxes, "1", Language::English);
    ASSERT_TRUE(placement.knobLeft[IndexOf(Slider::Q)]);
    EXPECT_FLOAT_EQ(*placement.knobLeft[IndexOf(Slider::Q)],
                    LeftAtPercent(kSliderTracks[IndexOf(Slider::Q)], 62.5));
}

TEST(SliderMathTest, WritesWithTheUsersDecimalSymbol) {
    // The same 0.952 drag as in the catch rows is written with a comma in place of the point.
    EXPECT_EQ(DragText(Slider::Q, (0.952 - 0.5) * 25 + 50, TypicalBoxes(), "1", ","), "0,95");
}

// A knob pushed past either end of its track.
struct TrackEndRow {
    const char* name;
    Slider slider;
    double proposedLeft;
    const char* text;
};

class KnobAtTrackEnd : public testing::TestWithParam<TrackEndRow> {};

TEST_P(KnobAtTrackEnd, StopsAtTheEndWithTheRangeEnd) {
    const TrackEndRow& row = GetParam();
    const SliderTrack& track = kSliderTracks[IndexOf(row.slider)];
    // ClampKnobLeft keeps the knob centre between X1 and X2, so any proposedLeft beyond an end
    // gives that end minus half a knob width.
    const float left = ClampKnobLeft(track, row.proposedLeft);
    // A proposedLeft of 0 counts as a left push on tracks whose X1 lies right of 0, such as reflux
    // at 348.
    const float end = row.proposedLeft < track.X1 ? track.X1 : track.X2;
    EXPECT_FLOAT_EQ(left, end - track.knobWidth / 2);
    const std::optional<BoxWrite> write =
        SliderDragValue(row.slider, left, track, TypicalBoxes(), "1", ".");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->text, row.text);
}

// The fraction knobs limit one another. Feed stops 0.001 inside bottoms 0.1 and distillate 0.9.
// Distillate stops 0.001 above feed and at 0.999. Bottoms stops at 0.001 and 0.001 below feed, and
// its 0.001 is shown in E form. Reflux's left end with Rmin 1 is R = 1.001^1.5, about 1.0015,
// which rounds to "1".
INSTANTIATE_TEST_SUITE_P(
    SliderMathTest, KnobAtTrackEnd,
    testing::Values(TrackEndRow{"AlphaLeft", Slider::Alpha, -400, "1.01"},
                    TrackEndRow{"AlphaRight", Slider::Alpha, 900, "20"},
                    TrackEndRow{"QLeft", Slider::Q, -400, "-1.5"},
                    TrackEndRow{"QRight", Slider::Q, 900, "2.5"},
                    TrackEndRow{"EfficiencyLeft", Slider::Efficiency, 0, "0.01"},
                    TrackEndRow{"EfficiencyRight", Slider::Efficiency, 900, "1"},
                    TrackEndRow{"FeedLeftIsAboveBottoms", Slider::Feed, -400, "0.101"},
                    TrackEndRow{"FeedRightIsBelowDistillate", Slider::Feed, 900, "0.899"},
                    TrackEndRow{"DistillateLeftIsAboveFeed", Slider::Distillate, 0, "0.501"},
                    TrackEndRow{"DistillateRight", Slider::Distillate, 900, "0.999"},
                    TrackEndRow{"BottomsLeft", Slider::Bottoms, 0, "1E-3"},
                    TrackEndRow{"BottomsRightIsBelowFeed", Slider::Bottoms, 900, "0.499"},
                    TrackEndRow{"RefluxLeftWithRminOne", Slider::Reflux, 0, "1"}),
    [](const testing::TestParamInfo<TrackEndRow>& info) { return info.param.name; });

// Inside the track the Left passes through unchanged. At Left 77.5 the centre is 85, and (85 - 15)
// / 140 is 50 percent.
TEST(SliderMathTest, KnobInsideItsTrackIsLeftWhereThePointerPutIt) {
    const SliderTrack& track = kSliderTracks[IndexOf(Slider::Alpha)];
    EXPECT_FLOAT_EQ(ClampKnobLeft(track, 60.25), 60.25f);
    EXPECT_DOUBLE_EQ(SliderPercent(track, 77.5f), 50.0);
}

// p that gives reflux ratio r for the given Rmin before rounding.
double PercentForReflux(double r, double rmin) {
    // The reflux scale is R = Rmin * (p / 10 + 1.001)^1.5, so p = ((R / Rmin)^(2/3) - 1.001) * 10.
    // For example, R = Rmin gives p = -0.01, just left of the track, which is why the left end
    // shows slightly more than Rmin.
    return (std::pow(r / rmin, 2.0 / 3.0) - 1.001) * 10;
}

struct RefluxRow {
    const char* name;
    // The text handed to the slider as the Rmin box; the rmin field holds how the slider is
    // expected to read it.
    const char* rminText;
    double rmin;  // the value the slider works with
    double r;     // R before rounding
    const char* text;
};

class RefluxKnob : public testing::TestWithParam<RefluxRow> {};

// The drag goes to the percentage that gives R exactly, so the shown text tests only the rounding
// and the dropping of small fractions.
TEST_P(RefluxKnob, RoundsAndDropsSmallFractions) {
    const RefluxRow& row = GetParam();
    EXPECT_EQ(
        DragText(Slider::Reflux, PercentForReflux(row.r, row.rmin), TypicalBoxes(), row.rminText),
        row.text);
}

INSTANTIATE_TEST_SUITE_P(
    SliderMathTest, RefluxKnob,
    testing::Values(RefluxRow{"FractionBelowLimitDropsToWhole", "1.2", 1.2, 3.112, "3"},
                    RefluxRow{"TwoPointOneTwoDropsToTwo", "1.2", 1.2, 2.121, "2"},
                    RefluxRow{"TwoPointOneSixStays", "1.2", 1.2, 2.158, "2.16"},
                    RefluxRow{"OnePointNineStays", "1.2", 1.2, 1.902, "1.9"},
                    RefluxRow{"FractionOfExactlyPointFifteenStays", "1.2", 1.2, 3.151, "3.15"},
                    RefluxRow{"RoundsBeforeSnapping", "1.2", 1.2, 4.146, "4.15"},
                    RefluxRow{"RminWithDecimalComma", "1,2", 1.2, 3.112, "3"},
                    RefluxRow{"EmptyRminCountsAsOne", "", 1, 2.503, "2.5"},
                    RefluxRow{"ZeroRminCountsAsOne", "0", 1, 5.047, "5"},
                    RefluxRow{"UnreadableRminCountsAsOne", "1E400", 1, 2.503, "2.5"},
                    RefluxRow{"NegativeRminIsUsedAsItIs", "-1.2", -1.2, -3.121, "-3.12"}),
    [](const testing::TestParamInfo<RefluxRow>& info) { return info.param.name; });

TEST(SliderMathTest, RefluxKnobJumpsToTheWholeNumber) {
    CalculationInputs boxes = TypicalBoxes();
    // Drags to R = 3.112, which the box shows as "3".
    boxes.reflux = DragText(Slider::Reflux, PercentForReflux(3.112, 1.2), boxes, "1.2");
    ASSERT_EQ(boxes.reflux, "3");
    // The knob is re-placed from the written "3", not from R = 3.112 where the pointer was.
    const KnobPlacement placement = PlaceKnobs(boxes, "1.2", Language::English);
    ASSERT_TRUE(placement.knobLeft[IndexOf(Slider::Reflux)]);
    // R = 3 with Rmin 1.2: 3/1.2 = t^1.5 gives t = 1.842, 8.41 % of the track.
    EXPECT_NEAR(*placement.knobLeft[IndexOf(Slider::Reflux)], 352.274231, 1E-4);
}

TEST(SliderMathTest, AbsurdRminThatOverflowsLeavesTheBox) {
    // At Left 480 the centre is 487.5, about 99.6 percent along the reflux track. There R = 1E308
    // * 10.97^1.5 exceeds the largest double, so no write is returned and the box keeps its text.
    EXPECT_FALSE(SliderDragValue(Slider::Reflux, 480, kSliderTracks[IndexOf(Slider::Reflux)],
                                 TypicalBoxes(), "1E308", "."));
}

TEST(SliderMathTest, FeedDragWithoutUsableDistillateUsesPoint999) {
    CalculationInputs boxes = TypicalBoxes();
    // 1.2 is above 1, so the feed drag limits itself with 0.999 instead.
    boxes.distillate = "1.2";
    // The feed knob's right end: xB + (0.999 - xB - 0.002) + 0.001.
    EXPECT_EQ(DragText(Slider::Feed, 100, boxes), "0.998");
    boxes.bottoms = "abc";
    EXPECT_EQ(DragText(Slider::Feed, 0, boxes), "2E-3");  // 0.002 below 0.01 displays in E form
}

TEST(SliderMathTest, FeedKnobIsPlacedWithDistillatePoint81) {
    CalculationInputs boxes = TypicalBoxes();
    // For placement, unlike the drag above, 0.81 stands in for the unusable distillate.
    boxes.distillate = "1.2";
    const KnobPlacement placement = PlaceKnobs(boxes, "1", Language::English);
    const SliderTrack& track = kSliderTracks[IndexOf(Slider::Feed)];
    // The feed range runs from bottoms + 0.001 = 0.101 to distillate - 0.001 = 0.809, so m is
    // 0.708 units spread over the track's width in pixels.
    const double m = (0.81 - 0.001 - 0.1 - 0.001) / (track.X2 - track.X1);
    ASSERT_TRUE(placement.knobLeft[IndexOf(Slider::Feed)]);
    // The centre is X1 plus the feed's distance above 0.101, converted to pixels by m.
    EXPECT_NEAR(*placement.knobLeft[IndexOf(Slider::Feed)],
                LeftOfCentre(track, track.X1 + (0.5 - 0.1 - 0.001) / m), 1E-4);
    // The distillate knob itself shows 0.81 too.
    const SliderTrack& distillate = kSliderTracks[IndexOf(Slider::Distillate)];
    // The distillate range runs from feed + 0.001 = 0.501 to 0.999, and the knob is placed (0.999
    // - 0.81) / md pixels back from X2.
    const double md = (0.999 - 0.5 - 0.001) / (distillate.X2 - distillate.X1);
    ASSERT_TRUE(placement.knobLeft[IndexOf(Slider::Distillate)]);
    EXPECT_NEAR(*placement.knobLeft[IndexOf(Slider::Distillate)],
                LeftOfCentre(distillate, distillate.X2 + (0.81 - 0.999) / md), 1E-4);
}

// An empty feed box makes both drags limit against 0.5: the distillate's left end is 0.501 and the
// bottoms' right end is 0.499.
TEST(SliderMathTest, FractionDragsWithoutUsableFeedUsePointFive) {
    CalculationInputs boxes = TypicalBoxes();
    boxes.feed = "";
    EXPECT_EQ(DragText(Slider::Distillate, 0, boxes), "0.501");
    EXPECT_EQ(DragText(Slider::Bottoms, 100, boxes), "0.499");
}

// A value in the box puts its knob where a drag writing that value left it.
struct RoundTripRow {
    const char* name;
    Slider slider;
    const char* text;
};

class KnobRoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(KnobRoundTrip, DragAtThePlacedKnobWritesTheSameText) {
    const RoundTripRow& row = GetParam();
    CalculationInputs boxes = TypicalBoxes();
    // The pointers are listed in slider index order, so IndexOf(row.slider) picks that slider's
    // box.
    std::string* target[] = {&boxes.alpha,  &boxes.q,          &boxes.feed,   &boxes.distillate,
                             &boxes.reflux, &boxes.efficiency, &boxes.bottoms};
    *target[IndexOf(row.slider)] = row.text;
    // Rmin 1.2 gives the reflux row a scale other than the plain one.
    const KnobPlacement placement = PlaceKnobs(boxes, "1.2", Language::English);
    ASSERT_TRUE(placement.knobLeft[IndexOf(row.slider)]);
    // A drag to exactly the placed Left must write the same text back, so placement and drag
    // invert each other at these values.
    const std::optional<BoxWrite> write =
        SliderDragValue(row.slider, *placement.knobLeft[IndexOf(row.slider)],
                        kSliderTracks[IndexOf(row.slider)], boxes, "1.2", ".");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->text, row.text);
}

// Each value lies inside its range with the typical boxes: feed 0.437 between 0.101 and 0.899,
// bottoms 0.043 below 0.499, and distillate 0.951 above 0.501.
INSTANTIATE_TEST_SUITE_P(SliderMathTest, KnobRoundTrip,
                         testing::Values(RoundTripRow{"Alpha", Slider::Alpha, "3.47"},
                                         RoundTripRow{"Q", Slider::Q, "0.37"},
                                         RoundTripRow{"Feed", Slider::Feed, "0.437"},
                                         RoundTripRow{"Distillate", Slider::Distillate, "0.951"},
                                         RoundTripRow{"Reflux", Slider::Reflux, "2.47"},
                                         RoundTripRow{"Efficiency", Slider::Efficiency, "0.73"},
                                         RoundTripRow{"Bottoms", Slider::Bottoms, "0.043"}),
                         [](const testing::TestParamInfo<RoundTripRow>& info) {
                             return info.param.name;
                         });

TEST(SliderMathTest, UnreadableBoxStopsThePlacement) {
    // Each of the six boxes read first stops everything when unreadable.
    std::string CalculationInputs::*fields[] = {
        &CalculationInputs::feed, &CalculationInputs::distillate, &CalculationInputs::bottoms,
        &CalculationInputs::q,    &CalculationInputs::alpha,      &CalculationInputs::efficiency};
    // "1E400" overflows a double, so the box is unreadable. Each field is spoiled alone on fresh
    // typical boxes.
    for (auto field : fields) {
        CalculationInputs boxes = TypicalBoxes();
        boxes.*field = "1E400";
        const KnobPlacement placement = PlaceKnobs(boxes, "1", Language::English);
        // No knob gets a position and no thermal state is named.
        for (int i = 0; i < kSliderCount; ++i) EXPECT_FALSE(placement.knobLeft[i]) << i;
        EXPECT_FALSE(placement.thermalState);
    }
}

TEST(SliderMathTest, UnreadableRefluxOrRminDoesNotStopThePlacement) {
    CalculationInputs boxes = TypicalBoxes();
    boxes.reflux = "1E400";  // reads 0: the left end
    // Rmin "1E400" is unreadable too, yet placement carries on, and the reflux centre lands on X1.
    const KnobPlacement placement = PlaceKnobs(boxes, "1E400", Language::English);
    const SliderTrack& track = kSliderTracks[IndexOf(Slider::Reflux)];
    ASSERT_TRUE(placement.knobLeft[IndexOf(Slider::Reflux)]);
    EXPECT_FLOAT_EQ(*placement.knobLeft[IndexOf(Slider::Reflux)], track.X1 - track.knobWidth / 2);
    // q is still 1, so the thermal state is named.
    EXPECT_TRUE(placement.thermalState);
}

// Boxes from which one knob's position cannot be computed: that knob keeps
// its place and every other knob is placed.
struct UnplaceableRow {
    const char* name;
    Slider slider;
    const char* feed;
    const char* distillate;
    const char* bottoms;
    const char* reflux;
    const char* rmin;
};

class UnplaceableKnob : public testing::TestWithParam<UnplaceableRow> {};

TEST_P(UnplaceableKnob, KeepsItsPlace) {
    const UnplaceableRow& row = GetParam();
    CalculationInputs boxes = TypicalBoxes();
    boxes.feed = row.feed;
    boxes.distillate = row.distillate;
    boxes.bottoms = row.bottoms;
    boxes.reflux = row.reflux;
    // Only the four fraction and reflux boxes and Rmin vary; q stays 1 throughout.
    const KnobPlacement placement = PlaceKnobs(boxes, row.rmin, Language::English);
    for (int i = 0; i < kSliderCount; ++i) {
        if (i == IndexOf(row.slider)) {
            EXPECT_FALSE(placement.knobLeft[i]);
        } else {
            ASSERT_TRUE(placement.knobLeft[i]) << i;
            // 7.5 is half the knob width, so this checks that every placed centre lies on its
            // track.
            EXPECT_GE(*placement.knobLeft[i] + 7.5f, kSliderTracks[i].X1) << i;
            EXPECT_LE(*placement.knobLeft[i] + 7.5f, kSliderTracks[i].X2) << i;
        }
    }
    // With q at 1 the label is still produced, so one unplaceable knob does not stop the rest.
    EXPECT_EQ(placement.thermalState, "Saturated liquid at its bubble point");
}

// Each row makes one knob's scale undefined. With feed 0.998 the distillate range 0.999 - 0.998 -
// 0.001 is zero. With feed 0.002 the bottoms range 0.002 - 0.002 is zero. With distillate 0.5 and
// bottoms 0.498 the feed range 0.5 - 0.001 - 0.498 - 0.001 is zero. And R / Rmin = -2 / 1.5 is
// negative under the 2/3 power.
INSTANTIATE_TEST_SUITE_P(
    SliderMathTest, UnplaceableKnob,
    testing::Values(
        UnplaceableRow{"DistillateWhenFeedIs998", Slider::Distillate, "0.998", "0.9", "0.1", "2",
                       "1"},
        UnplaceableRow{"BottomsWhenFeedIs002", Slider::Bottoms, "0.002", "0.9", "0.1", "2", "1"},
        UnplaceableRow{"FeedWhenDistillateAndBottomsAre002Apart", Slider::Feed, "0.5", "0.5",
                       "0.498", "2", "1"},
        UnplaceableRow{"RefluxWhenNegative", Slider::Reflux, "0.5", "0.9", "0.1", "-2", "1.5"}),
    [](const testing::TestParamInfo<UnplaceableRow>& info) { return info.param.name; });

// Values placed at the track ends or replaced for the placement.
struct PlacementRow {
    const char* name;
    Slider slider;
    const char* text;
    const char* rmin;
    double centre;  // expected knob centre, pixels
};

class KnobPlacementAt : public testing::TestWithParam<PlacementRow> {};

TEST_P(KnobPlacementAt, PutsTheCentreThere) {
    const PlacementRow& row = GetParam();
    CalculationInputs boxes = TypicalBoxes();
    std::string* target[] = {&boxes.alpha,  &boxes.q,          &boxes.feed,   &boxes.distillate,
                             &boxes.reflux, &boxes.efficiency, &boxes.bottoms};
    *target[IndexOf(row.slider)] = row.text;
    const KnobPlacement placement = PlaceKnobs(boxes, row.rmin, Language::English);
    ASSERT_TRUE(placement.knobLeft[IndexOf(row.slider)]);
    EXPECT_NEAR(*placement.knobLeft[IndexOf(row.slider)] + 7.5, row.centre, 1E-4);
}

// Alpha and q clamp to their track ends, and q = 1 sits 62.5 percent along. Efficiency 0 or above
// 1 is placed as 1 at the right end, 488. Bottoms outside its range is placed as 0.17 on a scale
// of 0.498 units over 140 pixels. Reflux 0 sits at X1 348, and a negative Rmin counts as 1 here,
// unlike the drag, which uses it as it is.
INSTANTIATE_TEST_SUITE_P(
    SliderMathTest, KnobPlacementAt,
    testing::Values(PlacementRow{"AlphaBelowRangeAtLeftEnd", Slider::Alpha, "0.5", "1", 15},
                    PlacementRow{"AlphaAboveRangeAtRightEnd", Slider::Alpha, "50", "1", 155},
                    PlacementRow{"QBelowRangeAtLeftEnd", Slider::Q, "-7", "1", 15},
                    PlacementRow{"QOneInTheMiddle", Slider::Q, "1", "1", 15 + 140 * 0.625},
                    PlacementRow{"EfficiencyZeroCountsAsOne", Slider::Efficiency, "0", "1", 488},
                    PlacementRow{"EfficiencyAboveOneCountsAsOne", Slider::Efficiency, "1.5", "1",
                                 488},
                    PlacementRow{"BottomsOutsideCountsAs17", Slider::Bottoms, "-1", "1",
                                 348 + (0.17 - 0.001) * 140 / 0.498},
                    PlacementRow{"RefluxZeroAtLeftEnd", Slider::Reflux, "0", "1", 348},
                    PlacementRow{"NegativeRminCountsAsOne", Slider::Reflux, "2", "-3",
                                 348 + 140 * (std::pow(2.0, 2.0 / 3.0) - 1.001) / 10}),
    [](const testing::TestParamInfo<PlacementRow>& info) { return info.param.name; });

// A q text, the interface language, and the label PlaceKnobs is expected to give for them.
struct ThermalRow {
    const char* name;
    const char* q;
    Language language;
    const char* text;
};

class ThermalState : public testing::TestWithParam<ThermalRow> {};

TEST_P(ThermalState, NamesTheFeed) {
    const ThermalRow& row = GetParam();
    CalculationInputs boxes = TypicalBoxes();
    boxes.q = row.q;
    const KnobPlacement placement = PlaceKnobs(boxes, "1", row.language);
    ASSERT_TRUE(placement.thermalState);
    EXPECT_EQ(*placement.thermalState, row.text);
}

// q below 0 is superheated vapour, exactly 0 the dew point, between 0 and 1 a mixture, exactly 1
// the bubble point and above 1 subcooled; 0.9999 and 1.0001 show that the bounds are exact. Comma
// and point decimals read the same in either language, and an empty box reads as 0.
INSTANTIATE_TEST_SUITE_P(
    SliderMathTest, ThermalState,
    testing::Values(
        ThermalRow{"SuperheatedEsp", "-0.5", Language::Spanish, "Vapor sobrecalentado"},
        ThermalRow{"SuperheatedEng", "-0,5", Language::English, "Superheated vapor"},
        ThermalRow{"DewPointEsp", "0", Language::Spanish, "Vapor saturado en su punto de rocío"},
        ThermalRow{"DewPointEng", "0", Language::English, "Saturated vapor at its dew point"},
        ThermalRow{"MixtureEsp", "0,9999", Language::Spanish, "Mezcla líquido-vapor"},
        ThermalRow{"MixtureEng", "0.9999", Language::English, "Vapor-liquid mixture"},
        ThermalRow{"BubblePointEsp", "1", Language::Spanish,
                   "Líquido saturado en su punto de burbuja"},
        ThermalRow{"BubblePointEng", "1,0", Language::English,
                   "Saturated liquid at its bubble point"},
        ThermalRow{"SubcooledEsp", "1.0001", Language::Spanish, "Líquido subenfriado"},
        ThermalRow{"SubcooledEng", "1.5", Language::English, "Subcooled liquid"},
        ThermalRow{"EmptyBoxReadsZero", "", Language::English, "Saturated vapor at its dew point"}),
    [](const testing::TestParamInfo<ThermalRow>& info) { return info.param.name; });

TEST(SliderMathTest, OtherLanguageLeavesTheThermalStateText) {
    const KnobPlacement placement = PlaceKnobs(TypicalBoxes(), "1", Language::German);
    // A language with no label text gives no thermal state, though the knobs are still placed.
    EXPECT_FALSE(placement.thermalState);
    EXPECT_TRUE(placement.knobLeft[IndexOf(Slider::Q)]);
}

}  // namespace
}  // namespace zelkor
