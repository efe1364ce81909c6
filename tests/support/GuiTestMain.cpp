// Entry point of the GUI test executable: one QApplication on the offscreen
// platform for every test, a watchdog against stray modal windows, then all
// GoogleTest suites.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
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
