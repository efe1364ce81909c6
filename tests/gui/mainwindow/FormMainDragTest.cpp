// The main window's drags with real mouse events: the slider knobs, the
// diagram markers, the equilibrium curve and the coordinate read-out. The
// pointer's screen position comes from QCursor, as the drags read it.
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

#include "gui/diagram/DiagramView.h"
#include "core/PlotFrame.h"
#include "core/SliderMath.h"
#include "gui/widgets/TextBox.h"
#include "core/VleModel.h"
#include "support/FormMainFixture.h"
#include "gui/mainwindow/InputPanel.h"

namespace zelkor::testing {
namespace {

using FormMainDrag = FormMainFixture;

// Puts the pointer at `screen` and sends `control` the mouse event there.
void SendMouse(QWidget* control, QEvent::Type type, QPoint screen, Qt::MouseButton button) {
    QCursor::setPos(screen);
    ASSERT_EQ(QCursor::pos(), screen) << "the platform does not move the pointer";
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, control->mapFromGlobal(QPointF(screen)), QPointF(screen), changed,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// A drag of one control: pressed in its middle, then moved by screen offsets.
// The moves go to the pressed control wherever the pointer is, as the
// press's pointer grab delivers them.
class Drag {
  public:
    explicit Drag(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
        : control_(control), button_(button), start_(control->mapToGlobal(control->rect().center())) {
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
void SendToDiagram(FormMain& form, QEvent::Type type, double X, double Y,
                   Qt::MouseButton button = Qt::LeftButton) {
    QWidget* surface = form.Picture1()->Surface();
    const QPointF local(X, Y);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    if (type == QEvent::MouseMove && form.Pointer().ArrastrandoCurva) held = button;
    QMouseEvent event(type, local, surface->mapToGlobal(local), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
}

PlotFrame FrameOf(const FormMain& form) {
    return PlotFrame(form.Picture1()->width(), form.Picture1()->height());
}

std::string BoxText(const FormMain& form, int number) {
    return form.Text(number)->text().toStdString();
}

// ---------------------------------------------------------------- knobs

TEST_F(FormMainDrag, PanelTracksAreTheOnesTheKnobArithmeticAssumes) {
    FormMain& form = StartProgram();
    for (int i = 0; i < kSliderCount; ++i) {
        EXPECT_EQ(form.Line1(i)->X1(), kSliderTracks[i].X1) << i;
        EXPECT_EQ(form.Line1(i)->X2(), kSliderTracks[i].X2) << i;
        EXPECT_EQ(form.Image2(i)->width(), kSliderTracks[i].knobWidth) << i;
    }
}

struct KnobStep {
    const char* name;
    int slider;
    int box;             // the slider's input box
    const char* start;   // written into the box before the press (places the knob)
    int offset;          // pointer movement, pixels
    const char* expected;
    float knobLeft;      // where the written value puts the knob; NAN: not checked
};

// The q knob starts where its box puts it; the starts give the knob's centre
// the fractions .7525 (0.5215) and .35 (0.51), so whole-pixel moves reach
// 0.95 and 1.05. "-5" parks it on the left end.
const KnobStep kKnobSteps[] = {
    {"q 0.95 stays", 1, 2, "0.5215", 15, "0.95", NAN},
    {"q 0.98 catches 1 and the knob jumps to 1", 1, 2, "0.5215", 16, "1", 95},
    {"q 1.04 catches 1", 1, 2, "0.5215", 18, "1", 95},
    {"q 1.02 catches 1", 1, 2, "0.51", 18, "1", 95},
    {"q 1.05 stays", 1, 2, "0.51", 19, "1.05", NAN},
    {"q 0.02 catches 0 and the knob jumps to 0", 1, 2, "0.51", -17, "0", 60},
    {"q -0.03 catches 0", 1, 2, "0.51", -19, "0", 60},
    {"q 0.05 stays", 1, 2, "0.51", -16, "0.05", NAN},
    {"q -0.06 stays", 1, 2, "0.51", -20, "-0.06", NAN},
    {"q past the right end is 2.5", 1, 2, "0.5", 400, "2.5", 147.5f},
    {"q past the left end is -1.5", 1, 2, "0.5", -400, "-1.5", 7.5f},
    {"alpha past the right end is 20", 0, 1, "2", 400, "20", 147.5f},
    {"alpha past the left end is 1.01", 0, 1, "2", -400, "1.01", 7.5f},
    {"E past the right end is 1", 5, 15, "0.5", 400, "1", 480.5f},
    {"E past the left end is 0.01", 5, 15, "0.5", -400, "0.01", 340.5f},
};

TEST_F(FormMainDrag, KnobWritesItsBoxAndSettlesOnTheWrittenValue) {
    FormMain& form = StartProgram();
    for (const KnobStep& step : kKnobSteps) {
        SCOPED_TRACE(step.name);
        form.Text(step.box)->setText(QString::fromLatin1(step.start));
        {
            Drag drag(form.Image2(step.slider));
            drag.MoveBy(step.offset);
            EXPECT_EQ(BoxText(form, step.box), step.expected);
            if (!std::isnan(step.knobLeft)) {
                EXPECT_FLOAT_EQ(form.KnobLeft(step.slider), step.knobLeft);
            }
            EXPECT_EQ(form.Image2(step.slider)->x(), std::lround(form.KnobLeft(step.slider)));
        }
        EXPECT_FALSE(form.Pointer().Arrastrando);
    }
}

TEST_F(FormMainDrag, RefluxKnobSnapsToWholeNumbersWithRminOfOnePointTwo) {
    FormMain& form = StartProgram();
    // An efficiency of 0 fails the calculation before it writes Rmin, so the
    // Rmin box keeps 1.2 for the whole drag; R = Rmin parks the knob at X1.
    form.Text(15)->setText(QStringLiteral("0"));
    form.Text(7)->setText(QStringLiteral("1.2"));
    const struct {
        int offset;
        const char* expected;
    } steps[] = {{11, "2.87"}, {12, "3"}, {13, "3.22"}, {400, "43.79"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.expected);
        form.Text(6)->setText(QStringLiteral("1.2"));
        ASSERT_FLOAT_EQ(form.KnobLeft(4), 340.5f);
        Drag drag(form.Image2(4));
        drag.MoveBy(step.offset);
        EXPECT_EQ(BoxText(form, 6), step.expected);
        EXPECT_EQ(BoxText(form, 7), "1.2");
    }
    // The whole number puts the knob at its own place, left of the pointer's.
    form.Text(6)->setText(QStringLiteral("1.2"));
    Drag drag(form.Image2(4));
    drag.MoveBy(12);
    ASSERT_EQ(BoxText(form, 6), "3");
    const KnobPlacement three =
        PlaceKnobs(CalculationInputs{"2", "0.5", "0.46", "0.85", "0.17", "3", "0"}, "1.2",
                          Language::English);
    EXPECT_FLOAT_EQ(form.KnobLeft(4), *three.knobLeft[4]);
    EXPECT_LT(form.KnobLeft(4), 352.5f);
}

TEST_F(FormMainDrag, RefluxKnobTakesAnEmptyRminAsOne) {
    FormMain& form = StartProgram();
    form.Text(15)->setText(QStringLiteral("0"));
    form.Text(7)->setText(QString());
    Drag drag(form.Image2(4));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(form, 6), "36.49");
    EXPECT_FLOAT_EQ(form.KnobLeft(4), 480.5f);
}

TEST_F(FormMainDrag, FeedKnobDragsUpTo0999WhileItIsPlacedWith081) {
    FormMain& form = StartProgram();
    form.Text(4)->setText(QStringLiteral("1.2"));  // xD out of range
    form.Text(3)->setText(QStringLiteral("0"));    // parks the zF knob at X1
    ASSERT_FLOAT_EQ(form.KnobLeft(2), 7.5f);
    {
        Drag drag(form.Image2(2));
        drag.MoveBy(56);  // centre 71: 40 % of the track
        // 0.17 + (0.999 - 0.17 - 0.002) * 0.4 + 0.001
        EXPECT_EQ(BoxText(form, 3), "0.502");
        // Placed with xD = 0.81 the value sits further right than the pointer left it.
        EXPECT_NEAR(form.KnobLeft(2), 80.133, 0.01);
    }
    Drag drag(form.Image2(2));
    drag.MoveBy(400);
    EXPECT_EQ(BoxText(form, 3), "0.998");
}

TEST_F(FormMainDrag, AnyMouseButtonDragsAKnobAndOnlyWhilePressed) {
    FormMain& form = StartProgram();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        form.Text(2)->setText(QStringLiteral("-5"));
        {
            Drag drag(form.Image2(1), button);
            drag.MoveBy(35);
            EXPECT_EQ(BoxText(form, 2), "-0.5");
        }
        // After the release a move over the knob changes nothing.
        SendMouse(form.Image2(1), QEvent::MouseMove,
                  form.Image2(1)->mapToGlobal(QPoint(60, 5)), Qt::NoButton);
        EXPECT_EQ(BoxText(form, 2), "-0.5");
    }
}

TEST_F(FormMainDrag, KnobDragRecalculatesAtEveryMove) {
    FormMain& form = StartProgram();
    Drag drag(form.Image2(4));
    drag.MoveBy(40);
    const std::string plates = BoxText(form, 14);
    const std::string reflux = BoxText(form, 6);
    drag.MoveBy(80);
    EXPECT_NE(BoxText(form, 6), reflux);
    EXPECT_NE(BoxText(form, 14), plates);
    EXPECT_TRUE(form.Modificado());
}

// ---------------------------------------------------------------- markers

struct MarkerStop {
    const char* name;
    int marker;
    int offset;  // pointer movement along x, pixels
    int box;
    const char* expected;
};

// On the 697-pixel plot of the design size one pixel is 0.0014 of x.
const MarkerStop kMarkerStops[] = {
    {"bottoms stops one pixel inside the frame, never 0", 0, -1000, 5, "1E-3"},
    {"bottoms stops one pixel left of the feed", 0, 1000, 5, "0.459"},
    {"feed stops one pixel right of the bottoms", 3, -1000, 3, "0.171"},
    {"feed stops one pixel left of the distillate", 3, 1000, 3, "0.849"},
    {"distillate stops one pixel right of the feed", 2, -1000, 4, "0.461"},
    {"distillate stops one pixel inside the frame", 2, 1000, 4, "0.999"},
};

TEST_F(FormMainDrag, DiagonalMarkersStopAtTheirLimits) {
    FormMain& form = StartProgram();
    ASSERT_EQ(form.Picture1()->width(), 747);
    for (const MarkerStop& stop : kMarkerStops) {
        SCOPED_TRACE(stop.name);
        form.Text(3)->setText(QStringLiteral("0.46"));
        form.Text(4)->setText(QStringLiteral("0.85"));
        form.Text(5)->setText(QStringLiteral("0.17"));
        form.Recalculate(DiagramPicture::Picture1);
        Drag drag(form.Label2(stop.marker));
        drag.MoveBy(stop.offset, -stop.offset);
        EXPECT_EQ(BoxText(form, stop.box), stop.expected);
    }
}

TEST_F(FormMainDrag, MarkerReadoutShowsWhereTheMarkerStoodWithItsSuffix) {
    FormMain& form = StartProgram();
    Drag drag(form.Label2(0));
    drag.MoveBy(30);
    drag.MoveBy(60);
    EXPECT_TRUE(form.LblCOOR()->isVisibleTo(form.Picture1()));
    EXPECT_TRUE(form.LblCOOR()->text().startsWith(QStringLiteral("x = ")));
    EXPECT_TRUE(form.LblCOOR()->text().endsWith(QStringLiteral(" (xb, yb)")));
    // The marker press and moves never reach the diagram underneath.
    EXPECT_FALSE(form.Pointer().ArrastrandoCurva);
}

// Drags the q-point into the top left corner, where the straight-up
// enriching line gives a negative reflux ratio: the calculation stops and
// leaves the marker where the drag put it, one pixel inside the frame, on
// whole pixels.
void ParkQPointInTheCorner(FormMain& form) {
    {
        Drag drag(form.Label2(1));
        drag.MoveBy(-2000, -2000);
    }
    ASSERT_FALSE(form.LblERROR()->text().isEmpty());
    ASSERT_DOUBLE_EQ(form.Picture1()->MarkerLeft(1), 20);
}

TEST_F(FormMainDrag, QPointStraightAboveTheFeedGivesSaturatedLiquid) {
    FormMain& form = StartProgram();
    ParkQPointInTheCorner(form);
    const int feedColumn = static_cast<int>(std::lround(FrameOf(form).ToScreenX(0.46)));
    Drag drag(form.Label2(1));
    drag.MoveBy(feedColumn - 26, 100);
    EXPECT_EQ(BoxText(form, 2), "1");
    EXPECT_EQ(form.Label1(15)->text().toStdString(), "Saturated liquid at its bubble point");
}

TEST_F(FormMainDrag, QPointStraightAboveTheDistillateGivesRefluxMinusOne) {
    FormMain& form = StartProgram();
    // xD exactly at the pixel column 617.
    const double xD = FrameOf(form).FromScreenX(617);
    form.Text(4)->setText(QString::number(xD, 'g', 17));
    ParkQPointInTheCorner(form);
    Drag drag(form.Label2(1));
    drag.MoveBy(617 - 26, 100);
    EXPECT_EQ(BoxText(form, 6), "-1");
    EXPECT_EQ(form.LblERROR()->text().toStdString(), "ERROR: Negative reflux ratio");
}

TEST_F(FormMainDrag, QPointDraggedBelowTheDiagonalStaysAboveIt) {
    FormMain& form = StartProgram();
    {
        Drag drag(form.Label2(1));
        drag.MoveBy(150, 150);  // to about (0.62, 0.24)
        // Below the diagonal the q-line through (0.46, 0.46) would give
        // q = 0.57 and R = -1.6; just above it, both are large and positive.
        EXPECT_GT(form.Text(2)->text().toDouble(), 5);
        EXPECT_GT(form.Text(6)->text().toDouble(), 5);
    }
    const PlotFrame frame = FrameOf(form);
    const double centreX = form.Picture1()->MarkerLeft(1) + 6;
    const double centreY = form.Picture1()->MarkerTop(1) + 6;
    EXPECT_LT(centreY, frame.ToScreenY(frame.FromScreenX(centreX)));
}

// ---------------------------------------------------------------- curve and read-out

TEST_F(FormMainDrag, ReadoutFollowsThePointerAndHidesInTheMarginsAndOverThePanel) {
    FormMain& form = StartProgram();
    const PlotFrame frame = FrameOf(form);
    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.25), frame.ToScreenY(0.9));
    EXPECT_TRUE(form.LblCOOR()->isVisibleTo(form.Picture1()));
    EXPECT_EQ(form.LblCOOR()->text().toStdString(), "x = 0.25   y = 0.9");
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Picture1()->toolTip(), QString());

    SendToDiagram(form, QEvent::MouseMove, 10, 10);
    EXPECT_FALSE(form.LblCOOR()->isVisibleTo(form.Picture1()));

    // On the curve y = 2x / (1 + x): the curve's point and the sizing pointer.
    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.5), frame.ToScreenY(2.0 / 3) + 4);
    EXPECT_EQ(form.LblCOOR()->text().toStdString(), "VLE curve: x = 0.5   y = 0.66667");
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(form.Picture1()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    // The margins keep the pointer and the tooltip.
    SendToDiagram(form, QEvent::MouseMove, 5, 300);
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::SizeVerCursor);
    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.5), frame.ToScreenY(0.9));
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Picture1()->toolTip(), QString());
    EXPECT_TRUE(form.LblCOOR()->isVisibleTo(form.Picture1()));

    QMouseEvent overPanel(QEvent::MouseMove, QPointF(250, 480), QPointF(250, 480), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Picture2(), &overPanel);
    EXPECT_FALSE(form.LblCOOR()->isVisibleTo(form.Picture1()));
}

