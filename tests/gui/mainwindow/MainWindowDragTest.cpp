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
void SendToDiagram(MainWindow& form, QEvent::Type type, double X, double Y,
                   Qt::MouseButton button = Qt::LeftButton) {
    QWidget* surface = form.Diagram()->Surface();
    const QPointF local(X, Y);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    if (type == QEvent::MouseMove && form.Drag().draggingCurve) held = button;
    QMouseEvent event(type, local, surface->mapToGlobal(local), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
}

PlotFrame FrameOf(const MainWindow& form) { return form.Diagram()->Frame(); }

std::string BoxText(const MainWindow& form, InputBox box) {
    return form.Box(box)->text().toStdString();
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
    MainWindow& form = StartProgram();
    for (const KnobStep& step : kKnobSteps) {
        SCOPED_TRACE(step.name);
        form.Box(step.box)->setText(QString::fromLatin1(step.start));
        {
            Drag drag(form.Knob(step.slider));
            drag.MoveBy(step.offset);
            EXPECT_EQ(BoxText(form, step.box), step.expected);
            if (!std::isnan(step.knobLeft)) {
                EXPECT_FLOAT_EQ(form.Sliders().KnobLeft(step.slider), step.knobLeft);
            }
            EXPECT_EQ(form.Knob(step.slider)->x(),
                      std::lround(form.Sliders().KnobLeft(step.slider)));
        }
        EXPECT_FALSE(form.Drag().draggingControl);
    }
}

TEST_F(MainWindowDrag, RefluxKnobSnapsToWholeNumbersWithRminOfOnePointTwo) {
    MainWindow& form = StartProgram();
    // An efficiency of 0 fails the calculation before it writes Rmin, so the
    // Rmin box keeps 1.2 for the whole drag; R = Rmin parks the knob at X1.
    form.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    form.Box(InputBox::Rmin)->setText(QStringLiteral("1.2"));
    const struct {
        int offset;
        const char* expected;
    } steps[] = {{11, "2.87"}, {12, "3"}, {13, "3.22"}, {400, "43.79"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expected);
        form.Box(InputBox::Reflux)->setText(QStringLiteral("1.2"));
        ASSERT_FLOAT_EQ(form.Sliders().KnobLeft(Slider::Reflux), 340.5f);
        Drag drag(form.Knob(Slider::Reflux));
        drag.MoveBy(step.offset);
        EXPECT_EQ(BoxText(form, InputBox::Reflux), step.expected);
        EXPECT_EQ(BoxText(form, InputBox::Rmin), "1.2");
    }
    // The whole number puts the knob at its own place, left of the pointer's.
    form.Box(InputBox::Reflux)->setText(QStringLiteral("1.2"));
    Drag drag(form.Knob(Slider::Reflux));
    drag.MoveBy(12);
    ASSERT_EQ(BoxText(form, InputBox::Reflux), "3");
    // R = 3 with Rmin 1.2: 3/1.2 = t^1.5 gives t = 1.842, 8.41 % of the track.
    EXPECT_FLOAT_EQ(form.Sliders().KnobLeft(Slider::Reflux), 352.274231f);
    EXPECT_LT(form.Sliders().KnobLeft(Slider::Reflux), 352.5f);
}

TEST_F(MainWindowDrag, RefluxKnobTakesAnEmptyRminAsOne) {
    MainWindow& form = StartProgram();
    form.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    form.Box(InputBox::Rmin)->setText(QString());
    Drag drag(form.Knob(Slider::Reflux));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(form, InputBox::Reflux), "36.49");
    EXPECT_FLOAT_EQ(form.Sliders().KnobLeft(Slider::Reflux), 480.5f);
}

TEST_F(MainWindowDrag, FeedKnobDragsUpTo0999WhileItIsPlacedWith081) {
    MainWindow& form = StartProgram();
    form.Box(InputBox::Distillate)->setText(QStringLiteral("1.2"));  // xD out of range
    form.Box(InputBox::Feed)->setText(QStringLiteral("0"));          // parks the zF knob at X1
    ASSERT_FLOAT_EQ(form.Sliders().KnobLeft(Slider::Feed), 7.5f);
    {
        Drag drag(form.Knob(Slider::Feed));
        drag.MoveBy(56);  // centre 71: 40 % of the track
        // 0.17 + (0.999 - 0.17 - 0.002) * 0.4 + 0.001
        EXPECT_EQ(BoxText(form, InputBox::Feed), "0.502");
        // Placed with xD = 0.81 the value sits further right than the pointer left it.
        EXPECT_NEAR(form.Sliders().KnobLeft(Slider::Feed), 80.133, 0.01);
    }
    Drag drag(form.Knob(Slider::Feed));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(form, InputBox::Feed), "0.998");
}

