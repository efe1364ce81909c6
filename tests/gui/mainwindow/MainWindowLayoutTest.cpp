// The main window's frame layout, its minimum size and the fixed layout of
// the input panel.
#include <QLabel>

#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/MainWindowLayout.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/LineControl.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/ShapeControl.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"

namespace zelkor::testing {
namespace {

// The layout is a pure function of the client size: at 1276 x 613 the diagram spans x 518 to 1264,
// 11 columns short of the width, and is 10 rows shorter than the client. The buttons stand 163
// columns apart, a width of 141 plus a gap of 22.
TEST(MainWindowLayout, DesignClientSizePlacesFrameDiagramAndButtons) {
    const FrameLayout layout = ComputeFrameLayout(QSize(1276, 613));
    EXPECT_EQ(layout.panelFrame, QRect(5, 5, 514, 603));
    EXPECT_EQ(layout.panel, QRect(7, 9, 506, 490));
    EXPECT_EQ(layout.diagram, QRect(518, 5, 747, 603));
    EXPECT_EQ(layout.errorLabel, QRect(3, 3, 743, 17));
    EXPECT_EQ(layout.buttonLeft, (std::array<int, 3>{18, 181, 344}));
    EXPECT_EQ(layout.buttonTop, (std::array<int, 3>{534, 534, 534}));
}

// The rows fit clientHeight / 2 + 227: 611 gives 532.5 and 613 gives 533.5, which round to the
// even values 532 and 534.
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
        EXPECT_EQ(ComputeFrameLayout(QSize(1276, row.clientHeight)).buttonTop[0], row.buttonTop)
            << "client height " << row.clientHeight;
    }
}

// Width and height are each raised to 800 and 600 on their own, so a window that is too small in
// only one direction keeps its other size.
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

using MainWindowFrame = MainWindowFixture;

// The same numbers as the pure layout must reach the real widgets once the client area is resized
// to 1276 x 613.
TEST_F(MainWindowFrame, DesignClientSizeLaysOutTheWindowsControls) {
    MainWindow& window = StartProgram();
    SetClientSize(QSize(1276, 613));

    EXPECT_EQ(window.PanelFrame()->geometry(), QRect(5, 5, 514, 603));
    EXPECT_EQ(window.Panel()->geometry(), QRect(7, 9, 506, 490));
    EXPECT_EQ(window.Diagram()->geometry(), QRect(518, 5, 747, 603));
    EXPECT_EQ(window.ErrorLabel()->width(), 743);
    // The drawing lies inside the diagram's one-pixel border.
    EXPECT_EQ(window.Diagram()->Image().size(), QSize(745, 601));
    const std::pair<PanelButton, int> buttonLefts[] = {
        {PanelButton::Calculate, 18}, {PanelButton::Clear, 181}, {PanelButton::ViewReport, 344}};
    for (const auto& [button, left] : buttonLefts) {
        EXPECT_EQ(window.Button(button).Face()->geometry(), QRect(left, 534, 141, 34)) << left;
        // Each caption stands 6 rows below its button face and shares its left edge and width.
        EXPECT_EQ(window.Button(button).Caption()->pos(), QPoint(left, 540)) << left;
        EXPECT_EQ(window.Button(button).Caption()->width(), 141) << left;
        EXPECT_EQ(window.ButtonTop(button), 534);
    }
    // The edit-table button keeps its place in the alpha card.
    EXPECT_EQ(window.Button(PanelButton::EditTable).Face()->pos(), QPoint(14, 98));
    EXPECT_EQ(window.Button(PanelButton::EditTable).Caption()->pos(), QPoint(14, 104));
    EXPECT_FALSE(window.Button(PanelButton::EditTable).Face()->isVisible());
}

// Each height steps the button row by half a row with the halves rounded, while the diagram keeps
// 10 rows less than the client.
TEST_F(MainWindowFrame, ButtonRowFollowsTheClientHeight) {
    MainWindow& window = StartProgram();
    for (const auto& [height, top] : {std::pair{611, 532}, {612, 533}, {613, 534}}) {
        SetClientSize(QSize(1276, height));
        EXPECT_EQ(window.Button(PanelButton::Calculate).Face()->y(), top)
            << "client height " << height;
        EXPECT_EQ(window.Button(PanelButton::ViewReport).Caption()->y(), top + 6)
            << "client height " << height;
        EXPECT_EQ(window.Diagram()->height(), height - 10);
    }
}

