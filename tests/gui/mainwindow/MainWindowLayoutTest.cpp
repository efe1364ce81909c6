// The main window's frame layout, its minimum size and the fixed layout of
// the input panel.
#include <QLabel>

#include "gui/diagram/DiagramView.h"
#include "gui/widgets/TextBox.h"
#include "support/FormMainFixture.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/widgets/LineControl.h"
#include "gui/mainwindow/MainWindowLayout.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"

namespace zelkor::testing {
namespace {

TEST(MainWindowLayout, DesignClientSizePlacesFrameDiagramAndButtons) {
    const FrameLayout layout = ComputeFrameLayout(QSize(1276, 613));
    EXPECT_EQ(layout.Shape2, QRect(5, 5, 514, 603));
    EXPECT_EQ(layout.Picture2, QRect(7, 9, 506, 490));
    EXPECT_EQ(layout.Picture1, QRect(518, 5, 747, 603));
    EXPECT_EQ(layout.LblERROR, QRect(3, 3, 743, 17));
    EXPECT_EQ(layout.BotonX, (std::array<int, 3>{18, 181, 344}));
    EXPECT_EQ(layout.BotonY, (std::array<int, 3>{534, 534, 534}));
}

TEST(MainWindowLayout, ButtonRowRoundsHalvesToTheEvenRow) {
    const struct {
        int clientHeight;
        int buttonTop;
    } rows[] = {
        {611, 532},  // 532.5
        {612, 533},
        {613, 534},  // 533.5
        {600, 527},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ComputeFrameLayout(QSize(1276, row.clientHeight)).BotonY[0], row.buttonTop)
            << "client height " << row.clientHeight;
    }
}

TEST(MainWindowLayout, MinimumOuterSizeHoldsEachDimensionOnItsOwn) {
    const struct {
        const char* name;
        QSize outer, expected;
    } rows[] = {
        {"both too small", {700, 500}, {800, 600}},
        {"height too small", {1000, 500}, {1000, 600}},
        {"width too small", {790, 900}, {800, 900}},
        {"exactly the minimum", {800, 600}, {800, 600}},
        {"large", {1400, 800}, {1400, 800}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EnforceMinimumOuterSize(row.outer), row.expected) << row.name;
}

TEST(MainWindowLayout, RoundHalfToEvenGoesToTheEvenNeighbour) {
    const struct {
        double value;
        int rounded;
    } rows[] = {{532.5, 532}, {533.5, 534}, {532.49, 532}, {532.51, 533}, {-0.5, 0}, {-1.5, -2}};
    for (const auto& row : rows) EXPECT_EQ(RoundHalfToEven(row.value), row.rounded) << row.value;
}

using MainWindowFrame = FormMainFixture;

TEST_F(MainWindowFrame, DesignClientSizeLaysOutTheWindowsControls) {
    FormMain& form = StartProgram();
    SetClientSize(QSize(1276, 613));

    EXPECT_EQ(form.Shape2()->geometry(), QRect(5, 5, 514, 603));
    EXPECT_EQ(form.Picture2()->geometry(), QRect(7, 9, 506, 490));
    EXPECT_EQ(form.Picture1()->geometry(), QRect(518, 5, 747, 603));
    EXPECT_EQ(form.LblERROR()->width(), 743);
    // The drawing lies inside the diagram's one-pixel border.
    EXPECT_EQ(form.Picture1()->BackingImage().size(), QSize(745, 601));
    const int buttonLefts[] = {18, 181, 344};
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(form.Image1(i)->geometry(), QRect(buttonLefts[i], 534, 141, 34)) << i;
        EXPECT_EQ(form.LabelB(i)->pos(), QPoint(buttonLefts[i], 540)) << i;
        EXPECT_EQ(form.LabelB(i)->width(), 141) << i;
        EXPECT_EQ(form.BotonY(i), 534);
    }
    // The edit-table button keeps its place in the alpha card.
    EXPECT_EQ(form.Image1(3)->pos(), QPoint(14, 98));
    EXPECT_EQ(form.LabelB(3)->pos(), QPoint(14, 104));
    EXPECT_FALSE(form.Image1(3)->isVisible());
}

TEST_F(MainWindowFrame, ButtonRowFollowsTheClientHeight) {
    FormMain& form = StartProgram();
    for (const auto& [height, top] : {std::pair{611, 532}, {612, 533}, {613, 534}}) {
        SetClientSize(QSize(1276, height));
        EXPECT_EQ(form.Image1(0)->y(), top) << "client height " << height;
        EXPECT_EQ(form.LabelB(2)->y(), top + 6) << "client height " << height;
        EXPECT_EQ(form.Picture1()->height(), height - 10);
    }
}

TEST_F(MainWindowFrame, ShrinkingBelowTheMinimumGivesBack800By600AndRedraws) {
    FormMain& form = StartProgram();
    const QSize frameExtra = form.frameGeometry().size() - form.size();
    form.resize(QSize(700, 500) - frameExtra);
    EXPECT_TRUE(WaitUntil([&] { return form.frameGeometry().size() == QSize(800, 600); }))
        << form.frameGeometry().width() << " x " << form.frameGeometry().height();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Picture1()->width(), form.ClientArea()->width() - 529);
    EXPECT_EQ(form.Text(7)->text(), "1.7882");
    EXPECT_FALSE(form.Modificado());
}

