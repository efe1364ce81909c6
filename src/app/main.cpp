// Main: the program's entry routine. Chooses the interface language and
// shows the main window, whose loading reads the other settings.
#include <QApplication>
#include <QStyleFactory>

#include "gui/help/LinkSettings.h"
#include "gui/platform/Interaction.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/mainwindow/McCabe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelkor"));
    // One look on every desktop, close to the classic flat controls the
    // fixed pixel layout was drawn for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);

    zelkor::McCabe& shared = zelkor::McCabe::Instance();
    zelkor::ReadInterfaceLanguage(shared, zelkor::CurrentSettingsStore());
    shared.links = zelkor::ReadLinkSettings(zelkor::CurrentSettingsStore());

    zelkor::FormMain formMain(shared);
    formMain.show();
    return QApplication::exec();
}
