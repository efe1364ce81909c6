#include "gui/mainwindow/McCabe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "gui/platform/Interaction.h"

namespace zelkor {

McCabe& McCabe::Instance() {
    static McCabe shared;
    return shared;
}

QString McCabe::ProgramFolder() const {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return QCoreApplication::applicationDirPath();
}

void ReadInterfaceLanguage(McCabe& shared, SettingsStore& settings) {
    shared.Idioma = settings.Read(QStringLiteral("LANG"), QStringLiteral("?"));
    // The first run's choice is stored only at exit, so a later esp.txt
    // never overrides what the user last used.
    if (shared.Idioma == QLatin1String("?")) {
        const bool spanishMarker =
            QFileInfo::exists(QDir(shared.ProgramFolder()).filePath(QStringLiteral("esp.txt")));
        shared.Idioma = spanishMarker ? QStringLiteral("ESP") : QStringLiteral("ENG");
    }
}

}  // namespace zelkor