TEST_F(MainWindowFrame, ShrinkingBelowTheMinimumGivesBack800By600AndRedraws) {
    MainWindow& window = StartProgram();
    // The difference between the outer frame and the widget size lets the test ask for an outer
    // size of 700 x 500.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize(QSize(700, 500) - frameExtra);
    // The test polls until the outer frame reports the 800 x 600 minimum, and the message prints
    // the size it did reach.
    EXPECT_TRUE(WaitUntil([&] { return window.frameGeometry().size() == QSize(800, 600); }))
        << window.frameGeometry().width() << " x " << window.frameGeometry().height();
    QCoreApplication::processEvents();
    // The diagram again fills the client width less 529 columns, as 1276 - 529 = 747 does at the
    // design size. Rmin keeps its start-up value and the document stays unmodified after the
    // redraw.
    EXPECT_EQ(window.Diagram()->width(), window.ClientArea()->width() - 529);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1.7882");
    EXPECT_FALSE(window.Document().IsModified());
}

// Neighbouring cards overlap by one row: Names covers rows 4 to 34 and Equilibrium starts at 34,
// Alpha ends at 144 where Q starts, and Bottoms' last row, 400 + 85 - 1 = 484, is the bottom
// line's row.
TEST_F(MainWindowFrame, CardsShareTheirBorderRowsAndEndOnRow484) {
    MainWindow& window = StartProgram();
    const struct {
        PanelCard card;
        QRect geometry;
    } cards[] = {
        {PanelCard::Names, {4, 4, 500, 31}},          {PanelCard::Equilibrium, {4, 34, 500, 34}},
        {PanelCard::Alpha, {4, 67, 167, 78}},         {PanelCard::Q, {4, 144, 167, 93}},
        {PanelCard::Feed, {4, 236, 167, 90}},         {PanelCard::FeedPlate, {4, 325, 167, 80}},
        {PanelCard::PlateCount, {4, 404, 167, 81}},   {PanelCard::Reflux, {337, 67, 167, 85}},
        {PanelCard::Distillate, {337, 151, 167, 85}}, {PanelCard::Rmin, {337, 235, 167, 82}},
        {PanelCard::Efficiency, {337, 316, 167, 85}}, {PanelCard::Bottoms, {337, 400, 167, 85}},
    };
    // The table must list every card, so adding a card without a row stops the build.
    static_assert(std::size(cards) == kPanelCardCount);
    for (const auto& row : cards)
        EXPECT_EQ(window.Card(row.card)->geometry(), row.geometry) << static_cast<int>(row.card);
    // Only some cards are filled: Names has a fill and Alpha has none.
    EXPECT_TRUE(window.Card(PanelCard::Names)->Fill().has_value());
    EXPECT_FALSE(window.Card(PanelCard::Alpha)->Fill().has_value());

    const LineControl* bottom = window.Panel()->BottomLine();
    EXPECT_EQ(bottom->X1(), 4);
    EXPECT_EQ(bottom->X2(), 504);
    EXPECT_EQ(bottom->Y1(), 484);
}

TEST_F(MainWindowFrame, TracksAndKnobsLieWhereTheCardsPutThem) {
    MainWindow& window = StartProgram();
    const struct {
        float x1, x2, y;
    } tracks[] = {{15, 155, 125},  {15, 155, 218},  {15, 155, 306}, {348, 488, 206},
                  {348, 488, 123}, {348, 488, 372}, {348, 488, 456}};
    // The track rows follow the order of `kAllSliders`; each knob is 15 x 14 and stands one row
    // below its track.
    for (int i = 0; i < kSliderCount; ++i) {
        const Slider slider = kAllSliders[i];
        EXPECT_EQ(window.Track(slider)->X1(), tracks[i].x1) << i;
        EXPECT_EQ(window.Track(slider)->X2(), tracks[i].x2) << i;
        EXPECT_EQ(window.Track(slider)->Y1(), tracks[i].y) << i;
        EXPECT_EQ(window.Knob(slider)->y(), tracks[i].y + 1) << "knob one row below track " << i;
        EXPECT_EQ(window.Knob(slider)->size(), QSize(15, 14)) << i;
        // The start-up values put every knob on its track.
        const int centre = window.Knob(slider)->x() + 7;
        EXPECT_GE(centre, tracks[i].x1 - 1) << i;
        EXPECT_LE(centre, tracks[i].x2 + 1) << i;
    }
}

