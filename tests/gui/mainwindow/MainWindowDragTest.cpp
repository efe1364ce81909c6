// The main window's drags with real mouse events: the slider knobs, the
// diagram markers, the equilibrium curve and the coordinate read-out. The
// pointer's screen position comes from QCursor, as the drags read it.
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

#include "core/PlotFrame.h"
#include "core/SliderMath.h"
#include "core/VleModel.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/PointerEvents.h"

namespace zelkor::testing {
namespace {

using MainWindowDrag = MainWindowFixture;

// Puts the pointer at `screen` and sends `control` the mouse event there.
void SendMouse(QWidget* control, QEvent::Type type, QPoint screen, Qt::MouseButton button) {
    QCursor::setPos(screen);
    ASSERT_EQ(QCursor::pos(), screen) << "the platform does not move the pointer";
    SendMouseAt(control, type, screen, button);
}

// A drag of one control: pressed in its middle, then moved by screen offsets.
// The moves go to the pressed control wherever the pointer is, as the
// press's pointer grab delivers them.
class Drag {
  public:
    explicit Drag(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
        : control_(control),
          button_(button),
          start_(control->mapToGlobal(control->rect().center())) {
        SendMouse(control_, QEvent::MouseButtonPress, start_, button_);
    }
    ~Drag() { SendMouse(control_, QEvent::MouseButtonRelease, pointer_, button_); }
    void MoveBy(int dx, int dy = 0) {
        pointer_ = start_ + QPoint(dx, dy);
        SendMouse(control_, QEvent::MouseMove, pointer_, button_);
    }

  private:
    QWidget* control_;
    Qt::MouseButton button_;
    QPoint start_;
    QPoint pointer_ = start_;
};

// Sends Picture1's drawing surface a mouse event at surface pixel (X, Y).
void SendToDiagram(MainWindow& window, QEvent::Type type, double X, double Y,
                   Qt::MouseButton button = Qt::LeftButton) {
    QWidget* surface = window.Diagram()->Surface();
    const QPointF local(X, Y);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    if (type == QEvent::MouseMove && window.Drag().draggingCurve) held = button;
    QMouseEvent event(type, local, surface->mapToGlobal(local), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
}

PlotFrame FrameOf(const MainWindow& window) { return window.Diagram()->Frame(); }

std::string BoxText(const MainWindow& window, InputBox box) {
    return window.Box(box)->text().toStdString();
}

// ---------------------------------------------------------------- knobs

struct KnobStep {
    const char* name;
    Slider slider;
    InputBox box;       // the slider's input box
    const char* start;  // written into the box before the press (places the knob)
    int offset;         // pointer movement, pixels
    const char* expected;
    float knobLeft;  // where the written value puts the knob; NAN: not checked
};

// The q knob starts where its box puts it; the starts give the knob's centre
// the fractions .7525 (0.5215) and .35 (0.51), so whole-pixel moves reach
// 0.95 and 1.05. "-5" parks it on the left end.
const KnobStep kKnobSteps[] = {
    {"q 0.95 stays", Slider::Q, InputBox::Q, "0.5215", 15, "0.95", NAN},
    {"q 0.98 catches 1 and the knob jumps to 1", Slider::Q, InputBox::Q, "0.5215", 16, "1", 95},
    {"q 1.04 catches 1", Slider::Q, InputBox::Q, "0.5215", 18, "1", 95},
    {"q 1.02 catches 1", Slider::Q, InputBox::Q, "0.51", 18, "1", 95},
    {"q 1.05 stays", Slider::Q, InputBox::Q, "0.51", 19, "1.05", NAN},
    {"q 0.02 catches 0 and the knob jumps to 0", Slider::Q, InputBox::Q, "0.51", -17, "0", 60},
    {"q -0.03 catches 0", Slider::Q, InputBox::Q, "0.51", -19, "0", 60},
    {"q 0.05 stays", Slider::Q, InputBox::Q, "0.51", -16, "0.05", NAN},
    {"q -0.06 stays", Slider::Q, InputBox::Q, "0.51", -20, "-0.06", NAN},
    {"q past the right end is 2.5", Slider::Q, InputBox::Q, "0.5", 400, "2.5", 147.5f},
    {"q past the left end is -1.5", Slider::Q, InputBox::Q, "0.5", -400, "-1.5", 7.5f},
    {"alpha past the right end is 20", Slider::Alpha, InputBox::Alpha, "2", 400, "20", 147.5f},
    {"alpha past the left end is 1.01", Slider::Alpha, InputBox::Alpha, "2", -400, "1.01", 7.5f},
    {"E past the right end is 1", Slider::Efficiency, InputBox::Efficiency, "0.5", 400, "1",
     480.5f},
    {"E past the left end is 0.01", Slider::Efficiency, InputBox::Efficiency, "0.5", -400, "0.01",
     340.5f},
};

TEST_F(MainWindowDrag, KnobWritesItsBoxAndSettlesOnTheWrittenValue) {
    MainWindow& window = StartProgram();
    for (const KnobStep& step : kKnobSteps) {
        SCOPED_TRACE(step.name);
        window.Box(step.box)->setText(QString::fromLatin1(step.start));
        {
            Drag drag(window.Knob(step.slider));
            drag.MoveBy(step.offset);
            EXPECT_EQ(BoxText(window, step.box), step.expected);
            if (!std::isnan(step.knobLeft)) {
                EXPECT_FLOAT_EQ(window.Sliders().KnobLeft(step.slider), step.knobLeft);
            }
            EXPECT_EQ(window.Knob(step.slider)->x(),
                      std::lround(window.Sliders().KnobLeft(step.slider)));
        }
        EXPECT_FALSE(window.Drag().draggingControl);
    }
}

TEST_F(MainWindowDrag, RefluxKnobSnapsToWholeNumbersWithRminOfOnePointTwo) {
    MainWindow& window = StartProgram();
    // An efficiency of 0 fails the calculation before it writes Rmin, so the
    // Rmin box keeps 1.2 for the whole drag; R = Rmin parks the knob at X1.
    window.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    window.Box(InputBox::Rmin)->setText(QStringLiteral("1.2"));
    const struct {
        int offset;
        const char* expected;
    } steps[] = {{11, "2.87"}, {12, "3"}, {13, "3.22"}, {400, "43.79"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expected);
        window.Box(InputBox::Reflux)->setText(QStringLiteral("1.2"));
        ASSERT_FLOAT_EQ(window.Sliders().KnobLeft(Slider::Reflux), 340.5f);
        Drag drag(window.Knob(Slider::Reflux));
        drag.MoveBy(step.offset);
        EXPECT_EQ(BoxText(window, InputBox::Reflux), step.expected);
        EXPECT_EQ(BoxText(window, InputBox::Rmin), "1.2");
    }
    // The whole number puts the knob at its own place, left of the pointer's.
    window.Box(InputBox::Reflux)->setText(QStringLiteral("1.2"));
    Drag drag(window.Knob(Slider::Reflux));
    drag.MoveBy(12);
    ASSERT_EQ(BoxText(window, InputBox::Reflux), "3");
    // R = 3 with Rmin 1.2: 3/1.2 = t^1.5 gives t = 1.842, 8.41 % of the track.
    EXPECT_FLOAT_EQ(window.Sliders().KnobLeft(Slider::Reflux), 352.274231f);
    EXPECT_LT(window.Sliders().KnobLeft(Slider::Reflux), 352.5f);
}

TEST_F(MainWindowDrag, RefluxKnobTakesAnEmptyRminAsOne) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    window.Box(InputBox::Rmin)->setText(QString());
    Drag drag(window.Knob(Slider::Reflux));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(window, InputBox::Reflux), "36.49");
    EXPECT_FLOAT_EQ(window.Sliders().KnobLeft(Slider::Reflux), 480.5f);
}

TEST_F(MainWindowDrag, FeedKnobDragsUpTo0999WhileItIsPlacedWith081) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Distillate)->setText(QStringLiteral("1.2"));  // xD out of range
    window.Box(InputBox::Feed)->setText(QStringLiteral("0"));          // parks the zF knob at X1
    ASSERT_FLOAT_EQ(window.Sliders().KnobLeft(Slider::Feed), 7.5f);
    {
        Drag drag(window.Knob(Slider::Feed));
        drag.MoveBy(56);  // centre 71: 40 % of the track
        // 0.17 + (0.999 - 0.17 - 0.002) * 0.4 + 0.001
        EXPECT_EQ(BoxText(window, InputBox::Feed), "0.502");
        // Placed with xD = 0.81 the value sits further right than the pointer left it.
        EXPECT_NEAR(window.Sliders().KnobLeft(Slider::Feed), 80.133, 0.01);
    }
    Drag drag(window.Knob(Slider::Feed));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(window, InputBox::Feed), "0.998");
}

