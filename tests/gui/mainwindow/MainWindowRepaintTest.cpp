// The shown main window repaints only what a drag changed: after every move
// (its paint events processed) the window's backing store, what the screen
// shows, equals a fresh rendering of the whole window.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "gui/diagram/DiagramView.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/PointerEvents.h"

namespace zelkor::testing {
namespace {

class MainWindowRepaint : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A steady caret, so the focused box paints the same at every look.
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flashTime_);
        MainWindowFixture::TearDown();
    }

    // Delivers the pending updates, which paint into the backing store.
    static void Paint() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // What the screen shows of the window's client area against the same
    // area rendered afresh.
    static void ExpectScreenShowsTheWindow(MainWindow& window, const char* step) {
        SCOPED_TRACE(step);
        // The error label's timer shows or hides it now rather than at some later tick.
        window.ErrorLabelTimer()->stop();
        window.UpdateErrorLabel();
        Paint();
        QWidget* client = window.ClientArea();
        const QPoint origin = client->mapTo(&window, QPoint(0, 0));
        const QImage screen = window.windowHandle()
                                  ->screen()
                                  ->grabWindow(window.winId(), origin.x(), origin.y(),
                                               client->width(), client->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), fresh.size());
        EXPECT_TRUE(screen == fresh) << "stale pixels on the screen";
    }

    // The diagram as the screen shows it (painted straight, as a drag
    // paints it) against the surface painted from the view's image.
    static void ExpectScreenDiagramIsTheImage(MainWindow& window, const char* step) {
        SCOPED_TRACE(step);
        Paint();
        QWidget* surface = window.Diagram()->Surface();
        const QPoint origin = surface->mapTo(&window, QPoint(0, 0));
        const QImage screen = window.windowHandle()
                                  ->screen()
                                  ->grabWindow(window.winId(), origin.x(), origin.y(),
                                               surface->width(), surface->height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(window.Diagram()->Image().size(), surface->size());
        const QImage fromImage = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), fromImage.size());
        EXPECT_TRUE(screen == fromImage) << "the screen's diagram differs from the image";
    }

  private:
    int flashTime_ = 0;
};

// Drags `control` through the horizontal and vertical `offsets`, checking the
// screen after every move.
void DragAndCheck(MainWindow& window, QWidget* control, const char* name,
                  std::initializer_list<QPoint> offsets, void (*check)(MainWindow&, const char*)) {
    const QPoint start = control->mapToGlobal(control->rect().center());
    SendMouseAt(control, QEvent::MouseButtonPress, start);
    int index = 0;
    QPoint last = start;
    for (const QPoint offset : offsets) {
        last = start + offset;
        SendMouseAt(control, QEvent::MouseMove, last);
        const std::string step = std::string(name) + "-" + std::to_string(index++);
        check(window, step.c_str());
    }
    SendMouseAt(control, QEvent::MouseButtonRelease, last);
}

TEST_F(MainWindowRepaint, EveryDragMoveLeavesTheScreenAsAFreshPaint) {
    MainWindow& window = StartProgram();
    ExpectScreenShowsTheWindow(window, "start");
    const auto check = [](MainWindow& window, const char* step) {
        ExpectScreenShowsTheWindow(window, step);
    };
    // Moves that change the value, keep it (the same pixel, a stop at the
    // track's end) and come back.
    DragAndCheck(window, window.Knob(Slider::Reflux), "reflux",
                 {{3, 0}, {3, 0}, {20, 0}, {400, 0}, {500, 0}, {-40, 0}, {0, 0}}, check);
    DragAndCheck(window, window.Knob(Slider::Q), "q", {{10, 0}, {40, 0}, {-70, 0}, {-400, 0}},
                 check);
    DragAndCheck(window, window.Knob(Slider::Distillate), "distillate", {{-30, 0}, {-300, 0}},
                 check);
    DragAndCheck(window, window.Knob(Slider::Alpha), "alpha", {{25, 0}, {-5, 0}}, check);
    DragAndCheck(window, window.MarkerLabel(Marker::QPoint), "qpoint",
                 {{-20, -20}, {60, 40}, {120, 200}, {0, 0}}, check);
    DragAndCheck(window, window.MarkerLabel(Marker::Feed), "feed", {{30, -30}, {-500, 500}}, check);
}

// Collects the regions the watched widget paints.
class PaintRegions : public QObject {
  public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

TEST_F(MainWindowRepaint, TheFirstDragMoveAfterTheStartRepaintsOnlyWhereTheDiagramChanged) {
    MainWindow& window = StartProgram();
    Paint();
    QWidget* surface = window.Diagram()->Surface();
    PaintRegions painted(surface);
    QWidget* knob = window.Knob(Slider::Reflux);
    const QPoint start = knob->mapToGlobal(knob->rect().center());
    SendMouseAt(knob, QEvent::MouseButtonPress, start);
    SendMouseAt(knob, QEvent::MouseMove, start + QPoint(20, 0));
    Paint();
    SendMouseAt(knob, QEvent::MouseButtonRelease, start + QPoint(20, 0));
    ASSERT_FALSE(painted.regions.empty());
    for (const QRegion& region : painted.regions)
        EXPECT_FALSE(QRegion(surface->rect()).subtracted(region).isEmpty());
}

TEST_F(MainWindowRepaint, TheDiagramOnTheScreenIsTheViewsImage) {
    MainWindow& window = StartProgram();
    ExpectScreenDiagramIsTheImage(window, "start");
    DragAndCheck(window, window.Knob(Slider::Reflux), "reflux", {{3, 0}, {20, 0}, {-40, 0}},
                 ExpectScreenDiagramIsTheImage);
    DragAndCheck(window, window.Knob(Slider::Q), "q", {{10, 0}, {-400, 0}},
                 ExpectScreenDiagramIsTheImage);
    DragAndCheck(window, window.MarkerLabel(Marker::QPoint), "qpoint", {{-20, -20}, {120, 200}},
                 ExpectScreenDiagramIsTheImage);
    // A cleared diagram paints its background without making the image.
    window.Clear();
    ExpectScreenDiagramIsTheImage(window, "cleared");
    window.Recalculate();
    ExpectScreenDiagramIsTheImage(window, "drawn again");
}

}  // namespace
}  // namespace zelkor::testing