TEST_F(FormMainDrag, CurveDragSetsAlphaAndOnOrBelowTheDiagonalGives101) {
    FormMain& form = StartProgram();
    const PlotFrame frame = FrameOf(form);
    SendToDiagram(form, QEvent::MouseButtonPress, frame.ToScreenX(0.5), frame.ToScreenY(2.0 / 3),
                  Qt::RightButton);
    ASSERT_TRUE(form.Pointer().ArrastrandoCurva);
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::SizeVerCursor);

    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.5), frame.ToScreenY(0.75),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, 1), "3");
    EXPECT_NE(BoxText(form, 7), "1.7882");  // recalculated for alpha 3

    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.6), frame.ToScreenY(0.6),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, 1), "1.01");
    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.6), frame.ToScreenY(0.3),
                  Qt::RightButton);
    EXPECT_EQ(BoxText(form, 1), "1.01");

    // In the margins alpha stays and the read-out goes.
    form.Text(1)->setText(QStringLiteral("2"));
    SendToDiagram(form, QEvent::MouseMove, 10, frame.ToScreenY(0.3), Qt::RightButton);
    EXPECT_EQ(BoxText(form, 1), "2");
    EXPECT_FALSE(form.LblCOOR()->isVisibleTo(form.Picture1()));
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::ArrowCursor);

    SendToDiagram(form, QEvent::MouseButtonRelease, 10, 10, Qt::RightButton);
    EXPECT_FALSE(form.Pointer().ArrastrandoCurva);
    EXPECT_EQ(form.Picture1()->toolTip(), QString());
}