TEST_F(MainWindowDrag, AnyMouseButtonDragsAKnobAndOnlyWhilePressed) {
    MainWindow& window = StartProgram();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        window.Box(InputBox::Q)->setText(QStringLiteral("-5"));
        {
            Drag drag(window.Knob(Slider::Q), button);
            drag.MoveBy(35);
            EXPECT_EQ(BoxText(window, InputBox::Q), "-0.5");
        }
        // After the release a move over the knob changes nothing.
        SendMouse(window.Knob(Slider::Q), QEvent::MouseMove,
                  window.Knob(Slider::Q)->mapToGlobal(QPoint(60, 5)), Qt::NoButton);
        EXPECT_EQ(BoxText(window, InputBox::Q), "-0.5");
    }
}

TEST_F(MainWindowDrag, KnobDragRecalculatesAtEveryMove) {
    MainWindow& window = StartProgram();
    Drag drag(window.Knob(Slider::Reflux));
    drag.MoveBy(40);
    const std::string plates = BoxText(window, InputBox::PlateCount);
    const std::string reflux = BoxText(window, InputBox::Reflux);
    drag.MoveBy(80);
    EXPECT_NE(BoxText(window, InputBox::Reflux), reflux);
    EXPECT_NE(BoxText(window, InputBox::PlateCount), plates);
    EXPECT_TRUE(window.Document().IsModified());
}

