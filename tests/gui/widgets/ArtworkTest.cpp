// Tests of the main window's pictures: sizes, opaque panel background and
// the features the layout relies on (the knob's tip over its centre, the
// button's border colour, the column's stream arrows under the letters).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "gui/widgets/Artwork.h"

namespace zelkor {
namespace {

// How far a colour is from another, summed over the channels.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

bool IsPanel(const QImage& image, int x, int y) { return image.pixelColor(x, y) == kPanelColour; }

struct PictureRow {
    const char* name;
    QImage (*make)(qreal);
    int width;
    int height;
};

class ArtworkPicture : public ::testing::TestWithParam<PictureRow> {};

TEST_P(ArtworkPicture, HasItsSizeAnOpaqueFormatAndPanelCorners) {
    const PictureRow& row = GetParam();
    const QImage image = row.make(1.0);
    EXPECT_EQ(image.size(), QSize(row.width, row.height));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_TRUE(IsPanel(image, 0, 0));
    EXPECT_TRUE(IsPanel(image, row.width - 1, 0));
    EXPECT_TRUE(IsPanel(image, 0, row.height - 1));
    // Something is drawn.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) drawn += IsPanel(image, x, y) ? 0 : 1;
    }
    EXPECT_GT(drawn, row.width * row.height / 20);

    // High-density screens get more pixels for the same logical size.
    const QImage dense = row.make(2.0);
    EXPECT_EQ(dense.size(), QSize(2 * row.width, 2 * row.height));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(row.width, row.height));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArtworkPicture,
                         ::testing::Values(PictureRow{"Knob", KnobImage, kKnobWidth, kKnobHeight},
                                           PictureRow{"ButtonFace", ButtonFaceImage,
                                                      kButtonFaceWidth, kButtonFaceHeight},
                                           PictureRow{"ColumnDrawing", ColumnDrawingImage,
                                                      kColumnDrawingWidth, kColumnDrawingHeight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Artwork, KnobTipStandsOverTheCentreAndTheShadowFallsRightAndBelow) {
    const QImage knob = KnobImage();
    // The knob's centre is Left + 7.5: the tip is in column 7, on the top rows.
    EXPECT_FALSE(IsPanel(knob, 7, 1));
    EXPECT_TRUE(IsPanel(knob, 2, 1));
    EXPECT_TRUE(IsPanel(knob, 12, 1));
    // Dark blue body: more blue than red in the middle of the block.
    const QColor body = knob.pixelColor(7, 9);
    EXPECT_GT(body.blue(), body.red() + 60);
    // Grey shadow right of and below the block, nothing left of it.
    EXPECT_FALSE(IsPanel(knob, 14, 8));
    EXPECT_FALSE(IsPanel(knob, 8, 13));
    EXPECT_TRUE(IsPanel(knob, 0, 8));
}

TEST(Artwork, ButtonFaceHasADarkBlueBorderAndIsLighterAtTheTop) {
    const QImage face = ButtonFaceImage();
    EXPECT_LT(Distance(face.pixelColor(70, 0), QColor(81, 131, 195)), 30);
    EXPECT_LT(Distance(face.pixelColor(70, 33), QColor(81, 131, 195)), 30);
    EXPECT_LT(Distance(face.pixelColor(0, 17), QColor(81, 131, 195)), 30);
    EXPECT_GT(face.pixelColor(70, 5).lightness(), face.pixelColor(70, 20).lightness());
    EXPECT_TRUE(IsPanel(face, 0, 0));  // rounded corner
}

TEST(Artwork, ColumnDrawingArrowsLieUnderTheStreamLetters) {
    const QImage column = ColumnDrawingImage();
    const auto greyInRow = [&](int y, int fromX, int toX) {
        int grey = 0;
        for (int x = fromX; x <= toX; ++x) {
            const QColor c = column.pixelColor(x, y);
            if (c.red() < 180 && std::abs(c.red() - c.blue()) < 20) ++grey;
        }
        return grey;
    };
    // The letters are labels over the drawing (panel minus the drawing's
    // position 175, 94): "F" at 5, 190; "L     D" at 99, 93; "B" at 109, 331.
    EXPECT_GT(greyInRow(209, 4, 24), 15);     // feed arrow below the F
    EXPECT_GT(greyInRow(86, 96, 150), 45);    // reflux and distillate arrow above L D
    EXPECT_GT(greyInRow(358, 118, 150), 25);  // bottoms arrow below the B
    // The letters themselves stay on a clear background.
    EXPECT_EQ(greyInRow(196, 5, 14), 0);
    EXPECT_EQ(greyInRow(100, 105, 145), 0);
    EXPECT_EQ(greyInRow(340, 112, 130), 0);
}

}  // namespace
}  // namespace zelkor