TEST_F(FormMainDrag, TableModeCurveOffersTheEditorAndIsNotDragged) {
    FormMain& form = StartProgram();
    VleTable table = VleTable::StartupTable();  // y = 2x / (1 + x), like alpha 2
    table.lastRow = 20;
    BuildLookupTables(table, form.SuperTablas());
    State().tableMode = true;
    const PlotFrame frame = FrameOf(form);

    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.5), frame.ToScreenY(2.0 / 3));
    EXPECT_TRUE(form.Pointer().SobreCurvaTabla);
    EXPECT_EQ(form.Picture1()->toolTip().toStdString(), "Double click: Edit VLE table");
    EXPECT_EQ(form.Picture1()->cursor().shape(), Qt::ArrowCursor);
    SendToDiagram(form, QEvent::MouseMove, frame.ToScreenX(0.5), frame.ToScreenY(0.9));
    EXPECT_FALSE(form.Pointer().SobreCurvaTabla);

    SendToDiagram(form, QEvent::MouseButtonPress, frame.ToScreenX(0.5), frame.ToScreenY(2.0 / 3));
    EXPECT_FALSE(form.Pointer().ArrastrandoCurva);
    EXPECT_EQ(form.Picture1()->toolTip().toStdString(), "VLE (Vapor-Liquid equilibrium) curve");
    SendToDiagram(form, QEvent::MouseButtonRelease, frame.ToScreenX(0.5), frame.ToScreenY(0.9));
}

}  // namespace
}  // namespace zelkor::testing
