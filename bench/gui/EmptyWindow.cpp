// zelkor_empty_window: the yardstick for the program's start. An empty Qt
// main window of the main window's outer size, in the same style, that
// prints its start stamp (StartStamp.h) once its first paint is on the
// screen, and exits. Links Qt Widgets only.
//
//   zelkor_empty_window [WIDTHxHEIGHT]
//
// Without a size it takes the main window's design client size plus the
// height of a menu bar with one menu, which costs it the font set-up an
// empty window would not do; scripts/measure-start.sh passes the size the
// start probe reports instead.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

#include "StartStamp.h"
#include "gui/mainwindow/MainWindowLayout.h"

namespace {

class EmptyWindow : public QMainWindow {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (stampQueued_) return;
        stampQueued_ = true;
        // The paint runs inside the repaint that then flushes the window to
        // the screen; a zero timer queued now runs once that flush is done.
        QTimer::singleShot(0, this, [this] {
            PrintStartStamp();
            std::fprintf(stderr, "window %dx%d\n", width(), height());
            QCoreApplication::exit(0);
        });
    }

  private:
    bool stampQueued_ = false;
};

QSize DesignOuterSize() {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    return QSize(zelkor::kDesignClientWidth, zelkor::kDesignClientHeight + bar.sizeHint().height());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);

    QSize size;
    if (argc > 1) {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
            return 2;
        }
        size = QSize(width, height);
    } else {
        size = DesignOuterSize();
    }

    EmptyWindow window;
    window.resize(size);
    window.show();
    return QApplication::exec();
}
