// Entry point of the GUI test executable: one QApplication on the offscreen
// platform for every test, a watchdog against stray modal windows, SIGXFSZ
// ignored as the programs ignore it, then all GoogleTest suites.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "fileio/AtomicFile.h"

int main(int argc, char** argv) {
    // As the program and the viewer do: a write past a file-size limit fails
    // with EFBIG, which the tests of a full disk look for.
    zelkor::IgnoreFileSizeLimitSignal();
    // CTest sets the platform; a direct run from a shell gets it here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // A test that opens a modal window behind the interaction seam's back
    // fails instead of waiting forever: the window's own event loop runs
    // this timer, which reports and closes it.
    QTimer watchdog;
    watchdog.setInterval(50);
    QObject::connect(&watchdog, &QTimer::timeout, &application, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className();
            modal->close();
        }
    });
    watchdog.start();

    return RUN_ALL_TESTS();
}