// ---------------------------------------------------------------- markers

struct MarkerStop {
    const char* name;
    Marker marker;
    int offset;  // pointer movement along x, pixels
    InputBox box;
    const char* expected;
};

// On the 697-pixel plot of the design size one pixel is 0.0014 of x.
const MarkerStop kMarkerStops[] = {
    {"bottoms stops one pixel inside the frame, never 0", Marker::Bottoms, -1000, InputBox::Bottoms,
     "1E-3"},
    {"bottoms stops one pixel left of the feed", Marker::Bottoms, 1000, InputBox::Bottoms, "0.459"},
    {"feed stops one pixel right of the bottoms", Marker::Feed, -1000, InputBox::Feed, "0.171"},
    {"feed stops one pixel left of the distillate", Marker::Feed, 1000, InputBox::Feed, "0.849"},
    {"distillate stops one pixel right of the feed", Marker::Distillate, -1000,
     InputBox::Distillate, "0.461"},
    {"distillate stops one pixel inside the frame", Marker::Distillate, 1000, InputBox::Distillate,
     "0.999"},
};

TEST_F(MainWindowDrag, DiagonalMarkersStopAtTheirLimits) {
    MainWindow& window = StartProgram();
    ASSERT_EQ(window.Diagram()->width(), 747);
    for (const MarkerStop& stop : kMarkerStops) {
        SCOPED_TRACE(stop.name);
        window.Box(InputBox::Feed)->setText(QStringLiteral("0.46"));
        window.Box(InputBox::Distillate)->setText(QStringLiteral("0.85"));
        window.Box(InputBox::Bottoms)->setText(QStringLiteral("0.17"));
        window.Recalculate();
        Drag drag(window.MarkerLabel(stop.marker));
        drag.MoveBy(stop.offset, -stop.offset);
        EXPECT_EQ(BoxText(window, stop.box), stop.expected);
    }
}

