#include "gui/state/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "gui/platform/Interaction.h"

namespace zelkor {

QString ProgramState::ProgramFolder() const {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return QCoreApplication::applicationDirPath();
}

QString ProgramState::LanguageCode() const {
    if (language == Language::Other) return otherLanguageCode;
    const std::string_view code = zelkor::LanguageCode(language);
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

void ProgramState::SetLanguageCode(const QString& code) {
    language = ParseLanguage(code.toStdString());
    otherLanguageCode = language == Language::Other ? code : QString();
}

void ReadInterfaceLanguage(ProgramState& state, SettingsStore& settings) {
    const QString stored = settings.Read(QStringLiteral("LANG"), QStringLiteral("?"));
    // The first run's choice is stored only at exit, so a later esp.txt
    // never overrides what the user last used.
    if (stored == QLatin1String("?")) {
        const bool spanishMarker =
            QFileInfo::exists(QDir(state.ProgramFolder()).filePath(QStringLiteral("esp.txt")));
        state.SetLanguageCode(spanishMarker ? QStringLiteral("ESP") : QStringLiteral("ENG"));
        return;
    }
    state.SetLanguageCode(stored);
}

}  // namespace zelkor
