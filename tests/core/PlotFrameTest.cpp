// The one mapping between mole fractions and target units, on the three
// targets the diagram is drawn on.
#include <gtest/gtest.h>

#include "core/PlotFrame.h"

namespace zelkor {
namespace {

struct FrameRow {
    const char* name;
    PlotFrame frame;
    double x, y;    // mole fractions
    double px, py;  // target units (pixels or millimetres)
};

class PlotFrameMapping : public testing::TestWithParam<FrameRow> {};

TEST_P(PlotFrameMapping, MapsBothWays) {
    const FrameRow& row = GetParam();
    EXPECT_DOUBLE_EQ(row.frame.ToTargetX(row.x), row.px);
    EXPECT_DOUBLE_EQ(row.frame.ToTargetY(row.y), row.py);
    EXPECT_DOUBLE_EQ(row.frame.FromTargetX(row.px), row.x);
    EXPECT_DOUBLE_EQ(row.frame.FromTargetY(row.py), row.y);
}

// The screen picture at its design size (747 x 603: a 697 x 553 plot), the
// 700 x 700 report picture and the printed page in millimetres.
INSTANTIATE_TEST_SUITE_P(
    PlotFrameTest, PlotFrameMapping,
    testing::Values(FrameRow{"ScreenOrigin", PlotFrame::ForPicture(747, 603), 0, 0, 25, 578},
                    FrameRow{"ScreenTopRight", PlotFrame::ForPicture(747, 603), 1, 1, 722, 25},
                    FrameRow{"ScreenFeedPoint", PlotFrame::ForPicture(747, 603), 0.46, 0.46, 345.62,
                             323.62},
                    FrameRow{"ReportOrigin", PlotFrame::ForPicture(700, 700), 0, 0, 25, 675},
                    FrameRow{"ReportMiddle", PlotFrame::ForPicture(700, 700), 0.5, 0.5, 350, 350},
                    FrameRow{"PrinterOrigin", PlotFrame::ForPrinterPage(), 0, 0, 10, 190},
                    FrameRow{"PrinterTopRight", PlotFrame::ForPrinterPage(), 1, 1, 190, 10},
                    FrameRow{"PrinterQuarter", PlotFrame::ForPrinterPage(), 0.25, 0.75, 55, 55}),
    [](const testing::TestParamInfo<FrameRow>& info) { return info.param.name; });

TEST(PlotFrameTest, PictureFrameKeepsTheMarginOnEverySide) {
    const PlotFrame frame = PlotFrame::ForPicture(747, 603);
    EXPECT_EQ(frame.Left(), 25);
    EXPECT_EQ(frame.Bottom(), 578);
    EXPECT_EQ(frame.PlotWidth(), 697);
    EXPECT_EQ(frame.PlotHeight(), 553);
}

}  // namespace
}  // namespace zelkor