TEST_F(MainWindowDrag, AnyMouseButtonDragsAKnobAndOnlyWhilePressed) {
    MainWindow& form = StartProgram();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        form.Box(InputBox::Q)->setText(QStringLiteral("-5"));
        {
            Drag drag(form.Knob(Slider::Q), button);
            drag.MoveBy(35);
            EXPECT_EQ(BoxText(form, InputBox::Q), "-0.5");
        }
        // After the release a move over the knob changes nothing.
        SendMouse(form.Knob(Slider::Q), QEvent::MouseMove,
                  form.Knob(Slider::Q)->mapToGlobal(QPoint(60, 5)), Qt::NoButton);
        EXPECT_EQ(BoxText(form, InputBox::Q), "-0.5");
    }
}

TEST_F(MainWindowDrag, KnobDragRecalculatesAtEveryMove) {
    MainWindow& form = StartProgram();
    Drag drag(form.Knob(Slider::Reflux));
    drag.MoveBy(40);
    const std::string plates = BoxText(form, InputBox::PlateCount);
    const std::string reflux = BoxText(form, InputBox::Reflux);
    drag.MoveBy(80);
    EXPECT_NE(BoxText(form, InputBox::Reflux), reflux);
    EXPECT_NE(BoxText(form, InputBox::PlateCount), plates);
    EXPECT_TRUE(form.Document().IsModified());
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
    MainWindow& form = StartProgram();
    ASSERT_EQ(form.Diagram()->width(), 747);
    for (const MarkerStop& stop : kMarkerStops) {
        SCOPED_TRACE(stop.name);
        form.Box(InputBox::Feed)->setText(QStringLiteral("0.46"));
        form.Box(InputBox::Distillate)->setText(QStringLiteral("0.85"));
        form.Box(InputBox::Bottoms)->setText(QStringLiteral("0.17"));
        form.Recalculate();
        Drag drag(form.MarkerLabel(stop.marker));
        drag.MoveBy(stop.offset, -stop.offset);
        EXPECT_EQ(BoxText(form, stop.box), stop.expected);
    }
}

TEST_F(MainWindowDrag, MarkerReadoutShowsWhereTheMarkerStoodWithItsSuffix) {
    MainWindow& form = StartProgram();
    Drag drag(form.MarkerLabel(Marker::Bottoms));
    drag.MoveBy(30);
    drag.MoveBy(60);
    EXPECT_TRUE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));
    EXPECT_TRUE(form.CoordinateReadout()->text().startsWith(QStringLiteral("x = ")));
    EXPECT_TRUE(form.CoordinateReadout()->text().endsWith(QStringLiteral(" (xb, yb)")));
    // The marker press and moves never reach the diagram underneath.
    EXPECT_FALSE(form.Drag().draggingCurve);
}

// Drags the q-point into the top left corner, where the straight-up
// enriching line gives a negative reflux ratio: the calculation stops and
// leaves the marker where the drag put it, one pixel inside the frame, on
// whole pixels.
void ParkQPointInTheCorner(MainWindow& form) {
    {
        Drag drag(form.MarkerLabel(Marker::QPoint));
        drag.MoveBy(-2000, -2000);
    }
    ASSERT_FALSE(form.ErrorLabel()->text().isEmpty());
    ASSERT_DOUBLE_EQ(form.Diagram()->MarkerLeft(Marker::QPoint), 20);
}

TEST_F(MainWindowDrag, QPointStraightAboveTheFeedGivesSaturatedLiquid) {
    MainWindow& form = StartProgram();
    ParkQPointInTheCorner(form);
    const int feedColumn = static_cast<int>(std::lround(FrameOf(form).ToTargetX(0.46)));
    Drag drag(form.MarkerLabel(Marker::QPoint));
    drag.MoveBy(feedColumn - 26, 100);
    EXPECT_EQ(BoxText(form, InputBox::Q), "1");
    EXPECT_EQ(form.Caption(PanelCaption::ThermalState)->text().toStdString(),
              "Saturated liquid at its bubble point");
}

TEST_F(MainWindowDrag, QPointStraightAboveTheDistillateGivesRefluxMinusOne) {
    MainWindow& form = StartProgram();
    // xD exactly at the pixel column 617.
    const double xD = FrameOf(form).FromTargetX(617);
    form.Box(InputBox::Distillate)->setText(QString::number(xD, 'g', 17));
    ParkQPointInTheCorner(form);
    Drag drag(form.MarkerLabel(Marker::QPoint));
    drag.MoveBy(617 - 26, 100);
    EXPECT_EQ(BoxText(form, InputBox::Reflux), "-1");
    EXPECT_EQ(form.ErrorLabel()->text().toStdString(), "ERROR: Negative reflux ratio");
}