TEST_F(MainWindowDrag, MarkerReadoutShowsWhereTheMarkerStoodWithItsSuffix) {
    MainWindow& window = StartProgram();
    Drag drag(window.MarkerLabel(Marker::Bottoms));
    drag.MoveBy(30);
    drag.MoveBy(60);
    EXPECT_TRUE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));
    EXPECT_TRUE(window.CoordinateReadout()->text().startsWith(QStringLiteral("x = ")));
    EXPECT_TRUE(window.CoordinateReadout()->text().endsWith(QStringLiteral(" (xb, yb)")));
    // The marker press and moves never reach the diagram underneath.
    EXPECT_FALSE(window.Drag().draggingCurve);
}

// Drags the q-point into the top left corner, where the straight-up
// enriching line gives a negative reflux ratio: the calculation stops and
// leaves the marker where the drag put it, one pixel inside the frame, on
// whole pixels.
void ParkQPointInTheCorner(MainWindow& window) {
    {
        Drag drag(window.MarkerLabel(Marker::QPoint));
        drag.MoveBy(-2000, -2000);
    }
    ASSERT_FALSE(window.ErrorLabel()->text().isEmpty());
    ASSERT_DOUBLE_EQ(window.Diagram()->MarkerLeft(Marker::QPoint), 20);
}

TEST_F(MainWindowDrag, QPointStraightAboveTheFeedGivesSaturatedLiquid) {
    MainWindow& window = StartProgram();
    ParkQPointInTheCorner(window);
    const int feedColumn = static_cast<int>(std::lround(FrameOf(window).ToTargetX(0.46)));
    Drag drag(window.MarkerLabel(Marker::QPoint));
    drag.MoveBy(feedColumn - 26, 100);
    EXPECT_EQ(BoxText(window, InputBox::Q), "1");
    EXPECT_EQ(window.Caption(PanelCaption::ThermalState)->text().toStdString(),
              "Saturated liquid at its bubble point");
}

TEST_F(MainWindowDrag, QPointStraightAboveTheDistillateGivesRefluxMinusOne) {
    MainWindow& window = StartProgram();
    // xD exactly at the pixel column 617.
    const double xD = FrameOf(window).FromTargetX(617);
    window.Box(InputBox::Distillate)->setText(QString::number(xD, 'g', 17));
    ParkQPointInTheCorner(window);
    Drag drag(window.MarkerLabel(Marker::QPoint));
    drag.MoveBy(617 - 26, 100);
    EXPECT_EQ(BoxText(window, InputBox::Reflux), "-1");
    EXPECT_EQ(window.ErrorLabel()->text().toStdString(), "ERROR: Negative reflux ratio");
}

TEST_F(MainWindowDrag, QPointDraggedBelowTheDiagonalStaysAboveIt) {
    MainWindow& window = StartProgram();
    {
        Drag drag(window.MarkerLabel(Marker::QPoint));
        drag.MoveBy(150, 150);  // to about (0.62, 0.24)
        // Below the diagonal the q-line through (0.46, 0.46) would give
        // q = 0.57 and R = -1.6; just above it, both are large and positive.
        EXPECT_GT(window.Box(InputBox::Q)->text().toDouble(), 5);
        EXPECT_GT(window.Box(InputBox::Reflux)->text().toDouble(), 5);
    }
    const PlotFrame frame = FrameOf(window);
    const double centreX = window.Diagram()->MarkerLeft(Marker::QPoint) + 6;
    const double centreY = window.Diagram()->MarkerTop(Marker::QPoint) + 6;
    EXPECT_LT(centreY, frame.ToTargetY(frame.FromTargetX(centreX)));
}

