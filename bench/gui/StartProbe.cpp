// zelkor_start_probe: the program's start without the splash's hold. It
// starts as src/app/main.cpp does (the same name, style, settings, language
// and links, the splash through StartUp) but hands over from the splash at
// once instead of 400 ms after the splash's show event. Once the diagram's
// surface has had its first whole paint, which takes in the start-up
// drawing, and that paint is on the screen, it prints its start stamp
// (StartStamp.h) and exits.
//
// The hold runs from the splash's show event, so what the start does after
// it (showing and painting the splash, which showing a splash screen does
// before it returns, and preparing for the main window) falls within the
// 400 ms in the program: the stamp gives that stretch as the one that does
// not count.
//
//   zelkor_start_probe [--watch MILLISECONDS]
//
// --watch keeps the window up that long after the stamp and tells on
// standard error how often the surface was painted again (a start that
// draws the diagram twice shows here).
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "StartStamp.h"
#include "gui/diagram/DiagramView.h"
#include "gui/help/SplashWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/StartUp.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace {

// True when the image holds more than its background: something was drawn.
bool HasDrawing(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != background) return true;
        }
    }
    return false;
}

bool SplashShowing() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && dynamic_cast<const zelkor::SplashWindow*>(window);
    });
}

// Notes when the splash gets its show event, where its hold begins.
class SplashShown : public QObject {
  public:
    std::optional<StartClock> at;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!at && event->type() == QEvent::Show && dynamic_cast<zelkor::SplashWindow*>(watched))
            at = StartClock::Now();
        return false;
    }
};

// Watches the diagram's surface for its first whole paint and stamps once
// the repaint that holds it has been flushed.
class FirstSurfacePaint : public QObject {
  public:
    FirstSurfacePaint(zelkor::MainWindow& window, StartClock hold, int watchMilliseconds)
        : window_(window), hold_(hold), watchMilliseconds_(watchMilliseconds) {
        window_.Diagram()->Surface()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* surface = window_.Diagram()->Surface();
        if (watched != surface || event->type() != QEvent::Paint) return false;
        const auto* paint = static_cast<const QPaintEvent*>(event);
        const bool whole = QRegion(surface->rect()).subtracted(paint->region()).isEmpty();
        if (stamped_) {
            ++paintsAfterStamp_;
        } else if (whole && !stampQueued_) {
            // The surface paints as part of the window's repaint, which then
            // flushes to the screen; a zero timer queued now runs after that.
            stampQueued_ = true;
            QTimer::singleShot(0, this, [this] { Stamp(); });
        } else if (!whole) {
            ++partialPaints_;
        }
        return false;
    }

  private:
    void Stamp() {
        // The stamp counts only the main window on the screen: neither the
        // splash nor a window not yet exposed may stand in for it.
        const QWindow* handle = window_.windowHandle();
        if (!window_.isVisible() || handle == nullptr || !handle->isExposed() || SplashShowing()) {
            std::fprintf(stderr, "the diagram painted before the main window showed alone\n");
            QCoreApplication::exit(1);
            return;
        }
        PrintStartStamp(hold_);
        stamped_ = true;
        std::fprintf(stderr, "window %dx%d\n", window_.width(), window_.height());
        if (partialPaints_ > 0)
            std::fprintf(stderr, "partial surface paints before the stamp: %d\n", partialPaints_);
        // The surface showed the drawing that Image() now draws into the image.
        if (!HasDrawing(window_.Diagram()->Image())) {
            std::fprintf(stderr, "the diagram painted without its start-up drawing\n");
            QCoreApplication::exit(1);
            return;
        }
        if (watchMilliseconds_ <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(watchMilliseconds_, this, [this] {
            std::fprintf(stderr, "surface paints in the %d ms after the stamp: %d\n",
                         watchMilliseconds_, paintsAfterStamp_);
            QCoreApplication::exit(0);
        });
    }

    zelkor::MainWindow& window_;
    StartClock hold_;
    int watchMilliseconds_;
    bool stampQueued_ = false;
    bool stamped_ = false;
    int partialPaints_ = 0;
    int paintsAfterStamp_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int watchMilliseconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "--watch") == 0) {
        watchMilliseconds = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--watch MILLISECONDS]\n", argv[0]);
        return 2;
    }

    // As the program's entry routine starts.
    QApplication application(argc, argv);
    zelkor::SetUpApplication();
    zelkor::QtInteraction interaction;
    zelkor::QtSettingsStore settings;
    zelkor::ProgramState state(interaction, settings);
    zelkor::ReadStartSettings(state);
    zelkor::StartUp startUp(state);
    SplashShown splashShown;
    application.installEventFilter(&splashShown);
    startUp.ShowSplash();
    application.removeEventFilter(&splashShown);
    if (!splashShown.at) return 1;

    // The hand-over without the hold: the main window is built, loaded and shown.
    const StartClock hold = StartClock::Now() - *splashShown.at;
    startUp.HandOverNow();
    if (startUp.Window() == nullptr) return 1;
    FirstSurfacePaint watch(*startUp.Window(), hold, watchMilliseconds);
    return QApplication::exec();
}
