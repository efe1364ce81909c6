// Main: the program's entry routine. Chooses the interface language and
// shows the splash, which hands over to the main window; the main window's
// loading reads the other settings.
#include <QApplication>

#include "gui/mainwindow/StartUp.h"
#include "gui/state/ProgramState.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zelkor::SetUpApplication();

    // The state every window shares lives as long as the program runs.
    zelkor::ProgramState state;
    zelkor::ReadStartSettings(state);

    zelkor::StartUp startUp(state);
    startUp.ShowSplash();
    return QApplication::exec();
}
