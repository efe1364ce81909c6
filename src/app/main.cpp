// Main: the program's entry routine. Chooses the interface language and
// shows the splash, which hands over to the main window; the main window's
// loading reads the other settings.
#include <QApplication>
#include <QStyleFactory>

#include "gui/help/LinkSettings.h"
#include "gui/mainwindow/StartUp.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelkor"));
    // One look on every desktop, close to the classic flat controls the
    // fixed pixel layout was drawn for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);

    // The state every window shares lives as long as the program runs.
    zelkor::ProgramState state;
    zelkor::ReadInterfaceLanguage(state, zelkor::CurrentSettingsStore());
    state.links = zelkor::ReadLinkSettings(zelkor::CurrentSettingsStore());

    zelkor::StartUp startUp(state);
    startUp.ShowSplash();
    return QApplication::exec();
}