// ---------------------------------------------------------------- curve and read-out

TEST_F(MainWindowDrag, ReadoutFollowsThePointerAndHidesInTheMarginsAndOverThePanel) {
    MainWindow& window = StartProgram();
    const PlotFrame frame = FrameOf(window);
    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.25), frame.ToTargetY(0.9));
    EXPECT_TRUE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));
    EXPECT_EQ(window.CoordinateReadout()->text().toStdString(), "x = 0.25   y = 0.9");
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.Diagram()->toolTip(), QString());

    SendToDiagram(window, QEvent::MouseMove, 10, 10);
    EXPECT_FALSE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));

    // On the curve y = 2x / (1 + x): the curve's point and the sizing pointer.
    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3) + 4);
    EXPECT_EQ(window.CoordinateReadout()->text().toStdString(), "VLE curve: x = 0.5   y = 0.66667");
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(window.Diagram()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    // The margins keep the pointer and the tooltip.
    SendToDiagram(window, QEvent::MouseMove, 5, 300);
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::SizeVerCursor);
    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.Diagram()->toolTip(), QString());
    EXPECT_TRUE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));

    QMouseEvent overPanel(QEvent::MouseMove, QPointF(250, 480), QPointF(250, 480), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Panel(), &overPanel);
    EXPECT_FALSE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));
}

TEST_F(MainWindowDrag, CurveDragSetsAlphaAndOnOrBelowTheDiagonalGives101) {
    MainWindow& window = StartProgram();
    const PlotFrame frame = FrameOf(window);
    SendToDiagram(window, QEvent::MouseButtonPress, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3),
                  Qt::RightButton);
    ASSERT_TRUE(window.Drag().draggingCurve);
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::SizeVerCursor);

    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.75),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(window, InputBox::Alpha), "3");
    EXPECT_NE(BoxText(window, InputBox::Rmin), "1.7882");  // recalculated for alpha 3

    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.6), frame.ToTargetY(0.6),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(window, InputBox::Alpha), "1.01");
    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.6), frame.ToTargetY(0.3),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(window, InputBox::Alpha), "1.01");

    // In the margins alpha stays and the read-out goes.
    window.Box(InputBox::Alpha)->setText(QStringLiteral("2"));
    SendToDiagram(window, QEvent::MouseMove, 10, frame.ToTargetY(0.3), Qt::RightButton);
    EXPECT_EQ(BoxText(window, InputBox::Alpha), "2");
    EXPECT_FALSE(window.CoordinateReadout()->isVisibleTo(window.Diagram()));
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::ArrowCursor);

    SendToDiagram(window, QEvent::MouseButtonRelease, 10, 10, Qt::RightButton);
    EXPECT_FALSE(window.Drag().draggingCurve);
    EXPECT_EQ(window.Diagram()->toolTip(), QString());
}

TEST_F(MainWindowDrag, TableModeCurveOffersTheEditorAndIsNotDragged) {
    MainWindow& window = StartProgram();
    VleTable table = VleTable::StartupTable();  // y = 2x / (1 + x), like alpha 2
    table.lastRow = 20;
    BuildLookupTables(table, window.Lookup());
    State().tableMode = true;
    const PlotFrame frame = FrameOf(window);

    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3));
    EXPECT_TRUE(window.Drag().overTableCurve);
    EXPECT_EQ(window.Diagram()->toolTip().toStdString(), "Double click: Edit VLE table");
    EXPECT_EQ(window.Diagram()->cursor().shape(), Qt::ArrowCursor);
    SendToDiagram(window, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
    EXPECT_FALSE(window.Drag().overTableCurve);

    SendToDiagram(window, QEvent::MouseButtonPress, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3));
    EXPECT_FALSE(window.Drag().draggingCurve);
    EXPECT_EQ(window.Diagram()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    SendToDiagram(window, QEvent::MouseButtonRelease, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
}

}  // namespace
}  // namespace zelkor::testing