// Each box and caption is checked against a fixed position in panel coordinates, whatever the
// client size.
TEST_F(MainWindowFrame, BoxesAndLabelsStandAtTheirPanelPositions) {
    MainWindow& window = StartProgram();
    const struct {
        InputBox box;
        QRect geometry;
    } boxes[] = {
        {InputBox::MoreVolatileName, {159, 7, 93, 24}},
        {InputBox::LessVolatileName, {401, 7, 93, 24}},
        {InputBox::Alpha, {62, 93, 94, 26}},
        {InputBox::Q, {109, 152, 56, 26}},
        {InputBox::Feed, {44, 273, 112, 26}},
        {InputBox::FeedPlate, {53, 364, 104, 28}},
        {InputBox::PlateCount, {53, 443, 104, 28}},
        {InputBox::Reflux, {412, 91, 76, 26}},
        {InputBox::Distillate, {377, 175, 112, 26}},
        {InputBox::Rmin, {402, 259, 87, 26}},
        {InputBox::Efficiency, {377, 340, 112, 26}},
        {InputBox::Bottoms, {377, 424, 112, 26}},
    };
    for (const auto& row : boxes)
        EXPECT_EQ(window.Box(row.box)->geometry(), row.geometry) << IndexOf(row.box);
    // Rmin, the feed plate and the plate count are read-only, so the user cannot type into them.
    for (InputBox box : {InputBox::Rmin, InputBox::FeedPlate, InputBox::PlateCount})
        EXPECT_TRUE(window.Box(box)->isReadOnly()) << IndexOf(box);
    // The line, q-point and pinch boxes are hidden in the panel, although the separator test reads
    // and rewrites their text.
    for (InputBox box : {InputBox::QLine, InputBox::EnrichingLine, InputBox::ExhaustingLine,
                         InputBox::QPoint, InputBox::Pinch})
        EXPECT_FALSE(window.Box(box)->isVisible()) << IndexOf(box);

    const struct {
        PanelCaption caption;
        QPoint position;
    } labels[] = {
        {PanelCaption::MoreVolatileTitle, {10, 9}},   {PanelCaption::LessVolatileTitle, {257, 9}},
        {PanelCaption::EquilibriumTitle, {10, 39}},   {PanelCaption::AlphaTitle, {10, 71}},
        {PanelCaption::AlphaSymbol, {10, 97}},        {PanelCaption::QTitle, {10, 148}},
        {PanelCaption::ThermalState, {10, 183}},      {PanelCaption::FeedSymbol, {10, 278}},
        {PanelCaption::FeedPlateSymbol, {10, 367}},   {PanelCaption::PlateCountSymbol, {10, 446}},
        {PanelCaption::RefluxSymbol, {343, 97}},      {PanelCaption::RminSymbol, {343, 265}},
        {PanelCaption::EfficiencySymbol, {343, 346}}, {PanelCaption::BottomsSymbol, {343, 430}},
        {PanelCaption::FeedStream, {180, 284}},       {PanelCaption::RefluxStreams, {274, 187}}};
    for (const auto& row : labels)
        EXPECT_EQ(window.Caption(row.caption)->pos(), row.position)
            << static_cast<int>(row.caption);
    // The equilibrium choice and the column drawing are also placed at fixed positions in the
    // panel.
    EXPECT_EQ(window.Panel()->EquilibriumOptions()->pos(), QPoint(162, 38));
    EXPECT_EQ(window.Panel()->ColumnDrawing()->geometry(), QRect(175, 94, 160, 384));
}

}  // namespace
}  // namespace zelkor::testing