TEST_F(MainWindowDrag, QPointDraggedBelowTheDiagonalStaysAboveIt) {
    MainWindow& form = StartProgram();
    {
        Drag drag(form.MarkerLabel(Marker::QPoint));
        drag.MoveBy(150, 150);  // to about (0.62, 0.24)
        // Below the diagonal the q-line through (0.46, 0.46) would give
        // q = 0.57 and R = -1.6; just above it, both are large and positive.
        EXPECT_GT(form.Box(InputBox::Q)->text().toDouble(), 5);
        EXPECT_GT(form.Box(InputBox::Reflux)->text().toDouble(), 5);
    }
    const PlotFrame frame = FrameOf(form);
    const double centreX = form.Diagram()->MarkerLeft(Marker::QPoint) + 6;
    const double centreY = form.Diagram()->MarkerTop(Marker::QPoint) + 6;
    EXPECT_LT(centreY, frame.ToTargetY(frame.FromTargetX(centreX)));
}

// ---------------------------------------------------------------- curve and read-out

TEST_F(MainWindowDrag, ReadoutFollowsThePointerAndHidesInTheMarginsAndOverThePanel) {
    MainWindow& form = StartProgram();
    const PlotFrame frame = FrameOf(form);
    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.25), frame.ToTargetY(0.9));
    EXPECT_TRUE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));
    EXPECT_EQ(form.CoordinateReadout()->text().toStdString(), "x = 0.25   y = 0.9");
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Diagram()->toolTip(), QString());

    SendToDiagram(form, QEvent::MouseMove, 10, 10);
    EXPECT_FALSE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));

    // On the curve y = 2x / (1 + x): the curve's point and the sizing pointer.
    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3) + 4);
    EXPECT_EQ(form.CoordinateReadout()->text().toStdString(), "VLE curve: x = 0.5   y = 0.66667");
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(form.Diagram()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    // The margins keep the pointer and the tooltip.
    SendToDiagram(form, QEvent::MouseMove, 5, 300);
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::SizeVerCursor);
    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Diagram()->toolTip(), QString());
    EXPECT_TRUE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));

    QMouseEvent overPanel(QEvent::MouseMove, QPointF(250, 480), QPointF(250, 480), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Panel(), &overPanel);
    EXPECT_FALSE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));
}

TEST_F(MainWindowDrag, CurveDragSetsAlphaAndOnOrBelowTheDiagonalGives101) {
    MainWindow& form = StartProgram();
    const PlotFrame frame = FrameOf(form);
    SendToDiagram(form, QEvent::MouseButtonPress, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3),
                  Qt::RightButton);
    ASSERT_TRUE(form.Drag().draggingCurve);
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::SizeVerCursor);

    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.75),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, InputBox::Alpha), "3");
    EXPECT_NE(BoxText(form, InputBox::Rmin), "1.7882");  // recalculated for alpha 3

    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.6), frame.ToTargetY(0.6),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, InputBox::Alpha), "1.01");
    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.6), frame.ToTargetY(0.3),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, InputBox::Alpha), "1.01");

    // In the margins alpha stays and the read-out goes.
    form.Box(InputBox::Alpha)->setText(QStringLiteral("2"));
    SendToDiagram(form, QEvent::MouseMove, 10, frame.ToTargetY(0.3), Qt::RightButton);
    EXPECT_EQ(BoxText(form, InputBox::Alpha), "2");
    EXPECT_FALSE(form.CoordinateReadout()->isVisibleTo(form.Diagram()));
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::ArrowCursor);

    SendToDiagram(form, QEvent::MouseButtonRelease, 10, 10, Qt::RightButton);
    EXPECT_FALSE(form.Drag().draggingCurve);
    EXPECT_EQ(form.Diagram()->toolTip(), QString());
}

TEST_F(MainWindowDrag, TableModeCurveOffersTheEditorAndIsNotDragged) {
    MainWindow& form = StartProgram();
    VleTable table = VleTable::StartupTable();  // y = 2x / (1 + x), like alpha 2
    table.lastRow = 20;
    BuildLookupTables(table, form.Lookup());
    State().tableMode = true;
    const PlotFrame frame = FrameOf(form);

    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3));
    EXPECT_TRUE(form.Drag().overTableCurve);
    EXPECT_EQ(form.Diagram()->toolTip().toStdString(), "Double click: Edit VLE table");
    EXPECT_EQ(form.Diagram()->cursor().shape(), Qt::ArrowCursor);
    SendToDiagram(form, QEvent::MouseMove, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
    EXPECT_FALSE(form.Drag().overTableCurve);

    SendToDiagram(form, QEvent::MouseButtonPress, frame.ToTargetX(0.5), frame.ToTargetY(2.0 / 3));
    EXPECT_FALSE(form.Drag().draggingCurve);
    EXPECT_EQ(form.Diagram()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    SendToDiagram(form, QEvent::MouseButtonRelease, frame.ToTargetX(0.5), frame.ToTargetY(0.9));
}

}  // namespace
}  // namespace zelkor::testing