TEST_F(MainWindowFrame, CardsShareTheirBorderRowsAndEndOnRow484) {
    FormMain& form = StartProgram();
    const struct {
        int shape;
        QRect card;
    } cards[] = {
        {7, {4, 4, 500, 31}},     {0, {4, 34, 500, 34}},    {8, {4, 67, 167, 78}},
        {2, {4, 144, 167, 93}},   {1, {4, 236, 167, 90}},   {12, {4, 325, 167, 80}},
        {11, {4, 404, 167, 81}},  {4, {337, 67, 167, 85}},  {3, {337, 151, 167, 85}},
        {9, {337, 235, 167, 82}}, {6, {337, 316, 167, 85}}, {5, {337, 400, 167, 85}},
    };
    for (const auto& row : cards)
        EXPECT_EQ(form.Shape1(row.shape)->geometry(), row.card) << row.shape;
    EXPECT_EQ(form.Shape1(10), nullptr);
    EXPECT_TRUE(form.Shape1(7)->Fill().has_value());
    EXPECT_FALSE(form.Shape1(8)->Fill().has_value());

    const LineControl* bottom = form.Line1(7);
    EXPECT_EQ(bottom->X1(), 4);
    EXPECT_EQ(bottom->X2(), 504);
    EXPECT_EQ(bottom->Y1(), 484);
}

TEST_F(MainWindowFrame, TracksAndKnobsLieWhereTheCardsPutThem) {
    FormMain& form = StartProgram();
    const struct {
        float x1, x2, y;
    } tracks[] = {{15, 155, 125},  {15, 155, 218},  {15, 155, 306}, {348, 488, 206},
                  {348, 488, 123}, {348, 488, 372}, {348, 488, 456}};
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(form.Line1(i)->X1(), tracks[i].x1) << i;
        EXPECT_EQ(form.Line1(i)->X2(), tracks[i].x2) << i;
        EXPECT_EQ(form.Line1(i)->Y1(), tracks[i].y) << i;
        EXPECT_EQ(form.Image2(i)->y(), tracks[i].y + 1) << "knob one row below track " << i;
        EXPECT_EQ(form.Image2(i)->size(), QSize(15, 14)) << i;
        // The start-up values put every knob on its track.
        const int centre = form.Image2(i)->x() + 7;
        EXPECT_GE(centre, tracks[i].x1 - 1) << i;
        EXPECT_LE(centre, tracks[i].x2 + 1) << i;
    }
}

TEST_F(MainWindowFrame, BoxesAndLabelsStandAtTheirPanelPositions) {
    FormMain& form = StartProgram();
    const struct {
        int number;
        QRect box;
    } boxes[] = {
        {16, {159, 7, 93, 24}},   {17, {401, 7, 93, 24}},    {1, {62, 93, 94, 26}},
        {2, {109, 152, 56, 26}},  {3, {44, 273, 112, 26}},   {13, {53, 364, 104, 28}},
        {14, {53, 443, 104, 28}}, {6, {412, 91, 76, 26}},    {4, {377, 175, 112, 26}},
        {7, {402, 259, 87, 26}},  {15, {377, 340, 112, 26}}, {5, {377, 424, 112, 26}},
    };
    for (const auto& row : boxes)
        EXPECT_EQ(form.Text(row.number)->geometry(), row.box) << row.number;
    for (int number : {7, 13, 14}) EXPECT_TRUE(form.Text(number)->isReadOnly()) << number;
    for (int number = 8; number <= 12; ++number) EXPECT_FALSE(form.Text(number)->isVisible());

    const struct {
        int index;
        QPoint position;
    } labels[] = {{27, {10, 9}},    {28, {257, 9}},   {29, {10, 39}},   {0, {10, 71}},
                  {12, {10, 97}},   {1, {10, 148}},   {15, {10, 183}},  {16, {10, 278}},
                  {25, {10, 367}},  {24, {10, 446}},  {22, {343, 97}},  {23, {343, 265}},
                  {31, {343, 346}}, {26, {343, 430}}, {20, {180, 284}}, {6, {274, 187}}};
    for (const auto& row : labels)
        EXPECT_EQ(form.Label1(row.index)->pos(), row.position) << row.index;
    EXPECT_EQ(form.Picture3()->pos(), QPoint(162, 38));
    EXPECT_EQ(form.ImageT()->geometry(), QRect(175, 94, 160, 384));
}

}  // namespace
}  // namespace zelkor::testing
