// Main: the program's entry routine. Chooses the interface language and
// shows the splash, which hands over to the main window; the main window's
// loading reads the other settings.
#include <QApplication>

#include "fileio/AtomicFile.h"
#include "gui/mainwindow/StartUp.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

int main(int argc, char** argv) {
    // A save past a file-size limit fails with its reason, keeping the old
    // file, instead of ending the program.
    zelkor::IgnoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    zelkor::SetUpApplication();

    // The desktop's dialogs, the user's settings and the state every window
    // shares live as long as the program runs.
    zelkor::QtInteraction interaction;
    zelkor::QtSettingsStore settings;
    zelkor::ProgramState state(interaction, settings);
    zelkor::ReadStartSettings(state);

    zelkor::StartUp startUp(state);
    startUp.ShowSplash();
    return QApplication::exec();
}
